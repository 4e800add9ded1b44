// libFuzzer target for the command's line reader and tokenizer: any bytes
// as an input file, in white-space and delimited modes, with and without a
// header, fed in pieces of any size.
//
// Input: byte 0 chooses the mode (bits 0-2: white space, ',', ';', '|' or
// tab), --header (bit 3), --inverse (bit 4), the columns (bits 5-6: 1,2;
// 2,1; 3,1; or by name "lat","lon", or by the header's names where there
// is a header) and --exact (bit 7); byte 1 the size of the pieces (1 to 64
// bytes, or all at once for 0); byte 2 --append (bit 0), --decimal-comma
// (bit 1, not with ','), a line limit of 40 bytes (bit 2), the input as a
// .csv whose delimiter its sep= line or header may set (bit 3), and with
// columns by name and a header, the header's known names instead of
// "lat","lon" (bit 4); the rest is the file.
//
// Checks, for every input: the filter returns, and writes exactly one
// line for every input line (a line end being LF, CRLF or CR, and a last
// line without one counting too) -- unless a header lacks a named column,
// which stops it, or the input is UTF-16, which it refuses; and every
// number it read from a plain decimal field is the double std::from_chars
// reads from that field.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "filter.hpp"
#include "settings.hpp"

namespace {

class Capture : public cli::Sink {
 public:
  void write(std::string_view bytes) override { out.append(bytes); }
  void message(const std::string &, long, const std::string &) override {}
  void point(std::string_view a, std::string_view b, double x, double y) override {
    check(a, x);
    check(b, y);
  }
  std::string out;

 private:
  // A field of digits, an optional point and digits (and a sign) must read
  // as from_chars reads it; other forms (exponents, DMS, inf) it need not.
  static void check(std::string_view text, double value) {
    std::string_view t = text;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t.find_first_not_of("-0123456789.") != std::string_view::npos) return;
    double want = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), want);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return;
    if (std::memcmp(&want, &value, sizeof want) != 0) std::abort();
  }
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
  if (size < 3) return 0;
  const std::uint8_t mode = data[0], piece = data[1], more = data[2];
  const std::string_view file(reinterpret_cast<const char *>(data + 3), size - 3);
  static const char delimiters[] = {0, ',', ';', '|', '\t'};
  cli::Settings s;
  s.delimiter = delimiters[(mode & 7) % 5];
  s.header = mode & 8;
  s.inverse = mode & 16;
  s.exact = mode & 128;
  s.columns_given = true;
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
      s.columns_given = !s.header || !(more & 16);
      if (s.header && s.columns_given) s.columns[0] = {0, "lat"}, s.columns[1] = {0, "lon"};
  }
  s.append = more & 1;
  s.decimal_comma = (more & 2) && s.delimiter != ',';
  if (more & 4) s.line_limit = 40;
  const bool csv = more & 8;
  if (csv) s.delimiter = s.decimal_comma ? ';' : ',';
  Capture capture;
  cli::Filter filter(s, capture);
  filter.begin("fuzz", s.delimiter, csv ? cli::Delimiter::csv : cli::Delimiter::fixed);
  const std::size_t step = piece % 65 == 0 ? file.size() + 1 : piece % 65;
  for (std::size_t i = 0; i < file.size(); i += step) filter.feed(file.substr(i, step));
  filter.end();
  filter.finish();
  if (filter.fatal()) return 0;
  // UTF-16 is refused whole: a byte-order mark, or a NUL beside an ASCII
  // byte in the first two.
  const bool utf16 =
      file.size() >= 2 &&
      ((file[0] == '\xFF' && file[1] == '\xFE') || (file[0] == '\xFE' && file[1] == '\xFF') ||
       (file[0] == '\0' && file[1] != '\0') ||
       (file[0] != '\0' && file[0] != '\n' && file[0] != '\r' && file[1] == '\0'));
  if (utf16) {
    if (!capture.out.empty()) std::abort();
    return 0;
  }
  // The byte-order mark, kept in the output, is no line of its own.
  if (lines(capture.out) != lines(file)) std::abort();
  return 0;
}
