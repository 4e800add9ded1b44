# proves: bound.easting
# easting = (lambda - lambda0) K pi'/180 (src/exact/forward_steps.hpp,
# easting_fast): the difference as the pair dh + dl of an exact two-sum,
# times K (operator*(dd, double): ph = RN(dh K), its exact remainder pl,
# MAD(dl, K, pl), an exact ordered sum), times R = Rh + Rl
# (operator*(dd, dd): RN(xh Rh), its exact remainder, MAD(xh, Rl, xl Rh),
# an exact ordered sum). The claim is the rounding test's (Ziv's form):
# |vh + vl - E| <= bound vh.
# Hypotheses: dh and K in [1, 2] stand for every moderate difference and
# K (the relative error is the same at 2^j dh and 2^k K while no part
# underflows, which easting() ensures: both within 2^-800 .. 2^800, K
# within 2^-100 .. 2^100); |dl| <= ulp(dh)/2 (a two-sum); R = pi'/180
# exactly, within 2^-107 of Rh + Rl (constants.sollya checks it).
@rnd = float<ieee_64, ne>;
Rh = @constant.radians_per_degree.a@;
Rl = @constant.radians_per_degree.b@;
dh = rnd(dh_);
dl = rnd(dl_);
K = rnd(K_);
ph = rnd(dh * K);
pl = dh * K - ph;
t1 = MAD(dl, K, pl);
xh = rnd(ph + t1);
xl = ph + t1 - xh;
qh = rnd(xh * Rh);
ql = xh * Rh - qh;
m = MAD(xh, Rl, rnd(xl * Rh));
t2 = rnd(ql + m);
vh = rnd(qh + t2);
vl = qh + t2 - vh;
E = (dh + dl) * K * R;
{ dh in [1, 2] /\ |dl| <= 1b-53 /\ K in [1, 2] /\ R in [0.0174, 0.0175] /\
  |(Rh + Rl - R) / R| <= 1b-107
  -> |(vh + vl - E) / vh| <= @bound.easting@ }
vh + vl - E -> (dh + dl) * K * (Rh + Rl - R) + (t1 - (dl * K + pl)) * (Rh + Rl) - xl * Rl
               + (t2 - (ql + m)) + (m - (xh * Rl + xl * Rh));
(vh + vl - E) / vh -> ((vh + vl - E) / E) * (E / vh);
(vh + vl - E) / E -> (Rh + Rl - R) / R + ((t1 - (dl * K + pl)) * (Rh + Rl) - xl * Rl
               + (t2 - (ql + m)) + (m - (xh * Rl + xl * Rh))) / E;
