/*
 * Redraws one status line in place on standard error, each time starting with a carriage return
 * and padding over leftovers of longer text. The update and clear functions share the widest
 * length drawn and whether text is showing, so clear can blank exactly that much. Call clear
 * before printing other messages.
 */
#include "progress.hpp"

#include <cstdio>
#include <string>

namespace cli {

ProgressLine::ProgressLine(bool enabled, long long total)
    : enabled_(enabled), total_(total), start_(Clock::now()), last_(start_) {}

void ProgressLine::update(long long done, long points) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // A few times a second; the first at once, so that even a short run
  // shows one.
  if (ever_drawn_ && now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  char text[160];
  int n;
  const double rate = seconds > 0 ? points / seconds : 0;
  if (total_ > 0) {
    const double share = double(done) / double(total_);
    // At a quarter read after 30 s, this gives 30 * 0.75 / 0.25 = 90 s.
    const double left = share > 0 ? seconds * (1 - share) / share : 0;
    n = std::snprintf(text, sizeof text, "orvane: %3.0f%% read, %.2f M points/s, %.0f s left",
                      100 * share, rate / 1e6, left);
  } else {
    n = std::snprintf(text, sizeof text, "orvane: %.1f MB read, %.2f M points/s", done / 1e6,
                      rate / 1e6);
  }
  if (n < 0) return;
  std::string line = "\r" + std::string(text, std::size_t(n));
  if (std::size_t(n) < width_) line.append(width_ - std::size_t(n), ' ');
  width_ = std::max(width_, std::size_t(n));
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  drawn_ = true;
  ever_drawn_ = true;
}

void ProgressLine::clear() {
  if (!enabled_ || !drawn_) return;
  const std::string blank = "\r" + std::string(width_, ' ') + "\r";
  std::fputs(blank.c_str(), stderr);
  std::fflush(stderr);
  // ever_drawn_ stays set, so the 250 ms limit still applies after clearing.
  drawn_ = false;
}

}  // namespace cli
