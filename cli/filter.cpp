// The line filter. A line is split into fields (runs of non-blanks, or
// fields between delimiters, with RFC 4180 quotes except in tab-separated
// input), the pair of columns is parsed and projected, and the line is
// written again around the two results. Every input line gives exactly one
// output line, a bad one with placeholders.
#include "filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assembly.hpp"
#include "header.hpp"
#include "number.hpp"
#include "numeric/arith.hpp"
#include "runs.hpp"
#include "values.hpp"

namespace cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// A line is built in out_ up to this size; past it the pieces go to the
// sink as they are, so that a long line is never held twice.
constexpr std::size_t kOutLine = 1 << 16;

// |a - b| > 180 for the exact difference, not its rounding: the rounded
// difference and its error by the library's two-sum.
bool beyond_half_turn(double a, double b) {
  const orvane::Exact d = orvane::two_sum(a, -b);
  const double size = std::fabs(d.s);
  return size > 180 || (size == 180 && d.e != 0 && (d.e > 0) == (d.s > 0));
}

// The batch loops this processor runs best, chosen once: before any
// block's thread starts (Filter::block), so that no two threads race to.
struct Runs {
  orvane_run_function mt, mtinv;
};
const Runs &best_runs() {
  static const Runs runs{orvane_best_mt_run(), orvane_best_mtinv_run()};
  return runs;
}

}  // namespace

void Filter::begin(const std::string &name, char delimiter, Delimiter from) {
  name_ = name;
  fields_.set_delimiter(delimiter);
  from_ = from;
  line_number_ = 0;
  skip_ = false;
  head_.clear();
  header_done_ = !s_.header;
  tab_warned_ = false;
  framing_.reset(s_.line_limit);
  bom_ = {};
  record_.clear();
  record_lines_.clear();
  header_fields_ = 0;
  for (int c = 0; c < 2; ++c) {
    column_[c] = s_.columns[c].number > 0 ? std::size_t(s_.columns[c].number - 1) : 0;
  }
}

bool Filter::takes_block(std::string_view bytes) const {
  const bool between = header_done_ && line_number_ >= 1 && !fatal_ && !skip_ && record_.empty() &&
                       framing_.between_lines() && waiting_.empty() && out_.empty() && bom_.empty();
  return between && (!fields_.quoting() || bytes.find('"') == std::string_view::npos);
}

Filter Filter::block(Sink &sink) const {
  best_runs();
  Filter f(*this);
  f.sink_ = &sink;
  f.line_number_ = 1;
  f.points_ = f.messages_ = f.unreduced_ = 0;
  f.ok_ = true;
  return f;
}

void Filter::absorb(const Filter &block) {
  line_number_ += block.line_number_ - 1;
  points_ += block.points_;
  messages_ += block.messages_;
  unreduced_ += block.unreduced_;
  ok_ = ok_ && block.ok_;
  tab_warned_ = tab_warned_ || block.tab_warned_;
}

void Filter::feed(std::string_view bytes) {
  if (head_.size() < 2) head_.append(bytes.substr(0, 2 - head_.size()));
  framing_.feed(bytes, *this);
  // The piece's lines are answered before more is read: a line from a pipe
  // or a terminal gets its result at once.
  convert_waiting();
}

void Filter::end() {
  // The last line (it may close a record, or open one), then a record
  // still open at the end, line by line.
  framing_.end(*this);
  if (!record_.empty() && !fatal_ && !skip_) record_as_lines();
  convert_waiting();
}

// The CR that ended the last piece and this LF are one line end.
void Filter::crlf() {
  if (!record_.empty()) {
    // (The CR ended a line of an open record, which keeps the pair.)
    record_ += '\n';
    record_lines_.back().ending = "\r\n";
  } else if (!fatal_ && !skip_) {
    put("\n"), flush_line();
  }
}

void Filter::finish() {
  if (messages_ > kMessages) {
    sink_->message("", 0, std::to_string(messages_ - kMessages) + " more bad lines not shown");
  }
  if (unreduced_ > 0) {
    sink_->message("", 0,
                   std::to_string(unreduced_) + (unreduced_ == 1 ? " point" : " points") +
                       ": the longitude difference is not reduced (|longitude - central "
                       "meridian| > 180 degrees gives an easting beyond the antimeridian)");
  }
}

void Filter::bad(const std::string &problem) {
  convert_waiting();
  ok_ = false;
  sink_->bad_line(line_number_);
  if (++messages_ <= kMessages) sink_->message(name_, line_number_, problem);
}

void Filter::warn(const std::string &text) {
  convert_waiting();
  sink_->message(name_, line_number_, text);
}

void Filter::fail(const std::string &text) {
  convert_waiting();
  fatal_ = true;
  ok_ = false;
  out_.clear();
  sink_->message(name_, line_number_, text);
}

void Filter::put(std::string_view bytes) {
  if (out_.size() + bytes.size() > kOutLine) {
    flush_line();
    if (bytes.size() > kOutLine) return sink_->write(bytes);
  }
  out_.append(bytes);
}

