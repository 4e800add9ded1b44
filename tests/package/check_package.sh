#!/bin/sh
# Installs the build tree into a temporary prefix, runs the command from
# there, and builds the consumer against it both ways: find_package(ORVANE)
# and pkg-config (consumers.sh).
set -eu
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/orvane"
echo "31 121" | "$work/prefix/bin/orvane" --standard-parallel 30 --central-meridian 120 >/dev/null
sh "$here/consumers.sh" "$work/prefix"
echo "package: find_package and pkg-config consumers built and ran"
