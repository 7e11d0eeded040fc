"""Long to wide and back (pivot, crosstab, melt and unpivot), cell-wise work
with a second frame (update, combine_first, compare), and the one-column
codes, bins and gap filling (factorize, qcut, interpolate). pandas is the
oracle where the frame means the same thing; by design keys are texts in
order of first appearance, with no margins, and qcut ranks by a total order
that puts NaN in the top bins."""
import math
import struct

import numpy as np
import pandas as pd
import pytest

from cells import same
from tarnwick import TarnDFrame

NAN = math.nan


# ---- pivot and crosstab ---------------------------------------------------

LONG = {"r": ["b", "a", "b", "a", "b"], "c": [1.0, 3.5, 1.0, 1.0, 3.5], "v": [1.0, 2.0, 3.0, NAN, 5.0]}


@pytest.mark.parametrize("agg, want", [
    ("mean", {"1": [2.0, NAN], "3.5": [5.0, 2.0]}),
    ("sum", {"1": [4.0, NAN], "3.5": [5.0, 2.0]}),
    ("count", {"1": [2.0, 1.0], "3.5": [1.0, 1.0]}),
    ("min", {"1": [1.0, NAN], "3.5": [5.0, 2.0]}),    # an all-NaN cell has no least value
    ("max", {"1": [3.0, NAN], "3.5": [5.0, 2.0]}),
])
def test_pivot_aggregations(agg, want):
    got = TarnDFrame(LONG).pivot("r", "c", "v", agg)
    assert got.columns() == ["r", "1", "3.5"] and got["r"] == ["b", "a"]
    for k, col in want.items():
        same(got[k], col)


def test_pivot_against_pandas_and_missing_pairs():
    rng = np.random.default_rng(11)
    data = {"r": [f"r{i}" for i in rng.integers(0, 6, 200)], "c": [f"c{i}" for i in rng.integers(0, 4, 200)],
            "v": rng.normal(size=200)}
    got = TarnDFrame(data).pivot("r", "c", "v", agg="sum")
    want = pd.DataFrame(data).pivot_table(index="r", columns="c", values="v", aggfunc="sum")
    for r_i, r in enumerate(got["r"]):
        for c in got.columns()[1:]:
            assert got[c][r_i] == pytest.approx(want.loc[r, c], rel=1e-12)
    # A pair that never occurs: NaN under every aggregation, count included; crosstab says 0.
    sparse = TarnDFrame({"r": ["x", "y"], "c": ["p", "q"], "v": [1, 2]})
    assert math.isnan(sparse.pivot("r", "c", "v", "count")["q"][0])
    assert sparse.crosstab("r", "c")["q"] == [0.0, 1.0]


def test_pivot_keys_are_texts():
    f = TarnDFrame({"r": [1.0, NAN, 1.0], "c": [True, False, True], "v": [1, 2, 3]})
    got = f.pivot("r", "c", "v", "sum")
    assert got["r"] == ["1", ""] and got.columns() == ["r", "true", "false"]
    assert TarnDFrame({"r": ["1", ""], "c": ["k", "k"], "v": [1, 2]}).pivot("r", "c", "v")["r"] == ["1", ""]
    empty = TarnDFrame({"r": [], "c": [], "v": []}).pivot("r", "c", "v")
    assert empty.columns() == ["r"] and empty.shape == (0, 1)


def test_crosstab_against_pandas():
    a = ["x", "y", "x", "z", "x"]
    b = ["p", "p", "q", "p", "q"]
    got = TarnDFrame({"a": a, "b": b}).crosstab("a", "b")
    want = pd.crosstab(pd.Series(a, name="a"), pd.Series(b, name="b"))
    assert got.columns() == ["a", "p", "q"] and got["a"] == ["x", "y", "z"]
    for col in ["p", "q"]:
        assert got[col] == [float(want.loc[r, col]) for r in got["a"]]


def test_pivot_and_crosstab_errors():
    f = TarnDFrame({"r": ["a", "b"], "c": ["r", "x"], "v": [1, 2]})
    # A column key named like the index column cannot stand beside it.
    with pytest.raises(ValueError, match="duplicate column name 'r'"):
        f.pivot("r", "c", "v")
    with pytest.raises(ValueError, match="duplicate column name 'r'"):
        f.crosstab("r", "c")
    for args, missing in [(("zz", "yy", "xx"), "zz"), (("r", "yy", "xx"), "yy"), (("r", "r", "xx"), "xx")]:
        with pytest.raises(KeyError, match=f"no column '{missing}'"):
            f.pivot(*args)
    with pytest.raises(KeyError, match="no column 'q'"):
        f.crosstab("r", "q")
    with pytest.raises(TypeError, match="argument 'agg'"):
        f.pivot("r", "c", "v", None)
    with pytest.raises(TypeError, match="argument 'col_col'"):
        f.crosstab("r", 1)


