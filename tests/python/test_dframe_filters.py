"""Choosing rows of a TarnDFrame: value filters, missing values, duplicate
rows and sorting, checked by hand and against pandas."""
import math

import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf


def frame():
    return TarnDFrame({
        "x": [1.0, NAN, 3.0, -0.0, 5e-10, 2.0000000001, 1.9999999999, 2.0**63, 1e20, -INF],
        "s": ["3", "3.0", "", "NaN", "a", "A", "b", "", "x", "3"],
        "b": [True, False, True, False, True, False, True, False, True, False],
    })


def plain(cells):
    return [c if not (isinstance(c, float) and math.isnan(c)) else "nan" for c in cells]


def rows(f, col="x"):
    return plain(f[col])


# Equality goes by the text form of cells and of the value: a float matches
# the numbers that print like it, never a text "3.0".
@pytest.mark.parametrize("col, value, expected", [
    ("x", 3, [3.0]),
    ("x", 3.0, [3.0]),
    ("x", 1e-10, [-0.0, 5e-10]),
    ("x", 2, [2.0000000001]),
    ("x", 1.9999999999, [1.9999999999]),
    ("x", 2.0**63, [2.0**63]),
    ("x", 1e20, [1e20]),
    ("x", -INF, [-INF]),
    ("x", NAN, []),
    ("x", "", ["nan"]),
    ("x", True, []),
    ("s", 3, ["3", "3"]),
    ("s", NAN, ["NaN"]),
    ("s", "", ["", ""]),
    ("b", True, [True] * 5),
    ("b", 1, []),
])
def test_filter_eq_by_text_form(col, value, expected):
    f = frame()
    got = f.filter_eq(col, value)
    assert got.columns() == ["x", "s", "b"]
    assert rows(got, col) == expected
    assert got.equals(f.where_eq(col, value))


@pytest.mark.parametrize("method, args, expected", [
    ("filter_gt", ("x", 1.0), [3.0, 2.0000000001, 1.9999999999, 2.0**63, 1e20]),
    ("filter_ge", ("x", -INF), [1.0, 3.0, -0.0, 5e-10, 2.0000000001, 1.9999999999, 2.0**63, 1e20, -INF]),
    ("filter_lt", ("x", 0.0), [-INF]),
    ("filter_le", ("x", 0), [-0.0, -INF]),
    ("between", ("x", 1, 1), [1.0]),
    ("between", ("x", 5, 1), []),
    ("filter_gt", ("x", NAN), []),
    ("between", ("x", NAN, INF), []),
])
def test_numeric_filters(method, args, expected):
    assert rows(getattr(frame(), method)(*args)) == expected


def test_numeric_filters_read_texts_and_flags():
    f = TarnDFrame({"t": ["10", "abc", "", "8"], "b": [True, False, True, False]})
    assert f.filter_gt("t", 9)["t"] == ["10"]
    assert f.filter_gt("b", 0.5)["b"] == [True, True]
    assert f.filter_le("b", 0)["b"] == [False, False]


@pytest.mark.parametrize("col, values, expected", [
    ("x", ["3"], [3.0]),
    ("x", ["3.0"], []),
    ("x", [""], ["nan"]),
    ("x", ["inf", "-inf", "9223372036854776000", "100000000000000000000"], [2.0**63, 1e20, -INF]),
    ("x", ["9223372036854775808", "1e20", "+3", "03"], []),
    ("x", [], []),
    ("b", ["true"], [True] * 5),
    ("b", ["True", "FALSE"], []),
    ("s", ["a", "A", "a"], ["a", "A"]),
])
def test_filter_in(col, values, expected):
    assert rows(frame().filter_in(col, values), col) == expected


def test_filters_keep_row_order_and_columns_on_empty_frames():
    empty = TarnDFrame({"x": [], "s": []})
    for got in [empty.filter_eq("x", 1), empty.filter_gt("x", 0), empty.between("x", 0, 1),
                empty.filter_in("s", ["a"]), empty.dropna(), empty.drop_duplicates(), empty.sort_values("x")]:
        assert got.shape == (0, 2) and got.columns() == ["x", "s"]
    f = frame()
    assert f.filter_ge("b", 0).equals(f)


@pytest.mark.parametrize("call, error, message", [
    (lambda f: f.filter_eq("zz", 1), KeyError, "no column 'zz'"),
    (lambda f: f.filter_gt("zz", "a"), TypeError, "argument 'value'"),
    (lambda f: f.filter_in("s", "abc"), TypeError, "argument 'values'"),
    (lambda f: f.filter_in("s", ["a", 1]), TypeError, "argument 'values'"),
    (lambda f: f.filter_eq("x", [1]), TypeError, "argument 'value'"),
    (lambda f: f.between(1, 0, 1), TypeError, "argument 'name'"),
    (lambda f: f.dropna(["x", "zz", "yy"]), KeyError, "no column 'zz'"),
    (lambda f: f.dropna("x"), TypeError, "argument 'subset'"),
    (lambda f: f.ffill("zz"), KeyError, "no column 'zz'"),
    (lambda f: f.fillna(None), TypeError, "argument 'value'"),
    (lambda f: f.duplicated(["zz"]), KeyError, "no column 'zz'"),
    (lambda f: f.sort_values(["x", "zz", "yy"]), KeyError, "no column 'zz'"),
    (lambda f: f.sort_values("x", ascending=1), TypeError, "argument 'ascending'"),
    (lambda f: f.sort_values(5), TypeError, "argument 'cols'"),
])
def test_bad_arguments(call, error, message):
    with pytest.raises(error, match=message):
        call(frame())


