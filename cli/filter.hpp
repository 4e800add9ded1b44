// The line filter: bytes of one input in, bytes of output out, one output
// line for every input line. It knows nothing of files or streams, so the
// command and the fuzzer drive it alike.
#ifndef ORVANE_CLI_FILTER_HPP
#define ORVANE_CLI_FILTER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fields.hpp"
#include "framing.hpp"
#include "settings.hpp"
#include "text.hpp"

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
  // Every bad line's number, past the messages' limit too: for the page,
  // which marks them.
  virtual void bad_line(long) {}
};

// Where a delimiter may come from for one input.
enum class Delimiter {
  fixed,  // as given (--delimiter, .tsv, or white space)
  csv,    // a .csv: a sep= first line, or with --header the header's own
};

class Filter {
 public:
  Filter(const Settings &settings, Sink &sink) : s_(settings), sink_(&sink) {}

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

  // A file's blocks of lines may be converted apart, on other threads, by
  // copies of the filter, and their output and messages merged in order
  // (blocks.hpp). Whether `bytes`, the next lines (ending in a line end),
  // may go to a copy: the header read, no line or record left open, and
  // no quote among them where quotes may open a record across lines.
  bool takes_block(std::string_view bytes) const;
  // The copy for one block: this filter's state, writing to `sink`, its
  // counts from 0 and its lines numbered from 2 (the first line of an
  // input is never a block's).
  Filter block(Sink &sink) const;
  // The block's counts joined to this filter's, after its output and
  // messages went to the sink: lines, points, bad lines, unreduced points,
  // the tab hint given.
  void absorb(const Filter &block);
  long line() const { return line_number_; }
  long bad_lines() const { return messages_; }
  bool tab_hinted() const { return tab_warned_; }

 private:
  friend class Framing;  // which hands it the lines: line(), overlong(), crlf()

  void line(std::string_view text, std::string_view ending, bool carried);
  void overlong(std::string_view ending);
  void crlf();
  void one_line(std::string_view text, std::string_view ending);
  void record_line(std::string_view text, std::string_view ending);
  void record_as_lines();
  bool refused();
  bool first_line(std::string_view &text, std::string_view ending);
  void header_line(std::string_view text, std::string_view ending);
  void data_line(std::string_view text, std::string_view ending);
  void write_line(std::string_view text, std::string_view ending, std::string_view first,
                  std::string_view second);
  void write_line(std::string_view text, std::string_view ending, std::string_view first,
                  std::string_view second, const Row &row, bool flush = true);
  void convert_waiting();
  bool read_value(std::string_view text, int c, double &value, std::string &problem);
  void bad(const std::string &problem);
  void warn(const std::string &text);
  void fail(const std::string &text);
  void put(std::string_view bytes);
  void flush_line();

  const Settings &s_;
  Sink *sink_;
  std::string name_;
  Fields fields_;
  Framing framing_;
  Delimiter from_ = Delimiter::fixed;
  long line_number_ = 0;
  long points_ = 0;
  long messages_ = 0;   // bad-line messages in this run
  long unreduced_ = 0;  // points with |longitude - central meridian| > 180
  bool ok_ = true;
  bool fatal_ = false;
  bool skip_ = false;         // the rest of this input is ignored (UTF-16)
  bool header_done_ = false;  // the header read, or none to read
  bool tab_warned_ = false;   // the white-space mode's hint, once an input
  std::string_view bom_;      // a byte-order mark to write before the first output
  std::string head_;          // the input's first two bytes
  // A record whose quoted field holds line breaks, line by line until its
  // quote closes (each line's start and ending kept, should it never).
  std::string record_;
  struct RecordLine {
    std::size_t start, size;
    std::string_view ending;
  };
  std::vector<RecordLine> record_lines_;
  long record_first_ = 0;          // the record's first line number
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

}  // namespace cli

#endif
