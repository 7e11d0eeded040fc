"""TarnDFrameGroupBy: groups in order of first appearance, aggregation, rows
of groups and transforms, against pandas with sort=False (keys come back as
text columns; "std" divides by n; a group without numbers has the count and
sum 0.0 and NaN for the others, as pandas gives)."""
import math

import numpy as np
import pandas as pd
import pytest

from cells import same
from tarnwick import TarnDFrame, TarnDFrameGroupBy

NAN = math.nan
INF = math.inf


def sales():
    return TarnDFrame({"k": ["b", "a", "b", "d", "a"], "x": [1.0, 2.0, 3.0, NAN, 6.0],
                       "y": [10.0, 20.0, 30.0, 40.0, 50.0], "s": ["1", "x", "3", "4", "5"],
                       "f": [True, False, True, True, False]})


def test_groupby_object():
    f = sales()
    g = f.groupby("k")
    assert isinstance(g, TarnDFrameGroupBy) and isinstance(f.group_by(["k"]), TarnDFrameGroupBy)
    with pytest.raises(TypeError):
        TarnDFrameGroupBy()
    with pytest.raises(TypeError, match="argument 'keys'"):
        f.groupby(3)
    missing = f.groupby(["k", "zz", "yy"])
    with pytest.raises(KeyError, match="no column 'zz'"):
        missing.size()
    with pytest.raises(TypeError, match="argument 'spec'"):
        missing.agg(["x"])


def test_aggregations_in_first_appearance_order():
    g = sales().groupby("k")
    mean = g.mean()
    assert mean["k"] == ["b", "a", "d"] and mean["y"] == [20.0, 35.0, 40.0]
    same(mean["x"], [2.0, 4.0, NAN])
    assert g.sum()["x"] == [4.0, 8.0, 0.0]
    same(g.min()["x"], [1.0, 2.0, NAN])
    same(g.max()["x"], [3.0, 6.0, NAN])
    assert g.count()["x"] == [2.0, 2.0, 0.0]
    assert g.mean().columns() == ["k", "x", "y"]
    assert sales().groupby(["k"]).mean().equals(g.mean())
    spec = g.agg({"y": "std", "x": "count", "s": "sum", "f": "mean"})
    assert spec.columns() == ["k", "y", "x", "s", "f"]
    assert spec["y"] == [10.0, 15.0, 0.0] and spec["x"] == [2.0, 2.0, 0.0]
    assert spec["s"] == [4.0, 5.0, 4.0] and spec["f"] == [1.0, 0.0, 1.0]
    assert g.agg({}).to_dicts() == [{"k": "b"}, {"k": "a"}, {"k": "d"}]


@pytest.mark.parametrize("spec, error, message", [
    ({"zz": "sum"}, KeyError, "no column 'zz'"),
    ({"x": ["sum"]}, TypeError, "argument 'spec'"),
    ({1: "sum"}, TypeError, "argument 'spec'"),
    ({"k": "count"}, ValueError, "duplicate column name 'k'"),
])
def test_agg_errors(spec, error, message):
    with pytest.raises(error, match=message):
        sales().groupby("k").agg(spec)


def test_infinite_and_missing_groups():
    f = TarnDFrame({"k": ["p", "p", "q", "q"], "v": [-INF, 1.0, NAN, NAN]})
    g = f.groupby("k")
    same(g.min()["v"], [-INF, NAN])   # an infinite least value is the least value
    same(g.max()["v"], [1.0, NAN])
    assert g.sum()["v"] == [-INF, 0.0] and g.count()["v"] == [2.0, 0.0]
    same(g.mean()["v"], [-INF, NAN])
    same(g.agg({"v": "std"})["v"], [NAN, NAN])
    same(g.transform("v", "mean")["v_mean"], [-INF, -INF, NAN, NAN])


def test_groups_without_numbers_match_pandas():
    data = {"k": ["a", "b", "a", "b", "c"], "v": [1.0, NAN, 3.0, NAN, NAN]}
    g = TarnDFrame(data).groupby("k")
    p = pd.DataFrame(data).groupby("k", sort=False)["v"]
    for name, options in [("mean", {}), ("min", {}), ("max", {}), ("sum", {}), ("count", {}), ("std", {"ddof": 0})]:
        same(g.agg({"v": name})["v"], p.agg(name, **options).astype(float).tolist())
        same(g.transform("v", name)[f"v_{name}"], p.transform(name, **options).astype(float).tolist())


def test_group_keys_by_text_and_by_cells():
    one = TarnDFrame({"k": [1.0, NAN, 1.0000000001, NAN, -0.0, 0.0], "v": [1.0, 2.0, 3.0, 4.0, 5.0, 6.0]})
    assert one.groupby("k").size().to_dicts() == [{"k": "1", "size": 2.0}, {"k": "", "size": 2.0},
                                                  {"k": "0", "size": 2.0}]
    two = TarnDFrame({"k": [0.0, -0.0, 0.0], "t": ["a", "a", "a"], "v": [1.0, 2.0, 3.0]})
    assert two.groupby(["k", "t"]).sum().to_dicts() == [{"k": "0", "t": "a", "v": 4.0},
                                                        {"k": "0", "t": "a", "v": 2.0}]
    flags = TarnDFrame({"b": [False, True, False]})
    assert flags.groupby("b").size().to_dicts() == [{"b": "false", "size": 2.0}, {"b": "true", "size": 1.0}]
    assert flags.groupby(["b", "b"]).size().columns() == ["b", "size"]
    everything = sales().groupby([])
    assert everything.size().to_dicts() == [{"size": 5.0}] and everything.mean()["x"] == [3.0]
    assert TarnDFrame({"k": []}).groupby([]).size().shape == (0, 1)
    with pytest.raises(ValueError, match="duplicate column name 'size'"):
        TarnDFrame({"size": [1, 2]}).groupby("size").size()


