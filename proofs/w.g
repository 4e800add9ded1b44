# proves: bound.w
# w = exp(-e atanh(s)) t (src/exact/inverse_steps.hpp, w_fast; the first
# pass's first_pass_w, src/exact/first_pass.hpp): exp_small's dd E = Eh +
# El of v = -e atanh(s) as either dd form computes it, times t: RN(Eh t),
# its exact remainder, MAD(El, t, remainder), an ordered two-sum. The
# claim is the rounding test's, in both its forms (w_step's interval,
# the first pass's Ziv's): |uh + ul - W| <= bound |uh|, W = exp(V) t,
# V = -e atanh(s) exactly.
# Hypotheses:
# - t in [1, 2]: scaling t by a power of 2 scales every step (w_step
#   scales a t beyond 2^-900 .. 2^900 into it, and the first pass's t
#   lies within it), and negative t never comes;
# - EX = exp(vh + vl): |E - EX| <= 0x1.7p-74 EX (exp_small_ordered.g,
#   case w); |El| <= 2^-52 |Eh|, an ordered two-sum's remainder;
# - |vh + vl - V| <= 0x1.cp-67 e s + 0x1.3cp-71 e s (both dd forms,
#   e_atanh.g, above s = 2^-32 and far below it under; the series' own
#   error, atanh.sollya) with e s <= 0.00679, so that |EX - exp(V)| <=
#   0x1.9ap-74 exp(V) (exp.sollya).
@rnd = float<ieee_64, ne>;
Eh = rnd(Eh_);
El = rnd(El_);
t = rnd(t_);
ph = rnd(Eh * t);
pe = Eh * t - ph;
m = MAD(El, t, pe);
uh = rnd(ph + m);
ul = ph + m - uh;
W = EXW * t;
{ t in [1, 2] /\ Eh in [0.99, 1.01] /\ |El| <= 1b-52 /\ EX in [0.99, 1.01] /\ EXW in [0.99, 1.01]
  /\ |(Eh + El - EX) / EX| <= 0x1.7p-74 /\ |(EX - EXW) / EXW| <= 0x1.9ap-74
  -> |(uh + ul - W) / uh| <= @bound.w@ }
(uh + ul - W) / uh -> ((uh + ul - W) / W) / (1 + (uh - W) / W);
(uh - W) / W -> (uh + ul - W) / W - ul / W;
(uh + ul - W) / W -> (m - fma(El, t, pe)) / W + ((Eh + El - EX) / EX) * (1 + (EX - EXW) / EXW) + (EX - EXW) / EXW;
