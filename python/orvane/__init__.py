"""ORVANE for Python: the normal-aspect (equatorial) Mercator projection on
three built-in ellipsoids, over numpy arrays at the C library's speed.

    easting, northing = orvane.mt(latitude, longitude, standard_parallel=0.0,
                                  central_meridian=0.0, ellipsoid="wgs84")
    latitude, longitude = orvane.mtinv(easting, northing, ...)

Angles are decimal degrees, plane coordinates metres. Every result is the
C library's, bit for bit: the correctly rounded value of the arithmetic
ORVANE defines (its ten-digit pi, 3.1415926536, in every conversion
between degrees and radians). See help(orvane.mt) and help(orvane.mtinv).

The ellipsoids (ELLIPSOIDS): "krassowsky" (code 1, Krassowsky 1940),
"iag1975" (2, IAG 1975), "wgs84" (3, WGS 84), the names in any case.
"""

import math
import numbers
import sys

import numpy as np

from . import _orvane

__all__ = ["mt", "mtinv", "ELLIPSOIDS", "__version__"]

__version__ = "2.0.0"

#: The ellipsoid names and their codes.
ELLIPSOIDS = {"krassowsky": 1, "iag1975": 2, "wgs84": 3}

_CODES = frozenset(ELLIPSOIDS.values())
# Scalars that go to the C loop without numpy.
_PLAIN = frozenset((float, int, np.float64))


def _code(ellipsoid):
    if isinstance(ellipsoid, str):
        try:
            return ELLIPSOIDS[ellipsoid.lower()]
        except KeyError:
            raise ValueError(
                f"unknown ellipsoid {ellipsoid!r}: the names are krassowsky, iag1975 and wgs84 "
                "(or the codes 1, 2, 3)"
            ) from None
    if isinstance(ellipsoid, (bool, np.bool_)) or not isinstance(ellipsoid, (int, np.integer)):
        raise TypeError(f"ellipsoid must be a name or an integer code, not {type(ellipsoid).__name__}")
    code = int(ellipsoid)
    # The C library reads every other code as Krassowsky 1940; here an EPSG
    # code or a typo (4326, 84, 0) would silently mean the wrong ellipsoid.
    if code not in _CODES:
        raise ValueError(
            f"unknown ellipsoid code {code}: the codes are 1 (krassowsky), 2 (iag1975) and "
            "3 (wgs84)"
        )
    return code


def _pandas():
    # Only if the caller has imported it: orvane does not need pandas.
    return sys.modules.get("pandas")


def _from_objects(name, array):
    # An object column of numbers (and None or pandas' NA for a missing
    # value), as pandas and pyproj take it; strings are no numbers.
    flat = np.empty(array.size, dtype=np.float64)
    for i, v in enumerate(array.flat):
        if v is None or type(v).__name__ == "NAType":
            flat[i] = math.nan
        elif isinstance(v, numbers.Real):
            flat[i] = float(v)
        else:
            raise TypeError(f"{name} must be numeric, not an array holding {type(v).__name__}")
    return flat.reshape(array.shape)


def _float_array(name, value):
    """The value as a float64 or float32 ndarray (float32 is read as it is),
    and its mask (None if it has none)."""
    if value is None:
        raise TypeError(f"{name} must be numeric, not None")
    pd = _pandas()
    mask = None
    if pd is not None and isinstance(value, (pd.Series, pd.api.extensions.ExtensionArray)):
        if value.dtype == object:
            value = value.to_numpy()
        elif not isinstance(value.dtype, np.dtype):
            # Nullable dtypes (Float64, Int64, ...): NA is NaN.
            value = value.to_numpy(dtype=np.float64, na_value=np.nan)
        else:
            value = value.to_numpy()
    if isinstance(value, np.ma.MaskedArray):
        mask = np.ma.getmaskarray(value)
        value = np.ma.getdata(value)
        if not mask.any():
            mask = None
    array = np.asarray(value)
    kind = array.dtype.kind
    if kind == "O":
        array = _from_objects(name, array)
    elif kind not in "biuf":
        raise TypeError(f"{name} must be numeric, not an array of {array.dtype}")
    elif not (array.dtype == np.float64 or array.dtype == np.float32) or not array.dtype.isnative:
        array = array.astype(np.float64)
    if mask is not None:
        # The masked slots are computed from NaN, so that what lies under
        # the results' mask is NaN, not a value of some other point.
        array = array.astype(np.float64, copy=True)
        array[mask] = math.nan
    return array, mask


