# checks: the hypotheses of n2.g and w.g: e atanh(s)'s three parts, and its two dd forms
# binades: large 3 31
# binades: small 8 225
# cases: tiny near0
# e atanh(s) as lead + next + rest (src/exact/fast.hpp, e_atanh_parts):
# e s and s^2 as exact pairs, s^2/3 from third_hi by an exact product
# and its low part t_lo (with third_lo), e s^3/3 as the exact pair next +
# c.e, the low parts summed into low, and the tail e s^5 P(s^2) by
# Estrin's scheme in s^2's leading part, fused into low. The exact value
# is e A(s), A(s) = s + s^3 (third_hi + third_lo) + s^5 P(s^2), A's
# coefficients as stored (atanh.sollya bounds A - atanh). The same
# quantity as w takes it, in two dd forms: e_atanh's (the parts by two
# ordered two-sums, w_step) and the first pass's (atanh_small(s), with its
# own low parts and the same tail, by two ordered two-sums, then times e
# by an exact product and a MAD). Claims, for e s > 0 (every step is odd
# in s), relative to e s: the parts' error and the sizes n2.g takes of
# next and rest (cases large, small), the dd forms' errors (large; below
# s = 2^-32 as an absolute bound, case near0); for s below 2^-900, where
# e s may underflow, absolute bounds (tiny). Above 2^-32 each
# binade of s is a case of its own (2^-k-1 <= s <= 2^-k, case large),
# below it each four (2^-4k-4 <= s <= 2^-4k, case small), so that Gappa's
# intervals stay narrow.
# Hypotheses:
# - e within the three ellipsoids' 0.0818 .. 0.0821, s within 0.0825;
# - each product's remainder x y - p exact, but where it underflows
#   (s below 2^-200): there an FMA rounds it, and Dekker's product
#   (without FMA) is within a few units of 2^-1074 of it; the d terms
#   (|d| <= 2^-1072) cover both;
# - the mean value theorem for y^2 P(y), whose derivative is below y/2
#   on [0, 0.0069] (atanh.sollya): |x^2 P(x) - S2^2 P(S2)| <= 2^-54 S2^2
#   for x = RN(s^2) and S2 = s^2, |x - S2| <= 2^-53 S2, that is below
#   2^-(4k+54) for s <= 2^-k, and 2^-68 for s <= 0.0825 (for s below 2^-511, where s^2 underflows,
#   |x - S2| <= 2^-1074 and the difference is below 2^-1080).
@rnd = float<ieee_64, ne>;
s = rnd(s_);
e = rnd(e_);
th = @fast.third_hi@;
tl = @fast.third_lo@;
c0 = @fast.atanh_tail.0@;
c1 = @fast.atanh_tail.1@;
c2 = @fast.atanh_tail.2@;
c3 = @fast.atanh_tail.3@;
c4 = @fast.atanh_tail.4@;
c5 = @fast.atanh_tail.5@;
c6 = @fast.atanh_tail.6@;
c7 = @fast.atanh_tail.7@;
c8 = @fast.atanh_tail.8@;
esh = rnd(e * s);
ese = e * s - esh + d1;
sqh = rnd(s * s);
sqe = s * s - sqh + d2;
tsh = rnd(sqh * th);
tse = sqh * th - tsh + d3;
tlo = rnd(tse + MAD(sqe, th, rnd(sqh * tl)));
ch = rnd(esh * tsh);
ce = esh * tsh - ch + d4;
low = rnd(rnd(ese + ce) + MAD(esh, tlo, rnd(ese * tsh)));
p0 = MAD(c1, sqh, c0);
p1 = MAD(c3, sqh, c2);
p2 = MAD(c5, sqh, c4);
p3 = MAD(c7, sqh, c6);
x2 = rnd(sqh * sqh);
q0 = MAD(p1, x2, p0);
q1 = MAD(p3, x2, p2);
x4 = rnd(x2 * x2);
r0 = MAD(q1, x4, q0);
x8 = rnd(x4 * x4);
P = MAD(c8, x8, r0);
m1 = rnd(esh * sqh);
M = rnd(m1 * sqh);
rest = MAD(M, P, low);
# e_atanh(s, e), w_step's dd: two ordered two-sums
as1 = rnd(esh + ch);
ae1 = esh + ch - as1;
rl1 = rnd(ae1 + rest);
rs = rnd(as1 + rl1);
re = as1 + rl1 - rs;
# atanh_small(s), then the first pass's e A: its own low parts, the same
# tail polynomial, two ordered two-sums, and the product by e
tlo2 = MAD(sqe, th, MAD(sqh, tl, tse));
c2h = rnd(s * tsh);
c2e = s * tsh - c2h + d5;
clo = MAD(s, tlo2, c2e);
m2 = rnd(rnd(s * sqh) * sqh);
tail = MAD(m2, P, clo);
a2s = rnd(s + c2h);
a2e = s + c2h - a2s;
rl2 = rnd(a2e + tail);
Ah = rnd(a2s + rl2);
Al = a2s + rl2 - Ah;
aeh = rnd(Ah * e);
aee = Ah * e - aeh + d6;
vlo = MAD(Al, e, aee);
# P's polynomial at x = sqh, exactly, in Estrin's shape
x2x = sqh * sqh;
x4x = x2x * x2x;
x8x = x4x * x4x;
p0x = c1 * sqh + c0;
p1x = c3 * sqh + c2;
p2x = c5 * sqh + c4;
p3x = c7 * sqh + c6;
q0x = p1x * x2x + p0x;
q1x = p3x * x2x + p2x;
r0x = q1x * x4x + q0x;
PXx = c8 * x8x + r0x;
# A(s) and e A(s), exactly
S2 = s * s;
PX = c0 + S2 * (c1 + S2 * (c2 + S2 * (c3 + S2 * (c4 + S2 * (c5 + S2 * (c6 + S2 * (c7 + S2 * c8)))))));
A2 = s + s * S2 * (th + tl) + s * S2 * S2 * PX;
EA = e * A2;
{ e in [0.0818, 0.0821] /\ |d1| <= 1b-1072 /\ |d2| <= 1b-1072 /\ |d3| <= 1b-1072 /\ |d4| <= 1b-1072
  /\ |d5| <= 1b-1072 /\ |d6| <= 1b-1072
#if tiny
  /\ s in [0, 1b-900] /\ |sqh * sqh * PXx - S2 * S2 * PX| <= 1b-1080
  -> |esh + ch + rest - EA| <= 1b-1000 /\ |esh| <= 1b-900 /\ |ch| <= 1b-1000 /\ |rest| <= 1b-950
     /\ |rs + re - EA| <= 1b-1000 /\ |aeh + vlo - EA| <= 1b-1000 }
