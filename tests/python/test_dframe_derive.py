"""Derived and reshaped frames: `with_columns`, running and lagged columns,
ranks, bins, scaling, type conversion, samples, extremes and one-row
aggregates, by hand and against pandas and polars where the rules agree."""
import math

import numpy as np
import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf
I64_MAX = 2**63 - 1
I64_MIN = -(2**63)
U64_MAX = 2**64 - 1


def same(got, expected):
    assert len(got) == len(expected), (got, expected)
    for g, e in zip(got, expected):
        if isinstance(e, float) and math.isnan(e):
            assert isinstance(g, float) and math.isnan(g), (got, expected)
        else:
            assert g == e and (not isinstance(e, float) or math.copysign(1, g) == math.copysign(1, e)), (got, expected)


# -- with_columns ------------------------------------------------------------

def test_with_columns_order_replacement_and_kinds():
    f = TarnDFrame({"a": [1.0, 2.0, 3.0], "s": ["x", "y", "z"]})
    g = f.with_columns({"z": [True, False, True], "s": [1, 2.5, 3], "a b_c": ["1", "x", 2]})
    assert g.columns() == ["a", "s", "z", "a b_c"]
    assert g.dtypes() == {"a": "float64", "s": "float64", "z": "bool", "a b_c": "object"}
    assert g["s"] == [1.0, 2.5, 3.0] and g["a b_c"] == ["1", "x", "2"]
    assert f.columns() == ["a", "s"] and f["s"] == ["x", "y", "z"]  # the source is unchanged
    same_frame = f.with_columns({})
    assert same_frame.columns() == ["a", "s"] and same_frame.shape == (3, 2)


def test_with_columns_lengths_complete_with_missing_cells():
    empty = TarnDFrame({})
    assert empty.with_columns({"v": [1, 2, 3]}).shape == (3, 1)
    f = TarnDFrame({"a": [1.0, 2.0, 3.0], "s": ["x", "y", "z"], "b": [True, True, True]})
    longer = f.with_columns({"v": [1, 2, 3, 4, 5]})
    assert longer.shape == (5, 4)
    same(longer["a"], [1.0, 2.0, 3.0, NAN, NAN])
    assert longer["s"] == ["x", "y", "z", "", ""] and longer["b"] == [True, True, True, False, False]
    shorter = f.with_columns({"v": [7.0]})
    same(shorter["v"], [7.0, NAN, NAN])


@pytest.mark.parametrize("cols, message", [
    ({"a": "abc"}, "Can't extract `str` to `Vec`"),
    ({1: [1, 2]}, "cannot be converted to 'PyString'"),
    ({"a": 5}, "cannot be converted to 'Sequence'"),
    ([("a", [1])], "cannot be converted to 'PyDict'"),
])
def test_with_columns_refuses(cols, message):
    with pytest.raises(TypeError, match=message):
        TarnDFrame({"a": [1.0]}).with_columns(cols)


# -- running and lagged columns --------------------------------------------

@pytest.mark.parametrize("method, cells, expected", [
    ("cumsum", [1, NAN, 2], [1, NAN, 3]),
    ("cumprod", [2, NAN, 3], [2, NAN, 6]),
    ("cummax", [NAN, 1, 3, 2], [NAN, 1, 3, 3]),
    ("cummin", [5, NAN, 7, 1], [5, NAN, 5, 1]),
    ("cumsum", [INF, -INF, 1], [INF, NAN, NAN]),
    ("cumprod", [0, INF, 2], [0, NAN, NAN]),
    ("cummax", [NAN, NAN], [NAN, NAN]),
    ("diff", [5, 7, NAN, 10], [0, 2, NAN, NAN]),
    ("diff", [NAN, 4], [0, NAN]),
    ("pct_change", [2, 3, 0, 5], [NAN, 0.5, -1, NAN]),
    ("pct_change", [-0.0, 1], [NAN, NAN]),
    ("cumsum", [], []),
])
def test_running_and_lagged(method, cells, expected):
    f = TarnDFrame({"x": [float(c) for c in cells]})
    got = getattr(f, method)("x")
    assert got.columns() == ["x", f"x_{method}"] and got.shape[0] == len(cells)
    same(got[f"x_{method}"], [float(e) for e in expected])


