"""Reductions, statistics, distinct values, correlation and one-hot encoding
of TarnDFrame, by hand and against pandas (where it differs by design, the
case says so)."""
import math

import numpy as np
import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf


def same(a, b):
    return (math.isnan(a) and math.isnan(b)) or a == b or math.copysign(1, a) == math.copysign(1, b) and a == b


@pytest.mark.parametrize("cells, method, args, expected", [
    ([1.0, NAN, 3.0], "sum", (), 4.0),
    ([1.0, NAN, 3.0], "mean", (), 2.0),
    ([1.0, NAN, 3.0], "min", (), 1.0),
    ([1.0, NAN, 3.0], "max", (), 3.0),
    ([1.0, NAN, 3.0], "median", (), 2.0),
    ([1.0, NAN, 3.0], "std", (), math.sqrt(2)),
    ([1.0, 2.0, 3.0, 4.0], "std", (), math.sqrt(5 / 3)),
    ([1.0, 2.0, 3.0, 4.0], "var", (), math.sqrt(5 / 3) ** 2),
    ([3.0, 1.0, 2.0], "median", (), 2.0),
    ([4.0, 1.0, 3.0, 2.0], "median", (), 2.5),
    ([1.0, 2.0, 3.0, 4.0], "quantile", (0.25,), 1.75),
    ([1.0, 2.0, 3.0, 4.0], "quantile", (0,), 1.0),
    ([1.0, 2.0, 3.0, 4.0], "quantile", (-1,), 1.0),
    ([1.0, 2.0, 3.0, 4.0], "quantile", (2,), 4.0),
    ([1.0, 2.0, 3.0, 4.0], "quantile", (NAN,), 1.0),
    ([7.0], "quantile", (0.9,), 7.0),
    ([INF, -INF], "sum", (), NAN),
    ([INF, -INF], "mean", (), NAN),
    ([NAN, NAN], "sum", (), 0.0),
    ([NAN, NAN], "mean", (), NAN),
    ([NAN, NAN], "min", (), NAN),        # no clean number: no least, greatest or spread
    ([NAN, NAN], "max", (), NAN),
    ([NAN, NAN], "std", (), NAN),
    ([NAN, NAN], "var", (), NAN),
    (["", "abc"], "min", (), NAN),
    ([5.0], "min", (), 5.0),
    ([5.0], "max", (), 5.0),
    ([NAN, NAN], "median", (), NAN),
    ([NAN, NAN], "quantile", (0.5,), NAN),
    ([5.0], "std", (), 0.0),
    ([5.0], "var", (), 0.0),
    ([NAN, 1.0], "first", (), NAN),
    ([NAN, 1.0], "last", (), 1.0),
    ([1.0, 5.0, NAN, 5.0], "idxmax", (), 1),
    ([NAN, 2.0, 2.0], "idxmin", (), 1),
    ([True, False, True], "sum", (), 2.0),
    ([True, False, True, True], "mean", (), 0.75),
    (["1e3", "", "abc"], "sum", (), 1000.0),
    (["1e3", "", "abc"], "mean", (), 1000.0),
    (["x", "2"], "first", (), NAN),
    (["x", "2"], "last", (), 2.0),
])
def test_reductions(cells, method, args, expected):
    got = getattr(TarnDFrame({"c": cells}), method)("c", *args)
    assert same(got, expected) or got == pytest.approx(expected, rel=1e-15)
    assert type(got) is (int if method.startswith("idx") else float)


