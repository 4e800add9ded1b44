/*
 * Turns one column of a split row into a finite double, or into a message saying why it cannot.
 * The field's text is fetched, its decimal comma rewritten if that option is on, then parsed; a
 * failure goes on to choose the hint that best fits the text. Views handed back may point into the
 * caller's scratch string, so they last only while it is unchanged.
 */
#include "values.hpp"

#include <algorithm>
#include <cmath>

#include "header.hpp"
#include "number.hpp"

namespace cli {
namespace {

// digits ',' digits, as a European spreadsheet writes a number.
bool decimal_comma_number(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  const std::size_t comma = t.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == t.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The unsigned cast makes characters below '0' wrap to large values, so one test covers both
    // ends; a second comma fails here too, as in 1,2,3.
    if (i != comma && unsigned(t[i] - '0') >= 10) return false;
  }
  return true;
}

}  // namespace

bool read_coordinate(std::string_view text, const Row &row, int c, const Settings &s,
                     char delimiter, double &value, std::string_view &read, std::string &scratch,
                     std::string &problem) {
  static const char *const names[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  const char *const what = names[s.inverse ? 1 : 0][c];
  if (!row.has[c]) {
    problem = std::string("missing ") + what + delimiter_hint(text, delimiter);
    return false;
  }
  const Field &f = row.column[c];
  std::string_view t = Fields::text_of(text, f, scratch);
  bool good = true;
  if (s.decimal_comma) {
    // 48,8566 is read as 48.8566; a point is then no decimal point.
    if (t.find('.') != std::string_view::npos) {
      good = false;
    } else if (t.find(',') != std::string_view::npos) {
      std::string &copy = scratch;
      // The text may already be a view of scratch, which is then edited in place.
      if (copy.data() != t.data()) copy.assign(t);
      std::replace(copy.begin(), copy.end(), ',', '.');
      t = copy;
    }
  }
  // Set before parsing, so it is filled in on a failed parse as well.
  read = t;
  // A point found under the decimal comma option skips both parsers. Degrees, minutes and seconds
  // are tried only in the forward direction.
  good =
      good && (parse_number(t, value) || (!s.inverse && parse_dms(t, c == 0 ? "NS" : "EW", value)));
  if (!good) {
    const std::string_view field = text.substr(f.start, f.end - f.start);
    if (number_out_of_range(t)) {
      problem = std::string(what) + " " + shortened(t) + " is out of range (beyond 1.8e308)";
    } else {
      problem = std::string(what) + " is not a number: " + quote(field);
    }
    if (!s.decimal_comma && decimal_comma_number(t)) {
      // The two searches differ only when the whole line has at least two commas: 31,121 has one
      // and gets the decimal comma hint, 31,121,5 does not reach this test.
      problem += delimiter == 0 && text.find(',') != text.rfind(',')
                     ? delimiter_hint(text, delimiter)
                     : " (a decimal comma? see --decimal-comma)";
    } else if (!s.decimal_comma) {
      problem += delimiter_hint(t, delimiter);
    }
    if (!valid_utf8(field)) {
      problem += " (not UTF-8: convert the file, e.g. iconv -f CP1252 -t UTF-8)";
    }
  } else if (!std::isfinite(value)) {
    problem = std::string(what) + " " + shortened(t) + " is not a finite number";
    good = false;
  }
  return good;
}

}  // namespace cli
