#!/bin/sh
# Everything CI runs: installs what is missing; builds the exact module
# (x86-64 baseline, x86-64-v3 with FMA, and MTinv for x86-64-v4; by GCC and
# by Clang), the double build, both ORVANE.dlls (32-bit and 64-bit
# Windows), the 64-bit ARM library and the WebAssembly module with
# warnings as errors and runs every test (the DLLs' under Wine, ARM's and
# its batch kernels' under qemu-user, the batch kernels at every width the
# processor holds, WebAssembly's under Node.js, the first on PATH and
# Debian 12's own, the Python package's with
# pytest, the PostgreSQL extensions' on a server the test starts); runs the page in headless Chromium (tests/web); checks that
# every build and platform gives the same bits on the
# hostile table and prints the matrix of platforms against the exact
# evaluation (scripts/matrix.sh); runs the suite under AddressSanitizer
# with UndefinedBehaviorSanitizer and the thread test under
# ThreadSanitizer; builds the release archives twice, from two folders
# (the same checksums), and checks them (tests/release/check_release.sh);
# and runs both fuzzers (the library's functions, the command's line
# reader) for a minute each.
# Each preset builds in a tree of the script's own, build/ci/<preset>.
set -eu
cd "$(dirname "$0")/.."
# Everything up front (the release's tools too), so that a broken archive
# shows at once.
scripts/install-deps.sh build windows sanitize arm python wasm web release style hosts postgresql
echo "== style: clang-format and shellcheck"
git ls-files -- '*.cpp' '*.hpp' '*.c' '*.h' ':!tests/web' | xargs clang-format --dry-run --Werror
git ls-files -- '*.sh' ':!tests/web' | xargs shellcheck -S warning
jobs=$(nproc 2>/dev/null || echo 2)
# Debian 12's own Node.js (18), whatever node comes first on PATH: the
# WebAssembly module, its print program and the page run under both.
debian_node=$(sh scripts/debian-node.sh)
# The script's own trees, build/ci/<preset>: the user's build/<preset> stay
# as the user configured them.
ci=build/ci
for preset in default fma clang double win32 win64 aarch64 wasm asan; do
  echo "== $preset"
  # The Python package and its tests (pytest, the Dask cluster, pip), and
  # the PostgreSQL extensions with their server, in the default tree.
  extras=""
  [ "$preset" = default ] && extras="-DORVANE_BUILD_PYTHON=ON -DORVANE_BUILD_POSTGRESQL=ON"
  # shellcheck disable=SC2086
  cmake --preset "$preset" -B "$ci/$preset" -DORVANE_WERROR=ON $extras
  cmake --build "$ci/$preset" -j "$jobs"
  # The test presets' filters, applied to the script's trees: under the
  # sanitizers, no package test (its consumer, built without them, cannot
  # load a sanitized library).
  filter=""
  [ "$preset" = asan ] && filter="-E ^package$"
  # shellcheck disable=SC2086
  ctest --test-dir "$ci/$preset" -j "$jobs" --output-on-failure --no-tests=error $filter
  if [ "$preset" = wasm ]; then
    echo "== wasm: the module's test under Debian 12's Node.js $("$debian_node" --version)"
    ORVANE_WASM_DIR="$PWD/$ci/wasm" ORVANE_NODE="$debian_node" "$debian_node" --test wasm/test_module.mjs
    sh wasm/npm/check_package.sh "$ci/wasm/npm" "$debian_node"
  fi
done
echo "== the page (web/) in headless Chromium, driven from $(node --version) and Debian's $("$debian_node" --version)"
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
for driver in node "$debian_node"; do
  ORVANE_WEB="$ci/wasm/web" ORVANE_CLI="$ci/default/orvane" ORVANE_SCREENSHOT="$ci/wasm/page.png" \
    "$driver" --test tests/web/page.test.mjs
done
echo "== same bits on the hostile table: x86-64 (as loaded, and the baseline copy alone), x86-64-v3 (FMA, its single copy), Clang's build, the accurate path alone, the Win32 DLL at x87 precision 64, 53 and 24, the Win64 DLL, aarch64, WebAssembly under Node.js (the first on PATH, and Debian 12's)"
win32="wine $ci/win32/orvane_windows_host.exe --print hostile"
win64="/usr/lib/wine/wine64 $ci/win64/orvane_windows_host.exe --print hostile 53"
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  sh tests/same_bits.sh $ci/default/tests/orvane_print $ci/default/tests/orvane_print_single \
  $ci/fma/tests/orvane_print_single $ci/clang/tests/orvane_print $ci/default/tests/orvane_print_accurate \
  "env WINEPREFIX=$PWD/$ci/win32/wineprefix WINEARCH=win32 $win32 64" \
  "env WINEPREFIX=$PWD/$ci/win32/wineprefix WINEARCH=win32 $win32 53" \
  "env WINEPREFIX=$PWD/$ci/win32/wineprefix WINEARCH=win32 $win32 24" \
  "env WINEPREFIX=$PWD/$ci/win64/wineprefix WINEARCH=win64 $win64" \
  "qemu-aarch64 -L /usr/aarch64-linux-gnu $ci/aarch64/tests/cross/orvane_print" \
  "node wasm/run_wasi.mjs $ci/wasm/orvane_print.wasm" \
  "$debian_node wasm/run_wasi.mjs $ci/wasm/orvane_print.wasm"
