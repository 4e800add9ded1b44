# The signatures of orvane.mt and orvane.mtinv, for type checkers and
# editors (the module is an extension with a Python front). The results
# follow the inputs' kind: numbers give floats, numpy arrays float64
# arrays, pandas Series Series, xarray DataArrays DataArrays.
from typing import Any, Literal, Mapping, Optional, Protocol, Sequence, Tuple, TypeVar, Union, overload

import numpy as np
import numpy.typing as npt
import xarray as xr

__version__: str
ELLIPSOIDS: Mapping[str, int]

# Real numbers: bool, an int to Python, is refused when the call runs.
_Real = Union[float, int, np.floating[Any], np.integer[Any]]
_Array = Union[npt.NDArray[Union[np.floating[Any], np.integer[Any]]],
               Sequence[float]]
_Floats = npt.NDArray[np.float64]
_Out = Optional[Tuple[_Floats, _Floats]]
# The names in the cases people write them, and the codes.
_Ellipsoid = Literal["krassowsky", "iag1975", "wgs84", "Krassowsky", "IAG1975", "WGS84",
                     "KRASSOWSKY", 1, 2, 3]
_Parameter = Union[_Real, _Array]

# A pandas Series, by what it has (pandas before 2 has no types of its
# own): the results are Series of the same type.
class _Series(Protocol):
    @property
    def index(self) -> Any: ...
    @property
    def iloc(self) -> Any: ...
    def to_numpy(self, *args: Any, **kwargs: Any) -> Any: ...

_S = TypeVar("_S", bound=_Series)

@overload
def mt(  # type: ignore[misc]  # (numbers first: the first overload that matches wins)
    latitude: _Real,
    longitude: _Real,
    standard_parallel: _Real = ...,
    central_meridian: _Real = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[float, float]: ...
@overload
def mt(
    latitude: xr.DataArray,
    longitude: Union[xr.DataArray, _Parameter],
    standard_parallel: Union[xr.DataArray, _Parameter] = ...,
    central_meridian: Union[xr.DataArray, _Parameter] = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[xr.DataArray, xr.DataArray]: ...
@overload
def mt(
    latitude: _S,
    longitude: Union[_S, _Parameter],
    standard_parallel: Union[_S, _Parameter] = ...,
    central_meridian: Union[_S, _Parameter] = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[_S, _S]: ...
@overload
def mt(
    latitude: _Parameter,
    longitude: _Parameter,
    standard_parallel: _Parameter = ...,
    central_meridian: _Parameter = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: _Out = ...,
    threads: Optional[int] = ...,
) -> Tuple[_Floats, _Floats]: ...
@overload
def mtinv(  # type: ignore[misc]  # (numbers first: the first overload that matches wins)
    easting: _Real,
    northing: _Real,
    standard_parallel: _Real = ...,
    central_meridian: _Real = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[float, float]: ...
@overload
def mtinv(
    easting: xr.DataArray,
    northing: Union[xr.DataArray, _Parameter],
    standard_parallel: Union[xr.DataArray, _Parameter] = ...,
    central_meridian: Union[xr.DataArray, _Parameter] = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[xr.DataArray, xr.DataArray]: ...
@overload
def mtinv(
    easting: _S,
    northing: Union[_S, _Parameter],
    standard_parallel: Union[_S, _Parameter] = ...,
    central_meridian: Union[_S, _Parameter] = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: None = ...,
    threads: Optional[int] = ...,
) -> Tuple[_S, _S]: ...
@overload
def mtinv(
    easting: _Parameter,
    northing: _Parameter,
    standard_parallel: _Parameter = ...,
    central_meridian: _Parameter = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: _Out = ...,
    threads: Optional[int] = ...,
) -> Tuple[_Floats, _Floats]: ...
