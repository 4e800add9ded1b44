# checks: longitude.g
# The quotient easting / K of longitude_fast (src/exact/inverse_outputs.hpp)
# as q + r: y = RN(1/K), q = RN(easting y), q K as the exact pair ps + pe
# (two_prod), the remainder easting - ps (exact, Sterbenz: q K is within
# 2^-51 of easting; kept as a rounding here, which only widens the bound)
# minus pe, rounded, times y, rounded. What longitude.g takes as its
# hypotheses: |q + r - Q| <= 2^-107 and |r| <= 0x1.2p-56, where
# |Q| = |easting / K| <= 0.03493.
# Hypotheses: K in [1, 2] stands for every K of 2^-100 .. 2^100 (easting
# and K scaled by the same power of 2 leave q and r as they are); the
# quotient within the range of longitude.g's two cases, which scaling by
# powers of 2 reaches from any moderate easting (longitude.g says how).
@rnd = float<ieee_64, ne>;
K = rnd(K_);
E = rnd(E_);
y = rnd(1 / K);
q = rnd(E * y);
ps = rnd(q * K);
pe = q * K - ps;
d = rnd(E - ps);
r = rnd(rnd(d - pe) * y);
R0 = E - q * K;
Q = E / K;
{ K in [1, 2] /\ E / K in [-0.03493, 0.03493] /\ E in [-0.06986, 0.06986]
  -> |q + r - Q| <= 1b-107 /\ |r| <= 0x1.2p-56 }
# Q = q + R0 / K exactly: r's error is its two roundings and y's, R0's
# size that of q's and y's.
q + r - Q -> r - R0 / K;
r - R0 / K -> (r - rnd(d - pe) * y) + (rnd(d - pe) - R0) * y + R0 * (y - 1 / K);
rnd(d - pe) - R0 -> (rnd(d - pe) - (d - pe)) + (d - (E - ps));
R0 -> -((q - E * y) * K + E * (y * K - 1));
y * K - 1 -> (y - 1 / K) * K;
r -> (r - R0 / K) + R0 / K;
