"""Joining, reshaping, windowing, resampling and exporting a TarnDFrame
against pandas and polars, in one run.

1. Joins: merge inner and left of 1,000,000 x 1,000,000 rows (float keys,
   about 60% of the left keys matching) and of 10,000,000 x 100,000;
   join_asof of 1,000,000 sorted rows against 1,000,000. Peers: pandas
   `merge`/`merge_asof`, polars `join(maintain_order="left")`/`join_asof`.
2. Windows on 10,000,000 numbers: the five rolling methods with window 20,
   expanding_mean, expanding_std and ewm_mean (pandas `rolling`,
   `expanding`, `ewm(adjust=False)`; polars `rolling_*`, `cum_sum`,
   `ewm_mean`); window 1,000 reported (sum, mean and std read every window
   afresh, so they grow with the window).
3. resample of 10,000,000 ascending times into 60-second buckets, sum, mean
   and count of two columns (pandas `resample` on a DatetimeIndex, polars
   `group_by_dynamic`); unsorted times reported.
   Goal of groups 1-3: at least 2x pandas and within 1.5x of polars.
4. concat of two 5,000,000-row frames (polars `rechunk=True`), pivot of
   10,000,000 rows into 1,000 x 50, crosstab, melt, update, compare,
   factorize, qcut, interpolate, to_csv of 2,000,000 mixed rows, to_json,
   to_records and apply of a lambda on 1,000,000. Goal: at least pandas'
   speed, polars beside it.
5. Memory of the merge, pivot and rolling results: bytes beside pandas
   `memory_usage(deep=True)` and polars `estimated_size`, and the RSS growth
   of each, every library in a fresh subprocess. Goal: no more than pandas.

Each timing is the best of a few repeats; ratios are reference time over
tarnwick time (above 1: tarnwick is faster). Sizes shrink with
BENCH_COMBINE_SCALE (a divisor, default 1).

Run: .venv/bin/python bench/bench_dframe_combine.py  (polars: pip install polars)
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.dirname(__file__))
from _timing import best_of  # noqa: E402

from tarnwick import TarnDFrame  # noqa: E402

try:
    import polars as pl
except ImportError:
    pl = None

SCALE = max(1, int(os.environ.get("BENCH_COMBINE_SCALE", 1)))
M = 1_000_000 // SCALE
TEN_M = 10_000_000 // SCALE
REPEATS = 3
RESULTS = []


def row(name, ours, refs, goal):
    parts = [f"{name:<44} tarnwick {ours * 1e3:9.1f} ms"]
    ratios = {}
    for ref_name, t in refs:
        if t is not None:
            ratios[ref_name] = t / ours
            parts.append(f"{ref_name} {t * 1e3:9.1f} ms ({t / ours:5.2f}x)")
    print("  ".join(parts), flush=True)
    RESULTS.append((name, ratios, goal))


def compare(name, ours, with_pandas, with_polars, goal, repeats=REPEATS):
    refs = [("pandas", best_of(with_pandas, repeats) if with_pandas is not None else None),
            ("polars", best_of(with_polars, repeats) if pl is not None and with_polars is not None else None)]
    row(name, best_of(ours, repeats), refs, goal)


def join_data(n_left, n_right, seed):
    """Float keys: the right keys distinct, about 60% of the left keys among them."""
    rng = np.random.default_rng(seed)
    right_k = rng.permutation(n_right).astype(float) * 2.0
    hit = rng.random(n_left) < 0.6
    left_k = np.where(hit, right_k[rng.integers(0, n_right, n_left)], -1.0 - rng.integers(0, n_right, n_left))
    left = {"k": left_k, "a": rng.normal(size=n_left)}
    right = {"k": right_k, "b": rng.normal(size=n_right)}
    return left, right


def libs(data):
    return TarnDFrame(data), pd.DataFrame(data), (pl.DataFrame(data) if pl else None)


def joins():
    print(f"\njoins", flush=True)
    for n_left, n_right in [(M, M), (TEN_M, TEN_M // 100)]:
        left, right = join_data(n_left, n_right, 1)
        tl, pdl, pll = libs(left)
        tr, pdr, plr = libs(right)
        for how in ["inner", "left"]:
            compare(f"merge {how} {n_left:,} x {n_right:,}", lambda: tl.merge(tr, "k", how),
                    lambda: pdl.merge(pdr, on="k", how=how, sort=False),
                    lambda: pll.join(plr, on="k", how=how, maintain_order="left"), "fast")
        del tl, pdl, pll, tr, pdr, plr
    rng = np.random.default_rng(2)
    lt = {"t": np.sort(rng.uniform(0, 1e6, M)), "a": rng.normal(size=M)}
    rt = {"t": np.sort(rng.uniform(0, 1e6, M)), "b": rng.normal(size=M)}
    tl, pdl, pll = libs(lt)
    tr, pdr, plr = libs(rt)
    compare(f"join_asof {M:,} x {M:,}", lambda: tl.join_asof(tr, "t"),
            lambda: pd.merge_asof(pdl, pdr, on="t"),
            lambda: pll.join_asof(plr, on="t"), "fast")


def windows():
    print(f"\nwindows on {TEN_M:,} numbers", flush=True)
    x = np.random.default_rng(3).normal(size=TEN_M)
    f, s = TarnDFrame({"x": x}), pd.Series(x)
    p = pl.Series(x) if pl else None
    for w, goal in [(20, "fast"), (1000, "report")]:
        for name in ["sum", "mean", "min", "max", "std"]:
            repeats = REPEATS if w == 20 or name in ("min", "max") else 1
            compare(f"rolling_{name} {w}", lambda: getattr(f, f"rolling_{name}")("x", w),
                    lambda: getattr(s.rolling(w), name)(),
                    (lambda: getattr(p, f"rolling_{name}")(w)) if p is not None else None, goal, repeats)
    compare("expanding_mean", lambda: f.expanding_mean("x"), lambda: s.expanding().mean(),
            (lambda: p.cum_sum() / pl.int_range(1, len(p) + 1, eager=True)) if p is not None else None, "fast")
    compare("expanding_std", lambda: f.expanding_std("x"), lambda: s.expanding().std(), None, "fast")
    compare("ewm_mean 0.1", lambda: f.ewm_mean("x", 0.1), lambda: s.ewm(alpha=0.1, adjust=False).mean(),
            (lambda: p.ewm_mean(alpha=0.1, adjust=False)) if p is not None else None, "fast")


def resampling():
    print(f"\nresample of {TEN_M:,} times into 60-second buckets", flush=True)
    rng = np.random.default_rng(4)
    t = np.sort(rng.uniform(0, TEN_M / 4, TEN_M)).round()
    data = {"t": t, "a": rng.normal(size=TEN_M), "b": rng.normal(size=TEN_M)}
    f = TarnDFrame(data)
    spec = {"a": "sum", "b": "mean"}
    pdf = pd.DataFrame({"a": data["a"], "b": data["b"]}, index=pd.to_datetime(t, unit="s"))
    plf = pl.DataFrame({"t": pd.to_datetime(t, unit="s"), "a": data["a"], "b": data["b"]}) if pl else None

    def pandas_run():
        r = pdf.resample("60s")
        return r.agg({"a": ["sum", "count"], "b": ["mean", "count"]})

    def polars_run():
        return plf.group_by_dynamic("t", every="60s").agg(pl.col("a").sum(), pl.col("b").mean(),
                                                           pl.col("a").count().alias("a_count"),
                                                           pl.col("b").count().alias("b_count"))

    compare("resample ascending sum/mean/count", lambda: (f.resample("t", 60, spec),
                                                          f.resample("t", 60, {"a": "count", "b": "count"})),
            pandas_run, polars_run if pl else None, "fast")
    order = rng.permutation(TEN_M)
    shuffled = TarnDFrame({k: v[order] for k, v in data.items()})
    row("resample unsorted sum/mean", best_of(lambda: shuffled.resample("t", 60, spec), REPEATS), [], "report")


def others():
    print("\nother methods", flush=True)
    rng = np.random.default_rng(5)
    half = TEN_M // 2
    a = {"x": rng.normal(size=half), "y": rng.normal(size=half)}
    b = {"x": rng.normal(size=half), "y": rng.normal(size=half)}
    ta, pa, la = libs(a)
    tb, pb, lb = libs(b)
    compare(f"concat 2 x {half:,}", lambda: ta.concat(tb), lambda: pd.concat([pa, pb], ignore_index=True),
            lambda: pl.concat([la, lb], rechunk=True), "pandas")
    del ta, pa, la, tb, pb, lb
    keys_r = np.array([f"r{i}" for i in range(1000)], dtype=object)
    keys_c = np.array([f"c{i}" for i in range(50)], dtype=object)
    r = keys_r[rng.integers(0, 1000, TEN_M)]
    c = keys_c[rng.integers(0, 50, TEN_M)]
    v = rng.normal(size=TEN_M)
    f = TarnDFrame({"r": r.tolist(), "c": c.tolist(), "v": v})
    pdf = pd.DataFrame({"r": r, "c": c, "v": v})
    plf = pl.DataFrame({"r": r.tolist(), "c": c.tolist(), "v": v}) if pl else None
    compare(f"pivot {TEN_M:,} into 1,000 x 50", lambda: f.pivot("r", "c", "v", "sum"),
            lambda: pdf.pivot_table(index="r", columns="c", values="v", aggfunc="sum", sort=False),
            lambda: plf.pivot(on="c", index="r", values="v", aggregate_function="sum"), "pandas")
    compare("crosstab", lambda: f.crosstab("r", "c"), lambda: pd.crosstab(pdf["r"], pdf["c"]),
            lambda: plf.pivot(on="c", index="r", values="v", aggregate_function="len"), "pandas")
    del f, pdf, plf
    wide = {"id": np.arange(M, dtype=float), "a": rng.normal(size=M), "b": rng.normal(size=M),
            "c": rng.normal(size=M)}
    tw, pw, lw = libs(wide)
    compare(f"melt {M:,} x 3", lambda: tw.melt(["id"], ["a", "b", "c"]),
            lambda: pw.melt(id_vars=["id"], value_vars=["a", "b", "c"]),
            lambda: lw.unpivot(index="id", on=["a", "b", "c"]), "pandas")
    holes = {k: np.where(rng.random(M) < 0.2, np.nan, v) for k, v in wide.items()}
    th, ph, lh = libs(holes)

    def pandas_update():
        out = pw.copy()
        out.update(ph)
        return out

    nulls = lh.fill_nan(None) if pl else None
    compare("update", lambda: tw.update(th), pandas_update, lambda: lw.update(nulls), "pandas")
    compare("compare", lambda: tw.compare(th), lambda: pw.ne(ph) & ~(pw.isna() & ph.isna()),
            lambda: lw.select([(pl.col(k).ne_missing(lh[k])) for k in wide]), "pandas")
    compare("factorize", lambda: tw.factorize("a"), lambda: pd.factorize(pw["a"]), None, "pandas")
    compare("qcut 10", lambda: tw.qcut("a", 10), lambda: pd.qcut(pw["a"], 10, labels=False),
            lambda: lw.select(pl.col("a").qcut(10)), "pandas")
    compare("interpolate", lambda: th.interpolate("a"), lambda: ph["a"].interpolate(limit_direction="both"),
            lambda: lh.select(pl.col("a").interpolate()), "pandas")
    del th, ph, lh
    n2 = 2 * M
    mixed = {"x": rng.normal(size=n2), "k": rng.integers(0, 1000, n2).astype(float),
             "s": [f"name {i % 997}" for i in range(n2)], "f": rng.random(n2) < 0.5}
    tm, pm, lm = libs(mixed)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "out.csv")
        compare(f"to_csv {n2:,} mixed rows", lambda: tm.to_csv(path), lambda: pm.to_csv(path, index=False),
                lambda: lm.write_csv(path), "pandas", 1)
    compare("to_json records", lambda: tm.to_json(), lambda: pm.to_json(orient="records"),
            lambda: lm.write_json(), "pandas", 1)
    compare("to_records", lambda: tm.to_records(), lambda: pm.to_dict(orient="records"),
            lambda: lm.to_dicts(), "pandas", 1)
    del tm, pm, lm
    compare(f"apply lambda on {M:,}", lambda: tw.apply("a", lambda v: v * 2), lambda: pw["a"].apply(lambda v: v * 2),
            lambda: lw.select(pl.col("a").map_elements(lambda v: v * 2, return_dtype=pl.Float64)), "pandas", 1)


RSS_CODE = r"""
import gc, os, sys
sys.path.insert(0, {bench!r})
import numpy as np, pandas as pd
from bench_dframe_combine import join_data
from tarnwick import TarnDFrame
try:
    import polars as pl
