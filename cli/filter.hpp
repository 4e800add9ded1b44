// The line filter: bytes of one input in, bytes of output out, one output
// line for every input line. It knows nothing of files or streams, so the
// command and the fuzzer drive it alike.
#ifndef ORVANE_CLI_FILTER_HPP
#define ORVANE_CLI_FILTER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings.hpp"

namespace cli {

// Where the filter's output and messages go.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(std::string_view bytes) = 0;
  // A message about line `line` (0: about the input as a whole) of the
  // input called `name` (empty: about the whole run). Output written
  // before it must reach its reader first.
  virtual void message(const std::string &name, long line, const std::string &text) = 0;
  // The two numbers a good line gave, and the texts they were read from
  // (without quotes and blanks): for the fuzzer, which reads them again.
  virtual void point(std::string_view, std::string_view, double, double) {}
};

// Where a delimiter may come from for one input.
enum class Delimiter {
  fixed,  // as given (--delimiter, .tsv, or white space)
  csv,    // a .csv: a sep= first line, or with --header the header's own
};

class Filter {
 public:
  Filter(const Settings &settings, Sink &sink) : s_(settings), sink_(sink) {}

  // A new input: its name for messages, and its delimiter (0: white space).
  void begin(const std::string &name, char delimiter, Delimiter from = Delimiter::fixed);
  // The input's bytes, in pieces of any size.
  void feed(std::string_view bytes);
  // The end of the input: the last line, if it had no line end, gets "\n".
  void end();
  // The end of the run: the count of bad lines not shown, and the note on
  // unreduced longitude differences.
  void finish();

  bool ok() const { return ok_; }        // no bad line so far
  bool fatal() const { return fatal_; }  // a header without the columns: stop
  long points() const { return points_; }

  // At most this many bad-line messages in a run; the rest are counted.
  static constexpr long kMessages = 100;

 private:
  struct Field {
    std::size_t before;  // where the blanks before it start (white-space mode)
    std::size_t start, end;
    std::size_t close;  // the closing quote of a quoted field; npos if none
  };
  // What a line's output needs of its split: the pair's two fields, where
  // it has them, and how many fields it has. (Only these: a line of
  // millions of fields costs no memory beyond its text.)
  struct Row {
    Field column[2];
    bool has[2];
    std::size_t count;
  };

  void line(std::string_view text, std::string_view ending);
  void record_line(std::string_view text, std::string_view ending);
  void record_as_lines();
  bool refused();
  bool first_line(std::string_view &text, std::string_view ending);
  void header_line(std::string_view text, std::string_view ending);
  void data_line(std::string_view text, std::string_view ending);
  void overlong_line(std::string_view ending);
  template <class Visit>
  bool scan(std::string_view text, std::string &problem, Visit &&visit) const;
  template <class Visit>
  void scan_plain(std::string_view text, std::size_t from, Visit &&visit) const;
  bool split(std::string_view text, std::string &problem);
  bool opens_quote(std::string_view text, bool inside) const;
  void warn_on_tabs(std::string_view text);
  std::string delimiter_hint(std::string_view text) const;
  void write_line(std::string_view text, std::string_view ending, std::string_view first,
                  std::string_view second);
  void write_line(std::string_view text, std::string_view ending, std::string_view first,
                  std::string_view second, const Row &row, bool flush = true);
  void convert_waiting();
  std::string_view field_text(std::string_view text, const Field &f, std::string &scratch) const;
  bool read_value(std::string_view text, int c, double &value, std::string &problem);
  void bad(const std::string &problem);
  void warn(const std::string &text);
  void fail(const std::string &text);
  void put(std::string_view bytes);
  void flush_line();

  const Settings &s_;
  Sink &sink_;
  std::string name_;
  char delimiter_ = 0;
  Delimiter from_ = Delimiter::fixed;
  bool quoting_ = false;  // RFC 4180 quotes: delimited, and not tab
  long line_number_ = 0;
  long points_ = 0;
  long messages_ = 0;   // bad-line messages in this run
  long unreduced_ = 0;  // points with |longitude - central meridian| > 180
  bool ok_ = true;
  bool fatal_ = false;
  bool skip_ = false;         // the rest of this input is ignored (UTF-16)
  bool header_done_ = false;  // the header read, or none to read
  bool tab_warned_ = false;   // the white-space mode's hint, once an input
  bool pending_cr_ = false;   // the last piece ended in CR: an LF next completes a CRLF
  bool overlong_ = false;     // in a line past the limit, skipping to its end
  std::string_view bom_;      // a byte-order mark to write before the first output
  std::string head_;          // the input's first two bytes
  std::string carry_;         // a line split across pieces
  // A record whose quoted field holds line breaks, line by line until its
  // quote closes (each line's start and ending kept, should it never).
  std::string record_;
  struct RecordLine {
    std::size_t start, size;
    std::string_view ending;
  };
  std::vector<RecordLine> record_lines_;
  long record_first_ = 0;     // the record's first line number
  std::size_t header_fields_ = 0;  // a delimited header's field count (0: none)
  Row row_{};
  std::size_t column_[2] = {0, 1};  // the pair's 0-based columns in this input
  std::string out_;                 // the output line being built
  std::string scratch_[2];          // field texts unquoted, or with '.' for ','
  std::string_view read_[2];        // the texts the pair was read from

  // Good lines wait, their texts in the piece being fed, until the batch
  // is full, the piece ends, or any other output or message must follow
  // them: then their points are converted together (convert_waiting).
  static constexpr std::size_t kBatch = 1024;
  struct Waiting {
    std::string_view text, ending;
    Row row;
  };
  std::vector<Waiting> waiting_;
  std::vector<double> batch_in_[2], batch_out_[2];
};

// At most 40 bytes of `text` (whole UTF-8 characters), then "…" if there
// was more; quote() puts it in single quotes, for messages.
std::string shortened(std::string_view text);
std::string quote(std::string_view text);

}  // namespace cli

#endif
