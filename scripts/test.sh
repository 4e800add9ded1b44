#!/bin/sh
# Everything CI runs: installs what is missing, builds both working
# precisions and ORVANE.dll with warnings as errors, and runs every test
# (the DLL's under Wine).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build windows
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default double win32; do
  echo "== $preset"
  cmake --preset "$preset" -DORVANE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
