/*
 * Settles, from an input's first line, which two columns hold the pair to convert, and words the
 * messages for when it can't. Filter first asks for a delimiter when a .csv leaves it open, stores
 * it in its Fields, and only then has the header read, since the scan splits by it. A non-empty
 * problem ends the run; a warning is shown and reading goes on. The two hint functions serve
 * white-space input, where a wrong delimiter would otherwise yield puzzling columns.
 */
#include "header.hpp"

#include <cstring>

#include "columns.hpp"
#include "number.hpp"

namespace cli {

// Counts the fields each candidate would give outside quotes. The comparison is strict, so a tie
// goes to the earlier candidate and a line with none of them keeps the comma. In "a;b,c;d" the
// comma gives 2 and the semicolon 3, so the semicolon wins.
char header_delimiter(std::string_view text) {
  std::size_t most = 0;
  char chosen = ',';
  for (char d : {',', ';', '|', '\t'}) {
    std::size_t count = 1;
    bool inside = false;
    for (char c : text) {
      // A doubled quote flips this twice, so an escaped quote needs no case of its own.
      if (c == '"') inside = !inside;
      if (!inside && c == d) ++count;
    }
    if (count > most) most = count, chosen = d;
  }
  return chosen;
}

// `given` holds 0-based columns and stands for those chosen by number. On a problem the result's
// columns may be only partly settled, so test problem before using them.
HeaderColumns read_header(std::string_view text, const Fields &fields, const Settings &s,
                          const std::size_t given[2]) {
  static const char *const what[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  const bool inverse = s.inverse;
  HeaderColumns h{};
  h.column[0] = given[0], h.column[1] = given[1];
  // One pass over the header's fields (never all of them held): the
  // columns its names choose, those --columns names, and the first few
  // names for a message.
  constexpr std::size_t none = std::string_view::npos;
  // The first match of each kind is kept. The looser any-case match is used only if no field
  // matches strictly, even when it came earlier.
  std::size_t known[2] = {none, none}, named[2] = {none, none}, named_any_case[2] = {none, none};
  std::size_t count = 0;
  std::string listed, scratch, problem;
  fields.scan(text, problem, [&](const Field &f) {
    const std::string_view name = Fields::text_of(text, f, scratch);
    for (int c = 0; c < 2; ++c) {
      if (known[c] == none && known_as(name, inverse, c)) known[c] = count;
      if (s.columns[c].number == 0) {
        if (named[c] == none && same_name(name, s.columns[c].name, false)) named[c] = count;
        if (named_any_case[c] == none && same_name(name, s.columns[c].name, true)) {
          named_any_case[c] = count;
        }
      }
    }
    if (count < 6) listed += (count ? ", " : "") + quote(name);
    if (count == 6) listed += ", ...";
    ++count;
  });
  h.fields = count;
  // A header whose pair are numbers is the first point: no header.
  std::string pair[2];
  // Besides testing, this fills h.row for the current h.column, so it must run after the columns
  // are set. Both fields must be numbers; degree notation counts only in the forward direction.
  const auto numbers = [&] {
    fields.split(text, h.column, h.row, problem);
    bool are = h.row.has[0] && h.row.has[1];
    for (int c = 0; c < 2 && are; ++c) {
      double v;
      const std::string_view t = Fields::text_of(text, h.row.column[c], pair[c]);
      are = parse_number(t, v) || (!inverse && parse_dms(t, c == 0 ? "NS" : "EW", v));
    }
    if (are) {
      h.problem = "the header's columns " + std::to_string(h.column[0] + 1) + " and " +
                  std::to_string(h.column[1] + 1) + " are numbers (" +
                  quote(Fields::text_of(text, h.row.column[0], pair[0])) + ", " +
                  quote(Fields::text_of(text, h.row.column[1], pair[1])) +
                  "): the input has no header? leave out --header";
    }
    return are;
  };
  if (!s.columns_given) {
    // One missing name is enough to stop. A line of data is tested for first, since its message
    // tells the user more.
    if (known[0] == none || known[1] == none) {
      if (numbers()) return h;
      // Never a guess: say what the header holds and how to choose.
      std::string found;
      for (int c = 0; c < 2; ++c) {
        if (known[c] != none) {
          found = " (column " + std::to_string(known[c] + 1) + " is the " + what[inverse][c] + ")";
        }
      }
      h.problem = std::string("the header names no ") + what[inverse][known[0] == none ? 0 : 1] +
                  " column" + found + "; its fields: " + listed +
                  "; say which with --columns (numbers or names)" +
                  delimiter_hint(text, fields.delimiter());
      return h;
    }
    h.column[0] = known[0], h.column[1] = known[1];
  }
  for (int c = 0; c < 2; ++c) {
    if (s.columns[c].number > 0) continue;
    const std::size_t found = named[c] != none ? named[c] : named_any_case[c];
    if (found == none) {
      h.problem = "no column " + quote(s.columns[c].name) + " in the header";
      return h;
    }
    h.column[c] = found;
  }
  // Reached, for example, when one column is given as 2 and the other by the second field's name.
  if (h.column[0] == h.column[1]) {
    h.problem = "the columns of --columns are one field of the header, column " +
                std::to_string(h.column[0] + 1);
    return h;
  }
  // The checks below, and the caller, use the h.row this call leaves for the final columns.
  if (numbers()) return h;
  for (int c = 0; c < 2; ++c) {
    const Field &f = h.row.column[c];
    if (h.row.has[c] &&
        text.substr(f.start, f.end - f.start).find_first_of("\r\n") != std::string_view::npos) {
      h.problem = "the header's column " + std::to_string(h.column[c] + 1) + " holds a line break";
      return h;
    }
  }
  if (s.columns_given) {
    // Columns the other way round from the header's names, by number or
    // by name: say so once.
    for (int c = 0; c < 2; ++c) {
      if (!h.row.has[c]) continue;
      const std::string_view name = Fields::text_of(text, h.row.column[c], scratch);
      if (known_as(name, inverse, 1 - c) && !known_as(name, inverse, c)) {
        h.warning = "column " + std::to_string(h.column[c] + 1) + " is read as the " +
                    what[inverse][c] + ", but the header calls it " + quote(name) +
                    " (see --columns)";
        // A swapped pair would trigger this for both columns; one warning is enough.
        break;
      }
    }
  }
  return h;
}

// Looks for mere presence, quoted or not, in a fixed order: "a;b,c" suggests the comma.
std::string delimiter_hint(std::string_view text, char delimiter) {
  if (delimiter != 0) return "";
  for (char d : {',', ';', '|'}) {
    if (text.find(d) != std::string_view::npos) {
      return std::string(" (") +
             (d == ','   ? "comma"
              : d == ';' ? "semicolon"
                         : "bar") +
             "-separated? see --delimiter " +
             (d == '|'   ? "'|'"
              : d == ';' ? "';'"
                         : ",") +
             ")";
    }
  }
  return "";
}

// Speaks only if both columns, split on tabs, are numbers and at least one differs from the
// white-space split. With the second and third columns of "Main St", 45 and 7 separated by tabs,
// white space gives "St" and 45, tabs 45 and 7.
std::string tab_hint(std::string_view text, const std::size_t column[2], const Row &row) {
  if (std::memchr(text.data(), '\t', text.size()) == nullptr) return "";
  std::string_view tab_field[2];
  std::size_t index = 0, found = 0;
  // Stops once both columns are filled, so the rest of a long line is not split.
  for (std::size_t i = 0; found < 2;) {
    const std::size_t t = text.find('\t', i);
    const std::string_view field = trimmed(text.substr(i, t == std::string_view::npos ? t : t - i));
    for (int c = 0; c < 2; ++c) {
      if (column[c] == index) tab_field[c] = field, ++found;
    }
    if (t == std::string_view::npos) break;
    i = t + 1;
    ++index;
  }
  if (found < 2) return "";
  double x;
  for (int c = 0; c < 2; ++c) {
    if (!parse_number(tab_field[c], x)) return "";
  }
  for (int c = 0; c < 2; ++c) {
    const Field &f = row.column[c];
    // A column the white-space split lacks counts as different.
    if (!(row.has[c] && text.substr(f.start, f.end - f.start) == tab_field[c])) {
      return "this line gives other numbers split on tabs (" + shortened(tab_field[0]) + ", " +
             shortened(tab_field[1]) + "): tab-separated? see --delimiter tab";
    }
  }
  return "";
}

}  // namespace cli
