"""Column selection and editing; kept columns are shared, the source never changes."""
import math

import pytest

from tarnwick import TarnDFrame


def abc():
    return TarnDFrame({"a": [1, 2], "b": ["x", "y"], "c": [True, False]})


def test_column_readers():
    f = TarnDFrame({"flag": [True, False], "t": ["1.5", "x"], "n": [float("nan"), 2]})
    assert f.column("flag") == [True, False]
    assert f.column_f64("flag") == [1.0, 0.0]
    assert f.column_str("flag") == ["true", "false"]
    assert f.column_f64("t")[0] == 1.5 and math.isnan(f.column_f64("t")[1])
    assert f.column_str("n") == ["", "2"]
    for reader in (f.column, f.column_f64, f.column_str):
        with pytest.raises(KeyError, match="no column 'zz'"):
            reader("zz")


def test_select():
    f = abc()
    assert f.select(["b", "a"]).columns() == ["b", "a"]
    assert f.select([]).shape == (2, 0)
    assert f.select(["a", "a"]).columns() == ["a", "a"]
    with pytest.raises(TypeError, match="argument 'names'"):
        f.select("ab")
    with pytest.raises(KeyError, match="no column 'q'"):
        f.select(["a", "q"])


@pytest.mark.parametrize("pattern, names", [
    ("^x", ["xa", "xb"]),
    ("x", ["xa", "bx", "xb"]),
    ("", ["xa", "bx", "xb", "c"]),
    ("zz", []),
    ("b$", ["xb"]),
])
def test_filter_columns(pattern, names):
    f = TarnDFrame({"xa": [1], "bx": [2], "xb": [3], "c": [4]})
    assert f.filter_columns(pattern).columns() == names
    assert f.columns_like(pattern).columns() == names
    assert len(f.filter_columns(pattern)) == 1


def test_hostile_and_bad_patterns():
    f = abc()
    with pytest.raises(ValueError, match="missing \\)"):
        f.filter_columns("(")
    with pytest.raises(ValueError, match=r"^Compiled regex exceeds size limit of \d+ bytes\.$"):
        f.filter_columns("\\pL{1000}")
    # Linear time: a pattern that backtracking engines take forever on.
    g = TarnDFrame({"a" * 40 + "!": [1]})
    assert g.filter_columns("^(a+)+$").columns() == []
    with pytest.raises(ValueError):
        f.filter_columns("(" * 100_000)
    with pytest.raises(TypeError, match="argument 'pattern'"):
        f.filter_columns(1)


def test_select_dtypes():
    f = abc()
    cases = {"float64": ["a"], "object": ["b"], "bool": ["c"], "Float64": [], "int64": []}
    for word, names in cases.items():
        assert f.select_dtypes(word).columns() == names


def test_rename():
    f = abc()
    assert f.rename({"a": "x", "q": "z"}).columns() == ["x", "b", "c"]
    assert f.rename({"a": "x"})["x"] == [1.0, 2.0]
    assert f.rename({}).columns() == ["a", "b", "c"]
    assert f.rename({"a": "b", "b": "a"})["a"] == ["x", "y"]
    for mapping in ({"a": "b"}, {"a": "z", "c": "z"}):
        with pytest.raises(ValueError, match="'[bz]'"):
            f.rename(mapping)
    with pytest.raises(TypeError, match="argument 'mapping'"):
        f.rename({"a": 1})


def test_assign_and_insert():
    f = abc()
    replaced = f.assign("a", [5, 6])
    assert replaced.columns() == ["a", "b", "c"] and replaced["a"] == [5.0, 6.0]
    assert f.assign("d", ["p", "q"]).columns() == ["a", "b", "c", "d"]
    assert f["a"] == [1.0, 2.0]
    moved = f.insert(0, "c", [1, 1])
    assert moved.columns() == ["c", "a", "b"] and moved["c"] == [1.0, 1.0]
    assert f.insert(1, "d", [0, 0]).columns() == ["a", "d", "b", "c"]
    assert f.insert(99, "d", [0, 0]).columns() == ["a", "b", "c", "d"]
    with pytest.raises(OverflowError):
        f.insert(-1, "d", [0, 0])
    assert TarnDFrame({}).assign("v", [1, 2, 3, 4, 5]).shape == (5, 1)
    longer = f.assign("d", [1, 2, 3])
    assert len(longer) == 3 and longer["b"] == ["x", "y", ""] and longer["c"] == [True, False, False]
    with pytest.raises(TypeError, match="^Can't extract `str` to `Vec`$"):
        f.assign("d", "xy")
    with pytest.raises(TypeError, match="'Sequence'"):
        f.insert(0, "d", 5)


def test_copy():
    f = abc()
    g = f.copy()
    assert g is not f and g.columns() == f.columns() and g.shape == f.shape and g.to_dicts() == f.to_dicts()
