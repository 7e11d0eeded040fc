"""Windows of rows (rolling, expanding, exponentially weighted) and time
resampling. pandas and polars are the oracles; by design rolling windows have
no minimum count (a NaN poisons sum, mean and std; min and max skip it, and
a window of NaN only gives NaN), ewm_mean restarts after a NaN, and resample
"count" counts NaN rows."""
import math

import numpy as np
import pandas as pd
import pytest

from cells import same
from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf


@pytest.mark.parametrize("method, window, cells, want", [
    ("rolling_sum", 3, [1, 2, 3, 4], [NAN, NAN, 6, 9]),
    ("rolling_mean", 0, [1, NAN, 3], [1, NAN, 3]),
    ("rolling_mean", 5, [1, 2, 3], [NAN, NAN, NAN]),
    ("rolling_mean", 2**64 - 1, [1, 2], [NAN, NAN]),
    ("rolling_mean", 2, [1, NAN, 3, 5], [NAN, NAN, NAN, 4]),
    ("rolling_std", 1, [1, 5, -2], [0, 0, 0]),
    ("rolling_std", 2, [1, 3], [NAN, math.sqrt(2)]),
    ("rolling_max", 2, [NAN, NAN, 4, NAN], [NAN, NAN, 4, 4]),
    ("rolling_min", 2, [NAN, NAN, 4, NAN], [NAN, NAN, 4, 4]),
    ("rolling_min", 2, [INF, NAN, NAN], [NAN, INF, NAN]),
    ("rolling_max", 2, [NAN, -INF, NAN], [NAN, -INF, -INF]),
    ("rolling_min", 3, [3, 1, 2, 5, 0], [NAN, NAN, 1, 1, 0]),
    ("rolling_max", 3, [3, 1, 2, 5, 0], [NAN, NAN, 3, 5, 5]),
    ("rolling_sum", 2, ["1", "x", "3"], [NAN, NAN, NAN]),
])
def test_rolling_cases(method, window, cells, want):
    got = getattr(TarnDFrame({"x": cells}), method)("x", window)
    suffix = method.split("_")[1]
    assert got.columns() == ["x", f"x_roll{window}_{suffix}"]
    same(got[f"x_roll{window}_{suffix}"], [float(v) for v in want])


def test_rolling_min_keeps_the_earlier_of_equal_values():
    got = TarnDFrame({"x": [0.0, -0.0, 0.0]}).rolling_min("x", 2)["x_roll2_min"]
    assert math.copysign(1, got[1]) == 1 and math.copysign(1, got[2]) == -1


def test_rolling_against_pandas_and_polars():
    rng = np.random.default_rng(4)
    x = rng.normal(size=3000)
    x[rng.random(3000) < 0.01] = NAN
    f = TarnDFrame({"x": x})
    s = pd.Series(x)
    for w in [1, 7, 64]:
        for name in ["sum", "mean", "std"]:
            got = getattr(f, f"rolling_{name}")("x", w)[f"x_roll{w}_{name}"]
            want = getattr(s.rolling(w, min_periods=w), name)()
            if w == 1 and name == "std":
                want = want.fillna(0.0).where(~s.isna())   # width 1 gives 0.0 here
            same(got, want.tolist(), rel=1e-9)
        for name in ["min", "max"]:
            got = getattr(f, f"rolling_{name}")("x", w)[f"x_roll{w}_{name}"]
            want = getattr(s.rolling(w, min_periods=1), name)()
            same(got[w - 1:], want.tolist()[w - 1:])
    pl = pytest.importorskip("polars")
    clean = rng.normal(size=500)
    p = pl.Series(clean)
    f = TarnDFrame({"x": clean})
    for name in ["sum", "mean", "std", "min", "max"]:
        same(getattr(f, f"rolling_{name}")("x", 20)[f"x_roll20_{name}"],
             getattr(p, f"rolling_{name}")(20).fill_null(NAN).to_list(), rel=1e-9)