#else
#if near0
  /\ s in [0, 1b-32] /\ |sqh * sqh * PXx - S2 * S2 * PX| <= 1b-182
  -> |rs + re - EA| <= 1b-130 /\ |aeh + vlo - EA| <= 1b-130 }
#else
#if large
  /\ s in [1b-@k:k+1@, 1b-@k:k@] /\ s <= 0.0825 /\ |sqh * sqh * PXx - S2 * S2 * PX| <= 1b-@k:max(4*k+54,68)@
#else
  /\ s in [1b-@k:4*k+4@, 1b-@k:4*k@] /\ |sqh * sqh * PXx - S2 * S2 * PX| <= 1b-@k:min(16*k+54,1080)@
#endif
#if large
  -> |(esh + ch + rest - EA) / (e * s)| <= 0x1.ap-67 /\ |rest / (e * s)| <= 1b-16 /\ ch / (e * s) in [0, 0.0025]
     /\ |(rs + re - EA) / (e * s)| <= 0x1.cp-67 /\ |(aeh + vlo - EA) / (e * s)| <= 0x1.cp-67 }
#else
  -> |(esh + ch + rest - EA) / (e * s)| <= 1b-100 /\ |rest / (e * s)| <= 1b-48 /\ ch / (e * s) in [0, 1b-61] }
