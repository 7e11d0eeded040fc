"""Both CSV readers, `Table.from_csv` and `TarnDFrame.from_csv`, read every
case of the dialect's table (tests/data/csv_dialect.tsv) alike: each file as
it stands (a file without a quote takes the quote-free ways) and once more
with its first field quoted (the quoting record reader), small and repeated
into a file long enough to be read in parallel pieces."""
import json
import os
import re

import pytest

from tarnwick import Table, TarnDFrame

TABLE = os.path.join(os.path.dirname(__file__), os.pardir, "data", "csv_dialect.tsv")


def unescape(text):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "r": "\r", '"': '"', "\\": "\\"}[m.group(1)], text).encode()


def dialect_cases():
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, text, answer = line.split("\t")
            yield name, unescape(text), answer


CASES = list(dialect_cases())


def quoted(data):
    """The same file with its first field quoted, or nothing for a file without a field."""
    m = re.match(rb"[\r\n]*", data)
    start = m.end()
    if start == len(data):
        return None
    end = re.compile(rb"[,\r\n]|$").search(data, start).start()
    return data[:start] + b'"' + data[start:end] + b'"' + data[end:]


def read(reader, path):
    try:
        t = reader.from_csv(str(path))
    except OSError as e:
        return "error: " + re.sub(r", byte: \d+", "", str(e))
    names = t.columns()
    cells = [t.column(n) if reader is Table else t[n] for n in names]
    # Cells as the table states them: numbers of numeric columns, texts.
    for column in cells:
        for v in column:
            assert isinstance(v, (float, str)) and not isinstance(v, bool), (names, column)
    return [names] + [list(row) for row in zip(*cells)] if names else []


def expected(answer):
    if answer.startswith("error: "):
        return answer
    return [[float(c) if isinstance(c, (int, float)) else c for c in record] for record in json.loads(answer)]


@pytest.mark.parametrize("name, data, answer", CASES, ids=[c[0] for c in CASES])
@pytest.mark.parametrize("reader", [Table, TarnDFrame], ids=["Table", "TarnDFrame"])
def test_every_case_reads_alike_with_and_without_a_quote(tmp_path, reader, name, data, answer):
    want = expected(answer)
    path = tmp_path / "f.csv"
    for text in filter(None, [data, quoted(data)]):
        path.write_bytes(text)
        assert read(reader, path) == want, text


def split_header(data):
    """The file's text up to and including the header's line end, and the records after it."""
    end = re.compile(rb"\r\n|[\r\n]").search(data, re.match(rb"[\r\n]*", data).end())
    return (data, b"") if end is None else (data[:end.end()], data[end.end():])


# The cases that read into records (no fault): each repeated in a long file.
LONG = [c for c in CASES if not c[2].startswith("error") and split_header(c[1])[1]]


@pytest.mark.parametrize("name, data, answer", LONG, ids=[c[0] for c in LONG])
@pytest.mark.parametrize("reader", [Table, TarnDFrame], ids=["Table", "TarnDFrame"])
def test_every_case_reads_alike_in_a_long_file(tmp_path, reader, name, data, answer):
    # The case's records after the header, again and again, in a file of
    # several megabytes: pieces cut anywhere in the body read alike.
    want = expected(answer)
    head, body = split_header(data)
    if not re.search(rb"[\r\n]$", body):
        body += re.search(rb"[\r\n]+$", head).group()
    copies = 5_000_000 // len(body) + 1
    path = tmp_path / "long.csv"
    # Each column whole, as the case's records repeated give it: every cell
    # in its place and of its kind (a number of a numeric column, a text),
    # read column by column rather than record by record.
    columns = [[record[k] for record in want[1:]] * copies for k in range(len(want[0]))]
    for text in filter(None, [head + body * copies, quoted(head + body * copies)]):
        path.write_bytes(text)
        t = reader.from_csv(str(path))
        assert t.columns() == want[0]
        for name, column in zip(want[0], columns):
            got = list(t.column(name) if reader is Table else t[name])
            assert set(map(type, got)) <= {float, str}, name
            assert got == column, name
