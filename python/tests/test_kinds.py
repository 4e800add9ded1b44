"""orvane for Python: what comes back is what went in -- pandas Series,
masked arrays, arrays through pickle and process pools, xarray
DataArrays -- with the C library's bits."""

import concurrent.futures

import numpy as np
import pytest

import orvane
from support import c_call, same_bits, sample


def test_pandas_series_come_back_with_their_index_and_names():
    pd = pytest.importorskip("pandas")
    df = pd.DataFrame({"lat": [31.0, -22.9068, 10.0], "lon": [121.0, -43.1729, 20.0]},
                      index=["Shanghai", "Rio", "x"])
    e, n = orvane.mt(df.lat, df.lon, 30, 120)
    want = orvane.mt(df.lat.to_numpy(), df.lon.to_numpy(), 30, 120)
    assert isinstance(e, pd.Series) and e.name == "easting" and n.name == "northing"
    assert e.index.equals(df.index) and n.index.equals(df.index)
    assert same_bits(e.to_numpy(), want[0]) and same_bits(n.to_numpy(), want[1])
    la, lo = orvane.mtinv(e, n, 30, 120)
    assert (la.name, lo.name) == ("latitude", "longitude") and la.index.equals(df.index)
    # A Series and a scalar or an array of its length.
    e2, _ = orvane.mt(df.lat, np.array([121.0, -43.1729, 20.0]), 30, 120)
    assert same_bits(e2.to_numpy(), want[0]) and e2.index.equals(df.index)


def test_series_with_different_indexes_are_not_paired_by_position():
    pd = pytest.importorskip("pandas")
    lat = pd.Series([10.0, 20.0], index=[0, 1])
    lon = pd.Series([30.0, 40.0], index=[1, 0])
    with pytest.raises(ValueError, match="different indexes"):
        orvane.mt(lat, lon)
    # Aligned first, they pair by label.
    a, b = lat.align(lon)
    e, _ = orvane.mt(a, b)
    assert same_bits(e.to_numpy(), orvane.mt([10.0, 20.0], [40.0, 30.0])[0])


def test_nullable_and_object_columns_are_read_with_na_as_nan():
    pd = pytest.importorskip("pandas")
    lat = pd.Series([31.0, None, 10.0], dtype="Float64")
    lon = pd.Series([121, 5, pd.NA], dtype="Int64")
    e, n = orvane.mt(lat, lon, 30, 120)
    want = orvane.mt([31.0, np.nan, 10.0], [121.0, 5.0, np.nan], 30, 120)
    assert same_bits(e.to_numpy(), want[0]) and same_bits(n.to_numpy(), want[1])
    objects = pd.Series([31.0, 5, None, np.float32(10)], dtype=object)
    e, _ = orvane.mt(objects, 121, 30, 120)
    assert same_bits(e.to_numpy(), orvane.mt([31.0, 5.0, np.nan, 10.0], 121, 30, 120)[0])
    with pytest.raises(TypeError, match="str"):
        orvane.mt(pd.Series(["31.0", 5], dtype=object), 121)


def test_masked_arrays_stay_masked():
    lat = np.ma.masked_array([31.0, 32.0, 33.0], mask=[False, True, False])
    lon = np.ma.masked_array([121.0, 122.0, 123.0], mask=[False, False, True])
    e, n = orvane.mt(lat, lon, 30, 120)
    assert isinstance(e, np.ma.MaskedArray) and isinstance(n, np.ma.MaskedArray)
    assert list(e.mask) == [False, True, True] and list(n.mask) == [False, True, True]
    want = orvane.mt(31.0, 121.0, 30, 120)
    assert same_bits(e.data[0], want[0]) and same_bits(n.data[0], want[1])
    # What lies under the mask is no other point's value.
    assert np.isnan(e.data[2]) and np.isnan(n.data[1])
    # A mask broadcasts with the other arguments.
    e, _ = orvane.mt(np.ma.masked_array([1.0, 2.0], mask=[True, False]), [[1.0], [2.0]])
    assert e.shape == (2, 2) and e.mask.tolist() == [[True, False], [True, False]]


