"""Heatmap page speed: tarnwick against Plotly and seaborn, in one run.

- A 60 x 60 "annotated" heatmap through `_tarn_call` (the request text built
  inside the timed call, and once more with the text made before) against seaborn's `heatmap(annot=True)` with an SVG
  `savefig` and Plotly's `go.Heatmap` with a value `texttemplate`,
  `to_html(include_plotlyjs=False)`. Goal: 10x Plotly, 100x seaborn.
- A clustered 300 x 40 heatmap against seaborn's `clustermap` with an SVG
  `savefig`. Goal: 20x.
- The fast page of 200 x 200 and 1,000 x 1,000 NumPy values through
  `_tarn_call_fast` against `go.Heatmap(z=array).to_html(include_plotlyjs=False)`,
  with the page sizes. Goal: 2x Plotly at 40,000 values.

Each timing is the best of a few repeats. Needs the bench extras (plotly,
matplotlib, seaborn).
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
    import seaborn as sns
except ImportError as missing:  # reported by main()
    go = plt = sns = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def matrix(rows, cols, seed):
    rng = np.random.default_rng(seed)
    base = np.sin(np.arange(rows)[:, None] / 7.0) * np.cos(np.arange(cols)[None, :] / 5.0)
    return base + rng.normal(scale=0.3, size=(rows, cols))


def names(n, stem):
    return [f"{stem}{i}" for i in range(n)]


def request_text(z, variant):
    rows, cols = z.shape
    return json.dumps({"labels": names(rows, "r"), "col_labels": names(cols, "c"), "matrix": z.tolist(),
                       "variant": variant})


def tw_request(z, variant):
    return tarnwick._tarn_call("heatmap", request_text(z, variant))


def plotly_annotated(z):
    fig = go.Figure(go.Heatmap(z=z, texttemplate="%{z:.2f}"))
    return fig.to_html(include_plotlyjs=False)


def seaborn_svg(draw):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        grid_or_axes = draw()
        fig = grid_or_axes.figure if hasattr(grid_or_axes, "figure") else grid_or_axes.fig
        buf = io.StringIO()
        fig.savefig(buf, format="svg")
        plt.close(fig)
    return buf.getvalue()


def row(label, tw, peer, goal=None):
    ratio = peer / tw
    verdict = "" if goal is None else f"  (goal {goal}x{'' if ratio >= goal else ', missed'})"
    print(f"{label:<44} {tw * 1e3:>9.2f} {peer * 1e3:>10.1f} {ratio:>8.1f}x{verdict}")


def main():
    if MISSING is not None:
        print(f"bench_heatmap: needs the bench extras (pip install plotly matplotlib seaborn): {MISSING}",
              file=sys.stderr)
        return
    print(f"{'page':<44} {'tw ms':>9} {'peer ms':>10} {'ratio':>9}")

    z = matrix(60, 60, 1)
    tw = best_of(lambda: tw_request(z, "annotated"), 5)
    text = request_text(z, "annotated")
    tw_call = best_of(lambda: tarnwick._tarn_call("heatmap", text), 5)
    plotly = best_of(lambda: plotly_annotated(z), 3)
    row("annotated 60 x 60 vs Plotly", tw, plotly, 10)
    row("  the same, request text made before", tw_call, plotly, 10)
    row("annotated 60 x 60 vs seaborn", tw,
        best_of(lambda: seaborn_svg(lambda: sns.heatmap(z, annot=True, fmt=".2f")), 2), 100)

    z = matrix(300, 40, 2)
    tw = best_of(lambda: tw_request(z, "cluster"), 3)
    row("clustered 300 x 40 vs seaborn clustermap", tw,
        best_of(lambda: seaborn_svg(lambda: sns.clustermap(z, method="average")), 2), 20)

    for side in (200, 1000):
        z = matrix(side, side, side)
        flat = z.ravel()
        labels = names(side, "r")
        cols = names(side, "c")
        page = tarnwick._tarn_call_fast("heatmap", "bench", labels=labels, values=flat, col_labels=cols)
        tw = best_of(lambda: tarnwick._tarn_call_fast("heatmap", "bench", labels=labels, values=flat,
                                                      col_labels=cols), 5)
        peer_page = go.Figure(go.Heatmap(z=z)).to_html(include_plotlyjs=False)
        peer = best_of(lambda: go.Figure(go.Heatmap(z=z)).to_html(include_plotlyjs=False), 3)
        row(f"fast page {side} x {side} vs Plotly", tw, peer, 2 if side == 200 else None)
        print(f"  page bytes: tarnwick {len(page):,}, Plotly {len(peer_page):,}")


if __name__ == "__main__":
    main()
