"""Hexbin charts, scatter-plot matrices and joint plots: tarnwick against
NumPy, matplotlib, seaborn, Plotly and SciPy, in one run.

1. 100,000 normal points through `_tarn_call_fast("hexbin", x=..., y=...)`
   beside matplotlib's `hexbin(gridsize=20)` with an SVG `savefig` and
   Plotly's `go.Histogram2d(...).to_html(include_plotlyjs=False)`
   (goals: 20x and 5x).
2. Binning 10,000,000 normal points: the library's binning (the C++
   benchmark tarn_bench_hexbin) beside NumPy running the same two-lattice
   rule (goal: 3x).
3. A 5 x 1,000 scatter-plot matrix beside seaborn's `pairplot` (SVG) and
   Plotly's `go.Splom` (goals: 50x and 5x); a joint plot of 10,000 points
   beside seaborn's `jointplot(kind="hex")` (goal: 20x).
4. The voronoi, neural and bloom pages at 1,000, 5,000 and 20,000 points,
   beside `scipy.spatial.Voronoi` of the same points (reported, no goal).
Each timing is the best of a few repeats. Needs the bench extras and the
C++ benchmark built (`make bench`).
"""
import glob
import io
import os
import subprocess
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
    import scipy.spatial
    import seaborn as sns
    import pandas as pd
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def bench_binary():
    found = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "build", "*", "bench",
                                          "tarn_bench_hexbin")))
    return found[0] if found else None


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def numpy_two_lattice(x, y):
    """The library's binning rule in NumPy: pixels, the two lattices, the
    nearer centre, counts per cell."""
    left, top, pw, ph = 56.0, 38.0, 752.0, 430.0
    x0, x1 = x.min(), x.max()
    y0, y1 = y.min(), y.max()
    xp, yp = (x1 - x0) * 0.05, (y1 - y0) * 0.05
    x0, x1, y0, y1 = x0 - xp, x1 + xp, y0 - yp, y1 + yp
    r = max(pw / 20 / 1.5, 2.0)
    dx, dy = 1.5 * r, np.sqrt(3.0) * r
    px = left + (x - x0) / (x1 - x0) * pw
    py = top + ph - (y - y0) / (y1 - y0) * ph
    ia, ja = np.round(px / dx), np.round(py / dy)
    ib, jb = np.round((px - dx / 2) / dx), np.round((py - dy / 2) / dy)
    da = (px - ia * dx) ** 2 + (py - ja * dy) ** 2
    db = (px - ib * dx - dx / 2) ** 2 + (py - jb * dy - dy / 2) ** 2
    shifted = db < da
    i = np.where(shifted, ib, ia).astype(np.int64)
    j = np.where(shifted, jb, ja).astype(np.int64)
    keys = (i * 1_000_003 + j) * 2 + shifted
    cells, counts = np.unique(keys, return_counts=True)
    return cells, counts


def ratio_line(label, ours, peer, goal):
    ratio = peer / ours
    mark = "meets" if ratio >= goal else "below"
    print(f"  {label:<46} tarnwick {ours * 1e3:9.2f} ms   peer {peer * 1e3:10.2f} ms   {ratio:7.1f}x "
          f"(goal {goal}x, {mark})")


def main():
    if MISSING is not None:
        print(f"bench_hexbin: skipped ({MISSING}); run `make bench` for the extras")
        return 0
    rng = np.random.default_rng(3)
    print("hexbin, 100,000 normal points")
    x = rng.normal(size=100_000)
    y = rng.normal(size=100_000)
    ours = best_of(lambda: tarnwick._tarn_call_fast("hexbin", "bench", x=x, y=y), 5)

    def mpl():
        fig, ax = plt.subplots(figsize=(9, 5.2))
        ax.hexbin(x, y, gridsize=20)
        return svg_of(fig)

    ratio_line("beside matplotlib hexbin (SVG)", ours, best_of(mpl, 3), 20)
    ratio_line("beside Plotly Histogram2d to_html", ours,
               best_of(lambda: go.Figure(go.Histogram2d(x=x, y=y)).to_html(include_plotlyjs=False), 3), 5)

    print("binning 10,000,000 normal points")
    binary = bench_binary()
    big_x = rng.normal(size=10_000_000)
    big_y = rng.normal(size=10_000_000)
    numpy_s = best_of(lambda: numpy_two_lattice(big_x, big_y), 3)
    if binary is None:
        print("  tarn_bench_hexbin not built (run `make bench`)")
    else:
        out = subprocess.run([binary, "bins", "10000000"], capture_output=True, text=True, check=True).stdout.split()
        ratio_line("C++ binning beside NumPy two-lattice rule", float(out[0]) / 1e3, numpy_s, 3)

    print("scatter-plot matrix, 5 dimensions x 1,000 rows")
    data = rng.normal(size=(1000, 5))
    names = [f"d{i}" for i in range(5)]
    series = data.tolist()
    ours = best_of(lambda: tarnwick._tarn_call_fast("splom", "bench", axes=names, series=series), 5)
    frame = pd.DataFrame(data, columns=names)

    def pairplot():
        grid = sns.pairplot(frame)
        return svg_of(grid.figure)

    ratio_line("beside seaborn pairplot (SVG)", ours, best_of(pairplot, 1), 50)
    dims = [dict(label=n, values=data[:, k]) for k, n in enumerate(names)]
    ratio_line("beside Plotly Splom to_html", ours,
               best_of(lambda: go.Figure(go.Splom(dimensions=dims)).to_html(include_plotlyjs=False), 3), 5)

    print("joint plot, 10,000 points")
    jx = rng.normal(size=10_000)
    jy = jx * 0.5 + rng.normal(size=10_000)
    ours = best_of(lambda: tarnwick._tarn_call_fast("joint", "bench", x=jx, y=jy), 5)

    def jointplot():
        grid = sns.jointplot(x=jx, y=jy, kind="hex")
        return svg_of(grid.figure)

    ratio_line("beside seaborn jointplot(kind='hex') (SVG)", ours, best_of(jointplot, 1), 20)

    print("voronoi, neural and bloom pages beside scipy.spatial.Voronoi")
    for n in (1_000, 5_000, 20_000):
        px = rng.normal(size=n)
        py = rng.normal(size=n)
        scipy_s = best_of(lambda: scipy.spatial.Voronoi(np.column_stack([px, py])), 3)
        row = f"  {n:>6} points: scipy {scipy_s * 1e3:8.1f} ms"
        for variant in ("voronoi", "neural", "bloom"):
            repeats = 1 if n >= 20_000 else 2
            t = best_of(lambda: tarnwick._tarn_call_fast("hexbin", "bench", x=px, y=py, variant=variant), repeats)
            row += f"   {variant} {t * 1e3:9.1f} ms"
        print(row)
    return 0


if __name__ == "__main__":
    sys.exit(main())
