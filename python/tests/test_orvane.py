"""orvane for Python: what the package promises, grouped by behaviour.

The expected values come from the C library itself (libORVANE.so through
ctypes, whose results the C tests check bit for bit against the exact
evaluation in MPFR): the binding must add nothing and lose nothing. The
path of the library is in ORVANE_LIBRARY.
"""

import concurrent.futures
import math
import os

import numpy as np
import pytest

import orvane


from support import c_call, same_bits, sample



@pytest.mark.parametrize("ellipsoid,code", [("wgs84", 3), ("IAG1975", 2), ("Krassowsky", 1), (np.int16(1), 1)])
def test_bits_equal_the_c_library(c_library, ellipsoid, code):
    lat, lon, sp, cm = sample(3000)
    e, n = orvane.mt(lat, lon, sp, cm, ellipsoid)
    want = np.array([c_call(c_library.MT, *p, code) for p in zip(lat, lon, sp, cm)])
    assert same_bits(e, want[:, 0]) and same_bits(n, want[:, 1])
    la, lo = orvane.mtinv(e, n, sp, cm, ellipsoid)
    want = np.array([c_call(c_library.MTinv, *p, code) for p in zip(e, n, sp, cm)])
    assert same_bits(la, want[:, 0]) and same_bits(lo, want[:, 1])


@pytest.mark.parametrize("code", [3, 2, 1])
def test_standard_parallels_in_runs_give_the_bits_of_one_call_each(c_library, code):
    # The loops form the radius again only where the standard parallel's
    # bits change: runs of one value, a broadcast scalar, and the values
    # whose bits differ while they compare equal (0 and -0). (NaN, whose
    # bits agree while it compares unequal, is refused here; the C batch
    # tests hold the loops to it.)
    rng = np.random.default_rng(code)
    runs = [30.0, 30.0, 30.0, -0.0, 0.0, 0.0, 90.0, 90.0, -90.0, 89.5, 45.0, 30.0, -30.0, -30.0]
    sp = np.repeat(runs, 7).reshape(2, -1)
    lat = rng.uniform(-89, 89, sp.shape)
    lon = rng.uniform(-180, 180, sp.shape)
    for parallel in (sp, 30.0):
        e, n = orvane.mt(lat, lon, parallel, 10.0, code)
        s = np.broadcast_to(parallel, lat.shape)
        want = np.array([c_call(c_library.MT, *p, 10.0, code) for p in zip(lat.ravel(), lon.ravel(), s.ravel())])
        assert same_bits(e.ravel(), want[:, 0]) and same_bits(n.ravel(), want[:, 1])
        la, lo = orvane.mtinv(e, n, parallel, 10.0, code)
        want = np.array([c_call(c_library.MTinv, *p, 10.0, code) for p in zip(e.ravel(), n.ravel(), s.ravel())])
        assert same_bits(la.ravel(), want[:, 0]) and same_bits(lo.ravel(), want[:, 1])


def test_typical_request(c_library):
    # WGS 84 at 31 N 121 E, standard parallel 30, central meridian 120.
    assert orvane.mt(31, 121, 30, 120) == c_call(c_library.MT, 31, 121, 30, 120, 3)


# --- broadcasting and shapes ---------------------------------------------


def test_scalars_give_floats():
    e, n = orvane.mt(31.0, 121.0, 30.0, 120.0)
    assert type(e) is float and type(n) is float
    la, lo = orvane.mtinv(np.float64(e), np.float32(0), 30, 120)
    assert type(la) is float and type(lo) is float


@pytest.mark.parametrize(
    "lat_shape,lon_shape,sp_shape,want",
    [((5,), (5,), (), (5,)), ((2, 1), (3,), (), (2, 3)), ((), (4,), (4,), (4,)),
     ((2, 3, 4), (4,), (3, 1), (2, 3, 4)), ((0,), (), (), (0,)), ((1,), (), (), (1,))],
)
def test_broadcasting_like_a_ufunc(lat_shape, lon_shape, sp_shape, want):
    rng = np.random.default_rng(1)
    lat = rng.uniform(-80, 80, lat_shape)
    lon = rng.uniform(-180, 180, lon_shape)
    sp = rng.uniform(-60, 60, sp_shape)
    e, n = orvane.mt(lat, lon, sp, 10.0)
    assert e.shape == want and n.shape == want
    assert e.dtype == np.float64 and n.dtype == np.float64
    # Element by element, the scalar call.
    for index in np.ndindex(*want):
        la, lo, s = np.broadcast_arrays(lat, lon, sp)
        one = orvane.mt(float(la[index]), float(lo[index]), float(s[index]), 10.0)
        assert same_bits(e[index], one[0]) and same_bits(n[index], one[1])


def test_strided_and_non_contiguous_inputs():
    lat = np.linspace(-60, 60, 40).reshape(5, 8)
    lon = np.linspace(0, 90, 40).reshape(8, 5).T  # Fortran order
    e, n = orvane.mt(lat[:, ::2], lon[:, ::2])
    e2, n2 = orvane.mt(np.ascontiguousarray(lat[:, ::2]), np.ascontiguousarray(lon[:, ::2]))
    assert same_bits(e, e2) and same_bits(n, n2)


