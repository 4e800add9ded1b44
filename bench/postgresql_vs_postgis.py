#!/usr/bin/env python3
"""orvane's SQL functions against PostGIS's ST_Transform, on one server.

Starts a server of its own (tests/postgresql/check.py's), with the
extensions of a build tree, fills a table with 10^6 random points
(|lat| <= 85) and times, best of REPEATS, each query over the table,
serial and with 4 workers: ST_Transform to a Mercator SRID of the same
parameters (standard parallel 30, central meridian 120, WGS 84, defined
by its proj4text), orvane_mt's composite (in FROM, and in the select
list of a subquery kept apart by OFFSET 0), a one-coordinate form,
and the PostGIS form on points; the same for the inverse; and the array
form over the whole table at once. Every query sums the results, so that
each is computed and no row is sent back.

Usage: bench/postgresql_vs_postgis.py BUILD_TREE [ROWS [REPEATS]]
  BUILD_TREE: configured with -DORVANE_BUILD_POSTGRESQL=ON and built.
"""
import os
import shutil
import sys
import tempfile
import time
from types import SimpleNamespace

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "postgresql"))
import check  # noqa: E402

MERCATOR = 990001
PROJ4 = "+proj=merc +lat_ts=30 +lon_0=120 +x_0=0 +y_0=0 +ellps=WGS84 +units=m +no_defs"

FORWARD = {
    "ST_Transform": "SELECT sum(ST_X(g) + ST_Y(g)) FROM (SELECT ST_Transform(ST_SetSRID(ST_MakePoint(lon, lat), 4326), "
                    f"{MERCATOR}) AS g FROM big) s",
    "orvane_mt composite, LATERAL": "SELECT sum(r.easting + r.northing) FROM big, LATERAL orvane_mt(lat, lon, 30, 120, 'wgs84') r",
    "orvane_mt composite, selected": "SELECT sum((r).easting + (r).northing) FROM (SELECT orvane_mt(lat, lon, 30, 120, 'wgs84') AS r "
                                     "FROM big OFFSET 0) s",
    "orvane_mt_northing alone": "SELECT sum(orvane_mt_northing(lat, lon, 30, 120, 'wgs84')) FROM big",
    "orvane_mt on points": "SELECT sum(ST_X(g) + ST_Y(g)) FROM (SELECT orvane_mt(ST_SetSRID(ST_MakePoint(lon, lat), 4326), "
                           "30, 120) AS g FROM big) s",
    "orvane_mt on float8[]": "SELECT sum(e) FROM (SELECT orvane_mt(array_agg(lat), array_agg(lon), 30, 120, 'wgs84') r FROM big) a, "
                             "unnest((a.r).easting) e",
}
INVERSE = {
    "ST_Transform": "SELECT sum(ST_X(g) + ST_Y(g)) FROM (SELECT ST_Transform(ST_SetSRID(ST_MakePoint(e, n), "
                    f"{MERCATOR}), 4326) AS g FROM plane) s",
    "orvane_mtinv composite, LATERAL": "SELECT sum(r.latitude + r.longitude) FROM plane, LATERAL orvane_mtinv(e, n, 30, 120, 'wgs84') r",
    "orvane_mtinv composite, selected": "SELECT sum((r).latitude + (r).longitude) FROM (SELECT orvane_mtinv(e, n, 30, 120, 'wgs84') AS r "
                                        "FROM plane OFFSET 0) s",
    "orvane_mtinv_latitude alone": "SELECT sum(orvane_mtinv_latitude(e, n, 30, 120, 'wgs84')) FROM plane",
}


def timed(server, sql, workers, repeats):
    settings = ("SET max_parallel_workers_per_gather = 0;" if workers == 0 else
                f"SET max_parallel_workers_per_gather = {workers}; SET parallel_setup_cost = 0;"
                "SET parallel_tuple_cost = 0; SET min_parallel_table_scan_size = 0;")
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        server.psql(settings + sql)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    tree = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    args = SimpleNamespace(pg_config=check.pg_config_program(), installed=False,
                           module=os.path.join(tree, "postgresql/lib/orvane.so"),
                           extension=os.path.join(tree, "postgresql/extension"))
    folder = tempfile.mkdtemp(prefix="orvane-bench-")
    server = None
    try:
        os.chmod(folder, 0o755)
        server = check.Server(args, folder)
        server.start()
        server.psql("CREATE DATABASE orvane_test;", database="postgres")
        server.psql(f"""
CREATE EXTENSION postgis; CREATE EXTENSION orvane; CREATE EXTENSION orvane_postgis;
INSERT INTO spatial_ref_sys (srid, auth_name, auth_srid, proj4text) VALUES ({MERCATOR}, 'orvane', {MERCATOR}, '{PROJ4}');
SELECT setseed(0.5);
CREATE TABLE big AS SELECT 170 * random() - 85 AS lat, 360 * random() - 180 AS lon FROM generate_series(1, {rows});
CREATE TABLE plane AS SELECT r.easting AS e, r.northing AS n FROM big, LATERAL orvane_mt(lat, lon, 30, 120, 'wgs84') r;
VACUUM ANALYZE big; VACUUM ANALYZE plane;
""")
        print(f"{rows} rows, best of {repeats}; seconds, and the ratio to ST_Transform's")
        print(f"{'query':32} {'serial':>8} {'ratio':>6} {'4 workers':>10} {'ratio':>6}")
        for name, queries in (("MT", FORWARD), ("MTinv", INVERSE)):
            base = {}
            for query, sql in queries.items():
                times = []
                for workers in (0, 4):
                    if "float8[]" in query and workers:
                        times.append(None)
                        continue
                    t = timed(server, sql, workers, repeats)
                    base.setdefault(workers, t)
                    times.append(t)
                cells = []
                for workers, t in zip((0, 4), times):
                    cells += ["-", "-"] if t is None else [f"{t:.3f}", f"{t / base[workers]:.2f}"]
                print(f"{query:32} {cells[0]:>8} {cells[1]:>6} {cells[2]:>10} {cells[3]:>6}")
    finally:
        if server:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
