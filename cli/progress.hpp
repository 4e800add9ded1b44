// The progress line on standard error: the share of the input read,
// points per second and the time left, redrawn a few times a second and
// cleared at the end.
#ifndef ORVANE_CLI_PROGRESS_HPP
#define ORVANE_CLI_PROGRESS_HPP

#include <chrono>
#include <cstddef>

namespace cli {

class ProgressLine {
 public:
  // total: the input's size in bytes, or -1 if unknown.
  ProgressLine(bool enabled, long long total);
  void update(long long done, long points);
  // Takes the line away (before a message, and at the end).
  void clear();

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  long long total_;
  Clock::time_point start_, last_;
  bool drawn_ = false;  // on the screen now
  bool ever_drawn_ = false;
  std::size_t width_ = 0;
};

}  // namespace cli

#endif
