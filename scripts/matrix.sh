#!/bin/sh
# Prints, for every platform the module is built for, the share of its
# outputs that are bit-identical to the exact evaluation, on the fixed
# table of cases and on the shared random sample (tests/tables.h), and
# fails unless every cell is 100%.
#
# Rows: x86-64 Linux as loaded (where the processor has AVX-512, MTinv's
# x86-64-v4 copy), its baseline copy alone and the x86-64-v3 (FMA) build's
# single copy; ORVANE.dll for 32-bit Windows under Wine with the host's
# x87 at 64, 53 (0x27F, the Windows default) and 24 bits; ORVANE.dll for
# 64-bit Windows under 64-bit Wine, the host's x87 at 0x27F; the 64-bit
# ARM build under qemu-user; Clang's x86-64 build; and the WebAssembly
# build under Node.js, the first on PATH and Debian 12's own (its print
# program; orvane.mjs gives the same bits, as the wasm preset's test shows).
#
# Usage: scripts/matrix.sh [--no-build]
#   Installs what is missing and builds the presets it needs (default, fma,
#   clang, win32, win64, aarch64, wasm) in the scripts' trees build/ci/<preset>, which
#   scripts/test.sh shares, unless --no-build says they are built already.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--no-build" ]; then
  scripts/install-deps.sh build windows arm sanitize wasm
  jobs=$(nproc 2>/dev/null || echo 2)
  for preset in default fma clang win32 win64 aarch64 wasm; do
    cmake --preset "$preset" -B "build/ci/$preset" > /dev/null
  done
  cmake --build build/ci/default -j "$jobs" --target orvane_print orvane_print_single orvane_print_reference
  cmake --build build/ci/fma -j "$jobs" --target orvane_print_single
  cmake --build build/ci/win32 -j "$jobs" --target orvane_windows_host orvane_copy_baseline orvane_copy_v3 orvane_copy_v4
  cmake --build build/ci/win64 -j "$jobs" --target orvane_windows_host orvane_copy_baseline orvane_copy_v3 orvane_copy_v4
  cmake --build build/ci/aarch64 -j "$jobs" --target orvane_print
  cmake --build build/ci/clang -j "$jobs" --target orvane_print
  cmake --build build/ci/wasm -j "$jobs" --target orvane_print
fi
ci=build/ci

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=wine
win32() { (cd $ci/win32 && WINEPREFIX="$PWD/wineprefix" WINEARCH=win32 wine ./orvane_windows_host.exe "$@"); }
win64() { (cd $ci/win64 && WINEPREFIX="$PWD/wineprefix" WINEARCH=win64 "$wine64" ./orvane_windows_host.exe "$@"); }
aarch64() { qemu-aarch64 -L /usr/aarch64-linux-gnu $ci/aarch64/tests/cross/orvane_print "$@"; }
wasm() { node wasm/run_wasi.mjs $ci/wasm/orvane_print.wasm "$@"; }
# Debian 12's own Node.js 18 as well, whatever node comes first on PATH.
debian_node=$(sh scripts/debian-node.sh)
wasm_debian() { "$debian_node" wasm/run_wasi.mjs $ci/wasm/orvane_print.wasm "$@"; }

for table in cases sample; do
  $ci/default/tests/orvane_print_reference "$table" > "$dir/reference.$table"
done

# share REFERENCE PRINT: "identical of total" outputs, two per line.
share() {
  awk 'NR == FNR { want[$1] = $2 " " $3; next }
       { split(want[$1], w, " "); same += ($2 == w[1]) + ($3 == w[2]); total += 2; seen[$1] = 1 }
       END { for (k in want) if (!(k in seen)) total += 2; print same + 0, total + 0 }' "$1" "$2"
}

