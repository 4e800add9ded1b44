// The command's line filter (cli/filter.cpp) as a WebAssembly module, for
// the page in web/: bytes of a file in, the command's output out, by the
// same code and so the same rules and bytes as the orvane command.
//
// One input at a time: orvane_filter_begin with the settings, then
// orvane_filter_feed for each piece written into the input buffer, then
// orvane_filter_end. The output and the messages gather in buffers that
// the page reads and clears.
#include <cstdint>
#include <new>
#include <string>

#include "filter.hpp"
#include "settings.hpp"

namespace {

// The points read, for the page's picture: all of them up to kPoints;
// beyond, every stride-th, the stride doubling (and every other point
// kept dropped) whenever the buffer fills, so that the points drawn are
// spread evenly over the whole input.
constexpr int kPoints = 1 << 17;
double points[2][kPoints];
int point_count = 0;
long point_stride = 1, points_seen = 0;
// The bad lines among the first kBadLines lines, for the page's table.
constexpr int kBadLines = 1024;
unsigned char bad_lines[kBadLines + 1];

class Collect : public cli::Sink {
 public:
  void write(std::string_view bytes) override { out.append(bytes); }
  void point(std::string_view, std::string_view, double x, double y) override {
    if (points_seen++ % point_stride != 0) return;
    if (point_count == kPoints) {
      for (int i = 0; i < kPoints / 2; ++i) {
        points[0][i] = points[0][2 * i];
        points[1][i] = points[1][2 * i];
      }
      point_count = kPoints / 2;
      point_stride *= 2;
      // (this point's index is a multiple of the old stride; of the new
      // one only every other)
      if ((points_seen - 1) % point_stride != 0) return;
    }
    points[0][point_count] = x;
    points[1][point_count] = y;
    ++point_count;
  }
  void bad_line(long line) override {
    if (line >= 1 && line <= kBadLines) bad_lines[line] = 1;
  }
  void message(const std::string &name, long line, const std::string &text) override {
    if (line > 0) messages += std::to_string(line) + ": ";
    (void)name;
    messages += text + "\n";
  }
  std::string out, messages;
};

constexpr int kInput = 1 << 20;
char input[kInput];
cli::Settings settings;
Collect sink;
alignas(cli::Filter) unsigned char storage[sizeof(cli::Filter)];
cli::Filter *filter = nullptr;

}  // namespace

extern "C" {

__attribute__((export_name("orvane_filter_input"))) char *orvane_filter_input() { return input; }
__attribute__((export_name("orvane_filter_input_size"))) int orvane_filter_input_size() {
  return kInput;
}

// delimiter: 0 white space, else the character; from_csv: a .csv whose
// sep= line or header may set it; columns 0,0: the default (or with a
// header its names), else 1-based numbers.
__attribute__((export_name("orvane_filter_begin"))) void orvane_filter_begin(
    int inverse, double standard_parallel, double central_meridian, int ellipsoid, int decimals,
    int exact, int delimiter, int from_csv, int header, int append, int decimal_comma,
    int first_column, int second_column) {
  if (filter) filter->~Filter();
  settings = cli::Settings{};
  settings.inverse = inverse != 0;
  settings.standard_parallel = standard_parallel;
  settings.central_meridian = central_meridian;
  settings.ellipsoid = ellipsoid;
  settings.decimals = decimals;
  settings.exact = exact != 0;
  settings.delimiter = char(delimiter);
  settings.delimiter_given = from_csv == 0;
  settings.header = header != 0;
  settings.append = append != 0;
  settings.decimal_comma = decimal_comma != 0;
  if (first_column > 0 && second_column > 0) {
    settings.columns_given = true;
    settings.columns[0] = {first_column, ""};
    settings.columns[1] = {second_column, ""};
  }
  sink.out.clear();
  sink.messages.clear();
  point_count = 0;
  point_stride = 1;
  points_seen = 0;
  for (unsigned char &b : bad_lines) b = 0;
  filter = new (storage) cli::Filter(settings, sink);
  filter->begin("input", char(delimiter), from_csv ? cli::Delimiter::csv : cli::Delimiter::fixed);
}

__attribute__((export_name("orvane_filter_feed"))) void orvane_filter_feed(int n) {
  if (filter && n > 0 && n <= kInput) filter->feed(std::string_view(input, std::size_t(n)));
}

// The end of the input; 0, or 1 if a line was bad, 2 if the header lacked
// the columns, as the command's exit status.
__attribute__((export_name("orvane_filter_end"))) int orvane_filter_end() {
  if (!filter) return 2;
  filter->end();
  filter->finish();
  return filter->fatal() ? 2 : filter->ok() ? 0 : 1;
}

__attribute__((export_name("orvane_filter_points"))) double orvane_filter_points() {
  return filter ? double(filter->points()) : 0;
}

// What the filter wrote (or its messages, which = 1) since the last clear.
__attribute__((export_name("orvane_filter_text"))) const char *orvane_filter_text(int which) {
  return which ? sink.messages.data() : sink.out.data();
}
__attribute__((export_name("orvane_filter_text_size"))) int orvane_filter_text_size(int which) {
  return int(which ? sink.messages.size() : sink.out.size());
}
// The points kept for the picture (the pair as it was read: latitude and
// longitude, or easting and northing), evenly spread over all read.
__attribute__((export_name("orvane_filter_point_values"))) const double *orvane_filter_point_values(
    int k) {
  return points[k == 0 ? 0 : 1];
}
__attribute__((export_name("orvane_filter_point_count"))) int orvane_filter_point_count() {
  return point_count;
}

// Whether line k (1 .. 1024) of the input was bad: one byte a line, at k.
__attribute__((export_name("orvane_filter_bad_lines"))) const unsigned char *
orvane_filter_bad_lines() {
  return bad_lines;
}
__attribute__((export_name("orvane_filter_bad_line_limit"))) int orvane_filter_bad_line_limit() {
  return kBadLines;
}

__attribute__((export_name("orvane_filter_clear"))) void orvane_filter_clear() {
  sink.out.clear();
  sink.messages.clear();
}

}  // extern "C"
