// orvane: a line filter over MT and MTinv, in the manner of PROJ's proj and
// cct, for white-space separated and delimited (CSV) files. The options
// are read in options.cpp, the lines in filter.cpp; this file opens the
// inputs, writes the output (every write checked) and shows progress.
//
// Numbers are parsed and printed with std::from_chars/std::to_chars, input
// is read and output written in large blocks: the library call is then the
// larger part of the time per line. From a pipe or a terminal, though, each
// read takes what has arrived, and the output is flushed whenever nothing
// more is waiting, so that a line typed or coming from `tail -f` is
// answered at once.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <poll.h>
#include <unistd.h>
#endif

#include "blocks.hpp"
#include "filter.hpp"
#include "progress.hpp"
#include "settings.hpp"

#ifdef _WIN32
// The command line as Windows holds it, in UTF-16 (wmain), with the C
// run-time's expansion of wildcards: cmd.exe leaves *.csv to the program,
// and a quoted argument stays as it is. From there on the arguments are
// UTF-8, and a file's name goes back to UTF-16 to open it, so that any
// name opens (the ANSI command line would have made Москва.csv ??????.csv).
extern "C" {
int _dowildcard = -1;
}
#endif

namespace {

#ifdef _WIN32
std::string to_utf8(const wchar_t *w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 1 ? std::size_t(n - 1) : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  return s;
}

std::wstring to_wide(const std::string &s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(n > 1 ? std::size_t(n - 1) : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, &w[0], n);
  return w;
}

std::FILE *open_input(const std::string &name) { return _wfopen(to_wide(name).c_str(), L"rb"); }

// A file's status by its name, or standard input's.
bool regular_size(const std::string &file, long long &size) {
  struct _stat64 st;
  const int r = file == "-" ? _fstat64(_fileno(stdin), &st) : _wstat64(to_wide(file).c_str(), &st);
  size = st.st_size;
  return r == 0 && S_ISREG(st.st_mode);
}
#else
std::FILE *open_input(const std::string &name) { return std::fopen(name.c_str(), "rb"); }

bool regular_size(const std::string &file, long long &size) {
  struct stat st;
  const int r = file == "-" ? fstat(fileno(stdin), &st) : stat(file.c_str(), &st);
  size = st.st_size;
  return r == 0 && S_ISREG(st.st_mode);
}
#endif

// Standard output in one large block, every write checked; messages on
// standard error after the output before them, with the progress line
// out of their way.
class StandardOutput : public cli::Sink {
 public:
  explicit StandardOutput(cli::ProgressLine &progress) : progress_(progress) {}

  void write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kFlushAt) {
      flush();
      // A piece as large as the buffer goes out as it is, not copied.
      if (bytes.size() >= kFlushAt) return put(bytes);
    }
    buffer_.append(bytes);
  }

  void message(const std::string &name, long line, const std::string &text) override {
    flush();
    if (std::fflush(stdout) != 0) fail();
    progress_.clear();
    if (name.empty()) {
      std::fprintf(stderr, "orvane: %s\n", text.c_str());
    } else if (line > 0) {
      std::fprintf(stderr, "orvane: %s:%ld: %s\n", name.c_str(), line, text.c_str());
    } else {
      std::fprintf(stderr, "orvane: %s: %s\n", name.c_str(), text.c_str());
    }
  }

  void flush() {
    put(buffer_);
    buffer_.clear();
  }

  // What has been written so far, to the reader now.
  void push() {
    flush();
    if (std::fflush(stdout) != 0) fail();
  }

  void finish() {
    flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail();
  }

 private:
  [[noreturn]] void fail() {
    const int error = errno;
    progress_.clear();
    std::fprintf(stderr, "orvane: write error: %s\n", std::strerror(error));
    std::exit(1);
  }

  void put(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      fail();
    }
  }

  static constexpr std::size_t kFlushAt = 1 << 20;
  cli::ProgressLine &progress_;
  std::string buffer_;
};

// Whether the name ends with `suffix` (lower case), in any case.
bool ends_with(const std::string &s, const char *suffix) {
  const std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

bool regular_file(std::FILE *f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}

// Up to `size` bytes: from a file a whole block, from a pipe or a
// terminal what has arrived. 0 at the end or on an error.
std::size_t read_some(std::FILE *in, char *buffer, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    const int n = _read(_fileno(in), buffer, unsigned(size));
#else
    const ssize_t n = read(fileno(in), buffer, size);
#endif
    if (n >= 0) return std::size_t(n);
    if (errno != EINTR) {
      // Marks the stream, for the error check after the loop.
      std::fgetc(in);
      return 0;
    }
  }
}

// Whether more input is waiting to be read now, or within `ms`
// milliseconds.
bool more_waiting(std::FILE *in, int ms = 0) {
#ifdef _WIN32
  (void)in, (void)ms;
  return false;
#else
  pollfd p = {fileno(in), POLLIN, 0};
  return poll(&p, 1, ms) > 0;
#endif
}

