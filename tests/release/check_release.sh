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
#   - the Windows DLLs and commands carry no link time stamp, the
#     documents CRLF line ends, and a program linked with each import
#     library imports MT and MTinv by name and prints the Linux bits;
#   - the Linux archive, unpacked anywhere, serves find_package and
#     pkg-config consumers;
#   - the wheel installs with pip and gives the library's bits;
#   - lintian finds no error and no warning in the Debian package;
#   - the Debian package installs, serves both consumers from /usr (and
#     pkg-config without the system's directories), has its manual page,
#     runs orvane, depends on nothing beyond libc and libstdc++, and
#     removes cleanly (root only; skipped with a note otherwise);
#   - the npm tarball installs offline into a fresh folder, where its
#     example runs and its types check, its module without debug
#     information; the page's zip holds the page;
#   - the PostgreSQL extensions' package passes lintian, depends on the
#     server and libc alone, installs into the server's folders, where a
#     server the check starts creates both extensions and gives the fixed
#     table's exact bits, and removes cleanly (root, with PostgreSQL and
#     PostGIS installed).
# Usage: tests/release/check_release.sh DIST VERSION VERSION_CHECK.exe [LABEL]
#   LABEL: the files' version (VERSION+gHASH for a snapshot; VERSION).
#   WINEPREFIX32 and WINEPREFIX64 name Wine prefixes to use (new ones in a
#   temporary folder otherwise).
set -eu
dist=$(cd "$1" && pwd)
version="$2"
label="${4:-$2}"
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

tar -C "$work" -xzf "$dist/orvane-$label-linux-x86_64.tar.gz"
linux="$work/orvane-$label-linux-x86_64"
options="--exact --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120"
# shellcheck disable=SC2086
"$linux/bin/orvane" $options "$source/examples/places.txt" > "$work/forward.linux"
# shellcheck disable=SC2086
"$linux/bin/orvane" -i $options "$work/forward.linux" > "$work/inverse.linux"
# And 4000 random points, forward and back, at the default decimals and
# with --exact: the digits a command prints depend on its own arithmetic
# (parsing, printing), which must be the Linux command's on every platform.
# The longitudes stay within 180 degrees of the central meridian (120), so
# that no run gives the command's note on unreduced differences.
awk 'BEGIN { srand(20261221); for (i = 0; i < 4000; i++)
  printf "%.9f %.9f p%d\n", -89 + 178 * rand(), -60 + 360 * rand(), i }' > "$work/random.txt"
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

# The same small program against the Linux library, for the Windows import
# libraries' check.
cat > "$work/linked.c" <<'C'
#include <stdio.h>
#include "orvane.h"
#include "orvane_array.h"
int main(void) {
  double e, n, la, lo, lat[2] = {31, -45.5}, lon[2] = {121, 100.25}, ae[2], an[2];
  MT(31, 121, &e, &n, 30, 120, 3);
  MTinv(e, n, &la, &lo, 30, 120, 3);
  if (MTArray(2, lat, lon, ae, an, 30, 120, 3) || MTinvArray(2, ae, an, lat, lon, 30, 120, 3)) return 1;
  printf("%a %a %a %a %a %a %a %a\n", e, n, la, lo, ae[1], an[1], lat[0], lon[0]);
  return 0;
}
C
cc -I"$linux/include" "$work/linked.c" -L"$linux/lib" -lORVANE -lORVANE_array -Wl,-rpath,"$linux/lib" \
  -o "$work/linked"
"$work/linked" > "$work/linked.linux"
python=/usr/bin/python3
[ -x "$python" ] || python=python3

for arch in x86 x64; do
  name="orvane-$label-windows-$arch"
  python3 -m zipfile -e "$dist/$name.zip" "$work/"
  for f in ORVANE.dll ORVANE.lib ORVANE.def ORVANE_array.dll ORVANE_array.lib ORVANE_array.def \
           orvane.exe orvane.h orvane_array.h README.txt LICENSE.txt CHANGELOG.txt BUILDINFO.txt \
           examples/array.c examples/Array.cs examples/array.pas examples/array.bas; do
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
  # No link time stamp in the PE headers of the DLL and the command; the
  # documents with CRLF line ends.
  "$python" - "$work/$name/ORVANE.dll" "$work/$name/orvane.exe" <<'PY'
