#!/bin/sh
# Installs the build tree into a temporary prefix and builds the consumer
# against it both ways: find_package(ORVANE) and pkg-config.
set -eu
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
libdir=$(ls -d "$work"/prefix/lib*/ | head -n 1)
test -x "$work/prefix/bin/orvane"
echo "31 121" | "$work/prefix/bin/orvane" --standard-parallel 30 --central-meridian 120 >/dev/null

cmake -S "$here/consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-build/consumer"

PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --exists orvane
# shellcheck disable=SC2046
cc -o "$work/pc-consumer" "$here/consumer/main.c" $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs orvane) -lm
LD_LIBRARY_PATH="$libdir" "$work/pc-consumer"
echo "package: find_package and pkg-config consumers built and ran"
