"""CSV files of every awkward shape read by `Table.from_csv` and
`TarnDFrame.from_csv`, compared with answers pinned from an earlier build
(csv_pinned.json beside this file): the same columns, types, cells to the bit
and the same fault texts with their records, lines and bytes. Large files are
read in parallel pieces, so the cases include faults, stray quotes and late
texts far into files of several megabytes.

To pin the answers again from the build installed in an interpreter:
    python tests/python/test_csv_pinned.py --pin
"""
import hashlib
import json
import math
import os
import random
import struct
import sys
import subprocess

import pytest

PINNED = os.path.join(os.path.dirname(__file__), "csv_pinned.json")


def lines(shape, n, seed=1):
    """n lines from a line shape with {i} (the line number), {x} (a 17-digit
    float), {w} (a word) filled in."""
    rng = random.Random(seed)
    words = ["alpha", "beta", "gamma", "delta", "é-accent", "x y"]
    out = []
    for i in range(n):
        out.append(shape.replace(b"{i}", b"%d" % i).replace(b"{x}", repr(rng.uniform(-1e3, 1e3)).encode())
                   .replace(b"{w}", words[i % len(words)].encode()))
    return b"".join(out)


def big(shape, n=120_000, seed=1):
    return lines(shape, n, seed)


def cases():
    """name -> the file's bytes, made when asked for."""
    c = {
        "empty": lambda: b"",
        "line feeds only": lambda: b"\n\n\n",
        "header only": lambda: b"a,b\n",
        "header only, no line end": lambda: b"a,b",
        "one row": lambda: b"a,b\n1,x\n",
        "one row, no line end": lambda: b"a,b\n1,x",
        "bom and crlf": lambda: b"\xef\xbb\xbfid,n\r\n1,2\r\n3,4\r\n",
        "lone cr": lambda: b"a,b\r1,2\r3,4\r",
        "crlf twice at the end": lambda: b"a\r\n1\r\n\r\n",
        "blank lines": lambda: b"a,b\n\n1,2\n\r\n\n3,4\n\n",
        "leading blank line": lambda: b"\na,b\n1,2\n",
        "quoted commas and line breaks": lambda: b'a,b\n"x,\ny",2\n"say ""hi""",3\n',
        "text after a closing quote": lambda: b'a,b\n"x"tail,1\n"3"4,2\n',
        "quote inside an unquoted field": lambda: b'a,b\nq"r,1\n2,s"\n',
        "unterminated quote": lambda: b'a,b\n1,"x\n2,3\n',
        "unterminated quote in the header": lambda: b'"a,b\n1,2\n',
        "quoted empty fields": lambda: b'a,b\n"",""\n,\n',
        "more fields": lambda: b"a,b\n1,2,3\n",
        "fewer fields": lambda: b"a,b\n1\n",
        "ragged late": lambda: b"a,b\n1,2\n3,4\n5\n6,7\n",
        "ragged after a quoted line break": lambda: b'a,b\n"1\n",2\n\n5\n',
        "invalid utf-8 in a field": lambda: b"a,b\n1,x\xffy\n",
        "invalid utf-8 in a quoted field": lambda: b'a,b\n1,"x\xc3"\n',
        "invalid utf-8 in the header": lambda: b"ok,\xc3\n1,2\n",
        "cut utf-8 at the end": lambda: b"a\nx\xe2\x82",
        "valid utf-8": lambda: "a,b\nété,1\n日本,2\n".encode(),
        "thousands commas": lambda: b'n,v\n"1,234",5\n"12,345,678.5",6\n1234,"7,000"\n',
        "one column quoted": lambda: b'"v"\n"1"\n""\n"2.5"\n',
        "one row, one column": lambda: b"v\n1",
        "accents quoted, crlf inside": lambda: '"nom","ville"\r\n"Zoë","Montréal\r\nQuébec"\r\n"Ærø",""\r\n'.encode(),
        "repeated names": lambda: b"a,a,b\n1,x,2\n3,y,4\n",
        "repeated numeric names": lambda: b"a,b,a\n1,x,2\n3,y,4\n",
        "empty header names": lambda: b"a,,b,\n1,2,3,4\n",
        "leading space": lambda: b"v\n 1\n2\n",
        "flags": lambda: b"f,g\nTrue,1\n,2\nFALSE,\n",
        "flags and numbers": lambda: b"f\ntrue\n1\n",
        "numbers and empties": lambda: b"x\n1\n\n2.5\n",
        "all empty": lambda: b"x,y\n,\n,\n",
        "nan texts": lambda: b"v\nnan\nNaN\n-nan\n+NAN\ninf\n-Infinity\nINFINITY\n+inf\n",
        "signed zeros": lambda: b"v\n0\n-0\n+0\n-0.0\n0e5\n-0e-5\n.0\n0.\n",
        "big integers": lambda: b"v\n9007199254740993\n9007199254740992\n18446744073709551615\n99999999999999999999\n"
                        b"-9223372036854775808\n123456789012345678901234567890\n",
        "17-digit decimals": lambda: b"v\n0.30000000000000004\n-0.13210486329277433\n2.9999999999999996\n"
                             b"1.2345678901234567e-05\n9.999999999999999e22\n1.7976931348623157e308\n",
        "20-digit and longer decimals": lambda: b"v\n0.10000000000000000555\n1.00000000000000000000000001\n"
                                        b"3.14159265358979323846264338327950288\n0.000000000000000000001234567890123\n",
        "halfway decimals": lambda: b"v\n9007199254740993.0\n9007199254740992.5\n1.00000000000000011102230246251565\n"
                            b"0.500000000000000166533453693773481063544750213623046875\n",
        "denormals": lambda: b"v\n4.9406564584124654e-324\n5e-324\n2.2250738585072011e-308\n2.2250738585072014e-308\n"
                     b"1e-310\n-3e-320\n",
        "overflow and underflow": lambda: b"v\n1e309\n-1e400\n1.7976931348623159e308\n1e-400\n-1e-999\n"
                                  b"0.000e99999\n1e99999999999999999999\n",
        "exponent forms": lambda: b"v\n1e5\n1E+5\n1e-5\n2.5e0\n.5e1\n5.e-1\n00012\n",
        "not numbers": lambda: b"v\n1e\n.\n+\n-\n1_000\n0x10\n1;5\n--1\n",
        "a number then a text": lambda: b"v\n1\n2\nx\n",
        "a text then numbers": lambda: b"v\nx\n1\n2\n",
        "huge field": lambda: b"a,b\n" + b"x" * 3_000_000 + b",1\n2,3\n",
        "huge quoted field": lambda: b'a,b\n"' + b"y,\n" * 1_000_000 + b'",1\n2,3\n',
        # Several megabytes: read in parallel pieces.
        "big quote-free": lambda: b"id,name,x,y\n" + big(b"{i},{w},{x},{x}\n"),
        "big quoted": lambda: b'"id","name","x","y"\n' + big(b'"{i}","{w}","{x}","{x}"\n'),
        "big crlf": lambda: b"id,name,x\r\n" + big(b"{i},{w},{x}\r\n"),
        "big with a text on the last row": lambda: b"id,x\n" + big(b"{i},{x}\n") + b"7,late\n",
        "big with an empty cell on the last row": lambda: b"id,x\n" + big(b"{i},{x}\n") + b"7,\n",
        "big with a flag on the last row": lambda: b"id,f\n" + big(b"{i},true\n") + b"7,x\n",
        "big with a ragged row late": lambda: b"id,x\n" + big(b"{i},{x}\n") + b"1,2,3\n" + big(b"{i},{x}\n", 5000),
        "big with invalid utf-8 late": lambda: b"id,x\n" + big(b"{i},{x}\n") + b"1,\xff\n" + big(b"{i},{x}\n", 5000),
        "big with a stray quote": lambda: b"id,x\n" + big(b"{i},{x}\n", 60_000) + b'1,a"b\n' + big(b"{i},{x}\n", 60_000),
        "big with stray quotes and a ragged row": lambda: b"id,x\n" + big(b"{i},{x}\n", 60_000) + b'1,a"b\n'
                                                  + big(b"{i},{x}\n", 30_000) + b"1\n" + big(b"{i},{x}\n", 30_000),
        "big with quoted line breaks": lambda: b"id,t\n" + big(b'{i},"{w}\n{w}"\n'),
        "big with an unterminated quote late": lambda: b"id,t\n" + big(b"{i},{w}\n") + b'1,"open\n' + big(b"{i},{w}\n", 5000),
        "big with blank lines": lambda: b"id,x\n" + big(b"{i},{x}\n\n"),
        "big quote-free ragged": lambda: b"id,x,y\n" + big(b"{i},{x}\n") + big(b"{i},{x},{x},{x}\n", 1000),
        "big quote-free invalid utf-8": lambda: b"id,t\n" + big(b"{i},\xff{w}\n"),
    }
    return c


