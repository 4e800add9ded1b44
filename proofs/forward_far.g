# checks: MT's sine beyond 80 degrees, for forward_s's proof in inverse_s.g
# cases: north south
# sin A beyond 80 degrees (src/exact/forward_steps.hpp, angles_fast): from
# the half angle to the pole z (north: z = b pi'/360 - delta; south: u =
# b pi'/360, b = 90 - |phi| exact), sin A = cos(2z + delta) or -cos(2u -
# delta), as
#   c2 = C C - S S,  s2 = 2 S C,  cosine = c2 + c2 cd_lo -+ s2 sd
# from the table's S = sin z and C = cos z (dd products and sums as
# double_double.hpp forms them: operator*(dd, dd), operator*(dd, double),
# operator+(dd, dd), the last two-sum of each exact), cos delta = 1 +
# cd_lo and sin delta to a double sd. The claim, relative to |sin A| >=
# cos(0.1746 + delta) > 0.98: |cosine - sin A| <= 2^-68.2, absolute.
# Hypotheses:
# - z (or u) in [0, 0.0873] (b <= 10 degrees), S and C within 2^-69 of
#   sin z and cos z, relative (rotate.g: cases entry and zerocos for the
#   cosine and the sine at k >= 1, fsin at k = 0; z's low part is the
#   dd's, below 2^-53 z); SZ and CZ stand for sin z and cos z, with SZ in
#   [0, 0.0873] and CZ in [0.996, 1];
# - z itself is the dd the code forms (two dd products and a dd
#   difference, within 2^-104 of b pi'/360, absolute 2^-107): it moves the
#   sine by 2 sin(2z -+ delta) 2^-107 < 2^-108, added to the claim's
#   target below;
# - cd_lo within 2^-130 of cos delta - 1, sd within 2^-91 of sin delta
#   (constants.sollya).
@rnd = float<ieee_64, ne>;
cdl = @constant.cos_delta.b@;
sd = @constant.sin_delta.a@;
Sh = rnd(Sh_);
Sl = rnd(Sl_);
Ch = rnd(Ch_);
Cl = rnd(Cl_);
# C C: operator*(dd, dd)
ccp = rnd(Ch * Ch);
cce = Ch * Ch - ccp;
ccm = MAD(Ch, Cl, rnd(Cl * Ch));
cct = rnd(cce + ccm);
cch = rnd(ccp + cct);
ccl = ccp + cct - cch;
# S S
ssp = rnd(Sh * Sh);
sse = Sh * Sh - ssp;
ssm = MAD(Sh, Sl, rnd(Sl * Sh));
sst = rnd(sse + ssm);
ssh = rnd(ssp + sst);
ssl = ssp + sst - ssh;
# c2 = C C - S S: operator+(dd, dd) with -S S
a1s = rnd(cch - ssh);
a1e = cch - ssh - a1s;
a2s = rnd(ccl - ssl);
a2e = ccl - ssl - a2s;
a3t = rnd(a1e + a2s);
a3s = rnd(a1s + a3t);
a3e = a1s + a3t - a3s;
a4t = rnd(a3e + a2e);
c2h = rnd(a3s + a4t);
c2l = a3s + a4t - c2h;
# S C, doubled exactly
scp = rnd(Sh * Ch);
sce = Sh * Ch - scp;
scm = MAD(Sh, Cl, rnd(Sl * Ch));
sct = rnd(sce + scm);
sch = rnd(scp + sct);
scl = scp + sct - sch;
s2h = 2 * sch;
s2l = 2 * scl;
# s2 sd: operator*(dd, double), negated (north) or not (south)
shp = rnd(s2h * sd);
she = s2h * sd - shp;
sht = MAD(s2l, sd, she);
shh = rnd(shp + sht);
shl = shp + sht - shh;
# c2 cd_lo: operator*(dd, double)
cdp = rnd(c2h * cdl);
cde = c2h * cdl - cdp;
cdt = MAD(c2l, cdl, cde);
cdh = rnd(cdp + cdt);
cdl2 = cdp + cdt - cdh;
# c2 + c2 cd_lo: operator+(dd, dd)
b1s = rnd(c2h + cdh);
b1e = c2h + cdh - b1s;
b2s = rnd(c2l + cdl2);
b2e = c2l + cdl2 - b2s;
b3t = rnd(b1e + b2s);
b3s = rnd(b1s + b3t);
b3e = b1s + b3t - b3s;
b4t = rnd(b3e + b2e);
bh = rnd(b3s + b4t);
bl = b3s + b4t - bh;
# + shift: operator+(dd, dd)
#if north
gh = -shh;
gl = -shl;
#else
gh = shh;
gl = shl;
#endif
d1s = rnd(bh + gh);
d1e = bh + gh - d1s;
d2s = rnd(bl + gl);
d2e = bl + gl - d2s;
d3t = rnd(d1e + d2s);
d3s = rnd(d1s + d3t);
d3e = d1s + d3t - d3s;
d4t = rnd(d3e + d2e);
vh = rnd(d3s + d4t);
vl = d3s + d4t - vh;
# the exact sine: cos 2z cos delta -+ sin 2z sin delta
#if north
TARGET = (CZ * CZ - SZ * SZ) * CD - 2 * SZ * CZ * SD;
#else
TARGET = (CZ * CZ - SZ * SZ) * CD + 2 * SZ * CZ * SD;
#endif
{ SZ in [0, 0.0873] /\ CZ in [0.996, 1] /\ Sh in [0, 0.0874] /\ Ch in [0.996, 1]
  /\ |Sl| <= 1b-57 /\ |Cl| <= 1b-53
  /\ |Sh + Sl - SZ| <= 0x1.66p-73 /\ |Ch + Cl - CZ| <= 1b-69
  /\ |1 + cdl - CD| <= 1b-130 /\ |sd - SD| <= 1b-91 /\ SD in [5.1e-12, 5.2e-12]
  -> |vh + vl - TARGET| <= 0x1.05p-68 }
