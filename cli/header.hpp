// A delimited input's header: the pair's columns, by the names the header
// gives them or by --columns, and the hints the reader gives for a line
// that its mode splits wrongly.
#ifndef ORVANE_CLI_HEADER_HPP
#define ORVANE_CLI_HEADER_HPP

#include <cstddef>
#include <string>
#include <string_view>

#include "fields.hpp"
#include "settings.hpp"

namespace cli {

struct HeaderColumns {
  std::string problem;  // why the header is refused (the input then stops), or empty
  std::string warning;  // a note to give once, or empty
  std::size_t column[2];
  std::size_t fields;  // how many fields the header has
  Row row;             // the pair's fields in the header
};

// The delimiter (',', ';', '|' or tab) that splits a .csv's header into
// the most fields.
char header_delimiter(std::string_view text);

// The pair's 0-based columns by the header `text`, its fields by
// `fields`, starting from `given` (the columns --columns numbers).
HeaderColumns read_header(std::string_view text, const Fields &fields, const Settings &settings,
                          const std::size_t given[2]);

// In white-space mode, a hint for a line that a comma, a semicolon or a
// bar would split into fields: " (comma-separated? see --delimiter ,)";
// empty otherwise.
std::string delimiter_hint(std::string_view text, char delimiter);

// In white-space mode, for a line with tabs that would give another pair
// of numbers split on tabs: the message saying so, or empty. The file is
// then likely tab-separated, with names like "Route 66" that the blanks
// split. (The command's own output, its results joined by a tab and the
// rest by blanks, gives no pair of numbers split on tabs.)
std::string tab_hint(std::string_view text, const std::size_t column[2], const Row &row);

}  // namespace cli

#endif
