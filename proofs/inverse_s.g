# proves: bound.inverse_s bound.forward_s
# cases: sine cosine reduction forward far
# s = e sin(phi) (src/exact/inverse_steps.hpp, inverse_s_fast): for
# |phi| <= 0.785 the table's sine of phi itself (case sine), beyond it
# the table's cosine of y = pi/2 - |phi|, y formed as a dd (case cosine;
# case reduction bounds y's error), and then the dd V = vh + vl times e:
# RN(vh e), its exact remainder, MAD(vl, e, remainder), an ordered
# two-sum. The claim is the rounding test's: |us + ul - S| <= bound |us|,
# S = e sin(phi) exactly. MT's s = e sin(A) (forward_steps.hpp,
# sine_and_n1) is the same product of the table's sine (case forward),
# whose bound is its own.
# Hypotheses:
# - e within the three ellipsoids' 0.0818 .. 0.0821; phi of at least
#   2^-900 in magnitude, or 0 (the latitudes MTinv's loop forms: then no
#   product underflows, and scaling V by a power of 2 scales every step,
#   so that vh in [1, 2] stands for every call; sin is odd);
# - the table's sine or cosine within 2^-69 of its exact value, relative
#   (rotate.g: the sine at hl = 0, the cosine at the hl y has), so |vl| <=
#   2^-52 vh (rotate's last sum is an ordered two-sum);
# - case cosine: y' = yh + yl, the dd of pi/2 - a (a = |phi|), within
#   2^-104.5 of pi/2 - a (case reduction), so |cos y' - sin a| <= 2^-104.5
#   (|cos'| <= 1), against sin a >= sin 0.785 > 0.7: below 2^-104 of it;
# - case reduction: half_pi's two parts within 2^-107 of pi/2, relative
#   (constants.sollya), so within 0x1.93p-107, and a in [0.785, pi'/2] (MTinv's latitudes reach
#   pi'/2, delta beyond pi/2: y' may be just below 0, and the last sum,
#   a fast two-sum, is modelled with all its roundings);
# - case forward: V within 2^-69 of sin y, y = k/256 + hs + hl the angle
#   the table's entry k is turned by (rotate.g: cases fentry, forigin,
#   fsin), and y within 2^-102 of |A|, relative (forward_angle.g), so
#   |sin y - sin |A|| <= 2^-102 |A| <= 2^-101.3 sin |A| (|A| < 1.4 < pi/2,
#   where sin x >= 2x/pi);
# - case far, beyond 80 degrees: V within 0x1.05p-68 of sin A, absolute
#   (forward_far.g), against |sin A| > 0.984: 0x1.0bp-68 relative.
@rnd = float<ieee_64, ne>;
#if reduction
a = rnd(a_);
hpa = @constant.half_pi.a@;
hpb = @constant.half_pi.b@;
ts = rnd(hpa - a);
te = hpa - a - ts;
ue = rnd(te + hpb);
yh = rnd(ts + ue);
z = rnd(yh - ts);
yl = rnd(ue - z);
{ a in [0.785, 1.5708] /\ |hpa + hpb - HP| <= 0x1.93p-107
  -> |yh + yl - (HP - a)| <= 0x1.6ap-105 }
yh + yl - (HP - a) -> (yh + yl - (ts + ue)) + (ue - (te + hpb)) + (hpa + hpb - HP);
yh + yl - (ts + ue) -> (yl - (ue - z)) - (z - (yh - ts));
yh - ts -> (yh - (ts + ue)) + ue;
ue - z -> (ts + ue - yh) - (z - (yh - ts));
#else
vh = rnd(vh_);
vl = rnd(vl_);
e = rnd(e_);
ps = rnd(vh * e);
pe = vh * e - ps;
m = MAD(vl, e, pe);
us = rnd(ps + m);
ul = ps + m - us;
S = e * SINPHI;
{ vh in [1, 2] /\ |vl| <= 1b-52 /\ e in [0.0818, 0.0821] /\ SINPHI in [0.99, 2.01]
#if far
  /\ |(vh + vl - COSY) / COSY| <= 0x1.0bp-68
#else
  /\ |(vh + vl - COSY) / COSY| <= 1b-69
#endif
#if sine far
  /\ COSY - SINPHI in [0, 0]
#endif
#if cosine
  /\ |(COSY - SINPHI) / SINPHI| <= 1b-104
#endif
#if forward
  /\ |(COSY - SINPHI) / SINPHI| <= 1b-101
#endif
#if forward far
  -> |(us + ul - S) / us| <= @bound.forward_s@ }
#else
  -> |(us + ul - S) / us| <= @bound.inverse_s@ }
#endif
(us + ul - S) / us -> ((us + ul - S) / S) / (1 + (us - S) / S);
(us - S) / S -> (us + ul - S) / S - ul / S;
(us + ul - S) / S -> (m - fma(vl, e, pe)) / S + ((vh + vl - COSY) / COSY) * (1 + (COSY - SINPHI) / SINPHI)
  + (COSY - SINPHI) / SINPHI;
#endif