# (the error, the parts of each step: the two-sums exact, the sums'
# middle roundings, the products' low parts)
vh + vl - TARGET -> (d4t - (d3e + d2e)) + (d3t - (d1e + d2s)) + (b4t - (b3e + b2e)) + (b3t - (b1e + b2s))
  + (cdt - (c2l * cdl + cde))
#if north
  - (sht - (s2l * sd + she))
#else
  + (sht - (s2l * sd + she))
#endif
  + (c2h + c2l - (CZ * CZ - SZ * SZ)) * (1 + cdl) + (CZ * CZ - SZ * SZ) * (1 + cdl - CD)
#if north
  - ((s2h + s2l) * sd - 2 * SZ * CZ * SD);
#else
  + ((s2h + s2l) * sd - 2 * SZ * CZ * SD);
#endif
c2h + c2l - (CZ * CZ - SZ * SZ) -> (a4t - (a3e + a2e)) + (a3t - (a1e + a2s))
  + (cch + ccl - CZ * CZ) - (ssh + ssl - SZ * SZ);
cch + ccl - CZ * CZ -> (cct - (cce + ccm)) + (ccm - (Ch * Cl + Cl * Ch)) - Cl * Cl
  + (Ch + Cl - CZ) * (Ch + Cl + CZ);
ssh + ssl - SZ * SZ -> (sst - (sse + ssm)) + (ssm - (Sh * Sl + Sl * Sh)) - Sl * Sl
  + (Sh + Sl - SZ) * (Sh + Sl + SZ);
(s2h + s2l) * sd - 2 * SZ * CZ * SD -> 2 * (sch + scl - SZ * CZ) * sd + 2 * SZ * CZ * (sd - SD);
sch + scl - SZ * CZ -> (sct - (sce + scm)) + (scm - (Sh * Cl + Sl * Ch)) - Sl * Cl
  + (Sh + Sl - SZ) * (Ch + Cl) + SZ * (Ch + Cl - CZ);