@pytest.mark.parametrize("periods, name, expected", [
    (None, "x_shift1", [NAN, 1, 2]),
    (-1, "x_shift-1", [2, 3, NAN]),
    (0, "x_shift0", [1, 2, 3]),
    (5, "x_shift5", [NAN, NAN, NAN]),
    (3, "x_shift3", [NAN, NAN, NAN]),
    (-3, "x_shift-3", [NAN, NAN, NAN]),
    (I64_MAX, f"x_shift{I64_MAX}", [NAN, NAN, NAN]),
    (I64_MIN, f"x_shift{I64_MIN}", [NAN, NAN, NAN]),
])
@pytest.mark.parametrize("cells, cell_of", [
    ([1.0, 2.0, 3.0], float),
    # A text column keeps its texts, the empty text (its missing cell) where
    # none comes.
    (["a", "", "c"], lambda e: "" if e != e else ["a", "", "c"][int(e) - 1]),
])
def test_shift(periods, name, expected, cells, cell_of):
    f = TarnDFrame({"x": cells})
    got = f.shift("x") if periods is None else f.shift("x", periods)
    assert got.columns() == ["x", name] and got.dtypes()[name] == f.dtypes()["x"]
    same(got[name], [cell_of(e) for e in expected])


def test_shift_of_texts_and_flags():
    f = TarnDFrame({"s": ["1", "b", "c"], "b": [True, False, True]})
    assert f.shift("s")["s_shift1"] == ["", "1", "b"]    # number texts stay texts
    same(f.shift("b")["b_shift1"], [NAN, 1.0, 0.0])     # flags shift as numbers
    again = f.shift("s").shift("s_shift1", -1)
    assert again["s_shift1_shift-1"] == ["1", "b", ""]
    many = [f"t{i}" for i in range(70_000)]             # several pieces of the worker pool
    assert TarnDFrame({"s": many}).shift("s", 3)["s_shift3"] == ["", "", ""] + many[:-3]
    assert TarnDFrame({"s": []}).shift("s", -2)["s_shift-2"] == []


def test_running_and_lagged_match_pandas_and_polars():
    pl = pytest.importorskip("polars")
    rng = np.random.default_rng(3)
    x = rng.normal(size=120_000)  # several pieces of the worker pool
    x[rng.random(x.size) < 0.1] = np.nan
    f = TarnDFrame({"x": x})
    s = pd.Series(x)
    np.testing.assert_array_equal(f.cumsum("x")["x_cumsum"], s.cumsum().to_numpy())
    np.testing.assert_array_equal(f.cummax("x")["x_cummax"], s.cummax().to_numpy())
    np.testing.assert_array_equal(f.shift("x", 7)["x_shift7"], s.shift(7).to_numpy())
    np.testing.assert_array_equal(f.shift("x", -7)["x_shift-7"], pl.Series(x, nan_to_null=True).shift(-7).to_numpy())
    # By design the first difference is 0.0 where pandas gives NaN.
    expected = s.diff().to_numpy(copy=True)
    expected[0] = 0.0
    np.testing.assert_array_equal(f.diff("x")["x_diff"], expected)
    # pct_change: the same fraction (pandas divides first, so the last bits
    # may differ), NaN after a zero where pandas gives inf or NaN.
    np.testing.assert_allclose(f.pct_change("x")["x_pct_change"], s.pct_change(fill_method=None).to_numpy(),
                               rtol=1e-9, atol=0, equal_nan=True)