except ImportError:
    pl = None
def rss_mb():
    with open('/proc/self/statm') as f:
        return int(f.read().split()[1]) * os.sysconf('SC_PAGE_SIZE') / 2**20
lib, op, n = {lib!r}, {op!r}, {n}
make = {{'tarnwick': TarnDFrame, 'pandas': pd.DataFrame, 'polars': (pl.DataFrame if pl else None)}}[lib]
rng = np.random.default_rng(6)
if op == 'merge':
    left, right = join_data(n, n, 1)
    a, b = make(left), make(right)
elif op == 'pivot':
    r = np.array([f"r{{i}}" for i in range(1000)], dtype=object)[rng.integers(0, 1000, n)]
    c = np.array([f"c{{i}}" for i in range(50)], dtype=object)[rng.integers(0, 50, n)]
    a = make({{'r': r.tolist(), 'c': c.tolist(), 'v': rng.normal(size=n)}}) if lib != 'pandas' else pd.DataFrame(
        {{'r': r, 'c': c, 'v': rng.normal(size=n)}})
else:
    a = make({{'x': rng.normal(size=n)}})
gc.collect(); before = rss_mb()
if lib == 'tarnwick':
    run = {{'merge': lambda: a.merge(b, 'k'), 'pivot': lambda: a.pivot('r', 'c', 'v', 'sum'),
           'rolling': lambda: a.rolling_mean('x', 20)}}[op]
