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

try:
    from . import _orvane
except ImportError as error:  # pragma: no cover - only in a source folder
    raise ImportError(
        "orvane's extension _orvane is not built here: this is the source folder (python/). "
        "Install the package (pip install --no-build-isolation --no-deps ./python) or put its "
        "build on PYTHONPATH, and import it from elsewhere"
    ) from error

__all__ = ["mt", "mtinv", "ELLIPSOIDS", "__version__"]

__version__: str = _orvane.__version__

from ._arguments import ELLIPSOIDS, _apply  # noqa: E402

_COMMON = """
    standard_parallel : float or array_like, degrees, default 0
        The latitude along which the scale is true, -90 to 90 (as the
        command takes it; anything else, NaN included, raises ValueError);
        a standard parallel and its negative give the same projection.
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
        strides, the inputs themselves too); they are returned.
    threads : int, optional
        How many threads may share the points of a large array (from 2^15
        points a thread), the GIL released: threads=os.cpu_count() for
        all cores. By default the environment's ORVANE_THREADS as the
        process started, or 1, so that the workers of Dask or of a
        thread pool, which call on chunks, are not oversubscribed. The
        bits are the same at any number.

    The arguments broadcast like a numpy ufunc: real numbers, lists,
    numpy arrays of any real dtype (read a block at a time, never copied
    whole: float64, float32 and the integer types), masked arrays, pandas
    Series (also of the nullable Float64 and Int64 dtypes, whose NA is
    NaN) and object arrays of numbers (None and NA as NaN). Booleans and
    strings, of any dtype, raise TypeError naming the argument. The
    results are float64 arrays of the broadcast shape (in Fortran order
    where the inputs are), or floats when every argument is a number;
    masked arrays, masked where any input is; pandas Series with the
    input Series' index (Series with different indexes raise ValueError);
    xarray DataArrays, broadcast by dimension name and aligned by
    coordinates as xr.apply_ufunc does (ValueError where they differ),
    with their coordinates and attributes and named after the results;
    and, lazily, for dask arrays, dask-backed DataArrays and dask-dataframe
    Series, chunked as they came. The loop runs with the GIL released:
    threads convert chunks in parallel.

    Every result is the C library's, bit for bit: the correctly rounded
    value of the steps ORVANE defines, with pi' = 3.1415926536 in every
    conversion between degrees and radians. So they differ from a
    projection with the true pi (PROJ's, pyproj's) by up to 0.13 mm for
    |latitude| <= 60 degrees, 0.36 mm to 80, 0.73 mm to 85, 3.7 mm to 89,
    37 mm to 89.9 and 0.37 m to 89.99. NaN in the point gives NaN in the
    results that depend on it.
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
    point back within 5e-9 degrees of latitude (0.5 mm; usually under
    1.5e-9) for krassowsky and wgs84, and within 5e-6 degrees, 0.29 m on
    the ground (most at 45 degrees), for iag1975, whose inverse takes a
    shorter semi-minor axis (6356755.0 m against 6356755.2882 m), as the C
    library's does; the longitude difference comes back up to rounding
    for krassowsky, and scaled by up to 3.1e-11 (wgs84) or 4.5e-8
    (iag1975) otherwise.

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
       out=None, threads=None):
    return _apply(_orvane.mt, _orvane.mt_point, mt, _MT_NAMES, ("easting", "northing"),
                  ("m", "m"), (latitude, longitude, standard_parallel, central_meridian),
                  ellipsoid, out, threads)


def mtinv(easting, northing, standard_parallel=0.0, central_meridian=0.0, ellipsoid="wgs84", *,
          out=None, threads=None):
    return _apply(_orvane.mtinv, _orvane.mtinv_point, mtinv, _MTINV_NAMES,
                  ("latitude", "longitude"), ("degrees_north", "degrees_east"),
                  (easting, northing, standard_parallel, central_meridian), ellipsoid, out, threads)


_MT_NAMES = ("latitude", "longitude", "standard_parallel", "central_meridian")
_MTINV_NAMES = ("easting", "northing", "standard_parallel", "central_meridian")


# The docstrings share their common part, so they are set here.
mt.__doc__ = _MT_DOC
mtinv.__doc__ = _MTINV_DOC
