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

// Threads for a round's jobs, started and joined apart, so that the
// calling thread merges the round before and reads the next meanwhile.
// (Win32 threads on Windows: the MinGW compilers' win32 thread model has
// no std::thread.) A thread that cannot be had leaves its job to the
// caller, at the join.
class Workers {
 public:
  void start(std::size_t n, const std::function<void(std::size_t)> &job) {
    job_ = job;
    left_.clear();
#ifdef _WIN32
    starts_.assign(n, Start{&job_, 0});
    for (std::size_t i = 0; i < n; ++i) {
      starts_[i].i = i;
      HANDLE h = CreateThread(nullptr, 0, start_job, &starts_[i], 0, nullptr);
      if (h) {
        handles_.push_back(h);
      } else {
        left_.push_back(i);
      }
    }
#else
    for (std::size_t i = 0; i < n; ++i) {
      try {
        threads_.emplace_back(job_, i);
      } catch (const std::system_error &) {
        left_.push_back(i);
      }
    }
#endif
  }
  void join() {
    for (std::size_t i : left_) job_(i);
    left_.clear();
#ifdef _WIN32
    for (HANDLE h : handles_) {
      WaitForSingleObject(h, INFINITE);
      CloseHandle(h);
    }
    handles_.clear();
#else
    for (std::thread &t : threads_) t.join();
    threads_.clear();
#endif
  }

 private:
  std::function<void(std::size_t)> job_;
  std::vector<std::size_t> left_;
#ifdef _WIN32
  std::vector<Start> starts_;
  std::vector<HANDLE> handles_;
#else
  std::vector<std::thread> threads_;
#endif
};

// Up to `threads` blocks converted together, each by its own copy of the
// filter; the jobs' buffers kept from round to round.
struct Round {
  std::vector<Job> jobs;
  std::size_t used = 0;
  Workers workers;
  bool running = false;

  Job &next() {
    if (used == jobs.size()) jobs.emplace_back();
    return jobs[used++];
  }
  void launch(const Filter &filter) {
    for (std::size_t i = 0; i < used; ++i) {
      jobs[i].sink.out.clear();
      jobs[i].sink.events.clear();
      jobs[i].filter = std::make_unique<Filter>(filter.block(jobs[i].sink));
    }
    workers.start(used, [this](std::size_t i) { jobs[i].filter->feed(jobs[i].bytes); });
    running = true;
  }
  void join() {
    if (running) workers.join();
    running = false;
  }
};

// A converted round merged into the filter and the sink in order: each
// block's lines renumbered after the lines before it, its bad lines'
// messages shown while the run's count stays within the limit, and the
// tab hint once an input.
void merge(Round &round, Filter &filter, Sink &sink) {
  for (std::size_t k = 0; k < round.used; ++k) {
    Job &j = round.jobs[k];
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
    j.filter.reset();
  }
  round.used = 0;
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

void feed_in_blocks(Filter &filter, Sink &sink, int threads, std::size_t block, const Source &in) {
  const auto &read = in.read;
  const auto &progress = in.progress;
  // Three rounds in turn: one converting, the one before it being merged
  // and the one after it being read, meanwhile.
  Round rounds[3];
  Round *running = nullptr, *filling = &rounds[0];
  auto spare = [&]() -> Round * {
    for (Round &r : rounds) {
      if (&r != running && &r != filling) return &r;
    }
    return nullptr;
  };
  // Every round read so far converted and merged, in order.
  auto drain = [&]() {
    if (running) {
      running->join();
      merge(*running, filter, sink);
      running = nullptr;
    }
    if (filling->used > 0) {
      filling->launch(filter);
      filling->join();
      merge(*filling, filter, sink);
    }
  };
  std::string carry;
  std::size_t done = 0;
  for (;;) {
    // Nothing more waiting (a pipe whose writer pauses, or a line typed):
    // what was read is answered before the read waits.
    if (!in.waiting(false)) {
      drain();
      in.push();
    }
    // Read straight into the next job's buffer, after the line the last
    // block began: the block then needs no copy to go to its job.
    Job &slot = filling->next();
    std::string &data = slot.bytes;
    data.assign(carry);
    const std::size_t old = data.size();
    data.resize(old + block);
    std::size_t n = 0;
    // (a whole block, where the file gives it in smaller reads)
    while (n < block) {
      const std::size_t got = read(&data[old + n], block - n);
      if (got == 0) break;
      n += got;
      if (!in.waiting(true)) break;
    }
    data.resize(old + n);
    done += n;
    if (n == 0) {
      --filling->used;  // (the last line, if it had no line end, is in carry)
      break;
    }
    // The lines ended in this block go now; the one begun waits for the
    // next block.
    const std::size_t cut = data.rfind('\n') + 1;  // (0 if none)
    if (cut > 0) {
      carry.assign(data, cut, std::string::npos);
    } else {
      carry.clear();
    }
    // (a block that came whole; the filter itself takes one that did not,
    // as one thread would)
    const bool whole = n == block;
    if (whole && cut > 0 && filter.takes_block(std::string_view(data).substr(0, cut))) {
      data.resize(cut);
      if (filling->used == std::size_t(threads)) {
        Round *merging = running;
        if (merging) merging->join();
        filling->launch(filter);
        running = filling;
        if (merging) {
          merge(*merging, filter, sink);
          progress(done);
        }
        filling = spare();
      }
    } else {
      // (the slot's buffer is fed here, after the rounds before it; the
      // round being filled does not count it)
      --filling->used;
      drain();
      std::size_t fed = cut > 0 ? cut : data.size();
      if (filter.line() == 0 && cut > 0) {
        // The input's first line (a byte-order mark, a sep= line, the
        // header) by itself: the lines after it may go to the copies.
        fed = data.find('\n') + 1;
        carry.insert(0, data, fed, cut - fed);
      }
      filter.feed(std::string_view(data).substr(0, fed));
      progress(done);
    }
    if (filter.fatal()) break;
  }
  drain();
  if (!carry.empty() && !filter.fatal()) filter.feed(carry);
  progress(done);
}

}  // namespace cli
