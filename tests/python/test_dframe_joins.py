"""Frames side by side and one below the other: merge (join), the as-of
joins, concat, align, and the cell callbacks apply and applymap. pandas and
polars are the oracles where the frame means the same thing; the cases note
where it differs by design (only inner and left joins, the right key columns
dropped, clashing right names under "right_", concat typed by the calling
frame's column)."""
import math
import struct

import numpy as np
import pandas as pd
import pytest

from cells import same
from tarnwick import TarnDFrame

NAN = math.nan


def rows(f):
    return f.to_dicts()


# ---- merge / join ---------------------------------------------------------

def test_merge_against_pandas_inner_and_left():
    rng = np.random.default_rng(3)
    lk = rng.integers(0, 30, 400).astype(float)
    rk = rng.integers(10, 40, 300).astype(float)
    left = {"k": lk, "a": rng.normal(size=400), "s": [f"s{i % 7}" for i in range(400)]}
    right = {"k": rk, "b": rng.normal(size=300)}
    tl, tr = TarnDFrame(left), TarnDFrame(right)
    for how in ["inner", "left"]:
        got = tl.merge(tr, "k", how)
        want = pd.DataFrame(left).merge(pd.DataFrame(right), on="k", how=how, sort=False)
        # pandas also keeps left row order, then right row order, for these two kinds.
        assert got.columns() == ["k", "a", "s", "b"]
        same(got["k"], want["k"].tolist())
        same(got["a"], want["a"].tolist())
        same(got["b"], want["b"].tolist())
        assert got["s"] == want["s"].tolist()


def test_left_merge_on_distinct_right_keys():
    # Every left row once, in order: the left columns come out unchanged.
    rng = np.random.default_rng(8)
    left = {"k": rng.integers(0, 500, 70_000).astype(float), "a": rng.normal(size=70_000)}
    right = {"k": rng.permutation(400).astype(float), "b": rng.normal(size=400)}
    got = TarnDFrame(left).merge(TarnDFrame(right), "k", "left")
    want = pd.DataFrame(left).merge(pd.DataFrame(right), on="k", how="left", sort=False)
    assert got["a"] == want["a"].tolist() and got["k"] == want["k"].tolist()
    same(got["b"], want["b"].tolist())


def test_merge_worked_cases():
    left = TarnDFrame({"k": ["a", "b", "a", "c"], "x": [1, 2, 3, 4]})
    right = TarnDFrame({"k": ["a", "a", "a", "b"], "x": [10, 20, 30, 40], "flag": [True, True, True, True]})
    got = left.merge(right, "k")
    # a twice on the left, three times on the right: six rows, left-major.
    assert got.columns() == ["k", "x", "right_x", "flag"]
    assert got["k"] == ["a"] * 3 + ["b"] + ["a"] * 3
    assert got["x"] == [1.0] * 3 + [2.0] + [3.0] * 3
    assert got["right_x"] == [10.0, 20.0, 30.0, 40.0, 10.0, 20.0, 30.0]
    kept = left.join(right, on=["k"], how="left")
    assert kept["k"] == ["a"] * 3 + ["b"] + ["a"] * 3 + ["c"]
    assert math.isnan(kept["right_x"][-1]) and kept["flag"][-1] is False


@pytest.mark.parametrize("how", ["inner", "outer", "right", "LEFT", "Left", ""])
def test_any_other_how_is_inner(how):
    left = TarnDFrame({"k": [1, 2], "v": [1, 2]})
    right = TarnDFrame({"k": [2, 3], "w": [5, 6]})
    assert rows(left.merge(right, "k", how)) == [{"k": 2.0, "v": 2.0, "w": 5.0}]


def test_merge_cross_product_and_empty_right():
    left = TarnDFrame({"a": [1, 2], "x": ["p", "q"]})
    right = TarnDFrame({"b": [7, 8, 9], "x": ["r", "s", "t"]})
    cross = left.merge(right, [])
    assert cross.shape == (6, 4) and cross.columns() == ["a", "x", "b", "right_x"]
    assert cross["a"] == [1.0] * 3 + [2.0] * 3 and cross["b"] == [7.0, 8.0, 9.0] * 2
    base = TarnDFrame({"k": [1.0, 2.0]})
    no_rows = TarnDFrame({"k": [5.0], "w": [1.0], "t": ["x"], "f": [True]}).head(0)
    assert base.merge(no_rows, "k").shape == (0, 4)
    kept = base.merge(no_rows, "k", "left")
    # Missing right cells: NaN, the empty text and false (an unmatched false reads like a real one).
    assert kept.shape == (2, 4) and kept["t"] == ["", ""] and kept["f"] == [False, False]
    assert all(math.isnan(v) for v in kept["w"])


