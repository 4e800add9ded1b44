# proves: bound.longitude
# cases: dominant meridian
# longitude = easting / K 180/pi' + lambda0 (src/exact/inverse_outputs.hpp,
# longitude_fast): the quotient as q + r (longitude_quotient.g), q D as the
# exact pair ah + ae (two_prod with Dh), the low part MAD(q, Dl,
# MAD(r, Dh, ae)), the exact two-sum ss + se of ah and lambda0, and the
# sum ss + RN(se + alo) by a fast two-sum, modelled with all three of its
# roundings: it is exact where ss is the larger, and where the sum
# cancels below alo its error is still that of a few roundings of alo.
# The claim is the rounding test's: |vs + ve - X| <= bound size, size =
# RN(|ah| + |lambda0|).
# Hypotheses:
# - scaling easting and lambda0 by one power of 2 scales every step (no
#   part underflows or overflows: longitude() scales the arguments into
#   2^-800 .. 2^800), and negating both negates them: so q in
#   [0.01746, 0.03492) (ah in [1, 2)) with |lambda0| <= 1 (case
#   dominant), or else, scaled once more, lambda0 in [1, 2) with
#   |q| <= 0.03492 (case meridian) stands for every call; in both the
#   size is at least 1;
# - |q + r - Q| <= 2^-107 and |r| <= 0x1.2p-56, Q = easting / K exactly
#   (longitude_quotient.g);
# - D = 180/pi' exactly, within 2^-107 of Dh + Dl (constants.sollya).
@rnd = float<ieee_64, ne>;
Dh = @constant.degrees_per_radian.a@;
Dl = @constant.degrees_per_radian.b@;
q = rnd(q_);
r = rnd(r_);
cm = rnd(cm_);
ah = rnd(q * Dh);
ae = q * Dh - ah;
m1 = MAD(r, Dh, ae);
alo = MAD(q, Dl, m1);
ss = rnd(ah + cm);
se = ah + cm - ss;
u = rnd(se + alo);
vs = rnd(ss + u);
z = rnd(vs - ss);
ve = rnd(u - z);
X = Q * D + cm;
size = rnd(|ah| + |cm|);
{ D in [57, 58] /\ |(Dh + Dl - D) / D| <= 1b-107 /\ |q + r - Q| <= 1b-107 /\ |r| <= 0x1.2p-56 /\
#if dominant
  q in [0.01746, 0.03492] /\ cm in [-1, 1]
#else
  q in [-0.03492, 0.03492] /\ cm in [1, 2]
#endif
  -> |(vs + ve - X) / size| <= @bound.longitude@ }
vs + ve - X -> (vs + ve - (ss + u)) + (u - (se + alo)) + (alo - (q * Dl + m1)) + (m1 - (r * Dh + ae))
               + (q + r - Q) * D + q * (Dh + Dl - D) + r * ((Dh + Dl - D) - Dl);
# The fast two-sum's error, whichever term is the larger: z's rounding
# and ve's.
vs + ve - (ss + u) -> (ve - (u - z)) - (z - (vs - ss));
vs - ss -> (vs - (ss + u)) + u;
u - z -> (ss + u - vs) - (z - (vs - ss));
# The size grows with lambda0 as the sum's roundings do: split it.
#if dominant
$ cm in 64;
#else
$ q in 64;
#endif