def test_reductions_of_no_rows_and_errors():
    empty = TarnDFrame({"c": []})
    assert math.copysign(1, empty.sum("c")) == -1 and empty.sum("c") == 0
    for method in ["mean", "median", "min", "max", "std", "var"]:
        assert math.isnan(getattr(empty, method)("c"))
        # A filter that leaves no row answers as the empty column does.
        assert math.isnan(getattr(TarnDFrame({"c": [1.0, 2.0]}).filter_gt("c", 5.0), method)("c"))
    for method, message in [("first", "empty column"), ("last", "empty column"), ("idxmax", "no non-NaN values"),
                            ("idxmin", "no non-NaN values")]:
        with pytest.raises(ValueError, match=message):
            getattr(empty, method)("c")
    with pytest.raises(ValueError, match="no non-NaN values"):
        TarnDFrame({"c": [NAN, NAN]}).idxmax("c")
    f = TarnDFrame({"c": [1.0]})
    for method in ["sum", "mean", "min", "max", "std", "var", "median", "idxmax", "idxmin", "first", "last",
                   "sem", "skew", "kurt", "kurtosis", "any", "all", "unique", "nunique", "value_counts", "mode",
                   "get_dummies"]:
        with pytest.raises(KeyError, match="no column 'zz'"):
            getattr(f, method)("zz")
        with pytest.raises(TypeError):
            getattr(f, method)(1)
    with pytest.raises(TypeError, match="argument 'q'"):
        f.quantile("c", "a")


def test_long_columns_match_pandas():
    rng = np.random.default_rng(3)
    x = rng.normal(size=60_001)
    x[rng.random(x.size) < 0.1] = np.nan
    f = TarnDFrame({"x": x.tolist()})
    s = pd.Series(x)
    for method, want in [("sum", s.sum()), ("mean", s.mean()), ("std", s.std()), ("var", s.var()),
                         ("median", s.median()), ("min", s.min()), ("max", s.max()), ("sem", s.sem()),
                         ("skew", s.skew()), ("kurt", s.kurt())]:
        assert getattr(f, method)("x") == pytest.approx(want, rel=1e-10), method
    for q in [0.0, 0.1, 0.5, 0.37, 0.99, 1.0]:
        assert f.quantile("x", q) == pytest.approx(s.quantile(q), rel=1e-10)
    assert f.idxmax("x") == s.idxmax() and f.idxmin("x") == s.idxmin()


@pytest.mark.parametrize("cells, sem, skew, kurt", [
    ([], 0.0, 0.0, 0.0),
    ([1.0], 0.0, 0.0, 0.0),
    ([1.0, 2.0], 0.5, 0.0, 0.0),
    ([1.0, 2.0, 3.0], 1 / math.sqrt(3), 0.0, 0.0),
    ([4.0, 4.0, 4.0, 4.0], 0.0, 0.0, 0.0),
    (["1", "2", "10", "x"], None, 1.6523167403329906, 0.0),
    ([True, False, False, False, True], None, 0.6085806194501846, -3.333333333333333),
    ([1.0, 2.0, INF, 3.0, 4.0], NAN, NAN, NAN),
])
def test_sem_skew_kurt(cells, sem, skew, kurt):
    f = TarnDFrame({"c": cells})
    for method, want in [("sem", sem), ("skew", skew), ("kurt", kurt), ("kurtosis", kurt)]:
        if want is None:
            continue
        got = getattr(f, method)("c")
        assert same(got, want) or got == pytest.approx(want, rel=1e-12), method


@pytest.mark.parametrize("cells, any_, all_", [
    ([], False, True),
    ([0.0, NAN], True, False),
    ([1.0, NAN], True, True),
    ([1.0, -0.0], True, False),
    (["a", ""], True, False),
    (["0", "x"], True, True),
    ([False, False], False, False),
    ([True, True], True, True),
])
def test_any_all(cells, any_, all_):
    f = TarnDFrame({"c": cells})
    assert f.any("c") is any_ and f.all("c") is all_


def test_any_of_empty_texts_only():
    f = TarnDFrame({"c": ["", "x", ""]}).filter_eq("c", "")
    assert f.dtypes()["c"] == "object" and f.any("c") is False and f.all("c") is False


