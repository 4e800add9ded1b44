// The line filter. A line is split into fields (runs of non-blanks, or
// RFC 4180 fields between delimiters), the pair of columns is parsed and
// projected, and the line is written again around the two results. Every
// input line gives exactly one output line, a bad one with placeholders.
#include "filter.hpp"

#include <cmath>
#include <cstring>

#include "number.hpp"
#include "orvane.h"

namespace cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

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

bool same_name(std::string_view a, std::string_view b, bool any_case) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (any_case) {
      if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    }
    if (x != y) return false;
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

void Filter::begin(const std::string &name, char delimiter) {
  name_ = name;
  delimiter_ = delimiter;
  line_number_ = 0;
  pending_cr_ = false;
  carry_.clear();
  for (int c = 0; c < 2; ++c) {
    column_[c] = s_.columns[c].number > 0 ? std::size_t(s_.columns[c].number - 1) : 0;
  }
}

void Filter::feed(std::string_view bytes) {
  std::size_t i = 0;
  if (pending_cr_) {
    // The CR that ended the last piece and this LF are one line end.
    pending_cr_ = false;
    if (!bytes.empty() && bytes[0] == '\n') {
      if (!fatal_) sink_.write("\n");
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
      carry_.append(bytes.substr(i));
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
    if (carry_.empty()) {
      line(bytes.substr(i, j - i), ending);
    } else {
      carry_.append(bytes.substr(i, j - i));
      line(carry_, ending);
      carry_.clear();
    }
    i = j + ending.size();
  }
}

void Filter::end() {
  if (!carry_.empty()) line(carry_, "\n");
  carry_.clear();
  pending_cr_ = false;
}

void Filter::bad(const std::string &problem) {
  ok_ = false;
  sink_.message(name_, line_number_, problem);
}

// The fields of `text`; false, with the problem, for an unterminated
// quoted field, which then runs to the end of the line.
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
      fields_.push_back({before, start, i, false});
    }
  }
  for (;;) {
    const std::size_t start = i;
    bool quoted = false;
    if (i < n && text[i] == '"') {
      quoted = true;
      std::size_t j = i + 1;
      for (;;) {
        const std::size_t q = text.find('"', j);
        if (q == std::string_view::npos) {
          fields_.push_back({start, start, n, true});
          problem = "unterminated quoted field (a line break inside quotes is not supported)";
          return false;
        }
        if (q + 1 < n && text[q + 1] == '"') {
          j = q + 2;  // a doubled quote
          continue;
        }
        i = q + 1;
        break;
      }
    }
    const std::size_t d = text.find(delimiter_, i);
    const std::size_t end = d == std::string_view::npos ? n : d;
    fields_.push_back({start, start, end, quoted});
    if (d == std::string_view::npos) return true;
    i = d + 1;
  }
}

// A field's text as a number would be read: without its quotes and the
// blanks around it.
std::string_view Filter::field_text(std::string_view text, const Field &f) const {
  std::string_view t = text.substr(f.start, f.end - f.start);
  if (f.quoted) {
    t.remove_prefix(1);
    const std::size_t close = t.rfind('"');
    if (close != std::string_view::npos) t = t.substr(0, close);
  }
  return trimmed(t);
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second) {
  // Built in place with memcpy: no more bytes than the line, the results,
  // its end, a separator per field and the padding of missing columns.
  const std::size_t widest = std::max(column_[0], column_[1]) + 1;
  const std::size_t bound =
      text.size() + first.size() + second.size() + ending.size() + fields_.size() + widest + 2;
  if (out_.size() < bound) out_.resize(bound);
  char *const start = &out_[0];
  char *out = start;
  auto put = [&out](std::string_view piece) {
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  };
  if (delimiter_ == 0) {
    // The two results, a tab, then the other fields with the blanks before
    // each, and the blanks that end the line.
    put(first);
    *out++ = '\t';
    put(second);
    std::size_t last = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field &f = fields_[i];
      if (i != column_[0] && i != column_[1]) {
        // A first field has no blanks before it: a space keeps it apart.
        if (f.before == f.start) *out++ = ' ';
        put(text.substr(f.before, f.end - f.before));
      }
      last = f.end;
    }
    put(text.substr(last));
  } else {
    // In place, the other fields byte for byte; fields the line lacks are
    // empty.
    const std::size_t count = std::max(fields_.size(), widest);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) *out++ = delimiter_;
      if (i == column_[0]) {
        put(first);
      } else if (i == column_[1]) {
        put(second);
      } else if (i < fields_.size()) {
        put(text.substr(fields_[i].start, fields_[i].end - fields_[i].start));
      }
    }
  }
  put(ending);
  sink_.write(std::string_view(start, std::size_t(out - start)));
}

