// The stored quantities: one function for each double that the definition
// of MT and MTinv names, returning the double nearest the exact value of
// its step, computed from the stored doubles before it and the
// definition's constants (pi', pi'/4, pi'/2 and 1e-8 to a 64-bit
// significand).
//
// Each quantity's formula is written once, as a template on the number
// type (its *_value function), and evaluated:
//   - fast path: in dd, mostly by a table-driven form of the same value
//     (its *_fast function, fast.hpp) to 2^-67 or better (bounds.hpp);
//     the rounding test (rounding.hpp, arith.hpp) accepts the result if
//     every real within the stated error bound of it rounds the same;
//   - accurate path: otherwise the template in td, bounded at 2^-135, which
//     decides in practice (on the accuracy test's samples it never fails);
//   - the double build: the template in doubles, unrounded, where
//     src/double/ has no shorter form of its own.
// The build's rounding policy (rounding.hpp) says which of these a build
// takes.
//
// The formulas are not the literal steps where those are ill-conditioned;
// each says what it rewrites and why. The values are the same reals.
//
// Reach of the exactness: finite arguments whose quantities stay normal
// doubles; the standard parallel within 2^52 degrees; t between 2^-1022
// and 2^1024. Outside it the same code runs, or a plain double
// evaluation, so the results are still the same everywhere.
#ifndef ORVANE_QUANTITIES_HPP
#define ORVANE_QUANTITIES_HPP

// The floors in the order they build on each other (and in which the
// compiler has always seen them).
// clang-format off
#include "exact/rounding.hpp"
#include "exact/radius.hpp"
#include "exact/forward_steps.hpp"
#include "exact/inverse_steps.hpp"
#include "exact/latitude_loop.hpp"
#include "exact/inverse_outputs.hpp"
// clang-format on

#endif  // ORVANE_QUANTITIES_HPP
