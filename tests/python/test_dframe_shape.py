"""Transpose, dtypes and memory estimates."""
import pytest

from tarnwick import TarnDFrame


def test_transpose():
    f = TarnDFrame({"a": [1, 2.5], "b": ["x", "y"]})
    t = f.transpose()
    assert t.columns() == ["field", "row0", "row1"] and len(t) == 2
    assert t.dtypes() == {"field": "object", "row0": "object", "row1": "object"}
    assert t["field"] == ["a", "b"] and t["row0"] == ["1", "x"] and t["row1"] == ["2.5", "y"]
    by_b = f.T("b")
    assert by_b.columns() == ["field", "x", "y"] and by_b["field"] == ["a"] and by_b["y"] == ["2.5"]
    assert f.T(label_col=None).to_dicts() == t.to_dicts()
    assert TarnDFrame({"a": [], "b": []}).transpose().shape == (2, 1)
    none = TarnDFrame.from_records([{}, {}]).transpose()
    assert none.columns() == ["field", "row0", "row1"] and len(none) == 0
    only = TarnDFrame({"k": ["p", "q"]}).transpose("k")
    assert only.columns() == ["field", "p", "q"] and len(only) == 0


@pytest.mark.parametrize("columns, label, name", [
    ({"k": ["p", "p"], "v": [1, 2]}, "k", "p"),
    ({"k": ["field"], "v": [1]}, "k", "field"),
])
def test_transpose_refuses_labels_that_would_hide_data(columns, label, name):
    with pytest.raises(ValueError, match=f"'{name}'"):
        TarnDFrame(columns).transpose(label)


def test_transpose_bad_label():
    f = TarnDFrame({"a": [1]})
    with pytest.raises(KeyError, match="no column 'q'"):
        f.transpose("q")
    with pytest.raises(TypeError, match="argument 'label_col'"):
        f.T(3)


def test_dtypes_and_memory():
    f = TarnDFrame({"n": [1.0, 2, 3], "s": ["ab", "", "xyz"], "b": [True, False, True]})
    assert f.dtypes() == {"n": "float64", "s": "object", "b": "bool"}
    assert f.memory_usage() == {"n": 24, "s": 77, "b": 3} == f.estimated_size()
    assert TarnDFrame({}).dtypes() == {}
    big = TarnDFrame({"s": ["ab", "", "xyz"] * 20_000})
    assert big.memory_usage() == {"s": 77 * 20_000}
    with pytest.raises(TypeError):
        f.dtypes(1)
