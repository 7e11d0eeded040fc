"""Correlograms and the heatmap's special layouts: tarnwick against Plotly,
seaborn and matplotlib, in one run, each page asked for as a user asks for it
(`_tarn_call_fast` with NumPy arrays).

- Correlogram 30 x 30, "circle": against Plotly `go.Scatter` markers sized and
  coloured by r, `to_html(include_plotlyjs=False)`, and seaborn `heatmap` with
  an SVG `savefig`. Goal: 10x Plotly, 100x seaborn.
- Correlogram 200 x 200, "heatmap": against `go.Heatmap`. Goal: 2x; page bytes.
- Radial cluster 20 x 100 against seaborn `clustermap(row_cluster=False,
  method="average")` with an SVG `savefig`. Goal: 50x.
- Polar 7 x 24 against one `go.Barpolar` trace. Goal: 20x.
- Moods 100 x 8 against a Plotly punch-card scatter and a matplotlib scatter
  SVG. Goal: 10x and 100x.

Each timing is the best of a few repeats. Needs the bench extras (plotly,
matplotlib, seaborn, scipy).
"""
import io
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


def correlations(n, seed):
    rng = np.random.default_rng(seed)
    x = rng.normal(size=(300, n))
    x[:, 1::2] += x[:, ::2][:, : x[:, 1::2].shape[1]]
    return np.corrcoef(x.T)


def names(n, stem):
    return [f"{stem}{i}" for i in range(n)]


def svg_of(fig):
    buf = io.StringIO()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def plotly_corr_markers(r, labels):
    n = len(labels)
    xs = [labels[j] for i in range(n) for j in range(n)]
    ys = [labels[i] for i in range(n) for j in range(n)]
    flat = r.ravel()
    fig = go.Figure(go.Scatter(x=xs, y=ys, mode="markers", marker=dict(
        size=np.abs(flat) * 14, color=flat, colorscale="RdBu", cmin=-1, cmax=1)))
    return fig.to_html(include_plotlyjs=False)


def seaborn_corr(r):
    fig, ax = plt.subplots(figsize=(8, 8))
    sns.heatmap(r, vmin=-1, vmax=1, cmap="RdBu_r", ax=ax)
    return svg_of(fig)


def seaborn_clustermap(z):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        grid = sns.clustermap(z, row_cluster=False, method="average")
    return svg_of(grid.fig)


def plotly_barpolar(z):
    rows, cols = z.shape
    theta = [k * 360 / cols for k in range(cols)] * rows
    radius = [1] * (rows * cols)
    base = [r for r in range(rows) for _ in range(cols)]
    fig = go.Figure(go.Barpolar(r=radius, theta=theta, base=base, marker=dict(color=z.ravel(),
                                                                              colorscale="Viridis")))
    return fig.to_html(include_plotlyjs=False)


def plotly_punchcard(z, rows, cols):
    xs = [c for _ in rows for c in cols]
    ys = [r for r in rows for _ in cols]
    fig = go.Figure(go.Scatter(x=xs, y=ys, mode="markers", marker=dict(size=np.sqrt(z.ravel()) * 20,
                                                                        color=z.ravel())))
    return fig.to_html(include_plotlyjs=False)


def matplotlib_punchcard(z):
    rows, cols = z.shape
    fig, ax = plt.subplots(figsize=(6, 12))
    xs, ys = np.meshgrid(np.arange(cols), np.arange(rows))
    ax.scatter(xs.ravel(), ys.ravel(), s=z.ravel() * 200, c=np.arange(rows * cols) % cols, cmap="tab10")
    return svg_of(fig)


def row(label, tw, peer, goal=None):
    ratio = peer / tw
    verdict = "" if goal is None else f"  (goal {goal}x{'' if ratio >= goal else ', missed'})"
    print(f"{label:<46} {tw * 1e3:>9.2f} {peer * 1e3:>10.1f} {ratio:>8.1f}x{verdict}")


def main():
    if MISSING is not None:
        print(f"bench_heatmap_specials: needs the bench extras (pip install plotly matplotlib seaborn scipy): "
              f"{MISSING}", file=sys.stderr)
        return
    print(f"{'page':<46} {'tw ms':>9} {'peer ms':>10} {'ratio':>9}")

    r = correlations(30, 1)
    labels = names(30, "v")
    tw = best_of(lambda: tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r), 7)
    row("correlogram 30 x 30 circle vs Plotly markers", tw, best_of(lambda: plotly_corr_markers(r, labels), 3), 10)
    row("correlogram 30 x 30 circle vs seaborn", tw, best_of(lambda: seaborn_corr(r), 2), 100)

    r = correlations(200, 2)
    labels = names(200, "v")
    page = tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r, variant="heatmap")
    tw = best_of(lambda: tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r,
                                                  variant="heatmap"), 5)
    peer_page = go.Figure(go.Heatmap(z=r)).to_html(include_plotlyjs=False)
    row("correlogram 200 x 200 heatmap vs go.Heatmap", tw,
        best_of(lambda: go.Figure(go.Heatmap(z=r)).to_html(include_plotlyjs=False), 3), 2)
    print(f"  page bytes: tarnwick {len(page):,}, Plotly {len(peer_page):,}")

    rng = np.random.default_rng(3)
    z = rng.gamma(2.0, 1.0, size=(20, 100))
    rows, cols = names(20, "r"), names(100, "c")
    tw = best_of(lambda: tarnwick._tarn_call_fast("heatmap", "bench", labels=rows, col_labels=cols, values=z.ravel(),
                                                  variant="radial_cluster"), 5)
    row("radial cluster 20 x 100 vs seaborn clustermap", tw, best_of(lambda: seaborn_clustermap(z), 2), 50)

    z = rng.uniform(100, 400, size=(7, 24))
    rows = ["Nord", "Sud", "Est", "Ouest", "Centre", "Bretagne", "Alsace"]
    tw = best_of(lambda: tarnwick._tarn_call_fast("heatmap", "bench", labels=rows, values=z.ravel(),
                                                  variant="polar"), 7)
    row("polar 7 x 24 vs go.Barpolar", tw, best_of(lambda: plotly_barpolar(z), 3), 20)

    z = rng.uniform(0, 1, size=(100, 8))
    rows = [f"G{i // 20}::Artist {i // 4}::Album {i}" for i in range(100)]
    cols = ["calm", "happy", "sad", "angry", "tender", "dark", "epic", "fun"]
    tw = best_of(lambda: tarnwick._tarn_call_fast("heatmap", "bench", labels=rows, col_labels=cols, values=z.ravel(),
                                                  variant="moods"), 7)
    row("moods 100 x 8 vs Plotly punch card", tw, best_of(lambda: plotly_punchcard(z, rows, cols), 3), 10)
    row("moods 100 x 8 vs matplotlib scatter SVG", tw, best_of(lambda: matplotlib_punchcard(z), 2), 100)


if __name__ == "__main__":
    main()
