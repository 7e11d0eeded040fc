"""`Table` against pandas (and polars, when installed) on the same data:
1,000,000 rows of ids, floats and a 1,000-key text column. Prints seconds and
the ratio pandas / Table (above 1: the table is faster) for each operation,
polars' time beside it where it has the same operation, and what text-form
keys cost when the key column holds numbers. `Dataset.par_stats` against NumPy
when it exists. The goal: every operation at least 2x pandas (rolling_mean,
which sums every window afresh, at least 1x).

    .venv/bin/python bench/bench_table.py [--rows N]
"""
import argparse
import csv
import os
import sys
import tempfile

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.dirname(__file__))
from _timing import best_of  # noqa: E402

import tarnwick  # noqa: E402

try:
    import polars as pl
except ImportError:
    pl = None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--repeats", type=int, default=3)
    args = parser.parse_args()
    n, r = args.rows, args.repeats
    rng = np.random.default_rng(0)
    ids = list(range(n))
    vals = rng.normal(size=n).tolist()
    keys = [f"key{k}" for k in rng.integers(0, 1000, n)]
    num_keys = rng.integers(0, 1000, n).astype(float).tolist()

    rows = []

    def compare(name, ours, theirs, repeats=r, polars=None):
        a = best_of(ours, repeats)
        b = best_of(theirs, repeats)
        rows.append((name, a, b))
        beside = f"   polars {best_of(polars, repeats):9.4f} s" if polars is not None and pl is not None else ""
        print(f"{name:<34} table {a:9.4f} s   pandas {b:9.4f} s   ratio {b / a:6.2f}{beside}", flush=True)

    data = {"id": ids, "v": vals, "k": keys}
    compare("constructor (dict of lists)", lambda: tarnwick.Table(data), lambda: pd.DataFrame(data),
            polars=lambda: pl.DataFrame(data))
    t = tarnwick.Table(data)
    df = pd.DataFrame(data)
    plf = pl.DataFrame(data) if pl is not None else None

    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "rows.csv")
        with open(path, "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["id", "v", "k"])
            w.writerows(zip(ids, vals, keys))
        compare("from_csv / read_csv", lambda: tarnwick.Table.from_csv(path), lambda: pd.read_csv(path),
                polars=lambda: pl.read_csv(path))
        quoted = os.path.join(d, "quoted.csv")
        with open(quoted, "w", newline="") as f:
            w = csv.writer(f, quoting=csv.QUOTE_NONNUMERIC)
            w.writerow(["id", "v", "k"])
            w.writerows(zip(ids, vals, keys))
        compare("from_csv, texts quoted", lambda: tarnwick.Table.from_csv(quoted), lambda: pd.read_csv(quoted),
                polars=lambda: pl.read_csv(quoted))

    compare("filter_gt", lambda: t.filter_gt("v", 0.5), lambda: df[df.v > 0.5],
            polars=lambda: plf.filter(pl.col("v") > 0.5))
    compare("sort_by", lambda: t.sort_by("v"), lambda: df.sort_values("v", kind="stable"),
            polars=lambda: plf.sort("v", maintain_order=True))
    compare("top_n(100)", lambda: t.top_n("v", 100), lambda: df.nlargest(100, "v"))
    compare("groupby_agg sum", lambda: t.groupby_agg("k", "v", "sum"),
            lambda: df.groupby("k", sort=False).v.sum(),
            polars=lambda: plf.group_by("k", maintain_order=True).agg(pl.col("v").sum()))
    compare("groupby_agg median", lambda: t.groupby_agg("k", "v", "median"),
            lambda: df.groupby("k", sort=False).v.median())
    pk = [f"c{k}" for k in rng.integers(0, 10, n)]
    tp = tarnwick.Table({"k": keys, "c": pk, "v": vals})
    dp = pd.DataFrame({"k": keys, "c": pk, "v": vals})
    compare("pivot", lambda: tp.pivot("k", "c", "v"),
            lambda: dp.pivot_table(index="k", columns="c", values="v", aggfunc="sum", fill_value=0), 1)
    right_keys = [f"key{k}" for k in range(1000)]
    right = tarnwick.Table({"k": right_keys, "w": list(range(1000))})
    dright = pd.DataFrame({"k": right_keys, "w": list(range(1000))})
    compare("join (1,000 keys)", lambda: t.join(right, "k"), lambda: df.merge(dright, on="k"), 1,
            polars=lambda: plf.join(pl.DataFrame({"k": right_keys, "w": list(range(1000))}), on="k",
                                    maintain_order="left"))
    compare("describe", lambda: t.describe(), lambda: df.describe())
    compare("rank", lambda: t.rank("v"), lambda: df.v.rank(method="first"))
    compare("rolling_mean(20)", lambda: t.rolling_mean("v", 20), lambda: df.v.rolling(20, min_periods=1).mean())

    tn = tarnwick.Table({"k": num_keys, "v": vals})
    ts = tarnwick.Table({"k": [str(int(x)) for x in num_keys], "v": vals})
    a = best_of(lambda: tn.groupby_agg("k", "v"), r)
    b = best_of(lambda: ts.groupby_agg("k", "v"), r)
    print(f"text-form keys: groupby_agg on number keys {a:.4f} s, on the same keys as texts {b:.4f} s "
          f"(cost {a / b:.2f}x)")

    if hasattr(tarnwick.Dataset, "par_stats"):
        big = rng.normal(size=10_000_000)
        ds = tarnwick.Dataset.from_list(big)
        a = best_of(ds.par_stats, r)
        b = best_of(lambda: (big.min(), big.max(), big.sum(), big.mean(), big.std(ddof=1)), r)
        print(f"{'par_stats (10,000,000)':<34} table {a:9.4f} s   numpy  {b:9.4f} s   ratio {b / a:6.2f}")


if __name__ == "__main__":
    main()
