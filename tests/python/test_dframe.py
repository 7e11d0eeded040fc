"""The data frame: construction, typing of Python values, extent and indexing."""
import json
import math

import pytest

import tarnwick
from tarnwick import TarnDFrame


def test_extent_of_frames():
    cases = [
        ({}, 0, (0, 0), 0, True, []),
        ({"a": []}, 0, (0, 1), 0, True, ["a"]),
        ({"a": [1, 2, 3], "b": ["x", "y", "z"]}, 3, (3, 2), 6, False, ["a", "b"]),
    ]
    for columns, length, shape, size, empty, names in cases:
        f = TarnDFrame(columns)
        assert (len(f), f.shape, f.size, f.ndim, f.empty, f.columns()) == (length, shape, size, 2, empty, names)


def test_object_rule_types_columns():
    f = TarnDFrame({
        "flags": [True, False], "ints": [1, 2], "with_none": [1, None], "texts": ["a", ""],
        "mixed_flag": [True, "false"], "num_text": [1.5, "2"], "flag_num": [True, 2.5], "nan": [float("nan"), 1],
        "huge": [10**400, 1], "obj": [object.__new__(type("Bad", (), {"__str__": lambda s: 1 / 0})), 2],
    })
    assert f["flags"] == [True, False]
    assert f["ints"] == [1.0, 2.0] and all(type(v) is float for v in f["ints"])
    assert f["with_none"] == ["1", "None"]
    assert f["texts"] == ["a", ""]
    assert f["mixed_flag"] == [True, False]
    assert f["num_text"] == [1.5, 2.0]
    assert f["flag_num"] == [1.0, 2.5]
    assert math.isnan(f["nan"][0])
    assert f["huge"] == [math.inf, 1.0]  # text path, then read back as a number text
    # A str() that raises gives the empty text, a missing cell once typed.
    assert math.isnan(f["obj"][0]) and f["obj"][1] == 2.0


def test_numpy_values_follow_the_object_rule():
    np = pytest.importorskip("numpy")
    f = TarnDFrame({"a": np.array([1.5, 2.0]), "b": [np.bool_(True), np.bool_(False)], "c": [np.int64(3), np.float32(0.5)]})
    assert f["a"] == [1.5, 2.0]
    assert f["b"] == [True, False]
    assert f["c"] == [3.0, 0.5]


def test_numpy_arrays_give_the_columns_of_their_elements():
    # Arrays and memory views are read through their buffer; every one gives
    # the column its elements give one by one.
    np = pytest.importorskip("numpy")
    arrays = [
        np.array([1.5, np.nan, -0.0, np.inf]), np.array([0.1, 3e38], dtype=np.float32),
        np.array([2**63 - 1, -2**63, 2**53 + 1]), np.array([1, -7], dtype=np.int32),
        np.array([2**64 - 1, 5], dtype=np.uint64), np.array([255, 0], dtype=np.uint8),
        np.array([True, False]), np.array([], dtype=bool), np.array([], dtype=float),
        np.arange(10.0)[::3], np.array([True, False, True])[::-1], memoryview(np.array([4, 5], dtype=np.int16)),
        memoryview(b"ab"), np.array([[1.0, 2.0]]), np.array([1.0, 2.0], dtype=np.float16), np.array(["x", "y"]),
    ]
    for values in arrays:
        want = TarnDFrame({"v": list(values)})
        got = TarnDFrame({"v": values})
        assert got.dtypes() == want.dtypes(), values
        assert json.dumps(got["v"]) == json.dumps(want["v"]), values


def test_shorter_columns_are_completed_with_missing_cells():
    f = TarnDFrame({"n": [1.0], "s": ["x"], "b": [True], "long": [1, 2, 3]})
    assert len(f) == 3
    assert f["n"][0] == 1.0 and all(math.isnan(v) for v in f["n"][1:])
    assert f["s"] == ["x", "", ""]
    assert f["b"] == [True, False, False]


def test_indexing():
    f = TarnDFrame({"a": [1, 2, 3], "b": ["x", "y", "z"]})
    assert f["a"] == [1.0, 2.0, 3.0]
    assert f[["b", "a"]].columns() == ["b", "a"]
    assert f[("a",)].shape == (3, 1)
    repeated = f[["a", "a"]]
    assert repeated.columns() == ["a", "a"] and repeated.shape == (3, 2)
    for key in [1, 2.5, slice(1), [1], ["a", 2]]:
        with pytest.raises(TypeError, match=r"^expected str or list\[str\]$"):
            f[key]
    for key in ["q", ["a", "q"]]:
        with pytest.raises(KeyError, match="no column 'q'"):
            f[key]
    names = f.columns()
    names.append("c")
    assert f.columns() == ["a", "b"]


@pytest.mark.parametrize("columns, message", [
    ([("a", [1])], "argument 'columns': 'list' object cannot be converted to 'PyDict'"),
    ({"a": "xy"}, "Can't extract `str` to `Vec`"),
    ({"a": 5}, "'int' object cannot be converted to 'Sequence'"),
    ({1: [1]}, "'int' object cannot be converted to 'PyString'"),
])
def test_constructor_refuses(columns, message):
    with pytest.raises(TypeError) as err:
        TarnDFrame(columns)
    assert str(err.value) == message


def test_dict_changed_while_read():
    d = {"a": [1, 2]}

    class Grow:
        def __float__(self):
            d["z" + str(len(d))] = [1]
            return 1.0

    d["b"] = [Grow(), 2]
    f = TarnDFrame(d)
    assert f.columns() == ["a", "b"] and f["b"] == [1.0, 2.0]


def test_docs_records_are_listed():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name in ["TarnDFrame", "TarnDFrame.from_csv"]:
        assert docs[name]["category"] == "data_method"
        assert docs[name]["file"] == "canvas/dframe.md"
    extent = {
        "TarnDFrame.shape": ("Returns (rows, columns).", "Renvoie (lignes, colonnes)."),
        "TarnDFrame.columns": ("Lists column names in order.", "Liste les noms de colonnes dans l'ordre."),
        "TarnDFrame.ndim": ("Always 2 for a TarnDFrame.", "Toujours 2 pour un TarnDFrame."),
        "TarnDFrame.empty": ("True if the frame has no rows or no columns.",
                             "Vrai si le frame n'a aucune ligne ou aucune colonne."),
        "TarnDFrame.size": ("Total cell count (rows times columns).", "Nombre total de cellules (lignes fois colonnes)."),
    }
    for name, (en, fr) in extent.items():
        assert (docs[name]["en"], docs[name]["fr"], docs[name]["category"]) == (en, fr, "data_method")


def test_builder_signature():
    assert tarnwick.DFrameBuilder.__text_signature__ == "()"
