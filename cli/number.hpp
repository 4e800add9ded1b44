// The command's one number parser and its number formatting.
#ifndef ORVANE_CLI_NUMBER_HPP
#define ORVANE_CLI_NUMBER_HPP

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "numeric/arith.hpp"

namespace cli {

namespace detail {

// 10^k, exact as doubles for k <= 22.
constexpr double powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// std::from_chars on the whole of [start, end): a double, or false. Where
// the C++ library has no from_chars for doubles (libc++ before 20, as in
// the WebAssembly build of the page), strtod on a copy, held to
// from_chars' forms (no blanks, no hexadecimal, no overflow): musl's
// strtod, like from_chars, gives the correctly rounded double.
inline bool read_double(const char *start, const char *end, double &value) {
#if defined(__wasi__)
  char copy[512];
  const std::size_t n = std::size_t(end - start);
  if (n == 0 || n >= sizeof copy) return false;
  for (const char *c = start; c < end; ++c) {
    if (*c == 'x' || *c == 'X' || *c == ' ' || (*c >= '\t' && *c <= '\r')) return false;
  }
  std::memcpy(copy, start, n);
  copy[n] = '\0';
  char *stop = nullptr;
  errno = 0;
  const double v = std::strtod(copy, &stop);
  if (stop != copy + n || (errno == ERANGE && std::fabs(v) > 1)) return false;
  value = v;
  return true;
#else
  const auto [stop, ec] = std::from_chars(start, end, value);
  if (stop != end) return false;
  if (ec == std::errc::result_out_of_range) {
    // Beyond the doubles' range: an underflow is the correctly rounded
    // zero (a value below half the least subnormal), with its sign, where
    // an overflow is no number. (libstdc++'s from_chars reports both.)
    std::size_t i = *start == '-' || *start == '+' ? 1 : 0;
    long exponent = 0, digits_before = 0;
    bool nonzero_before = false;
    for (; start + i < end && unsigned(start[i] - '0') < 10; ++i) {
      nonzero_before = nonzero_before || start[i] != '0';
      if (nonzero_before) ++digits_before;
    }
    const char *e = static_cast<const char *>(std::memchr(start, 'e', std::size_t(end - start)));
    if (!e) e = static_cast<const char *>(std::memchr(start, 'E', std::size_t(end - start)));
    if (e) {
      const auto [estop, eec] = std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
      if (eec == std::errc::result_out_of_range) exponent = e[1] == '-' ? -100000 : 100000;
      (void)estop;
    }
    // An overflow has a large decimal exponent: digits before the point,
    // or a positive exponent; an underflow has neither.
    if (digits_before + exponent > 0) return false;
    value = *start == '-' ? -0.0 : 0.0;
    return true;
  }
  return ec == std::errc();
#endif
}

}  // namespace detail

// The whole text as one number: at most one sign ('+' or '-'), then what
// std::from_chars reads in its general format (decimal or exponent form,
// "inf", "nan"). Nothing else, not even blanks around it.
//
// The usual field -- digits, a point, digits, 19 digits at most whose value
// m is below 2^53, at most 22 after the point -- is m / 10^k: two exact
// doubles and one correctly rounded division, so the double from_chars
// gives (Clinger's fast path), at a fraction of its cost. Everything else
// goes to from_chars.
inline bool parse_number(std::string_view text, double &value) {
  const char *p = text.data(), *const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
    if (p < end && (*p == '+' || *p == '-')) return false;
  }
  if (p == end) return false;
  // The integer digits, then the fraction's; m may wrap for more than 19
  // digits, which then take the slow path anyway.
  std::uint64_t m = 0;
  const char *q = p;
  while (q < end && unsigned(*q - '0') < 10) m = m * 10 + std::uint64_t(*q++ - '0');
  const long before = q - p;
  long after = -1;  // no point
  if (q < end && *q == '.') {
    const char *fraction = ++q;
    while (q < end && unsigned(*q - '0') < 10) m = m * 10 + std::uint64_t(*q++ - '0');
    after = q - fraction;
  }
  if (q == end && before > 0 && after != 0 && before + (after > 0 ? after : 0) <= 19 &&
      after <= 22 && m <= (1ULL << 53)) {
    const double v = double(m) / detail::powers_of_ten[after > 0 ? after : 0];
    value = negative ? -v : v;
    return true;
  }
  return detail::read_double(negative ? p - 1 : p, end, value);
}

