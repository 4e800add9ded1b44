#!/bin/sh
# Everything CI runs: installs what is missing; builds the exact module
# (x86-64 baseline and x86-64-v3 with FMA), the double build, both
# ORVANE.dlls (32-bit and 64-bit Windows) and the 64-bit ARM library with
# warnings as errors and runs every test (the DLLs' under Wine, ARM's under
# qemu-user); checks that every build and platform gives the same bits on
# the hostile table and prints the matrix of platforms against the exact
# evaluation (scripts/matrix.sh); runs the suite under AddressSanitizer with
# UndefinedBehaviorSanitizer and the thread test under ThreadSanitizer;
# and fuzzes both functions for a minute. Each preset builds in its own
# tree, build/<preset>.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build windows sanitize arm
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default fma double win32 win64 aarch64 asan; do
  echo "== $preset"
  cmake --preset "$preset" -DORVANE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== same bits on the hostile table: x86-64 (as loaded, and the baseline copy alone), x86-64-v3 (FMA), the accurate path alone, the Win32 DLL at x87 precision 64, 53 and 24, the Win64 DLL, aarch64"
win32="wine build/win32/orvane_windows_host.exe --print hostile"
win64="/usr/lib/wine/wine64 build/win64/orvane_windows_host.exe --print hostile 53"
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  sh tests/same_bits.sh build/default/tests/orvane_print build/default/tests/orvane_print_single \
  build/fma/tests/orvane_print build/default/tests/orvane_print_accurate \
  "env WINEPREFIX=$PWD/build/win32/wineprefix WINEARCH=win32 $win32 64" \
  "env WINEPREFIX=$PWD/build/win32/wineprefix WINEARCH=win32 $win32 53" \
  "env WINEPREFIX=$PWD/build/win32/wineprefix WINEARCH=win32 $win32 24" \
  "env WINEPREFIX=$PWD/build/win64/wineprefix WINEARCH=win64 $win64" \
  "qemu-aarch64 -L /usr/aarch64-linux-gnu build/aarch64/tests/cross/orvane_print"
echo "== every platform against the exact evaluation"
sh scripts/matrix.sh --no-build
echo "== tsan"
cmake --preset tsan -DORVANE_WERROR=ON
cmake --build --preset tsan -j "$jobs" --target orvane_environment_test
ctest --preset tsan
echo "== fuzz"
rm -f build/fuzz/crash-* build/fuzz/leak-* build/fuzz/timeout-* build/fuzz/oom-*
sh scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-60}"
