"""Column results built in reused buffers: the simple frame and table operations answer
what NumPy computes on the same cells, bit for bit, on either side of the
piece boundaries of the worker pool; results stay right after their source is
dropped and its memory handed to later results, and under eight threads at
once; a repeated call takes no new page faults, and a freed large result does
not stay in the process."""
import gc
import math
import resource
import threading
import time

import numpy as np
import pytest

import tarnwick
from tarnwick import TarnDFrame

SPECIAL = np.array([0.0, -0.0, 1.5, -2.25, np.nan, np.inf, -np.inf, 7.0, 1e300, -1e-300])


def bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64)


def column(frame, name):
    return np.array(frame[name], dtype=np.float64)


def cells(n, seed=3):
    # Specials spread over normal numbers, and a run of NaN across a piece
    # boundary of a long column.
    rng = np.random.default_rng(seed)
    a = rng.normal(size=n)
    a[rng.random(n) < 0.2] = np.nan
    a[:: 7] = SPECIAL[np.arange(len(a[:: 7])) % len(SPECIAL)]
    a[4090:4110] = np.nan
    b = rng.normal(size=n)
    b[rng.random(n) < 0.01] = 7.0
    return a, b


def shifted(a, periods):
    n, d = len(a), abs(periods)
    out = np.full(n, np.nan)
    if d < n:
        if periods >= 0:
            out[d:] = a[: n - d]
        else:
            out[: n - d] = a[d:]
    return out


def pct(a):
    out = np.full(len(a), np.nan)
    with np.errstate(all="ignore"):
        change = (a[1:] - a[:-1]) / a[:-1]
    out[1:] = np.where(a[:-1] == 0.0, np.nan, change)
    return out


def expected_column(op, a, b):
    """The oracle's answer for the column each operation writes."""
    with np.errstate(all="ignore"):
        return {
            "shift1": ("a_shift1", shifted(a, 1)),
            "shift-3": ("a_shift-3", shifted(a, -3)),
            "diff": ("a_diff", np.concatenate([[0.0], a[1:] - a[:-1]])[: len(a)]),
            "pct_change": ("a_pct_change", pct(a)),
            "abs": ("a", np.abs(a)),
            "replace": ("b", np.where(b == 7.0, -1.0, b)),
            "fillna": ("a", np.where(np.isnan(a), 0.5, a)),
        }[op]


OPS = {
    "shift1": lambda f: f.shift("a", 1),
    "shift-3": lambda f: f.shift("a", -3),
    "diff": lambda f: f.diff("a"),
    "pct_change": lambda f: f.pct_change("a"),
    "abs": lambda f: f.abs(),
    "replace": lambda f: f.replace("b", 7.0, -1.0),
    "fillna": lambda f: f.fillna(0.5),
}

ROW_OPS = {
    "filter_gt": (lambda f: f.filter_gt("a", 0.0), lambda a, b: a > 0.0),
    "between": (lambda f: f.between("a", -0.5, 1.5), lambda a, b: (-0.5 <= a) & (a <= 1.5)),
    "query and": (lambda f: f.query("a > -1 and b <= 0.5"), lambda a, b: (a > -1) & (b <= 0.5)),
    "query or": (lambda f: f.query("a == 1.5 or b > 1"), lambda a, b: (a == 1.5) | (b > 1)),
    "dropna": (lambda f: f.dropna(), lambda a, b: ~np.isnan(a) & ~np.isnan(b)),
}

# 0 and 1 rows, one piece, and columns of several pieces on the pool.
SIZES = [0, 1, 2, 4097, 50_001, 200_003]


@pytest.mark.parametrize("n", SIZES)
@pytest.mark.parametrize("op", sorted(OPS))
def test_column_operations_match_numpy(op, n):
    a, b = cells(n)
    f = TarnDFrame({"a": a, "b": b})
    name, want = expected_column(op, a, b)
    got = OPS[op](f)
    assert got.shape == (n, len(got.columns()))
    assert np.array_equal(bits(column(got, name)), bits(want))


@pytest.mark.parametrize("n", SIZES)
@pytest.mark.parametrize("op", sorted(ROW_OPS))
def test_row_filters_match_numpy(op, n):
    a, b = cells(n)
    f = TarnDFrame({"a": a, "b": b, "s": [f"t{i % 5}" for i in range(n)]})
    run, keep = ROW_OPS[op]
    got = run(f)
    mask = keep(a, b)
    assert np.array_equal(bits(column(got, "a")), bits(a[mask]))
    assert np.array_equal(bits(column(got, "b")), bits(b[mask]))
    assert got["s"] == [f"t{i % 5}" for i in np.flatnonzero(mask)]


@pytest.mark.parametrize("n", [0, 1, 70_001])
def test_concat_and_melt_match_numpy(n):
    a, b = cells(n)
    c = -a
    f = TarnDFrame({"a": a, "b": b, "c": c})
    g = TarnDFrame({"a": b, "b": a, "c": c})
    both = f.concat(g)
    assert np.array_equal(bits(column(both, "a")), bits(np.concatenate([a, b])))
    assert np.array_equal(bits(column(both, "b")), bits(np.concatenate([b, a])))
    long = f.melt(["c"], ["a", "b"])
    assert long.columns() == ["c", "variable", "value"]
    assert np.array_equal(bits(column(long, "c")), bits(np.concatenate([c, c])))
    assert np.array_equal(bits(column(long, "value")), bits(np.concatenate([a, b])))
    assert long["variable"] == ["a"] * n + ["b"] * n