elif lib == 'pandas':
    run = {{'merge': lambda: a.merge(b, on='k'),
           'pivot': lambda: a.pivot_table(index='r', columns='c', values='v', aggfunc='sum', sort=False),
           'rolling': lambda: a.assign(x_roll=a['x'].rolling(20).mean())}}[op]
else:
    run = {{'merge': lambda: a.join(b, on='k', maintain_order='left'),
           'pivot': lambda: a.pivot(on='c', index='r', values='v', aggregate_function='sum'),
           'rolling': lambda: a.with_columns(pl.col('x').rolling_mean(20).alias('x_roll'))}}[op]
result = run()
gc.collect(); print(rss_mb() - before)
"""


def result_rss(lib, op, n):
    code = RSS_CODE.format(bench=os.path.dirname(os.path.abspath(__file__)), lib=lib, op=op, n=n)
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    return float(out.stdout.strip().splitlines()[-1])


def memory():
    print("\nmemory of results", flush=True)
    left, right = join_data(M, M, 1)
    tl, pdl, pll = libs(left)
    tr, pdr, plr = libs(right)
    rng = np.random.default_rng(6)
    x = rng.normal(size=TEN_M)
    results = [("merge inner", tl.merge(tr, "k"), pdl.merge(pdr, on="k"),
                pll.join(plr, on="k", maintain_order="left") if pl else None),
               ("rolling_mean 20", TarnDFrame({"x": x}).rolling_mean("x", 20),
                pd.DataFrame({"x": x}).assign(x_roll=pd.Series(x).rolling(20).mean()),
                pl.DataFrame({"x": x}).with_columns(pl.col("x").rolling_mean(20).alias("r")) if pl else None)]
    for name, ours, theirs, polars_result in results:
        mine = sum(ours.memory_usage().values())
        line = f"{name:<40} tarnwick {mine / 2**20:8.1f} MiB  pandas {theirs.memory_usage(deep=True).sum() / 2**20:8.1f} MiB"
        if polars_result is not None:
            line += f"  polars {polars_result.estimated_size() / 2**20:8.1f} MiB"
        print(line, flush=True)
    for op, n in [("merge", M), ("pivot", TEN_M), ("rolling", TEN_M)]:
        growth = {lib: result_rss(lib, op, n) for lib in (["tarnwick", "pandas"] + (["polars"] if pl else []))}
        print(f"RSS growth of the {op} result: " + "  ".join(f"{k} {v:8.1f} MB" for k, v in growth.items()),
              flush=True)


def summary():
    print("\nsummary (goal: 'fast' = 2x pandas and 0.67x polars; 'pandas' = pandas' speed)")
    for name, ratios, goal in RESULTS:
        if goal == "report":
            continue
        p = ratios.get("pandas")
        q = ratios.get("polars")
        ok = (p is None or p >= (2.0 if goal == "fast" else 1.0)) and (goal != "fast" or q is None or q >= 0.67)
        print(f"  {'ok ' if ok else 'MISS'} {name}")


def main():
    only = sys.argv[1:] or ["joins", "windows", "resample", "others", "memory"]
    for part, fn in [("joins", joins), ("windows", windows), ("resample", resampling), ("others", others),
                     ("memory", memory)]:
        if part in only:
            fn()
    summary()


if __name__ == "__main__":
    main()