def test_derived_names_and_inputs():
    f = TarnDFrame({"a": [1.0], "x": [3.0], "b": [2.0]})
    twice = f.cumsum("x").cumsum("x")
    assert twice.columns() == ["a", "x", "b", "x_cumsum"]
    assert twice.cumsum("x_cumsum").columns()[-1] == "x_cumsum_cumsum"
    texts = TarnDFrame({"s": ["1", "2", "a"], "b": [True, False, True]})
    same(texts.cumsum("s")["s_cumsum"], [1.0, 3.0, NAN])
    same(texts.cumsum("b")["b_cumsum"], [1.0, 1.0, 2.0])
    with pytest.raises(KeyError, match="no column 'nope'"):
        f.diff("nope")
    with pytest.raises(OverflowError):
        f.shift("x", 2**63)
    with pytest.raises(TypeError):
        f.shift("x", 1.5)


# -- rank, bin, normalize ----------------------------------------------------

@pytest.mark.parametrize("method, args, cells, expected", [
    ("rank", (), [10, 20, 20, 5], [2, 3.5, 3.5, 1]),
    ("rank", (), [7, 7, 7], [2, 2, 2]),
    ("rank", (), [NAN, 3, 1], [NAN, 2, 1]),
    ("rank", (), [0.0, -0.0], [1.5, 1.5]),
    ("bin", (2,), [0, 1, 2, 3, 4], [0, 0, 1, 1, 1]),
    ("bin", (), [0, 1, 2, 3, 4], [0, 2, 5, 7, 9]),
    ("bin", (0,), [0, 1, 2, 3, 4], [0, 0, 0, 0, 0]),
    ("bin", (2,), [5, 5], [0, 0]),
    ("bin", (2,), [1, NAN, 3], [0, NAN, 1]),
    ("bin", (U64_MAX,), [0, 1], [0, float(U64_MAX) - 1]),
    ("normalize", (), [2, 4, 6], [0, 0.5, 1]),
    ("normalize", (), [3, 3], [0, 0]),
    ("normalize", (), [NAN, 1, 3], [NAN, 0, 1]),
    ("normalize", (), [NAN, NAN], [NAN, NAN]),
    ("rank", (), [], []),
])
def test_rank_bin_normalize(method, args, cells, expected):
    f = TarnDFrame({"x": [float(c) for c in cells]})
    suffix = {"normalize": "norm"}.get(method, method)
    same(getattr(f, method)("x", *args)[f"x_{suffix}"], [float(e) for e in expected])


def test_rank_matches_pandas_and_polars_on_ties():
    pl = pytest.importorskip("polars")
    rng = np.random.default_rng(5)
    x = rng.integers(0, 1000, size=200_000).astype(float)
    x[rng.random(x.size) < 0.05] = np.nan
    got = np.array(TarnDFrame({"x": x}).rank("x")["x_rank"])
    np.testing.assert_array_equal(got, pd.Series(x).rank(method="average").to_numpy())
    ours = got[~np.isnan(x)]
    np.testing.assert_array_equal(ours, pl.Series(x[~np.isnan(x)]).rank("average").to_numpy())


def test_texts_rank_by_their_numbers():
    f = TarnDFrame({"s": ["10", "x", "2"]})
    same(f.rank("s")["s_rank"], [2.0, NAN, 1.0])
    same(f.normalize("s")["s_norm"], [1.0, NAN, 0.0])
    with pytest.raises(OverflowError):
        f.bin("s", -1)


# -- astype --------------------------------------------------------------------

