// The batch kernels under GoogleTest: each check of batch_checks.hpp for
// every copy this processor runs and every lane width it holds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "batch_checks.hpp"

namespace {

using namespace batch_checks;

TEST(Batch, EveryWidthGivesOneCallsBitsOnTheTables) {
  for (const Kernel &k : kernels()) EXPECT_EQ(check_tables(k), 0) << k.name;
}

// 300,000 points by default; ORVANE_BATCH_SAMPLES to change.
TEST(Batch, EveryWidthGivesOneCallsBitsOnTheAccuracySample) {
  long samples = 300000;
  if (const char *s = std::getenv("ORVANE_BATCH_SAMPLES")) samples = std::atol(s);
  for (const Kernel &k : kernels()) EXPECT_EQ(check_sample(k, samples), 0) << k.name;
}

TEST(Batch, APointsBitsDoNotDependOnItsPlaceOrItsNeighbours) {
  for (const Kernel &k : kernels()) EXPECT_EQ(check_places(k), 0) << k.name;
}

TEST(Batch, UndecidedLanesTakeTheScalarSteps) {
  for (const Kernel &k : kernels()) EXPECT_EQ(check_undecided(k), 0) << k.name;
}

}  // namespace