// Whether `text` is a number in from_chars' form whose value lies beyond
// the largest double (1e400): a message says "out of range" for it, not
// "not a number".
inline bool number_out_of_range(std::string_view text) {
  double v;
  if (text.empty() || parse_number(text, v)) return false;
  const char *p = text.data(), *end = p + text.size();
  if (*p == '+' || *p == '-') ++p;
  if (p < end && (*p == '+' || *p == '-')) return false;
#if defined(__wasi__)
  // (strtod's overflow, in from_chars' forms: no blanks, no hexadecimal.)
  const std::string copy(p, end);
  if (copy.find_first_of("xX \t\n\v\f\r") != std::string::npos) return false;
  char *stop = nullptr;
  errno = 0;
  v = std::strtod(copy.c_str(), &stop);
  return stop == copy.c_str() + copy.size() && errno == ERANGE && std::fabs(v) > 1;
#else
  const auto [stop, ec] = std::from_chars(p, end, v);
  return stop == end && ec == std::errc::result_out_of_range;
#endif
}

// Whether `text` is UTF-8 (no byte of another encoding, such as
// Windows-1252's degree sign 0xB0).
inline bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// An angle in degrees, minutes and seconds, in the forms PROJ's proj
// reads: D, then 'd', 'D' or the degree sign, optionally M and a prime
// ('), then optionally S and a double prime ("); then a hemisphere letter;
// or D and the letter alone (45.5N). A sign or a hemisphere, not both;
// the letter must be one of `hemispheres` ("NS" or "EW", any case), the
// second of which is negative. Only the last part given may have a
// fraction (9 digits at most, but for degrees alone), minutes and seconds
// are below 60. The degree sign may be UTF-8's, or the one byte of
// Windows-1252 (0xB0) or of the console's code page 437 (0xF8).
//
// The value is the correctly rounded degrees: with the last part's
// fraction digits f (k of them), D M' S" is N / (3600 * 10^k) with
// N = (3600 D + 60 M) 10^k + S 10^k, both integers below 2^53 under the
// limits above, so two exact doubles and one correctly rounded division.
inline bool parse_dms(std::string_view text, const char *hemispheres, double &value) {
  const char *p = text.data(), *end = p + text.size();
  bool negative = false, sign = false, letter = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    sign = true;
    ++p;
  }
  if (p < end) {
    const char last = char(end[-1] >= 'a' && end[-1] <= 'z' ? end[-1] - 'a' + 'A' : end[-1]);
    if (last == hemispheres[0] || last == hemispheres[1]) {
      if (sign) return false;
      letter = true;
      negative = last == hemispheres[1];
      --end;
    }
  }
  // One part: its integer digits' value and count, its fraction's.
  struct Part {
    std::uint64_t whole = 0, fraction = 0;
    int whole_digits = 0, fraction_digits = -1;  // -1: no point
  };
  // (Degrees alone, 45.1234567891N, are read as the decimal they are,
  // with any number of fraction digits.)
  auto part = [&](Part &r, int most, int most_fraction = 9) {
    while (p < end && unsigned(*p - '0') < 10 && r.whole_digits <= most) {
      r.whole = r.whole * 10 + std::uint64_t(*p++ - '0');
      ++r.whole_digits;
    }
    if (p < end && *p == '.') {
      ++p;
      r.fraction_digits = 0;
      while (p < end && unsigned(*p - '0') < 10 && r.fraction_digits <= most_fraction) {
        r.fraction = r.fraction * 10 + std::uint64_t(*p++ - '0');
        ++r.fraction_digits;
      }
    }
    return r.whole_digits >= 1 && r.whole_digits <= most && r.fraction_digits != 0 &&
           r.fraction_digits <= most_fraction;
  };
  Part d, m, s;
  const char *const degrees_start = p;
  if (!part(d, 3, 400)) return false;
  const char *const degrees_end = p;
  int parts = 1;
  if (p < end && (*p == 'd' || *p == 'D')) {
    ++p;
  } else if (end - p >= 2 && p[0] == '\xC2' && p[1] == '\xB0') {
    p += 2;
  } else if (p < end && (*p == '\xB0' || *p == '\xF8')) {
    // The degree sign of Windows-1252 (and Latin-1), and of the OEM code
    // page 437 of a Windows console: one byte, where UTF-8's is two.
    ++p;
  } else if (p != end || !letter) {
    return false;
  }
  if (p < end) {
    if (d.fraction_digits >= 0 || !part(m, 2) || m.whole >= 60 || p == end || *p != '\'') {
      return false;
    }
    ++p;
    parts = 2;
    if (p < end) {
      if (m.fraction_digits >= 0 || !part(s, 2) || s.whole >= 60 || p == end || *p != '"') {
        return false;
      }
      ++p;
      parts = 3;
      if (p != end) return false;
    }
  }
  double v;
  if (parts == 1) {
    if (!parse_number(std::string_view(degrees_start, std::size_t(degrees_end - degrees_start)),
                      v)) {
      return false;
    }
  } else {
    const Part &last = parts == 2 ? m : s;
    const int k = last.fraction_digits > 0 ? last.fraction_digits : 0;
    std::uint64_t scale = 1;
    for (int i = 0; i < k; ++i) scale *= 10;
    const std::uint64_t unit = parts == 2 ? 60 : 3600;
    const std::uint64_t whole =
        parts == 2 ? d.whole * 60 + m.whole : d.whole * 3600 + m.whole * 60 + s.whole;
    const std::uint64_t n = whole * scale + last.fraction;
    v = double(n) / double(unit * scale);
  }
  value = negative ? -v : v;
  return true;
}

