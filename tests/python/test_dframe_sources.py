"""Frames from row records, from pandas, and from the builder."""
import math

import pytest

from tarnwick import DFrameBuilder, TarnDFrame


def test_from_records():
    assert TarnDFrame.from_records([]).shape == (0, 0)
    assert TarnDFrame.from_records([{}, {}]).shape == (2, 0)
    f = TarnDFrame.from_records(({"a": 1}, {"b": "x", "a": 2}, {"b": None}))
    assert f.columns() == ["a", "b"]
    assert f["a"][:2] == [1.0, 2.0] and math.isnan(f["a"][2])
    assert f["b"] == ["", "x", "None"]
    flags = TarnDFrame.from_records([{"f": True}, {}])
    assert flags["f"] == [True, False]


@pytest.mark.parametrize("records, message", [
    ("ab", "argument 'records': Can't extract `str` to `Vec`"),
    ({"a": 1}, "argument 'records': 'dict' object cannot be converted to 'Sequence'"),
    ([{"a": 1}, 3], "argument 'records': 'int' object cannot be converted to 'PyDict'"),
    ([{1: 1}], "'int' object cannot be converted to 'PyString'"),
])
def test_from_records_refuses(records, message):
    with pytest.raises(TypeError) as err:
        TarnDFrame.from_records(records)
    assert str(err.value) == message


def test_from_pandas_round_values():
    pd = pytest.importorskip("pandas")
    df = pd.DataFrame({"n": [1, 2, 3], "x": [0.5, float("nan"), 2.0], "s": ["a", "", "c"],
                       "b": [True, False, True]})
    f = TarnDFrame.from_pandas(df)
    assert f.columns() == ["n", "x", "s", "b"]
    assert f["n"] == [1.0, 2.0, 3.0]
    assert f["x"][0] == 0.5 and math.isnan(f["x"][1])
    assert f["s"] == ["a", "", "c"]
    assert f["b"] == [True, False, True]
    with pytest.raises(TypeError):
        TarnDFrame.from_pandas(pd.DataFrame({1: [1]}))


def test_from_pandas_refuses():
    class ListDict:
        def to_dict(self, orient):
            return [orient]

    with pytest.raises(TypeError, match="'list' object cannot be converted to 'PyDict'"):
        TarnDFrame.from_pandas(ListDict())
    with pytest.raises(AttributeError):
        TarnDFrame.from_pandas(3)


def test_builder():
    assert DFrameBuilder().build().shape == (0, 0)
    b = DFrameBuilder()
    assert b.column("a", [1]) is b
    b.column("b", [2])
    before = b.build()
    b.column("a", ["x", "y"])
    after = b.build()
    assert after.columns() == ["a", "b"] and len(after) == 2
    assert after["a"] == ["x", "y"]
    assert after["b"][0] == 2.0 and math.isnan(after["b"][1])  # completed with a missing cell
    assert before["a"] == [1.0]
    three = DFrameBuilder().column("a", [1, 2, 3]).column("b", [4]).build()
    assert len(three) == 3 and three["b"][0] == 4.0 and all(math.isnan(v) for v in three["b"][1:])


def test_builder_refuses():
    b = DFrameBuilder()
    with pytest.raises(TypeError):
        DFrameBuilder(1)
    with pytest.raises(TypeError, match="Can't extract `str` to `Vec`"):
        b.column("a", "xyz")
    with pytest.raises(TypeError, match="argument 'name'"):
        b.column(1, [1])
    assert b.build().shape == (0, 0)


def test_builder_reentered_from_a_value_conversion():
    b = DFrameBuilder().column("a", [1])
    seen = []

    class Sneaky:
        def __float__(self):
            for call in (lambda: b.column("z", [1]), b.build):
                try:
                    call()
                except RuntimeError as e:
                    seen.append(str(e))
            return 1.0

    b.column("c", [Sneaky()])
    assert len(seen) == 2
    assert b.build().columns() == ["a", "c"]
