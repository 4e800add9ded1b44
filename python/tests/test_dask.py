"""orvane.mt on a Dask cluster: a LocalCluster of two worker processes on
the loopback address converts a chunked array with map_blocks, and the bits
are those of one call."""

import numpy as np
import pytest

import orvane

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


def both(lat, lon):
    # map_blocks wants one array per block: easting and northing stacked.
    return np.stack(orvane.mt(lat, lon, 30, 120))


def test_map_blocks_on_a_local_cluster_gives_the_bits_of_one_call():
    rng = np.random.default_rng(20261220)
    lat = rng.uniform(-80, 80, 100_000)
    lon = rng.uniform(-60, 240, 100_000)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        dlat = da.from_array(lat, chunks=10_000)
        dlon = da.from_array(lon, chunks=10_000)
        result = da.map_blocks(both, dlat, dlon, new_axis=0, chunks=((2,), dlat.chunks[0]),
                               dtype=np.float64)
        got = result.compute()
        workers = client.run(lambda: __import__("os").getpid())
        assert len(workers) == 2
    e, n = orvane.mt(lat, lon, 30, 120)
    assert got.shape == (2, lat.size)
    assert got[0].tobytes() == e.tobytes() and got[1].tobytes() == n.tobytes()
