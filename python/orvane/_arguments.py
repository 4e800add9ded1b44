"""The arguments of orvane.mt and orvane.mtinv as the C loops take them
(numbers, arrays of any real dtype, masked arrays, pandas Series, xarray
DataArrays, Dask collections), and the results in the kind that came in."""

import functools
import math
import numbers
import os
import sys
import types

import numpy as np


#: The ellipsoid names and their codes (read-only).
ELLIPSOIDS = types.MappingProxyType({"krassowsky": 1, "iag1975": 2, "wgs84": 3})

_NAMES = dict(ELLIPSOIDS)
_CODES = frozenset(_NAMES.values())
# Scalars that go to the C loop without numpy (bool is an int but no
# number of degrees or metres: refused).
_PLAIN = frozenset((float, int, np.float64, np.float32, np.int64, np.int32, np.int16, np.int8,
                    np.uint64, np.uint32, np.uint16, np.uint8))
# Arrays the loop reads as they are, a block at a time.
_READ = frozenset(np.dtype(t) for t in (np.float64, np.float32, np.int8, np.int16, np.int32,
                                        np.int64, np.uint8, np.uint16, np.uint32, np.uint64))


def _code(ellipsoid):
    if type(ellipsoid) is str:
        code = _NAMES.get(ellipsoid) or _NAMES.get(ellipsoid.lower())
        if code is None:
            raise ValueError(
                f"unknown ellipsoid {ellipsoid!r}: the names are krassowsky, iag1975 and wgs84 "
                "(or the codes 1, 2, 3)"
            )
        return code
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


def _kind_error(name, what):
    return TypeError(f"{name} must be real numbers (degrees or metres), not {what}")


def _real(name, value):
    """A Python or numpy scalar as a float, or an error naming it."""
    if isinstance(value, (bool, np.bool_)):
        raise _kind_error(name, "a bool")
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name} {value!r:.40} is beyond the largest double") from None


def _check_parallel(sp):
    """The standard parallel within -90..90, as the command holds it."""
    if type(sp) is float:
        if not -90.0 <= sp <= 90.0:
            raise ValueError(f"standard_parallel must lie within -90..90 degrees, not {sp!r}")
        return
    if not np.all(np.abs(sp) <= 90):
        bad = np.asarray(sp)[~(np.abs(sp) <= 90)].flat[0]
        raise ValueError(f"standard_parallel must lie within -90..90 degrees, not {bad!r}")


def _from_objects(name, array):
    # An object column of numbers (and None or pandas' NA for a missing
    # value), as pandas and pyproj take it; strings and booleans are no
    # numbers.
    flat = np.empty(array.size, dtype=np.float64)
    for i, v in enumerate(array.flat):
        if v is None or type(v).__name__ == "NAType":
            flat[i] = math.nan
        elif isinstance(v, numbers.Real) and not isinstance(v, (bool, np.bool_)):
            flat[i] = _real(name, v)
        else:
            raise _kind_error(name, f"an array holding {type(v).__name__}")
    return flat.reshape(array.shape)


def _array(name, value):
    """The value as an ndarray the loop reads (float64, float32 or an
    integer type, read a block at a time), and its mask (None if it has
    none)."""
    if value is None:
        raise _kind_error(name, "None")
    if isinstance(value, (str, bytes)):
        raise _kind_error(name, type(value).__name__)
    pd = _pandas()
    mask = None
    if pd is not None and isinstance(value, (pd.Series, pd.Index, pd.api.extensions.ExtensionArray)):
        dtype = value.dtype
        if dtype == object:
            value = value.to_numpy()
        elif isinstance(dtype, pd.CategoricalDtype):
            if dtype.categories.dtype.kind not in "iuf":
                raise _kind_error(name, f"a categorical of {dtype.categories.dtype}")
            value = value.to_numpy(dtype=np.float64, na_value=np.nan)
        elif not isinstance(dtype, np.dtype):
            # Nullable dtypes (Float64, Int64, ...): NA is NaN; strings and
            # booleans are no numbers.
            if dtype.kind not in "iuf":
                raise _kind_error(name, f"a column of {dtype}")
            value = value.to_numpy(dtype=np.float64, na_value=np.nan)
        else:
            value = value.to_numpy()
    if isinstance(value, (list, tuple)):
        # Each element as a number, so that a bool among them is refused
        # (numpy would read True as 1).
        return _from_objects(name, np.asarray(value, dtype=object)), None
    if isinstance(value, np.ma.MaskedArray):
        mask = np.ma.getmaskarray(value)
        value = np.ma.getdata(value)
        if not mask.any():
            mask = None
    array = np.asarray(value)
    dtype = array.dtype
    if dtype in _READ:
        return array, mask
    kind = dtype.kind
    if kind == "O":
        array = _from_objects(name, array)
    elif kind == "b":
        raise _kind_error(name, "booleans")
    elif kind in "US":
        raise _kind_error(name, f"strings ({dtype})")
    elif kind not in "iuf":
        raise _kind_error(name, f"an array of {dtype}")
    else:
        # float16, long double, other byte orders: converted (whole).
        array = array.astype(np.float64)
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