def test_dropna():
    f = TarnDFrame({"a": [1.0, NAN, 3.0, 4.0], "b": ["x", "y", "", "z"], "c": [True, False, True, False]})
    assert f.dropna()["a"] == [1.0, 4.0]
    assert f.dropna(["a"])["b"] == ["x", "", "z"]
    assert f.dropna(["b"])["b"] == ["x", "y", "z"]
    assert f.dropna([]).equals(f) and f.dropna(["c"]).equals(f)
    assert f.dropna(subset=None).equals(f.dropna())


def test_fillna_fills_only_matching_kinds():
    f = TarnDFrame({"a": [NAN, 1.0], "s": ["", "q"], "b": [True, False]})
    assert f.fillna(0).to_dicts() == [{"a": 0.0, "s": "", "b": True}, {"a": 1.0, "s": "q", "b": False}]
    assert f.fillna("x")["s"] == ["x", "q"] and math.isnan(f.fillna("x")["a"][0])
    for value in [True, NAN, ""]:
        got = f.fillna(value)
        assert got.isna().equals(f.isna())
    assert math.isnan(f["a"][0])


@pytest.mark.parametrize("cells, forward, back", [
    ([NAN, 1, NAN, NAN, 2, NAN], [NAN, 1, 1, 1, 2, 2], [1, 1, 2, 2, 2, NAN]),
    (["", "a", "", "b", ""], ["", "a", "a", "b", "b"], ["a", "a", "b", "b", ""]),
    ([NAN, NAN], [NAN, NAN], [NAN, NAN]),
    ([True, False], [True, False], [True, False]),
])
def test_ffill_bfill(cells, forward, back):
    f = TarnDFrame({"k": list(range(len(cells))), "v": cells, "z": [0] * len(cells)})
    for got, want in [(f.ffill("v"), forward), (f.bfill("v"), back)]:
        assert got.columns() == ["k", "v", "z"]
        assert plain(got["v"]) == plain(want)


def test_duplicates():
    f = TarnDFrame({"k": [1.0, 1.0, 2.0, 1.0, 0.0, -0.0, NAN, NAN], "s": list("aabcdeAa")})
    assert f.duplicated(["k"]) == [False, True, False, True, False, False, False, True]
    assert f.is_duplicated(["k"]) == f.duplicated(["k"]) == f.duplicated(["k", "k"])
    assert f.drop_duplicates(["k"])["s"] == ["a", "b", "d", "e", "A"]
    assert f.dedupe(["k"]).equals(f.drop_duplicates(["k"]))
    assert f.duplicated() == [False, True, False, False, False, False, False, False]
    assert f.duplicated([]) == [False] + [True] * 7
    assert f.drop_duplicates([])["s"] == ["a"]
    assert TarnDFrame({"k": []}).duplicated() == []


def test_sort_places_special_values():
    f = TarnDFrame({"x": [1.0, NAN, -INF, -0.0, 0.0, INF]})
    up = f.sort_values("x")["x"]
    assert str(up) == str([-INF, -0.0, 0.0, 1.0, INF, NAN])
    assert str(f.sort_values("x", ascending=False)["x"]) == str([NAN, INF, 1.0, 0.0, -0.0, -INF])
    t = TarnDFrame({"s": ["b", "", "B", "a", "ab"]})
    assert t.sort_values("s")["s"] == ["", "B", "a", "ab", "b"]
    assert t.sort("s", False)["s"] == ["b", "ab", "a", "B", ""]
    assert TarnDFrame({"b": [True, False, True]}).sort_values("b")["b"] == [False, True, True]
    big = TarnDFrame({"x": [2.0**53 + 2, 2.0**53, 2.0**60, -2.0**60]})
    assert big.sort_values("x")["x"] == [-2.0**60, 2.0**53, 2.0**53 + 2, 2.0**60]


def test_sort_keys_ties_and_direction():
    f = TarnDFrame({"g": ["b", "a", "b", "a", "c"], "v": [2.0, 1.0, 1.0, 1.0, 0.0], "i": [0, 1, 2, 3, 4]})
    assert f.sort_values(["g", "v"])["i"] == [1, 3, 2, 0, 4]
    assert f.sort_values(["v", "g"])["i"] == [4, 1, 3, 2, 0]
    assert f.sort_values(["g", "v", "g"]).equals(f.sort_values(["g", "v"]))
    assert f.sort_values("g").equals(f.sort_values(["g"]))
    desc = f.sort_values(["g", "v"], ascending=False)
    assert desc["i"] == [4, 0, 2, 3, 1]
    assert f.sort_values([])["i"] == [0, 1, 2, 3, 4]
    assert f.sort_values([], ascending=False)["i"] == [4, 3, 2, 1, 0]


def test_sort_matches_pandas_stable_sort():
    import numpy as np
    rng = np.random.default_rng(7)
    n = 120_000
    data = {"x": np.where(rng.random(n) < 0.1, np.nan, rng.normal(size=n)).round(2) + 0.0,
            "cat": rng.choice([f"c{i}" for i in range(30)], n), "k": rng.integers(0, 50, n).astype(float),
            "row": np.arange(n, dtype=float)}
    f = TarnDFrame({k: v.tolist() for k, v in data.items()})
    p = pd.DataFrame(data)
    for by in [["x"], ["cat", "x"], ["k", "cat"]]:
        want = p.sort_values(by, kind="stable", na_position="last")
        assert f.sort_values(by)["row"] == want["row"].tolist()
