#!/bin/sh
# orvane.exe under Wine opens any file name and expands wildcards as a
# Windows program does: a file named in Cyrillic converts as the same
# bytes under an ASCII name do, a *.csv operand reads every matching file
# (and a pattern that matches none is reported, not read), and --help has
# CRLF line ends.
# Usage: tests/windows/file_names.sh WINE ORVANE_EXE
set -eu
wine=$1 exe=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-names.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'lat,lon\r\n31,121\r\n-45.5,100.25\r\n' > plain.csv
cp plain.csv "Москва.csv"
printf 'lat,lon\r\n10,20\r\n' > other.csv
run() { "$wine" "$exe" --header --standard-parallel 30 --central-meridian 120 "$@"; }
run plain.csv > plain.out
run "Москва.csv" > named.out
cmp plain.out named.out
# The pattern, as cmd.exe passes it: the program expands it.
run '*.csv' > all.out
for f in other.csv plain.csv "Москва.csv"; do run "$f"; done > each.out
cmp all.out each.out
if run '*.none' > /dev/null 2> none.err; then
  echo "file names: a pattern that matches nothing was not reported" >&2
  exit 1
fi
grep -q 'none' none.err
lines=$("$wine" "$exe" --help | tr -cd '\n' | wc -c)
crs=$("$wine" "$exe" --help | tr -cd '\r' | wc -c)
[ "$lines" -gt 10 ] && [ "$lines" = "$crs" ] || { echo "file names: --help has $lines lines, $crs CRs" >&2; exit 1; }
echo "file names: Москва.csv opens, *.csv expands to $(wc -l < each.out) lines of three files, --help has CRLF"
