"""The workloads that stood behind a peer, each beside its peer in one run:

- `ml_pca` of 200,000 x 20 NumPy values, 2 components (scikit-learn `PCA`,
  fit and transform);
- `ml_kmeans_fit_predict` of 200,000 x 20, k = 8, 20 iterations, one start
  (scikit-learn `KMeans(n_init=1, max_iter=20)`);
- `TarnDFrame.rolling_max` and `rolling_min`, window 20, of 5,000,000
  numbers (polars `rolling_max` / `rolling_min`);
- `TarnDFrame.filter_gt` and `Table.filter_gt` of 5,000,000 rows of three
  columns (polars `filter`);
- `Table.from_csv` and `TarnDFrame.from_csv` of the 2,000,000 rows of
  bench_csv.py (an integer, a text and two floats a row), without quotes and
  with every field quoted (polars `read_csv`; bench_csv.py has pandas too).

Every answer is checked against the peer's before anything is timed: the
projections equal up to each component's sign, the k-means inertia within
5 % of scikit-learn's (the seeding differs), the rolling and filtered values
and the columns read from CSV equal. Figures are medians of `--runs` calls, wall and processor time, with
the load average; with `--before PYTHON` the same calls run in that
interpreter's tarnwick too, in alternating rounds. Each side's calls start
after a pause of PAUSE_SECONDS, so that the threads the other side left
spinning are asleep.

    python bench/bench_peer_rows.py [--runs N] [--before PYTHON] [--only NAME ...]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

CSV_ROWS = ("csv_table", "csv_frame", "csv_table_quoted", "csv_frame_quoted")
ROWS = ("pca", "kmeans", "rolling_max", "rolling_min", "filter", "filter_table") + CSV_ROWS


def csv_file(name):
    """The file of a CSV row, written once into the temporary folder and kept
    there for later runs (and for the --before interpreter)."""
    from bench_csv import write_files
    folder = os.path.join(tempfile.gettempdir(), "tarn_peer_rows_csv")
    plain, quoted = os.path.join(folder, "plain.csv"), os.path.join(folder, "quoted.csv")
    if not (os.path.exists(plain) and os.path.exists(quoted)):
        os.makedirs(folder, exist_ok=True)
        write_files(folder, 2_000_000)
    return quoted if name.endswith("_quoted") else plain


def data(name):
    if name in CSV_ROWS:
        return csv_file(name)
    rng = np.random.default_rng(11)
    if name in ("pca", "kmeans"):
        return rng.normal(size=(200_000, 20))
    x = rng.normal(size=5_000_000)
    if name.startswith("filter"):
        return {"x": x, "k": rng.integers(0, 1000, size=x.size).astype(float),
                "flag": rng.integers(0, 2, size=x.size) == 1}
    return x


def ours(name):
    """The call for this interpreter's tarnwick, and its answer as NumPy."""
    import tarnwick
    x = data(name)
    if name == "pca":
        def call():
            return tarnwick._tarn_call_fast("ml_pca", x=x, n_components=2)
        return call, lambda text: np.array(json.loads(text)["components"])
    if name == "kmeans":
        def call():
            return tarnwick._tarn_call_fast("ml_kmeans_fit_predict", data=x, k=8, max_iter=20, n_init=1)
        return call, lambda text: json.loads(text)["inertia"]
    if name.startswith("csv_table"):
        return (lambda: tarnwick.Table.from_csv(x)), lambda t: {c: np.asarray(t.column(c)) for c in ("id", "x", "y")}
    if name.startswith("csv_frame"):
        return (lambda: tarnwick.TarnDFrame.from_csv(x)), lambda f: {c: np.asarray(f[c]) for c in ("id", "x", "y")}
    if name.startswith("rolling"):
        frame = tarnwick.TarnDFrame({"x": x})
        method = getattr(frame, name)
        return (lambda: method("x", 20)), lambda f: np.array(f[f.columns()[-1]], dtype=float)
    if name == "filter_table":
        table = tarnwick.Table(x)
        return (lambda: table.filter_gt("x", 0.5)), lambda t: np.array(t.column("x"), dtype=float)
    frame = tarnwick.TarnDFrame(x)
    return (lambda: frame.filter_gt("x", 0.5)), lambda f: np.array(f["x"], dtype=float)


