// The command's one number parser and its number formatting.
#ifndef ORVANE_CLI_NUMBER_HPP
#define ORVANE_CLI_NUMBER_HPP

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace cli {

namespace detail {

// 10^k, exact as doubles for k <= 22.
constexpr double powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// a * b = hi + lo exactly (Dekker's product; no FMA, so the same on every
// processor), for |a * b| far from overflow and underflow.
inline void exact_product(double a, double b, double &hi, double &lo) {
  constexpr double split = 134217729.0;  // 2^27 + 1
  hi = a * b;
  const double ca = split * a, cb = split * b;
  const double a1 = ca - (ca - a), a2 = a - a1;
  const double b1 = cb - (cb - b), b2 = b - b1;
  lo = ((a1 * b1 - hi) + a1 * b2 + a2 * b1) + a2 * b2;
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
  const char *start = negative ? p - 1 : p;
  const auto [stop, ec] = std::from_chars(start, end, value);
  return ec == std::errc() && stop == end;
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
      double hi, lo;
      detail::exact_product(v, scale, hi, lo);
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
