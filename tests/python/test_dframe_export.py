"""A frame handed on: to_csv into real files read back by pandas and
from_csv, to_json through json.loads and its number forms, to_records (and
its second name to_dicts)."""
import json
import math
import os
import stat

import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan


def read(path):
    with open(path, "rb") as fh:
        return fh.read().decode("utf-8")


@pytest.mark.parametrize("columns, text", [
    ({"a": [], "b": []}, "a,b\n"),
    ({"b": [1.0], "a": [2.5]}, "b,a\n1,2.5\n"),
    ({"v": [1.0, NAN, 1e16, 0.000001, -0.0, math.inf, 3.0000000001]},
     "v\n1\n\"\"\n10000000000000000\n0.000001\n0\ninf\n3\n"),
    ({"s": ["x,y", 'say "hi"', "two\nlines", "cr\rhere", "é€😀", ""], "n": [1, 2, 3, 4, 5, 6]},
     's,n\n"x,y",1\n"say ""hi""",2\n"two\nlines",3\n"cr\rhere",4\né€😀,5\n,6\n'),
    ({"s": [""]}, 's\n""\n'),
    ({"f": [True, False]}, "f\ntrue\nfalse\n"),
    ({"a,b": [1]}, '"a,b"\n1\n'),
    ({"t": ["\x01\t"]}, "t\n\x01\t\n"),
])
def test_to_csv_text(tmp_path, columns, text):
    path = tmp_path / "out.csv"
    assert TarnDFrame(columns).to_csv(str(path)) is None
    assert read(path) == text


def test_to_csv_read_back(tmp_path):
    cols = {"n": [1.5, NAN, -3.0], "s": ["a,b", 'q"', "é\nz"], "f": [True, False, True]}
    path = str(tmp_path / "back.csv")
    TarnDFrame(cols).to_csv(path)
    df = pd.read_csv(path, keep_default_na=False, na_values=[""])
    assert df["s"].tolist() == cols["s"] and df["f"].tolist() == cols["f"]
    assert df["n"].tolist()[0] == 1.5 and math.isnan(df["n"].tolist()[1])
    again = TarnDFrame.from_csv(path)
    assert again.columns() == ["n", "s", "f"] and again["s"] == cols["s"] and again["f"] == cols["f"]
    # An existing file is replaced.
    TarnDFrame({"x": [1]}).to_csv(path)
    assert read(path) == "x\n1\n"


def test_to_csv_mode_follows_umask(tmp_path):
    old = os.umask(0o027)
    try:
        path = tmp_path / "mode.csv"
        TarnDFrame({"x": [1]}).to_csv(str(path))
    finally:
        os.umask(old)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o640


def test_to_csv_errors(tmp_path):
    f = TarnDFrame({"x": [1]})
    with pytest.raises(OSError, match=r"No such file or directory \(os error 2\)"):
        f.to_csv(str(tmp_path / "missing" / "x.csv"))
    with pytest.raises(OSError, match=r"Is a directory \(os error 21\)"):
        f.to_csv(str(tmp_path))
    with pytest.raises(ValueError, match="^path contains a NUL byte$"):
        f.to_csv(str(tmp_path / "a\0b.csv"))
    with pytest.raises(TypeError, match="argument 'path'"):
        f.to_csv(None)


def test_to_csv_large_frame_in_order(tmp_path):
    # Many batches of rows: the records come out in row order.
    n = 150_000
    path = str(tmp_path / "big.csv")
    TarnDFrame({"i": list(range(n))}).to_csv(path)
    lines = read(path).split("\n")
    assert lines[0] == "i" and lines[1:-1] == [str(i) for i in range(n)] and lines[-1] == ""


@pytest.mark.parametrize("value, text", [
    (1.0, "1.0"), (1e16, "1e+16"), (0.000001, "1e-6"), (0.00001, "0.00001"), (1e15, "1000000000000000.0"),
    (2.5e-7, "2.5e-7"), (1.5e20, "1.5e+20"), (0.0, "0.0"), (-0.0, "-0.0"), (NAN, "null"), (math.inf, "null"),
    (-math.inf, "null"), (0.1, "0.1"),
])
def test_to_json_numbers(value, text):
    assert TarnDFrame({"v": [value]}).to_json() == '[{"v":' + text + "}]"


def test_to_json_layouts():
    f = TarnDFrame({"b": [1.0, 2.0], "a": ["x", 'q"\\'], "c": [True, False]})
    assert f.to_json() == '[{"a":"x","b":1.0,"c":true},{"a":"q\\"\\\\","b":2.0,"c":false}]'
    cols = '{"a":["x","q\\"\\\\"],"b":[1.0,2.0],"c":[true,false]}'
    assert f.to_json("columns") == cols and f.to_json(orient="columns") == cols
    for orient in ["index", "Columns", "records", ""]:
        assert f.to_json(orient) == f.to_json()
    assert json.loads(f.to_json()) == [{"a": "x", "b": 1.0, "c": True}, {"a": 'q"\\', "b": 2.0, "c": False}]
    empty = TarnDFrame({"a": [], "b": []})
    assert empty.to_json() == "[]" and empty.to_json("columns") == '{"a":[],"b":[]}'
    with pytest.raises(TypeError, match="argument 'orient'"):
        f.to_json(None)


def test_to_json_strings():
    texts = ["\b\t\n\f\r", "\x01\x1f", "é😀", "</script>"]
    got = TarnDFrame({"s": texts}).to_json("columns")
    assert got == '{"s":["\\b\\t\\n\\f\\r","\\u0001\\u001f","é😀","</script>"]}'
    assert json.loads(got)["s"] == texts
    # Byte order of the names, not code points read as UTF-16 or case-folded.
    assert list(json.loads(TarnDFrame({"é": [1], "z": [2], "Z": [3]}).to_json())[0]) == ["Z", "z", "é"]


def test_to_records():
    f = TarnDFrame({"b": [1.0, NAN], "a": ["x", ""], "c": [True, False]})
    got = f.to_records()
    assert [list(r) for r in got] == [["b", "a", "c"]] * 2
    assert got[0] == {"b": 1.0, "a": "x", "c": True} and got[1]["c"] is False and math.isnan(got[1]["b"])
    assert f.to_dicts()[0] == got[0]
    assert TarnDFrame({"a": []}).to_records() == []
    with pytest.raises(TypeError):
        f.to_records(1)