// v in fixed notation with `decimals` decimals, or with `exact` the
// shortest decimal that reads back to the same double; NaN as "nan" (its
// sign says nothing). Returns the end of what it wrote; `text` must hold
// 400 characters.
//
// Fixed notation is the exact value of v rounded to `decimals` places,
// which std::to_chars gives; for |v| * 10^decimals below 2^51 and up to 15
// decimals it is computed here instead: v * 10^d is hi + lo exactly,
// hi's nearest integer n and the remainder r = hi - n are exact, and
// since 0.5 is a multiple of ulp(hi), only r = +-0.5 leaves lo to decide
// (and an exact tie, lo = 0, goes to to_chars, whose rule for ties holds).
inline char *format_number(char *text, double v, int decimals, bool exact) {
  if (std::isnan(v)) {
    text[0] = 'n', text[1] = 'a', text[2] = 'n';
    return text + 3;
  }
  if (!exact && decimals <= 15) {
    const double scale = detail::powers_of_ten[decimals];
    if (std::fabs(v) * scale < 0x1p51) {
      // (exact: |v 10^d| < 2^51 and, where lo decides, at least 1/2)
      const orvane::Exact p = orvane::two_prod(v, scale);
      const double hi = p.s, lo = p.e;
      constexpr double shifter = 0x1.8p52;  // adding it rounds to an integer
      const double n = (hi + shifter) - shifter;
      const double r = hi - n;
      double rounded = n;
      bool decided = true;
      if (r == 0.5 || r == -0.5) {
        if (lo == 0) {
          decided = false;
        } else if ((lo > 0) == (r > 0)) {
          rounded = n + (r > 0 ? 1 : -1);
        }
      }
      if (decided) {
        // The digits right to left, two at a time, at least decimals + 1 of
        // them; then the integer part, the point and the fraction.
        static constexpr char pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        std::uint64_t u = std::uint64_t(std::fabs(rounded));
        char digits[32];
        char *first = digits + sizeof digits;
        if (u >= 100000000) {
          // The last eight digits by a chain of divisions of their own,
          // beside the leading ones': two short chains where one long one
          // made every digit wait for the one before.
          std::uint32_t low = std::uint32_t(u % 100000000);
          u /= 100000000;
          for (int k = 0; k < 4; ++k) {
            first -= 2;
            std::memcpy(first, pairs + 2 * (low % 100), 2);
            low /= 100;
          }
        }
        while (u >= 100) {
          first -= 2;
          std::memcpy(first, pairs + 2 * (u % 100), 2);
          u /= 100;
        }
        if (u >= 10) {
          first -= 2;
          std::memcpy(first, pairs + 2 * u, 2);
        } else {
          *--first = char('0' + u);
        }
        while (digits + sizeof digits - first < decimals + 1) *--first = '0';
        char *out = text;
        if (std::signbit(v)) *out++ = '-';
        const std::size_t whole =
            std::size_t(digits + sizeof digits - first) - std::size_t(decimals);
        std::memcpy(out, first, whole);
        out += whole;
        if (decimals > 0) {
          *out++ = '.';
          std::memcpy(out, first + whole, std::size_t(decimals));
          out += decimals;
        }
        return out;
      }
    }
  }
  const auto r = exact ? std::to_chars(text, text + 400, v)
                       : std::to_chars(text, text + 400, v, std::chars_format::fixed, decimals);
  return r.ptr;
}

}  // namespace cli

#endif