void Filter::header_line(std::string_view text, std::string_view ending) {
  std::string problem;
  split(text, problem);
  for (int c = 0; c < 2; ++c) {
    if (s_.columns[c].number > 0) continue;
    const std::string &name = s_.columns[c].name;
    std::size_t found = fields_.size();
    for (int any_case = 0; any_case < 2 && found == fields_.size(); ++any_case) {
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (same_name(field_text(text, fields_[i]), name, any_case)) {
          found = i;
          break;
        }
      }
    }
    if (found == fields_.size()) {
      fatal_ = true;
      ok_ = false;
      sink_.message(name_, line_number_, "no column " + quote(name) + " in the header");
      return;
    }
    column_[c] = found;
  }
  if (s_.inverse) {
    write_line(text, ending, "latitude", "longitude");
  } else {
    write_line(text, ending, "easting", "northing");
  }
}

void Filter::line(std::string_view text, std::string_view ending) {
  if (fatal_) return;
  ++line_number_;
  if (line_number_ == 1 && text.substr(0, byte_order_mark.size()) == byte_order_mark) {
    sink_.write(byte_order_mark);
    text.remove_prefix(byte_order_mark.size());
  }
  if (line_number_ == 1 && s_.header) return header_line(text, ending);
  std::size_t k = 0;
  while (k < text.size() && is_blank(text[k])) ++k;
  if (k == text.size() || text[k] == '#') {
    sink_.write(text);
    sink_.write(ending);
    return;
  }
  static const char *const names[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  const char *const *what = names[s_.inverse ? 1 : 0];
  std::string problem;
  double in[2] = {0, 0};
  bool good = split(text, problem);
  for (int c = 0; c < 2 && good; ++c) {
    if (column_[c] >= fields_.size()) {
      problem = std::string("missing ") + what[c];
      good = false;
    } else if (!parse_number(field_text(text, fields_[column_[c]]), in[c])) {
      problem = std::string(what[c]) + " is not a number: " +
                quote(text.substr(fields_[column_[c]].start,
                                  fields_[column_[c]].end - fields_[column_[c]].start));
      good = false;
    }
  }
  // NaN is outside too.
  if (good && !s_.inverse && !(std::fabs(in[0]) <= 90)) {
    problem = "latitude " + shortened(field_text(text, fields_[column_[0]])) +
              " is outside -90..90 (longitude first? see --columns)";
    good = false;
  }
  if (!good) {
    bad(problem);
    const std::string_view placeholder = delimiter_ == 0 ? "*" : "";
    return write_line(text, ending, placeholder, placeholder);
  }
  double r[2];
  if (s_.inverse) {
    MTinv(in[0], in[1], &r[0], &r[1], s_.standard_parallel, s_.central_meridian, s_.ellipsoid);
  } else {
    MT(in[0], in[1], &r[0], &r[1], s_.standard_parallel, s_.central_meridian, s_.ellipsoid);
  }
  ++points_;
  const int decimals = s_.decimals >= 0 ? s_.decimals : (s_.inverse ? 10 : 4);
  char a[400], b[400];
  const char *a_end = format_number(a, r[0], decimals, s_.exact);
  const char *b_end = format_number(b, r[1], decimals, s_.exact);
  write_line(text, ending, std::string_view(a, std::size_t(a_end - a)),
             std::string_view(b, std::size_t(b_end - b)));
}

}  // namespace cli
