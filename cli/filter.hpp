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
  // input called `name`. Output written before it must reach its reader
  // first.
  virtual void message(const std::string &name, long line, const std::string &text) = 0;
};

class Filter {
 public:
  Filter(const Settings &settings, Sink &sink) : s_(settings), sink_(sink) {}

  // A new input: its name for messages, and its delimiter (0: white space).
  void begin(const std::string &name, char delimiter);
  // The input's bytes, in pieces of any size.
  void feed(std::string_view bytes);
  // The end of the input: the last line, if it had no line end, gets "\n".
  void end();

  bool ok() const { return ok_; }        // no bad line so far
  bool fatal() const { return fatal_; }  // a column name missing from a header
  long points() const { return points_; }

 private:
  struct Field {
    std::size_t before;  // where the blanks before it start (white-space mode)
    std::size_t start, end;
    bool quoted;
  };

  void line(std::string_view text, std::string_view ending);
  void header_line(std::string_view text, std::string_view ending);
  bool split(std::string_view text, std::string &problem);
  bool find_columns(std::string_view text);
  void write_line(std::string_view text, std::string_view ending, std::string_view first,
                  std::string_view second);
  std::string_view field_text(std::string_view text, const Field &f) const;
  void bad(const std::string &problem);

  const Settings &s_;
  Sink &sink_;
  std::string name_;
  char delimiter_ = 0;
  long line_number_ = 0;
  long points_ = 0;
  bool ok_ = true;
  bool fatal_ = false;
  bool pending_cr_ = false;  // the last piece ended in CR: an LF next completes a CRLF
  std::string carry_;        // a line split across pieces
  std::vector<Field> fields_;
  std::size_t column_[2] = {0, 1};  // the pair's 0-based columns in this input
  std::string out_;                 // one output line
};

// At most 40 bytes of `text` (whole UTF-8 characters), then "…" if there
// was more; quote() puts it in single quotes, for messages.
std::string shortened(std::string_view text);
std::string quote(std::string_view text);

}  // namespace cli

#endif
