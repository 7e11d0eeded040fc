"""Keys matched by their text form or by their cells, on awkward keys.

`Table.join`, the frame's `merge`, the as-of joins, `factorize`,
`drop_duplicates`, `duplicated`, `isin`, `unique` and the table's grouping
are run over a table of key sets that are easy to get wrong: no rows, one
row, NaN keys, all-NaN keys, 0.0 beside -0.0, 2^53 + 1 and the infinities,
numbers whose text forms coincide (values within 1e-9 of a whole number,
0.1 + 0.2 beside 0.30000000000000004), numbers beside texts and booleans.
Their answers are pinned in tests/data/key_answers.json, written by this
file (`python tests/python/test_key_matching.py --pin`) from the build these
operations had before their number keys were hashed as numbers; every cell is
compared bit for bit.

Larger cases compare a number key against the same key given as its text
(the answer must not change), and check that results stay whole after their
sources are dropped and while eight threads call at once.
"""
import gc
import json
import math
import os
import struct
import sys
import threading

import numpy as np
import pytest

from tarnwick import Table, TarnDFrame

ANSWERS = os.path.join(os.path.dirname(__file__), "..", "data", "key_answers.json")
NAN = math.nan
INF = math.inf

KEY_SETS = {
    "empty": [],
    "one": [7.0],
    "all_nan": [NAN, NAN, NAN],
    "signed_zero": [0.0, -0.0, 0.0, -0.0],
    "nan_keys": [1.0, NAN, 2.0, NAN, 1.0],
    "big": [2**53, 2**53 + 1, 2**53 + 2, INF, -INF, 2.0**63, -(2.0**63), 1e20],
    "near_whole": [3.0, 3.0000000001, 2.9999999999, 3 + 5e-10, 3 - 5e-10, 1e-10, -1e-10, 0.0],
    "decimals": [0.1 + 0.2, 0.30000000000000004, 0.3, 0.1, 1e-7, 123456789.5, -2.5],
    "ints": [1, 2, 3, 2, 1],
    "texts": ["1", "1.0", "3", "NaN", "", "x", "0", "true"],
    "mixed": [1, "1", "x", 2.5, 0.0],
    "bools": [True, False, True],
}
NUMBER_SETS = ["empty", "one", "all_nan", "signed_zero", "nan_keys", "big", "near_whole", "decimals", "ints"]
# Left and right key sets joined: every pair of number sets, and every set
# against the texts, the mixed cells and the booleans (both ways).
PAIRS = sorted({(a, b) for a in NUMBER_SETS for b in NUMBER_SETS}
               | {(a, b) for a in KEY_SETS for b in ("texts", "mixed", "bools", "near_whole")}
               | {(b, a) for a in KEY_SETS for b in ("texts", "mixed", "bools", "near_whole")})

# Key fields of CSV files: the table reads a column of numbers when every
# field reads as one.
CSV_SETS = {
    "csv_numbers": ["1", "1.0", "01", "3.0000000001", "2.9999999999", "-0", "0", "0.30000000000000004", "0.3",
                    "0.1", "9007199254740993", "9007199254740992", "1e-10", "NaN", "nan", "inf", "-inf", "1e20",
                    "100000000000000000000", "1"],
    "csv_right": ["1", "0", "3", "NaN", "9007199254740992", "0.3", "inf", "100000000000000000000", "1", "-1e-10"],
    "csv_texts": ["1", "x", "NaN", "3", "0"],
    "csv_one": ["-0"],
}
CSV_PAIRS = [(a, b) for a in CSV_SETS for b in CSV_SETS]

ISIN_VALUES = ["0", "-0", "NaN", "nan", "", "1", "1.0", "3", "inf", "-inf", "9007199254740992",
               "9007199254740993", "0.30000000000000004", "0.3", "true", "x", "2.5", "100000000000000000000",
               "-9223372036854775808", "9223372036854775808", "0.0000001"]


def cell(v):
    """A cell as a pinned value: numbers by their bits."""
    if isinstance(v, bool):
        return ["b", v]
    if isinstance(v, float):
        return ["f", struct.pack("<d", v).hex()]
    if isinstance(v, int):
        return ["i", v]
    return ["s", v]


def cells(values):
    return [cell(v) for v in values]


def attempt(fn):
    """The answer of fn(), or the kind and text of its error."""
    try:
        return fn()
    except Exception as e:  # the error is the answer
        return ["error", type(e).__name__, str(e)]


def table_answer(t):
    return {"columns": t.columns(), "nrows": t.nrows,
            "cells": {name: cells(t.column(name)) for name in dict.fromkeys(t.columns())}}


def frame_answer(f):
    return {"columns": f.columns(), "shape": list(f.shape),
            "cells": {name: cells(f[name]) for name in dict.fromkeys(f.columns())}}