@pytest.mark.parametrize("cells, dtype, kind, expected", [
    (["1", "2.5", "x"], "float", "float64", [1.0, 2.5, NAN]),
    (["1", "2.5", "x"], "num", "float64", [1.0, 2.5, NAN]),
    (["1", "2.5", "x"], "numeric", "float64", [1.0, 2.5, NAN]),
    ([1.0, 2.5, NAN], "str", "object", ["1", "2.5", ""]),
    ([1.0, 2.5, NAN], "object", "object", ["1", "2.5", ""]),
    ([1e21, -0.0], "string", "object", ["1000000000000000000000", "0"]),
    ([0.0, -0.0, 3.0, NAN], "bool", "bool", [False, False, True, True]),
    ([True, False], "float64", "float64", [1.0, 0.0]),
    ([True, False], "boolean", "bool", [True, False]),
    # Kept as the rule states it: a text that is no number is true.
    (["0", "", "true", "false", "x"], "bool", "bool", [False, True, True, True, True]),
])
def test_astype(cells, dtype, kind, expected):
    f = TarnDFrame({"a": [0.0] * len(cells), "c": cells, "z": [1.0] * len(cells)})
    got = f.astype("c", dtype)
    assert got.columns() == ["a", "c", "z"] and got.dtypes()["c"] == kind
    same(got["c"], expected)


@pytest.mark.parametrize("dtype", ["int", "Float", ""])
def test_astype_refuses_other_words(dtype):
    f = TarnDFrame({"c": [1.0]})
    with pytest.raises(ValueError, match=f"unsupported dtype '{dtype}', expected float/str/bool"):
        f.astype("c", dtype)
    with pytest.raises(KeyError, match="no column 'nope'"):
        f.astype("nope", dtype)


# -- sample --------------------------------------------------------------------

def splitmix_sample(rows, n, seed):
    """Reservoir sampling with SplitMix64, written out."""
    mask = 2**64 - 1
    k = min(n, rows)
    res = list(range(k))
    state = seed
    if n < rows:
        for i in range(k, rows):
            state = (state + 0x9E3779B97F4A7C15) & mask
            z = state
            z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
            z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
            z ^= z >> 31
            j = z % (i + 1)
            if j < k:
                res[j] = i
    return sorted(res)


@pytest.mark.parametrize("rows, n, seed, expected", [
    (5, 2, 0, [2, 3]),
    (10, 3, 42, [4, 5, 7]),
    (7, 7, 1, list(range(7))),
    (7, 9, None, list(range(7))),
    (7, 0, 3, []),
    (0, 4, 3, []),
    (1000, 17, U64_MAX, splitmix_sample(1000, 17, U64_MAX)),
    (5000, 300, 9, splitmix_sample(5000, 300, 9)),
])
def test_sample(rows, n, seed, expected):
    f = TarnDFrame({"i": [float(i) for i in range(rows)], "s": [str(i) for i in range(rows)]})
    got = f.sample(n, seed)
    assert got.columns() == ["i", "s"] and got.shape == (len(expected), 2)
    assert got["i"] == [float(e) for e in expected]
    if seed is not None:
        assert got.equals(f.sample(n, seed=seed))


@pytest.mark.parametrize("n, seed, error", [(-1, 0, OverflowError), (2**64, 0, OverflowError),
                                            (1.0, 0, TypeError), (1, -1, OverflowError), (1, "x", TypeError)])
def test_sample_refuses(n, seed, error):
    with pytest.raises(error):
        TarnDFrame({"i": [1.0]}).sample(n, seed)


# -- extremes --------------------------------------------------------------------

@pytest.mark.parametrize("method, cells, n, expected_rows", [
    ("nlargest", [3, 9, 1, 7], 2, [1, 3]),
    ("nsmallest", [3, 9, 1, 7], 2, [2, 0]),
    ("nlargest", [5, 8, 8, 2], 1, [1]),
    ("nlargest", [5, 8, 8, 2], 2, [1, 2]),
    ("nsmallest", [5, 8, 8, 2], 3, [3, 0, 1]),
    ("nlargest", [3, 9, 1, 7], 0, []),
    ("nlargest", [1, 2, 1, 2], 10, [1, 3, 0, 2]),
    ("nsmallest", [0.0, -0.0, 1], 2, [0, 1]),
    # Missing values come after every number, in row order, both ways.
    ("nlargest", [NAN, 1, NAN, 2], 3, [3, 1, 0]),
    ("nsmallest", [NAN, 1, NAN, 2], 4, [1, 3, 0, 2]),
    ("nsmallest", [NAN, NAN], 1, [0]),
])
def test_extremes(method, cells, n, expected_rows):
    f = TarnDFrame({"v": [float(c) for c in cells], "row": [float(i) for i in range(len(cells))]})
    got = getattr(f, method)("v", n)
    alias = {"nlargest": "top_k", "nsmallest": "bottom_k"}[method]
    assert got.columns() == ["v", "row"] and got["row"] == [float(r) for r in expected_rows]
    assert got.equals(getattr(f, alias)("v", n))


