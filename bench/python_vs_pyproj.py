"""orvane.mt and orvane.mtinv against pyproj on the same WGS 84 points
(standard parallel 30, central meridian 120), in one run, alternating (each
round in a shuffled order), medians of several repetitions; prints the
times and the ratios:

- arrays of POINTS points, single thread, against
  Transformer.from_pipeline("+proj=merc +lat_ts=30 +lon_0=120 +ellps=WGS84");
- the same with a standard parallel per point (uniform within 60 degrees,
  every point its own), against the same pyproj calls (pyproj's pipeline
  has one);
- one call with threads=THREADS, against one thread and pyproj's THREADS
  threads;
- the same arrays in THREADS chunks on THREADS threads, against pyproj with
  one Transformer per thread;
- one scalar call, against pyproj's scalar transform, and calls on arrays
  of 1, 10, 100 and 1000 points both ways.

Run with Debian's python3 and orvane importable:

    PYTHONPATH=build/dev/python/lib /usr/bin/python3 bench/python_vs_pyproj.py [POINTS] [RUNS] [THREADS]
"""

import concurrent.futures
import random
import statistics
import sys
import threading
import time

import numpy as np
import pyproj

import orvane

points = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
threads = int(sys.argv[3]) if len(sys.argv) > 3 else 8
rng = np.random.default_rng(20261220)
lat = rng.uniform(-80, 80, points)
lon = rng.uniform(-60, 240, points)

pipeline = "+proj=merc +lat_ts=30 +lon_0=120 +ellps=WGS84"
forward = pyproj.Transformer.from_pipeline(pipeline)
easting, northing = orvane.mt(lat, lon, 30, 120)
parallels = rng.uniform(-60, 60, points)
easting_sp, northing_sp = orvane.mt(lat, lon, parallels, 120)
# pyproj's pipeline takes degrees in and metres out (and back with
# direction="INVERSE").
inverse_direction = pyproj.enums.TransformDirection.INVERSE

# One Transformer per thread, made before the timing.
local = threading.local()


def transformer():
    if not hasattr(local, "t"):
        local.t = pyproj.Transformer.from_pipeline(pipeline)
    return local.t


chunks = np.array_split(np.arange(points), threads)
slices = [slice(c[0], c[-1] + 1) for c in chunks]
pool = concurrent.futures.ThreadPoolExecutor(max_workers=threads)
list(pool.map(lambda _: transformer(), range(4 * threads)))


def parallel(f):
    list(pool.map(f, slices))


cases = {
    "orvane.mt": lambda: orvane.mt(lat, lon, 30, 120),
    "pyproj forward": lambda: forward.transform(lon, lat),
    "orvane.mtinv": lambda: orvane.mtinv(easting, northing, 30, 120),
    "pyproj inverse": lambda: forward.transform(easting, northing, direction=inverse_direction),
    "orvane.mt, sp per point": lambda: orvane.mt(lat, lon, parallels, 120),
    "orvane.mtinv, sp per point": lambda: orvane.mtinv(easting_sp, northing_sp, parallels, 120),
    f"orvane.mt, {threads} threads": lambda: parallel(lambda s: orvane.mt(lat[s], lon[s], 30, 120)),
    f"pyproj forward, {threads} threads": lambda: parallel(
        lambda s: transformer().transform(lon[s], lat[s])),
    f"orvane.mtinv, {threads} threads": lambda: parallel(
        lambda s: orvane.mtinv(easting[s], northing[s], 30, 120)),
    f"pyproj inverse, {threads} threads": lambda: parallel(
        lambda s: transformer().transform(easting[s], northing[s], direction=inverse_direction)),
    f"orvane.mt, threads={threads}": lambda: orvane.mt(lat, lon, 30, 120, threads=threads),
    f"orvane.mtinv, threads={threads}": lambda: orvane.mtinv(easting, northing, 30, 120,
                                                             threads=threads),
}
scalar_repeats = 20_000
scalar = {
    "orvane.mt scalar": lambda: [orvane.mt(31.0, 121.0, 30.0, 120.0) for _ in range(scalar_repeats)],
    "pyproj scalar": lambda: [forward.transform(121.0, 31.0) for _ in range(scalar_repeats)],
}
# Small arrays, where a call's fixed cost is what counts (a groupby over
# many small groups): 20,000 calls of each size, both ways.
small_sizes = (1, 10, 100, 1000)
for size in small_sizes:
    la, lo, ea, no = lat[:size].copy(), lon[:size].copy(), easting[:size].copy(), northing[:size].copy()
    scalar[f"orvane.mt, {size} points"] = (
        lambda la=la, lo=lo: [orvane.mt(la, lo, 30.0, 120.0) for _ in range(scalar_repeats)])
    scalar[f"pyproj forward, {size} points"] = (
        lambda la=la, lo=lo: [forward.transform(lo, la) for _ in range(scalar_repeats)])
    scalar[f"orvane.mtinv, {size} points"] = (
        lambda ea=ea, no=no: [orvane.mtinv(ea, no, 30.0, 120.0) for _ in range(scalar_repeats)])
    scalar[f"pyproj inverse, {size} points"] = (
        lambda ea=ea, no=no: [forward.transform(ea, no, direction=inverse_direction)
                              for _ in range(scalar_repeats)])
times = {name: [] for name in list(cases) + list(scalar)}
# Each round in its own order: whichever call follows the scalar loops (or
# comes first) pays for the pages the allocator gave back meanwhile, and a
# fixed order would charge one of them every time.
order = random.Random(20261221)
for _ in range(runs):
    round_cases = list(cases.items()) + list(scalar.items())
    order.shuffle(round_cases)
    for name, call in round_cases:
        start = time.perf_counter()
        call()
        times[name].append(time.perf_counter() - start)
median = {name: statistics.median(t) for name, t in times.items()}
# The same projection: the eastings agree to the difference pi' makes.
x, _ = forward.transform(lon, lat)
print(f"{points} points, median of {runs} runs; largest easting difference to pyproj "
      f"{np.max(np.abs(x - easting)):.2e} m")
pairs = [("orvane.mt", "pyproj forward"), ("orvane.mtinv", "pyproj inverse"),
         ("orvane.mt, sp per point", "pyproj forward"),
         ("orvane.mtinv, sp per point", "pyproj inverse"),
         (f"orvane.mt, {threads} threads", f"pyproj forward, {threads} threads"),
         (f"orvane.mtinv, {threads} threads", f"pyproj inverse, {threads} threads"),
         (f"orvane.mt, threads={threads}", "orvane.mt"),
         (f"orvane.mtinv, threads={threads}", "orvane.mtinv"),
         (f"orvane.mt, threads={threads}", f"pyproj forward, {threads} threads"),
         (f"orvane.mtinv, threads={threads}", f"pyproj inverse, {threads} threads")]
for name, peer in pairs:
    print(f"{name:24s} {1e9 * median[name] / points:6.1f} ns a point   {peer:26s} "
          f"{1e9 * median[peer] / points:6.1f} ns a point   ratio {median[name] / median[peer]:.2f}")
calls = [("orvane.mt scalar", "pyproj scalar")]
for size in small_sizes:
    calls += [(f"orvane.mt, {size} points", f"pyproj forward, {size} points"),
              (f"orvane.mtinv, {size} points", f"pyproj inverse, {size} points")]
for name, peer in calls:
    a, b = median[name], median[peer]
    print(f"{name:24s} {1e6 * a / scalar_repeats:6.2f} us a call   {peer:26s} "
          f"{1e6 * b / scalar_repeats:6.2f} us a call   ratio {a / b:.2f}")
pool.shutdown()
