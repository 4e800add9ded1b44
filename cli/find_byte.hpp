// The first of a byte in a range. The C library's memchr is vectorised on
// Linux and in wasi-libc, but msvcrt's, which MinGW's programs call,
// compares a byte at a time: the line framing of orvane.exe spent a sixth
// of its time there. On Windows the search takes 16 bytes at a time (SSE2,
// which both Windows builds assume).
#ifndef ORVANE_CLI_FIND_BYTE_HPP
#define ORVANE_CLI_FIND_BYTE_HPP

#include <cstddef>
#include <cstring>

#if defined(_WIN32) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {

inline const char *find_byte(const char *p, std::size_t n, char c) {
#if defined(_WIN32) && defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted));
    if (hits != 0) return p + i + __builtin_ctz(unsigned(hits));
  }
  for (; i < n; ++i) {
    if (p[i] == c) return p + i;
  }
  return nullptr;
#else
  return static_cast<const char *>(std::memchr(p, c, n));
#endif
}

}  // namespace cli

#endif
