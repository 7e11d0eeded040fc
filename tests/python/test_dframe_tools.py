"""Frame tools: values, drop, clip, pipe and kurtosis."""
import math

import pytest

from tarnwick import TarnDFrame


def test_values():
    f = TarnDFrame({"n": [1.0, 2.0], "s": ["x", ""], "b": [True, False]})
    assert f.values() == [[1.0, "x", True], [2.0, "", False]]
    assert TarnDFrame({"n": []}).values() == []


def test_drop():
    f = TarnDFrame({"a": [1], "b": [2], "c": [3]})
    assert f.drop(["a", "zz"]).columns() == ["b", "c"]
    gone = f.drop(("a", "b", "c"))
    assert gone.shape == (1, 0)
    with pytest.raises(TypeError, match="argument 'columns'"):
        f.drop("a")


def test_clip():
    f = TarnDFrame({"k": ["p", "q", "r", "s"], "v": [-5, 5, 15, math.nan]})
    got = f.clip("v", 0, 10)
    assert got.columns() == ["k", "v"] and got["v"][:3] == [0.0, 5.0, 10.0] and math.isnan(got["v"][3])
    assert f["v"][0] == -5.0
    texts = TarnDFrame({"t": ["3", "abc"]}).clip("t", 0, 1)["t"]
    assert texts[0] == 1.0 and math.isnan(texts[1])
    for lo, hi in [(10, 0), (math.nan, 1), (0, math.nan)]:
        with pytest.raises(ValueError, match="lo=.*hi="):
            f.clip("v", lo, hi)
    assert len(TarnDFrame({"v": []}).clip("v", 10, 0)) == 0
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.clip("zz", 0, 1)
    with pytest.raises(TypeError, match="argument 'lo'"):
        f.clip("v", "a", 1)


def test_pipe():
    f = TarnDFrame({"a": [1, 2]})
    seen = []

    def func(frame):
        seen.append(frame)
        return "done"

    assert f.pipe(func) == "done"
    assert len(seen) == 1 and seen[0] is not f and seen[0].to_dicts() == f.to_dicts()
    with pytest.raises(ZeroDivisionError):
        f.pipe(lambda frame: 1 / 0)
    with pytest.raises(TypeError):
        f.pipe(3)


def test_is_in():
    s = TarnDFrame({"s": ["a", "b", ""], "n": [1.0, 2.5, math.nan], "b": [True, False, True]})
    assert s.is_in("s", ["a"]) == [True, False, False]
    assert s.is_in("n", ["1", "2.5", ""]) == [True, True, True]
    assert s.is_in("n", ["1.0"]) == [False, False, False]
    assert s.is_in("b", ["true"]) == [True, False, True]
    assert s.is_in("b", []) == [False, False, False]
    with pytest.raises(KeyError, match="no column 'q'"):
        s.is_in("q", ["a"])
    with pytest.raises(TypeError, match="argument 'values'"):
        s.is_in("s", "a")


def test_is_duplicated():
    f = TarnDFrame({"n": [1, 1, 2, 1], "s": ["a", "a", "a", "b"]})
    assert f.is_duplicated() == [False, True, False, False]
    assert f.is_duplicated(["s"]) == [False, True, True, False]
    assert f.is_duplicated(subset=["n", "n"]) == [False, True, False, True]
    assert f.is_duplicated([]) == [False, True, True, True]
    assert TarnDFrame({"z": [0.0, -0.0]}).is_duplicated() == [False, False]
    with pytest.raises(KeyError, match="no column 'q'"):
        f.is_duplicated(["s", "q"])
    with pytest.raises(TypeError, match="argument 'subset'"):
        f.is_duplicated("s")


def test_group_by():
    import tarnwick

    f = TarnDFrame({"a": [1], "b": [2]})
    for keys in ["a", ["b", "a"], ("zz",)]:  # names are checked when the groups are used
        assert type(f.group_by(keys)) is tarnwick.TarnDFrameGroupBy
    assert type(f.group_by(keys="a")) is tarnwick.TarnDFrameGroupBy
    with pytest.raises(TypeError, match="argument 'keys'"):
        f.group_by(3)
    with pytest.raises(TypeError):
        tarnwick.TarnDFrameGroupBy()


@pytest.mark.parametrize(
    "values",
    [
        [1.0, 2.0, 3.0, 4.0, 10.0],
        [2.5, -1.0, 7.25, 3.0, 3.0, 0.5, 12.0, -4.0],
        [float(k % 17) ** 1.5 for k in range(60_000)],  # split across the workers
    ],
)
def test_kurtosis_matches_pandas(values):
    pd = pytest.importorskip("pandas")
    want = pd.Series(values).kurt()
    f = TarnDFrame({"v": values + [math.nan], "t": [str(v) for v in values] + [""]})
    assert f.kurtosis("v") == pytest.approx(want, rel=1e-9)
    assert f.kurtosis(col="t") == pytest.approx(want, rel=1e-9)


@pytest.mark.parametrize("values", [[], [1.0, 2.0, 3.0], [5.0] * 6, [math.nan] * 5])
def test_kurtosis_degenerate_is_zero(values):
    assert TarnDFrame({"v": values}).kurtosis("v") == 0.0


def test_kurtosis_errors():
    f = TarnDFrame({"v": [1.0]})
    with pytest.raises(KeyError, match="no column 'w'"):
        f.kurtosis("w")
    with pytest.raises(TypeError, match="col"):
        f.kurtosis(1)
