#!/bin/sh
# The time of a call of MT and MTinv as a host loads the module, on one
# machine: libORVANE.so on Linux, and both ORVANE.dlls under Wine (which
# runs their code natively), the same host (bench/call_host.c) built three
# ways, RUNS alternating runs (default 5), medians, and each DLL's ratio
# to Linux; then the array modules' time a point over the same points
# at once (MTArray, MTinvArray) and its ratio to the module's call loop.
# Builds the library and the DLLs in trees of its own,
# build/bench/<preset>.
# Usage: bench/windows.sh [RUNS]
set -eu
cd "$(dirname "$0")/.."
runs="${1:-5}"
scripts/install-deps.sh build windows
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default win32 win64; do
  cmake --preset "$preset" -B "build/bench/$preset" -DORVANE_BUILD_TESTS=OFF >/dev/null
  cmake --build "build/bench/$preset" -j "$jobs" --target ORVANE ORVANE_array >/dev/null
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -std=c11 -Iinclude bench/call_host.c -o "$work/call_host" -ldl
i686-w64-mingw32-gcc -O2 -std=c11 -msse2 -mfpmath=sse -Iinclude bench/call_host.c -static -o build/bench/win32/call_host.exe
x86_64-w64-mingw32-gcc -O2 -std=c11 -Iinclude bench/call_host.c -static -o build/bench/win64/call_host.exe
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=wine
: > "$work/linux"; : > "$work/win32"; : > "$work/win64"
i=0
while [ "$i" -lt "$runs" ]; do
  "$work/call_host" "$PWD/build/bench/default/libORVANE.so" "$PWD/build/bench/default/libORVANE_array.so" >> "$work/linux"
  (cd build/bench/win32 && WINEPREFIX="$PWD/wineprefix" WINEARCH=win32 wine ./call_host.exe ORVANE.dll ORVANE_array.dll) >> "$work/win32"
  (cd build/bench/win64 && WINEPREFIX="$PWD/wineprefix" WINEARCH=win64 "$wine64" ./call_host.exe ORVANE.dll ORVANE_array.dll) >> "$work/win64"
  i=$((i + 1))
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lm=$(cut -d' ' -f1 "$work/linux" | median); li=$(cut -d' ' -f2 "$work/linux" | median)
printf '%-34s %8s %8s %s\n' module "MT ns" "MTinv ns" "/ Linux"
printf '%-34s %8.1f %8.1f %s\n' "libORVANE.so (Linux, as loaded)" "$lm" "$li" 1
for w in win32 win64; do
  m=$(tr -d '\r' < "$work/$w" | cut -d' ' -f1 | median); v=$(tr -d '\r' < "$work/$w" | cut -d' ' -f2 | median)
  name="32-bit ORVANE.dll"; [ "$w" = win64 ] && name="64-bit ORVANE.dll"
  printf '%-34s %8.1f %8.1f %.2f / %.2f\n' "$name" "$m" "$v" "$(echo "$m / $lm" | bc -l)" "$(echo "$v / $li" | bc -l)"
done
printf '\n%-34s %8s %8s %s\n' "array module, a point" "MT ns" "MTinv ns" "/ call loop"
for w in linux win32 win64; do
  col() { tr -d '\r' < "$work/$w" | cut -d' ' -f"$1" | median; }
  m=$(col 1); v=$(col 2); am=$(col 3); av=$(col 4)
  case $w in linux) name=libORVANE_array.so ;; win32) name="32-bit ORVANE_array.dll" ;; *) name="64-bit ORVANE_array.dll" ;; esac
  printf '%-34s %8.2f %8.2f %.3f / %.3f\n' "$name" "$am" "$av" "$(echo "$am / $m" | bc -l)" "$(echo "$av / $v" | bc -l)"
done
