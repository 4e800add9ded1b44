# proves: bound.n2
# cases: large nbig lbig
# n2 = n1 - e atanh(s) (src/exact/forward_steps.hpp, n2_fast): n1 less
# the parts lead, next and rest of e atanh(s) (e_atanh.g): the exact
# two-sums u1 = n1 - lead and u2 = u1 - next, their remainders and rest
# summed into b, and the fast two-sum of u2 and b, modelled with all its
# roundings (where n2 cancels below b, its terms are not ordered). The
# claim is the rounding test's: |vs + ve - N2| <= bound size, size =
# RN(RN(|n1| + |lead|) + |next|), N2 = n1 - X, X = e atanh(s) exactly.
# Hypotheses:
# - every step is odd in (n1, s) together and scales with them by a power
#   of 2, but for roundings below 2^-1022, each within 2^-1075: three of
#   them, against a size of 2^-904 or more (for s of 2^-900 or more,
#   |lead| is; below it, n1 is delta's, above 2^-38), move the claim by
#   2^-170 of the size at most, far inside the bound's margin. So the
#   cases, each scaled: large, s >= 2^-32 (then n1 >= s/e (1 - 2^-8),
#   atanh.sollya, so that e s <= 0.0068 n1, and n1 below 2^7, even at the
#   edge of the band past the pole, so that e s >= 2^-50 n1), with n1 in
#   [1, 2]; nbig and lbig, s < 2^-32 with |lead| <= |n1| (n1 in [1, 2])
#   or not (lead in [1, 2]);
# - lead + next + rest within 0x1.ap-67 e s (large) or 2^-100 e s
#   (smaller s) of e A(s), and below s = 2^-900 within 2^-1000; next and
#   rest within the sizes e_atanh.g proves; A(s) within 2^-70.7 e s of
#   atanh(s), 2^-107 below s = 2^-32 (atanh.sollya); lead = RN(e s). In
#   the cases' scales: large, lead <= 0.0137, next <= 0.0025 lead and
#   |rest| <= 2^-16 lead; nbig and lbig, |lead + next + rest - X| <=
#   2^-98 (2^-99.9 of |lead| <= 2, or 2^-960 of n1 below s = 2^-900).
@rnd = float<ieee_64, ne>;
n1 = rnd(n1_);
L = rnd(L_);
Nx = rnd(Nx_);
R = rnd(R_);
u1s = rnd(n1 - L);
u1e = n1 - L - u1s;
u2s = rnd(u1s - Nx);
u2e = u1s - Nx - u2s;
a = rnd(u1e - R);
b = rnd(a + u2e);
vs = rnd(u2s + b);
z = rnd(vs - u2s);
ve = rnd(b - z);
size = rnd(rnd(|n1| + |L|) + |Nx|);
{
#if large
  n1 in [1, 2] /\ ES / n1 in [1b-50, 0.0068] /\ L in [0, 0.0137] /\ Nx in [0, 0.0000343] /\ R in [-1b-22, 1b-22]
  /\ (L + Nx + R - EA) / ES in [-0x1.ap-67, 0x1.ap-67] /\ (EA - X) / ES in [-0x1.3cp-71, 0x1.3cp-71]
#else
#if nbig
  n1 in [1, 2] /\ L in [-2, 2] /\ Nx in [-1b-59, 1b-59] /\ R in [-1b-46, 1b-46] /\ |L + Nx + R - X| <= 1b-98
#else
  L in [1, 2] /\ n1 in [-2, 2] /\ Nx in [0, 1b-59] /\ R in [-1b-46, 1b-46] /\ |L + Nx + R - X| <= 1b-98
#endif
#endif
  -> |(vs + ve - (n1 - X)) / size| <= @bound.n2@ }
vs + ve - (u2s + b) -> (ve - (b - z)) - (z - (vs - u2s));
vs - u2s -> (vs - (u2s + b)) + b;
b - z -> (u2s + b - vs) - (z - (vs - u2s));
#if large
(vs + ve - (n1 - X)) / size -> ((vs + ve - (n1 - X)) / n1) * (n1 / size);
(vs + ve - (n1 - X)) / n1 -> ((vs + ve - (u2s + b)) + (b - (a + u2e)) + (a - (u1e - R))) / n1
  - ((L + Nx + R - EA) / ES + (EA - X) / ES) * (ES / n1);
$ n1 in 64;
#else
vs + ve - (n1 - X) -> (vs + ve - (u2s + b)) + (b - (a + u2e)) + (a - (u1e - R)) - (L + Nx + R - X);
#if nbig
$ n1 in 16;
#else
$ L in 16;
#endif
#endif
