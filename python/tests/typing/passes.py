# What a type checker must accept of orvane (test_types.py runs mypy --strict).
import numpy as np
import numpy.typing as npt
import pandas as pd
import xarray as xr

import orvane

e, n = orvane.mt(31.0, 121.0, 30.0, 120.0, "wgs84")
x: float = e + n
lat, lon = orvane.mtinv(e, n, 30, 120, 3)
arrays: npt.NDArray[np.float64] = orvane.mt(np.zeros(3), np.zeros(3))[0]
listed: npt.NDArray[np.float64] = orvane.mt([1.0, 2.0], [3.0, 4.0])[1]
series = orvane.mt(pd.Series([1.0]), pd.Series([2.0]))[0]
data: xr.DataArray = orvane.mtinv(xr.DataArray([1.0]), 2.0)[0]
into = orvane.mt(np.zeros(3), np.zeros(3), out=(np.empty(3), np.empty(3)))
