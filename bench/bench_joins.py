"""Joins on integer keys and membership tests against pandas and polars, and
against another build of tarnwick, in one run.

1. `Table.join` of tables read from CSV files (an integer `id` and one float
   column a side; the right ids distinct, the left ids drawn from a range a
   tenth wider, so about 91% of the left rows match), 1,000,000 x 100,000 and
   10,000,000 x 100,000 rows, inner and left. Peers: pandas `read_csv` then
   `merge`, polars `read_csv` then `join(maintain_order="left")`; only the
   join is timed.
   The same joins of 1,000,000 x 100,000 on sorted keys with a text column
   a side (the left ids sorted with repeats, the right ids 0, 1, 2, ...;
   `sorted+text` rows): pandas then takes its path for monotonic keys.
2. `TarnDFrame.merge` of the same keys held as frames.
3. `join_asof` of 1,000,000 sorted times against 1,000,000 (pandas
   `merge_asof`, polars `join_asof`).
4. `isin` of 5,000,000 whole numbers against 1,000 values (pandas
   `Series.isin`, polars `is_in`); tarnwick answers a list of bools.
5. Reported beside them: `factorize` and `drop_duplicates` of 5,000,000
   whole numbers (pandas `factorize`, `drop_duplicates`; polars
   `unique(maintain_order=True)`).

Goals: joins of 1,000,000 x 100,000 at least 2x pandas; of 10,000,000 x
100,000 at least 1.5x pandas and within 1.5x of polars; `join_asof` at
least pandas; `isin` at least 1.5x pandas and within 2x of polars.

Every figure is the median of REPEATS calls (BENCH_JOIN_REPEATS, default 5).
With BENCH_BEFORE naming the Python of another build (for example
/work/base/.venv/bin/python), the same tarnwick calls run there too, on the
same files, in the same run: the table then shows before and after.

Run: .venv/bin/python bench/bench_joins.py  (polars: pip install polars)
"""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _timing import median_of as timing_median  # noqa: E402

REPEATS = max(1, int(os.environ.get("BENCH_JOIN_REPEATS", 5)))
M = 1_000_000
TEN_M = 10_000_000
RIGHT = 100_000
ISIN_ROWS = 5_000_000


def median_of(fn, repeats=REPEATS):
    fn()  # the first call warms the allocator and the worker pool
    return timing_median(fn, repeats)