void Filter::flush_line() {
  if (!bom_.empty()) {
    sink_->write(bom_);
    bom_ = {};
  }
  if (!out_.empty()) sink_->write(out_);
  out_.clear();
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second) {
  write_line(text, ending, first, second, row_);
}

void Filter::write_line(std::string_view text, std::string_view ending, std::string_view first,
                        std::string_view second, const Row &row, bool flush) {
  const LineLayout layout{fields_.delimiter(), s_.append, {column_[0], column_[1]}, header_fields_};
  assemble_line([this](std::string_view bytes) { put(bytes); }, layout, text, ending, first, second,
                row);
  if (flush) flush_line();
}

void Filter::overlong(std::string_view ending) {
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
  const std::string_view placeholder = fields_.delimiter() == 0 ? "*" : "";
  write_line("", ending, placeholder, placeholder);
}

bool Filter::refused() {
  const std::string why = utf16_refusal(head_);
  if (why.empty()) return false;
  skip_ = true;
  ok_ = false;
  sink_->message(name_, 0, why);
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
      fields_.set_delimiter(text[4]);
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
  if (from_ == Delimiter::csv) fields_.set_delimiter(header_delimiter(text));
  const HeaderColumns h = read_header(text, fields_, s_, column_);
  row_ = h.row;
  if (!h.problem.empty()) return fail(h.problem);
  if (!h.warning.empty()) warn(h.warning);
  column_[0] = h.column[0], column_[1] = h.column[1];
  header_done_ = true;
  header_fields_ = fields_.delimiter() != 0 ? h.fields : 0;
  if (s_.inverse) {
    write_line(text, ending, "latitude", "longitude");
  } else {
    write_line(text, ending, "easting", "northing");
  }
}

bool Filter::read_value(std::string_view text, int c, double &value, std::string &problem) {
  return read_coordinate(text, row_, c, s_, fields_.delimiter(), value, read_[c], scratch_[c],
                         problem);
}

void Filter::data_line(std::string_view text, std::string_view ending) {
  std::size_t k = 0;
  while (k < text.size() && is_blank(text[k])) ++k;
  // Comments are lines before a delimited file's header, or any in white
  // space; after a header, '#' begins data ("#5 Main St").
  const bool comments = fields_.delimiter() == 0 || !s_.header || !header_done_;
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
  bool good = fields_.split(text, column_, row_, problem);
  if (fields_.delimiter() == 0 && !tab_warned_) {
    const std::string hint = tab_hint(text, column_, row_);
    if (!hint.empty()) tab_warned_ = true, warn(hint);
  }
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
    problem = "latitude " + shortened(Fields::text_of(text, row_.column[0], scratch)) +
              " is outside -90..90 (longitude first? see --columns)";
    good = false;
  }
  if (!good) {
    bad(problem);
    const std::string_view placeholder = fields_.delimiter() == 0 ? "*" : "";
    return write_line(text, ending, placeholder, placeholder);
  }
  // The point waits with its line for the batch (convert_waiting).
  sink_->point(read_[0], read_[1], in[0], in[1]);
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
  const Runs &runs = best_runs();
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
  (s_.inverse ? runs.mtinv : runs.mt)(run);
  const int decimals = s_.decimals >= 0 ? s_.decimals : (s_.inverse ? 10 : 4);
  for (std::size_t k = 0; k < n; ++k) {
    const Waiting &line = waiting_[k];
    const double r[2] = {batch_out_[0][k], batch_out_[1][k]};
    if (s_.inverse && beyond_half_turn(r[1], s_.central_meridian)) ++unreduced_;
    // (A decimal comma beside a comma delimiter, which the file's sep=
    // line or header chose, is quoted, as a spreadsheet writes it: it
    // must not split the field.)
    const bool quoted = s_.decimal_comma && fields_.delimiter() == ',';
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

void Filter::line(std::string_view text, std::string_view ending, bool carried) {
  one_line(text, ending);
  if (carried) convert_waiting();  // (the line's text is the framing's)
}

void Filter::one_line(std::string_view text, std::string_view ending) {
  if (fatal_ || skip_) return;
  ++line_number_;
  if (line_number_ == 1 && first_line(text, ending)) return;
  if (fields_.quoting() && (!record_.empty() || fields_.opens_quote(text, false)))
    return record_line(text, ending);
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
    return one_line(text, ending);
  }
  if (first) record_first_ = line_number_;
  record_lines_.push_back({record_.size(), text.size(), ending});
  const bool open = fields_.opens_quote(text, !first);
  record_.append(text);
  if (open) {
    record_.append(ending);
    return;
  }
  // A line break in the pair's own fields makes the record bad, and its
  // placeholders would take the break with them: such a record goes line
  // by line, so that every input line still gives one output line.
  std::string problem;
  if (header_done_ && fields_.split(record_, column_, row_, problem)) {
    for (int c = 0; c < 2; ++c) {
      if (!row_.has[c]) continue;
      const std::string_view f = std::string_view(record_).substr(
          row_.column[c].start, row_.column[c].end - row_.column[c].start);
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
