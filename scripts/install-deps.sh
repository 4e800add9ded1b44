#!/bin/sh
# Installs the Debian packages that building and testing need, if any are
# missing. Usage: scripts/install-deps.sh [group...]; groups: build (the
# library, tests, examples; the default).
set -eu
packages="cmake g++ make pkg-config binutils libgtest-dev libmpfr-dev libproj-dev proj-bin"
for group in "$@"; do
  case "$group" in
    build) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
