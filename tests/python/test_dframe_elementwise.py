"""Element-wise maps and conditional replacement of TarnDFrame columns: `abs`,
`round`, `replace`, `map_values` (`map`), `mask_col` and `where_col`."""
import math

import numpy as np
import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf


def same(got, expected):
    assert len(got) == len(expected), (got, expected)
    for g, e in zip(got, expected):
        if isinstance(e, float) and math.isnan(e):
            assert isinstance(g, float) and math.isnan(g), (got, expected)
        else:
            assert g == e and type(g) is type(e), (got, expected)
            if isinstance(e, float):
                assert math.copysign(1, g) == math.copysign(1, e), (got, expected)


def test_abs_rewrites_every_number_column_in_place():
    f = TarnDFrame({"s": ["-1", "x"], "x": [-1.5, -0.0], "b": [True, False], "y": [NAN, -INF]})
    got = f.abs()
    assert got.columns() == ["s", "x", "b", "y"]
    same(got["x"], [1.5, 0.0])
    same(got["y"], [NAN, INF])
    assert got["s"] == ["-1", "x"] and got["b"] == [True, False]
    texts = TarnDFrame({"s": ["-1", "a"], "b": [True, False]})
    assert texts.abs().equals(texts)


# Halves go away from zero (pandas and NumPy round them to even); the
# product x * 10^decimals decides, so 1.005 (just below) rounds down.
@pytest.mark.parametrize("decimals, cells, expected", [
    (0, [2.5, -2.5, -1.5, 0.5, -0.4], [3.0, -3.0, -2.0, 1.0, -0.0]),
    (2, [0.125, 1.005, NAN, INF, -INF], [0.13, 1.0, NAN, INF, -INF]),
    (-1, [15.0, 14.0, -15.0], [20.0, 10.0, -20.0]),
    (-2, [1234.5678], [1200.0]),
    (1, [0.25, 0.35], [0.3, 0.4]),
    # 10^decimals beyond the doubles: the value stays as it is.
    (400, [1.5, -2.25, 1e300], [1.5, -2.25, 1e300]),
    (300, [1e10], [1e10]),
    (2**31 - 1, [3.5], [3.5]),
    # 10^decimals below the doubles (0): a finite value becomes zero of its sign.
    (-309, [12345.0, -3.0, INF], [0.0, -0.0, INF]),
    (-(2**31), [5.0, NAN], [0.0, NAN]),
])
def test_round(decimals, cells, expected):
    f = TarnDFrame({"x": cells, "s": ["2.5x"] * len(cells), "b": [True] * len(cells)})
    got = f.round(decimals)
    same(got["x"], expected)
    assert got["s"] == ["2.5x"] * len(cells) and got["b"] == [True] * len(cells)


def test_round_agrees_with_pandas_off_the_halves():
    rng = np.random.default_rng(2)
    x = rng.normal(scale=1000, size=100_000)
    got = np.array(TarnDFrame({"x": x}).round(2)["x"])
    np.testing.assert_allclose(got, pd.Series(x).round(2).to_numpy(), rtol=0, atol=1e-9)


@pytest.mark.parametrize("decimals", [2**31, -(2**31) - 1, 1.5, "2"])
def test_round_refuses(decimals):
    with pytest.raises((OverflowError, TypeError)):
        TarnDFrame({"x": [1.0]}).round(decimals)


@pytest.mark.parametrize("cells, old, new, expected", [
    # Numbers: the old value read from its text; NaN and texts never match.
    ([1.0, NAN, 0.0, -0.0], NAN, 9, [1.0, NAN, 0.0, -0.0]),
    ([1.0, 0.0, -0.0], "abc", 9, [1.0, 0.0, -0.0]),
    ([1.0, 0.0, -0.0], 0, 9, [1.0, 9.0, 9.0]),
    ([1.0, 2.0], "1", 5, [5.0, 2.0]),
    ([1.0, 2.0], True, 5, [1.0, 2.0]),
    ([1.0, 2.0], 1, "xyz", [NAN, 2.0]),
    ([1.0, 2.0], 1, True, [1.0, 2.0]),
    ([1.0, 2.0], 2, False, [1.0, 0.0]),
    ([1e21, 1.0], 1e21, 7, [7.0, 1.0]),
    # Texts: byte equality with the argument's text form.
    (["3", "3.0", "x"], 3, 4.5, ["4.5", "3.0", "x"]),
    (["2.5", "true", "NaN"], 2.5, "a", ["a", "true", "NaN"]),
    (["true", "True", "x"], True, 7, ["7", "True", "x"]),
    (["NaN", "", "x"], NAN, 0, ["0", "", "x"]),
    (["1000000000000000000000", "9223372036854775807", "y"], 1e21, "x", ["x", "9223372036854775807", "y"]),
    # Flags: "true" alone means true.
    ([True, False, True], True, 0, [False, False, False]),
    ([True, False, True], "True", 1, [True, True, True]),
    ([True, False], False, "true", [True, True]),
    ([True, False], "true", NAN, [True, False]),
])
def test_replace(cells, old, new, expected):
    f = TarnDFrame({"a": [0.0] * len(cells), "c": cells})
    got = f.replace("c", old, new)
    assert got.columns() == ["a", "c"] and got.dtypes()["c"] == f.dtypes()["c"]
    same(got["c"], expected)
    same(f["c"], cells)


