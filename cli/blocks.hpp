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

// How an input is read: `read` gives what it has (0 at its end),
// `waiting` says whether more has arrived (always, for a file), or, within
// a block begun, arrives soon; `push`
// hands the output written so far to its reader, and `progress` is told
// the bytes read so far.
struct Source {
  std::function<std::size_t(char *, std::size_t)> read;
  std::function<bool(bool within_block)> waiting;
  std::function<void()> push;
  std::function<void(std::size_t)> progress;
};

// Feeds an input's bytes to `filter`, `threads` blocks at a time, each of
// `block` bytes. Blocks that arrive whole go to the threads; from a pipe
// that has nothing more waiting, what came goes to the filter itself and
// its answer out at once, as one thread gives it. Memory stays within
// three rounds of blocks and their output.
void feed_in_blocks(Filter &filter, Sink &sink, int threads, std::size_t block, const Source &in);

}  // namespace cli

#endif
