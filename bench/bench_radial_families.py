"""Pulse and orbit page speed: tarnwick against Plotly and matplotlib, in one run.

- Small pages: pulse radial and dot of 12 items against Plotly `go.Barpolar` /
  `go.Scatterpolar` (`to_html(include_plotlyjs=False)`) and matplotlib polar
  `bar` / `scatter` (SVG); an orbit of 3 x 4 against three `go.Scatterpolar`
  traces and matplotlib. Goal: at least 30x Plotly and 300x matplotlib.
- Large pages: pulse dot of 10,000 values and an orbit of 20 series x 500
  labels against the same peers. Goal: at least 10x Plotly and 50x matplotlib;
  page bytes beside every time.

Each timing is the best of a few repeats.
"""
import io
import json
import sys
import warnings

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def svg_of(draw):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fig = plt.figure(figsize=(5.6, 5.6))
        ax = fig.add_subplot(projection="polar")
        draw(ax)
        buf = io.StringIO()
        fig.savefig(buf, format="svg")
        plt.close(fig)
    return buf.getvalue()


def row(label, tw, peer, goal, tw_bytes=None, peer_bytes=None):
    ratio = peer / tw
    sizes = "" if tw_bytes is None else f"  page {tw_bytes:,} B vs {peer_bytes:,} B"
    print(f"{label:<44} {tw * 1e3:>9.2f} {peer * 1e3:>10.1f} {ratio:>8.1f}x  (goal {goal}x"
          f"{'' if ratio >= goal else ', missed'}){sizes}")


def pulse_case(n, variant, seed=0):
    rng = np.random.default_rng(seed)
    values = rng.uniform(1, 100, n)
    labels = [f"i{k}" for k in range(n)]
    theta = np.arange(n) * 360.0 / n
    text = json.dumps({"labels": labels, "values": values.tolist(), "variant": variant})
    tw_page = tarnwick._tarn_call("pulse", text)
    tw = best_of(lambda: tarnwick._tarn_call("pulse", text), 5)
    if variant == "radial":
        fig = lambda: go.Figure(go.Barpolar(r=values, theta=theta, text=labels))
        mpl = lambda ax: ax.bar(np.radians(theta), values, width=2 * np.pi / n * 0.82)
    else:
        fig = lambda: go.Figure(go.Scatterpolar(r=values, theta=theta, text=labels, mode="markers"))
        mpl = lambda ax: ax.scatter(np.radians(theta), values, s=values)
    plotly_page = fig().to_html(include_plotlyjs=False)
    plotly = best_of(lambda: fig().to_html(include_plotlyjs=False), 3)
    mpl_page = svg_of(mpl)
    matplot = best_of(lambda: svg_of(mpl), 2)
    return tw, tw_page, plotly, plotly_page, matplot, mpl_page


def orbit_case(series, labels, seed=0):
    rng = np.random.default_rng(seed)
    matrix = rng.uniform(0, 1, (series, labels))
    names = [f"s{k}" for k in range(series)]
    spokes = [f"l{k}" for k in range(labels)]
    text = json.dumps({"series_names": names, "labels": spokes, "matrix": matrix.tolist()})
    tw_page = tarnwick._tarn_call("orbita", text)
    tw = best_of(lambda: tarnwick._tarn_call("orbita", text), 5)
    theta = np.arange(labels) * 360.0 / labels

    def fig():
        f = go.Figure()
        for s in range(series):
            f.add_trace(go.Scatterpolar(r=np.full(labels, s + 1), theta=theta, text=spokes, mode="markers",
                                        name=names[s]))
        return f

    def mpl(ax):
        for s in range(series):
            ax.scatter(np.radians(theta), np.full(labels, s + 1), s=12)

    plotly_page = fig().to_html(include_plotlyjs=False)
    plotly = best_of(lambda: fig().to_html(include_plotlyjs=False), 3)
    mpl_page = svg_of(mpl)
    matplot = best_of(lambda: svg_of(mpl), 2)
    return tw, tw_page, plotly, plotly_page, matplot, mpl_page


def report(label, case, plotly_goal, mpl_goal):
    tw, tw_page, plotly, plotly_page, matplot, mpl_page = case
    row(f"{label} vs Plotly", tw, plotly, plotly_goal, len(tw_page), len(plotly_page))
    row(f"{label} vs matplotlib", tw, matplot, mpl_goal, len(tw_page), len(mpl_page))


def main():
    if MISSING is not None:
        print(f"bench_radial_families: needs the bench extras (pip install plotly matplotlib): {MISSING}",
              file=sys.stderr)
        return
    print(f"{'page':<44} {'tw ms':>9} {'peer ms':>10} {'ratio':>9}")
    report("pulse radial, 12 items", pulse_case(12, "radial"), 30, 300)
    report("pulse dot, 12 items", pulse_case(12, "dot"), 30, 300)
    report("orbit 3 x 4", orbit_case(3, 4), 30, 300)
    report("pulse dot, 10,000 values", pulse_case(10_000, "dot"), 10, 50)
    report("orbit 20 x 500", orbit_case(20, 500), 10, 50)


if __name__ == "__main__":
    main()