def write_data(folder):
    rng = np.random.default_rng(67)
    right_ids = rng.permutation(RIGHT)
    files = {}
    for n in (M, TEN_M):
        ids = rng.integers(0, RIGHT + RIGHT // 10, n)
        np.save(os.path.join(folder, f"left_{n}_id.npy"), ids)
        np.save(os.path.join(folder, f"left_{n}_a.npy"), rng.normal(size=n).round(6))
    np.save(os.path.join(folder, "right_id.npy"), right_ids)
    np.save(os.path.join(folder, "right_b.npy"), rng.normal(size=RIGHT).round(6))
    for name in [f"left_{M}", f"left_{TEN_M}", "right"]:
        ids = np.load(os.path.join(folder, f"{name}_id.npy"))
        vals = np.load(os.path.join(folder, f"{name}_{'b' if name == 'right' else 'a'}.npy"))
        path = os.path.join(folder, f"{name}.csv")
        with open(path, "w") as fh:
            fh.write("id,b\n" if name == "right" else "id,a\n")
            for chunk in range(0, len(ids), 1_000_000):
                part = zip(ids[chunk:chunk + 1_000_000].tolist(), vals[chunk:chunk + 1_000_000].tolist())
                fh.write("".join(f"{i},{v}\n" for i, v in part))
        files[name] = path
    sorted_ids = np.sort(rng.integers(0, RIGHT + RIGHT // 10, M))
    for name, ids, value in [("left_sorted", sorted_ids, "a"), ("right_sorted", np.arange(RIGHT), "b")]:
        words = [f"w{k}" for k in rng.integers(0, 5000, len(ids))]
        np.save(os.path.join(folder, f"{name}_id.npy"), ids)
        np.save(os.path.join(folder, f"{name}_{value}.npy"), rng.normal(size=len(ids)).round(6))
        with open(os.path.join(folder, f"{name}_text.json"), "w") as fh:
            json.dump(words, fh)
        vals = np.load(os.path.join(folder, f"{name}_{value}.npy")).tolist()
        with open(os.path.join(folder, f"{name}.csv"), "w") as fh:
            fh.write(f"id,{value},{'s' if value == 'a' else 't'}\n")
            fh.write("".join(f"{i},{v},{w}\n" for i, v, w in zip(ids.tolist(), vals, words)))
    times = np.sort(rng.uniform(0, 1e6, M))
    np.save(os.path.join(folder, "asof_left.npy"), times)
    np.save(os.path.join(folder, "asof_right.npy"), np.sort(rng.uniform(0, 1e6, M)))
    np.save(os.path.join(folder, "isin.npy"), rng.integers(0, 1_000_000, ISIN_ROWS))
    return files


def arrays(folder, name):
    value = "b" if name.startswith("right") else "a"
    return np.load(os.path.join(folder, f"{name}_id.npy")), np.load(os.path.join(folder, f"{name}_{value}.npy"))


def words(folder, name):
    with open(os.path.join(folder, f"{name}_text.json")) as fh:
        return json.load(fh)


CASES = [(f"{how} {n:,} x {RIGHT:,}", n, how) for n in (M, TEN_M) for how in ("inner", "left")]
SORTED_CASES = [(f"sorted+text {how} {M:,} x {RIGHT:,}", how) for how in ("inner", "left")]
ISIN_VALUES = list(range(0, 1_000_000, 1_000))


def time_tarnwick(folder):
    """Medians of the tarnwick calls, by name."""
    from tarnwick import Table, TarnDFrame

    out = {}
    right_table = Table.from_csv(os.path.join(folder, "right.csv"))
    rid, rb = arrays(folder, "right")
    right_frame = TarnDFrame({"id": rid.astype(float), "b": rb})
    for n in (M, TEN_M):
        left_table = Table.from_csv(os.path.join(folder, f"left_{n}.csv"))
        lid, la = arrays(folder, f"left_{n}")
        left_frame = TarnDFrame({"id": lid.astype(float), "a": la})
        for name, size, how in CASES:
            if size != n:
                continue
            out[f"Table.join {name}"] = median_of(lambda: left_table.join(right_table, "id", how))
            out[f"merge {name}"] = median_of(lambda: left_frame.merge(right_frame, "id", how))
        del left_table, left_frame
    left_table = Table.from_csv(os.path.join(folder, "left_sorted.csv"))
    right_table = Table.from_csv(os.path.join(folder, "right_sorted.csv"))
    lid, la = arrays(folder, "left_sorted")
    rid, rb = arrays(folder, "right_sorted")
    left_frame = TarnDFrame({"id": lid.astype(float), "a": la, "s": words(folder, "left_sorted")})
    right_frame = TarnDFrame({"id": rid.astype(float), "b": rb, "t": words(folder, "right_sorted")})
    for name, how in SORTED_CASES:
        out[f"Table.join {name}"] = median_of(lambda: left_table.join(right_table, "id", how))
        out[f"merge {name}"] = median_of(lambda: left_frame.merge(right_frame, "id", how))
    del left_table, left_frame
    lt = TarnDFrame({"t": np.load(os.path.join(folder, "asof_left.npy")), "a": np.arange(M, dtype=float)})
    rt = TarnDFrame({"t": np.load(os.path.join(folder, "asof_right.npy")), "b": np.arange(M, dtype=float)})
    out[f"join_asof {M:,} x {M:,}"] = median_of(lambda: lt.join_asof(rt, "t"))
    keys = TarnDFrame({"x": np.load(os.path.join(folder, "isin.npy")).astype(float)})
    texts = [str(v) for v in ISIN_VALUES]
    out[f"isin {ISIN_ROWS:,}"] = median_of(lambda: keys.isin("x", texts))
    out[f"factorize {ISIN_ROWS:,}"] = median_of(lambda: keys.factorize("x"))
    out[f"drop_duplicates {ISIN_ROWS:,}"] = median_of(lambda: keys.drop_duplicates())
    return out


def time_peers(folder):
    """Medians of pandas and polars, by name: {name: (pandas, polars)}."""
    import pandas as pd

    try:
        import polars as pl
    except ImportError:
        pl = None
    out = {}
    pr = pd.read_csv(os.path.join(folder, "right.csv"))
    lr = pl.read_csv(os.path.join(folder, "right.csv")) if pl else None
    for n in (M, TEN_M):
        pleft = pd.read_csv(os.path.join(folder, f"left_{n}.csv"))
        lleft = pl.read_csv(os.path.join(folder, f"left_{n}.csv")) if pl else None
        for name, size, how in CASES:
            if size != n:
                continue
            p = median_of(lambda: pleft.merge(pr, on="id", how=how, sort=False))
            q = median_of(lambda: lleft.join(lr, on="id", how=how, maintain_order="left")) if pl else None
            out[f"Table.join {name}"] = out[f"merge {name}"] = (p, q)
        del pleft, lleft
    pleft, pright = (pd.read_csv(os.path.join(folder, f"{n}.csv")) for n in ("left_sorted", "right_sorted"))
    lleft, lright = ((pl.read_csv(os.path.join(folder, f"{n}.csv")) for n in ("left_sorted", "right_sorted"))
                     if pl else (None, None))
    for name, how in SORTED_CASES:
        p = median_of(lambda: pleft.merge(pright, on="id", how=how, sort=False))
        q = median_of(lambda: lleft.join(lright, on="id", how=how, maintain_order="left")) if pl else None
        out[f"Table.join {name}"] = out[f"merge {name}"] = (p, q)
    del pleft, lleft
    lt = pd.DataFrame({"t": np.load(os.path.join(folder, "asof_left.npy")), "a": np.arange(M, dtype=float)})
    rt = pd.DataFrame({"t": np.load(os.path.join(folder, "asof_right.npy")), "b": np.arange(M, dtype=float)})
    p = median_of(lambda: pd.merge_asof(lt, rt, on="t"))
    q = None
    if pl:
        plt_, prt = pl.from_pandas(lt), pl.from_pandas(rt)
        q = median_of(lambda: plt_.join_asof(prt, on="t"))
    out[f"join_asof {M:,} x {M:,}"] = (p, q)
    x = np.load(os.path.join(folder, "isin.npy"))
    s = pd.Series(x)
    ls = pl.Series(x) if pl else None
    out[f"isin {ISIN_ROWS:,}"] = (median_of(lambda: s.isin(ISIN_VALUES)),
                                  median_of(lambda: ls.is_in(ISIN_VALUES)) if pl else None)
    out[f"factorize {ISIN_ROWS:,}"] = (median_of(lambda: pd.factorize(s)),
                                       median_of(lambda: ls.unique(maintain_order=True)) if pl else None)
    frame = pd.DataFrame({"x": x})
    lf = pl.DataFrame({"x": x}) if pl else None
    out[f"drop_duplicates {ISIN_ROWS:,}"] = (median_of(lambda: frame.drop_duplicates()),
                                             median_of(lambda: lf.unique(maintain_order=True)) if pl else None)
    return out


GOALS = {  # name prefix: (at least x pandas, within x of polars)
    f"Table.join inner {M:,}": (2.0, None), f"Table.join left {M:,}": (2.0, None),
    f"merge inner {M:,}": (2.0, None), f"merge left {M:,}": (2.0, None),
    "Table.join sorted+text": (2.0, None), "merge sorted+text": (2.0, None),
    f"Table.join inner {TEN_M:,}": (1.5, 1.5), f"Table.join left {TEN_M:,}": (1.5, 1.5),
    f"merge inner {TEN_M:,}": (1.5, 1.5), f"merge left {TEN_M:,}": (1.5, 1.5),
    "join_asof": (1.0, None), "isin": (1.5, 2.0),
}


def goal_of(name):
    for prefix, goal in GOALS.items():
        if name.startswith(prefix):
            return goal
    return None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--ours":
        print(json.dumps(time_tarnwick(sys.argv[2])))
        return
    before_python = os.environ.get("BENCH_BEFORE")
    with tempfile.TemporaryDirectory() as folder:
        print("writing the data files ...", flush=True)
        write_data(folder)
        runs = {}
        for label, python in [("before", before_python), ("after", sys.executable)]:
            if python is None:
                continue
            print(f"tarnwick ({label}: {python}) ...", flush=True)
            done = subprocess.run([python, os.path.abspath(__file__), "--ours", folder], check=True,
                                  capture_output=True, text=True)
            runs[label] = json.loads(done.stdout.strip().splitlines()[-1])
        print("pandas and polars ...", flush=True)
        peers = time_peers(folder)
    after = runs["after"]
    before = runs.get("before", {})
    print(f"\n{'':<38}{'before':>10}{'after':>10}{'pandas':>10}{'polars':>10}  x pandas  polars/after  goal")
    for name, ours in after.items():
        p, q = peers[name]
        was = f"{before[name] * 1e3:8.1f}ms" if name in before else f"{'':>10}"
        goal = goal_of(name)
        verdict = ""
        if goal:
            met = p / ours >= goal[0] and (goal[1] is None or q is None or ours <= goal[1] * q)
            verdict = ("met" if met else "NOT met") + f" (>= {goal[0]}x pandas" + (
                f", <= {goal[1]}x polars)" if goal[1] else ")")
        q_text = f"{q * 1e3:8.1f}ms" if q is not None else f"{'-':>10}"
        ratio_q = f"{q / ours:12.2f}" if q is not None else f"{'-':>12}"
        print(f"{name:<38}{was}{ours * 1e3:8.1f}ms{p * 1e3:8.1f}ms{q_text}{p / ours:9.2f}x{ratio_q}x  {verdict}",
              flush=True)


if __name__ == "__main__":
    main()
