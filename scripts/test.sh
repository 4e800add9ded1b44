#!/bin/sh
# Everything CI runs: installs what is missing; builds both working
# precisions and ORVANE.dll with warnings as errors and runs every test (the
# DLL's under Wine); runs the suite under AddressSanitizer with
# UndefinedBehaviorSanitizer and the thread test under ThreadSanitizer; and
# fuzzes both functions for a minute.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build windows sanitize
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default double win32 asan; do
  echo "== $preset"
  cmake --preset "$preset" -DORVANE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== tsan"
cmake --preset tsan -DORVANE_WERROR=ON
cmake --build --preset tsan -j "$jobs" --target orvane_environment_test
ctest --preset tsan
echo "== fuzz"
rm -f build/fuzz/crash-* build/fuzz/leak-* build/fuzz/timeout-* build/fuzz/oom-*
sh scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-60}"
