#!/bin/sh
# Builds every release archive from a clean tree into dist/, without
# running the tests (scripts/test.sh does that, and checks these files):
#   orvane-VERSION-windows-x86.zip     32-bit ORVANE.dll and ORVANE_array.dll, their import libraries
#                                      ORVANE.lib and ORVANE.def, orvane.exe,
#                                      orvane.h, README.txt, LICENSE.txt,
#                                      CHANGELOG.txt, BUILDINFO.txt (CRLF)
#   orvane-VERSION-windows-x64.zip     the same for 64-bit Windows
#   orvane-VERSION-linux-x86_64.tar.gz the installed tree: library, header,
#                                      command, CMake package, pkg-config file
#   orvane_VERSION_amd64.deb           the same as a Debian package
#   postgresql-15-orvane_VERSION_amd64.deb  the PostgreSQL extensions
#   orvane-VERSION.tgz                 the WebAssembly module, an npm package
#   orvane-VERSION-web.zip             the page, a folder of static files
#   orvane-VERSION-*.whl               the Python package, for Debian 12's
#                                      python3 on x86-64
#   BUILDINFO.txt                      the version, the commit, the time
#                                      stamp and the compilers
#   SHA256SUMS                         for all of them
#
# Reproducible: the same commit gives the same files, from any folder.
# SOURCE_DATE_EPOCH is the commit's time, every file in an archive has that
# time, mode 644 or 755 and owner 0, names are sorted, the build paths are
# mapped away (and no build tree's run path is left in the command), and
# the Windows files carry no link time stamp (they are stripped by the
# linker, not by strip, which would write one).
#
# Usage: scripts/release.sh [--snapshot]
#   A release is a tagged commit: HEAD must carry the tag vVERSION, the work
#   tree must be clean and CHANGELOG.md must have a dated section
#   "## VERSION (YYYY-MM-DD)". --snapshot (or --allow-dirty) builds whatever
#   the tree holds instead, under names that carry the commit
#   (orvane-VERSION+gHASH-...), as scripts/test.sh does; also from an
#   unpacked source archive, whose commit and time cmake/source-archive.txt
#   holds (SOURCE_DATE_EPOCH, if set, wins over its time). The source
#   archive of a release (its tag among the names git archive wrote there)
#   builds that release's files without --snapshot.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
snapshot=no
case "${1:-}" in
  --snapshot | --allow-dirty) snapshot=yes ;;
  "") ;;
  *) echo "release: unknown option '$1' (--snapshot builds a snapshot)" >&2; exit 2 ;;
