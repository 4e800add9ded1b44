# proves: bound.n1
# cases: near far tiny
# n1 = gd^-1(A + delta) (src/exact/forward_steps.hpp, angles_near): the
# rounding test takes the fast value r = isometric_at(x) with the size
# |r| + 2^-32 |A|, x = A + delta as the code forms it. Two errors add up:
# r's from gd^-1(x), e1 (n1.g), and gd^-1(x)'s from gd^-1(A + delta),
# e2 <= sec(xi) |x - (A + delta)| <= sec(xi) (2^-103 |A| + 2^-142)
# (forward_angle.g: the second term below 2^-25 degrees only; gd^-1' =
# sec). With u = |r| / size (in [0, 1]), 1 - u = 2^-32 |A| /
# size, and the claim relative to the size:
#   e1/size + e2/size <= (e1/|F|) (|F|/|r|) u + sec 2^-103 2^32 (1 - u).
# (The code's size takes n1's leading part and A's, each within 2^-52 of
# |r| and |A|: within the margin.) Cases:
# - near (hh >= 2^-64 at k = 0, or the entries to |x| <= 0.15): e1 <=
#   2^-70 |F| (n1.g), |F| <= |r| (1 + 2^-69), sec <= sec(0.15 + 2^-9) <
#   1.0125, and 2^-142 below 2^-78 of |r| >= 2^-64;
# - far (|x| > 0.15): sec <= sec(1.3966) < 5.8, and |A| <= |x| + delta <=
#   1.0001 |F| (gd^-1 x >= x), so e2 <= 5.8 2^-103 1.0001 |F|: both
#   relative to |F|, and |F| <= |r| (1 + 2^-69) <= size (1 + 2^-69);
# - tiny (hh < 2^-64 at k = 0, just south of the equator where x cancels):
#   e1 <= 2^-139 absolute (n1.g), |A| within 2^-26 of delta (|x| <
#   2^-63), sec < 1.0001: (e1 + 2^-142)/size <= (2^-139 + 2^-142) /
#   (2^-32 |A|).
@rnd = float<ieee_64, ne>;
#if near
{ e1r in [0, 1b-70] /\ fr in [0, 0x1.0000000000001p0] /\ u in [0, 1] /\ sec in [1, 1.0125]
  -> e1r * fr * u + sec * 1b-103 * 1b32 * (1 - u) + 1b-78 <= @bound.n1@ }
#endif
#if far
{ e1r in [0, 1b-70] /\ fr in [0, 0x1.0000000000001p0] /\ sec in [1, 5.8]
  -> (e1r + sec * 1b-103 * 1.0001) * fr <= @bound.n1@ }
#endif
#if tiny
{ e1 in [0, 0x1.2p-139] /\ AA in [0x1.671e5p-38, 0x1.671e6p-38] /\ sec in [1, 1.0001] /\ R in [0, 1]
  -> (e1 + sec * 1b-103 * AA) / (R + 1b-32 * AA) <= @bound.n1@ }
(e1 + sec * 1b-103 * AA) / (R + 1b-32 * AA) -> (e1 + sec * 1b-103 * AA) / (1b-32 * AA) * ((1b-32 * AA) / (R + 1b-32 * AA));
#endif
