# checks: exp_small on t's reduced argument where the reduction's two-sum is ordered, and on w's -e atanh(s)
# cases: t w
# exp r (src/exact/fast.hpp, exp_small) for v = vh + vl, |vh| <= 0.0055,
# |vl| <= 2^-61 (t_reduction_ordered.g; case t), or for w's v = -e
# atanh(s), |vh| <= 0.0068 and |vl| <= 2^-59 (e_atanh.g's two dd forms,
# their low parts within 2^-52 of 0.0068; case w): 1 + v + v^2/2 with v^2 exact and
# the ordered two-sums' remainders exact (Dekker), the tail v^3 Q(v) by
# Estrin's scheme, the low parts by MADs. Claim, for t.g and w.g: within
# 2^-74.9 (t) or 2^-73.4 (w, where v.lo, larger, is taken to first order)
# of exp(vh + vl), relative.
# Hypotheses: Ev = exp(vh), |1 + vh + vh^2/2 + vh^3 Q(vh) - Ev| <= 2^-78
# for Q's coefficients as stored (exp.sollya); EX = exp(vh + vl) = Ev
# exp(vl), so |Ev (1 + vl) - EX| <= Ev vl^2 <= 2^-120 (t) or 2^-117 (w)
# (|e^y - 1 - y| <= y^2 for |y| <= 1, exp.sollya).
@rnd = float<ieee_64, ne>;
c0 = @fast.exp_tail.0@; c1 = @fast.exp_tail.1@; c2 = @fast.exp_tail.2@;
c3 = @fast.exp_tail.3@; c4 = @fast.exp_tail.4@; c5 = @fast.exp_tail.5@;
c6 = @fast.exp_tail.6@;
vh = rnd(vh_);
vl = rnd(vl_);
sqs = rnd(vh * vh);
sqe = vh * vh - sqs;
hsl = MAD(vh, vl, 0.5 * sqe);
as = rnd(1 + vh);
ae = 1 + vh - as;
bs = rnd(as + 0.5 * sqs);
be = as + 0.5 * sqs - bs;
p01 = MAD(c1, vh, c0);
p23 = MAD(c3, vh, c2);
p45 = MAD(c5, vh, c4);
p03 = MAD(p23, sqs, p01);
p46 = MAD(c6, sqs, p45);
x4 = rnd(sqs * sqs);
Qc = MAD(p46, x4, p03);
p01x = fma(c1, vh, c0); p23x = fma(c3, vh, c2); p45x = fma(c5, vh, c4);
p03x = (vh * vh) * p23x + p01x;
p46x = (vh * vh) * c6 + p45x;
Qx = ((vh * vh) * (vh * vh)) * p46x + p03x;
t3 = rnd(vh * sqs);
L1 = rnd(vl + hsl);
L2 = rnd(L1 + ae);
m = MAD(t3, Qc, L2);
low = rnd(m + be);
rh = rnd(bs + low);
rl = bs + low - rh;
Pv = 1 + vh + 0.5 * vh * vh + vh * vh * vh * Qx;
{ |Pv - Ev| <= 1b-78 /\
#if t
  vh in [-0.0055, 0.0055] /\ |vl| <= 1b-61 /\ Ev in [0.994, 1.006]
  /\ |Ev * (1 + vl) - EX| <= 1b-120 /\ EX in [0.994, 1.006]
  -> |(rh + rl - EX) / EX| <= 0x1.13p-75 }
#else
  vh in [-0.0068, 0.0068] /\ |vl| <= 1b-59 /\ Ev in [0.993, 1.007]
  /\ |Ev * (1 + vl) - EX| <= 1b-117 /\ EX in [0.993, 1.007]
  -> |(rh + rl - EX) / EX| <= 0x1.7p-74 }
#endif
Qc - Qx -> (Qc - fma(p46, x4, p03)) + (x4 - sqs * sqs) * p46 + (sqs * sqs - (vh * vh) * (vh * vh)) * p46 + ((vh * vh) * (vh * vh)) * (p46 - p46x) + (p03 - p03x);
p46 - p46x -> (p46 - fma(c6, sqs, p45)) + (sqs - vh * vh) * c6 + (p45 - p45x);
p03 - p03x -> (p03 - fma(p23, sqs, p01)) + (sqs - vh * vh) * p23 + (vh * vh) * (p23 - p23x) + (p01 - p01x);
rh + rl - EX -> (low - (m + be)) + (m - fma(t3, Qc, L2)) + (L2 - (L1 + ae)) + (L1 - (vl + hsl)) + (hsl - fma(vh, vl, 0.5 * sqe))
  + ((t3 - vh * sqs) - vh * sqe) * Qc + vh * vh * vh * (Qc - Qx) + (Pv - Ev)
  + vl * ((Pv - Ev) - 0.5 * vh * vh - vh * vh * vh * Qx) + (Ev * (1 + vl) - EX);
(rh + rl - EX) / EX -> (rh + rl - EX) * (1 / EX);