def _series_index(values):
    """The index of the pandas Series among the values (None if there is
    none); Series with different indexes cannot be paired."""
    pd = _pandas()
    if pd is None:
        return None
    index = None
    for v in values:
        if isinstance(v, pd.Series):
            if index is None:
                index = v.index
            elif not v.index.equals(index):
                raise ValueError(
                    "pandas Series with different indexes: align them first "
                    "(for example a.align(b)), they are not paired by position"
                )
    return index


def _apply(function, point, names, out_names, values, ellipsoid, out):
    code = _code(ellipsoid)
    if out is None and all(type(v) in _PLAIN for v in values):
        # One point of Python numbers: straight to the C loop, no numpy.
        return point(*map(float, values), code)
    index = _series_index(values)
    arrays, masks = [], []
    for name, value in zip(names, values):
        a, m = _float_array(name, value)
        arrays.append(a)
        if m is not None:
            masks.append(m)
    scalar = all(a.ndim == 0 for a in arrays)
    broadcast = np.broadcast_arrays(*arrays)
    shape = broadcast[0].shape
    first_out = second_out = None
    if out is not None:
        if not isinstance(out, tuple) or len(out) != 2:
            raise TypeError("out must be a tuple of two float64 arrays")
        first_out, second_out = out
        for o in out:
            if not isinstance(o, np.ndarray):
                raise TypeError(f"out must be float64 numpy arrays, not {type(o).__name__}")
        # An output that is also an input is read whole before it is written.
        broadcast = [b.copy() if any(np.may_share_memory(b, o) for o in out) else b
                     for b in broadcast]
    first, second = function(*broadcast, code, first_out, second_out)
    if scalar and out is None:
        return float(first), float(second)
    if masks:
        mask = np.logical_or.reduce([np.broadcast_to(m, shape) for m in masks])
        first = np.ma.MaskedArray(first, mask=mask.copy())
        second = np.ma.MaskedArray(second, mask=mask.copy())
    if index is not None:
        pd = _pandas()
        if shape != (len(index),):
            raise ValueError(f"pandas Series of length {len(index)} and arrays broadcast to {shape}")
        first = pd.Series(first, index=index, name=out_names[0], copy=False)
        second = pd.Series(second, index=index, name=out_names[1], copy=False)
    return first, second


_COMMON = """
    standard_parallel : float or array_like, degrees, default 0
        The latitude along which the scale is true (-90 to 90); a standard
        parallel and its negative give the same projection.
    central_meridian : float or array_like, degrees, default 0
        The longitude from which eastings count.
    ellipsoid : str or int, default "wgs84"
        "krassowsky" (code 1, Krassowsky 1940: a = 6378245 m,
        b = 6356863.0188 m), "iag1975" (2, IAG 1975: a = 6378140 m) or
        "wgs84" (3, WGS 84: a = 6378137 m); names in any case. Any other
        value raises ValueError (the C library would read it as
        Krassowsky 1940).
    out : tuple of two float64 ndarrays, optional
        Arrays of the broadcast shape to write the results into (any
        strides); they are returned.

    The arguments broadcast like a numpy ufunc: scalars, lists, numpy
    arrays of any real dtype (float32 is read as it is, other dtypes as
    float64), masked arrays, pandas Series (also of the nullable Float64
    and Int64 dtypes, whose NA is NaN) and object arrays of numbers (None
    and NA as NaN). The results are float64 arrays of the broadcast shape,
    or floats when every argument is a scalar; masked arrays, masked where
    any input is; pandas Series with the input Series' index (Series with
    different indexes raise ValueError). The loop runs with the GIL
    released: threads convert chunks in parallel.

    Every result is the C library's, bit for bit: the correctly rounded
    value of the steps ORVANE defines, with pi' = 3.1415926536 in every
    conversion between degrees and radians (so they differ from a
    projection with the true pi by up to a few tenths of a millimetre).
    NaN in any argument gives NaN in the results that depend on it.
"""