def test_merge_key_cells():
    neg_zero, minus_nan = -0.0, struct.unpack("<d", struct.pack("<Q", 0xFFF8000000000000))[0]
    left = TarnDFrame({"k": [0.0, NAN, neg_zero, minus_nan, math.inf], "i": [0, 1, 2, 3, 4]})
    right = TarnDFrame({"k": [neg_zero, NAN, math.inf], "j": [10, 11, 12]})
    got = left.merge(right, "k")
    # Cells compare by their bits: 0.0 and -0.0 differ, NaN meets the NaN of the same bits only.
    assert got["i"] == [1.0, 2.0, 4.0] and got["j"] == [11.0, 10.0, 12.0]
    # Kinds must match: a number key never meets a text key.
    assert left.merge(TarnDFrame({"k": ["0", "x"], "j": [1, 2]}), "k").shape[0] == 0


def test_merge_several_keys_and_repeated_names():
    left = TarnDFrame({"a": [1, 1, 2], "b": ["x", "y", "x"], "v": [1, 2, 3]})
    right = TarnDFrame({"a": [1, 2, 1], "b": ["y", "x", "x"], "w": [7, 8, 9]})
    got = left.merge(right, ["a", "b"])
    assert got.columns() == ["a", "b", "v", "w"] and got["w"] == [9.0, 7.0, 8.0]
    # A name repeated in `on` counts once: the same pairs, one key column.
    again = left.merge(right, ["a", "b", "a"])
    assert again.columns() == got.columns() and rows(again) == rows(got)


def test_merge_errors_and_clashes():
    left = TarnDFrame({"k": [1], "x": [1], "right_x": [2]})
    right = TarnDFrame({"k": [1], "x": [3]})
    with pytest.raises(ValueError, match="duplicate column name 'right_x'"):
        left.merge(right, "k")
    with pytest.raises(ValueError, match="duplicate column name 'right_x'"):
        TarnDFrame({"k": [1], "x": [1]}).merge(TarnDFrame({"k": [1], "x": [3], "right_x": [4]}), "k")
    with pytest.raises(KeyError, match="no column 'zz'"):
        left.merge(right, ["zz", "k"])
    with pytest.raises(KeyError, match="no column 'right_x'"):
        left.merge(right, "right_x")  # only in the left frame: the right lookup fails
    for bad, arg in [(("nope", "k"), "other"), ((right, 5), "on"), ((right, "k", None), "how"),
                     ((right, [1]), "on")]:
        with pytest.raises(TypeError, match=f"argument '{arg}'"):
            left.merge(*bad)


# ---- as-of joins ----------------------------------------------------------

RIGHT_KEYS = [1.0, 2.0, 2.0, 5.0]


@pytest.mark.parametrize("x, backward, forward, nearest", [
    (2.0, 2, 2, 2),           # exact: the last of equal keys, every direction
    (0.0, None, 0, 0),        # below every key
    (9.0, 3, None, 3),        # above every key
    (3.5, 2, 3, 2),           # halfway under nearest: the lower key
    (4.0, 2, 3, 3),
    (NAN, None, 0, 0),        # NaN counts nowhere: k = 0
    (-math.inf, None, 0, 0),
])
def test_asof_directions(x, backward, forward, nearest):
    left = TarnDFrame({"t": [x]})
    right = TarnDFrame({"t": RIGHT_KEYS, "row": [0, 1, 2, 3]})
    for direction, want in [("backward", backward), ("forward", forward), ("nearest", nearest),
                            ("Forward", backward), ("sideways", backward)]:
        got = left.join_asof(right, "t", direction=direction)["row"][0]
        if want is None:
            assert math.isnan(got), direction
        else:
            assert got == want, direction