def tables(lk, rk):
    left = Table({"k": lk, "a": [float(i) for i in range(len(lk))]})
    right = Table({"k": rk, "b": [100.0 + j for j in range(len(rk))], "a": ["r%d" % j for j in range(len(rk))]})
    return left, right


def frames(lk, rk):
    left = TarnDFrame({"k": lk, "a": [float(i) for i in range(len(lk))]})
    right = TarnDFrame({"k": rk, "b": [100.0 + j for j in range(len(rk))]})
    return left, right


def pair_answers(lk, rk):
    out = {}
    tl, tr = tables(lk, rk)
    fl, fr = frames(lk, rk)
    for how in ("inner", "left"):
        out[f"table_join_{how}"] = attempt(lambda: table_answer(tl.join(tr, "k", how)))
        out[f"merge_{how}"] = attempt(lambda: frame_answer(fl.merge(fr, "k", how)))
    for direction in ("backward", "forward", "nearest"):
        out[f"asof_{direction}"] = attempt(lambda: frame_answer(fl.join_asof(fr, "k", direction=direction)))
    return out


def set_answers(keys):
    f = TarnDFrame({"k": keys, "a": [float(i) for i in range(len(keys))]})
    t = Table({"k": keys, "a": [float(i) for i in range(len(keys))]})
    return {
        "factorize": attempt(lambda: [list(x) for x in f.factorize("k")]),
        "drop_duplicates": attempt(lambda: frame_answer(f.drop_duplicates(["k"]))),
        "duplicated": attempt(lambda: f.duplicated(["k"])),
        "isin": attempt(lambda: f.isin("k", ISIN_VALUES)),
        "unique": attempt(lambda: f.unique("k")),
        "table_groupby": attempt(lambda: table_answer(t.groupby_agg("k", "a", "sum"))),
    }


def write_csv(path, keys):
    with open(path, "w") as fh:
        fh.write("k,v\n")
        for i, k in enumerate(keys):
            fh.write(f"{k},{i}\n")


def csv_answers(folder, left_name, right_name):
    lp = os.path.join(folder, left_name + "_l.csv")
    rp = os.path.join(folder, right_name + "_r.csv")
    write_csv(lp, CSV_SETS[left_name])
    write_csv(rp, CSV_SETS[right_name])
    tl, tr = Table.from_csv(lp), Table.from_csv(rp)
    return {how: attempt(lambda: table_answer(tl.join(tr, "k", how))) for how in ("inner", "left")}


def all_answers(folder):
    return {
        "pairs": {f"{a}|{b}": pair_answers(KEY_SETS[a], KEY_SETS[b]) for a, b in PAIRS},
        "sets": {name: set_answers(keys) for name, keys in KEY_SETS.items()},
        "csv": {f"{a}|{b}": csv_answers(folder, a, b) for a, b in CSV_PAIRS},
    }


@pytest.fixture(scope="module")
def pinned():
    with open(ANSWERS) as fh:
        return json.load(fh)


def same_json(got):
    return json.loads(json.dumps(got))


@pytest.mark.parametrize("left,right", PAIRS)
def test_joins_answer_as_before(pinned, left, right):
    assert same_json(pair_answers(KEY_SETS[left], KEY_SETS[right])) == pinned["pairs"][f"{left}|{right}"]


@pytest.mark.parametrize("name", list(KEY_SETS))
def test_codes_duplicates_and_members_as_before(pinned, name):
    assert same_json(set_answers(KEY_SETS[name])) == pinned["sets"][name]


@pytest.mark.parametrize("left,right", CSV_PAIRS)
def test_table_join_of_csv_keys_as_before(pinned, tmp_path, left, right):
    assert same_json(csv_answers(str(tmp_path), left, right)) == pinned["csv"][f"{left}|{right}"]


# ---- larger keys: a number key answers as its own text form would --------

