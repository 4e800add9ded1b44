# checks: t's reduced argument r = rh + rl, where q - kl.s dominates
# exp_parts' r = fast_two_sum(a, b), a = q - kl.s (exact, t_reduction.g),
# b = MAD(-kd, Ll, -kl.e): where |a| >= 2^-42 >= |b| (b is below 2^-43.4,
# t_reduction_small.g) the ordered two-sum is exact (Dekker) and |rl| <=
# ulp(rh)/2 <= 2^-61. Claims, for exp_small_ordered.g and t.g: |rh| <=
# 0.0055, and rh + rl within 2^-96 of the exact r = q - kd ln2/64.
# Hypotheses as t_reduction.g's.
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
rl = a + b - rh;
rex = q - kd * L;
{ kd in [-70000, 70000] /\ L in [0.0108, 0.0109] /\ |Lh + Ll - L| <= 1b-115 /\ |q - kd * L| <= 0.0054153
  /\ |q - kls| >= 1b-42
  -> |b| <= 1b-43 /\ |rh| <= 0.0055 /\ |rh + rl - rex| <= 1b-96 }
q - kls -> (q - kd * L) + kd * (L - Lh) + (kd * Lh - kls);
rh + rl - rex -> 
#if FUSED
  (b - fma(-kd, Ll, -kle))
#else
  (b - (rnd(-kd * Ll) + -kle)) + (rnd(-kd * Ll) - (-kd * Ll))
#endif
   - kd * ((Lh + Ll) - L);