def test_asof_against_pandas():
    rng = np.random.default_rng(5)
    lt = np.sort(rng.uniform(0, 100, 300))
    rt = np.sort(rng.uniform(0, 100, 120))
    left = {"t": lt, "a": rng.normal(size=300)}
    right = {"t": rt, "b": rng.normal(size=120)}
    for direction in ["backward", "forward", "nearest"]:
        want = pd.merge_asof(pd.DataFrame(left), pd.DataFrame(right), on="t", direction=direction)
        got = TarnDFrame(left).merge_asof(TarnDFrame(right), "t", direction=direction)
        assert got.columns() == ["t", "a", "b"]
        same(got["b"], want["b"].tolist())


def test_asof_names_and_keys():
    left = TarnDFrame({"time": [1, 5], "v": [0, 0]})
    right = TarnDFrame({"rt": ["1", "2", "10"], "time": [7, 8, 9], "w": ["a", "b", "c"], "f": [True, True, True]})
    got = left.asof_join(right, "time", "rt")
    # Text keys read as numbers; a right column named like a left column gets "right_".
    assert got.columns() == ["time", "v", "right_time", "w", "f"]
    assert got["w"] == ["a", "b"] and got["right_time"] == [7.0, 8.0]
    none = left.join_asof(TarnDFrame({"time": [], "w": []}), "time")
    assert none.columns() == ["time", "v", "w"] and all(math.isnan(v) for v in none["w"])
    miss = TarnDFrame({"time": [0.5]}).join_asof(right, "time", right_on="rt")
    assert miss["w"] == [""] and miss["f"] == [False]
    with pytest.raises(ValueError, match="duplicate column name 'right_w'"):
        TarnDFrame({"time": [1], "w": [1], "right_w": [2]}).join_asof(right, "time", "rt")


def test_asof_order_and_errors():
    left = TarnDFrame({"t": [1.0]})
    for name in ["join_asof", "merge_asof", "asof_join"]:
        with pytest.raises(ValueError, match="join_asof: other's 't' column must be sorted ascending"):
            getattr(left, name)(TarnDFrame({"t": [2.0, 1.0]}), "t")
    # Equal neighbours pass; a NaN right key passes the check and counts as above every x.
    assert left.join_asof(TarnDFrame({"t": [1.0, 1.0], "r": [0, 1]}), "t")["r"] == [1.0]
    assert left.join_asof(TarnDFrame({"t": [0.0, NAN, 3.0], "r": [0, 1, 2]}), "t")["r"] == [0.0]
    with pytest.raises(KeyError, match="no column 'u'"):
        left.join_asof(TarnDFrame({"t": [1.0]}), "u", "zz")
    with pytest.raises(KeyError, match="no column 'zz'"):
        left.join_asof(TarnDFrame({"t": [1.0]}), "t", "zz")
    for args, arg in [(([1], "t"), "other"), ((left, 3), "left_on"), ((left, "t", 4), "right_on"),
                      ((left, "t", None, None), "direction")]:
        with pytest.raises(TypeError, match=f"argument '{arg}'"):
            left.join_asof(*args)


# ---- concat and align -----------------------------------------------------

@pytest.mark.parametrize("mine, theirs, want", [
    ([1.0], ["3", "x", ""], [1.0, 3.0, NAN, NAN]),               # self F64 decides: texts parsed
    ([1.0], [True, False], [1.0, 1.0, 0.0]),
    (["a"], [2.0, 2.5], ["a", "2", "2.5"]),                       # self Str meets numbers as text
    ([True], [True], [True, True]),
    ([True], [2.0], ["true", "2"]),
    ([True], ["x"], ["true", "x"]),
    (["a"], ["b"], ["a", "b"]),
])
def test_concat_column_rules(mine, theirs, want):
    got = TarnDFrame({"v": mine}).concat(TarnDFrame({"v": theirs}))["v"]
    same(got, want)