def _lazy_kind(values):
    """'xarray', 'dask' or 'frame' where an argument is a DataArray, a dask
    array or a dask-dataframe Series (each handled as itself), else None."""
    xr = sys.modules.get("xarray")
    if xr is not None and any(isinstance(v, xr.DataArray) for v in values):
        return "xarray"
    dask_array = sys.modules.get("dask.array")
    if dask_array is not None and any(isinstance(v, dask_array.Array) for v in values):
        return "dask"
    frame = sys.modules.get("dask.dataframe")
    if frame is not None and any(isinstance(v, frame.Series) for v in values):
        return "frame"
    return None


def _apply_lazy(kind, public, out_names, units, values, code, threads):
    call = functools.partial(public, ellipsoid=code, threads=threads)
    if kind == "xarray":
        xr = sys.modules["xarray"]
        dask = any(isinstance(v, xr.DataArray) and v.chunks is not None for v in values)
        try:
            first, second = xr.apply_ufunc(
                call, *values, output_core_dims=[[], []], keep_attrs=True,
                dask="parallelized" if dask else "forbidden",
                output_dtypes=[np.float64, np.float64])
        except ValueError as error:
            if "align" not in str(error):
                raise
            raise ValueError(
                "DataArrays whose coordinates differ are not paired by position: align them "
                "first (xr.align), or call xr.apply_ufunc(orvane." + public.__name__ +
                ", ..., join='inner') to choose how") from error
        results = []
        for result, name, unit in zip((first, second), out_names, units):
            result = result.rename(name)
            if "units" in result.attrs:
                result.attrs["units"] = unit
            results.append(result)
        return tuple(results)
    if kind == "dask":
        dask_array = sys.modules["dask.array"]
        # (Broadcast first, which unifies the chunks: numpy arguments
        # become arrays of the dask ones' chunks.)
        arrays = dask_array.broadcast_arrays(*(dask_array.asarray(v) for v in values))
        return tuple(dask_array.apply_gufunc(call, "(),(),(),()->(),()", *arrays,
                                             output_dtypes=(np.float64, np.float64)))
    pd = sys.modules["pandas"]
    frame = sys.modules["dask.dataframe"]
    meta = pd.DataFrame({out_names[0]: pd.Series(dtype=np.float64),
                         out_names[1]: pd.Series(dtype=np.float64)})
    both = frame.map_partitions(functools.partial(_frame_part, call, out_names), *values, meta=meta)
    return both[out_names[0]], both[out_names[1]]


def _frame_part(call, out_names, *values):
    pd = sys.modules["pandas"]
    first, second = call(*values)
    return pd.DataFrame({out_names[0]: first, out_names[1]: second})


def _default_threads():
    """ORVANE_THREADS as the process started, or 1."""
    text = os.environ.get("ORVANE_THREADS", "").strip()
    if not text:
        return 1
    try:
        threads = int(text)
    except ValueError:
        threads = 0
    if threads < 1:
        raise ValueError(f"ORVANE_THREADS={text!r}: a positive integer expected")
    return threads


_DEFAULT_THREADS = None


def _threads(threads):
    """threads=, or where it is None the default: a positive integer."""
    global _DEFAULT_THREADS
    if threads is None:
        if _DEFAULT_THREADS is None:
            _DEFAULT_THREADS = _default_threads()
        return _DEFAULT_THREADS
    if isinstance(threads, bool) or not isinstance(threads, numbers.Integral):
        raise TypeError(f"threads must be a positive integer, not {type(threads).__name__}")
    if threads < 1:
        raise ValueError(f"threads must be a positive integer, not {threads}")
    # (more than the loop could ever share its points among is as many)
    return min(int(threads), 1 << 16)


