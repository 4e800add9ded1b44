"""orvane on a Dask cluster: a LocalCluster of two worker processes on the
loopback address, to which the arrays travel pickled. Each way Dask hands
work over -- map_blocks, client.submit, dask.delayed, a DataFrame's
map_partitions, xarray's apply_ufunc -- gives the bits of one call."""

import numpy as np
import pytest

import orvane

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as c:
        assert len(c.run(lambda: __import__("os").getpid())) == 2
        yield c


@pytest.fixture(scope="module")
def points():
    rng = np.random.default_rng(20261220)
    lat = rng.uniform(-80, 80, 100_000)
    lon = rng.uniform(-60, 240, 100_000)
    return lat, lon, orvane.mt(lat, lon, 30, 120)


def same(a, b):
    return np.asarray(a).tobytes() == np.asarray(b).tobytes()


def both(lat, lon):
    # map_blocks wants one array per block: easting and northing stacked.
    return np.stack(orvane.mt(lat, lon, 30, 120))


def test_map_blocks(client, points):
    lat, lon, (e, n) = points
    dlat = da.from_array(lat, chunks=10_000)
    dlon = da.from_array(lon, chunks=10_000)
    got = da.map_blocks(both, dlat, dlon, new_axis=0, chunks=((2,), dlat.chunks[0]),
                        dtype=np.float64).compute()
    assert got.shape == (2, lat.size) and same(got[0], e) and same(got[1], n)


def test_client_submit(client, points):
    lat, lon, (e, n) = points
    got = client.submit(orvane.mt, lat, lon, 30, 120).result()
    assert same(got[0], e) and same(got[1], n)
    back = client.submit(orvane.mtinv, e, n, 30, 120).result()
    want = orvane.mtinv(e, n, 30, 120)
    assert same(back[0], want[0]) and same(back[1], want[1])


def test_dask_delayed(client, points):
    import dask

    lat, lon, (e, n) = points
    parts = [dask.delayed(orvane.mt)(lat[i:i + 25_000], lon[i:i + 25_000], 30, 120)
             for i in range(0, lat.size, 25_000)]
    got = dask.compute(*parts)
    assert same(np.concatenate([p[0] for p in got]), e)
    assert same(np.concatenate([p[1] for p in got]), n)


def test_dataframe_map_partitions(client, points):
    pd = pytest.importorskip("pandas")
    dd = pytest.importorskip("dask.dataframe")
    lat, lon, (e, n) = points
    frame = dd.from_pandas(pd.DataFrame({"lat": lat, "lon": lon}), npartitions=8)

    def project(part):
        easting, northing = orvane.mt(part.lat, part.lon, 30, 120)
        return part.assign(easting=easting, northing=northing)

    meta = pd.DataFrame({"lat": [], "lon": [], "easting": [], "northing": []}, dtype=np.float64)
    got = frame.map_partitions(project, meta=meta).compute()
    assert same(got.easting.to_numpy(), e) and same(got.northing.to_numpy(), n)


def test_xarray_apply_ufunc_parallelized(client, points):
    xr = pytest.importorskip("xarray")
    lat, lon, (e, n) = points
    dlat = xr.DataArray(lat, dims="point").chunk({"point": 10_000})
    dlon = xr.DataArray(lon, dims="point").chunk({"point": 10_000})
    easting, northing = xr.apply_ufunc(orvane.mt, dlat, dlon, 30, 120, dask="parallelized",
                                       output_core_dims=[[], []],
                                       output_dtypes=[np.float64, np.float64])
    assert same(easting.compute().values, e) and same(northing.compute().values, n)


def test_dask_arrays_stay_lazy_and_chunked(client, points):
    lat, lon, (e, n) = points
    dlat = da.from_array(lat, chunks=10_000)
    got = orvane.mt(dlat, lon, 30, 120)
    assert all(isinstance(g, da.Array) and g.chunks == dlat.chunks for g in got)
    easting, northing = da.compute(*got)
    assert same(easting, e) and same(northing, n)


def test_dask_backed_dataarrays_stay_lazy(client, points):
    xr = pytest.importorskip("xarray")
    lat, lon, (e, n) = points
    dlat = xr.DataArray(lat, dims="point").chunk({"point": 10_000})
    dlon = xr.DataArray(lon, dims="point").chunk({"point": 10_000})
    easting, northing = orvane.mt(dlat, dlon, 30, 120)
    assert easting.chunks is not None and easting.name == "easting"
    assert same(easting.compute().values, e) and same(northing.compute().values, n)


def test_dask_dataframe_series_stay_lazy(client, points):
    pd = pytest.importorskip("pandas")
    dd = pytest.importorskip("dask.dataframe")
    lat, lon, (e, n) = points
    frame = dd.from_pandas(pd.DataFrame({"lat": lat, "lon": lon}), npartitions=8)
    easting, northing = orvane.mt(frame.lat, frame.lon, 30, 120)
    assert isinstance(easting, dd.Series) and easting.npartitions == 8
    assert same(easting.compute().to_numpy(), e) and same(northing.compute().to_numpy(), n)