def cell(v):
    if isinstance(v, float):
        return "f" + struct.pack("<d", v).hex()
    if isinstance(v, bool):
        return "b" + str(v)
    return "s" + v


def outcome(reader, path):
    """Columns with their cells (and types), or the fault, as one JSON-ready value."""
    from tarnwick import Table, TarnDFrame
    try:
        t = Table.from_csv(path) if reader == "Table" else TarnDFrame.from_csv(path)
    except Exception as e:  # noqa: BLE001 (the fault is the answer)
        return {"fault": f"{type(e).__name__}: {e}"}
    names = t.columns()
    out = {"names": names, "rows": len(t)}
    out["columns"] = {name: [cell(v) for v in (t.column(name) if reader == "Table" else t[name])] for name in names}
    if reader == "TarnDFrame":
        out["dtypes"] = t.dtypes()
    # Small answers are kept whole (a failure shows them), large ones by digest.
    text = json.dumps(out, sort_keys=True, ensure_ascii=False)
    if len(text) < 4000:
        return out
    return {"rows": out["rows"], "names": names, "sha256": hashlib.sha256(text.encode()).hexdigest()}


def answers(name, directory):
    path = os.path.join(directory, "f.csv")
    with open(path, "wb") as f:
        f.write(cases()[name]())
    return {reader: outcome(reader, path) for reader in ["Table", "TarnDFrame"]}


