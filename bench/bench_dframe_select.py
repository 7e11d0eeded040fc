"""Choosing, sorting, summarising and grouping rows of a TarnDFrame against
pandas and polars, in one run.

1. 10,000,000 rows (x normal with 10% NaN, k integers 0-999 as floats, cat
   one of 50 texts, flag true/false; fixed seed): filter_gt, between,
   filter_eq on cat, filter_in of five cats, query("x > 0.5 and k < 500"),
   dropna; sort_values on x, on [cat, x] and descending; drop_duplicates(["k"]);
   groupby("cat").mean(), groupby("k").agg({"x": "sum"}),
   groupby(["cat", "flag"]).agg({"x": "mean"}), transform("x", "mean") and
   size(). The peers: pandas masks, `query`, `sort_values(kind="stable")` and
   `groupby(sort=False)`; polars `filter`, `sort(maintain_order=True)` and
   `group_by(maintain_order=True)`. Goal: at least 2x pandas and within 1.5x of
   polars (a polars ratio of 0.67 or more).
2. 1,000,000 rows: sum, std, median, quantile, describe, value_counts,
   unique, corr_matrix of five columns and get_dummies. Goal: at least
   pandas' speed, polars beside it.
3. Memory of results: `memory_usage` beside pandas `memory_usage(deep=True)`
   and polars `estimated_size`, and the RSS growth of the filter, sort and
   group-by results, each library in a fresh subprocess. Goal: no more than
   pandas.

Each timing is the best of a few repeats; ratios are reference time over
tarnwick time (above 1: tarnwick is faster).

Run: .venv/bin/python bench/bench_dframe_select.py  (polars: pip install polars)
"""
import os
import subprocess
import sys

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.dirname(__file__))
from _timing import best_of  # noqa: E402

import tarnwick  # noqa: E402
from tarnwick import TarnDFrame  # noqa: E402

try:
    import polars as pl
except ImportError:
    pl = None

BIG = int(os.environ.get("BENCH_SELECT_ROWS", 10_000_000))
SMALL = 1_000_000
REPEATS = 3
FIVE = ["c1", "c7", "c13", "c21", "c42"]


def columns(n, seed=7):
    rng = np.random.default_rng(seed)
    x = rng.normal(size=n)
    x[rng.random(n) < 0.1] = np.nan
    cats = np.array([f"c{i}" for i in range(50)], dtype=object)
    return {
        "x": x,
        "k": rng.integers(0, 1000, size=n).astype(float),
        "cat": cats[rng.integers(0, 50, size=n)],
        "flag": rng.integers(0, 2, size=n) == 1,
    }


def frames(data, only=None):
    """The frame in each library (or in `only`, the others None)."""
    ours = pdf = plf = None
    if only in (None, "tarnwick"):
        ours = TarnDFrame({"x": data["x"], "k": data["k"], "cat": data["cat"].tolist(), "flag": data["flag"]})
    if only in (None, "pandas"):
        pdf = pd.DataFrame(data)
    if pl is not None and only in (None, "polars"):
        plf = pl.DataFrame({c: (v.tolist() if c == "cat" else v) for c, v in data.items()})
    return ours, pdf, plf


RESULTS = []


def row(name, ours, refs, goal):
    parts = [f"{name:<40} tarnwick {ours * 1e3:8.1f} ms"]
    ratios = {}
    for ref_name, t in refs:
        if t is not None:
            ratios[ref_name] = t / ours
            parts.append(f"{ref_name} {t * 1e3:8.1f} ms ({t / ours:5.2f}x)")
    print("  ".join(parts), flush=True)
    RESULTS.append((name, ratios, goal))


def compare(name, ours, with_pandas, with_polars, goal):
    refs = [("pandas", best_of(with_pandas, REPEATS)),
            ("polars", best_of(with_polars, REPEATS) if pl is not None and with_polars is not None else None)]
    row(name, best_of(ours, REPEATS), refs, goal)


