/* A consumer as a Visual Studio project builds it: Clang in MSVC mode
   (the compiler's own decoration of MT, MT@44 on x86), linked by lld-link
   against ORVANE.lib and ORVANE_array.lib with its default /SAFESEH, and
   no C run-time (only kernel32, for the console): it prints the results of
   MT, MTinv, MTArray and MTinvArray as the bits of each double. tests/release/check_release.sh
   builds and runs it. */
#include <stdint.h>

#include "orvane.h"
#include "orvane_array.h"
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);
__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long, unsigned long *,
                                              void *);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int);

static char *hex(char *p, double x) {
  uint64_t b;
  __builtin_memcpy(&b, &x, 8);
  for (int i = 15; i >= 0; --i) *p++ = "0123456789abcdef"[(b >> (4 * i)) & 15];
  return p;
}

/* What MSVC's run-time library would define for a program with floats. */
int _fltused = 0;

void __stdcall start(void) {
  double e, n, la, lo, lat[2] = {31, -45.5}, lon[2] = {121, 100.25}, ae[2], an[2];
  MT(31, 121, &e, &n, 30, 120, 3);
  MTinv(e, n, &la, &lo, 30, 120, 3);
  if (MTArray(2, lat, lon, ae, an, 30, 120, 3) || MTinvArray(2, ae, an, lat, lon, 30, 120, 3))
    ExitProcess(1);
  const double out[8] = {e, n, la, lo, ae[1], an[1], lat[0], lon[0]};
  char text[160], *p = text;
  for (int i = 0; i < 8; ++i) {
    p = hex(p, out[i]);
    *p++ = i < 7 ? ' ' : '\n';
  }
  unsigned long written;
  WriteFile(GetStdHandle((unsigned long)-11), text, (unsigned long)(p - text), &written, 0);
  ExitProcess(0);
}
