# proves: bound.t
# t = exp(q) (src/exact/fast.hpp, exp_in_range; t_step): exp r from
# exp_small, E = eh + el, times the table's 2^(j/64) = Th + Tl (dd * dd:
# RN(eh Th), its exact remainder, MAD(eh, Tl, RN(el Th)), an ordered
# two-sum), times 2^n (exact: T's parts are scaled ahead where n lies in
# -900 .. 1000, and the product by two halves of 2^n elsewhere, neither
# rounding for a t within 2^-1022 .. 2^1024). Claim: Ziv's test's,
# |vh + vl - exp(q)| <= bound vh, with exp(q) = R T 2^n, R = exp(r) for
# the exact r = q - kd ln2/64 and T = 2^(j/64) exactly.
# Hypotheses (the other scripts prove them): |E/X - 1| <= 2^-74.9 for X =
# exp(rh + rl) (exp_small_ordered.g, exp_small_small.g); |X/R - 1| <=
# 2^-91.99, rh + rl being within 2^-92 of r (t_reduction_*.g, exp.sollya);
# |Th + Tl - T| <= 2^-106 T (exp.sollya, every entry); |el| <= 2^-53 and
# |Tl| <= 2^-52 (ordered two-sums' remainders, and the table's low parts).
@rnd = float<ieee_64, ne>;
eh = rnd(eh_);
el = rnd(el_);
Th = rnd(Th_);
Tl = rnd(Tl_);
ph = rnd(eh * Th);
pl = eh * Th - ph;
m = MAD(eh, Tl, rnd(el * Th));
s = rnd(pl + m);
vh = rnd(ph + s);
vl = ph + s - vh;
E = eh + el;
{ eh in [0.99, 1.01] /\ |el| <= 1b-53 /\ Th in [1, 2] /\ |Tl| <= 1b-52 /\ T in [1, 2] /\ |(Th + Tl - T) / T| <= 1b-106
  /\ R in [0.99, 1.01] /\ |(E - X) / X| <= 0x1.13p-75 /\ |(X - R) / R| <= 0x1.01p-92 /\ X in [0.99, 1.01]
  -> |(vh + vl - R * T) / vh| <= @bound.t@ }
(vh + vl - R * T) / vh -> ((vh + vl - R * T) / (R * T)) / (1 + (vh - R * T) / (R * T));
(vh - R * T) / (R * T) -> (vh + vl - R * T) / (R * T) - vl / (R * T);
(vh + vl - R * T) / (R * T) -> ((s - (pl + m)) + 
#if FUSED
  (m - fma(eh, Tl, rnd(el * Th)))
#else
  (m - (rnd(eh * Tl) + rnd(el * Th))) + (rnd(eh * Tl) - eh * Tl)
#endif
   + (rnd(el * Th) - el * Th) - el * Tl) / (R * T)
  + (1 + (E - R) / R) * ((Th + Tl - T) / T) + ((E - X) / X) * (1 + (X - R) / R) + (X - R) / R;
(E - R) / R -> ((E - X) / X) * (1 + (X - R) / R) + (X - R) / R;
