#!/bin/sh
# The WebAssembly module against the native library, on one machine: the
# library's call a point as a host loads it (bench/call_host.c) and
# orvane.mjs under Node.js (bench/wasm.mjs), on the same points, RUNS
# alternating runs (default 5), medians, and the module's ratios to the
# native call loop: over Float64Arrays (the batch kernels) and a call per
# point. Builds both in trees of its own, build/bench/<preset>.
# Usage: bench/wasm.sh [RUNS]
set -eu
cd "$(dirname "$0")/.."
runs="${1:-5}"
scripts/install-deps.sh build wasm
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default -B build/bench/default -DORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench/default -j "$jobs" --target ORVANE > /dev/null
cmake --preset wasm -B build/bench/wasm -DORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench/wasm -j "$jobs" --target orvane_wasm > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -std=c11 -Iinclude bench/call_host.c -o "$work/call_host" -ldl
: > "$work/native"; : > "$work/wasm"
i=0
while [ "$i" -lt "$runs" ]; do
  "$work/call_host" "$PWD/build/bench/default/libORVANE.so" >> "$work/native"
  node bench/wasm.mjs "$PWD/build/bench/wasm/orvane.mjs" >> "$work/wasm"
  i=$((i + 1))
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
nm=$(cut -d' ' -f1 "$work/native" | median); ni=$(cut -d' ' -f2 "$work/native" | median)
printf '%-44s %8s %8s %s\n' "$(node --version), $runs runs, medians" "MT ns" "MTinv ns" "/ native call"
printf '%-44s %8.1f %8.1f %s\n' "libORVANE.so, a call a point" "$nm" "$ni" 1
for k in 1 3; do
  case $k in 1) what="orvane.mjs, Float64Arrays (simd128 lanes)" ;; 3) what="orvane.mjs, a call a point" ;; esac
  wm=$(cut -d' ' -f"$k" "$work/wasm" | median); wi=$(cut -d' ' -f$((k + 1)) "$work/wasm" | median)
  awk -v w="$what" -v a="$wm" -v b="$wi" -v c="$nm" -v d="$ni" 'BEGIN { printf "%-44s %8.1f %8.1f %.2f / %.2f\n", w, a, b, a / c, b / d }'
done
