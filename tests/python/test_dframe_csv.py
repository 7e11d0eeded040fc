"""Reading CSV files into frames: the quote-free and the quoting reader."""
import math
import os
import pathlib

import pytest

from tarnwick import TarnDFrame


def read(tmp_path, data: bytes):
    path = tmp_path / "f.csv"
    path.write_bytes(data)
    return TarnDFrame.from_csv(str(path))


def cols(f):
    return {name: f[name] for name in f.columns()}


def same(a, b):
    return len(a) == len(b) and all(x == y or (isinstance(x, float) and math.isnan(x) and math.isnan(y))
                                    for x, y in zip(a, b))


NAN = math.nan


@pytest.mark.parametrize("data, names, rows, columns", [
    (b"", [], 0, {}),
    (b"\n\n\n", [], 0, {}),
    (b"a,b\n", ["a", "b"], 0, {"a": [], "b": []}),
    (b"a,b\n1,2\n", ["a", "b"], 1, {"a": [1.0], "b": [2.0]}),
    (b"a,b\n1,x\n\n2,y\n", ["a", "b"], 3, {"a": [1.0, NAN, 2.0], "b": ["x", "", "y"]}),
    (b"a,b\n1,2,3\n4\n", ["a", "b"], 2, {"a": [1.0, 4.0], "b": [2.0, NAN]}),
    (b"a\r\n1\r\n\r\n", ["a"], 2, {"a": [1.0, NAN]}),
    (b"a\r\nx\r\r\n", ["a"], 1, {"a": ["x\r"]}),
    (b"\nx\n1\n", [""], 2, {"": ["x", "1"]}),
    (b"a,,b,\n1,2,3,4\n", ["a", "", "b", ""], 1, None),
    (b"a,a\n1,2\n", ["a", "a"], 1, {"a": [2.0]}),
    (b"\xef\xbb\xbfa\n1\n", ["\ufeffa"], 1, {"\ufeffa": [1.0]}),
    (b"a\n\xff\xfeb\n", ["a"], 1, {"a": ["\ufffd\ufffdb"]}),
    (b"f\nTrue\n\nFALSE\n", ["f"], 3, {"f": [True, False, False]}),
    (b"f\n1\n\n2.5\n", ["f"], 3, {"f": [1.0, NAN, 2.5]}),
    (b"f\n1\none\n", ["f"], 2, {"f": ["1", "one"]}),
    # With a double quote anywhere: the quoting reader.
    (b'x\n"1,5"\n', ["x"], 1, {"x": ["1,5"]}),
    (b'x\n"3"\n', ["x"], 1, {"x": [3.0]}),
    (b'\n"a",b\n\n1,"x ""y"""\r\n2,"multi\nline"\n', ["a", "b"], 2, {"a": [1.0, 2.0], "b": ['x "y"', "multi\nline"]}),
    (b'a,b\r1,"q"\r', ["a", "b"], 1, {"a": [1.0], "b": ["q"]}),
])
def test_readers(tmp_path, data, names, rows, columns):
    f = read(tmp_path, data)
    assert f.columns() == names
    assert len(f) == rows
    for name, values in (columns or {}).items():
        assert same(f[name], values), (name, f[name])


@pytest.mark.parametrize("data, message", [
    (b'a,b\n1,"2"\n3\n', "CSV error: record 2 (line: 3, byte: 10): found record with 1 fields, "
                         "but the previous record has 2 fields"),
    (b'a\n"x"\n\xffb\n', "CSV parse error: record 2 (line 3, field: 0, byte: 6): invalid utf-8: "
                         "invalid UTF-8 in field 0 near byte index 0"),
])
def test_quoting_reader_refuses(tmp_path, data, message):
    with pytest.raises(IOError) as err:
        read(tmp_path, data)
    assert str(err.value) == message


def test_bad_paths(tmp_path):
    with pytest.raises(IOError, match=r"^No such file or directory \(os error 2\)$"):
        TarnDFrame.from_csv(str(tmp_path / "missing.csv"))
    with pytest.raises(IOError, match=r"\(os error 21\)$"):
        TarnDFrame.from_csv(str(tmp_path))
    with pytest.raises(IOError, match="^file name contained an unexpected NUL byte$"):
        TarnDFrame.from_csv("a\0b")
    for bad in [pathlib.Path(tmp_path), b"x.csv", 3]:
        with pytest.raises(TypeError, match="^argument 'path': "):
            TarnDFrame.from_csv(bad)


def test_pandas_written_file_and_a_long_file(tmp_path):
    pd = pytest.importorskip("pandas")
    n = 120_000
    df = pd.DataFrame({"id": range(n), "x": [i * 0.25 for i in range(n)], "flag": [i % 3 == 0 for i in range(n)],
                       "cat": [f"c{i % 50}" for i in range(n)]})
    path = tmp_path / "p.csv"
    df.to_csv(path, index=False)
    f = TarnDFrame.from_csv(str(path))
    assert f.columns() == ["id", "x", "flag", "cat"]
    assert f["id"] == [float(i) for i in range(n)]
    assert f["x"] == df["x"].tolist()
    assert f["flag"] == df["flag"].tolist()
    assert f["cat"] == df["cat"].tolist()
    # The same file with every text quoted goes through the quoting reader.
    df.to_csv(path, index=False, quoting=1)
    q = TarnDFrame.from_csv(str(path))
    assert q["cat"] == df["cat"].tolist() and q["id"] == f["id"] and q["flag"] == f["flag"]
