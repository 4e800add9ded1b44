"""orvane for Python on several threads: the same bits as on one, for
every kind of array the loop splits, and threads= checked."""

import os
import subprocess
import sys

import numpy as np
import pytest

import orvane
from support import same_bits, sample

# Enough points that 8 threads each get a part (2^15 points a thread).
N = 8 * 2**15 + 4321


@pytest.mark.parametrize("function", [orvane.mt, orvane.mtinv])
@pytest.mark.parametrize("threads", [2, 3, 8, 64])
def test_several_threads_give_one_threads_bits(function, threads):
    lat, lon, sp, cm = sample(N)
    lat[::997] = np.nan
    a, b = (lat, lon) if function is orvane.mt else orvane.mt(lat, lon, sp, cm)
    one = function(a, b, sp, cm, threads=1)
    many = function(a, b, sp, cm, threads=threads)
    assert same_bits(one[0], many[0]) and same_bits(one[1], many[1])


@pytest.mark.parametrize("layout", ["2-d C", "2-d Fortran", "strided", "float32", "in place"])
def test_every_layout_splits_into_the_same_bits(layout):
    lat, lon, _, _ = sample(N)
    if layout == "2-d C":
        lat, lon = lat[:N - N % 7].reshape(-1, 7), lon[:N - N % 7].reshape(-1, 7)
    elif layout == "2-d Fortran":
        lat, lon = (np.asfortranarray(x[:N - N % 5].reshape(5, -1)) for x in (lat, lon))
    elif layout == "strided":
        lat, lon = lat[::3], lon[::3]
    elif layout == "float32":
        lat, lon = lat.astype(np.float32), lon.astype(np.float32)
    want = orvane.mt(lat, lon, 30, 120, threads=1)
    if layout == "in place":
        got = orvane.mt(lat, lon, 30, 120, out=(lat, lon), threads=8)
        assert got[0] is lat
    else:
        got = orvane.mt(lat, lon, 30, 120, threads=8)
    assert same_bits(want[0], got[0]) and same_bits(want[1], got[1])


def test_threads_pass_through_dask_chunks():
    da = pytest.importorskip("dask.array")
    lat, lon, _, _ = sample(N)
    e, n = orvane.mt(da.from_array(lat, chunks=N // 3), lon, 30, 120, threads=4)
    want = orvane.mt(lat, lon, 30, 120)
    assert same_bits(e.compute(), want[0]) and same_bits(n.compute(), want[1])


@pytest.mark.parametrize("bad, error", [(0, ValueError), (-2, ValueError), (1.5, TypeError),
                                        (True, TypeError), ("4", TypeError)])
def test_threads_must_be_a_positive_integer(bad, error):
    with pytest.raises(error, match="threads"):
        orvane.mt(np.zeros(3), np.zeros(3), threads=bad)
    with pytest.raises(error, match="threads"):
        orvane.mtinv(1.0, 2.0, threads=bad)


@pytest.mark.parametrize("value, ok", [("4", True), ("", True), ("0", False), ("many", False)])
def test_the_environment_sets_the_default(value, ok):
    code = ("import numpy as np, orvane; from support import sample, same_bits\n"
            f"lat, lon, _, _ = sample({N})\n"
            "a = orvane.mt(lat, lon, 30, 120)\n"
            "b = orvane.mt(lat, lon, 30, 120, threads=1)\n"
            "assert same_bits(a[0], b[0]) and same_bits(a[1], b[1])\n")
    env = dict(os.environ, ORVANE_THREADS=value)
    env["PYTHONPATH"] = os.pathsep.join([os.path.dirname(__file__), env.get("PYTHONPATH", "")])
    p = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True)
    if ok:
        assert p.returncode == 0, p.stderr
    else:
        assert p.returncode != 0 and "ORVANE_THREADS" in p.stderr