def test_pivot_grid_too_large_is_memory_error():
    n = 300_000
    f = TarnDFrame({"r": np.arange(n, dtype=float), "c": np.arange(n, dtype=float), "v": np.zeros(n)})
    # 9e10 cells of four numbers each: refused before anything is held.
    with pytest.raises(MemoryError):
        f.pivot("r", "c", "v")


# ---- melt / unpivot -------------------------------------------------------

def test_melt_numbers_and_texts():
    f = TarnDFrame({"a": [1.0, NAN], "b": [3.0, 4.0], "id": ["p", "q"], "s": ["x", "y"], "flag": [True, False]})
    got = f.melt(["id"], ["a", "b"])
    assert got.columns() == ["id", "variable", "value"] and got.shape == (4, 3)
    assert got["id"] == ["p", "q", "p", "q"] and got["variable"] == ["a", "a", "b", "b"]
    same(got["value"], [1.0, NAN, 3.0, 4.0])
    want = pd.DataFrame({"a": [1.0, NAN], "b": [3.0, 4.0], "id": ["p", "q"]}).melt(id_vars=["id"],
                                                                                 value_vars=["a", "b"])
    same(got["value"], want["value"].tolist())
    assert f.melt(["id"], ["a", "s"])["value"] == ["1", "", "x", "y"]
    assert f.melt([], ["a", "flag"])["value"] == ["1", "", "true", "false"]
    assert f.melt([], ["b"]).columns() == ["variable", "value"]
    none = f.melt(["id", "flag"], [])
    assert none.shape == (0, 4) and none.columns() == ["id", "flag", "variable", "value"]
    again = f.unpivot(["id"], ["a", "b"])
    assert again.columns() == got.columns() and again["variable"] == got["variable"]
    same(again["value"], got["value"])


def test_melt_errors():
    f = TarnDFrame({"a": [1.0], "variable": ["v"], "id": ["p"]})
    with pytest.raises(KeyError, match="no column 'nope'"):
        f.melt(["nope"], ["zz"])   # identifiers are looked up first
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.melt(["id"], ["zz"])
    for ids in [["variable"], ["id", "id"]]:
        with pytest.raises(ValueError, match="duplicate column name"):
            f.melt(ids, ["a"])
    with pytest.raises(TypeError, match="argument 'id_vars'"):
        f.melt("id", ["a"])
    with pytest.raises(TypeError, match="argument 'value_vars'"):
        f.unpivot(["id"], [1])


# ---- update / combine_first / compare ------------------------------------

def test_update_combine_first_compare_worked_example():
    me = TarnDFrame({"x": [1.0, NAN, 3.0]})
    other = TarnDFrame({"x": [NAN, 5.0, 6.0], "y": [1, 2, 3]})
    assert me.update(other).columns() == ["x"] and me.update(other)["x"] == [1.0, 5.0, 6.0]
    assert me.combine_first(other)["x"] == [1.0, 5.0, 3.0]
    assert me.compare(other)["x"] == [True, True, True]
    # pandas' update and combine_first agree on these cells.
    pu = pd.DataFrame({"x": [1.0, NAN, 3.0]})
    pu.update(pd.DataFrame({"x": [NAN, 5.0, 6.0]}))
    assert pu["x"].tolist() == [1.0, 5.0, 6.0]


