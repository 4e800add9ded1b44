# checks: the hypotheses of inverse_s.g: the sine and cosine from the trigonometric table at each entry up to 0.8, and MT's sine up to 80 degrees
# binades: single 1 8
# binades: entry 2 51
# binades: zerocos 0 0
# binades: origin 2 134
# cases: tiny
# binades: fentry 0 89
# binades: forigin 2 7
# binades: fsin 2 201
# sin and cos of y = k/256 + h (src/exact/fast.hpp, reduce, small_angle,
# rotate, sin_of and cos_of), h = hh + hl: sin h - hh and cos h - 1 as
# small_angle forms them (h^2 exact, the series in doubles), then the
# rotation from the table's entry k, S = Sh + Sl and C = Ch + Cl:
#   sin = S + C sin h + S (cos h - 1),  cos = C - S sin h + C (cos h - 1),
# the products exact, the low parts summed as rotate sums them, the
# two-sums ordered (for k >= 1, Sh >= sin(1/256) > |Ch hh| and Ch >=
# cos(1.3964) > |Sh hh|: Dekker's condition; at k = 0, S = 0 and C = 1,
# and the sums are exact). Claims, relative to the exact sin and cos of
# k/256 + hh + hl, for the entries up to 205 (0.8, the reach of the
# inverse s and of C0 beyond 80 degrees; one a case to 8, case single,
# then four at a time, each entry's parts within the four's range): at
# each (case entry) the
# cosine, and for k >= 1 the sine; at k = 0, where the sine is h's own,
# per four binades of hh (case origin, 2^-4j-4 <= hh <= 2^-4j), and below hh = 2^-538 (tiny),
# where h^2 rounds to 0 and the sine is hh + hl itself. At k = 0 the
# entry is S = 0 and C = 1 exactly: each of rotate's products with them
# is exact, each of its sums with 0 too, and the sine it returns is the
# ordered two-sum of hh and sh, hh + sh exactly; the cases origin and
# tiny take that form.
# MT's sine (forward_steps.hpp, angles_near and angles_fast) takes the
# sine alone: at the entries up to 357 (80 degrees and delta), four at
# a time, each entry's parts within the four's range (case fentry); at k = 0 from 2^-32 (forigin: its angle is at least 2^-30);
# and, per four binades from 2^-8 to 2^-808, of an angle whose low part
# is up to 2^-52 of it (fsin: fast::sin of A within 2^-30 of the equator,
# and the sine of the half angle to the pole at k = 0 beyond 80 degrees,
# which needs only its error absolute, 2^-72.5: there 2^-69 of it from
# 2^-12 to 2^-9). In fentry and forigin the low part small_angle takes is
# hl (1 - hh^2/2) (lowp, one MAD), so that sh carries hl cos h: hl there
# reaches 2^-57 (k + 1) (forward_angle.g), and hl's own share of the
# series, -hl hh^2/2, would not fit the bound.
# Hypotheses:
# - |hh| <= 2^-9 (reduce: nearest table point); hl y's low part, |hl| <=
#   2^-53 |y| <= 2^-62 (2k + 1) (MT's: see above); sin is odd in h and at k = 0 symmetric,
#   so 0 <= hh suffices there; at k = 0 for the tiny case hl = 0 (the
#   inverse s's sine, y = phi exactly);
# - the entry within 2^-107 of sin(k/256) and cos(k/256), relative
#   (trig.sollya, every entry);
# - the series as stored, SP(x) = x + x^3 (c3 + x^2 (c5 + x^2 c7)) and
#   CP(x) = 1 - x^2/2 + x^4 (d4 + x^2 d6), within 0x1.58p-75 of sin x,
#   relative, and 2^-87 of cos x on |x| <= 2^-9 + 2^-37 (trig.sollya):
#   MT's h = hh -+ delta reaches 2^-9 + 2^-37.4.
@rnd = float<ieee_64, ne>;
c3 = rnd(-1/6);
c5 = rnd(1/120);
c7 = rnd(-1/5040);
d4 = rnd(1/24);
d6 = rnd(-1/720);
#if origin forigin fsin
#else
#if tiny
#else
#if entry fentry
Sh = rnd(Sh_);
Sl = rnd(Sl_);
Ch = rnd(Ch_);
Cl = rnd(Cl_);
#else
Sh = @table.trig.sin.hi[k]@;
Sl = @table.trig.sin.lo[k]@;
Ch = @table.trig.cos.hi[k]@;
Cl = @table.trig.cos.lo[k]@;
#endif
#endif
#endif
hh = rnd(hh_);
hl = rnd(hl_);
# small_angle
h2 = rnd(hh * hh);
#if fentry forigin
lowp = MAD(-0.5 * h2, hl, hl);
#else
lowp = hl;
#endif
sqe = hh * hh - h2;
m3 = rnd(hh * h2);
pin = MAD(h2, c7, c5);
pout = MAD(h2, pin, c3);
sh = MAD(m3, pout, lowp);
q4 = rnd(h2 * h2);
cin = MAD(h2, d6, d4);
inner = MAD(-hh, lowp, -0.5 * sqe);
cml = MAD(q4, cin, inner);
cmh = -0.5 * h2;
#if origin forigin fsin
#else
#if tiny
#else
# rotate's sine
p1s = rnd(Ch * hh);
p1e = Ch * hh - p1s;
p2s = rnd(Sh * cmh);
p2e = Sh * cmh - p2s;
s1s = rnd(Sh + p1s);
s1e = Sh + p1s - s1s;
s2s = rnd(s1s + p2s);
s2e = s1s + p2s - s2s;
e2 = rnd(rnd(Sl + p1e) + p2e);
ma = rnd(Cl * hh);
f1 = MAD(Ch, sh, ma);
mb = rnd(Sl * cmh);
f2 = MAD(Sh, cml, mb);
fs = rnd(f1 + f2);
early = rnd(e2 + fs);
ss = rnd(s1e + s2e);
low = rnd(early + ss);
# rotate's cosine
q1s = rnd(Sh * hh);
q1e = Sh * hh - q1s;
q2s = rnd(Ch * cmh);
q2e = Ch * cmh - q2s;
c1s = rnd(Ch - q1s);
c1e = Ch - q1s - c1s;
c2s = rnd(c1s + q2s);
c2e = c1s + q2s - c2s;
g2 = rnd(rnd(Cl - q1e) + q2e);
mc = rnd(Cl * cmh);
k1 = MAD(Ch, cml, mc);
md = rnd(Sl * hh);
k2 = MAD(Sh, sh, md);
ks = rnd(k1 - k2);
cearly = rnd(g2 + ks);
cs = rnd(c1e + c2e);
clow = rnd(cearly + cs);
#endif
#endif
# the series at H = hh + hl, exactly
H = hh + hl;
Qhh = c3 + hh * hh * (c5 + hh * hh * c7);
QH = c3 + H * H * (c5 + H * H * c7);
SPH = H + H * H * H * QH;
Dhh = d4 + hh * hh * d6;
DH = d4 + H * H * d6;
CPH = 1 - H * H / 2 + H * H * H * H * DH;
#if origin forigin fsin
#else
#if tiny
#else
SIN = Sx * cosH + Cx * sinH;
COS = Cx * cosH - Sx * sinH;
#endif
#endif
{ |CPH - cosH| <= 1b-87 /\
#if origin forigin fsin
  |(SPH - sinH) / sinH| <= 0x1.58p-75
#if origin
  /\ hh in [1b-@k:4*k+4@, 1b-@k:max(4*k,9)@] /\ hl in [0, 0]
#endif
#if forigin
  /\ hh in [1b-@k:4*k+4@, @k:min(Fraction(1, 2**(4*k)), Fraction(1, 2**9) + Fraction(12, 2**41))@]
  /\ |hl| <= 1b-@k:4*k+50@
#endif
#if fsin
  /\ hh in [1b-@k:4*k+4@, 1b-@k:max(4*k,9)@] /\ |hl| <= 1b-@k:4*k+52@
  -> |(hh + sh - sinH) / sinH| <= 1b-@k:71 if k > 2 else 69@ }
