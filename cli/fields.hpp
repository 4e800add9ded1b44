// A line's fields: runs of non-blanks (white-space mode, delimiter 0), or
// the fields between delimiters, with RFC 4180 quotes except in
// tab-separated input. Only positions are kept: a line of millions of
// fields costs no memory beyond its text.
#ifndef ORVANE_CLI_FIELDS_HPP
#define ORVANE_CLI_FIELDS_HPP

#include <cstddef>
#include <string>
#include <string_view>

#include "text.hpp"

namespace cli {

struct Field {
  std::size_t before;  // where the blanks before it start (white-space mode)
  std::size_t start, end;
  std::size_t close;  // the closing quote of a quoted field; npos if none
};

// What a line's output needs of its split: the pair's two fields, where
// it has them, and how many fields it has.
struct Row {
  Field column[2];
  bool has[2];
  std::size_t count;
};

class Fields {
 public:
  explicit Fields(char delimiter = 0) { set_delimiter(delimiter); }
  void set_delimiter(char delimiter) {
    delimiter_ = delimiter;
    quoting_ = delimiter != 0 && delimiter != '\t';
  }
  char delimiter() const { return delimiter_; }
  bool quoting() const { return quoting_; }

  // Each field of `text`, in order, to `visit`; false, with the problem,
  // for a quoted field without its closing quote (the line is then split
  // at every delimiter after its opening quote) or with text after it.
  template <class Visit>
  bool scan(std::string_view text, std::string &problem, Visit &&visit) const;
  // The row of `text` for the pair at 0-based `column`s.
  bool split(std::string_view text, const std::size_t column[2], Row &row,
             std::string &problem) const;
  // Whether a quoted field is still open at the end of `text`, which starts
  // inside one if `inside` (RFC 4180: a quote opens a field only as its
  // first character; in a quoted field a doubled quote is a quote).
  bool opens_quote(std::string_view text, bool inside) const;
  // A field's text as a number would be read: without its quotes, with
  // its doubled quotes single, without the blanks around it (in `scratch`
  // where it must be copied).
  static std::string_view text_of(std::string_view text, const Field &f, std::string &scratch);

 private:
  template <class Visit>
  void scan_plain(std::string_view text, std::size_t from, Visit &&visit) const;

  char delimiter_ = 0;
  bool quoting_ = false;
};

// The fields of `text` at and after `from`, every delimiter ending one:
// for a line whose quotes do not pair up, and for tab-separated input.
template <class Visit>
void Fields::scan_plain(std::string_view text, std::size_t from, Visit &&visit) const {
  for (std::size_t i = from;;) {
    const std::size_t d = text.find(delimiter_, i);
    const std::size_t end = d == std::string_view::npos ? text.size() : d;
    visit(Field{i, i, end, std::string_view::npos});
    if (d == std::string_view::npos) return;
    i = d + 1;
  }
}

template <class Visit>
bool Fields::scan(std::string_view text, std::string &problem, Visit &&visit) const {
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

}  // namespace cli

#endif