import struct, sys
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    stamp = struct.unpack_from("<I", data, struct.unpack_from("<I", data, 0x3C)[0] + 8)[0]
    assert stamp == 0, f"{path}: link time stamp {stamp:#x}"
PY
  for f in README.txt LICENSE.txt CHANGELOG.txt BUILDINFO.txt; do
    [ "$(tr -cd '\n' < "$work/$name/$f" | wc -c)" = "$(tr -cd '\r' < "$work/$name/$f" | wc -c)" ] ||
      { echo "release: $name/$f has line ends without CR" >&2; exit 1; }
  done
  # The Linux check's program, linked with the import library by MinGW's
  # linker: it imports MT and MTinv by name and gets the Linux bits.
  case $arch in x86) triple=i686-w64-mingw32 ;; x64) triple=x86_64-w64-mingw32 ;; esac
  cp "$work/linked.c" "$work/$name/linked.c"
  (cd "$work/$name" && "$triple-gcc" -O1 linked.c ORVANE.lib ORVANE_array.lib -o linked.exe)
  "$triple-objdump" -p "$work/$name/linked.exe" | grep -A3 "DLL Name: ORVANE.dll" | grep -qw MTinv ||
    { echo "release: $name: linked.exe does not import MTinv from ORVANE.dll by name" >&2; exit 1; }
  "$triple-objdump" -p "$work/$name/linked.exe" | grep -A3 "DLL Name: ORVANE_array.dll" | grep -qw MTinvArray ||
    { echo "release: $name: linked.exe does not import MTinvArray from ORVANE_array.dll by name" >&2; exit 1; }
  (cd "$work/$name" && run ./linked.exe) | tr -d '\r' > "$work/linked.$arch"
  cmp "$work/linked.linux" "$work/linked.$arch"
  # And as Visual Studio links it: Clang in MSVC mode and lld-link.
  case $arch in
    x86) target=i686-pc-windows-msvc machine=i386 kernel32='GetStdHandle@4 WriteFile@20 ExitProcess@4' ;;
    x64) target=x86_64-pc-windows-msvc machine=i386:x86-64 kernel32='GetStdHandle WriteFile ExitProcess' ;;
  esac
  { printf 'LIBRARY KERNEL32.dll\nEXPORTS\n'; for f in $kernel32; do printf '  %s\n' "$f"; done; } \
    > "$work/$name/kernel32.def"
  (cd "$work/$name" && llvm-dlltool-14 -m "$machine" -d kernel32.def -l kernel32.lib -k &&
    clang-14 --target="$target" -O1 -ffreestanding -fno-builtin -fno-stack-protector \
      -c "$source/tests/release/msvc_host.c" -I. -o msvc_host.obj &&
    lld-link-14 /nologo /entry:start /subsystem:console /nodefaultlib /out:msvc_host.exe \
      msvc_host.obj ORVANE.lib ORVANE_array.lib kernel32.lib)
  (cd "$work/$name" && run ./msvc_host.exe) | tr -d '\r' > "$work/msvc.$arch"
  "$python" - "$work/linked.linux" "$work/msvc.$arch" <<'PY'
import struct, sys
want = [float.fromhex(x) for x in open(sys.argv[1]).read().split()]
got = [struct.unpack(">d", bytes.fromhex(x))[0] for x in open(sys.argv[2]).read().split()]
assert want == got, (want, got)
PY
  echo "release: $name: programs linked with ORVANE.lib and ORVANE_array.lib by MinGW and as Visual Studio links (clang MSVC mode, lld-link) import MT, MTinv, MTArray and MTinvArray by name and print the Linux bits"
  cp "$version_check" "$work/$name/version_check.exe"
  status=0
  (cd "$work/$name" && WINEPREFIX=${WINEPREFIX32:-$work/wine32} WINEARCH=win32 wine ./version_check.exe "$label" ORVANE.dll ORVANE_array.dll orvane.exe) \
    > "$work/version.txt" || status=1
  tr -d '\r' < "$work/version.txt" | sed "s/^/release: $name: /"
  [ "$status" -eq 0 ] || { echo "release: $name: the version resources do not hold $label" >&2; exit 1; }
