# What a type checker must refuse of orvane, one error a line from line 7 on
# (test_types.py runs mypy --strict).
import numpy as np

import orvane

s: str = orvane.mt(31.0, 121.0)[0]
orvane.mt("31", 121.0)
orvane.mt(31.0, 121.0, ellipsoid="grs80")
a: float = orvane.mt(np.zeros(3), np.zeros(3))[0]
orvane.mtinv(1.0, 2.0, ellipsoid=4326)