def test_concat_union_and_one_sided_columns():
    a = TarnDFrame({"a": [1.0, 2.5], "b": ["x", "y"]})
    b = TarnDFrame({"c": [True, False], "a": [3.0, NAN]})
    got = a.concat(b)
    assert got.columns() == ["a", "b", "c"] and got.shape == (4, 3)
    same(got["a"], [1.0, 2.5, 3.0, NAN])
    # A column on one side only becomes text, padded with empty texts.
    assert got["b"] == ["x", "y", "", ""] and got["c"] == ["", "", "true", "false"]
    assert TarnDFrame({"n": [1.0]}).concat(TarnDFrame({"m": [2.0]}))["n"] == ["1", ""]
    assert TarnDFrame({}).concat(TarnDFrame({})).shape == (0, 0)
    with pytest.raises(TypeError, match="argument 'other'"):
        a.concat({"a": [1]})


def test_concat_against_polars_on_shared_numbers():
    pl = pytest.importorskip("polars")
    x = {"a": [1.0, 2.0], "b": [3.0, 4.0]}
    y = {"a": [5.0], "b": [6.0]}
    want = pl.concat([pl.DataFrame(x), pl.DataFrame(y)]).to_dicts()
    assert TarnDFrame(x).concat(TarnDFrame(y)).to_dicts() == want


def test_align():
    me = TarnDFrame({"a": [1, 2, 3], "b": ["x", "y", "z"]})
    other = TarnDFrame({"b": [1, 2, 3, 4, 5], "c": [True] * 5})
    left, right = me.align(other)
    assert left.columns() == right.columns() == ["a", "b", "c"]
    assert left.shape == (3, 3) and right.shape == (5, 3)
    assert all(math.isnan(v) for v in left["c"]) and all(math.isnan(v) for v in right["a"])
    assert left["b"] == ["x", "y", "z"] and right["c"] == [True] * 5
    with pytest.raises(TypeError, match="argument 'other'"):
        me.align(None)


# ---- apply / applymap -----------------------------------------------------

@pytest.mark.parametrize("cells, func, want", [
    ([1.0, NAN, 3.0], lambda v: v * 2, [2.0, NAN, 6.0]),
    (["ab", "", "xyz"], len, [2.0, 0.0, 3.0]),
    ([1.0, 2.0], lambda v: v > 1, [False, True]),
    ([1.0, 2.0], lambda v: True if v < 2 else 2.5, [1.0, 2.5]),
    ([1.0, 2.0], lambda v: None if v < 2 else "x", ["None", "x"]),
    ([1.0, 2.0], lambda v: None if v < 2 else 5, ["None", "5"]),
    ([True, False], lambda v: not v, [False, True]),
    ([], lambda v: 1 / 0, []),
])
def test_apply_cases(cells, func, want):
    got = TarnDFrame({"c": cells, "keep": list(range(len(cells)))}).apply("c", func)
    same(got["c"], want)
    assert got.columns() == ["c", "keep"]


def test_apply_nan_reaches_func_as_float():
    seen = []
    TarnDFrame({"c": [NAN]}).apply("c", seen.append)
    assert isinstance(seen[0], float) and math.isnan(seen[0])


def test_apply_stops_at_the_first_exception():
    calls = []

    class Boom(Exception):
        pass

    def func(v):
        calls.append(v)
        if len(calls) == 3:
            raise Boom("third")
        return v

    f = TarnDFrame({"c": [1.0, 2.0, 3.0, 4.0, 5.0]})
    with pytest.raises(Boom, match="third"):
        f.apply("c", func)
    assert len(calls) == 3
    calls.clear()
    with pytest.raises(Boom):
        TarnDFrame({"a": [1.0, 2.0], "b": [3.0, 4.0], "c": [5.0]}).applymap(func)
    assert calls == [1.0, 2.0, 3.0]
    with pytest.raises(TypeError, match="not callable"):
        f.apply("c", 5)
    assert TarnDFrame({"c": []}).apply("c", 5).shape == (0, 1)


def test_apply_errors_and_applymap():
    f = TarnDFrame({"n": [1.0, 2.5], "s": ["a", "2"]})
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.apply("zz", lambda v: 1 / 0)
    with pytest.raises(TypeError, match="argument 'name'"):
        f.apply(1, str)
    # Both columns rebuilt from texts: the numbers read as numbers again.
    got = f.applymap(str)
    assert got["n"] == [1.0, 2.5] and got["s"] == ["a", "2"]
    order = []
    f.applymap(lambda v: order.append(v))
    assert order == [1.0, 2.5, "a", "2"]
    assert f["n"] == [1.0, 2.5]
