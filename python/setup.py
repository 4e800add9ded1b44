"""Builds orvane._orvane from the library's own sources (../src), with
Debian's setuptools, pybind11 and numpy: no download, no build isolation.

    pip install --no-build-isolation ./python

The loops (../src/runs/, the batch kernels) take MT's and MTinv's steps
from ../src. On x86-64 Linux they are compiled three times, for the
baseline processor (2 lanes), x86-64-v3 (4 lanes, FMA) and x86-64-v4 (8
lanes), and the module picks one copy when it is imported
(../src/runs/choice.cpp), as libORVANE.so's loader does; the bits are the
same either way.

The sources compile in parallel (as many at once as the machine has
processors, or ORVANE_BUILD_JOBS), without debug information, in a build
tree outside the source folder (python/ stays as it came), removed when
the build ends, unless the caller names one (setup.py build --build-base
DIR).
"""

import concurrent.futures
import hashlib
import os
import atexit
import platform
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def missing(what, packages):
    sys.exit(f"orvane: {what} is missing for {sys.executable} (Python "
             f"{sysconfig.get_python_version()}); on Debian: sudo apt-get install {packages}"
             + ("" if sys.executable.startswith("/usr/bin/") else
                "; or build with Debian's /usr/bin/python3, which sees them"))


# What the build needs, said at once in Debian's terms rather than as a
# compiler error half a minute in.
try:
    import pybind11
except ImportError:
    missing("pybind11", "pybind11-dev python3-pybind11")
if not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")):
    missing(f"Python.h (the headers of Python {sysconfig.get_python_version()})", "python3-dev")
_cxx = (sysconfig.get_config_var("CXX") or "c++").split()[0]
if shutil.which(_cxx) is None or subprocess.run(
        [_cxx, "-x", "c++", "-fsyntax-only", "-"], input=b"int main() {}\n",
        capture_output=True).returncode != 0:
    missing(f"a working C++ compiler ({_cxx})", "g++")

from setuptools import Extension, setup  # noqa: E402
from setuptools.command.build_ext import build_ext  # noqa: E402

# Build trees outside python/: one per source folder, in the temporary
# folder, removed when the build ends (a caller that names its own, as
# CMake's build does with --build-base, keeps that).
scratch = os.path.join(tempfile.gettempdir(),
                       "orvane-python-" + hashlib.sha256(here.encode()).hexdigest()[:12])
os.makedirs(scratch, exist_ok=True)
atexit.register(shutil.rmtree, scratch, True)
# Compilers at once: the machine's processors, or ORVANE_BUILD_JOBS.
jobs_at_once = int(os.environ.get("ORVANE_BUILD_JOBS") or os.cpu_count() or 2)


def source(*parts):
    # Absolute, so that the objects of ../src land inside the build tree.
    return os.path.join(root, *parts)


# As the library's CMake build compiles it: no contraction into FMA (every
# a * b + c is the two roundings written), no errno from the square root,
# no vectorisation (it lengthens the dependency chains),
# no exceptions or RTTI in the module's own code, only the module's
# initialisation exported; and no debug information (Python's own flags
# ask for -g, which makes the module ten times larger). On Linux Debian's
# hardening, as the library's build has it (stack protector, checked C
# library calls, CET's branch targets on x86; read-only relocations bound
# at load), and the module stripped.
common = ["-std=c++17", "-O3", "-g0", "-ffp-contract=off",
          "-fno-math-errno", "-fno-tree-vectorize", "-fvisibility=hidden"]
dispatch = sys.platform.startswith("linux") and platform.machine() in ("x86_64", "AMD64")
if sys.platform.startswith("linux"):
    common += ["-fstack-protector-strong", "-U_FORTIFY_SOURCE", "-D_FORTIFY_SOURCE=2"]
    if platform.machine() in ("x86_64", "AMD64"):
        common += ["-fcf-protection"]
    hardened_link = ["-Wl,-z,relro", "-Wl,-z,now", "-s"]
else:
    hardened_link = []


def listed(name):
    # The sources' lists as CMake reads them (src/sources.cmake).
    with open(source("src", "sources.cmake")) as f:
        text = f.read()
    found = re.search(r"set\(" + name + r" ([^)]*)\)", text)
    return [source("src", path) for path in found.group(1).split()]


module = listed("orvane_runs_sources")
choice = listed("orvane_choice_sources")
with open(source("VERSION")) as f:
    version = f.read().strip()


class BuildExt(build_ext):
    def build_extension(self, ext):
        # Every translation unit at once (each takes many seconds), then
        # the link by setuptools.
        # GCC's scheduling before register allocation, for the kernels'
        # two blocks of lanes side by side (src/lanes/inverse.hpp), as
        # CMake's build turns it on.
        gcc = "gcc" in os.path.basename(self.compiler.compiler_so[0]) or \
            "g++" in os.path.basename(self.compiler.compiler_so[0])
        kernel = common + ["-fno-exceptions", "-fno-rtti"] + \
            (["-fschedule-insns", "-fsched-pressure"] if gcc else [])
        jobs = [(os.path.join("src", "binding.cpp"), ext.define_macros, common, "main")]
        jobs += [(m, ext.define_macros, kernel, "main") for m in module + choice]
        if dispatch:
            # The x86-64-v3 and x86-64-v4 copies, under their own names
            # (orvane_mt_run_fma, ...).
            for copy, arch in (("fma", "x86-64-v3"), ("avx512", "x86-64-v4")):
                jobs += [(m, [("ORVANE_VARIANT", copy)], kernel + ["-march=" + arch], copy)
                         for m in module]

        def compile_one(job):
            path, macros, flags, tree = job
            return self.compiler.compile([path], output_dir=os.path.join(self.build_temp, tree),
                                         macros=macros, include_dirs=ext.include_dirs,
                                         extra_postargs=flags, depends=ext.depends)

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(len(jobs), jobs_at_once))) as pool:
            objects = [o for result in pool.map(compile_one, jobs) for o in result]
        ext.sources = []
        ext.extra_objects = list(ext.extra_objects or []) + objects
        # Always linked: with the sources compiled above and none left for
        # setuptools to compare, it would take a module left in the build
        # tree by an earlier build for up to date.
        self.force = True
        super().build_extension(ext)


extension = Extension(
    "orvane._orvane",
    sources=[os.path.join("src", "binding.cpp")] + module + choice,
    include_dirs=[source("include"), source("src"), source("src", "runs"), os.path.join(here, "src"), pybind11.get_include()],
    define_macros=([("ORVANE_VARIANT", "baseline")] if dispatch else [])
    + [("ORVANE_PYTHON_VERSION", '"' + os.environ.get("ORVANE_PYTHON_VERSION", version) + '"')],
    extra_link_args=["-Wl,--version-script=" + os.path.join(here, "orvane.map")] + hardened_link
    if sys.platform.startswith("linux")
    else [],
    language="c++",
)

setup(
    name="orvane",
    # A snapshot's wheel carries the commit (scripts/release.sh --snapshot).
    version=os.environ.get("ORVANE_PYTHON_VERSION", version),
    description="Normal-aspect Mercator projection on three ellipsoids, over numpy arrays",
    license="MIT",
    license_files=["LICENSE"],
    packages=["orvane"],
    package_data={"orvane": ["py.typed", "*.pyi"]},
    ext_modules=[extension],
    cmdclass={"build_ext": BuildExt},
    install_requires=["numpy"],
    python_requires=">=3.9",
    options={
        "build": {"build_base": os.path.join(scratch, "build")},
        "egg_info": {"egg_base": scratch},
    },
)
