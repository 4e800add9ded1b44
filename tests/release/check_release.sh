#!/bin/sh
# Checks the files scripts/release.sh wrote into DIST, as a user gets them:
#   - SHA256SUMS holds for every archive;
#   - each Windows archive's orvane.exe, run under Wine of its bitness,
#     prints byte for byte what the Linux archive's orvane prints on the
#     sample places, forward and back, with --exact, on a CSV file with a
#     byte-order mark, a header, quotes and CRLF line ends, and on 4000
#     random points forward and back, at the default decimals and with
#     --exact;
#   - the version resources of both DLLs and both commands hold VERSION
#     (read by tests/windows/version.c, built as VERSION_CHECK);
#   - the Linux archive, unpacked anywhere, serves find_package and
#     pkg-config consumers;
#   - the Debian package installs, serves both consumers from /usr, runs
#     orvane, depends on nothing beyond libc and libstdc++, and removes
#     cleanly (root only; skipped with a note otherwise).
# Usage: tests/release/check_release.sh DIST VERSION VERSION_CHECK.exe
#   WINEPREFIX32 and WINEPREFIX64 name Wine prefixes to use (new ones in a
#   temporary folder otherwise).
set -eu
dist=$(cd "$1" && pwd)
version="$2"
version_check=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
here=$(cd "$(dirname "$0")" && pwd)
source="$here/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=wine

(cd "$dist" && sha256sum --quiet -c SHA256SUMS)
echo "release: SHA256SUMS holds for $(wc -l < "$dist/SHA256SUMS") files"

tar -C "$work" -xzf "$dist/orvane-$version-linux-x86_64.tar.gz"
linux="$work/orvane-$version-linux-x86_64"
options="--exact --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120"
# shellcheck disable=SC2086
"$linux/bin/orvane" $options "$source/examples/places.txt" > "$work/forward.linux"
# shellcheck disable=SC2086
"$linux/bin/orvane" -i $options "$work/forward.linux" > "$work/inverse.linux"
# And 4000 random points, forward and back, at the default decimals and
# with --exact: the digits a command prints depend on its own arithmetic
# (parsing, printing), which must be the Linux command's on every platform.
awk 'BEGIN { srand(20261221); for (i = 0; i < 4000; i++)
  printf "%.9f %.9f p%d\n", -89 + 178 * rand(), -300 + 600 * rand(), i }' > "$work/random.txt"
plain="--ellipsoid wgs84 --standard-parallel 30 --central-meridian 120"
# shellcheck disable=SC2086
"$linux/bin/orvane" $plain "$work/random.txt" > "$work/random.fwd.linux"
# shellcheck disable=SC2086
"$linux/bin/orvane" $options "$work/random.txt" > "$work/random.fwdx.linux"
# shellcheck disable=SC2086
"$linux/bin/orvane" -i $plain "$work/random.fwdx.linux" > "$work/random.inv.linux"
# shellcheck disable=SC2086
"$linux/bin/orvane" -i $options "$work/random.fwdx.linux" > "$work/random.invx.linux"
# And a CSV file as Windows tools write it: a byte-order mark, a header,
# quoted names, CRLF line ends, a bad line.
printf '\357\273\277name,lat,lon\r\n"Rio de Janeiro, Brazil",-22.9068,-43.1729\r\n"say ""hi""",121,31\r\n' > "$work/places.csv"
# shellcheck disable=SC2086
"$linux/bin/orvane" $options --header --columns lat,lon "$work/places.csv" > "$work/csv.linux" 2> /dev/null || true

