#include "blocks.hpp"

#include <memory>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <system_error>
#include <thread>
#endif

namespace cli {
namespace {

// A block's output and messages, in the order the copy gave them: each
// message with the output length before it.
class BlockSink : public Sink {
 public:
  struct Event {
    std::size_t at;  // bytes of output before it
    bool bad_line;   // a bad line's mark (its message, if shown, follows)
    std::string name;
    long line;
    std::string text;
  };
  void write(std::string_view bytes) override { out.append(bytes); }
  void message(const std::string &name, long line, const std::string &text) override {
    events.push_back({out.size(), false, name, line, text});
  }
  void bad_line(long line) override { events.push_back({out.size(), true, {}, line, {}}); }

  std::string out;
  std::vector<Event> events;
};

struct Job {
  std::string bytes;
  BlockSink sink;
  std::unique_ptr<Filter> filter;
};

#ifdef _WIN32
struct Start {
  const std::function<void(std::size_t)> *job;
  std::size_t i;
};
// (a function of its own: the thread's start takes the system's calling
// convention, stdcall on 32-bit Windows, which a lambda does not convert to)
DWORD WINAPI start_job(LPVOID p) {
  const Start *s = static_cast<const Start *>(p);
  (*s->job)(s->i);
  return 0;
}
#endif

// Runs job(i) for i = 0 .. n-1, each on a thread of its own but the
// first, which the calling thread runs. (Win32 threads on Windows: the
// MinGW compilers' win32 thread model has no std::thread.)
void in_parallel(std::size_t n, const std::function<void(std::size_t)> &job) {
#ifdef _WIN32
  std::vector<Start> starts(n);
  std::vector<HANDLE> handles;
  for (std::size_t i = 1; i < n; ++i) {
    starts[i] = {&job, i};
    HANDLE h = CreateThread(nullptr, 0, start_job, &starts[i], 0, nullptr);
    if (h) {
      handles.push_back(h);
    } else {
      job(i);  // (no thread to be had: this one does it)
    }
  }
  if (n > 0) job(0);
  for (HANDLE h : handles) {
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
  }
#else
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < n; ++i) {
    try {
      workers.emplace_back(job, i);
    } catch (const std::system_error &) {
      job(i);  // (no thread to be had: this one does it)
    }
  }
  if (n > 0) job(0);
  for (std::thread &t : workers) t.join();
#endif
}

// The round's blocks converted, then merged into the filter and the sink
// in order: each block's lines renumbered after the lines before it, its
// bad lines' messages shown while the run's count stays within the
// limit, and the tab hint once an input.
void run_round(std::vector<Job> &round, Filter &filter, Sink &sink) {
  if (round.empty()) return;
  for (Job &j : round) j.filter = std::make_unique<Filter>(filter.block(j.sink));
  in_parallel(round.size(), [&round](std::size_t i) { round[i].filter->feed(round[i].bytes); });
  for (Job &j : round) {
    const long base = filter.line() - 1;
    long bad = filter.bad_lines();
    bool hinted = filter.tab_hinted(), marked = false;
    std::size_t at = 0;
    for (const BlockSink::Event &e : j.sink.events) {
      if (e.at > at) sink.write(std::string_view(j.sink.out).substr(at, e.at - at));
      at = e.at;
      if (e.bad_line) {
        ++bad;
        marked = true;
        sink.bad_line(e.line + base);
        continue;
      }
      if (marked) {
        if (bad <= Filter::kMessages) sink.message(e.name, e.line + base, e.text);
      } else if (!hinted) {
        // (a block's only other message is the tab hint, once an input)
        hinted = true;
        sink.message(e.name, e.line + base, e.text);
      }
      marked = false;
    }
    if (j.sink.out.size() > at) sink.write(std::string_view(j.sink.out).substr(at));
    filter.absorb(*j.filter);
  }
  round.clear();
}

}  // namespace

int machine_threads() {
#ifdef _WIN32
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const int n = int(info.dwNumberOfProcessors);
#else
  const int n = int(std::thread::hardware_concurrency());
#endif
  return n > 0 ? n : 1;
}

void feed_in_blocks(Filter &filter, Sink &sink, int threads, std::size_t block,
                    const std::function<std::size_t(char *, std::size_t)> &read,
                    const std::function<void(std::size_t)> &progress) {
  std::vector<Job> round;
  std::string carry, data;
  std::size_t done = 0;
  for (;;) {
    data.swap(carry);
    carry.clear();
    const std::size_t old = data.size();
    data.resize(old + block);
    std::size_t n = 0;
    // (a whole block, where the file gives it in smaller reads)
    while (n < block) {
      const std::size_t got = read(&data[old + n], block - n);
      if (got == 0) break;
      n += got;
    }
    data.resize(old + n);
    done += n;
    if (n == 0) {
      run_round(round, filter, sink);
      if (!data.empty()) filter.feed(data);
      break;
    }
    // The lines ended in this block go now; the one begun waits for the
    // next block.
    const std::size_t cut = data.rfind('\n') + 1;  // (0 if none)
    std::string_view lines = std::string_view(data).substr(0, cut);
    if (cut == 0) {
      run_round(round, filter, sink);
      filter.feed(data);
      data.clear();
    } else {
      carry.assign(data, cut, std::string::npos);
      if (filter.takes_block(lines)) {
        round.push_back({std::string(lines), {}, nullptr});
        if (round.size() == std::size_t(threads)) run_round(round, filter, sink);
      } else {
        run_round(round, filter, sink);
        filter.feed(lines);
      }
    }
    if (round.empty()) progress(done);
    if (filter.fatal()) break;
  }
  run_round(round, filter, sink);
  progress(done);
}

}  // namespace cli
