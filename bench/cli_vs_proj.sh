#!/bin/sh
# Streams the same million points through `orvane` and PROJ's `proj`
# (Debian's proj-bin) with the same projection and ellipsoid, several times
# each, alternating, and prints the median times and their ratios: orvane
# on white-space lines (lat lon) and on a CSV file with a header
# (id,lat,lon), proj on white-space lines (lon lat), each on one thread;
# then orvane on the white-space file with 1, 2, 4, 8 and 15 threads (as
# many as the machine has), against its one thread and against proj.
# Usage: bench/cli_vs_proj.sh [POINTS] [RUNS]   (default 1000000, 5)
set -eu
cd "$(dirname "$0")/.."
points="${1:-1000000}"
runs="${2:-5}"
orvane=./build/bench/default/orvane
# (built every time: a binary left by an older tree would be measured instead)
[ -f build/bench/default/CMakeCache.txt ] || cmake --preset default -B build/bench/default >/dev/null
cmake --build build/bench/default -j "$(nproc 2>/dev/null || echo 2)" --target orvane >/dev/null
command -v proj >/dev/null || { echo "bench: needs proj (apt-get install proj-bin)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# lat lon for orvane, lon lat for proj; the same numbers.
awk -v n="$points" 'BEGIN { srand(20261220); for (i = 0; i < n; i++)
  printf "%.9f %.9f\n", -80 + 160 * rand(), -60 + 300 * rand() }' > "$work/latlon"
awk '{ print $2, $1 }' "$work/latlon" > "$work/lonlat"
awk 'BEGIN { print "id,lat,lon" } { printf "%d,%s,%s\n", NR, $1, $2 }' "$work/latlon" > "$work/points.csv"
projection="+proj=merc +lat_ts=30 +lon_0=120 +a=6378137 +b=6356752.3142"

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$work/t_orvane"; : > "$work/t_csv"; : > "$work/t_proj"
i=0
while [ "$i" -lt "$runs" ]; do
  t0=$(now); "$orvane" --threads 1 --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 "$work/latlon" > "$work/out1"; t1=$(now)
  # shellcheck disable=SC2086
  proj $projection -f %.4f "$work/lonlat" > "$work/out2"; t2=$(now)
  "$orvane" --threads 1 --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 --header --columns lat,lon \
    "$work/points.csv" > "$work/out3"; t3=$(now)
  echo "$t1 - $t0" | bc >> "$work/t_orvane"
  echo "$t2 - $t1" | bc >> "$work/t_proj"
  echo "$t3 - $t2" | bc >> "$work/t_csv"
  i=$((i + 1))
done
# Same points, same results to the printed 0.1 mm but for pi' (a few).
paste "$work/out1" "$work/out2" | awk '{ d = $1 - $3; if (d < 0) d = -d; if (d > m) m = d } END { printf "largest easting difference to proj: %.4f m\n", m }'
to=$(median < "$work/t_orvane"); tc=$(median < "$work/t_csv"); tp=$(median < "$work/t_proj")
printf "%s points, median of %s runs: proj %.3f s; orvane %.3f s (ratio %.3f); orvane on CSV with a header %.3f s (ratio %.3f)\n" \
  "$points" "$runs" "$tp" "$to" "$(echo "$to / $tp" | bc -l)" "$tc" "$(echo "$tc / $tp" | bc -l)"
cores=$(nproc 2>/dev/null || echo 1)
for threads in 1 2 4 8 15; do
  [ "$threads" -le "$cores" ] || continue
  : > "$work/t_threads"
  i=0
  while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$orvane" --threads "$threads" --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 \
      "$work/latlon" > "$work/out4"; t1=$(now)
    echo "$t1 - $t0" | bc >> "$work/t_threads"
    i=$((i + 1))
  done
  cmp -s "$work/out1" "$work/out4" || { echo "bench: $threads threads gave other bytes" >&2; exit 1; }
  tt=$(median < "$work/t_threads")
  [ "$threads" = 1 ] && t1thread=$tt
  printf "orvane --threads %s: %.3f s (%.2fx of one thread; ratio to proj %.3f)\n" "$threads" "$tt" \
    "$(echo "$t1thread / $tt" | bc -l)" "$(echo "$tt / $tp" | bc -l)"
done