echo "== every platform against the exact evaluation"
sh scripts/matrix.sh --no-build
echo "== release archives, built twice, the second time in a folder of another path length from the release's own source archive: the same checksums"
sh scripts/release.sh --snapshot
# (a folder whose name holds spaces, as a Windows user's or a macOS one's may)
elsewhere="$ci/elsewhere/a folder of another length"
rm -rf "$ci/elsewhere"
mkdir -p "$elsewhere"
if [ -n "$(ls dist/*-source.tar.gz 2> /dev/null)" ] && [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  # The unpacked source archive: no git, its commit and time written in it.
  tar -C "$elsewhere" -xzf dist/*-source.tar.gz
  other=$(echo "$elsewhere"/orvane-*)
  (cd "$other" && sh scripts/release.sh --snapshot > /dev/null)
  # (It cannot make a source archive of its own.)
  grep -v -- '-source.tar.gz$' dist/SHA256SUMS | cmp - "$other/dist/SHA256SUMS"
  echo "release: the release from its source archive, elsewhere and without git, gives the same files"
else
  # A tree with changes: a copy of it.
  other="$elsewhere/orvane"
  mkdir -p "$other"
  tar --exclude=./build --exclude=./dist -cf - . | tar -C "$other" -xf -
  (cd "$other" && sh scripts/release.sh --snapshot > /dev/null)
  cmp dist/SHA256SUMS "$other/dist/SHA256SUMS"
  echo "release: two runs in two folders, the same SHA256SUMS"
fi
rm -rf "$ci/elsewhere"
# A release takes only what git tracks: a file planted in a clean clone
# makes it refuse, before it builds anything.
if git rev-parse --show-toplevel > /dev/null 2>&1; then
  planted="$ci/planted"
  rm -rf "$planted"
  git clone -q . "$planted"
  echo 'print(1)' > "$planted/python/orvane/untracked_helper.py"
  log="$PWD/$ci/planted.log"
  if (cd "$planted" && sh scripts/release.sh > "$log" 2>&1); then
    echo "release: a tree with an untracked file was released" >&2
    exit 1
  fi
  grep -q "untracked files" "$log" || { cat "$log" >&2; exit 1; }
  rm -rf "$planted"
  echo "release: a tree with an untracked file is refused"
fi
version=$(sed -n '1{/^[0-9][0-9.]*$/p}' VERSION)
# A tagged release, in a throwaway clone (its CHANGELOG given a dated
# section): its source archive, unpacked elsewhere without git, builds the
# release's own files again, under the release's names.
if git rev-parse --show-toplevel > /dev/null 2>&1; then
  tagged="$ci/tagged"
  rm -rf "$tagged"
  git clone -q . "$tagged"
  (cd "$tagged" && printf '\n## %s (2000-01-01)\n' "$version" >> CHANGELOG.md &&
    git -c user.name=ci -c user.email=ci@localhost commit -qam "release $version" &&
    git tag "v$version" && sh scripts/release.sh > /dev/null)
  mkdir -p "$tagged/elsewhere"
  tar -C "$tagged/elsewhere" -xzf "$tagged/dist/orvane-$version-source.tar.gz"
  (cd "$tagged/elsewhere/orvane-$version" && sh scripts/release.sh > /dev/null)
  grep -v -- '-source.tar.gz$' "$tagged/dist/SHA256SUMS" |
    cmp - "$tagged/elsewhere/orvane-$version/dist/SHA256SUMS"
  rm -rf "$tagged"
  echo "release: a tagged release's source archive, without git, builds the release's own files"
fi
label="$version+g$(git rev-parse HEAD 2> /dev/null | cut -c1-12 || true)"
[ "$label" != "$version+g" ] || label="$version+g$(sed -n 's/^commit \([0-9a-f]\{12\}\).*/\1/p' cmake/source-archive.txt)"
[ "$label" != "$version+g" ] || label="$version+gunknown"
WINEPREFIX32="$PWD/$ci/win32/wineprefix" WINEPREFIX64="$PWD/$ci/win64/wineprefix" \
  sh tests/release/check_release.sh dist "$version" "$ci/win32/orvane_version_check.exe" "$label"
echo "== tsan"
cmake --preset tsan -B "$ci/tsan" -DORVANE_WERROR=ON
cmake --build "$ci/tsan" -j "$jobs" --target orvane_environment_test
ctest --test-dir "$ci/tsan" --output-on-failure --no-tests=error -R Threads
echo "== fuzz"
sh scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-60}"
