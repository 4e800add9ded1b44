// An output line: the input line written again around the two results,
// in the layout of its mode.
#ifndef ORVANE_CLI_ASSEMBLY_HPP
#define ORVANE_CLI_ASSEMBLY_HPP

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "fields.hpp"

namespace cli {

struct LineLayout {
  char delimiter;             // 0: white space
  bool append;                // --append: the results as new last fields
  std::size_t column[2];      // the pair's 0-based columns
  std::size_t header_fields;  // a delimited header's field count (0: none)
};

// The line `text` (split into `row`) with `first` and `second` in place
// of its pair, and `ending`, to `put` piece by piece.
template <class Put>
void assemble_line(Put &&put, const LineLayout &layout, std::string_view text,
                   std::string_view ending, std::string_view first, std::string_view second,
                   const Row &row) {
  const char separator = layout.delimiter == 0 ? '\t' : layout.delimiter;
  const std::string_view sep(&separator, 1);
  // The pair's columns in the order they come in the line.
  const int order[2] = {layout.column[0] < layout.column[1] ? 0 : 1,
                        layout.column[0] < layout.column[1] ? 1 : 0};
  if (layout.append) {
    // The line as it came, short rows padded to the header's fields, then
    // the two results as new last fields.
    put(text);
    for (std::size_t k = std::max<std::size_t>(row.count, 1); k < layout.header_fields; ++k)
      put(sep);
    put(sep);
    put(first);
    put(sep);
    put(second);
  } else if (layout.delimiter == 0) {
    // The two results, a tab, then the other fields with the blanks before
    // each, and the blanks that end the line: the text without the pair's
    // fields and the blanks before them. A first field has no blanks
    // before it: a space keeps it apart.
    put(first);
    put(sep);
    put(second);
    const bool first_is_pair =
        (row.has[0] && row.column[0].start == 0) || (row.has[1] && row.column[1].start == 0);
    if (row.count > 0 && !text.empty() && !is_blank(text[0]) && !first_is_pair) put(" ");
    std::size_t cursor = 0;
    for (int c : order) {
      if (!row.has[c]) continue;
      put(text.substr(cursor, row.column[c].before - cursor));
      cursor = row.column[c].end;
    }
    put(text.substr(cursor));
  } else {
    // In place, x with x: the first result (easting, or with -i the
    // latitude) where the second column was (longitude; northing), the
    // second where the first was; the other fields byte for byte, and
    // fields the line lacks empty.
    const std::string_view result[2] = {second, first};
    std::size_t cursor = 0;
    for (int c : order) {
      if (!row.has[c]) continue;
      put(text.substr(cursor, row.column[c].start - cursor));
      put(result[c]);
      cursor = row.column[c].end;
    }
    put(text.substr(cursor));
    std::size_t width = row.count;
    for (int c : order) {
      if (row.has[c]) continue;
      for (; width <= layout.column[c]; ++width) {
        if (width > 0) put(sep);
        if (width == layout.column[c]) put(result[c]);
      }
    }
  }
  put(ending);
}

}  // namespace cli

#endif