#else
  -> |(hh + sh - sinH) / sinH| <= 1b-71 }
#endif
#else
#if tiny
  |(SPH - sinH) / sinH| <= 0x1.58p-75
  /\ hh in [1b-1074, 1b-538] /\ hl in [0, 0]
  -> |(hh + sh - sinH) / sinH| <= 1b-71 }
#else
  |Sh + Sl - Sx| <= 1b-107 /\ |Ch + Cl - Cx| <= 1b-107 /\ |SPH - sinH| <= 0x1.58p-84
#if fentry
  /\ |hh| <= 0x1.0000000cp-9 /\ |hl| <= @k:Fraction(min(357, 4 * k + 4) + 1, 2**57)@
  /\ Sh in @k:span("table.trig.sin.hi", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Sl in @k:span("table.trig.sin.lo", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Ch in @k:span("table.trig.cos.hi", max(1, 4 * k + 1), 4 * k + 5)@
  /\ Cl in @k:span("table.trig.cos.lo", max(1, 4 * k + 1), 4 * k + 5)@
  -> |(low + s2s - SIN) / SIN| <= 1b-69 }
#else
#if entry
  /\ hh in [-1b-9, 1b-9] /\ |hl| <= @k:Fraction(2 * min(205, 4 * k + 4) + 1, 2**62)@
  /\ Sh in @k:span("table.trig.sin.hi", 4 * k + 1, min(206, 4 * k + 5))@
  /\ Sl in @k:span("table.trig.sin.lo", 4 * k + 1, min(206, 4 * k + 5))@
  /\ Ch in @k:span("table.trig.cos.hi", 4 * k + 1, min(206, 4 * k + 5))@
  /\ Cl in @k:span("table.trig.cos.lo", 4 * k + 1, min(206, 4 * k + 5))@
#else
  /\ hh in [-1b-9, 1b-9] /\ |hl| <= @k:Fraction(2 * k + 1, 2**62)@
#endif
  -> |(clow + c2s - COS) / COS| <= 1b-69
#if entry single
  /\ |(low + s2s - SIN) / SIN| <= 1b-69
#endif
  }
