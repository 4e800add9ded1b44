// What one run of the orvane command does, as its options set it.
#ifndef ORVANE_CLI_SETTINGS_HPP
#define ORVANE_CLI_SETTINGS_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// A column of the input pair: a 1-based number, or a name from the header.
struct Column {
  long number = 0;   // 0: by name
  std::string name;  // when number is 0
};

enum class Progress { automatic, on, off };

// The longest line the command reads whole; a longer one is a bad line and
// is skipped to its end, so that memory stays bounded whatever the input.
constexpr std::size_t kLineLimit = std::size_t(16) << 20;

struct Settings {
  bool inverse = false;
  double standard_parallel = 0;
  double central_meridian = 0;
  std::int32_t ellipsoid = 3;  // WGS 84
  int decimals = -1;           // -1: 4 for metres, 10 for degrees
  bool exact = false;
  // The field delimiter; 0 for white space. delimiter_given says whether
  // --delimiter chose it, or whether a FILE's .csv/.tsv (and a .csv's
  // header or sep= line) may.
  char delimiter = 0;
  bool delimiter_given = false;
  bool header = false;
  // Whether --columns was given; without it a header's names choose.
  bool columns_given = false;
  Column columns[2] = {{1, ""}, {2, ""}};
  bool append = false;         // the results as two new last fields
  bool decimal_comma = false;  // numbers read and written with ',' for '.'
  std::size_t line_limit = kLineLimit;
  Progress progress = Progress::automatic;
  // Threads for the input's blocks (--threads): 0 for the machine's
  // cores. A terminal takes one; a pipe's lines that come slowly go to the
  // filter itself, answered as they come.
  int threads = 0;
  std::vector<std::string> files;
};

// Reads the command line; on a bad option prints why and exits with
// status 2, and for --help and --version prints them and exits with 0.
Settings parse_options(int argc, char **argv);

}  // namespace cli

#endif
