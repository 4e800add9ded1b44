# proves: bound.K
# K = c C0 / sqrt(1 + e'^2 C0^2) (src/exact/radius.hpp, k_fast): c C0 as
# the exact pair cch + cce; v + vlo = e'^2 C0^2 from two exact products and
# MAD(ae, C0, be); u = 1/sqrt(1 + v) - 1 as hs + ulo, its head
# -v/2 + 3/8 v^2 by exact products and an ordered two-sum, its tail
# v^3 P(v) by Estrin's scheme in doubles, the low parts by MADs; then
# c C0 (1 + u) by add_product_pair (fused: two FMAs; unfused: an exact
# product and an ordered two-sum) and the low parts' MADs, and an ordered
# two-sum. The claim is Ziv's test's: |rh + rl - K| <= bound rh.
# Hypotheses:
# - C0 in [2^-400, 1] (K() takes |C0| as the cosine gives it, the sign
#   changing nothing) and e'^2 within the three ellipsoids' 0.00673 ..
#   0.00675: then v <= 0.0068;
# - c C0 as cch + cce with cch in [1, 2] and |cce| <= ulp(cch)/2: the
#   error relative to c C0 is the same at every binary exponent of c C0,
#   and taking its mantissa apart from v's only widens the ranges;
# - F = 1/sqrt(1 + vv), vv = e'^2 C0^2 exactly: |1 + U(vv) - F| <= 2^-81
#   for the series U to v^10 (k.sollya), and F in [0.996, 1];
# - |v^3 P(v) - vv^3 P(vv)| <= 2^-74, by the mean value theorem: the
#   derivative of x^3 P(x) is below 2^-14 on [0, 0.0069] (k.sollya) and
#   |v - vv| <= 2^-60 (proven below);
# - the ordered two-sums' remainders exact (Dekker: the first term is the
#   larger, which the ranges give).
@rnd = float<ieee_64, ne>;
C0 = rnd(C0_);
ep2 = rnd(ep2_);
cch = rnd(cch_);
cce = rnd(cce_);
ah = rnd(ep2 * C0);
ae = ep2 * C0 - ah;
v = rnd(ah * C0);
be = ah * C0 - v;
vlo = MAD(ae, C0, be);
sq = rnd(v * v);
sqe = v * v - sq;
p01 = MAD(35/128, v, -5/16);
p23 = MAD(231/1024, v, -63/256);
p45 = MAD(6435/32768, v, -429/2048);
p67 = MAD(46189/262144, v, -12155/65536);
p03 = MAD(p23, sq, p01);
p47 = MAD(p67, sq, p45);
v4 = rnd(sq * sq);
P = MAD(p47, v4, p03);
p01x = fma(35/128, v, -5/16);
p23x = fma(231/1024, v, -63/256);
p45x = fma(6435/32768, v, -429/2048);
p67x = fma(46189/262144, v, -12155/65536);
p03x = (v * v) * p23x + p01x;
p47x = (v * v) * p67x + p45x;
Px = ((v * v) * (v * v)) * p47x + p03x;
t1 = rnd(v * sq);
tail = rnd(t1 * P);
q2s = rnd(0.375 * sq);
q2e = 0.375 * sq - q2s;
hs = rnd(-0.5 * v + q2s);
he = -0.5 * v + q2s - hs;
m1 = MAD(2 * v, vlo, sqe);
m2 = MAD(0.375, m1, tail);
m3 = MAD(-0.5, vlo, m2);
s1 = rnd(he + q2e);
ulo = rnd(s1 + m3);
uc = hs + ulo;
y = cch * hs + cch;
#if FUSED
ms = rnd(y);
me = rnd(fma(cch, hs, rnd(cch - ms)));
#else
pps = rnd(cch * hs);
ppe = cch * hs - pps;
ms = rnd(cch + pps);
se = cch + pps - ms;
me = rnd(se + ppe);
#endif
m5 = MAD(cce, hs, cce);
m4 = MAD(cch, ulo, m5);
low = rnd(me + m4);
rh = rnd(ms + low);
rl = ms + low - rh;
X = cch + cce;
vv = ep2 * C0 * C0;
Pex = fma(35/128, vv, -5/16) + (vv * vv) * fma(231/1024, vv, -63/256)
  + ((vv * vv) * (vv * vv)) * (fma(6435/32768, vv, -429/2048) + (vv * vv) * fma(46189/262144, vv, -12155/65536));
U = -vv/2 + 3/8*vv*vv + vv*vv*vv*Pex;
{ C0 in [1b-400, 1] /\ ep2 in [0.00673, 0.00675] /\ cch in [1, 2] /\ |cce| <= 1b-53
  /\ F in [0.996, 1] /\ |1 + U - F| <= 1b-81 /\ |v * v * v * Px - vv * vv * vv * Pex| <= 1b-74
  -> |v - vv| <= 1b-60
#if FUSED
  /\ rnd(cch - ms) - (cch - ms) in [0, 0]
#endif
  /\ |(rh + rl - X * F) / rh| <= @bound.K@ }
P - Px -> (P - fma(p47, v4, p03)) + (v4 - sq * sq) * p47 + (sq * sq - (v * v) * (v * v)) * p47 + ((v * v) * (v * v)) * (p47 - p47x) + (p03 - p03x);
p47 - p47x -> (p47 - fma(p67, sq, p45)) + (sq - v * v) * p67 + (v * v) * (p67 - p67x) + (p45 - p45x);
p03 - p03x -> (p03 - fma(p23, sq, p01)) + (sq - v * v) * p23 + (v * v) * (p23 - p23x) + (p01 - p01x);
vlo - (vv - v) -> vlo - fma(ae, C0, be);
v + vlo - vv -> vlo - fma(ae, C0, be);
v - vv -> -vlo + (vlo - fma(ae, C0, be));
tail - v * v * v * Px -> (tail - t1 * P) + (t1 - v * sq) * P + v * (sq - v * v) * P + (v * v * v) * (P - Px);
uc - U -> (ulo - (s1 + m3)) + (s1 - (he + q2e)) + (m3 - fma(-0.5, vlo, m2))
  + (-0.5) * (v + vlo - vv) + 0.375 * ((v + vlo - vv) * (v + vlo + vv) - vlo * vlo)
  + (tail - v * v * v * Px) + (v * v * v * Px - vv * vv * vv * Pex)
  + 0.375 * (m1 - fma(2 * v, vlo, sqe)) + (m2 - fma(0.375, m1, tail));
#if FUSED
cch - ms -> -(ms - y) - cch * hs;
me - (y - ms) -> (me - fma(cch, hs, rnd(cch - ms))) + (rnd(cch - ms) - (cch - ms));
fma(cch, hs, rnd(cch - ms)) -> (y - ms) + (rnd(cch - ms) - (cch - ms));
#else
me - (y - ms) -> me - (se + ppe);
#endif
(rh + rl - X * F) / rh -> ((rh + rl - X * F) / (X * F)) * ((X * F) / rh);
(rh + rl - X * F) / (X * F) -> ((uc - U) + (1 + U - F)) / F
  + ((me - (y - ms)) + (low - (me + m4)) + (m4 - fma(cch, ulo, m5)) + (m5 - fma(cce, hs, cce)) - cce * ulo) / (X * F);