def test_no_rows():
    f = TarnDFrame({"k": [], "v": []})
    g = f.groupby("k")
    assert g.size().shape == (0, 2) and g.mean().columns() == ["k", "v"]
    assert g.agg({"v": "sum"}).shape == (0, 2) and g.head(1).shape == (0, 2)
    assert g.transform("v", "mean").columns() == ["k", "v", "v_mean"]


def test_rows_of_groups():
    f = TarnDFrame({"g": ["b", "a", "b", "a", "b"], "i": [0.0, 1.0, 2.0, 3.0, 4.0]})
    g = f.groupby("g")
    assert g.head(2)["i"] == [0.0, 1.0, 2.0, 3.0]
    assert g.head(0).shape == (0, 2) and g.tail(0).shape == (0, 2)
    assert g.head(2**64 - 1).equals(f) and g.tail(99).equals(f)
    assert g.tail(1)["i"] == [3.0, 4.0]
    assert g.nth(0)["i"] == [0.0, 1.0] and g.nth(-1)["i"] == [3.0, 4.0]
    assert g.nth(2)["i"] == [4.0] and g.nth(-3)["i"] == [0.0]
    assert g.nth(3).shape == (0, 2) and g.nth(-4).shape == (0, 2)
    assert g.nth(-2**63).shape == (0, 2) and g.nth(2**63 - 1).shape == (0, 2)
    for call, error in [(lambda: g.head(-1), OverflowError), (lambda: g.nth(2**63), OverflowError),
                        (lambda: g.head(1.5), TypeError), (lambda: g.nth("1"), TypeError)]:
        with pytest.raises(error, match="argument 'n'"):
            call()


def test_transform():
    f = sales()
    got = f.groupby("k").transform("x", "mean")
    assert got.columns() == ["k", "x", "y", "s", "f", "x_mean"]
    same(got["x_mean"], [2.0, 4.0, 2.0, NAN, 4.0])
    assert f.groupby("k").transform("x", "count")["x_count"] == [2.0, 2.0, 2.0, 0.0, 2.0]
    assert f.groupby("k").transform("s", "sum")["s_sum"] == [4.0, 5.0, 4.0, 4.0, 5.0]
    assert f.groupby("k").transform("y", "std")["y_std"] == [10.0, 15.0, 10.0, 0.0, 15.0]
    again = got.groupby("k").transform("x", "mean")
    assert again.columns() == got.columns() and again.equals(got)
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.groupby("k").transform("zz", "mean")
    with pytest.raises(TypeError, match="argument 'agg'"):
        f.groupby("k").transform("x", 1)


def test_matches_pandas_on_many_rows():
    rng = np.random.default_rng(11)
    n = 70_000
    x = rng.normal(size=n)
    x[rng.random(n) < 0.1] = np.nan
    data = {"cat": rng.choice([f"c{i}" for i in range(40)], n), "flag": rng.random(n) < 0.5, "x": x,
            "k": rng.integers(0, 300, n).astype(float)}
    f = TarnDFrame({c: v.tolist() for c, v in data.items()})
    p = pd.DataFrame(data)
    got = f.groupby("cat").mean()
    want = p.groupby("cat", sort=False)[["x", "k"]].mean()
    assert got["cat"] == want.index.tolist()
    np.testing.assert_allclose(got["x"], want["x"], rtol=1e-10)
    got = f.groupby("k").agg({"x": "sum", "cat": "count"})
    want = p.groupby("k", sort=False)["x"].sum()
    assert got["k"] == [str(int(k)) for k in want.index]
    np.testing.assert_allclose(got["x"], want.to_numpy(), rtol=1e-9, atol=1e-12)
    got = f.groupby(["cat", "flag"]).agg({"x": "std"})
    want = p.groupby(["cat", "flag"], sort=False)["x"].std(ddof=0)
    assert list(zip(got["cat"], got["flag"])) == [(c, "true" if b else "false") for c, b in want.index]
    np.testing.assert_allclose(got["x"], want.to_numpy(), rtol=1e-9)
    sizes = f.groupby(["cat", "flag"]).size()["size"]
    assert sizes == [float(v) for v in p.groupby(["cat", "flag"], sort=False).size()]
    t = f.groupby("cat").transform("x", "max")["x_max"]
    np.testing.assert_allclose(t, p.groupby("cat", sort=False)["x"].transform("max"), rtol=0)
    heads = f.groupby("cat").head(3)
    assert heads.shape[0] == len(p.groupby("cat", sort=False).head(3))
