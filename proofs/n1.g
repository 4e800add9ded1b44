# checks: n1's evaluation from the isometric table's rows, for bound.n1's proof in n1_total.g
# binades: entry 0 89
# binades: origin 9 63
# cases: tiny
# n1 = gd^-1(x) (src/exact/fast_gd.hpp, isometric_at) from the table point
# x_k = k/256 and h = hh + al (hh exact, al x's low part): the h^3 term
# and beyond in doubles (Estrin's scheme, and al's share of them to first
# order), S h and S T h^2/2 exact but for the low parts' products, an
# exact two-sum of N and S hh, an ordered one with the h^2 term, the low
# parts summed, an ordered two-sum (its sum, v2s + low, exact). Claims,
# relative to F = gd^-1(x_k + hh + al): 2^-70 at the entries k >= 1,
# four at a time, each entry's values within the four's range (case
# entry), and at k = 0 (N = 0, S = 1, T = 0 exactly, so that n1 is hh +
# RN(al + tail)) per binade of hh (case origin, from 2^-64), and
# absolute below it (tiny, hh <= 2^-64, where al may exceed hh: just
# south of the equator, x = A + delta cancels).
# Hypotheses:
# - hh in [-2^-9, 2^-9] (the nearest table point; at k = 0, 0 <= hh by
#   symmetry: gd^-1 is odd, and so is the evaluation);
# - al = RN(xe + RN(Alo +- Db)), |xe| <= 2^-53 |x| (a two-sum's error),
#   |Alo| <= 0x1.7p-53 |A| (forward_angle.g, case equator), |Db| <
#   2^-91.5: |al| <= 2^-51.9 (|A| + delta) + 2^-91.4, and |A| <= |x| +
#   delta. So |al| <= 2^-51 (k + 1)/256 at the entries k >= 1; at k = 0
#   (|x| = hh + al) |al| <= 2^-51 hh + 2^-87, and below hh = 2^-64,
#   where |A| is delta to 2^-26, 0x1.1p-89;
# - the entry as stored, and |(Q - F)/F| for the polynomial Q
#   the code evaluates at hh with al's first-order term, 2^-73 at k >= 1
#   and 2^-74.5 at k = 0 (isometric.sollya); below 2^-64 Q - F is al's
#   and hh's cubes, under 2^-250;
# - F in [(k - 1/2)/256, 2.45] (gd^-1 x >= x), or hh's binade at k = 0.
@rnd = float<ieee_64, ne>;
#if entry
Nh = rnd(Nh_);
Nl = rnd(Nl_);
Sh = rnd(Sh_);
Sl = rnd(Sl_);
Th = rnd(Th_);
Tl = rnd(Tl_);
g3 = rnd(g3_);
g4 = rnd(g4_);
g5 = rnd(g5_);
g6 = rnd(g6_);
g7 = rnd(g7_);
g8 = rnd(g8_);
g9 = rnd(g9_);
g10 = rnd(g10_);
#else
Nh = 0;
Nl = 0;
Sh = 1;
Sl = 0;
Th = 0;
Tl = 0;
g3 = @table.isometric.g3[0]@;
g4 = 0;
g5 = @table.isometric.g5[0]@;
g6 = 0;
g7 = @table.isometric.g7[0]@;
g8 = 0;
g9 = @table.isometric.g9[0]@;
g10 = 0;
#endif
hh = rnd(hh_);
al = rnd(al_);
s = Sh;
# the h^3 term and beyond, and al's share of them
h2 = rnd(hh * hh);
sqe = hh * hh - h2;
h4 = rnd(h2 * h2);
e1 = MAD(hh, g10, g9);
e2 = MAD(hh, g8, g7);
e3 = MAD(hh, g6, g5);
e4 = MAD(hh, g4, g3);
e5 = MAD(h2, e1, e2);
e6 = MAD(h2, e3, e4);
G = MAD(h4, e5, e6);
m1 = rnd(s * rnd(h2 * hh));
d1 = MAD(5 * hh, g5, 4 * g4);
d2 = MAD(hh, d1, rnd(3 * g3));
dl = rnd(rnd(rnd(s * h2) * al) * d2);
tail = MAD(m1, G, dl);
# S h and S T h^2/2
shs = rnd(Sh * hh);
she = Sh * hh - shs;
shm = MAD(Sh, al, rnd(Sl * hh));
shl = rnd(she + shm);
sts = rnd(Sh * Th);
ste = Sh * Th - sts;
stm = MAD(Sh, Tl, ste);
stl = MAD(Sl, Th, stm);
q2s = rnd(0.5 * sts * h2);
q2e = 0.5 * sts * h2 - q2s;
q2a = MAD(2 * hh, al, sqe);
q2b = MAD(sts, q2a, rnd(stl * h2));
q2l = MAD(0.5, q2b, q2e);
# the sums
v1s = rnd(Nh + shs);
v1e = Nh + shs - v1s;
v2s = rnd(v1s + q2s);
v2e = v1s + q2s - v2s;
lo1 = rnd(Nl + shl);
lo2 = rnd(lo1 + q2l);
lo3 = rnd(v1e + v2e);
lo4 = rnd(tail + lo3);
low = rnd(lo2 + lo4);
# the polynomial the code evaluates, exactly
N = Nh + Nl;
S = Sh + Sl;
T = Th + Tl;
GX = g3 + hh * (g4 + hh * (g5 + hh * (g6 + hh * (g7 + hh * (g8 + hh * (g9 + hh * g10))))));
DX = 3 * g3 + hh * (4 * g4 + hh * 5 * g5);
# (GX as the code groups it)
E1x = hh * g10 + g9;
E2x = hh * g8 + g7;
E3x = hh * g6 + g5;
E4x = hh * g4 + g3;
E5x = hh * hh * E1x + E2x;
E6x = hh * hh * E3x + E4x;
Q = N + S * (hh + al) + S * T / 2 * (hh * hh + 2 * hh * al) + s * hh * hh * hh * GX + s * hh * hh * al * DX;
{
#if entry
  |al| <= @k:Fraction(min(357, 4 * k + 4) + 1, 2**59)@
  /\ hh in [-1b-9, 1b-9] /\ F in [@k:Fraction(2 * max(1, 4 * k + 1) - 1, 512)@, 2.45] /\ |(Q - F) / F| <= 1b-73
  /\ Nh in @k:span("table.isometric.n1.hi", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Nl in @k:span("table.isometric.n1.lo", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Sh in @k:span("table.isometric.sec.hi", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Sl in @k:span("table.isometric.sec.lo", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Th in @k:span("table.isometric.tan.hi", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Tl in @k:span("table.isometric.tan.lo", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g3 in @k:span("table.isometric.g3", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g4 in @k:span("table.isometric.g4", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g5 in @k:span("table.isometric.g5", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g6 in @k:span("table.isometric.g6", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g7 in @k:span("table.isometric.g7", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g8 in @k:span("table.isometric.g8", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g9 in @k:span("table.isometric.g9", max(1, 4 * k + 1), 4 * k + 5)@
  /\ g10 in @k:span("table.isometric.g10", max(1, 4 * k + 1), 4 * k + 5)@
  -> |(v2s + low - F) / F| <= 1b-70 }
#endif
#if origin
  |al| <= @k:Fraction(1, 2**(k+51)) + Fraction(1, 2**87)@
  /\ hh in [1b-@k:k+1@, 1b-@k:k@] /\ F in [1b-@k:k+2@, 1b-@k:k-1@]
  /\ |(Q - F) / F| <= 0x1.6ap-75
  -> |(v2s + low - F) / F| <= 1b-70 }
#endif
#if tiny
  |al| <= 0x1.1p-89 /\ hh in [0, 1b-64] /\ |Q - F| <= 1b-250
  -> |v2s + low - F| <= 1b-139 }
#endif
# (the error: the sums' roundings, each product's, the terms the code
# leaves out, and the polynomial's own)
v2s + low - Q -> (low - (lo2 + lo4)) + (lo4 - (tail + lo3)) + (lo3 - (v1e + v2e)) + (lo2 - (lo1 + q2l))
  + (lo1 - (Nl + shl)) + (shl - (she + Sh * al + Sl * hh))
  + (q2l - (0.5 * (sts * (2 * hh * al + sqe) + stl * hh * hh) + q2e))
  + (tail - (s * hh * hh * hh * GX + s * hh * hh * al * DX))
  + 0.5 * (sts + stl - S * T) * (hh * hh + 2 * hh * al) - stl * hh * al - Sl * al;
#if entry origin
(v2s + low - F) / F -> (v2s + low - Q) / F + (Q - F) / F;
#endif
shl - (she + Sh * al + Sl * hh) -> (shl - (she + shm)) + (shm - (Sh * al + Sl * hh));
#if FUSED
shm - (Sh * al + Sl * hh) -> (shm - fma(Sh, al, rnd(Sl * hh))) + (rnd(Sl * hh) - Sl * hh);
#else
shm - (Sh * al + Sl * hh) -> (shm - (rnd(Sh * al) + rnd(Sl * hh))) + (rnd(Sh * al) - Sh * al) + (rnd(Sl * hh) - Sl * hh);
#endif
q2l - (0.5 * (sts * (2 * hh * al + sqe) + stl * hh * hh) + q2e) -> (q2l - (0.5 * q2b + q2e))
  + 0.5 * (q2b - (sts * q2a + stl * h2)) + 0.5 * sts * (q2a - (2 * hh * al + sqe)) + 0.5 * stl * (h2 - hh * hh);
sts + stl - S * T -> (stl - (Sl * Th + stm)) + (stm - (Sh * Tl + ste)) - Sl * Tl;
tail - (s * hh * hh * hh * GX + s * hh * hh * al * DX) -> (tail - (m1 * G + dl)) + (m1 - s * hh * hh * hh) * G
  + s * hh * hh * hh * (G - GX) + (dl - s * hh * hh * al * DX);
G - GX -> (G - (h4 * e5 + e6)) + (h4 - hh * hh * hh * hh) * e5 + hh * hh * hh * hh * (e5 - E5x) + (e6 - E6x);
h4 - hh * hh * hh * hh -> (h4 - h2 * h2) + (h2 - hh * hh) * (h2 + hh * hh);
e5 - E5x -> (e5 - (h2 * e1 + e2)) + (h2 - hh * hh) * e1 + hh * hh * (e1 - E1x) + (e2 - E2x);
e6 - E6x -> (e6 - (h2 * e3 + e4)) + (h2 - hh * hh) * e3 + hh * hh * (e3 - E3x) + (e4 - E4x);
m1 - s * hh * hh * hh -> (m1 - s * rnd(h2 * hh)) + s * (rnd(h2 * hh) - h2 * hh) + s * hh * (h2 - hh * hh);
dl - s * hh * hh * al * DX -> (dl - rnd(rnd(s * h2) * al) * d2) + (rnd(rnd(s * h2) * al) - rnd(s * h2) * al) * d2
  + (rnd(s * h2) - s * h2) * al * d2 + s * (h2 - hh * hh) * al * d2 + s * hh * hh * al * (d2 - DX);
d2 - DX -> (d2 - (hh * d1 + rnd(3 * g3))) + hh * (d1 - (5 * hh * g5 + 4 * g4)) + (rnd(3 * g3) - 3 * g3);
# (each MAD's own rounding: one, or the product's and the sum's)
#if FUSED
stl - (Sl * Th + stm) -> stl - fma(Sl, Th, stm);
stm - (Sh * Tl + ste) -> stm - fma(Sh, Tl, ste);
tail - (m1 * G + dl) -> tail - fma(m1, G, dl);
G - (h4 * e5 + e6) -> G - fma(h4, e5, e6);
e5 - (h2 * e1 + e2) -> e5 - fma(h2, e1, e2);
e6 - (h2 * e3 + e4) -> e6 - fma(h2, e3, e4);
e1 - E1x -> e1 - fma(hh, g10, g9);
e2 - E2x -> e2 - fma(hh, g8, g7);
e3 - E3x -> e3 - fma(hh, g6, g5);
e4 - E4x -> e4 - fma(hh, g4, g3);
d2 - (hh * d1 + rnd(3 * g3)) -> d2 - fma(hh, d1, rnd(3 * g3));
d1 - (5 * hh * g5 + 4 * g4) -> d1 - fma(5 * hh, g5, 4 * g4);
#else
stl - (Sl * Th + stm) -> (stl - (rnd(Sl * Th) + stm)) + (rnd(Sl * Th) - Sl * Th);
stm - (Sh * Tl + ste) -> (stm - (rnd(Sh * Tl) + ste)) + (rnd(Sh * Tl) - Sh * Tl);
tail - (m1 * G + dl) -> (tail - (rnd(m1 * G) + dl)) + (rnd(m1 * G) - m1 * G);
G - (h4 * e5 + e6) -> (G - (rnd(h4 * e5) + e6)) + (rnd(h4 * e5) - h4 * e5);
e5 - (h2 * e1 + e2) -> (e5 - (rnd(h2 * e1) + e2)) + (rnd(h2 * e1) - h2 * e1);
e6 - (h2 * e3 + e4) -> (e6 - (rnd(h2 * e3) + e4)) + (rnd(h2 * e3) - h2 * e3);
e1 - E1x -> (e1 - (rnd(hh * g10) + g9)) + (rnd(hh * g10) - hh * g10);
e2 - E2x -> (e2 - (rnd(hh * g8) + g7)) + (rnd(hh * g8) - hh * g8);
e3 - E3x -> (e3 - (rnd(hh * g6) + g5)) + (rnd(hh * g6) - hh * g6);
e4 - E4x -> (e4 - (rnd(hh * g4) + g3)) + (rnd(hh * g4) - hh * g4);
d2 - (hh * d1 + rnd(3 * g3)) -> (d2 - (rnd(hh * d1) + rnd(3 * g3))) + (rnd(hh * d1) - hh * d1);
d1 - (5 * hh * g5 + 4 * g4) -> (d1 - (rnd(5 * hh * g5) + 4 * g4)) + (rnd(5 * hh * g5) - 5 * hh * g5);
#endif
