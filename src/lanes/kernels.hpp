// The batch kernels this build's loops take: the exact build's
// (forward.hpp, inverse.hpp), or with ORVANE_WORKING_DOUBLE the double
// build's (double.hpp), as src/double/build.hpp chooses the scalar steps.
#ifndef ORVANE_KERNELS_HPP
#define ORVANE_KERNELS_HPP

#include <cstddef>

#include "double/build.hpp"
#include "runs/runs.hpp"
#if defined(ORVANE_WORKING_DOUBLE)
#include "lanes/double.hpp"
#else
#include "lanes/forward.hpp"
#include "lanes/inverse.hpp"
#endif

ORVANE_NAMESPACE_BEGIN

template <int N>
std::ptrdiff_t forward_kernel(const orvane_run &run) {
#if defined(ORVANE_WORKING_DOUBLE)
  return working_double::forward_double_lanes<N>(run);
#else
  return forward_lanes<N>(run);
#endif
}
template <int N>
std::ptrdiff_t inverse_kernel(const orvane_run &run) {
#if defined(ORVANE_WORKING_DOUBLE)
  return working_double::inverse_double_lanes<N>(run);
#else
  return inverse_lanes<N>(run);
#endif
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_KERNELS_HPP