_MT_DOC = """Latitude and longitude to Mercator easting and northing: ORVANE's MT.

    Parameters
    ----------
    latitude : float or array_like, degrees
        Geodetic latitude, -90 to 90. At +90 and -90 the northing is +inf
        and -inf; beyond them, NaN.
    longitude : float or array_like, degrees
        Longitude. Its difference from the central meridian is used as
        it is, not reduced to -180..180: 370 and 10 give different
        eastings (with central meridian 120, 370 is 250 degrees east,
        beyond the antimeridian).
""" + _COMMON + """
    Returns
    -------
    (easting, northing) : metres
        The easting is K times the longitude difference in radians, K the
        radius of the standard parallel; the northing K times the
        isometric latitude.

    Round trip: mtinv(*mt(lat, lon, sp, cm, e), sp, cm, e) gives the
    latitude back within 5e-9 degrees (usually under 1.5e-9) for
    krassowsky and wgs84, and within 5e-6 degrees for iag1975, whose
    inverse takes a shorter semi-minor axis, as the C library's does; the
    longitude difference comes back up to rounding for krassowsky, and
    scaled by up to 3.1e-11 (wgs84) or 4.5e-8 (iag1975) otherwise.

    >>> orvane.mt(31, 121, standard_parallel=30, central_meridian=120)
    (96486.28025..., 3129617.00942...)
    """

_MTINV_DOC = """Mercator easting and northing to latitude and longitude: ORVANE's MTinv.

    Parameters
    ----------
    easting : float or array_like, metres
        From the central meridian; NaN or infinity gives a longitude of NaN
        or infinity and leaves the latitude as it is.
    northing : float or array_like, metres
        From the equator. A northing so large that the latitude is 90 to
        the last bit gives exactly 90 (its negative a few 1e-10 degrees
        short of -90); NaN gives NaN.
""" + _COMMON + """
    Returns
    -------
    (latitude, longitude) : degrees
        The latitude is the fixed point of the iteration ORVANE defines (a
        few passes); the longitude is the central meridian plus easting / K
        in degrees, not reduced to -180..180.

    Round trip: see help(orvane.mt).

    >>> orvane.mtinv(96486.2803, 3129617.0094, 30, 120)
    (31.00000000..., 121.00000000...)
    """


def mt(latitude, longitude, standard_parallel=0.0, central_meridian=0.0, ellipsoid="wgs84", *,
       out=None):
    return _apply(_orvane.mt, _orvane.mt_point,
                  ("latitude", "longitude", "standard_parallel", "central_meridian"),
                  ("easting", "northing"),
                  (latitude, longitude, standard_parallel, central_meridian), ellipsoid, out)


def mtinv(easting, northing, standard_parallel=0.0, central_meridian=0.0, ellipsoid="wgs84", *,
          out=None):
    return _apply(_orvane.mtinv, _orvane.mtinv_point,
                  ("easting", "northing", "standard_parallel", "central_meridian"),
                  ("latitude", "longitude"),
                  (easting, northing, standard_parallel, central_meridian), ellipsoid, out)


# The docstrings share their common part, so they are set here.
mt.__doc__ = _MT_DOC
mtinv.__doc__ = _MTINV_DOC