def test_describe():
    f = TarnDFrame({"a": [1.0, NAN, 3.0], "n": [NAN, NAN, NAN], "s": ["1", "2", "x"], "one": [5.0, NAN, NAN]})
    d = f.describe()
    assert d.columns() == ["column", "count", "mean", "min", "max", "std"]
    assert d.to_dicts() == [
        {"column": "a", "count": 2.0, "mean": 2.0, "min": 1.0, "max": 3.0, "std": math.sqrt(2)},
        {"column": "one", "count": 1.0, "mean": 5.0, "min": 5.0, "max": 5.0, "std": 0.0},
    ]
    assert TarnDFrame({"s": ["x"]}).describe().shape == (0, 6)


def test_distinct_values():
    f = TarnDFrame({"v": [1.0, NAN, 1.0, NAN, 2.5, 1.0 + 1e-10], "b": [True, False, True, True, False, True],
                    "s": ["a", "A", "", "a", "", "a"]})
    assert f.unique("v") == ["1", "", "2.5"] and f.nunique("v") == 3
    vc = f.value_counts("v")
    assert vc.columns() == ["v", "count"]
    assert vc.to_dicts() == [{"v": "1", "count": 3.0}, {"v": "", "count": 2.0}, {"v": "2.5", "count": 1.0}]
    assert f.counts("v").equals(vc)
    assert f.mode("v") == ["1"] and f.mode("s") == ["a"] and f.mode("b") == ["true"]
    assert f.unique("b") == ["true", "false"]
    assert f.value_counts("s").to_dicts() == [{"s": "a", "count": 3.0}, {"s": "", "count": 2.0},
                                              {"s": "A", "count": 1.0}]
    tie = TarnDFrame({"t": ["x", "y", "y", "x", "z"]})
    assert tie.mode("t") == ["x", "y"]
    empty = TarnDFrame({"t": []})
    assert empty.unique("t") == [] and empty.nunique("t") == 0 and empty.mode("t") == []
    assert empty.value_counts("t").shape == (0, 2)
    with pytest.raises(ValueError, match="duplicate column name 'count'"):
        TarnDFrame({"count": [1, 2]}).value_counts("count")


def test_value_counts_matches_pandas():
    rng = np.random.default_rng(5)
    cats = rng.choice(["p", "q", "r", "s", "t"], 70_000, p=[0.4, 0.3, 0.15, 0.1, 0.05])
    f = TarnDFrame({"c": cats.tolist()})
    want = pd.Series(cats).value_counts(sort=True)
    got = f.value_counts("c")
    assert got["c"] == want.index.tolist() and got["count"] == [float(v) for v in want.tolist()]
    assert f.unique("c") == pd.unique(cats).tolist()


def test_cov_and_corr():
    f = TarnDFrame({"a": [1.0, 2.0, 3.0, 4.0], "b": [2.0, 4.1, 6.0, 8.3], "k": [3.0] * 4, "n": [1.0, NAN, 2.0, 3.0],
                    "s": ["1", "2", "3", "4"], "t": [True, False, True, True]})
    p = pd.DataFrame({"a": [1.0, 2.0, 3.0, 4.0], "b": [2.0, 4.1, 6.0, 8.3], "t": [1.0, 0.0, 1.0, 1.0]})
    assert f.cov("a", "b") == pytest.approx(p["a"].cov(p["b"]), rel=1e-12)
    assert f.corr("a", "b") == pytest.approx(p["a"].corr(p["b"]), rel=1e-12)
    assert f.cov("a", "a") == pytest.approx(f.var("a"), rel=1e-12) and f.corr("a", "a") == pytest.approx(1.0)
    assert f.corr("a", "t") == pytest.approx(p["a"].corr(p["t"]), rel=1e-12)
    assert f.corr("s", "b") == f.corr("a", "b") and f.cov("s", "b") == f.cov("a", "b")
    assert f.corr("a", "k") == 0.0 and f.cov("a", "k") == 0.0
    assert math.isnan(f.corr("a", "n")) and math.isnan(f.cov("a", "n"))
    lin = TarnDFrame({"x": [1.0, 2.0, 5.0], "y": [-3.0, -6.0, -15.0]})
    assert lin.corr("x", "y") == pytest.approx(-1.0, rel=1e-15)
    one = TarnDFrame({"x": [1.0], "y": [2.0]})
    assert one.cov("x", "y") == 0.0 and one.corr("x", "y") == 0.0
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.corr("zz", "yy")