esac
scripts/install-deps.sh release
version=$(sed -n '1{/^[0-9][0-9.]*$/p}' VERSION)
[ -n "$version" ] || { echo "release: no version in VERSION" >&2; exit 1; }
# A git work tree of its own (an unpacked source archive inside another
# repository's folder is none).
if [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$(pwd -P)" ]; then
  commit=$(git rev-parse HEAD)
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  if [ "$snapshot" = no ]; then
    # (untracked files too: the wheel takes python/ as the tree has it)
    if [ -n "$(git status --porcelain)" ]; then
      echo "release: the work tree has changes or untracked files (git status): commit or remove them, or pass --allow-dirty" >&2
      exit 1
    fi
    if [ "$(git tag --points-at HEAD | grep -x "v$version" || true)" != "v$version" ]; then
      if git rev-parse -q --verify "refs/tags/v$version" > /dev/null; then
        echo "release: v$version tags another commit: set the new version in VERSION first, or pass --snapshot" >&2
      else
        echo "release: HEAD carries no tag v$version: tag the release (git tag v$version), or pass --snapshot" >&2
      fi
      exit 1
    fi
    dated=$(sed -n "s/^## $version (\([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\))\$/\1/p" CHANGELOG.md | head -n 1)
    # (a date the calendar has: 2026-99-99 is none)
    if [ -z "$dated" ] || [ "$(date -u -d "$dated" +%F 2> /dev/null)" != "$dated" ]; then
      echo "release: CHANGELOG.md has no dated section '## $version (YYYY-MM-DD)' with a real date" >&2
      exit 1
    fi
  fi
else
  # An unpacked source archive: git archive filled in its commit, its time
  # and the names pointing at it; a release's archive names its tag, and
  # builds the release's own files again.
  if [ "$snapshot" = no ]; then
    if ! sed -n 's/^refs //p' cmake/source-archive.txt | tr ',' '\n' | sed 's/^ *//' |
        grep -qx "tag: v$version"; then
      echo "release: not a git work tree, nor the source archive of tag v$version: pass --snapshot" >&2
      exit 1
    fi
  fi
  commit=$(sed -n 's/^commit \([0-9a-f]\{40\}\)$/\1/p' cmake/source-archive.txt)
  archived=$(sed -n 's/^time \([0-9][0-9]*\)$/\1/p' cmake/source-archive.txt)
  [ -n "$commit" ] || commit=unknown
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=${archived:-$(find . -path ./build -prune -o -path ./dist -prune -o -type f \
      -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1)}
  fi
fi
export SOURCE_DATE_EPOCH
# The files' version: the release's, or for a snapshot with the commit.
label=$version
[ "$snapshot" = yes ] && label="$version+g$(printf '%.12s' "$commit")"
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
# (Quoted inside the flags: CMake writes them into the build's command
# lines as they are, and a folder's name may hold a space.)
map="\"-ffile-prefix-map=$root=.\""
configure() {
  tree="$1"
  shift
  cmake -S . -B "$work/$tree" -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF \
    -DORVANE_BUILD_EXAMPLES=OFF "-DCMAKE_C_FLAGS=$map" "-DCMAKE_CXX_FLAGS=$map" \
    "-DORVANE_VERSION_LABEL=$label" "$@" > /dev/null
  cmake --build "$work/$tree" -j "$jobs" > /dev/null
  echo "built $tree"
}
# The Windows files stripped by the linker (-s): strip would write a time
# stamp into their headers.
configure win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_EXE_LINKER_FLAGS=-s \
  -DCMAKE_SHARED_LINKER_FLAGS=-s
configure win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_EXE_LINKER_FLAGS=-s \
  -DCMAKE_SHARED_LINKER_FLAGS=-s
# The tarball's tree is relocatable (lib/, a run path relative to the
# command, a pkg-config file relative to itself), linked with its install
# run path from the start, so that no build tree's path (whose length
# would stay in .dynstr) is rewritten; the package's follows Debian's
# layout, with no run path.
configure linux -DCMAKE_INSTALL_PREFIX=/usr/local -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON
# The WebAssembly module (the npm package) and the page: Release, so
# without debug information.
configure wasm -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
configure deb -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_RPATH=ON -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON \
  -DORVANE_BUILD_POSTGRESQL=ON

# normalize DIR: the time stamp, modes and nothing else that varies. Only
# programs are executable (a shared library need not be, and Debian's
# policy wants it not to be).
normalize() {
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f -exec chmod 644 {} +
  find "$1" -type f \( -path '*/bin/*' -o -name '*.exe' -o -name '*.dll' \) -exec chmod 755 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# What built the files, for whoever checks them.
{
  echo "ORVANE $version"
  echo "commit: $commit"
  echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
  echo "g++: $(g++ --version | head -n 1)"
  echo "i686-w64-mingw32-g++: $(i686-w64-mingw32-g++-win32 --version 2>/dev/null | head -n 1)"
  echo "x86_64-w64-mingw32-g++: $(x86_64-w64-mingw32-g++-win32 --version 2>/dev/null | head -n 1)"
  # The Debian packages of every tool whose output is in the files, at
  # their exact revisions.
  echo "packages:"
  dpkg-query -W -f '  ${binary:Package} ${Version}\n' g++-12 g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 \
    binutils binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 llvm-14 cmake dpkg-dev python3 python3-setuptools \
    python3-pip python3-wheel pybind11-dev python3-numpy zlib1g clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 \
    postgresql-server-dev-15 2> /dev/null || true
  echo "npm: $(npm --version 2> /dev/null)"
} > "$work/BUILDINFO.txt"

# text FILE OUT: FILE with CRLF line ends, for Notepad and the like.
text() { sed 's/\r*$/\r/' "$1" > "$2"; }

# zip_folder NAME: dist/NAME.zip of the folder $work/NAME, its time stamps
# SOURCE_DATE_EPOCH's and its modes kept.
zip_folder() {
  "$python" - "$work" "$1" "dist/$1.zip" <<'PY'
import os, sys, time, zipfile
work, name, out = sys.argv[1:]
when = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    top = os.path.join(work, name)
    files = sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)
    for file in files:
        path = os.path.join(top, file)
        info = zipfile.ZipInfo(f"{name}/{file}", date_time=when)
        info.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
        info.create_system = 3  # Unix, so that the modes above are read
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as f:
            archive.writestr(info, f.read(), compresslevel=9)
PY
  echo "wrote dist/$1.zip"
}

# The Windows archives: the stripped DLL and command beside the header and
# the documents, in one folder.
for arch in x86 x64; do
  case $arch in x86) tree=win32 ;; x64) tree=win64 ;; esac
  name="orvane-$label-windows-$arch"
  cmake --install "$work/$tree" --prefix "$work/$tree-stage" > /dev/null
  mkdir -p "$work/$name"
  cp "$work/$tree-stage/bin/ORVANE.dll" "$work/$tree-stage/bin/ORVANE_array.dll" \
     "$work/$tree-stage/bin/orvane.exe" include/orvane.h include/orvane_array.h "$work/$name/"
  text "$work/BUILDINFO.txt" "$work/$name/BUILDINFO.txt"
  # The import library for Visual Studio and MinGW linkers, from a .def
  # that names the exports as the compilers call them: on x86 a __stdcall
  # function's decorated name (MT@44), imported by its plain name (-k).
  # LLVM's dlltool writes the short import members Visual Studio's own
  # tools write, which its linker's /SAFESEH accepts (GNU dlltool's are
  # objects that it rejects).
  case $arch in
    x86) machine=i386 decoration=@44 kill=-k ;;
    x64) machine=i386:x86-64 decoration="" kill="" ;;
  esac
  printf 'LIBRARY ORVANE.dll\r\nEXPORTS\r\n  MT%s @1\r\n  MTinv%s @2\r\n' "$decoration" "$decoration" \
    > "$work/$name/ORVANE.def"
  # shellcheck disable=SC2086
  (cd "$work/$name" && llvm-dlltool-14 -m "$machine" -d ORVANE.def -D ORVANE.dll -l ORVANE.lib $kill)
  # The array module's, from the .def its build wrote (the decorated names
  # on x86), with CRLF line ends as ORVANE.def's.
  sed 's/\r*$/\r/' "$work/$tree-stage/lib/ORVANE_array.def" > "$work/$name/ORVANE_array.def"
  # shellcheck disable=SC2086
  (cd "$work/$name" && llvm-dlltool-14 -m "$machine" -d ORVANE_array.def -D ORVANE_array.dll \
    -l ORVANE_array.lib $kill)
  mkdir -p "$work/$name/examples"
  for f in array.c Array.cs array.pas array.bas; do text "examples/array/$f" "$work/$name/examples/$f"; done
  text packaging/windows/README.txt "$work/$name/README.txt"
  text LICENSE "$work/$name/LICENSE.txt"
  text CHANGELOG.md "$work/$name/CHANGELOG.txt"
  normalize "$work/$name"
  zip_folder "$name"
