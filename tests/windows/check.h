/* The Windows hosts' checks: each counted, a failure printed with its
   line and counted, so that a host ends with "N checks, M failures". */
#ifndef ORVANE_WINDOWS_CHECK_H
#define ORVANE_WINDOWS_CHECK_H

#include <stdio.h>

static int checks, failures;

#define CHECK(cond, ...)                  \
  do {                                    \
    ++checks;                             \
    if (!(cond)) {                        \
      ++failures;                         \
      printf("FAIL line %d: ", __LINE__); \
      printf(__VA_ARGS__);                \
      printf("\n");                       \
    }                                     \
  } while (0)

#endif
