#!/bin/sh
# Builds the benchmark in both working precisions and prints the time per
# call of MT and MTinv, and per point of the batch kernels (the array loops
# of the Python module and the command, at this processor's widest lanes),
# next to PROJ's proj_trans on the same 2^18 points, as
# medians over REPETITIONS runs (default 7) within each binary, with the
# spread (min-max of the repetitions) and the ratio to PROJ measured in the
# same binary run, and the batch's ratio to the per-call time; and the
# time of a call whose standard parallel differs from the last call's
# ("sp/call", the radius computed every time), against the same. The
# repetitions of all the benchmarks are interleaved
# at random, so that a noisy moment on a shared machine falls on the
# library and on PROJ alike rather than on one of them.
# It builds in trees of its own, build/bench/<preset>.
# Usage: bench/run.sh [REPETITIONS]
set -eu
cd "$(dirname "$0")/.."
repetitions="${1:-7}"
scripts/install-deps.sh build
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" || {
  echo "bench: needs libbenchmark-dev (apt-get install libbenchmark-dev)" >&2; exit 2; }
jobs=$(nproc 2>/dev/null || echo 2)
printf '%-10s %-12s %12s %18s %12s %8s %10s\n' build call "median ns" "spread ns" "PROJ ns" ratio "per call"
for preset in default double; do
  cmake --preset "$preset" -B "build/bench/$preset" -DORVANE_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "build/bench/$preset" -j "$jobs" --target orvane_bench >/dev/null
  "./build/bench/$preset/bench/orvane_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
    awk -F, -v build="$preset" '
      /^"BM_/ {
        name = $1; gsub(/"/, "", name); t = $4 + 0
        # (a batch iteration converts 1024 points)
        if (name ~ /_batch/) t /= 1024
        split(name, part, "_"); base = name
        sub(/_(mean|median|stddev|cv)$/, "", base)
        if (name ~ /_median$/) median[base] = t
        else if (name !~ /_(mean|stddev|cv)$/) {
          if (!(base in lo) || t < lo[base]) lo[base] = t
          if (!(base in hi) || t > hi[base]) hi[base] = t
        }
      }
      END {
        split("BM_MT BM_PROJ_forward BM_MTinv BM_PROJ_inverse", order, " ")
        for (i = 1; i <= 4; i += 2) {
          b = order[i]; p = order[i + 1]; c = b "_batch"
          printf "%-10s %-12s %12.1f %8.1f - %7.1f %12.1f %8.2f\n", build, substr(b, 4),
                 median[b], lo[b], hi[b], median[p], median[b] / median[p]
          printf "%-10s %-12s %12.1f %8.1f - %7.1f %12.1f %8.2f %10.2f\n", build,
                 substr(b, 4) " batch", median[c], lo[c], hi[c], median[p],
                 median[c] / median[p], median[c] / median[b]
          v = b "_parallels"
          printf "%-10s %-12s %12.1f %8.1f - %7.1f %12.1f %8.2f %10.2f\n", build,
                 substr(b, 4) " sp/call", median[v], lo[v], hi[v], median[p],
                 median[v] / median[p], median[v] / median[b]
        }
      }'
done