def test_mismatched_shapes_raise():
    with pytest.raises(ValueError):
        orvane.mt(np.zeros(3), np.zeros(4))


# --- conversion ------------------------------------------------------------


def test_lists_integers_and_other_dtypes_are_converted():
    want = orvane.mt(np.array([10.0, 20.0]), np.array([30.0, 40.0]), 5.0, 1.0)
    for lat, lon in [([10, 20], [30, 40]), (np.array([10, 20], dtype=np.int16), (30, 40)),
                     (np.array([10, 20], dtype=np.float32), np.array([30, 40], dtype=np.uint8)),
                     # The floats C does not take, converted (each value exact in float64).
                     (np.array([10, 20], dtype=np.float16), np.array([30, 40], dtype=np.longdouble)),
                     (np.array([10, 20], dtype=">f8"), np.array([30, 40], dtype=np.float64))]:
        got = orvane.mt(lat, lon, 5, 1)
        assert same_bits(got[0], want[0]) and same_bits(got[1], want[1])


def test_float32_is_read_without_a_float64_copy():
    import tracemalloc

    lat = np.linspace(-80, 80, 1_000_000, dtype=np.float32)
    lon = np.linspace(-60, 240, 1_000_000, dtype=np.float32)
    tracemalloc.start()
    try:
        e, n = orvane.mt(lat, lon, 30, 120)
        peak = tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()
    # The two results (16 MB); a float64 copy of the inputs would be 16 MB more.
    assert peak < 16_000_000 + 2_000_000, peak
    want = orvane.mt(lat.astype(np.float64), lon.astype(np.float64), 30, 120)
    assert same_bits(e, want[0]) and same_bits(n, want[1])
    # Broadcast and strided float32 too.
    got = orvane.mt(lat[::7], np.float32(121), np.float32(30), 120)
    want = orvane.mt(lat[::7].astype(np.float64), 121.0, 30.0, 120)
    assert same_bits(got[0], want[0]) and same_bits(got[1], want[1])


def test_out_writes_into_the_callers_arrays():
    lat, lon, sp, cm = sample(3000, seed=11)
    want = orvane.mt(lat, lon, sp, cm)
    e, n = np.empty(3000), np.empty(3000)
    got = orvane.mt(lat, lon, sp, cm, out=(e, n))
    assert got[0] is e and got[1] is n
    assert same_bits(e, want[0]) and same_bits(n, want[1])
    # Columns of a Fortran-order array: strided outputs.
    both = np.empty((3000, 2), order="C")
    orvane.mt(lat, lon, sp, cm, out=(both[:, 0], both[:, 1]))
    assert same_bits(both[:, 0], want[0]) and same_bits(both[:, 1], want[1])
    # In place: the inputs are read before they are overwritten.
    la, lo = orvane.mtinv(*want, sp, cm)
    a, b = want[0].copy(), want[1].copy()
    orvane.mtinv(a, b, sp, cm, out=(a, b))
    assert same_bits(a, la) and same_bits(b, lo)


def test_out_for_one_point_is_the_callers_zero_dimensional_arrays():
    e, n = np.empty(()), np.empty(())
    got = orvane.mt(31.0, 121.0, 30.0, 120.0, 3, out=(e, n))
    assert got[0] is e and got[1] is n
    want = orvane.mt(31.0, 121.0, 30.0, 120.0, 3)
    assert same_bits(e, want[0]) and same_bits(n, want[1])


@pytest.mark.parametrize("out,error,match", [
    ((np.empty(3), np.empty(4)), ValueError, r"shape \(3,\)"),
    ((np.empty((3, 2)), np.empty((3, 2))), ValueError, r"shape \(3,\)"),
    ((np.empty((1, 3)), np.empty(3)), ValueError, r"shape \(3,\)"),
    ((np.empty(3, np.float32), np.empty(3)), TypeError, "float64"),
    ((np.empty(3), [0.0, 0.0, 0.0]), TypeError, "float64"),
    (np.empty(3), TypeError, "tuple of two"),
])
def test_out_is_checked(out, error, match):
    with pytest.raises(error, match=match):
        orvane.mt(np.zeros(3), np.zeros(3), out=out)


def test_read_only_out_is_refused():
    e = np.empty(3)
    e.flags.writeable = False
    with pytest.raises(ValueError, match="read-only"):
        orvane.mt(np.zeros(3), np.zeros(3), out=(e, np.empty(3)))


# --- help and types ------------------------------------------------------------


def test_help_says_what_a_user_needs():
    for f in (orvane.mt, orvane.mtinv):
        doc = f.__doc__
        for words in ("degrees", "metres", "krassowsky", "iag1975", "wgs84", "NaN",
                      "not reduced", "Round trip", "standard_parallel", "central_meridian",
                      "out :", "Returns"):
            assert words in doc, (f.__name__, words)
    assert "+inf" in orvane.mt.__doc__ and "exactly 90" in orvane.mtinv.__doc__
    assert orvane.__version__.count(".") == 2
    # The project's version (CMakeLists.txt), where the build says it.
    if os.environ.get("ORVANE_VERSION"):
        assert orvane.__version__ == os.environ["ORVANE_VERSION"]