done

# The Linux tarball: the installed tree under one folder.
name="orvane-$label-linux-x86_64"
cmake --install "$work/linux" --prefix "$work/$name" --strip > /dev/null
cp README.md LICENSE CHANGELOG.md "$work/BUILDINFO.txt" "$work/$name/"
normalize "$work/$name"
tar -C "$work" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --format=gnu -cf - "$name" | gzip -9n > "dist/$name.tar.gz"
echo "wrote dist/$name.tar.gz"

# The Debian package.
package="$work/debian/orvane"
DESTDIR="$package" cmake --install "$work/deb" --strip > /dev/null
doc="$package/usr/share/doc/orvane"
mkdir -p "$doc" "$package/DEBIAN"
cp README.md "$doc/"
gzip -9n < CHANGELOG.md > "$doc/CHANGELOG.md.gz"
# A native package's changelog is in Debian's format; it points to the
# project's own.
{
  # (the package's own version: a snapshot's names its commit)
  echo "orvane ($label) unstable; urgency=medium"
  echo
  if [ "$label" = "$version" ]; then
    echo "  * Release $version, from the commit"
  else
    echo "  * A snapshot after release $version, from the commit"
  fi
  echo "    $commit."
  echo "    The changes are in /usr/share/doc/orvane/CHANGELOG.md.gz."
  echo
  echo " -- ORVANE maintainers <orvane@example.org>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n > "$doc/changelog.gz"
# What lintian would otherwise warn of, and why it is so.
overrides="$package/usr/share/lintian/overrides"
mkdir -p "$overrides"
cat > "$overrides/orvane" <<'OVERRIDES'
# One package holds the library, the array module, their development files
# and the command.
orvane: link-to-shared-library-in-wrong-package *
orvane: package-name-doesnt-match-sonames libORVANE-array1 libORVANE1
OVERRIDES
gzip -9n "$package/usr/share/man/man1/orvane.1"
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: ORVANE"
  echo
  echo "Files: *"
  echo "Copyright: 2024-$year the ORVANE authors"
  echo "License: MIT"
  sed '1,/^Copyright/d; s/^$/./; s/^/ /' LICENSE
} > "$doc/copyright"
# ldconfig runs once the library is installed or removed.
echo "activate-noawait ldconfig" > "$package/DEBIAN/triggers"
# The run-time dependencies, as Debian computes them from the ELF files;
# the library inside the package satisfies the command's own need of it.
printf 'libORVANE 1 orvane (>= %s)\nlibORVANE_array 1 orvane (>= %s)\n' "$version" "$version" > "$package/DEBIAN/shlibs"
printf 'Source: orvane\n\nPackage: orvane\nArchitecture: amd64\n' > "$work/debian/control"
# (relative to $work, where the tool runs: the folder's own path may hold
# blanks, the package's paths hold none, so the list splits on its new
# lines, one -e option a file)
elves=$(cd "$work" && find debian/orvane/usr -type f \( -path '*/bin/*' -o -name '*.so.*' \) | sort)
set -f
# shellcheck disable=SC2046,SC2086
depends=$(cd "$work" && dpkg-shlibdeps -O -xorvane $(printf -- '-e%s\n' $elves) 2> /dev/null |
  sed -n 's/^shlibs:Depends=//p')
