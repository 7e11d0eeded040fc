"""Typed, shared columns: `Table` answers beside pandas (and polars where it
reads files), results that outlive their source, many threads at once, and CSV
files read in parallel pieces, good and bad."""
import gc
import math
import os
import threading

import numpy as np
import pandas as pd
import pytest

from tarnwick import Table, TarnDFrame

N = 5_000


def same(a, b):
    return len(a) == len(b) and all(x == y or (isinstance(x, float) and math.isnan(x) and math.isnan(y))
                                    for x, y in zip(a, b))


@pytest.fixture(scope="module")
def data():
    rng = np.random.default_rng(4)
    v = rng.normal(size=N).round(3)
    v[::97] = np.nan
    return {"id": list(range(N)), "v": v.tolist(), "k": [f"k{i}" for i in rng.integers(0, 40, N)],
            "c": [f"c{i}" for i in rng.integers(0, 5, N)], "flag": (rng.integers(0, 2, N) == 1).tolist()}


def test_row_operations_beside_pandas(data):
    t, df = Table(data), pd.DataFrame(data)
    for got, want in [(t.filter_gt("v", 0.5), df[df.v > 0.5]), (t.filter_le("v", -0.2), df[df.v <= -0.2]),
                      (t.filter_in("k", ["k1", "k7"]), df[df.k.isin(["k1", "k7"])]),
                      (t.filter_eq("flag", True), df[df.flag])]:
        assert all(same(got.column(name), want[name].tolist()) for name in data)
    # Ascending order is pandas' stable order with NaN first (pandas puts it
    # last); descending is its exact mirror, equal keys reversed, by design.
    asc = t.sort_by("v")
    nan_first = pd.concat([df[df.v.isna()], df[df.v.notna()].sort_values("v", kind="stable")])
    assert asc.column("id") == nan_first.id.tolist()
    assert t.sort_by("v", desc=True).column("id") == asc.column("id")[::-1]
    assert t.top_n("id", 7).column("k") == df.nlargest(7, "id").k.tolist()


def test_grouping_pivot_and_join_beside_pandas(data):
    t, df = Table(data), pd.DataFrame(data)
    groups = df.groupby("k", sort=False).v
    for word, want in [("count", groups.size()), ("min", groups.min()), ("max", groups.max())]:
        g = t.groupby_agg("k", "v", word)
        assert g.column("k") == want.index.tolist() and same(g.column("v"), [float(x) for x in want.tolist()])
    # Sums add in row order (pandas adds with compensation: the last bits may
    # differ), so NaN spreads to its group's sum, mean and median.
    for word in ["sum", "mean", "median"]:
        g = t.groupby_agg("k", "v", word)
        want = getattr(df.groupby("k", sort=False).v, word)(skipna=False)
        assert np.allclose(g.column("v"), want.to_numpy(), equal_nan=True, rtol=1e-12, atol=1e-12)
    p = t.pivot("k", "c", "id", "sum")
    want = df.pivot_table(index="k", columns="c", values="id", aggfunc="sum", fill_value=0, sort=False)
    assert p.column("k") == want.index.tolist()
    assert all(p.column(c) == [float(x) for x in want[c]] for c in want.columns)
    right = {"k": [f"k{i}" for i in range(0, 60, 3)] + ["k3"], "w": list(range(21))}
    for how in ["inner", "left"]:
        j = t.join(Table(right), "k", how)
        m = df.merge(pd.DataFrame(right), on="k", how=how, sort=False)
        assert j.column("k") == m.k.tolist() and j.column("id") == [float(x) for x in m.id]
        assert same(j.column("w"), m.w.astype(float).tolist())


def test_rolling_mean_and_ranks_beside_pandas(data):
    t, df = Table(data), pd.DataFrame(data)
    for w in [1, 3, 20]:
        got = t.rolling_mean("id", w).column(f"id_rolling{w}")
        assert got == df.id.rolling(w, min_periods=1).mean().tolist()
        # A NaN makes its windows NaN (pandas passes over it, by design) and
        # every window is summed afresh, so the rows after them are numbers.
        noisy = np.array(t.rolling_mean("v", w).column(f"v_rolling{w}"))
        has_nan = df.v.isna().rolling(w, min_periods=1).max().astype(bool).to_numpy()
        assert np.isnan(noisy[has_nan]).all()
        assert np.allclose(noisy[~has_nan], df.v.rolling(w, min_periods=1).mean().to_numpy()[~has_nan])
    ranks = t.rank("id", desc=True).column("id_rank")
    assert ranks == df.id.rank(ascending=False, method="first").tolist()


def test_results_outlive_their_sources():
    t = Table({"a": [3.0, 1.0, 2.0], "s": ["x", "y", "z"], "b": [True, False, True]})
    kept = [t.select(["s"]), t.filter_gt("a", 1.5), t.cumsum("a"), t.head(2), t.sort_by("a"), t.concat(t),
            t.join(Table({"s": ["z", "x"], "q": [1, 2]}), "s", "left"), t.groupby_agg("s", "a")]
    f = TarnDFrame({"x": [1.0, 2.0], "t": ["p", "q"]})
    bridged = f.to_table()
    piped = t.pipe(lambda copy: copy)
    del t, f
    gc.collect()
    assert kept[0].column("s") == ["x", "y", "z"]
    assert kept[1].column("s") == ["x", "z"] and kept[1].column("b") == [True, True]
    assert kept[2].column("s") == ["x", "y", "z"] and kept[2].column("a_cumsum") == [3.0, 4.0, 6.0]
    assert kept[3].column("s") == ["x", "y"] and kept[4].column("s") == ["y", "z", "x"]
    assert kept[5].column("s") == ["x", "y", "z"] * 2
    assert same(kept[6].column("q"), [2.0, math.nan, 1.0]) and kept[7].column("s") == ["x", "y", "z"]
    assert bridged.column("t") == ["p", "q"] and bridged.column("x") == [1.0, 2.0]
    assert piped.column("s") == ["x", "y", "z"]