@pytest.mark.parametrize("n", [0, 1, 2, 70_001])
def test_table_filter_pct_change_and_concat_match_numpy(n):
    a, b = cells(n)
    t = tarnwick.Table({"a": a.tolist(), "s": [f"t{i % 3}" for i in range(n)]})
    kept = t.filter_gt("a", 0.0)
    assert np.array_equal(bits(kept.column_f64("a")), bits(a[a > 0.0]))
    assert kept.column("s") == [f"t{i % 3}" for i in np.flatnonzero(a > 0.0)]
    with np.errstate(all="ignore"):
        change = np.concatenate([[0.0], np.where(a[:-1] == 0.0, np.nan, (a[1:] - a[:-1]) / a[:-1])])[:n]
    assert np.array_equal(bits(t.pct_change("a").column_f64("a_pct_change")), bits(change))
    assert np.array_equal(bits(t.concat(t).column_f64("a")), bits(np.concatenate([a, a])))


@pytest.mark.parametrize("decimals", [2, 0, -1, 400, -400])
def test_round_keeps_specials(decimals):
    cells = [0.125, -0.125, -0.0, 2.5, -2.5, math.nan, math.inf, -math.inf, 1e300, -1e-300, 5e-324]
    f = TarnDFrame({"a": cells * 1000})
    small = TarnDFrame({"a": cells})
    # A column long enough for the pool answers as the short one does.
    assert np.array_equal(bits(column(f.round(decimals), "a")), bits(column(small.round(decimals), "a").tolist() * 1000))
    got = column(small.round(decimals), "a")
    assert np.array_equal(np.isnan(got), np.isnan(cells))
    finite = np.isfinite(cells)
    assert np.array_equal(np.signbit(got[finite]), np.signbit(np.array(cells)[finite]))
    assert np.array_equal(got[~finite & ~np.isnan(cells)], np.array(cells)[~finite & ~np.isnan(cells)])


def test_results_outlive_their_sources():
    n = 300_000
    a, b = cells(n)
    f = TarnDFrame({"a": a, "b": b})
    results = [f.shift("a", 2), f.abs(), f.filter_gt("a", 0.0), f.fillna(0.5), f.concat(f)]
    del f
    gc.collect()
    # Later results of the same sizes take the memory the source gave back.
    churn = [TarnDFrame({"a": b, "b": a}).abs() for _ in range(4)]
    assert np.array_equal(bits(column(results[0], "a_shift2")), bits(shifted(a, 2)))
    assert np.array_equal(bits(column(results[1], "a")), bits(np.abs(a)))
    assert np.array_equal(bits(column(results[2], "b")), bits(b[a > 0.0]))
    assert np.array_equal(bits(column(results[3], "a")), bits(np.where(np.isnan(a), 0.5, a)))
    assert np.array_equal(bits(column(results[4], "a")), bits(np.concatenate([a, a])))
    del churn


def test_eight_threads_get_the_serial_answers():
    n = 120_000
    a, b = cells(n)
    f = TarnDFrame({"a": a, "b": b})
    runs = [OPS["shift1"], OPS["diff"], OPS["fillna"], ROW_OPS["between"][0], ROW_OPS["query or"][0],
            lambda g: g.concat(g)]
    def answer(run):
        g = run(f)
        return [(c, bits(column(g, c))) for c in g.columns()]

    serial = [answer(run) for run in runs]
    wrong = []

    def hammer(k):
        for i in range(12):
            which = (i + k) % len(runs)
            got = answer(runs[which])
            if len(got) != len(serial[which]) or not all(
                    c == d and np.array_equal(x, y) for (c, x), (d, y) in zip(got, serial[which])):
                wrong.append((k, i))

    threads = [threading.Thread(target=hammer, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert wrong == []


def minor_faults():
    return resource.getrusage(resource.RUSAGE_SELF).ru_minflt


@pytest.mark.parametrize("op", ["shift", "abs", "filter_gt", "concat"])
def test_a_repeated_call_takes_no_new_page_faults(op):
    n = 2_000_000  # 16 MB columns: thousands of pages each when fresh
    a, b = cells(n)
    f = TarnDFrame({"a": a, "b": b})
    run = {"shift": lambda: f.shift("a", 1), "abs": f.abs, "filter_gt": lambda: f.filter_gt("a", 0.0),
           "concat": lambda: f.concat(f)}[op]
    held = run()
    held = run()
    faults = []
    for _ in range(3):
        before = minor_faults()
        held = run()
        faults.append(minor_faults() - before)
    del held
    # Fresh pages would cost about 3,900 faults per 16 MB column.
    assert min(faults) < 200, faults


def resident_bytes():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096


def test_a_freed_large_result_leaves_the_process():
    f = TarnDFrame({"a": np.arange(16_000_000, dtype=np.float64)})
    result = f.abs()  # 128 MB
    del f
    gc.collect()
    before = resident_bytes()
    del result
    gc.collect()
    # Kept for reuse at most about a second, then given back to the system.
    deadline = time.monotonic() + 10
    while resident_bytes() > before - 100_000_000 and time.monotonic() < deadline:
        time.sleep(0.1)
    assert resident_bytes() <= before - 100_000_000