def awkward_numbers(n, seed, spread=None):
    """Whole numbers, their neighbours within 1e-9 and beyond it, zeros of
    both signs, NaN and the infinities, drawn with repeats from `spread`
    whole numbers (n by default)."""
    rng = np.random.default_rng(seed)
    spread = spread or n
    base = rng.integers(-spread // 2, spread // 2 + 1, n).astype(float)
    kind = rng.integers(0, 10, n)
    x = base.copy()
    x[kind == 1] += 4e-10
    x[kind == 2] -= 4e-10
    x[kind == 3] += 0.5
    # A few of each awkward key, so that their groups stay small.
    few = rng.choice(n, size=min(n, 120), replace=False)
    x[few[0::4]] = NAN
    x[few[1::4]] = -0.0
    x[few[2::4]] = 0.0
    x[few[3::4]] = rng.choice([INF, -INF, 2.0**53, 2.0**53 + 2, 0.1 + 0.2, 0.3], size=len(few[3::4]))
    return x


@pytest.mark.parametrize("n_left,n_right", [(3_000, 200_000), (150_000, 2_000), (120_000, 90_000)])
@pytest.mark.parametrize("how", ["inner", "left"])
def test_table_join_of_numbers_as_of_their_texts(n_left, n_right, how):
    spread = max(n_left, n_right)
    lk, rk = awkward_numbers(n_left, 1, spread), awkward_numbers(n_right, 2, spread)
    rng = np.random.default_rng(3)
    a, b = rng.normal(size=n_left).tolist(), rng.normal(size=n_right).tolist()
    by_number = Table({"k": lk.tolist(), "a": a}).join(Table({"k": rk.tolist(), "b": b}), "k", how)
    left_texts = Table({"k": lk.tolist(), "a": a}).column_str("k")
    right_texts = Table({"k": rk.tolist(), "b": b}).column_str("k")
    by_text = Table({"k": left_texts, "a": a}).join(Table({"k": right_texts, "b": b}), "k", how)
    assert by_number.nrows == by_text.nrows
    for name in ("k", "a", "b"):
        assert cells(by_number.column(name)) == cells(by_text.column(name)), name


@pytest.mark.parametrize("n", [1_000, 200_000])
def test_frame_text_keys_of_numbers_as_of_their_texts(n):
    x = awkward_numbers(n, 4, 800)
    f = TarnDFrame({"k": x})
    g = TarnDFrame({"k": f.column_str("k")})
    assert f.factorize("k") == g.factorize("k")
    assert f.unique("k") == g.unique("k")
    values = ["0", "", "inf", "-inf", "1", "-3", "0.5", "9007199254740992", "0.30000000000000004", "0.3", "-0"]
    assert f.isin("k", values) == g.isin("k", values)


@pytest.mark.parametrize("n_left,n_right", [(2_000, 150_000), (150_000, 2_000)])
@pytest.mark.parametrize("how", ["inner", "left"])
def test_merge_of_numbers_as_of_their_bits(n_left, n_right, how):
    # Merge and drop_duplicates compare number cells by their bits: the same
    # rows come out when each key is given as the text of its bits.
    spread = max(n_left, n_right)
    lk, rk = awkward_numbers(n_left, 5, spread), awkward_numbers(n_right, 6, spread)
    bits = lambda x: [struct.pack("<d", v).hex() for v in x.tolist()]  # noqa: E731
    rng = np.random.default_rng(7)
    a, b = rng.normal(size=n_left), rng.normal(size=n_right)
    by_number = TarnDFrame({"k": lk, "a": a}).merge(TarnDFrame({"k": rk, "b": b}), "k", how)
    by_bits = TarnDFrame({"k": bits(lk), "a": a}).merge(TarnDFrame({"k": bits(rk), "b": b}), "k", how)
    assert by_number.shape == by_bits.shape
    assert cells(by_number["a"]) == cells(by_bits["a"]) and cells(by_number["b"]) == cells(by_bits["b"])
    assert bits(np.array(by_number["k"], dtype=float)) == by_bits["k"]
    f, g = TarnDFrame({"k": lk}), TarnDFrame({"k": bits(lk)})
    assert f.duplicated(["k"]) == g.duplicated(["k"])


# ---- results outlive their sources and stay whole under threads ----------

def packed(values):
    """A column's cells in a form that compares bit for bit, quickly."""
    if all(type(v) is float for v in values):
        return np.asarray(values, dtype=float).tobytes()
    return cells(values)


def packed_table(t):
    return t.columns(), [packed(t.column(name)) for name in t.columns()]


def packed_frame(f):
    return f.columns(), [packed(f[name]) for name in f.columns()]


def outliving_cases():
    x = awkward_numbers(120_000, 8)
    y = awkward_numbers(60_000, 9, 120_000)
    right_table = Table({"k": y.tolist(), "b": list(range(len(y)))})
    right_frame = TarnDFrame({"k": y, "b": np.arange(len(y), dtype=float)})
    return [
        ("table_join", lambda: Table({"k": x.tolist(), "a": list(range(len(x)))}),
         lambda t: t.join(right_table, "k", "left"), packed_table),
        ("merge", lambda: TarnDFrame({"k": x, "a": np.arange(len(x), dtype=float)}),
         lambda f: f.merge(right_frame, "k"), packed_frame),
        ("drop_duplicates", lambda: TarnDFrame({"k": x}), lambda f: f.drop_duplicates(), packed_frame),
        ("factorize", lambda: TarnDFrame({"k": x}), lambda f: f.factorize("k"), lambda r: r),
        ("isin", lambda: TarnDFrame({"k": x}), lambda f: f.isin("k", ["1", "0", "", "inf"]), lambda r: r),
    ]


@pytest.mark.parametrize("case", outliving_cases(), ids=lambda c: c[0])
def test_results_outlive_sources_and_threads(case):
    _, make, run, answer = case
    source = make()
    want = answer(run(source))
    result = run(source)
    del source
    gc.collect()
    assert answer(result) == want
    shared = make()
    results = [None] * 8

    def work(i):
        results[i] = run(shared)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    del shared
    gc.collect()
    assert all(answer(r) == want for r in results)


if __name__ == "__main__" and "--pin" in sys.argv:
    import tempfile

    with tempfile.TemporaryDirectory() as folder:
        answers = all_answers(folder)
    with open(ANSWERS, "w") as fh:
        json.dump(answers, fh, separators=(",", ":"), sort_keys=True)
        fh.write("\n")
    print(f"wrote {ANSWERS}")


# ---- keys in order: merged in one pass, answering as the same rows in any order

def sorted_key_cases():
    """(name, left keys, right keys), each side in one order; ties on both."""
    rng = np.random.default_rng(11)
    x = np.sort(awkward_numbers(3_000, 8, 400))  # NaN last
    y = np.sort(awkward_numbers(500, 9, 400))
    words = ["", "a", "ab", "b", "café", "cafe", "caféine", "zèbre", "Zoë", "ζ", "日本", "z"]
    lw = sorted((words[i] for i in rng.integers(0, len(words), 2_000)), key=lambda s: s.encode())
    rw = sorted((words[i] for i in rng.integers(0, len(words) - 2, 40)), key=lambda s: s.encode())
    ints = np.sort(rng.integers(0, 110, 70_000)).astype(float)  # several pieces a side
    return [
        ("numbers ascending", x.tolist(), y.tolist()),
        ("numbers descending", x[::-1].tolist(), y[::-1].tolist()),
        ("left side smaller", y.tolist(), x.tolist()),
        ("whole numbers, many pieces", ints.tolist(), np.arange(100, dtype=float).tolist()),
        ("one key on one side", [5.0] * 40, np.arange(10, dtype=float).tolist()),
        ("one row each", [2.0], [2.0]),
        ("no right rows", [1.0, 2.0], []),
        ("no left rows", [], [1.0, 2.0]),
        # Distinct right keys with gaps: every left row pairs once, runs of
        # unmatched left keys below, between and above them.
        ("distinct right keys, unmatched runs", np.sort(rng.integers(-20, 300, 90_000)).astype(float).tolist(),
         np.arange(0, 260, 3, dtype=float).tolist()),
        ("distinct right texts, unmatched runs", sorted((words[i] for i in rng.integers(0, len(words), 5_000)),
                                                        key=lambda s: s.encode()),
         sorted(set(words[1::2]), key=lambda s: s.encode())),
        ("texts by their bytes", lw, rw),
        ("texts descending", lw[::-1], rw[::-1]),
        ("booleans", [False] * 5 + [True] * 3, [False, True, True]),
    ]


def ordered_rows(result, names):
    """The rows of a join as tuples of cells, ordered by their source rows."""
    columns = [cells(result.column(n) if isinstance(result, Table) else result[n]) for n in names]
    return sorted(zip(*columns), key=lambda row: (json.dumps(row[0]), json.dumps(row[1])))


@pytest.mark.parametrize("name,lk,rk", sorted_key_cases(), ids=lambda v: v if isinstance(v, str) else "")
@pytest.mark.parametrize("how", ["inner", "left"])
def test_joins_of_sorted_keys_answer_as_shuffled_rows(name, lk, rk, how):
    rng = np.random.default_rng(12)
    li, ri = list(range(len(lk))), list(range(len(rk)))
    lp, rp = rng.permutation(len(lk)).tolist(), rng.permutation(len(rk)).tolist()
    shuffled = ([lk[p] for p in lp], [li[p] for p in lp]), ([rk[p] for p in rp], [ri[p] for p in rp])
    for make in (Table, TarnDFrame):
        in_order = make({"k": lk, "i": li}).merge if make is TarnDFrame else make({"k": lk, "i": li}).join
        got = in_order(make({"k": rk, "j": ri}), "k", how)
        (sk, si), (tk, tj) = shuffled
        other = make({"k": sk, "i": si})
        other = (other.merge if make is TarnDFrame else other.join)(make({"k": tk, "j": tj}), "k", how)
        assert ordered_rows(got, ["i", "j", "k"]) == ordered_rows(other, ["i", "j", "k"]), make.__name__
        # In order, the rows come as they always do: left rows in order, each
        # with its right rows ascending.
        column = got.column if make is Table else got.__getitem__
        pairs = list(zip(column("i"), column("j")))
        assert pairs == sorted(pairs, key=lambda p: (p[0], -1 if p[1] != p[1] else p[1])), make.__name__