# Each platform's print of a table, named by the table (cases or sample).
loaded() { $ci/default/tests/orvane_print "$1"; }
baseline() { $ci/default/tests/orvane_print_single "$1"; }
fma() { $ci/fma/tests/orvane_print_single "$1"; }
win32_64() { win32 --print "$1" 64; }
win32_53() { win32 --print "$1" 53; }
win32_24() { win32 --print "$1" 24; }
win64_53() { win64 --print "$1" 53; }
# The DLLs' test-only builds fixed to one copy each (tests/windows).
win32_copy() { win32 --module "copies/$1/ORVANE.dll" --print "$2" 53; }
win64_copy() { win64 --module "copies/$1/ORVANE.dll" --print "$2" 53; }
win32_baseline() { win32_copy baseline "$1"; }
win32_v3() { win32_copy v3 "$1"; }
win32_v4() { win32_copy v4 "$1"; }
win64_baseline() { win64_copy baseline "$1"; }
win64_v3() { win64_copy v3 "$1"; }
win64_v4() { win64_copy v4 "$1"; }
has() { for flag in "$@"; do grep -qw "$flag" /proc/cpuinfo 2> /dev/null || return 1; done; }
clang() { $ci/clang/tests/orvane_print "$1"; }

failed=0
row() {
  line=$(printf '%-46s' "$1")
  for table in cases sample; do
    "$2" "$table" 2> "$dir/err" | tr -d '\r' > "$dir/out" || true
    read -r same total <<EOT
$(share "$dir/reference.$table" "$dir/out")
EOT
    if [ "$same" -eq "$total" ]; then
      cell="100%"
    else
      cell=$(awk -v s="$same" -v t="$total" 'BEGIN { printf "%.3f%%", int(s * 100000 / t) / 1000 }')
      failed=1
      sed -n 1,3p "$dir/err" >&2
    fi
    line="$line$(printf '%-28s' "$cell ($same/$total)")"
  done
  echo "$line" | sed 's/ *$//'
}

cases=$(wc -l < "$dir/reference.cases")
sample=$(wc -l < "$dir/reference.sample")
printf '%-46s%-28s%s\n' "outputs identical to the exact evaluation" "fixed table, $cases calls" \
  "random sample, $sample calls"
row "x86-64 Linux, as loaded" loaded
row "x86-64 Linux, baseline copy (no FMA)" baseline
if grep -qw fma /proc/cpuinfo 2> /dev/null; then
  row "x86-64 Linux, x86-64-v3 build (FMA)" fma
else
  echo "x86-64 Linux, x86-64-v3 build (FMA): not run, this processor has no FMA"
fi
row "Win32 ORVANE.dll, host x87 at 64 bits" win32_64
row "Win32 ORVANE.dll, host x87 at 53 bits (0x27F)" win32_53
row "Win32 ORVANE.dll, host x87 at 24 bits" win32_24
row "Win64 ORVANE.dll, host x87 at 0x27F" win64_53
for bits in 32 64; do
  row "Win$bits ORVANE.dll, baseline copy" "win${bits}_baseline"
  if has avx2 fma; then
    row "Win$bits ORVANE.dll, x86-64-v3 copy" "win${bits}_v3"
  else
    echo "Win$bits ORVANE.dll, x86-64-v3 copy: not run, this processor has no AVX2 and FMA"
  fi
  if has avx2 fma avx512f avx512vl avx512bw avx512dq avx512cd; then
    row "Win$bits ORVANE.dll, x86-64-v4 copy (MTinv)" "win${bits}_v4"
  else
    echo "Win$bits ORVANE.dll, x86-64-v4 copy: not run, this processor has no AVX-512"
  fi
done
row "aarch64 Linux (qemu-user)" aarch64
row "x86-64 Linux, Clang's build" clang
row "WebAssembly (Node.js $(node --version))" wasm
row "WebAssembly (Debian 12's Node.js $("$debian_node" --version))" wasm_debian
[ "$failed" -eq 0 ] || { echo "matrix: a platform is not bit-identical to the exact evaluation" >&2; exit 1; }
