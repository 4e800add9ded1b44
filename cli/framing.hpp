// Line framing: an input's bytes, in pieces of any size, cut into lines,
// each with its ending (LF, CRLF or CR) -- a line split across pieces kept
// until its end comes, and a line past the length limit only counted,
// never held.
#ifndef ORVANE_CLI_FRAMING_HPP
#define ORVANE_CLI_FRAMING_HPP

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "find_byte.hpp"

namespace cli {

// `Lines` takes:
//   line(text, ending, carried): a line, and whether its text is the
//     framing's own copy (valid only during the call);
//   overlong(ending): a line longer than the limit, whose text is gone;
//   crlf(): an LF that begins a piece and completes the CR that ended the
//     last piece's last line (given with the ending "\r").
class Framing {
 public:
  void reset(std::size_t limit) {
    limit_ = limit;
    carry_.clear();
    pending_cr_ = false;
    overlong_ = false;
  }
  template <class Lines>
  void feed(std::string_view bytes, Lines &lines);
  // The input's end: its last line, if it had no line end, as if it ended
  // in LF.
  template <class Lines>
  void end(Lines &lines);
  // No line begun and not ended.
  bool between_lines() const { return carry_.empty() && !pending_cr_ && !overlong_; }

 private:
  std::size_t limit_ = 0;
  std::string carry_;        // a line split across pieces
  bool pending_cr_ = false;  // the last piece ended in CR: an LF next completes a CRLF
  bool overlong_ = false;    // in a line past the limit, skipping to its end
};

template <class Lines>
void Framing::feed(std::string_view bytes, Lines &lines) {
  std::size_t i = 0;
  if (pending_cr_) {
    pending_cr_ = false;
    if (!bytes.empty() && bytes[0] == '\n') {
      lines.crlf();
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
      if (!overlong_ && carry_.size() + (n - i) > limit_) {
        overlong_ = true;
        carry_.clear();
        carry_.shrink_to_fit();
      }
      if (!overlong_) {
        const std::size_t need = carry_.size() + (n - i);
        if (need > carry_.capacity()) {
          carry_.reserve(std::min(std::max(need, 2 * carry_.capacity()), limit_));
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
    if (overlong_ || carry_.size() + (j - i) > limit_) {
      overlong_ = false;
      carry_.clear();
      lines.overlong(ending);
    } else if (carry_.empty()) {
      lines.line(bytes.substr(i, j - i), ending, false);
    } else {
      carry_.append(bytes.substr(i, j - i));
      lines.line(carry_, ending, true);
      carry_.clear();
    }
    i = j + ending.size();
  }
}

template <class Lines>
void Framing::end(Lines &lines) {
  if (overlong_) {
    lines.overlong("\n");
  } else if (!carry_.empty()) {
    lines.line(carry_, "\n", true);
  }
  overlong_ = false;
  carry_.clear();
  pending_cr_ = false;
}

}  // namespace cli

#endif
