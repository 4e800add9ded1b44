// The fixed table (cases.inc, from the 320-bit evaluation): every output
// of this build must be its bits. Prints the share and fails on any miss.
#include <cstdio>
#include <cstring>

#include "cases.h"
#include "orvane.h"

int main() {
  long identical = 0, total = 0;
  for (const orvane_case &c : orvane_cases) {
    double first = 0, second = 0;
    if (c.inverse) {
      MTinv(c.x, c.y, &first, &second, c.sp, c.cm, c.code);
    } else {
      MT(c.x, c.y, &first, &second, c.sp, c.cm, c.code);
    }
    const bool same =
        std::memcmp(&first, &c.want1, 8) == 0 && std::memcmp(&second, &c.want2, 8) == 0;
    if (!same) {
      std::printf("case %ld: got %a %a, want %a %a\n", total / 2, first, second, c.want1, c.want2);
    }
    identical += (std::memcmp(&first, &c.want1, 8) == 0) + (std::memcmp(&second, &c.want2, 8) == 0);
    total += 2;
  }
  std::printf("fixed table: %ld of %ld outputs identical to the exact evaluation\n", identical,
              total);
  return identical == total ? 0 : 1;
}
