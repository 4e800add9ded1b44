// The constants the error-bound proofs (proofs/) take, as the compiler sees
// them: every fast path's bound, and the parts of the constants whose
// errors the proofs state as hypotheses, each as "name value" with the
// value a C99 hex float, which Gappa and Sollya read exactly.
#include <cstdio>

#include "exact/bounds.hpp"
#include "exact/fast.hpp"
#include "numeric/constants.hpp"
#include "numeric/tables.hpp"

namespace {

// Overload resolution picks between this and the Constant form by the argument's type, so the
// calls in main read alike for both. %a writes the double's own bits in hexadecimal, so no decimal
// rounding comes between the compiled value and the proofs.
void print(const char *name, double value) { std::printf("%s %a\n", name, value); }

// Splits a Constant into three lines through the double overload: "constant.ln2" comes out as
// constant.ln2.a, constant.ln2.b and constant.ln2.c. The parts stay separate because their sum
// need not fit one double.
void print(const char *name, const orvane::Constant &c) {
  const char *parts[] = {"a", "b", "c"};
  const double values[] = {c.a, c.b, c.c};
  for (int i = 0; i < 3; ++i) {
    // snprintf cuts a name too long for the buffer instead of overrunning it, so a longer name
    // would lose its suffix.
    char full[96];
    std::snprintf(full, sizeof full, "%s.%s", name, parts[i]);
    print(full, values[i]);
  }
}

// n values as one Sollya list, "[|a,b,...|]": value(i) for i = 0 .. n - 1.
template <class Value>
void print_values(const char *name, int n, const Value &value) {
  std::printf("%s [|", name);
  // The comma goes before each value but the first, so three values give [|x,y,z|] with none
  // trailing.
  for (int i = 0; i < n; ++i) std::printf("%s%a", i ? "," : "", value(i));
  std::printf("|]\n");
}

// A table's column, one part of each dd.
template <class Column>
void print_list(const char *name, const Column &column, int n, double dd_part(const orvane::dd &)) {
  // Column needs only operator[] yielding a dd. dd_part is a plain function pointer, so a lambda
  // passed for it must capture nothing.
  print_values(name, n, [&](int i) { return dd_part(column[i]); });
}

}  // namespace

int main() {
  namespace b = orvane::bound;
  namespace k = orvane::constant;
// #name spells the printed name from the same token that selects the value: ORVANE_BOUND(K)
// becomes print("bound.K", b::K), so the two cannot drift apart.
#define ORVANE_BOUND(name) print("bound." #name, b::name)
  ORVANE_BOUND(C0);
  ORVANE_BOUND(K);
  ORVANE_BOUND(forward_s);
  ORVANE_BOUND(n1);
  ORVANE_BOUND(n2);
  ORVANE_BOUND(t);
  ORVANE_BOUND(phi);
  ORVANE_BOUND(inverse_s);
  ORVANE_BOUND(w);
  ORVANE_BOUND(easting);
  ORVANE_BOUND(latitude);
  ORVANE_BOUND(longitude);
  ORVANE_BOUND(first_pass_s);
  ORVANE_BOUND(every_pass_w);
  ORVANE_BOUND(first_pass_phi);
  ORVANE_BOUND(later_pass_s);
  ORVANE_BOUND(later_pass_phi);
  ORVANE_BOUND(accurate);
#undef ORVANE_BOUND
  print("constant.radians_per_degree", k::radians_per_degree);
  print("constant.degrees_per_radian", k::degrees_per_radian);
  print("constant.ln2", k::ln2);
  print("constant.inverse_ln2", k::inverse_ln2);
  print("constant.integer_shifter", orvane::integer_shifter);
  // The 7 is written by hand and has to follow the length of exp_tail_series, as the 9 below
  // follows atanh_tail.
  for (int i = 0; i < 7; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "fast.exp_tail.%d", i);
    print(name, orvane::fast::exp_tail_series[i]);
  }
  print("fast.third_hi", orvane::fast::third_hi);
  print("fast.third_lo", orvane::fast::third_lo);
  for (int i = 0; i < 9; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "fast.atanh_tail.%d", i);
    print(name, orvane::fast::atanh_tail[i]);
  }
  print("constant.delta", k::delta);
  print("constant.half_pi", k::half_pi);
  print("constant.cos_delta", k::cos_delta);
  print("constant.sin_delta", k::sin_delta);
  namespace t = orvane::table;
  print_list("table.exp2.hi", t::exp2.v, t::exp_points, [](const orvane::dd &x) { return x.hi; });
  print_list("table.exp2.lo", t::exp2.v, t::exp_points, [](const orvane::dd &x) { return x.lo; });
  auto hi = [](const orvane::dd &x) { return x.hi; };
  auto lo = [](const orvane::dd &x) { return x.lo; };
  print_list("table.trig.sin.hi", t::trig.sin, t::trig_points, hi);
  print_list("table.trig.sin.lo", t::trig.sin, t::trig_points, lo);
  print_list("table.trig.cos.hi", t::trig.cos, t::trig_points, hi);
  print_list("table.trig.cos.lo", t::trig.cos, t::trig_points, lo);
  // One length serves the six dd columns and the g lists, so equal positions in them belong to the
  // same row.
  const int n = t::isometric_points;
  print_list("table.isometric.n1.hi", t::isometric.n1.v, n, hi);
  print_list("table.isometric.n1.lo", t::isometric.n1.v, n, lo);
  print_list("table.isometric.sec.hi", t::isometric.sec.v, n, hi);
  print_list("table.isometric.sec.lo", t::isometric.sec.v, n, lo);
  print_list("table.isometric.tan.hi", t::isometric.tan.v, n, hi);
  print_list("table.isometric.tan.lo", t::isometric.tan.v, n, lo);
  for (int j = 0; j < 8; ++j) {
    char name[48];
    // The printed number is the array index plus 3: g[0] appears as g3 and g[7] as g10.
    std::snprintf(name, sizeof name, "table.isometric.g%d", j + 3);
    // The series is stored by row, so this gathers entry j of each row into one list; print_list
    // would expect a column of dd instead.
    print_values(name, n, [&](int i) { return t::isometric_series.row[i].g[j]; });
  }
  return 0;
}
