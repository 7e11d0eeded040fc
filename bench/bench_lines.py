"""Multi-series line page speed: tarnwick against Plotly and matplotlib, in
one run, on the same data.

tarnwick is called through `_tarn_call("build_multiline_chart", ...)` with the
request text built inside the timed call; Plotly as one `go.Scatter` trace per
series with `to_html(include_plotlyjs=False)`; matplotlib as one `ax.plot` per
series with an SVG `savefig`. Each timing is the best of a few repeats; the
page bytes are those of one page. Then a line of 1,000,000 values handed over
as an array (`_tarn_call_fast("line", ...)`, drawn on a canvas from its values,
which the overlays read too) beside Plotly's `go.Scattergl` line page, the
median of several runs; with `--before DIR|PYTHON` the same line is built
once more by another build of the module (a folder holding it, or a Python
with it installed) in a fresh interpreter, beside this one, with the page's
bytes. Needs the bench extras (plotly, matplotlib).

    python bench/bench_lines.py [--before DIR|PYTHON]
"""
import argparse
import io
import json
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = plt = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of, median_of, run_child


def data(series, points):
    rng = np.random.default_rng(series * points)
    labels = [f"t{i}" for i in range(points)]
    rows = [np.cumsum(rng.normal(0, 1, points)).round(3).tolist() for _ in range(series)]
    names = [f"series {k}" for k in range(series)]
    return labels, rows, names


def tarnwick_page(labels, rows, names):
    return tarnwick._tarn_call("build_multiline_chart", json.dumps(
        {"title": "bench", "labels": labels, "series": rows, "series_names": names}))


def plotly_page(labels, rows, names):
    fig = go.Figure([go.Scatter(x=labels, y=row, name=name, mode="lines+markers") for row, name in zip(rows, names)])
    return fig.to_html(include_plotlyjs=False)


def matplotlib_page(labels, rows, names):
    fig, ax = plt.subplots(figsize=(11, 4.8))
    for row, name in zip(rows, names):
        ax.plot(labels, row, label=name, marker="o", markersize=3)
    ax.legend()
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()




def canvas_values(points):
    return np.cumsum(np.random.default_rng(points).normal(0, 1, points))


def canvas_line_alone(points, repeats):
    """(median seconds, page bytes) of the canvas line built by this module."""
    values = canvas_values(points)
    tarnwick._tarn_call_fast("line", "bench", values=values[:5000])  # warm the worker pool
    page = tarnwick._tarn_call_fast("line", "bench", values=values)
    assert "<canvas" in page and "data-vr=" in page, "the canvas line carrying its values was not taken"
    return median_of(lambda: tarnwick._tarn_call_fast("line", "bench", values=values), repeats), len(page)


def canvas_line(points, repeats, before=None):
    tw, size = canvas_line_alone(points, repeats)
    values, xs = canvas_values(points), np.arange(points)
    plotly = median_of(lambda: go.Figure(go.Scattergl(x=xs, y=values, mode="lines")).to_html(include_plotlyjs=False),
                       max(3, repeats // 5))
    print(f"{f'canvas line x {points:,} values':<37} {tw * 1e3:>9.2f} {plotly * 1e3:>10.1f} {plotly / tw:>6.1f}x"
          f" {'':>9} {'':>7}   {size / 1024:>7.1f}")
    if before:
        # Built by each module in turn in a fresh interpreter, on the same data.
        then = run_child(__file__, ["--child-canvas", str(points), str(repeats)], before)
        now = run_child(__file__, ["--child-canvas", str(points), str(repeats)])
        print(f"{'  before / now':<37} {then['seconds'] * 1e3:>9.2f} ms / {now['seconds'] * 1e3:.2f} ms,"
              f" {then['bytes'] / 1e6:.2f} MB / {now['bytes'] / 1e6:.2f} MB")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--before", metavar="DIR|PYTHON", help="also build the canvas line with another build")
    ap.add_argument("--child-canvas", nargs=2, type=int, metavar=("POINTS", "REPEATS"), help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child_canvas:
        seconds, size = canvas_line_alone(*args.child_canvas)
        print(json.dumps({"seconds": seconds, "bytes": size}))
        return 0
    if MISSING is not None:
        print(f"bench_lines: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    runs = (("tarnwick", tarnwick_page), ("plotly", plotly_page), ("matplotlib", matplotlib_page))
    small = data(3, 12)
    for _, run in runs:
        run(*small)
    print(f"{'multi-series lines':<26} {'':>10} {'tw ms':>9} {'plotly ms':>10} {'ratio':>7} {'mpl ms':>9} {'ratio':>7}"
          f"   {'tw KB':>7} {'plotly KB':>9} {'mpl KB':>7}")
    for series, points, repeats in ((3, 12, 20), (10, 3_000, 3)):
        rows = data(series, points)
        times = [best_of(lambda: run(*rows), repeats) for _, run in runs]
        sizes = [len(run(*rows).encode()) / 1024 for _, run in runs]
        tw, plotly, mpl = times
        print(f"{f'{series} series x {points:,} points':<37} {tw * 1e3:>9.2f} {plotly * 1e3:>10.1f} {plotly / tw:>6.1f}x"
              f" {mpl * 1e3:>9.1f} {mpl / tw:>6.1f}x   {sizes[0]:>7.1f} {sizes[1]:>9.1f} {sizes[2]:>7.1f}")
    canvas_line(1_000_000, 25, args.before)
    return 0


if __name__ == "__main__":
    sys.exit(main())
