#!/bin/sh
# The main job: builds the library and the example host, then performs the
# typical request (WGS 84, 31 N 121 E, standard parallel 30, central
# meridian 120) and its round trip.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target orvane_example >/dev/null
./build/default/orvane_example
