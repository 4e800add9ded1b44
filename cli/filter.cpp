// The line filter. A line is split into fields (runs of non-blanks, or
// fields between delimiters, with RFC 4180 quotes except in tab-separated
// input), the pair of columns is parsed and projected, and the line is
// written again around the two results. Every input line gives exactly one
// output line, a bad one with placeholders.
#include "filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "columns.hpp"
#include "find_byte.hpp"
#include "number.hpp"
#include "runs.hpp"

namespace cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// A line is built in out_ up to this size; past it the pieces go to the
// sink as they are, so that a long line is never held twice.
constexpr std::size_t kOutLine = 1 << 16;

// The blanks between fields: space, tab, vertical tab, form feed. A table,
// since every byte of a line is looked up.
struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() {
    blank[unsigned(' ')] = blank[unsigned('\t')] = blank[unsigned('\v')] = blank[unsigned('\f')] =
        true;
  }
};
constexpr BlankTable blanks;

bool is_blank(char c) { return blanks.blank[static_cast<unsigned char>(c)]; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
  return t;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b, bool any_case) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (any_case ? lower(a[i]) != lower(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

// |a - b| > 180 for the exact difference, not its rounding: the rounded
// difference and its error by Knuth's two-sum.
bool beyond_half_turn(double a, double b) {
  const double d = a - b;
  const double bb = d - a;
  const double error = (a - (d - bb)) + (-b - bb);
  const double size = std::fabs(d);
  return size > 180 || (size == 180 && error != 0 && (error > 0) == (d > 0));
}

// digits ',' digits, as a European spreadsheet writes a number.
bool decimal_comma_number(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  const std::size_t comma = t.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == t.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i != comma && unsigned(t[i] - '0') >= 10) return false;
  }
  return true;
}

}  // namespace

