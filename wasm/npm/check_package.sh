#!/bin/sh
# The npm package as a user gets it: packed (npm pack), installed offline
# into a fresh folder, its example run under each Node.js given, its types
# checked by tsc. The example's bits must be those of the tree's module,
# which wasm/test_module.mjs checks against the C library's; for a release's
# tarball, those of its own module, unpacked.
# Usage: wasm/npm/check_package.sh PACKAGE_DIR|TARBALL NODE...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f "$1" ]; then
  tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  mkdir "$work/unpacked"
  tar -C "$work/unpacked" -xzf "$tarball"
  package="$work/unpacked/package"
else
  package=$(cd "$1" && pwd)
  (cd "$work" && npm pack --silent "$package" > pack.txt)
  tarball="$work/$(tail -n 1 "$work/pack.txt")"
fi
shift
files=$(tar -tzf "$tarball" | sort | tr '\n' ' ')
[ "$files" = "package/LICENSE package/README.md package/orvane.d.ts package/orvane.mjs package/orvane.wasm package/package.json " ] ||
  { echo "npm package: it holds $files" >&2; exit 1; }
mkdir "$work/app"
cp "$here/example.mjs" "$here/example.ts" "$here/tsconfig.json" "$work/app/"
cd "$work/app"
echo '{"name": "app", "private": true, "type": "module"}' > package.json
npm install --offline --no-audit --no-fund --ignore-scripts --loglevel=error "$tarball"
# The same example on the tree's own module.
sed "s|from 'orvane'|from '$package/orvane.mjs'|" example.mjs > "$work/expected.mjs"
want=$("$1" "$work/expected.mjs")
for node in "$@"; do
  got=$("$node" example.mjs)
  [ "$got" = "$want" ] || { echo "npm package under $node: $got, not $want" >&2; exit 1; }
  echo "npm package: installed offline, its example gives the module's bits under Node.js $("$node" --version)"
done
tsc -p tsconfig.json
echo "npm package: its types check (tsc $(tsc --version | sed 's/^Version //'), strict)"
