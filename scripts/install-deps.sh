#!/bin/sh
# Installs the Debian packages that building and testing need, if any are
# missing. Usage: scripts/install-deps.sh [group...]
#   main     the library and the command alone: a compiler and CMake
#   build    the library, its tests (Gappa and Sollya for the proofs of
#            the error bounds) and the example (the default)
#   windows  MinGW-w64 for both ORVANE.dlls, and 32-bit and 64-bit Wine to
#            test them
#   sanitize clang and its runtimes, for the fuzzer (gcc's sanitizers come
#            with g++)
#   release  what scripts/release.sh needs: both MinGW-w64 compilers, dpkg-dev
#            (dpkg-shlibdeps), git (the commit and its time), python3 (the
#            zip files), what the wheel is built with, PostgreSQL 15's
#            development files (the extensions' package), Clang's
#            WebAssembly target, Node.js and npm (the npm package)
#   python   the Python package's build and tests: Debian's python3 with
#            pybind11, numpy, pytest, Dask and distributed, pandas, pyproj
#            (the benchmark's peer), xarray, mypy (the stub's check), venv
#            and pip
#   arm      the cross compiler for 64-bit ARM Linux, and qemu-user to run
#            its checks
#   style    clang-format and shellcheck, the sources' style checks
#   postgresql  PostgreSQL 15's server, its development files (the
#            extensions' build, pg_regress) and PostGIS 3, for the
#            extensions and their test on a server of its own
#   hosts    Free Pascal and Mono, to build and run the array module's
#            Pascal and C# examples
#   wasm     Clang's WebAssembly target (wasm-ld, wasi-libc, its run-time
#            libraries) and Node.js to run the module and its checks, with
#            what Debian's own Node.js 18 loads (scripts/debian-node.sh);
#            npm and tsc (node-typescript) for the npm package's check
#   web      Chromium, headless, and npm for the page's test (puppeteer-core
#            from the npm registry)
set -eu
[ $# -gt 0 ] || set -- build
packages=""
need_i386=no
for group in "$@"; do
  case "$group" in
    main) packages="$packages cmake g++ make" ;;
    build) packages="$packages cmake g++ make pkg-config binutils libgtest-dev libmpfr-dev libproj-dev proj-bin gappa sollya python3" ;;
    windows) packages="$packages g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine32:i386 wine64"; need_i386=yes ;;
    sanitize) packages="$packages clang libclang-rt-14-dev" ;;
    release)
      packages="$packages cmake g++ make binutils g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 dpkg-dev git lintian pkg-config postgresql-server-dev-15 llvm-14 clang lld-14 wasi-libc libclang-rt-14-dev-wasm32 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 nodejs node-typescript python3 python3-dev python3-setuptools python3-pip python3-wheel pybind11-dev python3-pybind11 python3-numpy"
      command -v npm > /dev/null || packages="$packages npm"
      ;;
    python) packages="$packages python3 python3-dev python3-setuptools python3-pip python3-venv pybind11-dev python3-pybind11 python3-numpy python3-pytest python3-dask python3-distributed python3-pandas python3-pyproj python3-xarray python3-mypy" ;;
    arm) packages="$packages g++-aarch64-linux-gnu qemu-user" ;;
    style) packages="$packages clang-format shellcheck" ;;
    postgresql) packages="$packages postgresql-15 postgresql-server-dev-15 postgresql-15-postgis-3" ;;
    hosts) packages="$packages fp-compiler fp-units-rtl mono-mcs mono-runtime" ;;
    # (node-acorn, node-cjs-module-lexer and node-undici: what Debian's own
    # Node.js 18 loads from /usr/share/nodejs, for scripts/debian-node.sh
    # where another Node.js is installed.)
    wasm)
      packages="$packages cmake make clang lld-14 wasi-libc libclang-rt-14-dev-wasm32 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 nodejs node-acorn node-cjs-module-lexer node-undici node-typescript"
      command -v npm > /dev/null || packages="$packages npm"
      ;;
    web)
      packages="$packages chromium nodejs"
      # npm comes with some builds of nodejs, and as its own package with
      # Debian's.
      command -v npm > /dev/null || packages="$packages npm"
      ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    # (A minimal Debian has no sudo.)
    echo "install-deps: these packages are missing and installing them needs root or sudo:" >&2
    echo "  apt-get install$missing" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
if [ "$need_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