std::string shortened(std::string_view text) {
  constexpr std::size_t most = 40;
  if (text.size() <= most) return std::string(text);
  // Never cut inside a UTF-8 character: back off over continuation bytes.
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string quote(std::string_view text) { return "'" + shortened(text) + "'"; }

void Filter::begin(const std::string &name, char delimiter, Delimiter from) {
  name_ = name;
  delimiter_ = delimiter;
  from_ = from;
  quoting_ = delimiter != 0 && delimiter != '\t';
  line_number_ = 0;
  skip_ = false;
  head_.clear();
  header_done_ = !s_.header;
  tab_warned_ = false;
  pending_cr_ = false;
  overlong_ = false;
  bom_ = {};
  carry_.clear();
  record_.clear();
  record_lines_.clear();
  header_fields_ = 0;
  for (int c = 0; c < 2; ++c) {
    column_[c] = s_.columns[c].number > 0 ? std::size_t(s_.columns[c].number - 1) : 0;
  }
}

void Filter::feed(std::string_view bytes) {
  if (head_.size() < 2) head_.append(bytes.substr(0, 2 - head_.size()));
  std::size_t i = 0;
  if (pending_cr_) {
    // The CR that ended the last piece and this LF are one line end.
    pending_cr_ = false;
    if (!bytes.empty() && bytes[0] == '\n') {
      if (!record_.empty()) {
        // (The CR ended a line of an open record, which keeps the pair.)
        record_ += '\n';
        record_lines_.back().ending = "\r\n";
      } else if (!fatal_ && !skip_) {
        put("\n"), flush_line();
      }
      i = 1;
    }
  }
  const std::size_t n = bytes.size();
  const char *const base = bytes.data();
  while (i < n) {
    // The next LF, and a CR before it if there is one, many bytes at a
    // time.
    const char *lf = find_byte(base + i, n - i, '\n');
    const std::size_t limit = lf ? std::size_t(lf - base) : n;
    const char *cr = find_byte(base + i, limit - i, '\r');
    const std::size_t j = cr ? std::size_t(cr - base) : limit;
    if (j == n) {
      // No line end in this piece: keep it, up to the limit, and past
      // the limit only remember that the line is too long.
      if (!overlong_ && carry_.size() + (n - i) > s_.line_limit) {
        overlong_ = true;
        carry_.clear();
        carry_.shrink_to_fit();
      }
      if (!overlong_) {
        const std::size_t need = carry_.size() + (n - i);
        if (need > carry_.capacity()) {
          carry_.reserve(std::min(std::max(need, 2 * carry_.capacity()), s_.line_limit));
        }
        carry_.append(bytes.substr(i));
      }
      break;
    }
    std::string_view ending = "\n";
    if (bytes[j] == '\r') {
      if (j + 1 < n) {
        ending = bytes[j + 1] == '\n' ? "\r\n" : "\r";
      } else {
        ending = "\r";
        pending_cr_ = true;
      }
    }
    if (overlong_ || carry_.size() + (j - i) > s_.line_limit) {
      overlong_ = false;
      carry_.clear();
      overlong_line(ending);
    } else if (carry_.empty()) {
      line(bytes.substr(i, j - i), ending);
    } else {
      carry_.append(bytes.substr(i, j - i));
      line(carry_, ending);
      convert_waiting();  // (the line's text is carry_'s)
      carry_.clear();
    }
    i = j + ending.size();
  }
  // The piece's lines are answered before more is read: a line from a pipe
  // or a terminal gets its result at once.
  convert_waiting();
}

void Filter::end() {
  // The last line (it may close a record, or open one), then a record
  // still open at the end, line by line.
  if (overlong_) {
    overlong_line("\n");
  } else if (!carry_.empty()) {
    line(carry_, "\n");
  }
  if (!record_.empty() && !fatal_ && !skip_) record_as_lines();
  convert_waiting();
  overlong_ = false;
  carry_.clear();
  pending_cr_ = false;
}

void Filter::finish() {
  if (messages_ > kMessages) {
    sink_.message("", 0, std::to_string(messages_ - kMessages) + " more bad lines not shown");
  }
  if (unreduced_ > 0) {
    sink_.message("", 0,
                  std::to_string(unreduced_) + (unreduced_ == 1 ? " point" : " points") +
                      ": the longitude difference is not reduced (|longitude - central "
                      "meridian| > 180 degrees gives an easting beyond the antimeridian)");
  }
}

void Filter::bad(const std::string &problem) {
  convert_waiting();
  ok_ = false;
  if (++messages_ <= kMessages) sink_.message(name_, line_number_, problem);
}

void Filter::warn(const std::string &text) {
  convert_waiting();
  sink_.message(name_, line_number_, text);
}

void Filter::fail(const std::string &text) {
  convert_waiting();
  fatal_ = true;
  ok_ = false;
  out_.clear();
  sink_.message(name_, line_number_, text);
}

void Filter::put(std::string_view bytes) {
  if (out_.size() + bytes.size() > kOutLine) {
    flush_line();
    if (bytes.size() > kOutLine) return sink_.write(bytes);
  }
  out_.append(bytes);
}

void Filter::flush_line() {
  if (!bom_.empty()) {
    sink_.write(bom_);
    bom_ = {};
  }
  if (!out_.empty()) sink_.write(out_);
  out_.clear();
}

// The fields of `text` at and after `from`, every delimiter ending one:
// for a line whose quotes do not pair up, and for tab-separated input.
template <class Visit>
void Filter::scan_plain(std::string_view text, std::size_t from, Visit &&visit) const {
  for (std::size_t i = from;;) {
    const std::size_t d = text.find(delimiter_, i);
    const std::size_t end = d == std::string_view::npos ? text.size() : d;
    visit(Field{i, i, end, std::string_view::npos});
    if (d == std::string_view::npos) return;
    i = d + 1;
  }
}

// Each field of `text`, in order, to `visit`; false, with the problem, for
// a quoted field without its closing quote (the line is then split at
// every delimiter after its opening quote) or with text after it.
template <class Visit>
bool Filter::scan(std::string_view text, std::string &problem, Visit &&visit) const {
  const std::size_t n = text.size();
  std::size_t i = 0;
  if (delimiter_ == 0) {
    for (;;) {
      const std::size_t before = i;
      while (i < n && is_blank(text[i])) ++i;
      if (i == n) return true;
      const std::size_t start = i;
      while (i < n && !is_blank(text[i])) ++i;
      visit(Field{before, start, i, std::string_view::npos});
    }
  }
  if (!quoting_) {
    scan_plain(text, 0, visit);
    return true;
  }
  bool good = true;
  for (std::size_t index = 1;; ++index) {
    const std::size_t start = i;
    std::size_t close = std::string_view::npos;
    if (i < n && text[i] == '"') {
      std::size_t j = i + 1;
      for (;;) {
        const std::size_t q = text.find('"', j);
        if (q == std::string_view::npos) {
          scan_plain(text, start, visit);
          problem = "unterminated quoted field";
          return false;
        }
        if (q + 1 < n && text[q + 1] == '"') {
          j = q + 2;  // a doubled quote
          continue;
        }
        close = q;
        i = q + 1;
        break;
      }
    }
    const std::size_t d = text.find(delimiter_, i);
    const std::size_t end = d == std::string_view::npos ? n : d;
    if (close != std::string_view::npos && good &&
        !trimmed(text.substr(close + 1, end - close - 1)).empty()) {
      // "45"5 is 455 to some readers and 45 to others: neither is safe.
      problem = "text after the closing quote of field " + std::to_string(index) + ": " +
                quote(text.substr(start, end - start));
      good = false;
    }
    visit(Field{start, start, end, close});
    if (d == std::string_view::npos) return good;
    i = d + 1;
  }
}

// The line's row: its pair's fields and its field count.
bool Filter::split(std::string_view text, std::string &problem) {
  row_ = {};
  std::size_t index = 0;
  const bool good = scan(text, problem, [&](const Field &f) {
    for (int c = 0; c < 2; ++c) {
      if (index == column_[c]) row_.column[c] = f, row_.has[c] = true;
    }
    ++index;
  });
  row_.count = index;
  return good;
}

// Whether a quoted field is still open at the end of `text`, which starts
// inside one if `inside` (RFC 4180: a quote opens a field only as its first
// character; in a quoted field a doubled quote is a quote).
bool Filter::opens_quote(std::string_view text, bool inside) const {
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (;;) {
    if (!inside) {
      if (i < n && text[i] == '"') {
        inside = true;
        ++i;
      } else {
        const std::size_t d = text.find(delimiter_, i);
        if (d == std::string_view::npos) return false;
        i = d + 1;
        continue;
      }
    }
    for (;;) {
      const std::size_t q = text.find('"', i);
      if (q == std::string_view::npos) return true;
      if (q + 1 < n && text[q + 1] == '"') {
        i = q + 2;
        continue;
      }
      i = q + 1;
      inside = false;
      break;
    }
    const std::size_t d = text.find(delimiter_, i);
    if (d == std::string_view::npos) return false;
    i = d + 1;
  }
}

// A field's text as a number would be read: without its quotes, with its
// doubled quotes single, without the blanks around it.
std::string_view Filter::field_text(std::string_view text, const Field &f,
                                    std::string &scratch) const {
  if (f.close == std::string_view::npos) return trimmed(text.substr(f.start, f.end - f.start));
  std::string_view inner = text.substr(f.start + 1, f.close - f.start - 1);
  if (inner.find('"') != std::string_view::npos) {
    scratch.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
      scratch += inner[i];
      if (inner[i] == '"') ++i;  // the second of a doubled quote
    }
    inner = scratch;
  }
  return trimmed(inner);
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second) {
  write_line(text, ending, first, second, row_);
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second, const Row &row, bool flush) {
  const char separator = delimiter_ == 0 ? '\t' : delimiter_;
  const std::string_view sep(&separator, 1);
  // The pair's columns in the order they come in the line.
  const int order[2] = {column_[0] < column_[1] ? 0 : 1, column_[0] < column_[1] ? 1 : 0};
  if (s_.append) {
    // The line as it came, short rows padded to the header's fields, then
    // the two results as new last fields.
    put(text);
    for (std::size_t k = std::max<std::size_t>(row.count, 1); k < header_fields_; ++k) put(sep);
    put(sep);
    put(first);
    put(sep);
    put(second);
  } else if (delimiter_ == 0) {
    // The two results, a tab, then the other fields with the blanks before
    // each, and the blanks that end the line: the text without the pair's
    // fields and the blanks before them. A first field has no blanks
    // before it: a space keeps it apart.
    put(first);
    put(sep);
    put(second);
    const bool first_is_pair =
        (row.has[0] && row.column[0].start == 0) || (row.has[1] && row.column[1].start == 0);
    if (row.count > 0 && !text.empty() && !is_blank(text[0]) && !first_is_pair) put(" ");
    std::size_t cursor = 0;
    for (int c : order) {
      if (!row.has[c]) continue;
      put(text.substr(cursor, row.column[c].before - cursor));
      cursor = row.column[c].end;
    }
    put(text.substr(cursor));
  } else {
    // In place, x with x: the first result (easting, or with -i the
    // latitude) where the second column was (longitude; northing), the
    // second where the first was; the other fields byte for byte, and
    // fields the line lacks empty.
    const std::string_view result[2] = {second, first};
    std::size_t cursor = 0;
    for (int c : order) {
      if (!row.has[c]) continue;
      put(text.substr(cursor, row.column[c].start - cursor));
      put(result[c]);
      cursor = row.column[c].end;
    }
    put(text.substr(cursor));
    std::size_t width = row.count;
    for (int c : order) {
      if (row.has[c]) continue;
      for (; width <= column_[c]; ++width) {
        if (width > 0) put(sep);
        if (width == column_[c]) put(result[c]);
      }
    }
  }
  put(ending);
  if (flush) flush_line();
}