// The inputs' total size, or -1 if one is not a regular file.
long long total_size(const std::vector<std::string> &files) {
  long long total = 0;
  for (const std::string &file : files) {
    long long size = 0;
    if (!regular_size(file, size)) return -1;
    total += size;
  }
  return total;
}

}  // namespace

int run(int argc, char **argv) {
#ifdef _WIN32
  // Bytes in, bytes out, as on every other system: no CR added before each
  // line feed, none taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  // msvcrt's stream writes a large fwrite through its 4 KiB buffer, a
  // system call each: a buffer as large as the command's blocks makes each
  // block one write.
  std::setvbuf(stdout, nullptr, _IOFBF, std::size_t(1) << 20);
#endif
  const cli::Settings settings = cli::parse_options(argc, argv);
  const long long total = total_size(settings.files);
  // The progress line on a terminal that the output does not go to, and
  // not while someone types the input there.
  bool typed = false;
  for (const std::string &file : settings.files)
    typed = typed || (file == "-" && isatty(fileno(stdin)));
  const bool show = settings.progress == cli::Progress::on ||
                    (settings.progress == cli::Progress::automatic && isatty(fileno(stderr)) &&
                     !isatty(fileno(stdout)) && !typed);
  cli::ProgressLine progress(show, total);
  StandardOutput out(progress);
  cli::Filter filter(settings, out);
  std::vector<char> block(1 << 20);
  const int threads = settings.threads > 0 ? settings.threads : cli::machine_threads();
  long long done = 0;
  bool ok = true;
  for (const std::string &file : settings.files) {
    const bool standard_input = file == "-";
    const std::string name = standard_input ? "standard input" : file;
    std::FILE *in = standard_input ? stdin : open_input(file);
    if (!in) {
      out.message(name, 0, std::strerror(errno));
      ok = false;
      continue;
    }
    // A .csv's delimiter may come from its sep= line or its header;
    // with decimal commas it cannot be the comma.
    const bool csv = !settings.delimiter_given && ends_with(file, ".csv");
    const char delimiter = settings.delimiter_given  ? settings.delimiter
                           : csv                     ? (settings.decimal_comma ? ';' : ',')
                           : ends_with(file, ".tsv") ? '\t'
                                                     : settings.delimiter;
    filter.begin(name, delimiter, csv ? cli::Delimiter::csv : cli::Delimiter::fixed);
    const bool interactive = !regular_file(in);
    // A file, or a pipe that delivers whole blocks: the blocks on all the
    // threads, merged in order. (A terminal takes one thread: its lines
    // are typed one at a time.)
    const bool blocks = threads > 1 && !isatty(fileno(in));
    if (blocks) {
      const long long before = done;
      cli::Source source;
      source.read = [in](char *to, std::size_t size) { return read_some(in, to, size); };
      // (within a block a pipe gets 2 ms for its writer to refill it: a
      // program writing fast fills whole blocks, a line now and then is
      // answered after that much)
      source.waiting = [in, interactive](bool within_block) {
        return !interactive || more_waiting(in, within_block ? 2 : 0);
      };
      source.push = [&out, interactive]() {
        if (interactive) out.push();
      };
      source.progress = [&](std::size_t bytes) {
        done = before + static_cast<long long>(bytes);
        progress.update(done, filter.points());
      };
      cli::feed_in_blocks(filter, out, threads, block.size(), source);
    }
    for (; !blocks;) {
      const std::size_t n = read_some(in, block.data(), block.size());
      if (n == 0) break;
      filter.feed(std::string_view(block.data(), n));
      done += static_cast<long long>(n);
      progress.update(done, filter.points());
      if (filter.fatal()) break;
      if (interactive && !more_waiting(in)) out.push();
    }
    if (std::ferror(in)) {
      out.message(name, 0, std::strerror(errno));
      ok = false;
    }
    filter.end();
    if (!standard_input) std::fclose(in);
    if (filter.fatal()) {
      filter.finish();
      out.finish();
      progress.clear();
      return 2;
    }
  }
  filter.finish();
  out.finish();
  progress.clear();
  return ok && filter.ok() ? 0 : 1;
}

namespace {

int guarded(int argc, char **argv) {
  // No exception may end the command unexplained; memory is bounded by
  // the line limit, so this is a machine short of memory.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs("\norvane: out of memory\n", stderr);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "\norvane: %s\n", e.what());
  }
  return 1;
}

}  // namespace

#ifdef _WIN32
extern "C" int wmain(int argc, wchar_t **wide_argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(to_utf8(wide_argv[i]));
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return guarded(argc, argv.data());
}
#else
int main(int argc, char **argv) { return guarded(argc, argv); }
#endif
