#!/bin/sh
# Prints the path of a Node.js that is Debian 12's own (18.x), for the tests
# that must pass on it as well as on whatever node comes first on PATH.
#   scripts/debian-node.sh [TREE]     (TREE defaults to build/ci/debian-node)
# Where `node` is Debian's 18 already, that is the answer. Otherwise the
# archive's nodejs and libnode108 (listed even where another nodejs is
# installed) are fetched with apt-get download and unpacked into TREE, with
# a wrapper TREE/node that finds its libnode; the modules Debian's build
# loads from /usr/share/nodejs (node-acorn, node-cjs-module-lexer,
# node-undici) come from the wasm group of scripts/install-deps.sh.
set -eu
cd "$(dirname "$0")/.."
tree=${1:-build/ci/debian-node}
case "$(node --version 2> /dev/null || true)" in
  v18.*) command -v node; exit 0 ;;
esac
if [ ! -x "$tree/node" ]; then
  version=$(apt-cache madison nodejs | awk '$3 ~ /deb12/ { print $3; exit }')
  if [ -z "$version" ]; then
    echo "debian-node: the archive lists no Debian 12 nodejs (apt-get update?)" >&2
    exit 1
  fi
  rm -rf "$tree"
  mkdir -p "$tree/debs"
  # (apt-get download fetches as the _apt user, who cannot write to a
  # folder of root's: as root, it fetches as root.)
  sandbox=""
  [ "$(id -u)" -ne 0 ] || sandbox="-o APT::Sandbox::User=root"
  # shellcheck disable=SC2086
  (cd "$tree/debs" && apt-get download -qq $sandbox "nodejs=$version" "libnode108=$version" >&2)
  for deb in "$tree"/debs/*.deb; do dpkg-deb -x "$deb" "$tree/root"; done
  root=$(cd "$tree/root" && pwd)
  cat > "$tree/node" << EOF
#!/bin/sh
LD_LIBRARY_PATH="$(echo "$root"/usr/lib/*-linux-gnu)\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}" exec "$root/usr/bin/node" "\$@"
EOF
  chmod +x "$tree/node"
fi
"$tree/node" --version > /dev/null
echo "$(cd "$tree" && pwd)/node"
