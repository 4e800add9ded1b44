"""The C library through ctypes, for every test module: its results the
C tests check bit for bit against the exact evaluation in MPFR."""

import ctypes
import os

import pytest

@pytest.fixture(scope="module")
def c_library():
    path = os.environ.get("ORVANE_LIBRARY")
    if not path:
        pytest.skip("ORVANE_LIBRARY does not name libORVANE.so")
    lib = ctypes.CDLL(path)
    D, P = ctypes.c_double, ctypes.POINTER(ctypes.c_double)
    for f in (lib.MT, lib.MTinv):
        f.argtypes = [D, D, P, P, D, D, ctypes.c_int32]
        f.restype = None
    return lib