def test_update_rows_and_kinds():
    me = TarnDFrame({"x": [1.0, 2.0, 3.0], "s": ["a", "", "c"], "n": [1.0, 2.0, 3.0], "b": [True, True, True]})
    other = TarnDFrame({"x": [9.0, 8.0], "s": ["", "z"], "n": ["1", ""], "b": [False, False]})
    up = me.update(other)
    assert up["x"] == [9.0, 8.0, 3.0] and up["s"] == ["a", "z", "c"]
    assert up["n"] == [1.0, 2.0, 3.0] and up["b"] == [True, True, True]   # different kinds, Bool: unchanged
    assert me.combine_first(other)["s"] == ["a", "z", "c"]
    cmp = me.compare(other)
    assert cmp.shape == (2, 4)
    # F64 against Str compares texts: 1.0 equals "1"; Bool against Bool compares values.
    assert cmp["n"] == [False, True] and cmp["b"] == [True, True] and cmp["s"] == [True, True]
    assert TarnDFrame({"n": [NAN]}).compare(TarnDFrame({"n": [""]}))["n"] == [False]
    assert TarnDFrame({"n": [NAN, 0.0]}).compare(TarnDFrame({"n": [NAN, -0.0]}))["n"] == [False, False]
    assert me.compare(me).to_dicts() == [{k: False for k in ["x", "s", "n", "b"]}] * 3
    assert me.compare(TarnDFrame({"q": [1]})).shape == (1, 0)
    with pytest.raises(TypeError, match="argument 'other'"):
        me.update(5)


# ---- factorize / qcut / interpolate --------------------------------------

@pytest.mark.parametrize("cells, codes, uniques", [
    (["b", "a", "b", ""], [0, 1, 0, 2], ["b", "a", ""]),
    ([2.0, NAN, 2.0], [0, 1, 0], ["2", ""]),
    ([False, True, False], [0, 1, 0], ["false", "true"]),
    ([], [], []),
])
def test_factorize(cells, codes, uniques):
    assert TarnDFrame({"c": cells}).factorize("c") == (codes, uniques)


@pytest.mark.parametrize("cells, q, bins", [
    ([10, 20, 30, 40], 4, [0, 1, 2, 3]),
    ([10, 20, 30, 40], 2, [0, 0, 1, 1]),
    ([10, 20, 30, 40], 0, [0, 0, 0, 0]),
    ([10, 20], 4, [0, 2]),                      # more bins than rows: numbers skipped
    ([1, NAN, 3, 2], 4, [0, 3, 2, 1]),          # NaN ranks above every number
    ([5, 5, 5, 5], 2, [0, 0, 1, 1]),            # equal values in row order
    ([1, 2, 3], 2**64 - 1, [0, 6148914691236517205, 12297829382473034410]),   # p * q needs 128 bits
])
def test_qcut(cells, q, bins):
    got = TarnDFrame({"x": cells}).qcut("x", q)
    assert got.columns() == ["x", "x_qbin"] and got["x_qbin"] == [float(b) for b in bins]


def test_qcut_total_order_and_name():
    minus_nan = struct.unpack("<d", struct.pack("<Q", 0xFFF8000000000000))[0]
    f = TarnDFrame({"x": [0.0, -0.0, minus_nan, -math.inf, NAN, 1.0]})
    # sign-set NaN < -inf < -0.0 < 0.0 < 1.0 < NaN
    assert f.qcut("x", 6)["x_qbin"] == [3.0, 2.0, 0.0, 1.0, 5.0, 4.0]
    twice = TarnDFrame({"x": [1, 2], "y": [0, 0]}).qcut("x", 2).qcut("x", 1)
    assert twice.columns() == ["x", "y", "x_qbin"] and twice["x_qbin"] == [0.0, 0.0]
    assert TarnDFrame({"x": []}).qcut("x")["x_qbin"] == []
    with pytest.raises(OverflowError):
        f.qcut("x", -1)
    with pytest.raises(TypeError, match="argument 'q'"):
        f.qcut("x", None)
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.qcut("zz")


def test_qcut_matches_pandas_on_distinct_values():
    x = np.random.default_rng(2).permutation(1000).astype(float)
    got = TarnDFrame({"x": x}).qcut("x", 10)["x_qbin"]
    assert got == pd.qcut(x, 10, labels=False).astype(float).tolist()


@pytest.mark.parametrize("cells, want", [
    ([NAN, 2, NAN, NAN, 8, NAN], [2, 2, 4, 6, 8, 8]),
    ([NAN, NAN], [NAN, NAN]),
    (["1", "x", "3"], [1, 2, 3]),
    ([], []),
])
def test_interpolate(cells, want):
    got = TarnDFrame({"a": [0] * len(cells), "c": cells}).interpolate("c")
    assert got.columns() == ["a", "c"]
    same(got["c"], [float(v) for v in want])


def test_interpolate_against_pandas_inside():
    x = [1.0, NAN, NAN, 7.5, NAN, -2.0]
    assert TarnDFrame({"c": x}).interpolate("c")["c"] == pd.Series(x).interpolate().tolist()
