"""Frame tools: values, drop, clip and pipe."""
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