#endif
#endif
#endif
#if origin forigin fsin
(hh + sh - sinH) / sinH -> ((hh + sh - SPH) / SPH) * (1 + (SPH - sinH) / sinH) + (SPH - sinH) / sinH;
$ hh in 16;
#else
#if tiny
(hh + sh - sinH) / sinH -> ((hh + sh - SPH) / SPH) * (1 + (SPH - sinH) / sinH) + (SPH - sinH) / sinH;
#else
#endif
#endif
#if entry fentry single
# (the error, as the roundings' and the forms' parts)
low + s2s - SIN -> (low - (early + ss)) + (ss - (s1e + s2e)) + (early - (e2 + fs)) + (fs - (f1 + f2))
  + (f1 - (Ch * sh + ma)) + (ma - Cl * hh) + (f2 - (Sh * cml + mb)) + (mb - Sl * cmh)
  + (e2 - (Sl + p1e + p2e))
  + (Sh + Sl - Sx) * (1 + cmh + cml) + Sx * ((cmh + cml) - (CPH - 1) + (CPH - cosH))
  + (Ch + Cl - Cx) * (hh + sh) + Cx * ((hh + sh - SPH) + (SPH - sinH)) - Sl * cml - Cl * sh;
clow + c2s - COS -> (clow - (cearly + cs)) + (cs - (c1e + c2e)) + (cearly - (g2 + ks)) + (ks - (k1 - k2))
  + (k1 - (Ch * cml + mc)) + (mc - Cl * cmh) - (k2 - (Sh * sh + md)) - (md - Sl * hh)
  + (g2 - (Cl - q1e + q2e))
  + (Ch + Cl - Cx) * (1 + cmh + cml) + Cx * ((cmh + cml) - (CPH - 1) + (CPH - cosH))
  - (Sh + Sl - Sx) * (hh + sh) - Sx * ((hh + sh - SPH) + (SPH - sinH)) - Cl * cml + Sl * sh;
#endif
#if zerocos
# (the error, as the roundings' and the forms' parts)
low + s2s - SIN -> (low - (early + ss)) + (ss - (s1e + s2e)) + (early - (e2 + fs)) + (fs - (f1 + f2))
  + (f1 - (Ch * sh + ma)) + (ma - Cl * hh) + (f2 - (Sh * cml + mb)) + (mb - Sl * cmh)
  + (e2 - (Sl + p1e + p2e))
  + (Sh + Sl - Sx) * (1 + cmh + cml) + Sx * ((cmh + cml) - (CPH - 1) + (CPH - cosH))
  + (Ch + Cl - Cx) * (hh + sh) + Cx * ((hh + sh - SPH) + (SPH - sinH)) - Sl * cml - Cl * sh;
clow + c2s - COS -> (clow - (cearly + cs)) + (cs - (c1e + c2e)) + (cearly - (g2 + ks)) + (ks - (k1 - k2))
  + (k1 - (Ch * cml + mc)) + (mc - Cl * cmh) - (k2 - (Sh * sh + md)) - (md - Sl * hh)
  + (g2 - (Cl - q1e + q2e))
  + (Ch + Cl - Cx) * (1 + cmh + cml) + Cx * ((cmh + cml) - (CPH - 1) + (CPH - cosH))
  - (Sh + Sl - Sx) * (hh + sh) - Sx * ((hh + sh - SPH) + (SPH - sinH)) - Cl * cml + Sl * sh;