@pytest.mark.parametrize("name", ["min", "max"])
@pytest.mark.parametrize("width", [2, 9, 40])
def test_rolling_extremes_of_windows_without_numbers(name, width):
    # Runs of NaN longer and shorter than the window, on a column long enough
    # for the worker pool and the wide-window blocks.
    rng = np.random.default_rng(width)
    x = rng.normal(size=60_000)
    runs = rng.integers(0, 60_000, 300)
    for start, length in zip(runs, rng.integers(1, 3 * width, 300)):
        x[start:start + length] = NAN
    got = getattr(TarnDFrame({"x": x}), f"rolling_{name}")("x", width)[f"x_roll{width}_{name}"]
    want = getattr(pd.Series(x).rolling(width, min_periods=1), name)()
    same(got[width - 1:], want.tolist()[width - 1:])


def test_rolling_is_the_same_on_long_columns():
    # Long enough for the worker pool and the side-by-side sums: every row
    # still equals its window summed from the oldest value.
    x = np.random.default_rng(9).normal(size=100_003)
    got = TarnDFrame({"x": x}).rolling_mean("x", 13)["x_roll13_mean"]
    for i in [12, 13, 50_000, 77_777, 100_002]:
        s = 0.0
        for v in x[i - 12:i + 1]:
            s += float(v)
        assert got[i] == s / 13


@pytest.mark.parametrize("method, cells, want", [
    ("expanding_sum", [1, NAN, 2], [1, NAN, NAN]),
    ("expanding_mean", [1, 2, 6], [1, 1.5, 3]),
    ("expanding_std", [NAN, 1], [NAN, NAN]),
    ("expanding_std", [NAN, 1, 3], [NAN, NAN, NAN]),
    ("expanding_std", [5], [0]),
    ("expanding_std", [1, 2, 3, 4], [0, math.sqrt(0.5), 1, math.sqrt(5 / 3)]),
    ("expanding_sum", [], []),
])
def test_expanding(method, cells, want):
    got = getattr(TarnDFrame({"x": cells}), method)("x")
    assert got.columns() == ["x", f"x_{method}"]
    same(got[f"x_{method}"], [float(v) for v in want], rel=1e-15)


def test_expanding_against_pandas():
    x = np.random.default_rng(1).normal(size=1000)
    f = TarnDFrame({"x": x})
    s = pd.Series(x)
    same(f.expanding_mean("x")["x_expanding_mean"], s.expanding().mean().tolist(), rel=1e-9)
    same(f.expanding_sum("x")["x_expanding_sum"], s.expanding().sum().tolist(), rel=1e-9)
    same(f.expanding_std("x")["x_expanding_std"][1:], s.expanding().std().tolist()[1:], rel=1e-9)


@pytest.mark.parametrize("alpha, cells, want", [
    (0.5, [1, 3, NAN, 4, 6], [1, 2, NAN, 4, 5]),
    (1, [1, 3, 7], [1, 3, 7]),
    (0, [2, 3, NAN, 5, 6], [2, 2, NAN, 5, 5]),
    (NAN, [1, 2], [1, NAN]),
])
def test_ewm_mean(alpha, cells, want):
    got = TarnDFrame({"x": cells}).ewm_mean("x", alpha)["x_ewm_mean"]
    same(got, [float(v) for v in want])


def test_ewm_against_pandas_without_nan():
    x = np.random.default_rng(6).normal(size=500)
    got = TarnDFrame({"x": x}).ewm_mean("x", 0.3)["x_ewm_mean"]
    same(got, pd.Series(x).ewm(alpha=0.3, adjust=False).mean().tolist(), rel=1e-12)


def test_window_names_replace_and_errors():
    f = TarnDFrame({"price": [1, 2, 3], "z": [0, 0, 0]})
    once = f.rolling_mean("price", 3)
    twice = once.rolling_mean("price", 3)
    assert once.columns() == twice.columns() == ["price", "z", "price_roll3_mean"]
    assert f.columns() == ["price", "z"]
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.rolling_sum("zz", 2)
    with pytest.raises(OverflowError):
        f.rolling_sum("price", -1)
    with pytest.raises(TypeError, match="argument 'window'"):
        f.rolling_sum("price", 2.5)
    with pytest.raises(TypeError, match="argument 'col'"):
        f.expanding_sum(3)
    with pytest.raises(TypeError, match="argument 'alpha'"):
        f.ewm_mean("price", "a")