void Filter::overlong_line(std::string_view ending) {
  if (fatal_ || skip_) return;
  // (A record open before it goes first, line by line: it cannot close.)
  if (!record_.empty()) record_as_lines();
  ++line_number_;
  if (line_number_ == 1 && refused()) return;
  const std::string problem =
      "line longer than " + std::to_string(s_.line_limit) + " bytes (skipped)";
  if (!header_done_) return fail(problem + ", where the header was expected");
  bad(problem);
  // Nothing of the line is kept: only the two placeholders.
  row_ = {};
  const std::string_view placeholder = delimiter_ == 0 ? "*" : "";
  write_line("", ending, placeholder, placeholder);
}

// A UTF-16 input is refused whole: read as bytes it would give lines of
// garbage. Its first two bytes are a byte-order mark, or, without one, a
// character of ASCII and a NUL (little-endian) or the other way round.
bool Filter::refused() {
  if (head_.size() < 2) return false;
  const bool bom = head_ == "\xFF\xFE" || head_ == "\xFE\xFF";
  // (An ASCII character first: a line end there would end the first line
  // before the second byte is read.)
  const bool le = head_[0] != '\0' && head_[0] != '\n' && head_[0] != '\r' && head_[1] == '\0',
             be = head_[0] == '\0' && head_[1] != '\0';
  if (!bom && !le && !be) return false;
  skip_ = true;
  ok_ = false;
  const std::string what = bom ? std::string("byte-order mark ") + (head_[0] == '\xFF' ? "FF FE" : "FE FF")
                               : std::string(le ? "little" : "big") + "-endian, no byte-order mark";
  sink_.message(name_, 0,
                "UTF-16 input (" + what +
                    ") is not read: convert it to UTF-8 first, e.g. iconv -f UTF-16" +
                    (bom ? "" : le ? "LE" : "BE") + " -t UTF-8");
  return true;
}