def _apply(function, point, public, names, out_names, units, values, ellipsoid, out, threads):
    code = _code(ellipsoid)
    if out is None and type(values[0]) in _PLAIN and type(values[1]) in _PLAIN \
            and type(values[2]) in _PLAIN and type(values[3]) in _PLAIN:
        # One point of real numbers: straight to the C loop, no numpy.
        a, b, sp, cm = (_real(n, v) for n, v in zip(names, values))
        _check_parallel(sp)
        if threads is not None:
            _threads(threads)  # (checked, though one point takes one thread)
        return point(a, b, sp, cm, code)
    threads = _threads(threads)
    a, b, sp, cm = values
    if out is None and type(a) is np.ndarray and type(b) is np.ndarray and a.shape == b.shape \
            and a.ndim and a.dtype in _READ and b.dtype in _READ and type(sp) in _PLAIN \
            and type(cm) in _PLAIN and (a.ndim == 1 or not a.flags.f_contiguous):
        # Two arrays of one shape and two numbers, the common call: as the
        # general path below takes them, without its checks that cannot
        # apply.
        sp = _real(names[2], sp)
        _check_parallel(sp)
        return function(a, b, np.array(sp), np.array(_real(names[3], cm)), code, None, None,
                        False, False, threads)
    kind = _lazy_kind(values)
    if kind is not None:
        if out is not None:
            raise TypeError("out= takes numpy arrays; not with xarray or dask arguments")
        return _apply_lazy(kind, public, out_names, units, values, code, threads)
    index = _series_index(values)
    arrays, masks = [], []
    for name, value in zip(names, values):
        if type(value) in _PLAIN:
            value = _real(name, value)  # (a 0-d argument, broadcast by the loop)
        a, m = _array(name, value)
        arrays.append(a)
        if m is not None:
            masks.append(m)
    _check_parallel(arrays[2] if arrays[2].ndim else float(arrays[2]))
    scalar = True
    shape = None
    same = True
    for a in arrays:
        if a.ndim:
            scalar = False
            if shape is None:
                shape = a.shape
            elif a.shape != shape:
                same = False
    if not same:
        try:
            arrays = [a if a.ndim == 0 else b
                      for a, b in zip(arrays, np.broadcast_arrays(*arrays))]
        except ValueError:
            raise ValueError(
                "the arguments do not broadcast together: shapes " +
                ", ".join(f"{n} {a.shape}" for n, a in zip(names, arrays))) from None
        shape = next(a.shape for a in arrays if a.ndim)
    if shape is None:
        shape = ()
    # New outputs in Fortran order where the inputs are.
    fortran = len(shape) > 1 and any(
        a.ndim > 1 and a.flags.f_contiguous and not a.flags.c_contiguous for a in arrays)
    first_out = second_out = None
    copy_blocks = False
    if out is not None:
        if not isinstance(out, tuple) or len(out) != 2:
            raise TypeError("out must be a tuple of two float64 arrays")
        first_out, second_out = out
        for o in out:
            if not isinstance(o, np.ndarray):
                raise TypeError(f"out must be float64 numpy arrays, not {type(o).__name__}")
        for k, a in enumerate(arrays):
            for o in out:
                if a.ndim and np.may_share_memory(a, o):
                    if (a.dtype == o.dtype and a.shape == o.shape and a.strides == o.strides
                            and a.__array_interface__["data"][0] == o.__array_interface__["data"][0]):
                        # Element for element: the loop copies each block
                        # before it writes any result.
                        copy_blocks = True
                    else:
                        # Another overlap (shifted, reversed): a copy.
                        arrays[k] = a = a.copy()
    first, second = function(*arrays, code, first_out, second_out, copy_blocks, fortran, threads)
    if masks:
        mask = np.logical_or.reduce([np.broadcast_to(m, shape) for m in masks]) \
            if len(masks) > 1 or masks[0].shape != shape else masks[0].copy()
        # What lies under the mask is NaN, not the value of the data there.
        first[mask] = math.nan
        second[mask] = math.nan
        return (np.ma.MaskedArray(first, mask=mask.copy()),
                np.ma.MaskedArray(second, mask=mask))
    if scalar and out is None:
        return float(first), float(second)
    if index is not None:
        pd = _pandas()
        if shape != (len(index),):
            raise ValueError(f"pandas Series of length {len(index)} and arrays broadcast to {shape}")
        first = pd.Series(first, index=index, name=out_names[0], copy=False)
        second = pd.Series(second, index=index, name=out_names[1], copy=False)
    return first, second
