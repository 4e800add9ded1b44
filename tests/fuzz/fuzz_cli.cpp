// libFuzzer target for the command's line reader and tokenizer: any bytes
// as an input file, in white-space and delimited modes, with and without a
// header, fed in pieces of any size.
//
// Input: byte 0 chooses the mode (bits 0-2: white space, ',', ';', '|' or
// tab), --header (bit 3), --inverse (bit 4), the columns (bits 5-6: 1,2;
// 2,1; 3,1; or by name "lat","lon") and --exact (bit 7); byte 1 the size of
// the pieces (1 to 64 bytes, or all at once for 0); the rest is the file.
//
// Checks, for every input: the filter returns, and writes exactly one
// line for every input line (a line end being LF, CRLF or CR, and a last
// line without one counting too) -- unless a header lacks a named column,
// which stops it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filter.hpp"
#include "settings.hpp"

namespace {

class Capture : public cli::Sink {
 public:
  void write(std::string_view bytes) override { out.append(bytes); }
  void message(const std::string &, long, const std::string &) override {}
  std::string out;
};

std::size_t lines(std::string_view text) {
  std::size_t count = 0, i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && text[j] != '\n' && text[j] != '\r') ++j;
    ++count;
    if (j == n) break;
    i = j + ((text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ? 2 : 1);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t mode = data[0], piece = data[1];
  const std::string_view file(reinterpret_cast<const char *>(data + 2), size - 2);
  static const char delimiters[] = {0, ',', ';', '|', '\t'};
  cli::Settings s;
  s.delimiter = delimiters[(mode & 7) % 5];
  s.header = mode & 8;
  s.inverse = mode & 16;
  s.exact = mode & 128;
  switch ((mode >> 5) & 3) {
    case 0:
      break;
    case 1:
      s.columns[0] = {2, ""}, s.columns[1] = {1, ""};
      break;
    case 2:
      s.columns[0] = {3, ""}, s.columns[1] = {1, ""};
      break;
    default:
      if (s.header) s.columns[0] = {0, "lat"}, s.columns[1] = {0, "lon"};
  }
  Capture capture;
  cli::Filter filter(s, capture);
  filter.begin("fuzz", s.delimiter);
  const std::size_t step = piece % 65 == 0 ? file.size() + 1 : piece % 65;
  for (std::size_t i = 0; i < file.size(); i += step) filter.feed(file.substr(i, step));
  filter.end();
  if (filter.fatal()) return 0;
  // The byte-order mark, kept in the output, is no line of its own.
  if (lines(capture.out) != lines(file)) std::abort();
  return 0;
}