def test_the_stub_gives_the_modules_signatures():
    import ast
    import inspect

    stub = os.path.join(os.path.dirname(orvane.__file__), "__init__.pyi")
    assert os.path.exists(os.path.join(os.path.dirname(orvane.__file__), "py.typed"))
    tree = ast.parse(open(stub).read())
    functions = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert set(functions) == {"mt", "mtinv"}
    for name, node in functions.items():
        params = inspect.signature(getattr(orvane, name)).parameters
        want = [(p.name, p.kind == p.KEYWORD_ONLY, p.default is not p.empty) for p in params.values()]
        got = [(a.arg, False, i >= len(node.args.args) - len(node.args.defaults))
               for i, a in enumerate(node.args.args)]
        got += [(a.arg, True, d is not None) for a, d in zip(node.args.kwonlyargs, node.args.kw_defaults)]
        assert got == want, name
    names = {t.id for node in tree.body if isinstance(node, ast.AnnAssign) for t in [node.target]}
    assert names == {"__version__", "ELLIPSOIDS"}


# --- NaN and the poles -------------------------------------------------------


def test_nan_in_nan_out_and_the_poles():
    e, n = orvane.mt([np.nan, 90, -90, 45], [10, 10, 10, np.nan], 30, 120)
    assert math.isnan(n[0]) and not math.isnan(e[0])
    assert n[1] == math.inf and n[2] == -math.inf
    assert math.isnan(e[3])
    la, lo = orvane.mtinv([0, 0], [math.inf, math.nan], 30, 120)
    assert la[0] == 90 and math.isnan(la[1])


# --- errors --------------------------------------------------------------------


def test_the_ellipsoid_table_is_read_only():
    with pytest.raises(TypeError):
        orvane.ELLIPSOIDS["grs80"] = 99
    assert dict(orvane.ELLIPSOIDS) == {"krassowsky": 1, "iag1975": 2, "wgs84": 3}


# --- memory: blocks, not copies ---------------------------------------------------


def _peak(f):
    import tracemalloc

    tracemalloc.start()
    try:
        f()
        return tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()


def test_inputs_are_read_a_block_at_a_time():
    n = 1_000_000
    results = 2 * 8 * n
    lat = np.linspace(-80, 80, n).astype(np.int16)
    lon = np.linspace(0, 90, n).astype(np.int16)
    # int16 read as it is: the two results and no float64 copy (32 MB).
    assert _peak(lambda: orvane.mt(lat, lon, 30, 120)) < results + 2**20
    want = orvane.mt(lat.astype(np.float64), lon.astype(np.float64), 30, 120)
    got = orvane.mt(lat, lon, 30, 120)
    assert same_bits(got[0], want[0]) and same_bits(got[1], want[1])
    # out= the inputs themselves: nothing but a block.
    a, b = want[0].copy(), want[1].copy()
    back = orvane.mtinv(*want, 30, 120)
    assert _peak(lambda: orvane.mtinv(a, b, 30, 120, out=(a, b))) < 2**20
    assert same_bits(a, back[0]) and same_bits(b, back[1])
    # Masked inputs: the results and their masks, no filled copy.
    masked = np.ma.masked_array(want[0], mask=np.zeros(n, bool))
    masked.mask[::3] = True
    assert _peak(lambda: orvane.mtinv(masked, want[1], 30, 120)) < results + 4 * n + 2**20


def test_fortran_order_in_fortran_order_out():
    lat, lon = (np.asfortranarray(np.random.default_rng(2).uniform(-80, 80, (40, 30)))
                for _ in range(2))
    e, n = orvane.mt(lat, lon, 30, 120)
    assert e.flags.f_contiguous and not e.flags.c_contiguous and n.flags.f_contiguous
    want = orvane.mt(np.ascontiguousarray(lat), np.ascontiguousarray(lon), 30, 120)
    assert same_bits(e, want[0]) and same_bits(n, want[1])


# --- xarray ----------------------------------------------------------------------


def test_chunks_in_threads_give_the_bits_of_one_call():
    lat, lon, sp, cm = sample(200_000, seed=7)
    whole = orvane.mt(lat, lon, sp, cm)
    chunks = np.array_split(np.arange(lat.size), 16)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        parts = list(pool.map(lambda i: orvane.mt(lat[i], lon[i], sp[i], cm[i]), chunks))
    assert same_bits(np.concatenate([p[0] for p in parts]), whole[0])
    assert same_bits(np.concatenate([p[1] for p in parts]), whole[1])
    back = orvane.mtinv(*whole, sp, cm)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        parts = list(pool.map(lambda i: orvane.mtinv(whole[0][i], whole[1][i], sp[i], cm[i]), chunks))
    assert same_bits(np.concatenate([p[0] for p in parts]), back[0])