# --- arrays as Dask, pickle and process pools hand them over ---------------


def _mt_chunk(args):
    return orvane.mt(*args)


@pytest.mark.parametrize("how", ["pickle", "copy", "times one", "column of an unpickled frame"])
def test_any_float64_array_is_one(how):
    import pickle

    lat, lon, sp, cm = sample(1000, seed=3)
    want = orvane.mt(lat, lon, sp, cm)
    if how == "pickle":
        lat = pickle.loads(pickle.dumps(lat))
    elif how == "copy":
        lat = lat.copy()
    elif how == "times one":
        lat = lat * 1.0
    else:
        pd = pytest.importorskip("pandas")
        lat = pickle.loads(pickle.dumps(pd.DataFrame({"lat": lat}))).lat
    e, n = orvane.mt(lat, pickle.loads(pickle.dumps(lon)), sp, cm)
    assert same_bits(np.asarray(e), want[0]) and same_bits(np.asarray(n), want[1])


@pytest.mark.parametrize("pool", ["ProcessPoolExecutor", "multiprocessing.Pool"])
def test_chunks_through_a_process_pool_give_the_bits_of_one_call(pool):
    import multiprocessing

    lat, lon, sp, cm = sample(20_000, seed=5)
    whole = orvane.mt(lat, lon, sp, cm)
    chunks = [(lat[i], lon[i], sp[i], cm[i]) for i in np.array_split(np.arange(lat.size), 4)]
    if pool == "ProcessPoolExecutor":
        with concurrent.futures.ProcessPoolExecutor(max_workers=2) as p:
            parts = list(p.map(_mt_chunk, chunks))
    else:
        with multiprocessing.get_context("spawn").Pool(2) as p:
            parts = p.map(_mt_chunk, chunks)
    assert same_bits(np.concatenate([q[0] for q in parts]), whole[0])
    assert same_bits(np.concatenate([q[1] for q in parts]), whole[1])


# --- float32 and out= ----------------------------------------------------------


def test_dataarrays_broadcast_by_dimension_and_keep_their_coordinates(c_library):
    xr = pytest.importorskip("xarray")
    lat = xr.DataArray([[10.0, 20.0], [30.0, 40.0]], dims=("y", "x"),
                       coords={"y": [5, 6], "x": [7, 8]}, attrs={"units": "degrees_north"})
    lon = xr.DataArray([100.0, 200.0], dims="y", coords={"y": [5, 6]})
    e, n = orvane.mt(lat, lon, 30, 120)
    assert isinstance(e, xr.DataArray) and e.dims == ("y", "x") and e.name == "easting"
    assert n.name == "northing" and e.attrs["units"] == "m"
    assert list(e.coords["x"].values) == [7, 8] and list(e.coords["y"].values) == [5, 6]
    # Paired by dimension: the longitudes run along y.
    for (i, j), la in np.ndenumerate(lat.values):
        want = c_call(c_library.MT, la, lon.values[i], 30.0, 120.0, 3)
        assert same_bits(e.values[i, j], want[0]) and same_bits(n.values[i, j], want[1])
    la, lo = orvane.mtinv(e, n, 30, 120)
    assert la.name == "latitude" and lo.name == "longitude" and la.dims == ("y", "x")


def test_dataarrays_are_not_paired_by_position():
    xr = pytest.importorskip("xarray")
    a = xr.DataArray([10.0, 20.0], dims="p", coords={"p": [1, 2]})
    b = xr.DataArray([30.0, 40.0], dims="p", coords={"p": [2, 1]})
    with pytest.raises(ValueError, match="apply_ufunc"):
        orvane.mt(a, b)


# --- threads -----------------------------------------------------------------