def big_operations(f, pdf, plf):
    c = pl.col if pl else None
    print(f"\n{BIG:,} rows", flush=True)
    compare("filter_gt x 0.5", lambda: f.filter_gt("x", 0.5), lambda: pdf[pdf["x"] > 0.5],
            lambda: plf.filter(c("x") > 0.5), "fast")
    compare("between x -0.5 0.5", lambda: f.between("x", -0.5, 0.5), lambda: pdf[pdf["x"].between(-0.5, 0.5)],
            lambda: plf.filter(c("x").is_between(-0.5, 0.5)), "fast")
    compare("filter_eq cat", lambda: f.filter_eq("cat", "c7"), lambda: pdf[pdf["cat"] == "c7"],
            lambda: plf.filter(c("cat") == "c7"), "fast")
    compare("filter_in five cats", lambda: f.filter_in("cat", FIVE), lambda: pdf[pdf["cat"].isin(FIVE)],
            lambda: plf.filter(c("cat").is_in(FIVE)), "fast")
    compare("query x > 0.5 and k < 500", lambda: f.query("x > 0.5 and k < 500"),
            lambda: pdf.query("x > 0.5 and k < 500"), lambda: plf.filter((c("x") > 0.5) & (c("k") < 500)), "fast")
    compare("dropna", f.dropna, pdf.dropna, lambda: plf.filter(c("x").is_not_nan()), "fast")
    compare("sort_values x", lambda: f.sort_values("x"), lambda: pdf.sort_values("x", kind="stable"),
            lambda: plf.sort("x", maintain_order=True), "fast")
    compare("sort_values [cat, x]", lambda: f.sort_values(["cat", "x"]),
            lambda: pdf.sort_values(["cat", "x"], kind="stable"),
            lambda: plf.sort(["cat", "x"], maintain_order=True), "fast")
    compare("sort_values x descending", lambda: f.sort_values("x", ascending=False),
            lambda: pdf.sort_values("x", ascending=False, kind="stable"),
            lambda: plf.sort("x", descending=True, maintain_order=True), "fast")
    compare("drop_duplicates [k]", lambda: f.drop_duplicates(["k"]), lambda: pdf.drop_duplicates(["k"]),
            lambda: plf.unique(subset=["k"], maintain_order=True), "fast")
    compare("groupby(cat).mean()", lambda: f.groupby("cat").mean(),
            lambda: pdf.groupby("cat", sort=False)[["x", "k"]].mean(),
            lambda: plf.group_by("cat", maintain_order=True).agg(c("x", "k").mean()), "fast")
    compare("groupby(k).agg(x: sum)", lambda: f.groupby("k").agg({"x": "sum"}),
            lambda: pdf.groupby("k", sort=False)["x"].sum(),
            lambda: plf.group_by("k", maintain_order=True).agg(c("x").sum()), "fast")
    compare("groupby([cat, flag]).agg(x: mean)", lambda: f.groupby(["cat", "flag"]).agg({"x": "mean"}),
            lambda: pdf.groupby(["cat", "flag"], sort=False)["x"].mean(),
            lambda: plf.group_by(["cat", "flag"], maintain_order=True).agg(c("x").mean()), "fast")
    compare("groupby(cat).transform(x, mean)", lambda: f.groupby("cat").transform("x", "mean"),
            lambda: pdf.assign(x_mean=pdf.groupby("cat", sort=False)["x"].transform("mean")),
            lambda: plf.with_columns(c("x").mean().over("cat").alias("x_mean")), "fast")
    compare("groupby(cat).size()", lambda: f.groupby("cat").size(), lambda: pdf.groupby("cat", sort=False).size(),
            lambda: plf.group_by("cat", maintain_order=True).len(), "fast")


def small_operations():
    rng = np.random.default_rng(11)
    data = columns(SMALL, seed=11)
    for i in range(3):
        data[f"y{i}"] = rng.normal(size=SMALL)
    f = TarnDFrame({k: (v.tolist() if k == "cat" else v) for k, v in data.items()})
    pdf = pd.DataFrame(data)
    plf = pl.DataFrame({k: (v.tolist() if k == "cat" else v) for k, v in data.items()}) if pl else None
    five = ["x", "k", "y0", "y1", "y2"]
    c = pl.col if pl else None
    print(f"\n{SMALL:,} rows", flush=True)
    compare("sum x", lambda: f.sum("x"), lambda: pdf["x"].sum(), lambda: plf["x"].fill_nan(None).sum(), "pandas")
    compare("std x", lambda: f.std("x"), lambda: pdf["x"].std(), lambda: plf["x"].fill_nan(None).std(), "pandas")
    compare("median x", lambda: f.median("x"), lambda: pdf["x"].median(),
            lambda: plf["x"].fill_nan(None).median(), "pandas")
    compare("quantile x 0.3", lambda: f.quantile("x", 0.3), lambda: pdf["x"].quantile(0.3),
            lambda: plf["x"].fill_nan(None).quantile(0.3, "linear"), "pandas")
    compare("describe", f.describe, pdf.describe, plf.describe if plf is not None else None, "pandas")
    compare("value_counts cat", lambda: f.value_counts("cat"), lambda: pdf["cat"].value_counts(),
            lambda: plf["cat"].value_counts(sort=True), "pandas")
    compare("unique cat", lambda: f.unique("cat"), lambda: pdf["cat"].unique(),
            lambda: plf["cat"].unique(maintain_order=True), "pandas")
    compare("corr_matrix of five columns", lambda: f.select(five).corr_matrix(), lambda: pdf[five].corr(),
            lambda: plf.select(five).corr(), "pandas")
    compare("get_dummies cat", lambda: f.get_dummies("cat"),
            lambda: pd.concat([pdf, pd.get_dummies(pdf["cat"], prefix="cat", dtype=float)], axis=1),
            lambda: plf.hstack(plf.select("cat").to_dummies()), "pandas")


