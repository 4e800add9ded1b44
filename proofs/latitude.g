# proves: bound.latitude
# latitude = phi 180/pi' (src/exact/inverse_outputs.hpp, latitude()): the
# dd constant D = Dh + Dl times the double phi, as operator*(dd, double)
# computes it: ph = RN(Dh phi) with its exact remainder pl (two_prod), the
# low part MAD(Dl, phi, pl), and the ordered sum (fast_two_sum, exact: its
# first term is the larger). The claim is the rounding test's (Ziv's form,
# relative to the fast value's leading part vh): |vh + vl - E| <= bound vh.
# Hypotheses: phi in [1, 2] stands for every |phi| >= 2^-900, the relative
# error being the same at phi 2^k while no part underflows; D = 180/pi'
# exactly, within 2^-107 of Dh + Dl (constants.sollya checks it).
@rnd = float<ieee_64, ne>;
Dh = @constant.degrees_per_radian.a@;
Dl = @constant.degrees_per_radian.b@;
phi = rnd(phi_);
ph = rnd(Dh * phi);
pl = Dh * phi - ph;
t = MAD(Dl, phi, pl);
vh = rnd(ph + t);
vl = ph + t - vh;
E = D * phi;
{ phi in [1, 2] /\ D in [57, 58] /\ |(Dh + Dl - D) / D| <= 1b-107
  -> |(vh + vl - E) / vh| <= @bound.latitude@ }
vh + vl - E -> (t - (Dl * phi + pl)) + (Dh + Dl - D) * phi;
(vh + vl - E) / vh -> ((vh + vl - E) / E) * (E / vh);
(vh + vl - E) / E -> (t - (Dl * phi + pl)) / E + (Dh + Dl - D) / D;