# ---- resample -------------------------------------------------------------

@pytest.mark.parametrize("times, freq, want_t, want", [
    ([0, 30, 59, 60, 125], 60, [0, 60, 120], [3, 1, 1]),
    ([125, 0, 60, 30, 59], 60, [0, 60, 120], [3, 1, 1]),       # unsorted times
    ([0, 3600], 60, [0, 3600], [1, 1]),                         # empty buckets skipped
    ([-5, 5], 60, [-60, 0], [1, 1]),
    ([0, 0.5, 1.5], 0, [0, 1], [2, 1]),                         # 0 and below count as one second
    ([0, 0.5, 1.5], -10, [0, 1], [2, 1]),
    ([NAN, 30], 60, [0], [2]),                                  # a NaN time falls in bucket 0
    ([-1e308, 1e308], 1e-300, [-9.223372036854776e-282, 9.223372036854776e-282], [1, 1]),   # keys saturate
])
def test_resample_buckets(times, freq, want_t, want):
    got = TarnDFrame({"t": times, "v": [1.0] * len(times)}).resample("t", freq, {"v": "count"})
    assert got.columns() == ["t", "v_count"]
    assert got["t"] == [float(v) for v in want_t] and got["v_count"] == [float(v) for v in want]


def test_resample_nan_frequency_and_aggregations():
    f = TarnDFrame({"t": [0, 10, 70], "v": [1.0, NAN, 4.0], "w": [2, 4, 6]})
    nan_freq = f.resample("t", NAN, {"w": "sum"})
    assert math.isnan(nan_freq["t"][0]) and nan_freq["w_sum"] == [12.0]
    got = f.resample("t", 60, {"v": "sum", "w": "mean"})
    assert got.columns() == ["t", "v_sum", "w_mean"]
    same(got["v_sum"], [NAN, 4.0])
    assert got["w_mean"] == [3.0, 6.0]
    for agg, want in [("min", [1.0, 4.0]), ("max", [1.0, 4.0]), ("count", [2.0, 1.0]), ("mean", [NAN, 4.0])]:
        same(f.resample("t", 60, {"v": agg})[f"v_{agg}"], want)
    # A bucket without a number has no least or greatest value; its count and sum stand.
    only = TarnDFrame({"t": [0, 1, 70], "v": [NAN, NAN, 3.0]})
    for agg, want in [("min", [NAN, 3.0]), ("max", [NAN, 3.0]), ("count", [2.0, 1.0]), ("sum", [NAN, 3.0])]:
        same(only.resample("t", 60, {"v": agg})[f"v_{agg}"], want)
    assert f.resample("t", 60, {}).columns() == ["t"]
    empty = TarnDFrame({"t": [], "v": []}).resample("t", 60, {"v": "sum"})
    assert empty.columns() == ["t", "v_sum"] and empty.shape == (0, 2)


def test_resample_against_pandas():
    rng = np.random.default_rng(8)
    t = np.sort(rng.integers(0, 6000, 2000)).astype(float)
    v = rng.normal(size=2000)
    got = TarnDFrame({"t": t, "v": v}).resample("t", 60, {"v": "mean"})
    idx = pd.to_datetime(t, unit="s")
    want = pd.Series(v, index=idx).resample("60s").mean().dropna()
    assert got["t"] == [ts.timestamp() for ts in want.index]
    same(got["v_mean"], want.tolist(), rel=1e-12)


def test_resample_errors():
    f = TarnDFrame({"t": [0, 1], "t_sum": [1, 2], "v": [1, 2]})
    with pytest.raises(ValueError, match="duplicate column name 't_sum'"):
        TarnDFrame({"t_sum": [0], "t": [1]}).resample("t_sum", 60, {"t": "sum"})
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.resample("zz", 60, {})
    with pytest.raises(KeyError, match="no column 'q'"):
        f.resample("t", 60, {"v": "sum", "q": "sum"})
    with pytest.raises(TypeError, match="argument 'spec'"):
        f.resample("t", 60, [("v", "sum")])
    with pytest.raises(TypeError, match="argument 'freq_seconds'"):
        f.resample("t", "60", {})
    with pytest.raises(TypeError):
        f.resample("t", 60, {"v": 1})