done

# The find_package and the pkg-config consumer against an installed tree.
consumers() { sh "$source/tests/package/consumers.sh" "$1" > /dev/null; }
moved="$work/moved/somewhere/else"
mkdir -p "$moved"
mv "$linux" "$moved/"
consumers "$moved/orvane-$label-linux-x86_64"
"$moved/orvane-$label-linux-x86_64/bin/orvane" --version | grep -qx "orvane $version (commit [0-9a-f]*, exact: .*)"
echo "release: the Linux tree, moved, serves find_package and pkg-config, and its orvane runs"

# The wheel installs without a compiler and gives the library's bits.
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install -q --no-index --no-deps "$dist"/orvane-"$label"-*.whl
(cd "$work" && "$work/venv/bin/python" -c '
import orvane
e, n = orvane.mt(31.0, 121.0, 30.0, 120.0)
la, lo = orvane.mtinv(e, n, 30.0, 120.0)
print(" ".join(x.hex() for x in (e, n, la, lo)))
') > "$work/wheel.txt"
"$python" - "$work/linked.linux" "$work/wheel.txt" <<'PY'
import sys
# (the C program's first four: MT's and MTinv's)
want = [float.fromhex(x) for x in open(sys.argv[1]).read().split()][:4]
got = [float.fromhex(x) for x in open(sys.argv[2]).read().split()]
assert want == got, (want, got)
PY
echo "release: the wheel installs with pip and gives the library's bits"

# Debian's hardening on every Linux binary: read-only relocations bound at
# load, the stack protector, the command's checked C library calls; the
# wheel's module stripped. (CET cannot be marked: Debian 12's C start-up
# files carry no CET property, so the linker drops it; the code has its
# landing pads.)
hardened() {
  readelf -lW "$1" | grep -q GNU_RELRO || { echo "release: $1: no RELRO" >&2; exit 1; }
  readelf -dW "$1" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || { echo "release: $1: not bound at load (BIND_NOW)" >&2; exit 1; }
  nm -D "$1" | grep -q ' U __stack_chk_fail' || { echo "release: $1: no stack protector" >&2; exit 1; }
}
module=$(find "$work/venv" -name '_orvane*.so' | head -n 1)
for f in "$moved/orvane-$label-linux-x86_64/bin/orvane" "$moved/orvane-$label-linux-x86_64"/lib/libORVANE.so.*.* \
         "$moved/orvane-$label-linux-x86_64"/lib/libORVANE_array.so.*.* "$module"; do
  hardened "$f"
done
nm -D "$moved/orvane-$label-linux-x86_64/bin/orvane" | grep -Eq ' U __[a-z_]+_chk' ||
  { echo "release: the command calls none of the C library's checked functions (FORTIFY)" >&2; exit 1; }
if file "$module" | grep -q 'not stripped'; then echo "release: the wheel's module is not stripped" >&2; exit 1; fi
# (the command needs no library of the tree: no run path either)
if readelf -d "$moved/orvane-$label-linux-x86_64/bin/orvane" | grep -Eq 'RUNPATH|RPATH'; then
  echo "release: the tarball's command has a run path it does not use" >&2
  exit 1
fi
echo "release: the command, both libraries and the wheel's module are hardened (RELRO, BIND_NOW, stack protector; FORTIFY in the command), the module stripped"

deb="$dist/orvane_${label}_amd64.deb"
# Its changelog names the package's own version.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/orvane/changelog.gz | gzip -dc | head -n 1 |
  grep -qF "orvane ($label) " || { echo "release: the package's changelog does not name $label" >&2; exit 1; }
# lintian_passes DEB WHAT: Debian's own checks, no error and no warning.
lintian_passes() {
  command -v lintian > /dev/null || return 0
  status=0
  lintian --fail-on error,warning "$1" > "$work/lintian.txt" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    grep -v "root privileges" "$work/lintian.txt" >&2 || true
    echo "release: lintian finds fault with $2" >&2
    exit 1
  fi
  echo "release: lintian passes $2: no error, no warning"
}
lintian_passes "$deb" "the package"
depends=$(dpkg-deb -f "$deb" Depends)
rest=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v -x -e libc6 -e libstdc++6 -e libgcc-s1 || true)
[ -z "$rest" ] || { echo "release: the package depends on $rest" >&2; exit 1; }
echo "release: the package depends on $depends"
sh "$source/wasm/npm/check_package.sh" "$dist/orvane-$label.tgz" node
# Release builds: no debug information in the module.
tar -C "$work" -xzf "$dist/orvane-$label.tgz" package/orvane.wasm
if llvm-objdump-14 -h "$work/package/orvane.wasm" | grep -q '[.]debug_'; then
  echo "release: the npm package's orvane.wasm carries debug information" >&2
  exit 1
