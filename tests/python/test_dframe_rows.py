"""Row selection by position: head, tail, take, iloc and row_at."""
import math

import numpy as np

import pytest

from tarnwick import TarnDFrame


def five():
    return TarnDFrame({"i": [0, 1, 2, 3, 4], "s": ["a", "b", "c", "d", ""], "b": [True, False, True, False, True]})


@pytest.mark.parametrize("call, rows", [
    (lambda f: f.head(0), []),
    (lambda f: f.head(2), [0, 1]),
    (lambda f: f.head(99), [0, 1, 2, 3, 4]),
    (lambda f: f.tail(0), []),
    (lambda f: f.tail(2), [3, 4]),
    (lambda f: f.tail(99), [0, 1, 2, 3, 4]),
    (lambda f: f.take([]), []),
    (lambda f: f.take([2, 0, 2]), [2, 0, 2]),
    (lambda f: f.take((-1,)), [4]),
])
def test_selections(call, rows):
    got = call(five())
    assert got.columns() == ["i", "s", "b"]
    assert got["i"] == [float(r) for r in rows]
    assert got["s"] == [["a", "b", "c", "d", ""][r] for r in rows]
    assert got["b"] == [r % 2 == 0 for r in rows]


def test_iloc_and_row_at():
    f = five()
    for i in range(-5, 5):
        assert f.iloc(i) == f.row_at(i)
    assert f.iloc(-5) == {"i": 0.0, "s": "a", "b": True}
    assert f.iloc(4)["s"] == ""
    assert math.isnan(TarnDFrame({"x": [float("nan")]}).iloc(0)["x"])
    assert TarnDFrame.from_records([{}]).iloc(0) == {}
    assert five()[["i", "i"]].iloc(0) == {"i": 0.0}


@pytest.mark.parametrize("rows, call, message", [
    (3, lambda f: f.take([0, 5, -9]), "row index 5 out of range for a frame with 3 rows"),
    (3, lambda f: f.iloc(-4), "row index -4 out of range for a frame with 3 rows"),
    (0, lambda f: f.iloc(0), "row index 0 out of range for a frame with 0 rows"),
    (0, lambda f: f.take([0]), "row index 0 out of range for a frame with 0 rows"),
    (3, lambda f: f.take([-(2**63)]), f"row index {-(2**63)} out of range for a frame with 3 rows"),
])
def test_out_of_range(rows, call, message):
    f = TarnDFrame({"a": list(range(rows))})
    with pytest.raises(IndexError) as err:
        call(f)
    assert str(err.value) == message
    assert f.iloc(-3) == {"a": 0.0} if rows == 3 else True


@pytest.mark.parametrize("call, error, name", [
    (lambda f: f.head(-1), OverflowError, "n"),
    (lambda f: f.head(2.5), TypeError, "n"),
    (lambda f: f.tail(2**64), OverflowError, "n"),
    (lambda f: f.take("01"), TypeError, "indices"),
    (lambda f: f.take([1.0]), TypeError, "indices"),
    (lambda f: f.take(3), TypeError, "indices"),
    (lambda f: f.take([2**63]), OverflowError, "indices"),
    (lambda f: f.take([np.True_]), TypeError, "indices"),
    (lambda f: f.take(np.array([True, False])), TypeError, "indices"),
    (lambda f: f.take(np.array([1.0])), TypeError, "indices"),
    (lambda f: f.iloc("0"), TypeError, "idx"),
    (lambda f: f.iloc(2**64), OverflowError, "idx"),
])
def test_bad_arguments(call, error, name):
    with pytest.raises(error, match=f"^argument '{name}': "):
        call(five())


def test_long_take_equals_python_gather():
    n = 120_000
    f = TarnDFrame({"x": [i * 0.5 for i in range(n)], "s": [f"k{i % 97}" for i in range(n)]})
    positions = [(i * 7919) % n for i in range(n)]
    got = f.take(positions)
    assert got["x"] == [p * 0.5 for p in positions]
    assert got["s"] == [f"k{p % 97}" for p in positions]


@pytest.mark.parametrize("dtype", [np.int8, np.int16, np.int32, np.int64, np.uint8, np.uint16, np.uint32, np.uint64])
def test_take_reads_numpy_integers(dtype):
    f = five()
    assert f.take(np.array([2, 0, 2], dtype=dtype))["i"] == [2.0, 0.0, 2.0]
    assert f.take([dtype(4), 1])["s"] == ["", "b"]
    # A strided view reads the elements it shows.
    assert f.take(np.array([4, 9, 3, 9], dtype=dtype)[::2])["i"] == [4.0, 3.0]


def test_take_of_argsort_and_out_of_range_numpy_positions():
    f = TarnDFrame({"v": [3.0, 1.0, 2.0]})
    order = np.argsort(np.array(f["v"]))
    assert f.take(order)["v"] == [1.0, 2.0, 3.0]
    assert f.take(list(order))["v"] == [1.0, 2.0, 3.0]
    assert f.take(np.array([-1]))["v"] == [2.0]
    with pytest.raises(IndexError, match="row index 3 out of range for a frame with 3 rows"):
        f.take(np.array([0, 3], dtype=np.uint64))
