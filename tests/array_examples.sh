#!/bin/sh
# The array module's examples as their users build them: the C example by
# the C compiler against the header, the Pascal one by Free Pascal in
# Delphi mode, the C# one by Mono's compiler, each run against the built
# libORVANE_array.so (the Pascal one also calls MT and MTinv from
# libORVANE.so, and checks them against the arrays). All three must print
# the same lines, and the C example's projected points must be the orvane
# command's.
# Usage: tests/array_examples.sh BUILD_DIR CC FPC MCS MONO
set -eu
build=$1 cc=$2 fpc=$3 mcs=$4 mono=$5
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LD_LIBRARY_PATH="$build${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
"$cc" -std=c11 -Wall -Werror -I"$source/include" "$source/examples/array/array.c" \
  -L"$build" -lORVANE_array -o "$work/array_c"
"$work/array_c" > "$work/c.txt"
"$fpc" -Mdelphi -Fl"$build" -FU"$work" -o"$work/array_pas" "$source/examples/array/array.pas" > "$work/fpc.log" ||
  { cat "$work/fpc.log" >&2; exit 1; }
"$work/array_pas" > "$work/pascal.txt"
"$mcs" -nologo -out:"$work/array_cs.exe" "$source/examples/array/Array.cs"
"$mono" "$work/array_cs.exe" > "$work/csharp.txt"
# The C example's first eight lines are the other two's whole output.
head -n 8 "$work/c.txt" > "$work/c8.txt"
cmp "$work/c8.txt" "$work/pascal.txt"
cmp "$work/c8.txt" "$work/csharp.txt"
# Its projected points, directly and as pairs in place, are the command's
# (which writes a tab between them).
printf '31 121\n0 120\n-45.5 100.25\n80 170\n' |
  "$build/orvane" --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 | tr "\t" " " > "$work/command.txt"
head -n 4 "$work/c.txt" | cmp - "$work/command.txt"
tail -n 4 "$work/c.txt" | cmp - "$work/command.txt"
echo "array examples: C, Free Pascal (Delphi mode) and C# (Mono) print the same $(wc -l < "$work/pascal.txt") lines; the C example's points are the command's"
