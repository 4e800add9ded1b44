// The line filter. A line is split into fields (runs of non-blanks, or
// fields between delimiters, with RFC 4180 quotes except in tab-separated
// input), the pair of columns is parsed and projected, and the line is
// written again around the two results. Every input line gives exactly one
// output line, a bad one with placeholders.
#include "filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The header names that a column is known by when --columns is not given:
// [inverse][column].
const std::vector<std::string_view> known_names[2][2] = {
    {{"lat", "latitude"}, {"lon", "lng", "long", "longitude"}},
    {{"easting", "x"}, {"northing", "y"}},
};

bool known_as(std::string_view name, const std::vector<std::string_view> &names) {
  for (std::string_view n : names) {
    if (same_name(name, n, true)) return true;
  }
  return false;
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
      if (!fatal_ && !skip_) put("\n"), flush_line();
      i = 1;
    }
  }
  const std::size_t n = bytes.size();
  const char *const base = bytes.data();
  while (i < n) {
    // The next LF, and a CR before it if there is one: memchr scans a
    // line many bytes at a time.
    const void *lf = std::memchr(base + i, '\n', n - i);
    const std::size_t limit = lf ? std::size_t(static_cast<const char *>(lf) - base) : n;
    const void *cr = std::memchr(base + i, '\r', limit - i);
    const std::size_t j = cr ? std::size_t(static_cast<const char *>(cr) - base) : limit;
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
  if (overlong_) {
    overlong_line("\n");
  } else if (!carry_.empty()) {
    line(carry_, "\n");
  }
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
void Filter::split_plain(std::string_view text, std::size_t from, char delimiter) {
  for (std::size_t i = from;;) {
    const std::size_t d = text.find(delimiter, i);
    const std::size_t end = d == std::string_view::npos ? text.size() : d;
    fields_.push_back({i, i, end, std::string_view::npos});
    if (d == std::string_view::npos) return;
    i = d + 1;
  }
}

// The fields of `text`; false, with the problem, for a quoted field
// without its closing quote (the line is then split at every delimiter
// after its opening quote) or with text after it.
bool Filter::split(std::string_view text, std::string &problem) {
  fields_.clear();
  const std::size_t n = text.size();
  std::size_t i = 0;
  if (delimiter_ == 0) {
    for (;;) {
      const std::size_t before = i;
      while (i < n && is_blank(text[i])) ++i;
      if (i == n) return true;
      const std::size_t start = i;
      while (i < n && !is_blank(text[i])) ++i;
      fields_.push_back({before, start, i, std::string_view::npos});
    }
  }
  if (!quoting_) {
    split_plain(text, 0, delimiter_);
    return true;
  }
  bool good = true;
  for (;;) {
    const std::size_t start = i;
    std::size_t close = std::string_view::npos;
    if (i < n && text[i] == '"') {
      std::size_t j = i + 1;
      for (;;) {
        const std::size_t q = text.find('"', j);
        if (q == std::string_view::npos) {
          split_plain(text, start, delimiter_);
          problem = "unterminated quoted field (a line break inside quotes is not supported)";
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
      problem = "text after the closing quote of field " + std::to_string(fields_.size() + 1) +
                ": " + quote(text.substr(start, end - start));
      good = false;
    }
    fields_.push_back({start, start, end, close});
    if (d == std::string_view::npos) return good;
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
  write_line(text, ending, first, second, fields_.data(), fields_.size());
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second, const Field *fields, std::size_t count,
                        bool flush) {
  const char separator = delimiter_ == 0 ? '\t' : delimiter_;
  const std::string_view sep(&separator, 1);
  if (s_.append) {
    // The line as it came, then the two results as new last fields.
    put(text);
    put(sep);
    put(first);
    put(sep);
    put(second);
  } else if (delimiter_ == 0) {
    // The two results, a tab, then the other fields with the blanks before
    // each, and the blanks that end the line.
    put(first);
    put(sep);
    put(second);
    std::size_t last = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Field &f = fields[i];
      if (i != column_[0] && i != column_[1]) {
        // A first field has no blanks before it: a space keeps it apart.
        if (f.before == f.start) put(" ");
        put(text.substr(f.before, f.end - f.before));
      }
      last = f.end;
    }
    put(text.substr(last));
  } else {
    // In place, the other fields byte for byte; fields the line lacks are
    // empty.
    const std::size_t width = std::max(count, std::max(column_[0], column_[1]) + 1);
    for (std::size_t i = 0; i < width; ++i) {
      if (i > 0) put(sep);
      if (i == column_[0]) {
        put(first);
      } else if (i == column_[1]) {
        put(second);
      } else if (i < count) {
        put(text.substr(fields[i].start, fields[i].end - fields[i].start));
      }
    }
  }
  put(ending);
  if (flush) flush_line();
}

void Filter::overlong_line(std::string_view ending) {
  if (fatal_ || skip_) return;
  ++line_number_;
  if (line_number_ == 1 && refused()) return;
  const std::string problem =
      "line longer than " + std::to_string(s_.line_limit) + " bytes (skipped)";
  if (!header_done_) return fail(problem + ", where the header was expected");
  bad(problem);
  // Nothing of the line is kept: only the two placeholders.
  fields_.clear();
  const std::string_view placeholder = delimiter_ == 0 ? "*" : "";
  write_line("", ending, placeholder, placeholder);
}

// A UTF-16 input (its first two bytes a byte-order mark) is refused whole:
// read as bytes it would give lines of garbage.
bool Filter::refused() {
  if (head_ != "\xFF\xFE" && head_ != "\xFE\xFF") return false;
  skip_ = true;
  ok_ = false;
  sink_.message(name_, 0,
                std::string("UTF-16 input (byte-order mark ") +
                    (head_[0] == '\xFF' ? "FF FE" : "FE FF") +
                    ") is not read: convert it to UTF-8 first, e.g. iconv -f UTF-16 -t UTF-8");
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
  std::string problem;
  split(text, problem);
  const auto &names = known_names[s_.inverse ? 1 : 0];
  std::string scratch;
  if (!s_.columns_given) {
    // The columns by their names; 1,2 when the header has neither.
    std::size_t found[2] = {fields_.size(), fields_.size()};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const std::string_view name = field_text(text, fields_[i], scratch);
      for (int c = 0; c < 2; ++c) {
        if (found[c] == fields_.size() && known_as(name, names[c])) found[c] = i;
      }
    }
    if (found[0] < fields_.size() && found[1] < fields_.size()) {
      column_[0] = found[0], column_[1] = found[1];
    } else if (found[0] < fields_.size() || found[1] < fields_.size()) {
      const int c = found[0] < fields_.size() ? 0 : 1;
      warn("the header names column " + std::to_string(found[c] + 1) + " " +
           quote(field_text(text, fields_[found[c]], scratch)) + " but not the " +
           std::string(c == 0 ? names[1].back() : names[0].back()) +
           "; columns 1,2 are read (see --columns)");
    }
  }
  for (int c = 0; c < 2; ++c) {
    if (s_.columns[c].number > 0) continue;
    const std::string &name = s_.columns[c].name;
    std::size_t found = fields_.size();
    for (int any_case = 0; any_case < 2 && found == fields_.size(); ++any_case) {
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (same_name(field_text(text, fields_[i], scratch), name, any_case)) {
          found = i;
          break;
        }
      }
    }
    if (found == fields_.size()) return fail("no column " + quote(name) + " in the header");
    column_[c] = found;
  }
  if (column_[0] == column_[1]) {
    return fail("the columns of --columns are one field of the header, column " +
                std::to_string(column_[0] + 1));
  }
  if (s_.columns_given) {
    // Numbers the other way round from the header's names: say so once.
    for (int c = 0; c < 2; ++c) {
      if (s_.columns[c].number == 0 || column_[c] >= fields_.size()) continue;
      const std::string_view name = field_text(text, fields_[column_[c]], scratch);
      if (known_as(name, names[1 - c])) {
        warn("column " + std::to_string(column_[c] + 1) + " is read as the " +
             std::string(names[c].back()) + ", but the header calls it " + quote(name) +
             " (see --columns)");
        break;
      }
    }
  }
  header_done_ = true;
  if (s_.inverse) {
    write_line(text, ending, "latitude", "longitude");
  } else {
    write_line(text, ending, "easting", "northing");
  }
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
    const bool same =
        column_[c] < fields_.size() &&
        text.substr(fields_[column_[c]].start,
                    fields_[column_[c]].end - fields_[column_[c]].start) == tab_field[c];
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
  if (column_[c] >= fields_.size()) {
    problem = std::string("missing ") + what;
    return false;
  }
  const Field &f = fields_[column_[c]];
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
    problem =
        std::string(what) + " is not a number: " + quote(text.substr(f.start, f.end - f.start));
    if (!s_.decimal_comma && decimal_comma_number(t)) {
      problem += " (a decimal comma? see --decimal-comma)";
    }
  }
  return good;
}