def test_many_threads_share_tables_and_frames(data, tmp_path):
    t = Table(data)
    path = tmp_path / "q.csv"
    pd.DataFrame(data).to_csv(path, index=False, quoting=1)
    want = (t.filter_gt("v", 0).column("k"), t.groupby_agg("k", "v", "max").column("v"),
            t.sort_by("v").column("id"), TarnDFrame.from_csv(str(path)).to_table().column("k"))
    errors = []

    def work():
        try:
            for _ in range(5):
                got = (t.filter_gt("v", 0).column("k"), t.groupby_agg("k", "v", "max").column("v"),
                       t.sort_by("v").column("id"), TarnDFrame.from_csv(str(path)).to_table().column("k"))
                assert all(same(a, b) for a, b in zip(got, want))
        except Exception as e:  # noqa: BLE001 - reported below
            errors.append(e)

    threads = [threading.Thread(target=work) for _ in range(8)]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    assert errors == []


def rows_with_every_shape(n):
    """n records holding quoted commas, quoted line breaks, doubled quotes,
    empty fields and non-ASCII text, with CRLF line ends."""
    shapes = ['"a, b"', '"two\nlines"', '"say ""hi"""', "", "plain", "\u00e9t\u00e9", '"1,5"']
    return [[i, i * 0.5, shapes[i % len(shapes)], "" if i % 11 == 0 else f"t{i % 13}"] for i in range(n)]


def test_long_quoted_files_beside_pandas_and_polars(tmp_path):
    # About 5 MB: the records are found in parallel pieces.
    rows = rows_with_every_shape(120_000)
    text = "id,x,s,t\r\n" + "".join(
        f"{a},{b},{c},{d}\r\n" for a, b, c, d in rows)
    path = tmp_path / "long.csv"
    path.write_bytes(b"\xef\xbb\xbf" + text.encode())
    want = pd.read_csv(path, keep_default_na=False, dtype=str)
    t = Table.from_csv(str(path))
    assert t.columns() == ["id", "x", "s", "t"] and len(t) == len(rows)
    assert t.column("id") == [float(r[0]) for r in rows] and t.column("x") == [r[1] for r in rows]
    assert t.column("s") == want.s.tolist() and t.column("t") == want.t.tolist()
    # The frame keeps the byte order mark in its first name, and types the
    # columns by its own rule (an empty cell is a missing text).
    f = TarnDFrame.from_csv(str(path))
    assert f.columns() == ["\ufeffid", "x", "s", "t"]
    assert f["s"] == want.s.tolist() and f["t"] == want.t.tolist() and f["x"] == t.column("x")
    pl = pytest.importorskip("polars")
    p = pl.read_csv(path, infer_schema=False)
    assert f["s"] == [x or "" for x in p["s"].to_list()] and f["\ufeffid"] == [float(x) for x in p["id"]]


@pytest.mark.parametrize("content, table_says, frame_says", [
    # A NUL byte is an ordinary character of a field.
    (b"a,b\n1,x\x00y\n", {"a": [1.0], "b": ["x\x00y"]}, {"a": [1.0], "b": ["x\x00y"]}),
    # An open quote at the end runs to the end of the file.
    (b'a,b\n1,"open\n2,3\n', {"a": [1.0], "b": ["open\n2,3\n"]}, {"a": [1.0], "b": ["open\n2,3\n"]}),
    (b"a,b\n", {"a": [], "b": []}, {"a": [], "b": []}),
    (b'a,b\n"1",2,3\n', "CSV error: record 1 (line: 2, byte: 4): found record with 3 fields, "
                        "but the previous record has 2 fields", None),
    (b'a\n"\xe9"\n', "CSV parse error: record 1 (line 2, field: 0, byte: 2): invalid utf-8: "
                     "invalid UTF-8 in field 0 near byte index 0", None),
])
def test_bad_files(tmp_path, content, table_says, frame_says):
    path = tmp_path / "bad.csv"
    path.write_bytes(content)
    frame_says = table_says if frame_says is None else frame_says
    for read, says in [(Table.from_csv, table_says), (TarnDFrame.from_csv, frame_says)]:
        if isinstance(says, str):
            with pytest.raises(OSError) as err:
                read(str(path))
            assert str(err.value) == says
        else:
            got = read(str(path))
            cells = {name: (got.column(name) if isinstance(got, Table) else got[name]) for name in says}
            assert cells == says, read


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="needs FIFOs")
def test_fifo_reads_what_its_writer_sends_and_never_waits_for_one(tmp_path):
    path = tmp_path / "pipe"
    os.mkfifo(path)
    # No writer: read at once as an empty file.
    assert Table.from_csv(str(path)).columns() == [] and TarnDFrame.from_csv(str(path)).columns() == []
    # A writer that has sent its lines and gone: they are read to the end.
    keep_open = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    try:
        w = os.open(path, os.O_WRONLY)
        os.write(w, b"a\n1\n2\n")
        os.close(w)
        assert Table.from_csv(str(path)).column("a") == [1.0, 2.0]
    finally:
        os.close(keep_open)
