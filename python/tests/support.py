"""What the package's tests share: one call of the C library, a comparison
of bits, and a sample of points."""

import ctypes

import numpy as np


def c_call(function, a, b, sp, cm, code):
    x, y = ctypes.c_double(), ctypes.c_double()
    function(a, b, ctypes.byref(x), ctypes.byref(y), sp, cm, code)
    return x.value, y.value


def same_bits(a, b):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    return a.shape == b.shape and a.tobytes() == b.tobytes()


def sample(n, seed=20261220):
    """Points of every code and projection, a third near the equator, a
    third beyond 85 degrees (as the C accuracy test draws them)."""
    rng = np.random.default_rng(seed)
    lat = rng.uniform(-85, 85, n)
    lat[0::3] = rng.uniform(-0.001, 0.001, lat[0::3].size)
    lat[1::3] = rng.choice([-1, 1], lat[1::3].size) * rng.uniform(85, 89.999, lat[1::3].size)
    cm = rng.uniform(-180, 180, n)
    lon = cm + rng.uniform(-180, 180, n)
    sp = rng.uniform(-85, 85, n)
    return lat, lon, sp, cm


# --- the same bits as the C library -------------------------------------