// The first line of an input: a UTF-16 byte-order mark refuses it, a
// UTF-8 one is kept, an Excel "sep=X" line sets the delimiter and is
// copied. True if the line is done with.
bool Filter::first_line(std::string_view &text, std::string_view ending) {
  if (refused()) return true;
  if (text.substr(0, byte_order_mark.size()) == byte_order_mark) {
    bom_ = byte_order_mark;
    text.remove_prefix(byte_order_mark.size());
  }
  if (text.size() == 5 && text.substr(0, 4) == "sep=" && std::strchr(",;|\t", text[4]) != nullptr) {
    if (!s_.delimiter_given) {
      delimiter_ = text[4];
      quoting_ = delimiter_ != '\t';
      from_ = Delimiter::fixed;
    }
    put(text);
    put(ending);
    flush_line();
    return true;
  }
  return false;
}

void Filter::header_line(std::string_view text, std::string_view ending) {
  if (from_ == Delimiter::csv) {
    // The delimiter that splits the header into the most fields.
    std::size_t most = 0;
    for (char d : {',', ';', '|', '\t'}) {
      std::size_t count = 1;
      bool inside = false;
      for (char c : text) {
        if (c == '"') inside = !inside;
        if (!inside && c == d) ++count;
      }
      if (count > most) most = count, delimiter_ = d;
    }
    quoting_ = delimiter_ != '\t';
  }
  static const char *const what[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  const bool inverse = s_.inverse;
  // One pass over the header's fields (never all of them held): the
  // columns its names choose, those --columns names, and the first few
  // names for a message.
  constexpr std::size_t none = std::string_view::npos;
  std::size_t known[2] = {none, none}, named[2] = {none, none}, named_any_case[2] = {none, none};
  std::size_t count = 0;
  std::string listed, scratch, problem;
  scan(text, problem, [&](const Field &f) {
    const std::string_view name = field_text(text, f, scratch);
    for (int c = 0; c < 2; ++c) {
      if (known[c] == none && known_as(name, inverse, c)) known[c] = count;
      if (s_.columns[c].number == 0) {
        if (named[c] == none && same_name(name, s_.columns[c].name, false)) named[c] = count;
        if (named_any_case[c] == none && same_name(name, s_.columns[c].name, true)) {
          named_any_case[c] = count;
        }
      }
    }
    if (count < 6) listed += (count ? ", " : "") + quote(name);
    if (count == 6) listed += ", ...";
    ++count;
  });
  // A header whose pair are numbers is the first point: no header.
  const auto numbers = [&] {
    split(text, problem);
    bool are = row_.has[0] && row_.has[1];
    for (int c = 0; c < 2 && are; ++c) {
      double v;
      const std::string_view t = field_text(text, row_.column[c], scratch_[c]);
      are = parse_number(t, v) || (!inverse && parse_dms(t, c == 0 ? "NS" : "EW", v));
    }
    if (are) {
      fail("the header's columns " + std::to_string(column_[0] + 1) + " and " +
           std::to_string(column_[1] + 1) + " are numbers (" +
           quote(field_text(text, row_.column[0], scratch_[0])) + ", " +
           quote(field_text(text, row_.column[1], scratch_[1])) +
           "): the input has no header? leave out --header");
    }
    return are;
  };
  if (!s_.columns_given) {
    if (known[0] == none || known[1] == none) {
      if (numbers()) return;
      // Never a guess: say what the header holds and how to choose.
      std::string found;
      for (int c = 0; c < 2; ++c) {
        if (known[c] != none) {
          found = " (column " + std::to_string(known[c] + 1) + " is the " + what[inverse][c] + ")";
        }
      }
      return fail(std::string("the header names no ") + what[inverse][known[0] == none ? 0 : 1] +
                  " column" + found + "; its fields: " + listed +
                  "; say which with --columns (numbers or names)" + delimiter_hint(text));
    }
    column_[0] = known[0], column_[1] = known[1];
  }
  for (int c = 0; c < 2; ++c) {
    if (s_.columns[c].number > 0) continue;
    const std::size_t found = named[c] != none ? named[c] : named_any_case[c];
    if (found == none) return fail("no column " + quote(s_.columns[c].name) + " in the header");
    column_[c] = found;
  }
  if (column_[0] == column_[1]) {
    return fail("the columns of --columns are one field of the header, column " +
                std::to_string(column_[0] + 1));
  }
  if (numbers()) return;
  for (int c = 0; c < 2; ++c) {
    const std::string_view f = text.substr(row_.column[c].start, row_.column[c].end - row_.column[c].start);
    if (row_.has[c] && f.find_first_of("\r\n") != std::string_view::npos) {
      return fail("the header's column " + std::to_string(column_[c] + 1) +
                  " holds a line break");
    }
  }
  if (s_.columns_given) {
    // Columns the other way round from the header's names, by number or
    // by name: say so once.
    for (int c = 0; c < 2; ++c) {
      if (!row_.has[c]) continue;
      const std::string_view name = field_text(text, row_.column[c], scratch);
      if (known_as(name, inverse, 1 - c) && !known_as(name, inverse, c)) {
        warn("column " + std::to_string(column_[c] + 1) + " is read as the " + what[inverse][c] +
             ", but the header calls it " + quote(name) + " (see --columns)");
        break;
      }
    }
  }
  header_done_ = true;
  header_fields_ = delimiter_ != 0 ? count : 0;
  if (inverse) {
    write_line(text, ending, "latitude", "longitude");
  } else {
    write_line(text, ending, "easting", "northing");
  }
}

// In white-space mode, a hint for a line that a comma or a semicolon
// would split into fields: " (comma-separated? see --delimiter ,)".
std::string Filter::delimiter_hint(std::string_view text) const {
  if (delimiter_ != 0) return "";
  for (char d : {',', ';', '|'}) {
    if (text.find(d) != std::string_view::npos) {
      return std::string(" (") + (d == ',' ? "comma" : d == ';' ? "semicolon" : "bar") +
             "-separated? see --delimiter " + (d == '|' ? "'|'" : d == ';' ? "';'" : ",") + ")";
    }
  }
  return "";
}

// In white-space mode, a line with tabs that would give another pair of
// numbers if split on tabs: the file is likely tab-separated, with names
// like "Route 66" that the blanks split. (The command's own output, its
// results joined by a tab and the rest by blanks, gives no pair of numbers
// split on tabs.)
void Filter::warn_on_tabs(std::string_view text) {
  if (tab_warned_ || std::memchr(text.data(), '\t', text.size()) == nullptr) return;
  std::string_view tab_field[2];
  std::size_t index = 0, found = 0;
  for (std::size_t i = 0; found < 2;) {
    const std::size_t t = text.find('\t', i);
    const std::string_view field = trimmed(text.substr(i, t == std::string_view::npos ? t : t - i));
    for (int c = 0; c < 2; ++c) {
      if (column_[c] == index) tab_field[c] = field, ++found;
    }
    if (t == std::string_view::npos) break;
    i = t + 1;
    ++index;
  }
  if (found < 2) return;
  double x;
  for (int c = 0; c < 2; ++c) {
    if (!parse_number(tab_field[c], x)) return;
  }
  for (int c = 0; c < 2; ++c) {
    const bool same = row_.has[c] && text.substr(row_.column[c].start,
                                                 row_.column[c].end - row_.column[c].start) ==
                                         tab_field[c];
    if (!same) {
      tab_warned_ = true;
      warn("this line gives other numbers split on tabs (" + shortened(tab_field[0]) + ", " +
           shortened(tab_field[1]) + "): tab-separated? see --delimiter tab");
      return;
    }
  }
}

// Column c's number of `text` (split already) into value; false, with the
// problem, when it is missing or not a number.
bool Filter::read_value(std::string_view text, int c, double &value, std::string &problem) {
  static const char *const names[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  const char *const what = names[s_.inverse ? 1 : 0][c];
  if (!row_.has[c]) {
    problem = std::string("missing ") + what + delimiter_hint(text);
    return false;
  }
  const Field &f = row_.column[c];
  std::string_view t = field_text(text, f, scratch_[c]);
  bool good = true;
  if (s_.decimal_comma) {
    // 48,8566 is read as 48.8566; a point is then no decimal point.
    if (t.find('.') != std::string_view::npos) {
      good = false;
    } else if (t.find(',') != std::string_view::npos) {
      std::string &copy = scratch_[c];
      if (copy.data() != t.data()) copy.assign(t);
      std::replace(copy.begin(), copy.end(), ',', '.');
      t = copy;
    }
  }
  read_[c] = t;
  good = good &&
         (parse_number(t, value) || (!s_.inverse && parse_dms(t, c == 0 ? "NS" : "EW", value)));
  if (!good) {
    const std::string_view field = text.substr(f.start, f.end - f.start);
    if (number_out_of_range(t)) {
      problem = std::string(what) + " " + shortened(t) + " is out of range (beyond 1.8e308)";
    } else {
      problem = std::string(what) + " is not a number: " + quote(field);
    }
    if (!s_.decimal_comma && decimal_comma_number(t)) {
      problem += delimiter_ == 0 && text.find(',') != text.rfind(',') ? delimiter_hint(text)
                                                                      : " (a decimal comma? see --decimal-comma)";
    } else if (!s_.decimal_comma) {
      problem += delimiter_hint(t);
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

void Filter::data_line(std::string_view text, std::string_view ending) {
  std::size_t k = 0;
  while (k < text.size() && is_blank(text[k])) ++k;
  // Comments are lines before a delimited file's header, or any in white
  // space; after a header, '#' begins data ("#5 Main St").
  const bool comments = delimiter_ == 0 || !s_.header || !header_done_;
  if (k == text.size() || (text[k] == '#' && comments)) {
    convert_waiting();
    put(text);
    put(ending);
    return flush_line();
  }
  if (!header_done_) {
    convert_waiting();
    return header_line(text, ending);
  }
  std::string problem;
  double in[2] = {0, 0};
  bool good = split(text, problem);
  if (delimiter_ == 0) warn_on_tabs(text);
  for (int c = 0; c < 2 && good; ++c) good = read_value(text, c, in[c], problem);
  if (good && header_fields_ > 0 && row_.count > header_fields_) {
    // More fields than the header names: a delimiter inside a field that
    // is not quoted, or a shifted row; its pair may be any two numbers.
    problem = std::to_string(row_.count) + " fields where the header has " +
              std::to_string(header_fields_) +
              (s_.decimal_comma ? "" : " (a delimiter inside a field? quote it)");
    good = false;
  }
  if (good && !s_.inverse && !(std::fabs(in[0]) <= 90)) {
    std::string scratch;
    problem = "latitude " + shortened(field_text(text, row_.column[0], scratch)) +
              " is outside -90..90 (longitude first? see --columns)";
    good = false;
  }
  if (!good) {
    bad(problem);
    const std::string_view placeholder = delimiter_ == 0 ? "*" : "";
    return write_line(text, ending, placeholder, placeholder);
  }
  // The point waits with its line for the batch (convert_waiting).
  sink_.point(read_[0], read_[1], in[0], in[1]);
  ++points_;
  if (!s_.inverse && beyond_half_turn(in[1], s_.central_meridian)) ++unreduced_;
  if (waiting_.empty()) {
    for (int c = 0; c < 2; ++c) {
      batch_in_[c].resize(kBatch);
      batch_out_[c].resize(kBatch);
    }
  }
  const std::size_t w = waiting_.size();
  batch_in_[0][w] = in[0];
  batch_in_[1][w] = in[1];
  waiting_.push_back({text, ending, row_});
  if (waiting_.size() == kBatch) convert_waiting();
}

// The waiting lines' points in one batch (the array loops, runs.hpp: the
// bits of one MT or MTinv call each), then each line written around its
// results, in order.
void Filter::convert_waiting() {
  const std::size_t n = waiting_.size();
  if (n == 0) return;
  static const orvane_run_function mt = orvane_best_mt_run(), mtinv = orvane_best_mtinv_run();
  const auto bytes = [](const double *p) { return reinterpret_cast<const char *>(p); };
  const orvane_run run{std::ptrdiff_t(n),
                       bytes(batch_in_[0].data()),
                       bytes(batch_in_[1].data()),
                       bytes(&s_.standard_parallel),
                       bytes(&s_.central_meridian),
                       sizeof(double),
                       sizeof(double),
                       0,
                       0,
                       s_.ellipsoid,
                       batch_out_[0].data(),
                       batch_out_[1].data()};
  (s_.inverse ? mtinv : mt)(run);
  const int decimals = s_.decimals >= 0 ? s_.decimals : (s_.inverse ? 10 : 4);
  for (std::size_t k = 0; k < n; ++k) {
    const Waiting &line = waiting_[k];
    const double r[2] = {batch_out_[0][k], batch_out_[1][k]};
    if (s_.inverse && beyond_half_turn(r[1], s_.central_meridian)) ++unreduced_;
    // (A decimal comma beside a comma delimiter, which the file's sep=
    // line or header chose, is quoted, as a spreadsheet writes it: it
    // must not split the field.)
    const bool quoted = s_.decimal_comma && delimiter_ == ',';
    char a[402], b[402];
    a[0] = b[0] = '"';
    char *a_end = format_number(a + quoted, r[0], decimals, s_.exact);
    char *b_end = format_number(b + quoted, r[1], decimals, s_.exact);
    if (s_.decimal_comma) {
      std::replace(a, a_end, '.', ',');
      std::replace(b, b_end, '.', ',');
    }
    if (quoted) *a_end++ = '"', *b_end++ = '"';
    write_line(line.text, line.ending, std::string_view(a, std::size_t(a_end - a)),
               std::string_view(b, std::size_t(b_end - b)), line.row, false);
  }
  // (one write for the batch's lines: put() passes on what exceeds its
  // buffer)
  flush_line();
  waiting_.clear();
}

void Filter::line(std::string_view text, std::string_view ending) {
  if (fatal_ || skip_) return;
  ++line_number_;
  if (line_number_ == 1 && first_line(text, ending)) return;
  if (quoting_ && (!record_.empty() || opens_quote(text, false))) return record_line(text, ending);
  data_line(text, ending);
}

// A line of a record whose quoted field holds line breaks (RFC 4180): the
// lines wait until the quote closes, then go as one record, its line
// breaks kept in its fields and its messages naming its first line. One
// that would pass the line limit, or is still open at the end, goes line
// by line after all, each as it came (the first then has an unterminated
// quote).
void Filter::record_line(std::string_view text, std::string_view ending) {
  const bool first = record_.empty();
  if (!first && record_.size() + text.size() + ending.size() > s_.line_limit) {
    record_as_lines();
    --line_number_;  // (counted again as a line of its own)
    return line(text, ending);
  }
  if (first) record_first_ = line_number_;
  record_lines_.push_back({record_.size(), text.size(), ending});
  const bool open = opens_quote(text, !first);
  record_.append(text);
  if (open) {
    record_.append(ending);
    return;
  }
  // A line break in the pair's own fields makes the record bad, and its
  // placeholders would take the break with them: such a record goes line
  // by line, so that every input line still gives one output line.
  std::string problem;
  if (header_done_ && split(record_, problem)) {
    for (int c = 0; c < 2; ++c) {
      if (!row_.has[c]) continue;
      const std::string_view f =
          std::string_view(record_).substr(row_.column[c].start, row_.column[c].end - row_.column[c].start);
      if (f.find_first_of("\r\n") != std::string_view::npos) return record_as_lines();
    }
  } else if (header_done_) {
    return record_as_lines();
  }
  const long here = line_number_;
  line_number_ = record_first_;
  data_line(record_, ending);
  convert_waiting();  // (its text is record_'s)
  line_number_ = here;
  record_.clear();
  record_lines_.clear();
}

void Filter::record_as_lines() {
  const long here = line_number_;
  line_number_ = record_first_ - 1;
  const std::string record = std::move(record_);
  const std::vector<RecordLine> lines = std::move(record_lines_);
  record_.clear();
  record_lines_.clear();
  for (const RecordLine &l : lines) {
    ++line_number_;
    data_line(std::string_view(record).substr(l.start, l.size), l.ending);
  }
  convert_waiting();
  line_number_ = here;
}

}  // namespace cli