set +f
[ -n "$depends" ] || { echo "release: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
size=$(du -sk --apparent-size "$package/usr" | cut -f1)
cat > "$package/DEBIAN/control" <<CONTROL
Package: orvane
Version: $label
Architecture: amd64
Maintainer: ORVANE maintainers <orvane@example.org>
Installed-Size: $size
Depends: $depends
Section: science
Priority: optional
Description: normal-aspect Mercator projection on three ellipsoids
 ORVANE converts coordinates between a reference ellipsoid (Krassowsky 1940,
 IAG 1975, WGS 84) and the plane of the equatorial Mercator projection: the
 library libORVANE.so with MT and MTinv, every result correctly rounded, its
 header, CMake package and pkg-config file, and the orvane command.
CONTROL
(cd "$package" && find usr -type f | sort | xargs md5sum) > "$package/DEBIAN/md5sums"
normalize "$package"
chmod 644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums" "$package/DEBIAN/shlibs" \
  "$package/DEBIAN/triggers"
dpkg-deb --root-owner-group -Zxz --build "$package" "dist/orvane_${label}_amd64.deb" > /dev/null
echo "wrote dist/orvane_${label}_amd64.deb (Depends: $depends)"

# The PostgreSQL extensions, in a package named as Debian names a server's
# extensions (postgresql-15-postgis-3): the module needs the C library
# alone, the server it loads into, and for orvane_postgis PostGIS.
pg_package="$work/debian/postgresql-orvane"
DESTDIR="$pg_package" cmake --install "$work/deb" --component postgresql --strip > /dev/null
pg_major=$(ls "$pg_package/usr/lib/postgresql")
pg_name="postgresql-$pg_major-orvane"
pg_doc="$pg_package/usr/share/doc/$pg_name"
mkdir -p "$pg_doc" "$pg_package/DEBIAN"
cp "$doc/copyright" "$doc/changelog.gz" "$pg_doc/"
printf 'Source: orvane\n\nPackage: %s\nArchitecture: amd64\n' "$pg_name" > "$work/debian/control"
pg_depends=$(cd "$work" && dpkg-shlibdeps -O "-x$pg_name" "-edebian/postgresql-orvane/usr/lib/postgresql/$pg_major/lib/orvane.so" 2> /dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$pg_depends" ] || { echo "release: dpkg-shlibdeps found no dependencies of the extension" >&2; exit 1; }
size=$(du -sk --apparent-size "$pg_package/usr" | cut -f1)
cat > "$pg_package/DEBIAN/control" <<CONTROL
Package: $pg_name
Source: orvane
Version: $label
Architecture: amd64
Maintainer: ORVANE maintainers <orvane@example.org>
Installed-Size: $size
Depends: $pg_depends, postgresql-$pg_major
Suggests: postgresql-$pg_major-postgis-3
Section: database
Priority: optional
Description: ORVANE's Mercator projection in PostgreSQL $pg_major
 The extension orvane gives SQL the MT and MTinv of the ORVANE library, with
 its bits: one point as a composite or one coordinate, and float8 arrays.
 orvane_postgis takes and gives PostGIS points, multipoints and arrays of
 points.
CONTROL
(cd "$pg_package" && find usr -type f | sort | xargs md5sum) > "$pg_package/DEBIAN/md5sums"
normalize "$pg_package"
chmod 644 "$pg_package/DEBIAN/control" "$pg_package/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$pg_package" "dist/${pg_name}_${label}_amd64.deb" > /dev/null
echo "wrote dist/${pg_name}_${label}_amd64.deb (Depends: $pg_depends, postgresql-$pg_major)"

# The WebAssembly module as an npm package (named with the files' version)
# and the page as a folder of static files, which work from any web
# server and from file:// alike.
npm_stage="$work/npm-orvane"
cp -r "$work/wasm/npm" "$npm_stage"
sed -i "s/\"version\": \"$version\"/\"version\": \"$label\"/" "$npm_stage/package.json"
normalize "$npm_stage"
(cd "$work" && npm pack --silent --pack-destination "$root/dist" "$npm_stage" > /dev/null)
echo "wrote dist/orvane-$label.tgz"
name="orvane-$label-web"
mkdir -p "$work/$name"
cp "$work/wasm/web/"* LICENSE "$work/$name/"
normalize "$work/$name"
zip_folder "$name"

# The Python package's wheel, built as pip builds it, offline, from a copy
# whose modes are those of every other archive (the wheel keeps them).
mkdir -p "$work/wheel-source"
if [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$(pwd -P)" ]; then
  # Only what git tracks: a file left in python/ stays out of the wheel.
  git ls-files -z -- python src include LICENSE VERSION | xargs -0 cp --parents -t "$work/wheel-source"
else
  cp -r python src include LICENSE VERSION "$work/wheel-source/"
fi
rm -rf "$work/wheel-source/python/build" "$work/wheel-source/python/"*.egg-info
find "$work/wheel-source" -type d -exec chmod 755 {} +
find "$work/wheel-source" -type f -exec chmod 644 {} +
ORVANE_PYTHON_VERSION=$label "$python" -m pip wheel -q --no-build-isolation --no-index --no-deps \
  -w "$work/wheel" "$work/wheel-source/python"
cp "$work"/wheel/*.whl dist/
echo "wrote dist/$(basename "$work"/wheel/*.whl)"
cp "$work/BUILDINFO.txt" dist/
# The source of the commit, as git archive gives it (its commit and time
# filled in), for a build without git.
if [ "$commit" != unknown ] && [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$(pwd -P)" ]; then
  git archive --format=tar --prefix="orvane-$label/" "$commit" | gzip -9n > "dist/orvane-$label-source.tar.gz"
  echo "wrote dist/orvane-$label-source.tar.gz"
fi

(cd dist && sha256sum -- *.zip *.tar.gz *.tgz *.deb *.whl BUILDINFO.txt > SHA256SUMS)
echo "wrote dist/SHA256SUMS:"
cat dist/SHA256SUMS