def peer(name):
    x = data(name)
    if name == "pca":
        from sklearn.decomposition import PCA
        return lambda: PCA(n_components=2).fit(x).transform(x)
    if name == "kmeans":
        from sklearn.cluster import KMeans
        return lambda: KMeans(n_clusters=8, n_init=1, max_iter=20, random_state=0).fit(x)
    import polars as pl
    if name in CSV_ROWS:
        return lambda: pl.read_csv(x)
    if name.startswith("rolling"):
        frame = pl.DataFrame({"x": x})
        expr = getattr(pl.col("x"), name)(20)
        return lambda: frame.with_columns(expr.alias("r"))
    frame = pl.DataFrame(x)
    return lambda: frame.filter(pl.col("x") > 0.5)


def check(name, mine, theirs):
    if name == "pca":
        got, want = mine, np.asarray(theirs)
        for c in range(want.shape[1]):
            sign = 1.0 if np.dot(got[:, c], want[:, c]) >= 0 else -1.0
            assert np.allclose(sign * got[:, c], want[:, c], atol=1e-8), "PCA projections differ"
    elif name == "kmeans":
        assert abs(mine - theirs.inertia_) <= 0.05 * theirs.inertia_, (mine, theirs.inertia_)
    elif name in CSV_ROWS:
        for column, got in mine.items():
            assert np.array_equal(got.astype(float), theirs[column].to_numpy().astype(float)), column
    elif name.startswith("rolling"):
        want = theirs["r"].to_numpy()
        assert np.array_equal(np.isnan(mine), np.isnan(want)) and np.array_equal(mine[~np.isnan(mine)],
                                                                                   want[~np.isnan(want)])
    else:
        assert np.array_equal(mine, theirs["x"].to_numpy())


PAUSE_SECONDS = 0.2


def timed(call, runs):
    walls, cpus = [], []
    for _ in range(runs):
        w, c = time.perf_counter(), time.process_time()
        call()
        walls.append(time.perf_counter() - w)
        cpus.append(time.process_time() - c)
    return statistics.median(walls), statistics.median(cpus)


def child(names, runs):
    """Times this interpreter's tarnwick alone (for --before)."""
    out = {}
    for name in names:
        call, _ = ours(name)
        call()
        out[name] = timed(call, runs)
    print(json.dumps(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--before", default=None, help="a Python whose tarnwick is the build to compare with")
    parser.add_argument("--only", nargs="*", choices=ROWS, default=list(ROWS))
    parser.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child:
        return child(args.only, args.runs)
    print(f"cores {len(os.sched_getaffinity(0))}, load average {os.getloadavg()[0]:.1f}")
    for name in args.only:
        call, read = ours(name)
        other = peer(name)
        check(name, read(call()), other())
        rounds = {"now": [], "peer": [], "before": []}
        for _ in range(3):  # alternating rounds
            # Each side starts after a pause: the BLAS threads of NumPy and
            # scikit-learn spin on for a while after their work, in this very
            # process, and held the cores and the processor time of the next
            # calls (ml_pca on 2 cores: 23.5 ms and 47 ms of processor time
            # right after the peer, 17.2 ms and 34 ms after a pause).
            time.sleep(PAUSE_SECONDS)
            rounds["now"].append(timed(call, args.runs))
            time.sleep(PAUSE_SECONDS)
            rounds["peer"].append(timed(other, args.runs))
            if args.before:
                line = subprocess.run([args.before, os.path.abspath(__file__), "--child", "--runs", str(args.runs),
                                       "--only", name], capture_output=True, text=True, check=True).stdout
                rounds["before"].append(tuple(json.loads(line.splitlines()[-1])[name]))
        med = {k: (statistics.median(w for w, _ in v), statistics.median(c for _, c in v)) for k, v in rounds.items() if v}
        cells = [f"{name:12s} now {med['now'][0] * 1e3:8.1f} ms (cpu {med['now'][1] * 1e3:7.1f})",
                 f"peer {med['peer'][0] * 1e3:8.1f} ms (cpu {med['peer'][1] * 1e3:7.1f})",
                 f"peer / now {med['peer'][0] / med['now'][0]:5.2f}x"]
        if "before" in med:
            cells.append(f"before {med['before'][0] * 1e3:8.1f} ms (peer / before {med['peer'][0] / med['before'][0]:5.2f}x)")
        print("  ".join(cells), flush=True)
    print(f"load average at the end {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
