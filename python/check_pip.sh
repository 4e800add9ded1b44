#!/bin/sh
# Installs the package as the README says -- pip in a virtual environment
# that sees Debian's packages, no build isolation, nothing downloaded --
# from a copy of the sources (pip builds in the tree it is given), and
# converts a point with it.
# Usage: python/check_pip.sh PYTHON SOURCE_DIR
set -eu
python="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/orvane"
cp -r "$source/python" "$source/src" "$source/include" "$work/orvane/"
rm -rf "$work/orvane/python/build" "$work/orvane/python/"*.egg-info
"$python" -m venv --system-site-packages "$work/venv"
(cd "$work/orvane" && "$work/venv/bin/pip" install -q --no-build-isolation --no-index ./python)
cd "$work"
"$work/venv/bin/python" -c '
import orvane
e, n = orvane.mt(31, 121, 30, 120)
assert abs(e - 96486.2803) < 1e-4 and abs(n - 3129617.0094) < 1e-4, (e, n)
print("pip: orvane", orvane.__file__, "converts", (e, n))
'
