# checks: t's reduction q = kd ln2/64 + r, the first subtraction exact
# In src/exact/fast.hpp (exp_parts): kd the integer nearest q 64/ln2, kl =
# two_prod(kd, Lh) exact, Lh + Ll = ln2/64 as two doubles; q - kl.s is
# exact. For kd = 0 it is q; for |kd| >= 1 this script proves it, the
# sign split by the hint below.
# Hypotheses: |q - kd ln2/64| <= 0.0054153 (exp.sollya: kd is within
# 1/2 + 2^-36 of q 64/ln2); |kd| <= 70000 (|q| < 746); L = ln2/64 within
# 2^-115 of Lh + Ll (exp.sollya).
@rnd = float<ieee_64, ne>;
Lh = @constant.ln2.a@ / 64;
Ll = @constant.ln2.b@ / 64;
q = rnd(q_);
kd = rnd(kd_);
kls = rnd(kd * Lh);
a = q - kls;
{ |kd| in [1, 70000] /\ L in [0.0108, 0.0109] /\ |Lh + Ll - L| <= 1b-115 /\ |q - kd * L| <= 0.0054153
  -> rnd(a) - a in [0, 0] }
q - kls -> (q - kd * L) + kd * (L - Lh) + (kd * Lh - kls);
$ kd in (0);
