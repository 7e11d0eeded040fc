"""Row filters of the frame and the table on inputs long enough to be cut into
blocks and pieces (run side by side on the worker pool), against NumPy's
boolean selection of the same cells: every kind of column, NaN in the tested
column, texts with accents and empty texts, repeated column names, and the
edges of the blocks."""
import math

import numpy as np
import pytest

from tarnwick import Table, TarnDFrame

WORDS = np.array(["", "é", "naïve", "Zoë", "plain", "日本", "ß"], dtype=object)


def cells(n, seed):
    rng = np.random.default_rng(seed)
    x = rng.normal(size=n)
    x[rng.random(n) < 0.05] = math.nan
    return {
        "x": x,
        "i": np.arange(n, dtype=float),
        "s": WORDS[rng.integers(0, len(WORDS), n)],
        "b": rng.random(n) < 0.5,
    }


def same_numbers(got, want):
    got = np.asarray(got, dtype=float)
    return got.shape == want.shape and np.array_equal(np.isnan(got), np.isnan(want)) and np.array_equal(
        got[~np.isnan(got)], want[~np.isnan(want)])


# Lengths around a word of bits (64 rows), a pick block (256 rows), 2,048
# rows, the first input cut into pieces (32,768), whole blocks of 8,192 rows
# and one row past them, and an input of many pieces with an odd tail.
SIZES = [0, 1, 63, 65, 255, 256, 257, 2047, 2048, 2049, 32767, 32768, 40_960, 40_961, 100_003]

TESTS = [
    ("filter_gt", (0.5,), lambda x: x > 0.5),
    ("filter_ge", (-0.25,), lambda x: x >= -0.25),
    ("filter_lt", (-1.0,), lambda x: x < -1.0),
    ("filter_le", (0.0,), lambda x: x <= 0.0),
    ("filter_gt", (math.inf,), lambda x: x > math.inf),   # none kept
    ("filter_ge", (-math.inf,), lambda x: x >= -math.inf),  # all but NaN
    ("filter_le", (-0.0,), lambda x: x <= -0.0),
    ("filter_lt", (math.nan,), lambda x: x < math.nan),  # none kept
]


def frame_of(c):
    return TarnDFrame({"x": c["x"], "i": c["i"], "s": list(c["s"]), "b": c["b"]})


def table_of(c):
    return Table({"x": c["x"].tolist(), "i": c["i"].tolist(), "s": list(c["s"]), "b": c["b"].tolist()})


# Each maker with the way its result gives a column's cells as a list.
MAKERS = [(frame_of, lambda f, name: list(f[name])), (table_of, lambda t, name: t.column(name))]


@pytest.mark.parametrize("make, column", MAKERS, ids=["frame", "table"])
@pytest.mark.parametrize("n", SIZES)
@pytest.mark.parametrize("method, args, keep", TESTS)
def test_filters_keep_the_cells_numpy_keeps(make, column, n, method, args, keep):
    c = cells(n, n + 7)
    with np.errstate(invalid="ignore"):
        mask = keep(c["x"])
    got = getattr(make(c), method)("x", *args)
    assert got.columns() == ["x", "i", "s", "b"]
    assert same_numbers(column(got, "x"), c["x"][mask])
    assert same_numbers(column(got, "i"), c["i"][mask])
    assert column(got, "s") == list(c["s"][mask])
    assert column(got, "b") == c["b"][mask].tolist()


@pytest.mark.parametrize("n", [1, 2049, 100_003])
def test_frame_row_choosers_by_flags_match_numpy(n):
    c = cells(n, 5)
    f = frame_of(c)
    with np.errstate(invalid="ignore"):
        between = (c["x"] >= -0.5) & (c["x"] <= 0.75)
    got = f.between("x", -0.5, 0.75)
    assert same_numbers(got["i"], c["i"][between]) and list(got["s"]) == list(c["s"][between])
    texts = np.isin(c["s"], ["é", "日本"])
    got = f.filter_in("s", ["é", "日本"])
    assert same_numbers(got["i"], c["i"][texts]) and list(got["b"]) == c["b"][texts].tolist()
    present = ~np.isnan(c["x"]) & (c["s"] != "")
    got = f.dropna()
    assert same_numbers(got["i"], c["i"][present]) and list(got["s"]) == list(c["s"][present])


@pytest.mark.parametrize("n", [1, 2049, 100_003])
def test_table_filters_by_text_match_numpy(n):
    c = cells(n, 9)
    t = Table({"i": c["i"].tolist(), "s": list(c["s"]), "b": c["b"].tolist()})
    for got, mask in [(t.filter_eq("s", "naïve"), c["s"] == "naïve"),
                      (t.filter_in("s", ["", "ß"]), np.isin(c["s"], ["", "ß"]))]:
        assert got.nrows == int(mask.sum())
        assert got.column("i") == c["i"][mask].tolist()
        assert got.column("s") == list(c["s"][mask])
        assert got.column("b") == c["b"][mask].tolist()


def test_one_column_and_repeated_names():
    x = np.linspace(-1, 1, 40_001)
    one = TarnDFrame({"x": x}).filter_gt("x", 0.0)
    assert same_numbers(one["x"], x[x > 0.0])
    t = Table({"x": x.tolist()}).filter_le("x", 0.0)
    assert t.column("x") == x[x <= 0.0].tolist()


def test_table_with_a_mixed_column_keeps_each_cells_kind():
    n = 5000
    x = np.arange(n, dtype=float)
    mixed = [i if i % 3 else f"t{i}" for i in range(n)]
    t = Table({"x": x.tolist(), "m": mixed})
    got = t.filter_gt("x", 2500.5)
    assert got.column("m") == mixed[2501:]
    assert got.column("x") == x[2501:].tolist()


@pytest.mark.parametrize("make, column", MAKERS, ids=["frame", "table"])
@pytest.mark.parametrize("n", [1, 2049, 40_961])
def test_a_filter_that_keeps_every_row_gives_the_cells_unchanged(make, column, n):
    c = cells(n, 3)
    got = make(c).filter_ge("i", 0.0)
    assert got.columns() == ["x", "i", "s", "b"]
    assert same_numbers(column(got, "x"), c["x"]) and same_numbers(column(got, "i"), c["i"])
    assert column(got, "s") == list(c["s"]) and column(got, "b") == c["b"].tolist()


@pytest.mark.parametrize("n", [2049, 100_003])
def test_a_frame_tested_by_a_flag_column_keeps_its_flags(n):
    # The tested column is read as numbers (true as 1); its kept cells stay
    # flags.
    c = cells(n, 4)
    got = frame_of(c).filter_gt("b", 0.5)
    assert list(got["b"]) == [True] * int(c["b"].sum())
    assert same_numbers(got["i"], c["i"][c["b"]]) and list(got["s"]) == list(c["s"][c["b"]])
