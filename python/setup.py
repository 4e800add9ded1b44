"""Builds orvane._orvane from the library's own sources (../src), with
Debian's setuptools, pybind11 and numpy: no download, no build isolation.

    pip install --no-build-isolation ./python

The loops (src/kernels.cpp) take MT's and MTinv's steps from ../src. On
x86-64 Linux they are compiled twice, for the baseline processor and for
x86-64-v3 (FMA), and the module picks one copy when it is imported, as
libORVANE.so's loader does; the bits are the same either way.
"""

import os
import platform
import sys

import pybind11
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def source(*parts):
    # Absolute, so that the objects of ../src land inside the build tree.
    return os.path.join(root, *parts)


# As the library's CMake build compiles it: no contraction into FMA (every
# a * b + c is the two roundings written), no errno from the square root,
# no vectorisation (it lengthens the dependency chains),
# no exceptions or RTTI in the module's own code, only the module's
# initialisation exported.
common = ["-std=c++17", "-O3", "-fno-stack-protector", "-ffp-contract=off", "-fno-math-errno",
          "-fno-tree-vectorize", "-fvisibility=hidden"]
dispatch = sys.platform.startswith("linux") and platform.machine() in ("x86_64", "AMD64")
module = [os.path.join("src", "kernels.cpp")]


class BuildExt(build_ext):
    def build_extension(self, ext):
        if dispatch:
            # The x86-64-v3 copy, under its own names (orvane_MT_fma, ...).
            objects = self.compiler.compile(
                module,
                output_dir=os.path.join(self.build_temp, "fma"),
                macros=[("ORVANE_VARIANT", "fma")],
                include_dirs=ext.include_dirs,
                extra_postargs=common + ["-fno-exceptions", "-fno-rtti", "-march=x86-64-v3"],
            )
            ext.extra_objects = list(ext.extra_objects or []) + objects
        super().build_extension(ext)


extension = Extension(
    "orvane._orvane",
    sources=[os.path.join("src", "binding.cpp")]
    + module,
    include_dirs=[source("include"), source("src"), os.path.join(here, "src"), pybind11.get_include()],
    define_macros=[("ORVANE_VARIANT", "baseline")] if dispatch else [],
    extra_compile_args=common,
    extra_link_args=["-Wl,--version-script=" + os.path.join(here, "orvane.map")]
    if sys.platform.startswith("linux")
    else [],
    language="c++",
)

setup(
    name="orvane",
    version="2.0.0",
    description="Normal-aspect Mercator projection on three ellipsoids, over numpy arrays",
    license="MIT",
    packages=["orvane"],
    ext_modules=[extension],
    cmdclass={"build_ext": BuildExt},
    install_requires=["numpy"],
    python_requires=">=3.9",
)
