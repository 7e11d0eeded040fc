"""Data frame speed: tarnwick's TarnDFrame against pandas (and polars when it
is installed), in one run.

1. CSV, 2,000,000 rows (id, two floats, a 50-value category, true/false, a
   12-character text; fixed seed), quote-free and with every text quoted:
   `TarnDFrame.from_csv` against `pandas.read_csv` and `polars.read_csv`.
2. On that frame and on a 10,000,000-row numeric one: histogram, distinct
   counts of every column, take of 1,000,000 random rows, a 10% sample and an
   approximate median, each against its pandas (and polars) equivalent.
3. Memory: RSS growth of loading the 2M-row CSV.
4. Reported: the constructor from 1,000,000-element lists and NumPy arrays,
   to_pandas and from_pandas.
Each timing is the best of a few repeats; ratios are reference time over
tarnwick time (above 1: tarnwick is faster).
"""
import os
import resource
import sys
import tempfile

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

ROWS = 2_000_000
BIG = 10_000_000
REPEATS = 3


def rss_mb():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2**20


def row(name, ours, refs):
    parts = [f"{name:<38} tarnwick {ours * 1e3:9.1f} ms"]
    for ref_name, t in refs:
        if t is not None:
            parts.append(f"{ref_name} {t * 1e3:9.1f} ms ({t / ours:5.2f}x)")
    print("  ".join(parts))


def csv_frame():
    rng = np.random.default_rng(7)
    letters = np.array(list("abcdefghijklmnopqrstuvwxyz"))
    text = ["".join(w) for w in letters[rng.integers(0, 26, size=(ROWS, 12))]]
    return pd.DataFrame({
        "id": np.arange(ROWS),
        "x": rng.normal(size=ROWS),
        "y": rng.uniform(size=ROWS),
        "cat": [f"c{k}" for k in rng.integers(0, 50, size=ROWS)],
        "flag": np.where(rng.integers(0, 2, size=ROWS) == 1, "true", "false"),
        "text": text,
    })


def main():
    print(f"pandas {pd.__version__}, numpy {np.__version__}, polars {pl.__version__ if pl else 'not installed'}, "
          f"workers {os.cpu_count()}")
    df = csv_frame()
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain.csv")
        quoted = os.path.join(tmp, "quoted.csv")
        df.to_csv(plain, index=False)
        df.to_csv(quoted, index=False, quoting=2)
        before = rss_mb()
        frame = TarnDFrame.from_csv(plain)
        ours_mb = rss_mb() - before
        for label, path in [("from_csv quote-free 2M", plain), ("from_csv quoted 2M", quoted)]:
            ours = best_of(lambda: TarnDFrame.from_csv(path), REPEATS)
            ref_pd = best_of(lambda: pd.read_csv(path), REPEATS)
            ref_pl = best_of(lambda: pl.read_csv(path), REPEATS) if pl else None
            row(label, ours, [("pandas", ref_pd), ("polars", ref_pl)])
        before = rss_mb()
        pdf = pd.read_csv(plain)
        pandas_mb = rss_mb() - before
        print(f"RSS growth of the loaded 2M-row frame: tarnwick {ours_mb:.0f} MB, pandas {pandas_mb:.0f} MB")

    rng = np.random.default_rng(3)
    positions = rng.integers(0, ROWS, size=1_000_000).tolist()
    row("histogram x (2M)", best_of(lambda: frame.histogram("x", 100), REPEATS),
        [("pandas", best_of(lambda: np.histogram(pdf["x"].to_numpy(), bins=100), REPEATS))])
    row("nunique_all (2M)", best_of(frame.nunique_all, REPEATS), [("pandas", best_of(pdf.nunique, REPEATS))])
    row("take 1M rows (2M)", best_of(lambda: frame.take(positions), REPEATS),
        [("pandas", best_of(lambda: pdf.take(positions), REPEATS))])
    row("sample_frac 0.1 (2M)", best_of(lambda: frame.sample_frac(0.1, seed=1), REPEATS),
        [("pandas", best_of(lambda: pdf.sample(frac=0.1, random_state=1), REPEATS))])
    row("approx_quantile x (2M)", best_of(lambda: frame.approx_quantile("x", 0.5, seed=1), REPEATS),
        [("pandas", best_of(lambda: pdf["x"].quantile(0.5), REPEATS))])

    values = rng.normal(size=BIG)
    big = TarnDFrame({"v": values})
    bigpd = pd.DataFrame({"v": values})
    row("histogram (10M)", best_of(lambda: big.histogram("v", 100), REPEATS),
        [("numpy", best_of(lambda: np.histogram(values, bins=100), REPEATS))])
    row("nunique_all (10M)", best_of(big.nunique_all, REPEATS), [("pandas", best_of(bigpd.nunique, REPEATS))])
    row("approx_quantile (10M)", best_of(lambda: big.approx_quantile("v", 0.5, seed=1), REPEATS),
        [("pandas", best_of(lambda: bigpd["v"].quantile(0.5), REPEATS))])

    lst = values[:1_000_000].tolist()
    arr = values[:1_000_000]
    print(f"constructor from a 1M list: {best_of(lambda: TarnDFrame({'v': lst}), REPEATS) * 1e3:.1f} ms; "
          f"from a 1M NumPy array: {best_of(lambda: TarnDFrame({'v': arr}), REPEATS) * 1e3:.1f} ms")
    small = frame.head(1_000_000)
    print(f"to_pandas (1M x 6): {best_of(small.to_pandas, 1) * 1e3:.1f} ms; "
          f"from_pandas (1M x 6): {best_of(lambda: TarnDFrame.from_pandas(pdf.head(1_000_000)), 1) * 1e3:.1f} ms")
    print(f"tarnwick {tarnwick.__version__}; peak RSS {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024:.0f} MB")


if __name__ == "__main__":
    main()
