# checks: the hypotheses of rotate.g's cases for MT's sine: the angle from the table point, and its low part
# binades: north_small -25 -5
# binades: south_small -25 -5
# binades: north_large -4 6
# binades: south_large -4 6
# binades: north_eq -54 -26
# binades: south_eq -54 -26
# cases: equator
# MT's sine of A = phi pi'/180 (src/exact/forward_steps.hpp, angles_near)
# turns the table's entry k by the small angle h = hs + hl: A as P + Alo
# (P = RN(Ra phi), its exact remainder pe, MAD(Rb, phi, pe)); x = A +
# delta by a two-sum of P and Da, its low part RN(xe + RN(Alo + Db));
# k/256 nearest |x|, hh = |x| - k/256 exactly (point_of); then h's two-sum
# of hh and -+Da and its low part RN(he + RN(al -+ Db)) turn |x| back to
# |A|. delta enters only the choice of k: k/256 + hs + hl is P + Alo but
# for the four sums' roundings, for either sign of A. sin is odd: phi
# stands for |phi|, and south for a negative phi, whose x, al and h's sum
# are the negated ones (|x| = |A| - delta). Claims: k/256 + hs + hl within
# 2^-102 of |A|, relative; x = xs + al within 2^-103 of A + delta,
# relative to |A| (where the two cancel, n1's rounding test counts it in
# n1's size: forward_steps.hpp, angles_near); and |hl| per binade of phi: below 2^-50 hs
# where k = 0 (phi < 2^-4 degrees: |A| < 2^-9.8), below 2^(j-55) + 2^-62
# beyond (phi in [2^j, 2^(j+1)]); and, within 2^-30 of the equator, where
# the sine takes A itself (fast::sin, k = 0: hs = P, hl = Alo), P + Alo
# within 2^-104 of A and |Alo| below 2^-52.5 P (case equator, phi in [1,
# 2]: every phi from 2^-800, where sine_and_n1 takes this path, scales
# alike, no product underflowing); and from 2^-54 to 2^-25 degrees, where
# x is delta and A, x's error alone, absolute per binade: 2^-103 |A| and
# 2^-142 of Db's and the low parts' roundings (case eq; below 2^-54
# degrees the same terms bound it, and x is delta to 2^-60: n1.g, tiny).
# Hypotheses:
# - R = pi'/180, within 2^-107 of Ra + Rb, relative (constants.sollya),
#   and delta within 2^-145 of Da + Db (its third part);
# - phi from 2^-25 degrees (|P| >= 2^-30, angles_fast's bound for this
#   path) to 80; |hh| <= 2^-9 (nearest table point), and hh = |x| where k
#   is 0, which it is for every phi below 2^-4 degrees.
@rnd = float<ieee_64, ne>;
Ra = @constant.radians_per_degree.a@;
Rb = @constant.radians_per_degree.b@;
Da = @constant.delta.a@;
Db = @constant.delta.b@;
L = rnd(L_);
P = rnd(Ra * L);
pe = Ra * L - P;
Alo = MAD(Rb, L, pe);
AX = R * L;
#if equator
{ L in [1, 2] /\ R in [0.0174, 0.0175] /\ |(Ra + Rb - R) / R| <= 1b-107
  -> |(P + Alo - AX) / AX| <= 1b-104 /\ |Alo / P| <= 0x1.7p-53 }
P + Alo - AX -> (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L;
(P + Alo - AX) / AX -> (Alo - (Rb * L + pe)) / AX + (Ra + Rb - R) / R;
#else
#if north_small north_large north_eq
xs = rnd(P + Da);
xe = P + Da - xs;
t1 = rnd(Alo + Db);
#else
xs = rnd(P - Da);
xe = P - Da - xs;
t1 = rnd(Alo - Db);
#endif
al = rnd(xe + t1);
#if north_eq south_eq
{ L in [1b@k:k@, 1b@k:k+1@] /\ R in [0.0174, 0.0175] /\ |(Ra + Rb - R) / R| <= 1b-107
  /\ DL in [5.1e-12, 5.2e-12] /\ |Da + Db - DL| <= 1b-145
#if north_eq
  -> |xs + al - (AX + DL)| <= @k:Fraction(2)**(k - 107) + Fraction(1, 2**142)@ }
xs + al - (AX + DL) -> (al - (xe + t1)) + (t1 - (Alo + Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L
  + (Da + Db - DL);
#else
  -> |xs + al - (AX - DL)| <= @k:Fraction(2)**(k - 107) + Fraction(1, 2**142)@ }
xs + al - (AX - DL) -> (al - (xe + t1)) + (t1 - (Alo - Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L
  - (Da + Db - DL);
#endif
#else
#if north_small south_small
hh = xs;
#else
hh = rnd(hh_);
#endif
#if north_small north_large
hs = rnd(hh - Da);
he = hh - Da - hs;
t2 = rnd(al - Db);
#else
hs = rnd(hh + Da);
he = hh + Da - hs;
t2 = rnd(al + Db);
#endif
hl = rnd(he + t2);
{ L in [1b@k:k@, @k:min(Fraction(2)**(k + 1), 80)@] /\ R in [0.0174, 0.0175]
  /\ |(Ra + Rb - R) / R| <= 1b-107
#if north_large south_large
  /\ hh in [-1b-9, 1b-9]
#endif
  /\ DL in [5.1e-12, 5.2e-12] /\ |Da + Db - DL| <= 1b-145
  -> |((xs - hh) + hs + hl - AX) / AX| <= 1b-102
#if north_small north_large
  /\ |(xs + al - (AX + DL)) / AX| <= 1b-103
#else
  /\ |(xs + al - (AX - DL)) / AX| <= 1b-103
#endif
#if north_small south_small
  /\ |hl / hs| <= 1b-50 }
#else
  /\ |hl| <= @k:Fraction(1, 2**62) + Fraction(2)**(k - 55)@ }
#endif
# (delta's parts cancel: the error is the roundings' and R's)
#if north_small north_large
(xs - hh) + hs + hl - AX -> (hl - (he + t2)) + (t2 - (al - Db)) + (al - (xe + t1))
  + (t1 - (Alo + Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L;
#else
(xs - hh) + hs + hl - AX -> (hl - (he + t2)) + (t2 - (al + Db)) + (al - (xe + t1))
  + (t1 - (Alo - Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L;
#endif
((xs - hh) + hs + hl - AX) / AX -> ((xs - hh) + hs + hl - AX) / (R * L);
#if north_small north_large
xs + al - (AX + DL) -> (al - (xe + t1)) + (t1 - (Alo + Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L
  + (Da + Db - DL);
#else
xs + al - (AX - DL) -> (al - (xe + t1)) + (t1 - (Alo - Db)) + (Alo - (Rb * L + pe)) + (Ra + Rb - R) * L
  - (Da + Db - DL);
#endif
#endif
#endif