def test_replace_refuses():
    f = TarnDFrame({"c": [1.0]})
    with pytest.raises(KeyError, match="no column 'x'"):
        f.replace("x", 1, 2)
    with pytest.raises(TypeError, match="argument 'old'"):
        f.replace("c", [1], 2)
    with pytest.raises(TypeError, match="argument 'new'"):
        f.replace("c", 1, None)


def test_map_values():
    f = TarnDFrame({"x": [1.0, 2.5, NAN], "z": [0.0, 0.0, 0.0]})
    got = f.map_values("x", {"1": "one", "": "missing", "7": "seven"})
    assert got.columns() == ["x", "z"] and got.dtypes()["x"] == "object"
    assert got["x"] == ["one", "2.5", "missing"]
    assert f.map("x", {"1": "2"}).equals(f.map_values("x", {"1": "2"}))
    assert f.map("x", {"1": "2"}).dtypes()["x"] == "object"
    flags = TarnDFrame({"b": [True, False]}).map("b", {"true": "yes"})
    assert flags["b"] == ["yes", "false"]
    assert TarnDFrame({"e": []}).map("e", {}).dtypes()["e"] == "object"
    with pytest.raises(KeyError):
        f.map("nope", {})
    with pytest.raises(TypeError):
        f.map("x", {"1": 2})
    with pytest.raises(TypeError):
        f.map("x", [("1", "2")])


def test_map_matches_pandas_on_texts():
    rng = np.random.default_rng(4)
    words = np.array([f"w{i}" for i in range(50)], dtype=object)[rng.integers(0, 50, size=120_000)]
    mapping = {f"w{i}": f"m{i}" for i in range(0, 50, 3)}
    got = TarnDFrame({"w": words.tolist()}).map("w", mapping)["w"]
    assert got == pd.Series(words).map(mapping).fillna(pd.Series(words)).tolist()


@pytest.mark.parametrize("cells, other, masked, kept", [
    ([1.0, 2.0, 3.0], 0, [0.0, 2.0, 0.0], [1.0, 0.0, 3.0]),
    ([1.0, 2.0, 3.0], "abc", [NAN, 2.0, NAN], [1.0, NAN, 3.0]),
    ([1.0, 2.0, 3.0], True, [1.0, 2.0, 1.0], [1.0, 1.0, 3.0]),
    (["a", "b", "c"], 7, ["7", "b", "7"], ["a", "7", "c"]),
    (["a", "b", "c"], 0.5, ["0.5", "b", "0.5"], ["a", "0.5", "c"]),
    (["a", "b", "c"], NAN, ["NaN", "b", "NaN"], ["a", "NaN", "c"]),
    ([False, False, False], "True", [False, False, False], [False, False, False]),
    ([False, False, False], 2.0, [True, False, True], [False, True, False]),
    ([False, False, False], NAN, [True, False, True], [False, True, False]),
])
def test_mask_and_where(cells, other, masked, kept):
    f = TarnDFrame({"v": cells, "flag": [True, False, True], "z": [1.0, 2.0, 3.0]})
    m = f.mask_col("v", "flag", other)
    w = f.where_col("v", "flag", other)
    assert m.columns() == ["v", "flag", "z"] and m.shape == (3, 3)
    same(m["v"], masked)
    same(w["v"], kept)


def test_mask_and_where_edges():
    f = TarnDFrame({"v": [1.0, 2.0], "off": [False, False], "num": [0.0, 1.0]})
    same(f.mask_col("v", "off", 9)["v"], [1.0, 2.0])
    same(f.where_col("v", "off", 9)["v"], [9.0, 9.0])
    same(f.mask_col("off", "off", True)["off"], [False, False])
    same(f.where_col("off", "off", True)["off"], [True, True])
    with pytest.raises(ValueError, match="cond column must be boolean"):
        f.mask_col("v", "num", 0)
    with pytest.raises(ValueError, match="cond column must be boolean"):
        f.where_col("nope", "num", 0)
    with pytest.raises(KeyError, match="no column 'c'"):
        f.mask_col("v2", "c", 0)
    with pytest.raises(KeyError, match="no column 'v2'"):
        f.where_col("v2", "off", 0)
    with pytest.raises(TypeError, match="argument 'other'"):
        f.where_col("v", "off", [])
