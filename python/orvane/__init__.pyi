# The signatures of orvane.mt and orvane.mtinv, for type checkers and
# editors (the module is an extension with a Python front).
from typing import Any, Dict, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str
ELLIPSOIDS: Dict[str, int]

_Input = Union[float, int, npt.ArrayLike]
_Ellipsoid = Union[str, int]

def mt(
    latitude: _Input,
    longitude: _Input,
    standard_parallel: _Input = ...,
    central_meridian: _Input = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: Optional[Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]] = ...,
) -> Tuple[Any, Any]: ...
def mtinv(
    easting: _Input,
    northing: _Input,
    standard_parallel: _Input = ...,
    central_meridian: _Input = ...,
    ellipsoid: _Ellipsoid = ...,
    *,
    out: Optional[Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]] = ...,
) -> Tuple[Any, Any]: ...
