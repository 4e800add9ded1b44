// A coordinate read from its field: a number (or with MT degrees,
// minutes and seconds), with --decimal-comma's commas, and the message for
// a field that is none, with the hint that may explain it.
#ifndef ORVANE_CLI_VALUES_HPP
#define ORVANE_CLI_VALUES_HPP

#include <string>
#include <string_view>

#include "fields.hpp"
#include "settings.hpp"

namespace cli {

// Column c's number of `text` (split into `row`) into `value`, and the
// text it was read from into `read` (in `scratch` where it was copied);
// false, with the problem, when it is missing or not a finite number.
bool read_coordinate(std::string_view text, const Row &row, int c, const Settings &settings,
                     char delimiter, double &value, std::string_view &read, std::string &scratch,
                     std::string &problem);

}  // namespace cli

#endif