void Filter::data_line(std::string_view text, std::string_view ending) {
  std::size_t k = 0;
  while (k < text.size() && is_blank(text[k])) ++k;
  if (k == text.size() || text[k] == '#') {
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
  // NaN is outside too.
  if (good && !s_.inverse) {
    std::string scratch;
    if (!(std::fabs(in[0]) <= 90)) {
      problem = "latitude " + shortened(field_text(text, fields_[column_[0]], scratch)) +
                " is outside -90..90 (longitude first? see --columns)";
      good = false;
    } else if (!std::isfinite(in[1])) {
      problem = "longitude " + shortened(field_text(text, fields_[column_[1]], scratch)) +
                " is not a finite number";
      good = false;
    }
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
  waiting_.push_back({text, ending, waiting_fields_.size()});
  waiting_fields_.insert(waiting_fields_.end(), fields_.begin(), fields_.end());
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
    char a[400], b[400];
    char *const a_end = format_number(a, r[0], decimals, s_.exact);
    char *const b_end = format_number(b, r[1], decimals, s_.exact);
    if (s_.decimal_comma) {
      std::replace(a, a_end, '.', ',');
      std::replace(b, b_end, '.', ',');
    }
    const std::size_t end = k + 1 < n ? waiting_[k + 1].fields : waiting_fields_.size();
    write_line(line.text, line.ending, std::string_view(a, std::size_t(a_end - a)),
               std::string_view(b, std::size_t(b_end - b)), waiting_fields_.data() + line.fields,
               end - line.fields, false);
  }
  // (one write for the batch's lines: put() passes on what exceeds its
  // buffer)
  flush_line();
  waiting_.clear();
  waiting_fields_.clear();
}

void Filter::line(std::string_view text, std::string_view ending) {
  if (fatal_ || skip_) return;
  ++line_number_;
  if (line_number_ == 1 && first_line(text, ending)) return;
  data_line(text, ending);
}

}  // namespace cli
