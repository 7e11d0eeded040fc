"""Data frame speed: tarnwick's TarnDFrame against pandas and polars, in one run.

1. CSV, 2,000,000 rows (id, two floats, a 50-value category, true/false, a
   12-character text; fixed seed), quote-free and with every text quoted:
   `TarnDFrame.from_csv` against `pandas.read_csv` and `polars.read_csv`.
2. On that frame and on a 10,000,000-row numeric one: `histogram` (100 bins),
   `nunique_all`, `take` of 1,000,000 random rows, `sample_frac(0.1)`,
   `approx_quantile` (median) and `to_chart_data` to 2,000 points, each
   against its pandas and polars equivalent.
3. Memory: RSS growth of loading the 2M-row CSV, each library in a fresh
   subprocess; and the bytes per row of one number column and of one text
   column (files of the number columns alone and of the text columns alone).
4. Reported: the constructor from 1,000,000-element lists and NumPy arrays,
   to_pandas and from_pandas.

Each timing is the best of a few repeats; ratios are reference time over
tarnwick time (above 1: tarnwick is faster). The goals: at least 2x pandas and
within 1.5x of polars (a polars ratio of 0.67 or more); the quoted reader at
least pandas' speed; memory no more than pandas.

pandas has no counting histogram of its own: its equivalent is NumPy's
`histogram` over the column's array. Chart data: buckets of ceil(n / 2000)
consecutive rows, each the bucket's middle x and the mean of its y.

Run: .venv/bin/python bench/bench_dframe.py  (polars: pip install polars)
"""
import os
import subprocess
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
TAKE = 1_000_000
POINTS = 2_000
BINS = 100
REPEATS = 3


def row(name, ours, refs):
    parts = [f"{name:<34} tarnwick {ours * 1e3:8.1f} ms"]
    for ref_name, t in refs:
        if t is not None:
            parts.append(f"{ref_name} {t * 1e3:8.1f} ms ({t / ours:5.2f}x)")
    print("  ".join(parts), flush=True)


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


