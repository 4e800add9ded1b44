"""orvane.mt and orvane.mtinv against pyproj's Transformer.transform on the
same 1e6 WGS 84 points (standard parallel 30, central meridian 120), in one
run, alternating, medians of several repetitions; prints the times and the
ratios. Run with Debian's python3 and orvane importable:

    PYTHONPATH=build/bench/python /usr/bin/python3 bench/python_vs_pyproj.py [POINTS] [RUNS]
"""

import statistics
import sys
import time

import numpy as np
import pyproj

import orvane

points = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
rng = np.random.default_rng(20261220)
lat = rng.uniform(-80, 80, points)
lon = rng.uniform(-60, 240, points)

ellipsoid = "+a=6378137 +b=6356752.3142"
transformer = pyproj.Transformer.from_crs(
    pyproj.CRS(f"+proj=longlat {ellipsoid} +no_defs"),
    pyproj.CRS(f"+proj=merc +lat_ts=30 +lon_0=120 {ellipsoid} +no_defs"),
    always_xy=True,
)
inverse = pyproj.Transformer.from_crs(transformer.target_crs, transformer.source_crs, always_xy=True)
easting, northing = orvane.mt(lat, lon, 30, 120)

cases = {
    "orvane.mt": lambda: orvane.mt(lat, lon, 30, 120),
    "pyproj forward": lambda: transformer.transform(lon, lat),
    "orvane.mtinv": lambda: orvane.mtinv(easting, northing, 30, 120),
    "pyproj inverse": lambda: inverse.transform(easting, northing),
}
times = {name: [] for name in cases}
for _ in range(runs):
    for name, call in cases.items():
        start = time.perf_counter()
        call()
        times[name].append(time.perf_counter() - start)
median = {name: statistics.median(t) for name, t in times.items()}
# The same projection: the eastings agree to the difference pi' makes.
x, _ = transformer.transform(lon, lat)
print(f"{points} points, median of {runs} runs; largest easting difference to pyproj "
      f"{np.max(np.abs(x - easting)):.2e} m")
for name, peer in (("orvane.mt", "pyproj forward"), ("orvane.mtinv", "pyproj inverse")):
    print(f"{name:13s} {1e9 * median[name] / points:6.1f} ns a point   {peer:15s} "
          f"{1e9 * median[peer] / points:6.1f} ns a point   ratio {median[name] / median[peer]:.2f}")