#endif
e2 - (Sl + p1e + p2e) -> (e2 - (rnd(Sl + p1e) + p2e)) + (rnd(Sl + p1e) - (Sl + p1e));
g2 - (Cl - q1e + q2e) -> (g2 - (rnd(Cl - q1e) + q2e)) + (rnd(Cl - q1e) - (Cl - q1e));
#if tiny
# (h^2 rounds to 0, and sh is 0)
hh + sh - SPH -> (sh - hl) - H * H * H * QH;
#else
# sin h's form: the rounded steps, then hh's series against H's
#if fentry forigin
# (lowp = hl (1 - h^2/2): its -hl h^2/2 cancels the series' -hl 3 hh^2/6,
# to c3's rounding and hl hh^4)
hh + sh - SPH -> (sh - fma(m3, pout, lowp)) + (m3 - hh * h2) * pout + hh * (h2 - hh * hh) * pout
  + hh * hh * hh * (pout - Qhh) + (lowp - (hl - 0.5 * h2 * hl))
  - hl * (0.5 * (h2 - hh * hh) + 3 * hh * hh * (c3 + 1 / 6) + 3 * hh * hh * hh * hh * (c5 + hh * hh * c7)
          + (3 * hh * hl + hl * hl) * Qhh)
  + H * H * H * (Qhh - QH);
#if FUSED
lowp - (hl - 0.5 * h2 * hl) -> lowp - fma(-0.5 * h2, hl, hl);
#else
lowp - (hl - 0.5 * h2 * hl) -> (lowp - (rnd(-0.5 * h2 * hl) + hl)) + (rnd(-0.5 * h2 * hl) - -0.5 * h2 * hl);
#endif
lowp - hl -> (lowp - (hl - 0.5 * h2 * hl)) - 0.5 * h2 * hl;
#else
hh + sh - SPH -> (sh - fma(m3, pout, hl)) + (m3 - hh * h2) * pout + hh * (h2 - hh * hh) * pout
  + hh * hh * hh * (pout - Qhh) + (hh * hh * hh * Qhh - H * H * H * QH);
#endif
pout - Qhh -> (pout - fma(h2, pin, c3)) + (h2 - hh * hh) * pin + hh * hh * (pin - (c5 + hh * hh * c7));
pin - (c5 + hh * hh * c7) -> (pin - fma(h2, c7, c5)) + (h2 - hh * hh) * c7;
hh * hh * hh * Qhh - H * H * H * QH -> -hl * (hh * hh + hh * H + H * H) * Qhh + H * H * H * (Qhh - QH);
Qhh - QH -> -hl * (hh + H) * (c5 + c7 * (hh * hh + H * H));
#endif
# cos h - 1's form
(cmh + cml) - (CPH - 1) -> (cml - fma(q4, cin, inner)) + (inner - (-hh * hl - 0.5 * sqe)) + hl * hl / 2
  + (q4 - hh * hh * hh * hh) * cin + hh * hh * hh * hh * (cin - Dhh) + (hh * hh * hh * hh * Dhh - H * H * H * H * DH);
#if fentry forigin
#if FUSED
inner - (-hh * hl - 0.5 * sqe) -> (inner - fma(-hh, lowp, -0.5 * sqe)) - hh * (lowp - hl);
#else
inner - (-hh * hl - 0.5 * sqe) -> (inner - (rnd(-hh * lowp) + -0.5 * sqe)) + (rnd(-hh * lowp) - -hh * lowp)
  - hh * (lowp - hl);
#endif
#else
#if FUSED
inner - (-hh * hl - 0.5 * sqe) -> inner - fma(-hh, hl, -0.5 * sqe);
#else
inner - (-hh * hl - 0.5 * sqe) -> (inner - (rnd(-hh * hl) + -0.5 * sqe)) + (rnd(-hh * hl) - -hh * hl);
#endif
#endif
q4 - hh * hh * hh * hh -> (q4 - h2 * h2) + (h2 - hh * hh) * (h2 + hh * hh);
cin - Dhh -> (cin - fma(h2, d6, d4)) + (h2 - hh * hh) * d6;
hh * hh * hh * hh * Dhh - H * H * H * H * DH -> -hl * (hh + H) * (hh * hh + H * H) * Dhh + H * H * H * H * (Dhh - DH);
Dhh - DH -> -hl * (hh + H) * d6;
