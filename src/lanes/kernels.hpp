// The batch kernels this build's loops take: the exact build's
// (forward.hpp, inverse.hpp), or in the double build its own (double.hpp),
// by the build's rounding policy, as src/double/build.hpp chooses the
// scalar steps.
#ifndef ORVANE_KERNELS_HPP
#define ORVANE_KERNELS_HPP

#include <cstddef>

#include "double/build.hpp"
#include "lanes/double.hpp"
#include "lanes/forward.hpp"
#include "lanes/inverse.hpp"
#include "runs/runs.hpp"

ORVANE_NAMESPACE_BEGIN

template <int N>
std::ptrdiff_t forward_kernel(const orvane_run &run) {
  if constexpr (rounding == Rounding::working_double) {
    return working_double::forward_double_lanes<N>(run);
  } else {
    return forward_lanes<N>(run);
  }
}
template <int N>
std::ptrdiff_t inverse_kernel(const orvane_run &run) {
  if constexpr (rounding == Rounding::working_double) {
    return working_double::inverse_double_lanes<N>(run);
  } else {
    return inverse_lanes<N>(run);
  }
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_KERNELS_HPP
