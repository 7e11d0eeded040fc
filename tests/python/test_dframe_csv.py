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
    # Blank lines make no rows; a CR alone ends a record.
    (b"a,b\n1,x\n\n2,y\n", ["a", "b"], 2, {"a": [1.0, 2.0], "b": ["x", "y"]}),
    (b"a\r\n1\r\n\r\n", ["a"], 1, {"a": [1.0]}),
    (b"a\r\nx\r\r\n", ["a"], 1, {"a": ["x"]}),
    (b"\nx\n1\n", ["x"], 1, {"x": [1.0]}),
    (b"a,,b,\n1,2,3,4\n", ["a", "", "b", ""], 1, None),
    (b"a,a\n1,2\n", ["a", "a"], 1, {"a": [2.0]}),
    (b"\xef\xbb\xbfa\n1\n", ["\ufeffa"], 1, {"\ufeffa": [1.0]}),
    (b"a\n\xff\xfeb\n", ["a"], 1, {"a": ["\ufffd\ufffdb"]}),
    # Invalid UTF-8 in a file the record reader cuts (for its blank line).
    (b"\xffa\n\xff\xfeb\n\nc\n", ["\ufffda"], 2, {"\ufffda": ["\ufffd\ufffdb", "c"]}),
    (b"f,g\nTrue,1\n,2\nFALSE,3\n", ["f", "g"], 3, {"f": [True, False, False]}),
    (b"f\n1\n\n\n2.5\n", ["f"], 2, {"f": [1.0, 2.5]}),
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
    (b"a,b\n1,2,3\n4\n", "CSV error: record 1 (line: 2, byte: 4): found record with 3 fields, "
                         "but the previous record has 2 fields"),
    (b'a,b\n1,"2"\n3\n', "CSV error: record 2 (line: 3, byte: 10): found record with 1 fields, "
                         "but the previous record has 2 fields"),
    (b'a\n"x"\n\xffb\n', "CSV parse error: record 2 (line 3, field: 0, byte: 6): invalid utf-8: "
                         "invalid UTF-8 in field 0 near byte index 0"),
])
def test_readers_refuse(tmp_path, data, message):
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



def long_lines(shapes, n=300_000):
    """n lines: mostly the first shape, every 7th one drawn from all shapes; {i}
    is the line number, {f} a flag (true, FALSE or none) and {d} a run of dashes."""
    import random
    rng = random.Random(5)
    out = []
    for i in range(n):
        shape = shapes[rng.randrange(len(shapes))] if i % 7 == 0 else shapes[0]
        out.append(shape.replace(b"{i}", b"%d" % i).replace(b"{x}", b"%.3f" % (i / 7))
                   .replace(b"{f}", [b"true", b"FALSE", b""][i % 3]).replace(b"{d}", b"-" * (i % 5 * 9)))
    return out


def cells_of(lines, width):
    """The line rules: blank lines make no rows, a carriage return before the line feed is dropped, fields cut at
    commas."""
    rows = [line[:-1] if line.endswith(b"\r") else line for line in lines]
    fields = [row.split(b",") for row in rows if row]
    assert all(len(row) == width for row in fields)
    return [[row[j].decode("utf-8", errors="replace") for row in fields] for j in range(width)]


def test_long_files_read_in_pieces_keep_every_line(tmp_path):
    # Files of several MB with lines of every shape (CRLF, blank, invalid
    # UTF-8, no final line feed, then one): the file is read, cut and typed in
    # pieces, and every cell is what the line rules give.
    lines = long_lines([b"{i},{x},{f},t{d}", b"{i},{x},{f},t\r", b"", b"{i},\xff{x},,\xe2\x82{d}"])
    # A first row of texts keeps every column as text.
    f = read(tmp_path, b"n,x,f,t\nn,x,f,t\n" + b"\n".join(lines))
    texts = cells_of([b"n,x,f,t"] + lines, 4)
    assert [f[name] for name in ["n", "x", "f", "t"]] == texts
    # Numbers (an empty cell NaN) and flags (an empty cell false) are typed.
    lines = long_lines([b"{i},{x},{f}", b"{i},{x},{f}\r", b"", b"{i},,{f}"])
    g = read(tmp_path, b"n,x,f\n" + b"\n".join(lines) + b"\n")
    texts = cells_of(lines, 3)
    assert [same(g[name], [float(t) if t else NAN for t in texts[j]]) for j, name in enumerate("nx")] == [True] * 2
    assert g["f"] == [t == "true" for t in texts[2]]
    # One text in the last row makes its column text.
    h = read(tmp_path, b"n,x,f\n" + b"\n".join(lines) + b"\n7,x7,\n")
    assert h["x"][-1] == "x7" and h["x"][:3] == texts[1][:3] and h.dtypes()["x"] == "object"
    # A short or long row anywhere refuses the file, naming that row.
    for ragged in [b"7", b"7,8,,9"]:
        at = len(lines) * 2 // 3
        with pytest.raises(IOError, match=rf"^CSV error: record {at - lines[:at].count(b'') + 1} .*found record "
                                          rf"with {ragged.count(b',') + 1} fields, but the previous record has 3"):
            read(tmp_path, b"n,x,f\n" + b"\n".join(lines[:at] + [ragged] + lines[at:]) + b"\n")
