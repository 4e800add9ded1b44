#!/bin/sh
# Everything CI runs: installs what is missing, builds both working
# precisions with warnings as errors, and runs every test.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default double; do
  echo "== $preset build"
  cmake --preset "$preset" -DORVANE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
