"""`Table.join` on keys sorted alike on both sides against a plain reference:
each left row in order with its matching right rows in ascending order, or
once with the right columns' missing cells in a left join; keys matched by
their text forms, and the key column holding each left key's text. Number
keys sorted or nearly sorted take the merging paths, text keys theirs; the
answers are those of the reference in every case."""
import math
import struct

import numpy as np
import pytest

from tarnwick import Table

NAN = math.nan
INF = math.inf


def cell(v):
    """A cell that compares bit for bit, its type included."""
    if isinstance(v, float):
        return ("f", struct.pack("<d", v).hex())
    return (type(v).__name__, v)


def cells(values):
    return [cell(v) for v in values]


def mixed_cell(j):
    return f"x{j}" if j % 3 == 0 else float(j)


def right_table(keys, mixed=False):
    n = len(keys)
    columns = {"k": keys, "b": [100.0 + j for j in range(n)], "t": [f"r{j}é" for j in range(n)],
               "f": [j % 2 == 0 for j in range(n)]}
    if mixed:
        columns["m"] = [mixed_cell(j) for j in range(n)]
    return Table(columns)


def left_table(keys):
    return Table({"k": keys, "a": [float(i) for i in range(len(keys))]})


def reference(left_keys, right_keys, how, mixed=False):
    """Column name -> cells of the plain join."""
    lt = left_table(left_keys).column_str("k") if left_keys else []
    rt = right_table(right_keys).column_str("k") if right_keys else []
    rows_of = {}
    for j, text in enumerate(rt):
        rows_of.setdefault(text, []).append(j)
    out = {"k": [], "a": [], "b": [], "t": [], "f": [], "m": []}
    # A right column's missing cell is of its first cell's kind: a number
    # when it has none.
    no_text, no_flag = ("", False) if rt else (NAN, NAN)
    for i, text in enumerate(lt):
        matches = rows_of.get(text, [])
        if not matches and how != "left":
            continue
        for j in matches or [None]:
            out["k"].append(text)
            out["a"].append(float(i))
            out["b"].append(NAN if j is None else 100.0 + j)
            out["t"].append(no_text if j is None else f"r{j}é")
            out["f"].append(no_flag if j is None else j % 2 == 0)
            out["m"].append(no_text if j is None else mixed_cell(j))
    if not mixed:
        del out["m"]
    return {name: cells(values) for name, values in out.items()}


def runs(n, per_key, step=1.0, start=0.0):
    return [start + (i // per_key) * step for i in range(n)]


def late_swap(keys):
    keys = list(keys)
    at = len(keys) * 3 // 4
    keys[at], keys[at + 1] = keys[at + 1], keys[at] - 1.0
    return keys


CASES = {
    "repeats into distinct keys": ([0, 0, 1, 3, 3, 3, 5], [0, 1, 2, 3, 4]),
    "unmatched below, between and above": ([-5, -1, 0, 2, 7, 100], [0, 1, 7]),
    "repeated right keys": ([0, 1, 1, 3, 4], [0, 1, 1, 2, 4, 4]),
    "descending on both sides": ([9, 7, 7, 3, 1, 1], [9, 8, 7, 1]),
    "descending left into one right key": ([5, 5, 3], [5]),
    "decimals, zeros, infinities and NaN": (
        [-INF, -2.5, -0.0, 0.0, 0.3, 0.30000000000000004, 0.30000000000000004, 1e20, 2.0**53, INF, NAN, NAN],
        [-INF, -0.0, 0.30000000000000004, 1e20, 2.0**53, INF, NAN]),
    "numbers within 1e-9 of a whole one": ([3 - 4e-10, 3.0, 3.0000000001, 4.0], [2.9999999999, 3.0, 4.0]),
    "unsorted left": ([0, 2, 1, 3], [0, 1, 2, 3]),
    "unsorted right": ([0, 1, 2, 3], [1, 0, 2]),
    "left sorted at its ends only": ([0, 5, 1, 9], [0, 1, 5, 9]),
    "one row each, matched": ([5], [5]),
    "one row each, unmatched": ([5], [6]),
    "no left rows": ([], [1, 2]),
    "no right rows": ([1, 2, 2], []),
    "no rows": ([], []),
    "fewer left rows than right": ([1, 3, 3], list(range(10))),
    "many pieces": (runs(120_000, 9), runs(16_000, 1, 1.0, -50.0)),
    "many pieces, descending": (runs(100_000, 4, -1.0), runs(30_000, 1, -1.0, 10.0)),
    "many pieces, out of order late": (late_swap(runs(120_000, 9)), runs(16_000, 1)),
    "many pieces, repeated right keys": (runs(60_000, 5), runs(12_000, 3)),
    "accented text keys": (sorted(["café", "café", "cafe", "zèbre", "élan", "élan", "über"], key=str.encode),
                           sorted(["café", "élan", "über", "a"], key=str.encode)),
    "accented text keys, unsorted": (["élan", "café", "über", "café"], ["über", "café"]),
}


@pytest.mark.parametrize("mixed", [False, True], ids=["plain right columns", "a mixed right column"])
@pytest.mark.parametrize("how", ["left", "inner"])
@pytest.mark.parametrize("name", list(CASES))
def test_sorted_join_answers_as_the_reference(name, how, mixed):
    left_keys, right_keys = CASES[name]
    j = left_table(left_keys).join(right_table(right_keys, mixed), "k", how)
    want = reference(left_keys, right_keys, how, mixed)
    assert j.columns() == list(want)
    assert j.nrows == len(want["k"])
    for column in j.columns():
        assert cells(j.column(column)) == want[column], column


@pytest.mark.parametrize("how", ["left", "inner"])
def test_sorted_number_keys_answer_as_their_texts(how):
    # The texts of sorted numbers are in no byte order, so the text keys are
    # indexed: the merge of the numbers gives the very same table.
    rng = np.random.default_rng(11)
    left_keys = np.sort(rng.integers(0, 60_000, 250_000)).astype(float).tolist()
    right_keys = list(range(0, 55_000))
    by_number = left_table(left_keys).join(right_table(right_keys), "k", how)
    texts = [str(int(k)) for k in left_keys]
    by_text = left_table(texts).join(right_table([str(k) for k in right_keys]), "k", how)
    assert by_number.nrows == by_text.nrows
    for column in by_number.columns():
        assert cells(by_number.column(column)) == cells(by_text.column(column)), column


def test_sorted_left_join_outlives_its_sources():
    left, right = left_table(runs(100_000, 3)), right_table(runs(20_000, 1))
    j = left.join(right, "k", "left")
    want = {name: cells(j.column(name)) for name in j.columns()}
    del left, right
    again = {name: cells(j.column(name)) for name in j.columns()}
    assert again == want
