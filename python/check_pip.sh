#!/bin/sh
# Installs the package as the README says -- pip in a virtual environment
# that sees Debian's packages, no build isolation, nothing downloaded --
# from a copy of the sources, converts a point with it, and checks that
# the build wrote nothing into python/; builds a wheel with pip wheel and
# checks that it carries the LICENSE, and again after a change to the
# sources, which it must link; and checks that a missing pybind11
# or Python.h stops the build at once with the Debian packages to install.
# Usage: python/check_pip.sh PYTHON SOURCE_DIR
set -eu
python="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/orvane"
cp -r "$source/python" "$source/src" "$source/include" "$source/LICENSE" "$source/VERSION" "$work/orvane/"
rm -rf "$work/orvane/python/build" "$work/orvane/python/"*.egg-info
(cd "$work/orvane/python" && find . | sort) > "$work/before"
"$python" -m venv --system-site-packages "$work/venv"
# (Its own temporary folder, to see that the build leaves nothing there.)
mkdir "$work/tmp"
(cd "$work/orvane" && TMPDIR="$work/tmp" "$work/venv/bin/pip" install -q --no-build-isolation --no-deps --no-index ./python)
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "pip: the build left in the temporary folder: $(ls -A "$work/tmp")" >&2
  exit 1
fi
(cd "$work/orvane/python" && find . | sort) > "$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  echo "pip: the build wrote into python/:" >&2
  diff "$work/before" "$work/after" >&2 || true
  exit 1
fi
cd "$work"
"$work/venv/bin/python" -c '
import orvane
e, n = orvane.mt(31, 121, 30, 120)
assert abs(e - 96486.2803) < 1e-4 and abs(n - 3129617.0094) < 1e-4, (e, n)
print("pip: orvane", orvane.__version__, orvane.__file__, "converts", (e, n))
'
(cd "$work/orvane" && "$work/venv/bin/pip" wheel -q --no-build-isolation --no-index --no-deps \
  -w "$work/wheel" ./python)
"$python" - "$work"/wheel/*.whl <<'PY'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
licence = [n for n in names if n.endswith(".dist-info/LICENSE")]
assert licence, names
assert "orvane/py.typed" in names and "orvane/__init__.pyi" in names, names
print("pip: the wheel", sys.argv[1].rsplit("/", 1)[-1], "carries", licence[0])
PY
# A second build after a change to the sources links the changed code,
# not the module an earlier build left in the build tree.
# (its text, which stripping the module keeps, unlike a symbol's name)
echo '[[gnu::used]] static const char orvane_marker[] = "orvane_rebuilt_marker";' >> "$work/orvane/src/runs/forward.cpp"
(cd "$work/orvane" && "$work/venv/bin/pip" wheel -q --no-build-isolation --no-index --no-deps \
  -w "$work/wheel2" ./python)
"$python" - "$work"/wheel2/*.whl <<'PY'
import sys, zipfile
module = [n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.endswith(".so")][0]
assert b"orvane_rebuilt_marker" in zipfile.ZipFile(sys.argv[1]).read(module), "a stale module"
print("pip: a rebuild after a change links the changed sources")
PY
# The wheel as the README writes the command.
(cd "$work/orvane" && "$work/venv/bin/pip" wheel -q --no-build-isolation --no-index --no-deps ./python -w "$work/wheel3")
ls "$work"/wheel3/orvane-*.whl > /dev/null
# import orvane from the source folder, not built there: says what to do.
(cd "$work/orvane/python" && "$python" -c 'import orvane' 2>&1 | grep -q "this is the source folder") ||
  { echo "pip: importing from python/ did not say what to do" >&2; exit 1; }
# What a machine without the headers, pybind11 or a compiler sees: the
# interpreter and the Debian packages named.
cd "$work/orvane/python"
for missing in pybind11 Python.h compiler; do
  status=0
  "$python" - "$missing" > "$work/out" 2>&1 <<'PY' || status=$?
import sys, sysconfig
if sys.argv[1] == "pybind11":
    sys.modules["pybind11"] = None
elif sys.argv[1] == "compiler":
    real = sysconfig.get_config_var
    sysconfig.get_config_var = lambda name: "/nonexistent/c++" if name == "CXX" else real(name)
else:
    sysconfig.get_paths = lambda: {"include": "/nonexistent"}
sys.argv = ["setup.py", "--version"]
exec(compile(open("setup.py").read(), "setup.py", "exec"), {"__file__": "setup.py", "__name__": "__main__"})
PY
  want=pybind11-dev
  [ "$missing" = Python.h ] && want=python3-dev
  [ "$missing" = compiler ] && want=g++
  grep -q "for $python" "$work/out" || status=0
  if [ "$status" -eq 0 ] || ! grep -q "apt-get install.*$want" "$work/out"; then
    echo "pip: without $missing, setup.py said:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  echo "pip: without $missing: $(cat "$work/out")"
done
