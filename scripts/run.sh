#!/bin/sh
# The main job: builds the library and the orvane command, projects the
# sample places (WGS 84, standard parallel 30, central meridian 120) and
# takes the result back.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target orvane >/dev/null
options="--ellipsoid wgs84 --standard-parallel 30 --central-meridian 120"
echo "== orvane $options examples/places.txt"
# shellcheck disable=SC2086
./build/default/orvane $options examples/places.txt | tee build/default/places.en
echo "== ... | orvane -i $options"
# shellcheck disable=SC2086
./build/default/orvane -i $options build/default/places.en