def load_rss(lib, path):
    """RSS growth in MB of loading `path` with `lib`, measured in a fresh interpreter."""
    code = (
        "import gc, os\n"
        "def rss_mb():\n"
        "    with open('/proc/self/statm') as f:\n"
        "        return int(f.read().split()[1]) * os.sysconf('SC_PAGE_SIZE') / 2**20\n"
        f"lib = {lib!r}; path = {path!r}\n"
        "if lib == 'tarnwick':\n"
        "    from tarnwick import TarnDFrame as T; load = T.from_csv\n"
        "elif lib == 'pandas':\n"
        "    import pandas as pd; load = pd.read_csv\n"
        "else:\n"
        "    import polars as pl; load = pl.read_csv\n"
        "gc.collect(); before = rss_mb()\n"
        "frame = load(path)\n"
        "gc.collect(); print(rss_mb() - before)\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


def chart_refs(pdf, plf, x, y):
    """Timings of the pandas and polars equivalents of to_chart_data(x, y, POINTS)."""
    n = len(pdf)
    size = -(-n // POINTS)
    key = np.arange(n) // size
    mids = np.minimum(np.arange(0, n, size) + size // 2, n - 1)
    # The middle of the last, shorter bucket.
    mids[-1] = (len(mids) - 1) * size + (n - (len(mids) - 1) * size) // 2

    def with_pandas():
        return pdf[x].to_numpy()[mids].tolist(), pdf[y].groupby(key).mean().tolist()

    def with_polars():
        ys = plf.select(pl.col(y)).with_row_index("i").group_by(pl.col("i") // size, maintain_order=True).agg(
            pl.col(y).mean())[y]
        return plf[x].gather(mids).to_list(), ys.to_list()

    return [("pandas", best_of(with_pandas, REPEATS)), ("polars", best_of(with_polars, REPEATS) if plf is not None
                                                        else None)]


def operations(label, frame, pdf, plf, num, x):
    """The frame operations on one frame: `num` a numeric column, `x` the chart's x column."""
    n = len(pdf)
    rng = np.random.default_rng(3)
    pos = rng.integers(0, n, size=TAKE)
    pos_list = pos.tolist()
    have_pl = plf is not None
    row(f"histogram {num} ({label})", best_of(lambda: frame.histogram(num, BINS), REPEATS),
        [("pandas", best_of(lambda: np.histogram(pdf[num].to_numpy(), bins=BINS), REPEATS)),
         ("polars", best_of(lambda: plf[num].hist(bin_count=BINS), REPEATS) if have_pl else None)])
    row(f"nunique_all ({label})", best_of(frame.nunique_all, REPEATS),
        [("pandas", best_of(pdf.nunique, REPEATS)),
         ("polars", best_of(lambda: plf.select(pl.all().n_unique()), REPEATS) if have_pl else None)])
    row(f"take 1M rows ({label})", best_of(lambda: frame.take(pos_list), REPEATS),
        [("pandas", best_of(lambda: pdf.take(pos), REPEATS)),
         ("polars", best_of(lambda: plf[pos], REPEATS) if have_pl else None)])
    row(f"sample_frac 0.1 ({label})", best_of(lambda: frame.sample_frac(0.1, seed=1), REPEATS),
        [("pandas", best_of(lambda: pdf.sample(frac=0.1, random_state=1), REPEATS)),
         ("polars", best_of(lambda: plf.sample(fraction=0.1, seed=1), REPEATS) if have_pl else None)])
    row(f"approx_quantile {num} ({label})", best_of(lambda: frame.approx_quantile(num, 0.5, seed=1), REPEATS),
        [("pandas", best_of(lambda: pdf[num].quantile(0.5), REPEATS)),
         ("polars", best_of(lambda: plf[num].quantile(0.5), REPEATS) if have_pl else None)])
    row(f"to_chart_data {x},{num} ({label})",
        best_of(lambda: frame.to_chart_data(x, num, max_points=POINTS), REPEATS), chart_refs(pdf, plf, x, num))


def main():
    print(f"pandas {pd.__version__}, polars {pl.__version__ if pl else 'not installed'}, NumPy {np.__version__}, "
          f"workers {len(os.sched_getaffinity(0))}, tarnwick {tarnwick.__version__}", flush=True)
    df = csv_frame()
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain.csv")
        quoted = os.path.join(tmp, "quoted.csv")
        df.to_csv(plain, index=False)
        df.to_csv(quoted, index=False, quoting=2)
        numbers = os.path.join(tmp, "numbers.csv")
        texts = os.path.join(tmp, "texts.csv")
        df[["id", "x", "y"]].to_csv(numbers, index=False)
        df[["cat", "text"]].to_csv(texts, index=False)
        del df
        for label, path in [("from_csv quote-free (2M)", plain), ("from_csv all texts quoted (2M)", quoted)]:
            row(label, best_of(lambda: TarnDFrame.from_csv(path), REPEATS),
                [("pandas", best_of(lambda: pd.read_csv(path), REPEATS)),
                 ("polars", best_of(lambda: pl.read_csv(path), REPEATS) if pl else None)])
        mem = {lib: load_rss(lib, plain) for lib in ("tarnwick", "pandas", "polars") if lib != "polars" or pl}
        print("RSS growth of the loaded 2M-row frame: " + ", ".join(f"{k} {v:.0f} MB" for k, v in mem.items()),
              flush=True)
        for label, path, width in [("number", numbers, 3), ("text", texts, 2)]:
            per = {lib: load_rss(lib, path) * 2**20 / ROWS / width for lib in mem}
            print(f"bytes per row of a {label} column: " + ", ".join(f"{k} {v:.1f}" for k, v in per.items()),
                  flush=True)
        frame = TarnDFrame.from_csv(plain)
        pdf = pd.read_csv(plain)
        plf = pl.read_csv(plain) if pl else None

    operations("2M", frame, pdf, plf, "x", "id")

    rng = np.random.default_rng(11)
    values = rng.normal(size=BIG)
    ticks = np.arange(BIG, dtype=np.float64)
    big = TarnDFrame({"t": ticks, "v": values})
    bigpd = pd.DataFrame({"t": ticks, "v": values})
    bigpl = pl.DataFrame({"t": ticks, "v": values}) if pl else None
    operations("10M numeric", big, bigpd, bigpl, "v", "t")
    del big, bigpd, bigpl

    lst = values[:1_000_000].tolist()
    arr = values[:1_000_000]
    print(f"constructor from a 1M-element list: {best_of(lambda: TarnDFrame({'v': lst}), REPEATS) * 1e3:.1f} ms; "
          f"from a 1M-element NumPy array: {best_of(lambda: TarnDFrame({'v': arr}), REPEATS) * 1e3:.1f} ms")
    small = frame.head(1_000_000)
    small_pd = pdf.head(1_000_000)
    print(f"to_pandas (1M x 6): {best_of(small.to_pandas, REPEATS) * 1e3:.1f} ms; "
          f"from_pandas (1M x 6): {best_of(lambda: TarnDFrame.from_pandas(small_pd), REPEATS) * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
