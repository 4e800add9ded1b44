// orvane: a line filter over MT and MTinv, in the manner of PROJ's proj and
// cct, for white-space separated and delimited (CSV) files. The options
// are read in options.cpp, the lines in filter.cpp; this file opens the
// inputs, writes the output (every write checked) and shows progress.
//
// Numbers are parsed and printed with std::from_chars/std::to_chars, input
// is read and output written in large blocks: the library call is then the
// larger part of the time per line.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "filter.hpp"
#include "progress.hpp"
#include "settings.hpp"

namespace {

// Standard output in one large block, every write checked; messages on
// standard error after the output before them, with the progress line
// out of their way.
class StandardOutput : public cli::Sink {
 public:
  explicit StandardOutput(cli::ProgressLine &progress) : progress_(progress) {}

  void write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kFlushAt) flush();
    buffer_.append(bytes);
  }

  void message(const std::string &name, long line, const std::string &text) override {
    flush();
    if (std::fflush(stdout) != 0) fail();
    progress_.clear();
    if (line > 0) {
      std::fprintf(stderr, "orvane: %s:%ld: %s\n", name.c_str(), line, text.c_str());
    } else {
      std::fprintf(stderr, "orvane: %s: %s\n", name.c_str(), text.c_str());
    }
  }

  void flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
      fail();
    }
    buffer_.clear();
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

  static constexpr std::size_t kFlushAt = 1 << 20;
  cli::ProgressLine &progress_;
  std::string buffer_;
};

bool ends_with(const std::string &s, const char *suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The inputs' total size, or -1 if one is not a regular file.
long long total_size(const std::vector<std::string> &files) {
  long long total = 0;
  for (const std::string &file : files) {
    struct stat st;
    const int r = file == "-" ? fstat(fileno(stdin), &st) : stat(file.c_str(), &st);
    if (r != 0 || !S_ISREG(st.st_mode)) return -1;
    total += st.st_size;
  }
  return total;
}

}  // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
  // Bytes in, bytes out, as on every other system: no CR added before each
  // line feed, none taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const cli::Settings settings = cli::parse_options(argc, argv);
  const long long total = total_size(settings.files);
  const bool show =
      settings.progress == cli::Progress::on ||
      (settings.progress == cli::Progress::automatic && total >= 0 && isatty(fileno(stderr)));
  cli::ProgressLine progress(show, total);
  StandardOutput out(progress);
  cli::Filter filter(settings, out);
  std::vector<char> block(1 << 20);
  long long done = 0;
  bool ok = true;
  for (const std::string &file : settings.files) {
    const bool standard_input = file == "-";
    const std::string name = standard_input ? "standard input" : file;
    std::FILE *in = standard_input ? stdin : std::fopen(file.c_str(), "rb");
    if (!in) {
      out.message(name, 0, std::strerror(errno));
      ok = false;
      continue;
    }
    const char delimiter = settings.delimiter_given  ? settings.delimiter
                           : ends_with(file, ".csv") ? ','
                           : ends_with(file, ".tsv") ? '\t'
                                                     : settings.delimiter;
    filter.begin(name, delimiter);
    for (;;) {
      const std::size_t n = std::fread(block.data(), 1, block.size(), in);
      if (n == 0) break;
      filter.feed(std::string_view(block.data(), n));
      done += static_cast<long long>(n);
      progress.update(done, filter.points());
      if (filter.fatal()) break;
    }
    if (std::ferror(in)) {
      out.message(name, 0, std::strerror(errno));
      ok = false;
    }
    filter.end();
    if (!standard_input) std::fclose(in);
    if (filter.fatal()) {
      out.finish();
      progress.clear();
      return 2;
    }
  }
  out.finish();
  progress.clear();
  return ok && filter.ok() ? 0 : 1;
}
