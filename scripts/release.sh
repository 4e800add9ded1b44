#!/bin/sh
# Builds every release archive from a clean tree into dist/, without
# running the tests (scripts/test.sh does that, and checks these files):
#   orvane-VERSION-windows-x86.zip     32-bit ORVANE.dll, orvane.exe, orvane.h,
#                                      README.md, LICENSE, CHANGELOG.md
#   orvane-VERSION-windows-x64.zip     the same for 64-bit Windows
#   orvane-VERSION-linux-x86_64.tar.gz the installed tree: library, header,
#                                      command, CMake package, pkg-config file
#   orvane_VERSION_amd64.deb           the same as a Debian package
#   SHA256SUMS                         for all of them
#
# Reproducible: the same commit gives the same files. SOURCE_DATE_EPOCH is
# the commit's time, every file in an archive has that time, mode 644 or
# 755 and owner 0, names are sorted, the build paths are mapped away, and
# the Windows files carry no link time stamp.
#
# Usage: scripts/release.sh [--allow-dirty]
#   Refuses a work tree with changes, whose archives would not be those of
#   any commit, unless --allow-dirty.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
if [ "${1:-}" != "--allow-dirty" ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the work tree has changes; commit them, or pass --allow-dirty" >&2
  exit 1
fi
scripts/install-deps.sh release
version=$(sed -n 's/^project(ORVANE VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
export LC_ALL=C TZ=UTC
umask 022
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's python3 writes the zip files (zlib's output is part of the
# bytes), even when another python3 comes first on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
work="$root/build/release"
rm -rf "$work" dist
mkdir -p "$work" dist

# The build trees: Release, no tests, the source path mapped to "." in
# whatever the compiler writes down.
map="-ffile-prefix-map=$root=."
configure() {
  tree="$1"
  shift
  cmake -S . -B "$work/$tree" -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF \
    -DORVANE_BUILD_EXAMPLES=OFF "-DCMAKE_C_FLAGS=$map" "-DCMAKE_CXX_FLAGS=$map" "$@" > /dev/null
  cmake --build "$work/$tree" -j "$jobs" > /dev/null
  echo "built $tree"
}
configure win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
configure win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
# The tarball's tree is relocatable (lib/, a run path relative to the
# command, a pkg-config file relative to itself); the package's follows
# Debian's layout, with no run path.
configure linux -DCMAKE_INSTALL_PREFIX=/usr/local -DCMAKE_INSTALL_LIBDIR=lib
configure deb -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_RPATH=ON

# normalize DIR: the time stamp, modes and nothing else that varies.
normalize() {
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f -exec chmod 644 {} +
  find "$1" -type f \( -name '*.so*' -o -path '*/bin/*' -o -name '*.exe' -o -name '*.dll' \) -exec chmod 755 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The Windows archives: the stripped DLL and command beside the header and
# the documents, in one folder.
for arch in x86 x64; do
  case $arch in x86) tree=win32 ;; x64) tree=win64 ;; esac
  name="orvane-$version-windows-$arch"
  cmake --install "$work/$tree" --prefix "$work/$tree-stage" --strip > /dev/null
  mkdir -p "$work/$name"
  cp "$work/$tree-stage/bin/ORVANE.dll" "$work/$tree-stage/bin/orvane.exe" \
     include/orvane.h README.md LICENSE CHANGELOG.md "$work/$name/"
  normalize "$work/$name"
  "$python" - "$work" "$name" "dist/$name.zip" <<'PY'
import os, sys, time, zipfile
work, name, out = sys.argv[1:]
when = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for file in sorted(os.listdir(os.path.join(work, name))):
        path = os.path.join(work, name, file)
        info = zipfile.ZipInfo(f"{name}/{file}", date_time=when)
        info.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
        info.create_system = 3  # Unix, so that the modes above are read
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as f:
            archive.writestr(info, f.read(), compresslevel=9)
PY
  echo "wrote dist/$name.zip"
done

# The Linux tarball: the installed tree under one folder.
name="orvane-$version-linux-x86_64"
cmake --install "$work/linux" --prefix "$work/$name" --strip > /dev/null
cp README.md LICENSE CHANGELOG.md "$work/$name/"
normalize "$work/$name"
tar -C "$work" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --format=gnu -cf - "$name" | gzip -9n > "dist/$name.tar.gz"
echo "wrote dist/$name.tar.gz"

# The Debian package.
package="$work/debian/orvane"
DESTDIR="$package" cmake --install "$work/deb" --strip > /dev/null
doc="$package/usr/share/doc/orvane"
mkdir -p "$doc" "$package/DEBIAN"
cp README.md CHANGELOG.md "$doc/"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: ORVANE"
  echo
  echo "Files: *"
  echo "Copyright: the ORVANE authors"
  echo "License: MIT"
  sed 's/^$/./; s/^/ /' LICENSE
} > "$doc/copyright"
# The run-time dependencies, as Debian computes them from the ELF files;
# the library inside the package satisfies the command's own need of it.
echo "libORVANE 1 orvane (>= $version)" > "$package/DEBIAN/shlibs"
printf 'Source: orvane\n\nPackage: orvane\nArchitecture: amd64\n' > "$work/debian/control"
elves=$(find "$package/usr" -type f \( -path '*/bin/*' -o -name '*.so.*' \) | sort)
# shellcheck disable=SC2086
depends=$(cd "$work" && dpkg-shlibdeps -O -xorvane $(for f in $elves; do printf ' -e%s' "$f"; done) 2> /dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "release: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
size=$(du -sk --apparent-size "$package/usr" | cut -f1)
cat > "$package/DEBIAN/control" <<CONTROL
Package: orvane
Version: $version
Architecture: amd64
Maintainer: the ORVANE authors <orvane@invalid>
Installed-Size: $size
Depends: $depends
Section: science
Priority: optional
Homepage: https://invalid/orvane
Description: normal-aspect Mercator projection on three ellipsoids
 ORVANE converts coordinates between a reference ellipsoid (Krassowsky 1940,
 IAG 1975, WGS 84) and the plane of the equatorial Mercator projection: the
 library libORVANE.so with MT and MTinv, every result correctly rounded, its
 header, CMake package and pkg-config file, and the orvane command.
CONTROL
(cd "$package" && find usr -type f | sort | xargs md5sum) > "$package/DEBIAN/md5sums"
normalize "$package"
chmod 644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums" "$package/DEBIAN/shlibs"
dpkg-deb --root-owner-group -Zxz --build "$package" "dist/orvane_${version}_amd64.deb" > /dev/null
echo "wrote dist/orvane_${version}_amd64.deb (Depends: $depends)"

(cd dist && sha256sum -- *.zip *.tar.gz *.deb > SHA256SUMS)
echo "wrote dist/SHA256SUMS:"
cat dist/SHA256SUMS