def test_extremes_match_pandas_on_long_columns():
    rng = np.random.default_rng(11)
    x = rng.integers(0, 5000, size=400_000).astype(float)  # many ties, at the cut too
    x[rng.random(x.size) < 0.1] = np.nan
    f = TarnDFrame({"x": x, "row": np.arange(x.size, dtype=float)})
    s = pd.Series(x)
    for n in [1, 5, 100, 1000]:
        assert f.nlargest("x", n)["row"] == s.nlargest(n, keep="first").index.astype(float).tolist()
        assert f.nsmallest("x", n)["row"] == s.nsmallest(n, keep="first").index.astype(float).tolist()


def test_texts_are_ordered_by_their_numbers():
    f = TarnDFrame({"s": ["10", "9", "x", "100"]})
    assert f.nlargest("s", 4)["s"] == ["100", "10", "9", "x"]
    with pytest.raises(KeyError, match="no column 'nope'"):
        f.nlargest("nope", 1)
    with pytest.raises(OverflowError):
        f.nsmallest("s", -1)


# -- agg ---------------------------------------------------------------------------

# NaN cells are counted, so "count" is the row count and the mean of a column
# holding NaN is NaN (pandas skips them).
def test_agg_by_hand():
    f = TarnDFrame({"a": [1.0, 2.0, 3.0], "b": [2.0, 4.0, 3.0], "n": [1.0, NAN, 3.0], "s": ["1", "x", "3"]})
    got = f.agg({"a": "sum", "b": "mean"})
    assert got.columns() == ["a", "b"] and got.shape == (1, 2) and got.to_dicts() == [{"a": 6.0, "b": 3.0}]
    cases = {"count": 3.0, "sum": NAN, "min": 1.0, "max": 3.0, "mean": NAN}
    for how, expected in cases.items():
        same(f.agg({"n": how})["n"], [expected])
        same(f.aggregate({"n": how})["n"], [expected])
    same(f.agg({"s": "max"})["s"], [3.0])
    empty = f.agg({})
    assert empty.shape == (1, 0)
    # No number to take the least, greatest or mean of: NaN, as pandas gives.
    none = TarnDFrame({"e": []})
    same([none.agg({"e": w})["e"][0] for w in ["min", "max", "sum", "mean", "count"]], [NAN, NAN, 0.0, NAN, 0.0])
    only_nan = TarnDFrame({"e": [NAN, NAN], "t": ["x", ""]})
    for col in ["e", "t"]:
        same([only_nan.agg({col: w})[col][0] for w in ["min", "max", "sum", "mean", "count"]],
             [NAN, NAN, NAN, NAN, 2.0])
    same([TarnDFrame({"e": [INF, NAN]}).agg({"e": w})["e"][0] for w in ["min", "max"]], [INF, INF])
    same([TarnDFrame({"e": [-INF]}).agg({"e": w})["e"][0] for w in ["min", "max"]], [-INF, -INF])
    p = pd.Series([NAN, NAN])
    same([only_nan.agg({"e": w})["e"][0] for w in ["min", "max"]], [p.min(), p.max()])


def test_agg_refuses():
    f = TarnDFrame({"a": [1.0]})
    with pytest.raises(KeyError, match="no column 'b'"):
        f.agg({"a": "sum", "b": "sum"})
    with pytest.raises(TypeError):
        f.agg({"a": 1})
    with pytest.raises(TypeError):
        f.agg([("a", "sum")])
