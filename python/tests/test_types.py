"""The stub as a type checker reads it: mypy --strict (Debian's python3-mypy)
accepts typing/passes.py and finds an error on each line of
typing/fails.py from line 7 on (one run of mypy for both: it reads numpy's
and xarray's stubs once)."""

import os
import re
import subprocess
import sys

import pytest

import orvane

pytest.importorskip("mypy")
HERE = os.path.join(os.path.dirname(__file__), "typing")


def test_a_checker_believes_the_stub():
    env = dict(os.environ, MYPYPATH=os.path.dirname(os.path.dirname(orvane.__file__)))
    r = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--ignore-missing-imports", "--no-incremental",
         "--cache-dir", os.devnull, os.path.join(HERE, "passes.py"), os.path.join(HERE, "fails.py")],
        capture_output=True, text=True, env=env, check=False)
    assert "passes.py" not in r.stdout, r.stdout
    lines = {int(m) for m in re.findall(r"fails\.py:(\d+): error", r.stdout)}
    assert lines == set(range(7, 12)), r.stdout