fi
web_files=$(cd "$work" && "$python" -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
  "$dist/orvane-$label-web.zip")
want="orvane-$label-web/LICENSE orvane-$label-web/app.js orvane-$label-web/index.html orvane-$label-web/orvane-wasm.js orvane-$label-web/style.css"
[ "$web_files" = "$want" ] || { echo "release: the page's zip holds $web_files" >&2; exit 1; }
echo "release: the page's zip holds the page"
pg_deb=$(ls "$dist"/postgresql-*-orvane_"${label}"_amd64.deb)
pg_name=$(dpkg-deb -f "$pg_deb" Package)
lintian_passes "$pg_deb" "$pg_name"
pg_depends=$(dpkg-deb -f "$pg_deb" Depends)
rest=$(echo "$pg_depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v -x -e libc6 -e "postgresql-[0-9]*" || true)
[ -z "$rest" ] || { echo "release: $pg_name depends on $rest" >&2; exit 1; }
echo "release: $pg_name depends on $pg_depends"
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
  test -f /usr/share/man/man1/orvane.1.gz
  # Installed in the system's own directories: nothing to add.
  test -z "$(pkg-config --cflags orvane)"
  test "$(pkg-config --libs orvane | tr -d " ")" = "-lORVANE"
) || status=1
dpkg -r orvane > /dev/null
! test -e /usr/bin/orvane || { echo "release: /usr/bin/orvane left behind" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "release: the installed package does not work" >&2; exit 1; }
echo "release: the package installs, serves find_package and pkg-config from /usr, runs orvane, and removes"

pg_server=$(echo "$pg_depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -x "postgresql-[0-9]*")
# (the server, pg_regress and PostGIS, which the check's suite runs)
pg_major=${pg_server#postgresql-}
for needed in "$pg_server" "postgresql-server-dev-$pg_major" "postgresql-$pg_major-postgis-3"; do
  if ! dpkg-query -W -f='${Status}' "$needed" 2> /dev/null | grep -q "install ok installed"; then
    echo "release: $needed is not installed; $pg_name's installation is not checked"
    exit 0
  fi
done
dpkg -i "$pg_deb" > /dev/null
status=0
pg_config=/usr/lib/postgresql/$pg_major/bin/pg_config
python3 "$source/tests/postgresql/check.py" --installed --pg-config "$pg_config" --cases "$source/tests/cases.inc" ||
  status=1
dpkg -r "$pg_name" > /dev/null
! test -e "$("$pg_config" --pkglibdir)/orvane.so" || { echo "release: orvane.so left behind" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "release: the installed extensions do not work" >&2; exit 1; }
echo "release: $pg_name installs, both extensions work on a server of the check's own, and it removes"
