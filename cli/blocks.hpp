// A file's lines converted on several threads: the file read in blocks
// cut at line ends, each block fed to a copy of the filter on a thread of
// its own, then the blocks' output and messages given to the sink in the
// order of the lines, as one filter would have given them. A block the
// copies cannot take (a quote where a record may span lines, a line
// still open) goes to the filter itself, after the blocks before it.
#ifndef ORVANE_CLI_BLOCKS_HPP
#define ORVANE_CLI_BLOCKS_HPP

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "filter.hpp"

namespace cli {

// The processors the machine has (at least 1).
int machine_threads();

// Feeds an input's bytes, as `read` gives them (0 at its end), to
// `filter`, `threads` blocks at a time, each of about `block` bytes;
// `progress` after each round, with the bytes read so far. Memory stays
// within threads blocks and their output.
void feed_in_blocks(Filter &filter, Sink &sink, int threads, std::size_t block,
                    const std::function<std::size_t(char *, std::size_t)> &read,
                    const std::function<void(std::size_t)> &progress);

}  // namespace cli

#endif