#endif
#endif
#endif
ese - (e * s - esh) -> d1;
sqe - (S2 - sqh) -> d2;
tse - (sqh * th - tsh) -> d3;
ce - (esh * tsh - ch) -> d4;
c2e - (s * tsh - c2h) -> d5;
aee - (Ah * e - aeh) -> d6;
#if small
#else
# (the two dd forms' hints: small claims neither)
rs + re - EA -> (rl1 - (ae1 + rest)) + (esh + ch + rest - EA);
aeh + vlo - EA -> (vlo - fma(Al, e, aee)) + (aee - (Ah * e - aeh)) + e * (Ah + Al - A2);
Ah + Al - A2 -> (rl2 - (a2e + tail)) + (tail - fma(m2, P, clo)) + (clo - fma(s, tlo2, c2e)) + (c2e - (s * tsh - c2h))
  + s * (tlo2 - (tse + sqh * tl + sqe * th)) + s * (tse - (sqh * th - tsh)) + s * th * (sqe - (S2 - sqh))
  + s * tl * (sqh - S2) + (m2 - s * sqh * sqh) * P + s * sqh * sqh * (P - PXx) + s * (sqh * sqh * PXx - S2 * S2 * PX);
tlo2 - (tse + sqh * tl + sqe * th) -> (tlo2 - fma(sqe, th, MAD(sqh, tl, tse))) + (MAD(sqh, tl, tse) - (sqh * tl + tse));
m2 - s * sqh * sqh -> (m2 - rnd(s * sqh) * sqh) + (rnd(s * sqh) - s * sqh) * sqh;
#endif
esh + ch + rest - EA -> (rest - fma(M, P, low)) + (low - (ese + ce + esh * tlo + ese * tsh))
  + (ese - (e * s - esh)) * (1 + tsh) + (ce - (esh * tsh - ch)) + esh * (tlo - (tse + sqe * th + sqh * tl))
  + esh * (tse - (sqh * th - tsh)) + esh * th * (sqe - (S2 - sqh)) - esh * (S2 - sqh) * tl
  - (e * s - esh) * (S2 * (th + tl) - tsh) + (M - esh * sqh * sqh) * P + esh * sqh * sqh * (P - PXx)
  + esh * (sqh * sqh * PXx - S2 * S2 * PX) - (e * s - esh) * S2 * S2 * PX;
low - (ese + ce + esh * tlo + ese * tsh) -> (low - (rnd(ese + ce) + MAD(esh, tlo, rnd(ese * tsh)))) + (rnd(ese + ce) - (ese + ce))
  + (MAD(esh, tlo, rnd(ese * tsh)) - (esh * tlo + rnd(ese * tsh))) + (rnd(ese * tsh) - ese * tsh);
tlo - (tse + sqe * th + sqh * tl) -> (tlo - (tse + MAD(sqe, th, rnd(sqh * tl)))) + (MAD(sqe, th, rnd(sqh * tl)) - (sqe * th + rnd(sqh * tl)))
  + (rnd(sqh * tl) - sqh * tl);
M - esh * sqh * sqh -> (M - m1 * sqh) + (m1 - esh * sqh) * sqh;
P - PXx -> (P - fma(c8, x8, r0)) + c8 * (x8 - x8x) + (r0 - r0x);
r0 - r0x -> (r0 - fma(q1, x4, q0)) + (x4 - x4x) * q1 + x4x * (q1 - q1x) + (q0 - q0x);
q1 - q1x -> (q1 - fma(p3, x2, p2)) + (x2 - x2x) * p3 + x2x * (p3 - p3x) + (p2 - p2x);
q0 - q0x -> (q0 - fma(p1, x2, p0)) + (x2 - x2x) * p1 + x2x * (p1 - p1x) + (p0 - p0x);
x8 - x8x -> (x8 - x4 * x4) + (x4 - x4x) * (x4 + x4x);
x4 - x4x -> (x4 - x2 * x2) + (x2 - x2x) * (x2 + x2x);
#if large
$ s in 4;
#endif