RSS_CODE = r"""
import gc, os, sys
import numpy as np
sys.path.insert(0, {bench!r})
from bench_dframe_select import columns, frames
def rss_mb():
    with open('/proc/self/statm') as f:
        return int(f.read().split()[1]) * os.sysconf('SC_PAGE_SIZE') / 2**20
lib, op = {lib!r}, {op!r}
data = columns({n})
f, pdf, plf = frames(data, only=lib)
source = {{'tarnwick': f, 'pandas': pdf, 'polars': plf}}[lib]
del f, pdf, plf, data
gc.collect(); before = rss_mb()
if lib == 'tarnwick':
    run = {{'filter': lambda: source.filter_gt('x', 0.5), 'sort': lambda: source.sort_values('x'),
           'groupby': lambda: source.groupby('cat').transform('x', 'mean')}}[op]
elif lib == 'pandas':
    run = {{'filter': lambda: source[source['x'] > 0.5], 'sort': lambda: source.sort_values('x', kind='stable'),
           'groupby': lambda: source.assign(x_mean=source.groupby('cat', sort=False)['x'].transform('mean'))}}[op]
else:
    import polars as pl
    run = {{'filter': lambda: source.filter(pl.col('x') > 0.5), 'sort': lambda: source.sort('x', maintain_order=True),
           'groupby': lambda: source.with_columns(pl.col('x').mean().over('cat').alias('x_mean'))}}[op]
result = run()
gc.collect(); print(rss_mb() - before)
"""


def result_rss(lib, op, n):
    code = RSS_CODE.format(bench=os.path.dirname(os.path.abspath(__file__)), lib=lib, op=op, n=n)
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    return float(out.stdout.strip().splitlines()[-1])


def memory(f, pdf, plf):
    print("\nmemory of results", flush=True)
    results = [("filter_gt x 0.5", f.filter_gt("x", 0.5), pdf[pdf["x"] > 0.5],
                plf.filter(pl.col("x") > 0.5) if pl else None),
               ("sort_values x", f.sort_values("x"), pdf.sort_values("x", kind="stable"),
                plf.sort("x", maintain_order=True) if pl else None),
               ("groupby(cat).mean()", f.groupby("cat").mean(), pdf.groupby("cat", sort=False)[["x", "k"]].mean(),
                plf.group_by("cat", maintain_order=True).agg(pl.col("x", "k").mean()) if pl else None)]
    for name, ours, theirs, polars_result in results:
        mine = sum(ours.memory_usage().values())
        pandas_bytes = int(theirs.memory_usage(deep=True).sum())
        polars_bytes = polars_result.estimated_size() if polars_result is not None else None
        line = f"{name:<40} tarnwick {mine / 2**20:8.1f} MiB  pandas {pandas_bytes / 2**20:8.1f} MiB"
        if polars_bytes is not None:
            line += f"  polars {polars_bytes / 2**20:8.1f} MiB"
        print(line, flush=True)
    for op in ["filter", "sort", "groupby"]:
        growth = {lib: result_rss(lib, op, BIG) for lib in (["tarnwick", "pandas"] + (["polars"] if pl else []))}
        print(f"RSS growth of the {op} result: " + "  ".join(f"{k} {v:8.1f} MB" for k, v in growth.items()),
              flush=True)


def summary():
    print("\ngoals", flush=True)
    for name, ratios, goal in RESULTS:
        pandas_ok = ratios.get("pandas", 0) >= (2.0 if goal == "fast" else 1.0)
        polars_ok = goal != "fast" or ratios.get("polars") is None or ratios["polars"] >= 0.67
        verdict = "met" if pandas_ok and polars_ok else "NOT met"
        print(f"{name:<40} {verdict}", flush=True)


def main():
    print(f"tarnwick {getattr(tarnwick, '__version__', '?')}, pandas {pd.__version__}, "
          f"polars {pl.__version__ if pl else 'not installed'}, numpy {np.__version__}, "
          f"{len(os.sched_getaffinity(0))} cores available", flush=True)
    if pl is not None:
        print(f"polars threads: {pl.thread_pool_size()}", flush=True)
    f, pdf, plf = frames(columns(BIG))
    big_operations(f, pdf, plf)
    small_operations()
    memory(f, pdf, plf)
    summary()


if __name__ == "__main__":
    main()
