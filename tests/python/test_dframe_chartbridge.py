"""Chart data from long frames: row buckets, their middle x and one aggregate of y."""
import json
import math

import pytest

import tarnwick
from tarnwick import TarnDFrame

INF = math.inf


def numbered(n):
    return TarnDFrame({"x": list(range(n)), "y": [2 * k for k in range(n)]})


@pytest.mark.parametrize(
    "rows, max_points, xs",
    [
        (2001, 2000, [float(k) for k in range(1, 2000, 2)] + [2000.0]),  # buckets of 2, last row alone
        (10, 3, [2.0, 6.0, 9.0]),  # buckets of 4: rows 0-3, 4-7, 8-9
        (5, 0, [0.0, 1.0, 2.0, 3.0, 4.0]),  # no reduction
        (5, 5, [0.0, 1.0, 2.0, 3.0, 4.0]),
        (0, 3, []),
        (3, 2**64 - 1, [0.0, 1.0, 2.0]),
    ],
)
def test_bucket_middles(rows, max_points, xs):
    d = numbered(rows).to_chart_data("x", "y", max_points=max_points)
    assert list(d) == ["x", "y"] and d["x"] == xs and len(d["y"]) == len(xs)
    if rows == 10:
        assert d["y"] == [3.0, 11.0, 17.0]  # means of 0,2,4,6 / 8..14 / 16,18


@pytest.mark.parametrize(
    "values, agg, want",
    [
        ([4, 1, 3, 2], "median", 3.0),
        ([4, 1, 3, 2], "MEAN", 2.5),
        ([4, 1, 3, 2], "whatever", 2.5),
        ([4, 1, 3, 2], "sum", 10.0),
        ([4, 1, 3, 2], "first", 4.0),
        ([4, 1, 3, 2], "last", 2.0),
        ([math.nan, math.nan, math.nan, math.nan], "min", math.nan),   # no number: no least or greatest
        ([math.nan, math.nan, math.nan, math.nan], "max", math.nan),
        ([math.nan, INF, math.nan, math.nan], "min", INF),
        ([math.nan, -INF, math.nan, 2], "max", 2.0),
        ([1, math.nan, 1, 1], "sum", math.nan),
        ([1, math.nan, 1, 1], "mean", math.nan),
        ([math.nan, 1, 2, 3], "first", math.nan),
    ],
)
def test_aggregates(values, agg, want):
    # Eight rows in buckets of four: the first bucket holds `values`.
    f = TarnDFrame({"x": list(range(8)), "y": values + [0, 0, 0, 0]})
    got = f.to_chart_data("x", "y", 2, agg)["y"][0]
    assert got == want or (math.isnan(want) and math.isnan(got))


def test_text_and_bool_columns_convert():
    f = TarnDFrame({"t": ["1.5", "", "abc"], "b": [True, False, True]})
    d = f.to_chart_data("t", "b")
    assert d["x"][0] == 1.5 and math.isnan(d["x"][1]) and math.isnan(d["x"][2])
    assert d["y"] == [1.0, 0.0, 1.0]


def test_multi_shares_x_buckets():
    f = TarnDFrame({"x": list(range(10)), "a": list(range(10)), "b": [1] * 10})
    d = f.to_chart_data_multi("x", ["b", "a", "b"], max_points=3, agg="sum")
    assert list(d) == ["x", "series"] and d["x"] == [2.0, 6.0, 9.0]
    assert list(d["series"]) == ["b", "a"]
    assert d["series"] == {"b": [4.0, 4.0, 2.0], "a": [6.0, 22.0, 17.0]}
    gaps = TarnDFrame({"x": list(range(4)), "a": [math.nan, math.nan, 1, 3]})
    for agg, want in [("min", [math.nan, 1.0]), ("max", [math.nan, 3.0])]:
        got = gaps.to_chart_data_multi("x", ["a"], max_points=2, agg=agg)["series"]["a"]
        assert math.isnan(got[0]) and got[1:] == want[1:]
    assert f.to_chart_data_multi("x", [])["series"] == {}
    empty = TarnDFrame({"x": [], "a": []}).to_chart_data_multi("x", ["a"])
    assert empty == {"x": [], "series": {"a": []}}
    assert f.to_chart_data_multi("x", ("a",), 0)["series"]["a"] == [float(k) for k in range(10)]


def test_errors():
    f = numbered(3)
    with pytest.raises(KeyError, match="no column 'p'"):
        f.to_chart_data("p", "q")
    with pytest.raises(KeyError, match="no column 'q'"):
        f.to_chart_data("x", "q")
    with pytest.raises(KeyError, match="no column 'q'"):
        f.to_chart_data_multi("x", ["y", "q", "r"])
    with pytest.raises(TypeError, match="argument 'ys'"):
        f.to_chart_data_multi("x", "y")
    with pytest.raises(TypeError, match="argument 'max_points'"):
        f.to_chart_data("x", "y", max_points=1.5)
    with pytest.raises(OverflowError, match="argument 'max_points'"):
        f.to_chart_data("x", "y", max_points=-1)
    with pytest.raises(TypeError, match="argument 'agg'"):
        f.to_chart_data("x", "y", agg=1)
    with pytest.raises(TypeError):
        f.to_chart_data(1, "q")


def test_result_feeds_a_chart_and_docs_are_listed():
    d = numbered(5000).to_chart_data("x", "y", max_points=50)
    page = tarnwick._tarn_call("build_line", json.dumps({**d, "title": "Fifty points"}))
    assert page.startswith("<!DOCTYPE html>") and "Fifty points" in page
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name in ["TarnDFrame.to_chart_data", "TarnDFrame.to_chart_data_multi"]:
        assert docs[name]["category"] == "data_method" and docs[name]["file"] == "canvas/dframe.md"

