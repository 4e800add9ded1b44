"""orvane for Python: the arguments it refuses, and how it says so."""

import math

import numpy as np
import pytest

import orvane
from support import c_call


@pytest.mark.parametrize("ellipsoid", ["mars", "wgs 84", ""])
def test_unknown_ellipsoid_name_raises_value_error(ellipsoid):
    with pytest.raises(ValueError, match="unknown ellipsoid"):
        orvane.mt(1, 2, ellipsoid=ellipsoid)


@pytest.mark.parametrize("ellipsoid", [3.0, None, True])
def test_ellipsoid_of_another_type_raises_type_error(ellipsoid):
    with pytest.raises(TypeError):
        orvane.mt(1, 2, ellipsoid=ellipsoid)


def test_ellipsoid_codes_1_2_3_only():
    assert orvane.mt(1, 2, ellipsoid=np.int64(2)) == orvane.mt(1, 2, ellipsoid="iag1975")
    assert orvane.mt(1, 2, ellipsoid=3) == orvane.mt(1, 2, ellipsoid="WGS84")
    # An EPSG code or a typo would silently be Krassowsky 1940 in C.
    for code in (0, 4, 84, 4326, -5, 2**31):
        with pytest.raises(ValueError, match=r"the codes are 1 \(krassowsky\), 2 \(iag1975\) and 3"):
            orvane.mt(1, 2, ellipsoid=code)
        with pytest.raises(ValueError):
            orvane.mtinv(np.zeros(3), np.zeros(3), ellipsoid=code)


@pytest.mark.parametrize("bad", [["a", "b"], np.array(["1.5"]), [1 + 2j], [object()], None])
def test_non_numeric_input_raises_type_error(bad):
    with pytest.raises(TypeError):
        orvane.mt(bad, 1.0)
    with pytest.raises(TypeError):
        orvane.mtinv(1.0, 2.0, bad)


# --- one rule for inputs ------------------------------------------------------


@pytest.mark.parametrize("parallel", [100.0, -90.5, math.nan, math.inf, np.array([30.0, 91.0]),
                                      np.float32(95)])
def test_a_standard_parallel_outside_90_is_refused(parallel):
    for f in (orvane.mt, orvane.mtinv):
        with pytest.raises(ValueError, match="standard_parallel must lie within -90..90"):
            f(np.array([31.0, 32.0]), np.array([121.0, 122.0]), parallel, 120)
        with pytest.raises(ValueError, match="standard_parallel"):
            f(31.0, 121.0, float(np.asarray(parallel).flat[-1]), 120.0)


def test_a_standard_parallel_of_90_is_the_c_librarys(c_library):
    for sp in (90.0, -90.0):
        assert orvane.mt(45.0, 10.0, sp, 0.0, 1) == c_call(c_library.MT, 45.0, 10.0, sp, 0.0, 1)


def _strings(kind):
    pd = pytest.importorskip("pandas")
    if kind == "string dtype":
        return pd.Series(["31.0", "32.0"], dtype="string")
    if kind == "categorical":
        return pd.Series(["a", "b"], dtype="category")
    if kind == "boolean dtype":
        return pd.Series([True, False], dtype="boolean")
    raise AssertionError(kind)


@pytest.mark.parametrize("bad,what", [
    (True, "bool"), (np.bool_(True), "bool"), (np.array([True, False]), "booleans"),
    ("31", "str"), (np.array(["1.5"]), "strings"), (np.array([b"1"]), "strings"),
    (np.array(["a", 1.0], dtype=object), "str"), ([True, 2.0], "bool"),
    ("string dtype", "string"), ("categorical", "categorical"), ("boolean dtype", "boolean"),
])
def test_booleans_and_strings_are_refused_naming_the_argument(bad, what):
    if isinstance(bad, str) and bad in ("string dtype", "categorical", "boolean dtype"):
        bad = _strings(bad)
    for position, name in enumerate(("latitude", "longitude", "standard_parallel",
                                     "central_meridian")):
        args = [np.array([31.0, 32.0]), np.array([121.0, 122.0]), 30.0, 120.0]
        args[position] = bad
        with pytest.raises(TypeError, match=f"^{name} must be real numbers.*{what}"):
            orvane.mt(*args)
    with pytest.raises(TypeError, match="^easting must be real numbers"):
        orvane.mtinv(bad, 1e6)


def test_numbers_beyond_the_doubles_are_refused_naming_the_argument():
    with pytest.raises(ValueError, match="^latitude .* is beyond the largest double"):
        orvane.mt(10**400, 121.0)
    with pytest.raises(ValueError, match="^northing .* is beyond the largest double"):
        orvane.mtinv(1.0, [10**400])


def test_a_zero_dimensional_masked_input_keeps_its_mask():
    e, n = orvane.mt(np.ma.masked_array(31.0, mask=True), 121.0, 30, 120)
    assert isinstance(e, np.ma.MaskedArray) and bool(e.mask) and bool(n.mask)
