#!/bin/sh
# The test bounds_proven (and, with --tighten 4, bounds_proven_tight):
# prints the library's bounds and constants with PRINT_BOUNDS, then runs
# every proof of this folder against them.
# Usage: proofs/check.sh PRINT_BOUNDS [--tighten F]
set -eu
here=$(dirname "$0")
printer=$1
shift
values=$(mktemp)
trap 'rm -f "$values"' EXIT
"$printer" > "$values"
echo "gappa $(gappa --version 2>&1 | head -n 1 | sed 's/^Gappa //'), $(sollya --version 2>&1 | head -n 1 | sed 's/^This is //; s/ connected.*//')"
python3 "$here/run_proofs.py" "$values" "$@"