@pytest.mark.parametrize("k", [1, 4, 5])
def test_corr_matrix_matches_pairs(k):
    rng = np.random.default_rng(k)
    data = {f"c{i}": rng.normal(size=50).tolist() for i in range(k)}
    f = TarnDFrame(dict(data, label=["x"] * 50))
    m = f.corr_matrix()
    assert m.columns() == ["column"] + list(data) and m["column"] == list(data)
    want = pd.DataFrame(data).corr()
    for i, a in enumerate(data):
        for b in data:
            got = m[b][i]
            assert got == (1.0 if a == b else f.corr(a, b))
            assert got == pytest.approx(want.loc[a, b], rel=1e-10)


def test_corr_matrix_and_corrwith_edges():
    assert TarnDFrame({"s": ["a"]}).corr_matrix().shape == (0, 1)
    assert TarnDFrame({"c": [NAN, 1.0]}).corr_matrix().to_dicts() == [{"column": "c", "c": 1.0}]
    with pytest.raises(ValueError, match="duplicate column name 'column'"):
        TarnDFrame({"column": [1.0, 2.0]}).corr_matrix()
    f = TarnDFrame({"a": [1.0, 2.0, 3.0], "k": [1.0, 1.0, 1.0], "s": ["p", "q", "r"], "z": [3.0, 1.0, 2.0]})
    assert f.corrwith(f).to_dicts() == [{"column": "a", "corr": 1.0}, {"column": "k", "corr": 0.0},
                                        {"column": "z", "corr": 1.0}]
    other = TarnDFrame({"z": ["1", "x"], "a": [3.0, 1.0]})
    assert other.dtypes()["z"] == "object"
    assert f.corrwith(other).to_dicts() == [{"column": "a", "corr": -1.0}]
    assert f.corrwith(TarnDFrame({"q": [1.0]})).shape == (0, 2)
    with pytest.raises(TypeError, match="argument 'other'"):
        f.corrwith({"a": [1.0]})


def test_get_dummies():
    f = TarnDFrame({"x": ["a", "b", "a"], "v": [1.0, 2.5, NAN], "b": [False, True, False]})
    got = f.get_dummies("x")
    assert got.columns() == ["x", "v", "b", "x_a", "x_b"]
    assert got["x_a"] == [1.0, 0.0, 1.0] and got["x_b"] == [0.0, 1.0, 0.0] and got["x"] == ["a", "b", "a"]
    assert f.get_dummies("v").columns()[3:] == ["v_1", "v_2.5", "v_"]
    assert f.get_dummies("v")["v_"] == [0.0, 0.0, 1.0]
    assert f.get_dummies("b").columns()[3:] == ["b_false", "b_true"]
    again = got.get_dummies("x")
    assert again.columns() == got.columns() and again.equals(got)
    clash = TarnDFrame({"x": ["a", "b"], "x_a": ["old", "old"], "y": [1, 2]}).get_dummies("x")
    assert clash.columns() == ["x", "x_a", "y", "x_b"] and clash["x_a"] == [1.0, 0.0]
    empty = TarnDFrame({"x": []})
    assert empty.get_dummies("x").equals(empty)
    assert TarnDFrame({"x": ["q"] * 3}).get_dummies("x")["x_q"] == [1.0] * 3
    want = pd.get_dummies(pd.Series(["a", "b", "a"]), prefix="x", dtype=float)
    assert got["x_a"] == want["x_a"].tolist()


def test_get_dummies_refuses_what_cannot_be_held():
    texts = [str(i) for i in range(1_000_000)]
    with pytest.raises(MemoryError):
        TarnDFrame({"t": texts}).get_dummies("t")
