"""ORVANE for Python: the normal-aspect (equatorial) Mercator projection on
three built-in ellipsoids, over numpy arrays at the C library's speed.

    easting, northing = orvane.mt(latitude, longitude, standard_parallel=0.0,
                                  central_meridian=0.0, ellipsoid="wgs84")
    latitude, longitude = orvane.mtinv(easting, northing, ...)

Angles are decimal degrees, plane coordinates metres. The arguments
broadcast like numpy ufuncs: scalars, lists or arrays of any numeric dtype,
converted to float64; the results are float64 arrays of the broadcast
shape, or floats when every argument is a scalar. `ellipsoid` is a name
("krassowsky", "iag1975", "wgs84", any case) or an integer code as the C
library takes it (2 IAG 1975, 3 WGS 84, any other Krassowsky 1940). Every
result is the C library's, bit for bit: the correctly rounded value of the
arithmetic ORVANE defines (see orvane.h). NaN in gives NaN out; latitude
+-90 gives northing +-inf. The loop runs with the GIL released, so threads
convert chunks in parallel.
"""

import numpy as np

from . import _orvane

__all__ = ["mt", "mtinv", "ELLIPSOIDS"]

#: The ellipsoid names and their codes.
ELLIPSOIDS = {"krassowsky": 1, "iag1975": 2, "wgs84": 3}


def _code(ellipsoid):
    if isinstance(ellipsoid, str):
        try:
            return ELLIPSOIDS[ellipsoid.lower()]
        except KeyError:
            raise ValueError(
                f"unknown ellipsoid {ellipsoid!r}: the names are krassowsky, iag1975 and wgs84"
            ) from None
    if isinstance(ellipsoid, (bool, np.bool_)) or not isinstance(ellipsoid, (int, np.integer)):
        raise TypeError(f"ellipsoid must be a name or an integer code, not {type(ellipsoid).__name__}")
    code = int(ellipsoid)
    if not -(2**31) <= code < 2**31:
        raise ValueError(f"ellipsoid code {code} is not a 32-bit integer")
    return code


def _float64(name, value):
    array = np.asarray(value)
    if array.dtype.kind not in "biuf":
        raise TypeError(f"{name} must be numeric, not an array of {array.dtype}")
    return array.astype(np.float64, copy=False)


def _apply(function, names, values, ellipsoid):
    code = _code(ellipsoid)
    arrays = [_float64(name, value) for name, value in zip(names, values)]
    scalar = all(a.ndim == 0 for a in arrays)
    first, second = function(*np.broadcast_arrays(*arrays), code)
    if scalar:
        return float(first), float(second)
    return first, second


def mt(latitude, longitude, standard_parallel=0.0, central_meridian=0.0, ellipsoid="wgs84"):
    """Latitude and longitude (degrees) to easting and northing (metres)."""
    return _apply(
        _orvane.mt,
        ("latitude", "longitude", "standard_parallel", "central_meridian"),
        (latitude, longitude, standard_parallel, central_meridian),
        ellipsoid,
    )


def mtinv(easting, northing, standard_parallel=0.0, central_meridian=0.0, ellipsoid="wgs84"):
    """Easting and northing (metres) to latitude and longitude (degrees)."""
    return _apply(
        _orvane.mtinv,
        ("easting", "northing", "standard_parallel", "central_meridian"),
        (easting, northing, standard_parallel, central_meridian),
        ellipsoid,
    )
