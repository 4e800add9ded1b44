#!/bin/sh
# The main job: builds the library and the orvane command, projects the
# sample places (WGS 84, standard parallel 30, central meridian 120) and
# takes the result back. It installs cmake, g++ and make where they are
# missing, so it needs root or sudo then.
set -eu
cd "$(dirname "$0")/.."
# Only what this needs (a compiler and CMake), in a tree of its own.
scripts/install-deps.sh main
tree=build/run
cmake --preset default -B "$tree" -DORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)" --target orvane >/dev/null
options="--ellipsoid wgs84 --standard-parallel 30 --central-meridian 120"
# (The sample holds no comment line: the command copies comments as they
# are, and one naming its columns would then label eastings as latitudes.)
echo "== orvane $options examples/places.txt: latitude longitude name -> easting northing name"
# shellcheck disable=SC2086
"./$tree/orvane" $options examples/places.txt | tee "$tree/places.en"
echo "== ... | orvane -i $options: easting northing name -> latitude longitude name"
# shellcheck disable=SC2086
"./$tree/orvane" -i $options "$tree/places.en"
