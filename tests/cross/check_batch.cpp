// The batch kernels' checks (batch_checks.hpp) for a cross build, under
// the emulator, without GoogleTest: every width of the copy, on the fixed
// and hostile tables, the accuracy test's mix and the places in a run.
#include <cstdio>

#include "batch_checks.hpp"

int main() {
  using namespace batch_checks;
  long failures = 0;
  for (const Kernel &k : kernels()) {
    const long bad =
        check_tables(k) + check_sample(k, 300000) + check_places(k) + check_undecided(k);
    std::printf("%s: %s\n", k.name.c_str(), bad ? "DIFFERENT" : "the bits of one call");
    failures += bad;
  }
  return failures ? 1 : 0;
}
