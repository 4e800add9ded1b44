#!/bin/sh
# Builds the consumer (consumer/) against an installed tree both ways --
# find_package(ORVANE) and pkg-config -- and runs both.
# Usage: tests/package/consumers.sh PREFIX
set -eu
prefix="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
libdir=
for d in "$prefix"/lib/x86_64-linux-gnu/ "$prefix"/lib*/; do
  [ -d "$d" ] && { libdir=$d; break; }
done
cmake -S "$here/consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/cmake-build" > /dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-build/consumer"
PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --exists orvane
# shellcheck disable=SC2046
cc -o "$work/pc-consumer" "$here/consumer/main.c" \
  $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs orvane) -lm
LD_LIBRARY_PATH="$libdir" "$work/pc-consumer"
