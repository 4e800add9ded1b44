// The steps this build's entries and loops take, named `steps::`: the
// exact build's (src/exact/), or with ORVANE_WORKING_DOUBLE the double
// build's (src/double/), which reuse the exact build's steps where they
// have no shorter form. The one place that chooses between the two (a
// namespace cannot be chosen by the rounding policy's constant); the batch
// kernels choose theirs by it, in src/lanes/kernels.hpp.
#ifndef ORVANE_BUILD_HPP
#define ORVANE_BUILD_HPP

#if defined(ORVANE_WORKING_DOUBLE)
#include "double/inverse.hpp"
ORVANE_NAMESPACE_BEGIN
namespace steps = working_double;
ORVANE_NAMESPACE_END
#else
#include "exact/forward.hpp"
#include "exact/inverse.hpp"
ORVANE_NAMESPACE_BEGIN
namespace steps {
using orvane::forward_point;
using orvane::forward_radius;
using orvane::ForwardRadius;
using orvane::inverse_point;
using orvane::inverse_radius;
using orvane::InverseRadius;
}  // namespace steps
ORVANE_NAMESPACE_END
#endif

#endif  // ORVANE_BUILD_HPP