@pytest.fixture(scope="module")
def pinned():
    with open(PINNED) as f:
        return json.load(f)


@pytest.mark.parametrize("name", list(cases()))
def test_answers_as_pinned(pinned, tmp_path, name):
    assert answers(name, str(tmp_path)) == pinned[name]


def read_through_a_pipe(reader, content, directory):
    """outcome() of the file's bytes handed through a pipe: read as a stream
    into memory of the reader's own rather than from the file's pages."""
    source = os.path.join(directory, "source")
    with open(source, "wb") as f:
        f.write(content)
    path = os.path.join(directory, "pipe")
    os.mkfifo(path)
    # A reader held open lets the writer open the pipe at once; the reader
    # under test then finds a writer and reads to its end. The writer is a
    # process of its own: the reading holds this one.
    held = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    try:
        end = os.open(path, os.O_WRONLY)
        writer = subprocess.Popen(["cat", source], stdout=end)
        os.close(end)
        try:
            return outcome(reader, path)
        finally:
            writer.wait()
    finally:
        os.close(held)


@pytest.mark.parametrize("reader", ["Table", "TarnDFrame"])
@pytest.mark.parametrize("name", list(cases()))
def test_a_stream_reads_as_the_file(pinned, tmp_path, name, reader):
    assert read_through_a_pipe(reader, cases()[name](), str(tmp_path)) == pinned[name][reader]


@pytest.mark.parametrize("reader", ["Table", "TarnDFrame"])
@pytest.mark.parametrize("shape", [b"{w}{w}{w}{w}{w}{w}{w}{w}\n", b'"{w}{w}{w}{w}{w}{w}{w}{w}",{i}\n'])
@pytest.mark.parametrize("n", [3, 200_000])
def test_texts_read_stay_when_the_file_is_rewritten(tmp_path, reader, shape, n):
    # Texts that are most of the file: a reader may keep the bytes it read
    # rather than copy each text, but never the file itself.
    from tarnwick import Table, TarnDFrame
    path = tmp_path / "t.csv"
    content = (b"t,i\n" if b"," in shape else b"t\n") + lines(shape, n)
    path.write_bytes(content)
    t = Table.from_csv(str(path)) if reader == "Table" else TarnDFrame.from_csv(str(path))
    texts = lambda: list(t.column("t") if reader == "Table" else t["t"])  # noqa: E731
    before = texts()
    assert before[0] == "alpha" * 8 and len(before) == n
    with open(path, "r+b") as f:
        f.write(content.replace(b"a", b"o"))
    assert texts() == before


def test_long_decimals_read_as_python_reads_them(tmp_path):
    # 17 to 21 significant digits with exponents, and the decimal forms of
    # random doubles moved by one in their last digit: every cell is the
    # double float() gives, to the bit, in both readers.
    from tarnwick import Table, TarnDFrame
    rng = random.Random(3)
    texts = []
    for _ in range(100_000):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(15, 21)))
        point = rng.randint(0, len(digits))
        text = digits[:point] + "." + digits[point:]
        if rng.random() < 0.3:
            text += f"e{rng.randint(-30, 30)}"
        texts.append(("-" if rng.random() < 0.2 else "") + text)
    for _ in range(100_000):
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(62) | (1 << 62) * rng.getrandbits(1)))[0]
        if math.isinf(x) or math.isnan(x) or x == 0:
            continue
        text = f"{x:.{rng.randint(15, 18)}e}"
        last = text.index("e") - 1
        moved = chr(ord(text[last]) + (1 if text[last] < "9" else -1))
        texts += [text, text[:last] + moved + text[last + 1:]]
    path = tmp_path / "d.csv"
    path.write_text("v\n" + "\n".join(texts) + "\n")
    want = [struct.pack("<d", float(t)) for t in texts]
    assert [struct.pack("<d", v) for v in Table.from_csv(str(path)).column("v")] == want
    assert [struct.pack("<d", v) for v in TarnDFrame.from_csv(str(path))["v"]] == want


if __name__ == "__main__" and sys.argv[1:] == ["--pin"]:
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        pins = {name: answers(name, d) for name in cases()}
    with open(PINNED, "w") as f:
        json.dump(pins, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")
