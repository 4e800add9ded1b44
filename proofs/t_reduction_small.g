# checks: t's reduced argument r = rh + rl, where q - kl.s is small
# As t_reduction_ordered.g, where |a| <= 2^-42: the two-sum, possibly not
# ordered, as the code performs it. Claims, for exp_small_small.g and t.g:
# |rh| <= 2^-41.4, |rl| <= 2^-40, and rh + rl within 2^-92 of the exact
# r = q - kd ln2/64.
@rnd = float<ieee_64, ne>;
Lh = @constant.ln2.a@ / 64;
Ll = @constant.ln2.b@ / 64;
q = rnd(q_);
kd = rnd(kd_);
kls = rnd(kd * Lh);
kle = kd * Lh - kls;
a = q - kls;
b = MAD(-kd, Ll, -kle);
rh = rnd(a + b);
d = rnd(rh - a);
rl = rnd(b - d);
rex = q - kd * L;
{ kd in [-70000, 70000] /\ L in [0.0108, 0.0109] /\ |Lh + Ll - L| <= 1b-115 /\ |q - kd * L| <= 0.0054153
  /\ |q - kls| <= 1b-42
  -> |rh| <= 0x1.7p-42 /\ |rl| <= 1b-40 /\ |rh + rl - rex| <= 1b-92 }
q - kls -> (q - kd * L) + kd * (L - Lh) + (kd * Lh - kls);
rh + rl - rex -> (rl - (b - d)) - (d - (rh - a)) + 
#if FUSED
  (b - fma(-kd, Ll, -kle))
#else
  (b - (rnd(-kd * Ll) + -kle)) + (rnd(-kd * Ll) - (-kd * Ll))
#endif
   - kd * ((Lh + Ll) - L);