for arch in x86 x64; do
  name="orvane-$version-windows-$arch"
  python3 -m zipfile -e "$dist/$name.zip" "$work/"
  for f in ORVANE.dll orvane.exe orvane.h README.md LICENSE CHANGELOG.md; do
    test -f "$work/$name/$f" || { echo "release: $name.zip has no $f" >&2; exit 1; }
  done
  if [ $arch = x86 ]; then
    prefix=${WINEPREFIX32:-$work/wine32}
    run() { WINEPREFIX="$prefix" WINEARCH=win32 wine "$@"; }
  else
    prefix=${WINEPREFIX64:-$work/wine64}
    run() { WINEPREFIX="$prefix" WINEARCH=win64 "$wine64" "$@"; }
  fi
  cp "$source/examples/places.txt" "$work/forward.linux" "$work/places.csv" \
    "$work/random.txt" "$work/random.fwdx.linux" "$work/$name/"
  # shellcheck disable=SC2086
  (cd "$work/$name" && run ./orvane.exe $options places.txt > ../forward.$arch &&
    run ./orvane.exe -i $options forward.linux > ../inverse.$arch &&
    { run ./orvane.exe $options --header --columns lat,lon places.csv > ../csv.$arch 2> /dev/null || true; })
  cmp "$work/forward.linux" "$work/forward.$arch"
  cmp "$work/inverse.linux" "$work/inverse.$arch"
  cmp "$work/csv.linux" "$work/csv.$arch"
  # shellcheck disable=SC2086
  (cd "$work/$name" && run ./orvane.exe $plain random.txt > ../random.fwd.$arch &&
    run ./orvane.exe $options random.txt > ../random.fwdx.$arch &&
    run ./orvane.exe -i $plain random.fwdx.linux > ../random.inv.$arch &&
    run ./orvane.exe -i $options random.fwdx.linux > ../random.invx.$arch)
  for f in fwd fwdx inv invx; do cmp "$work/random.$f.linux" "$work/random.$f.$arch"; done
  echo "release: $name's orvane.exe prints the Linux command's bytes, forward and back ($(wc -l < "$work/forward.$arch") lines), on a CSV file, and on $(wc -l < "$work/random.txt") random points forward and back at the default decimals and with --exact"
  cp "$version_check" "$work/$name/version_check.exe"
  status=0
  (cd "$work/$name" && WINEPREFIX=${WINEPREFIX32:-$work/wine32} WINEARCH=win32 wine ./version_check.exe "$version" ORVANE.dll orvane.exe) \
    > "$work/version.txt" || status=1
  tr -d '\r' < "$work/version.txt" | sed "s/^/release: $name: /"
  [ "$status" -eq 0 ] || { echo "release: $name: the version resources do not hold $version" >&2; exit 1; }
done

# The find_package and the pkg-config consumer against an installed tree.
consumers() { sh "$source/tests/package/consumers.sh" "$1" > /dev/null; }
moved="$work/moved/somewhere/else"
mkdir -p "$moved"
mv "$linux" "$moved/"
consumers "$moved/orvane-$version-linux-x86_64"
"$moved/orvane-$version-linux-x86_64/bin/orvane" --version | grep -qx "orvane $version (exact: .*)"
echo "release: the Linux tree, moved, serves find_package and pkg-config, and its orvane runs"

deb="$dist/orvane_${version}_amd64.deb"
depends=$(dpkg-deb -f "$deb" Depends)
rest=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v -x -e libc6 -e libstdc++6 -e libgcc-s1 || true)
[ -z "$rest" ] || { echo "release: the package depends on $rest" >&2; exit 1; }
echo "release: the package depends on $depends"
if [ "$(id -u)" -ne 0 ]; then
  echo "release: not root, the package's installation is not checked"
  exit 0
fi
if dpkg-query -W -f='${Status}' orvane 2> /dev/null | grep -q "install ok installed"; then
  echo "release: a package orvane is installed already; its installation is not checked" >&2
  exit 1
fi
dpkg -i "$deb" > /dev/null
status=0
(
  set -e
  consumers /usr
  orvane --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 "$source/examples/places.txt" > /dev/null
  test "$(command -v orvane)" = /usr/bin/orvane
) || status=1
dpkg -r orvane > /dev/null
! test -e /usr/bin/orvane || { echo "release: /usr/bin/orvane left behind" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "release: the installed package does not work" >&2; exit 1; }
echo "release: the package installs, serves find_package and pkg-config from /usr, runs orvane, and removes"
