# checks: exp_small on t's reduced argument where the reduction's two-sum is small
# As exp_small_ordered.g, for |vh| <= 2^-41.4 and |vl| <= 2^-40
# (t_reduction_small.g), where |Ev (1 + vl) - EX| <= Ev vl^2 <= 2^-79.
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
{ vh in [-0x1.7p-42, 0x1.7p-42] /\ |vl| <= 1b-40 /\ Ev in [0.999, 1.001] /\ |Pv - Ev| <= 1b-78
  /\ |Ev * (1 + vl) - EX| <= 1b-79 /\ EX in [0.999, 1.001]
  -> |(rh + rl - EX) / EX| <= 0x1.13p-75 }
Qc - Qx -> (Qc - fma(p46, x4, p03)) + (x4 - sqs * sqs) * p46 + (sqs * sqs - (vh * vh) * (vh * vh)) * p46 + ((vh * vh) * (vh * vh)) * (p46 - p46x) + (p03 - p03x);
p46 - p46x -> (p46 - fma(c6, sqs, p45)) + (sqs - vh * vh) * c6 + (p45 - p45x);
p03 - p03x -> (p03 - fma(p23, sqs, p01)) + (sqs - vh * vh) * p23 + (vh * vh) * (p23 - p23x) + (p01 - p01x);
rh + rl - EX -> (low - (m + be)) + (m - fma(t3, Qc, L2)) + (L2 - (L1 + ae)) + (L1 - (vl + hsl)) + (hsl - fma(vh, vl, 0.5 * sqe))
  + ((t3 - vh * sqs) - vh * sqe) * Qc + vh * vh * vh * (Qc - Qx) + (Pv - Ev)
  + vl * ((Pv - Ev) - 0.5 * vh * vh - vh * vh * vh * Qx) + (Ev * (1 + vl) - EX);
(rh + rl - EX) / EX -> (rh + rl - EX) * (1 / EX);
