"""Density and ridgeline speed: tarnwick against seaborn, Plotly and
matplotlib, in one run, each page as its user asks for it.

1. Three series of 100,000 normal values each: `_tarn_call_fast("kde",
   values=array, categories=names)` against seaborn `kdeplot(hue=...)` with an
   SVG `savefig` and Plotly's distribution plot without histogram, written
   with `to_html(include_plotlyjs=False)`. Plotly 7 no longer ships
   `ff.create_distplot`, so its figure is built here as that function built
   it: one `gaussian_kde` curve of 500 points per series over the data range
   and, below, a rug of every value (`show_rug` was on by default). Beside them `scipy.stats.gaussian_kde`
   of all the values evaluated at 80 points per series: the bare cost of a
   full estimate. tarnwick estimates each curve from at most 99 sampled
   values, so this compares pages, not curves.
2. A ridgeline of 12 groups of 2,000 values: `_tarn_call_fast("ridgeline",
   ...)` against matplotlib with one `gaussian_kde` per group and offset
   `fill_between` areas, SVG `savefig`.
3. Two-dimensional levels of 2 sets of 10,000 points: `_tarn_call_fast("kde",
   x=..., y=..., categories=..., variant="levels")` against seaborn
   `kdeplot(x, y, hue, fill=True, levels=5)`, SVG `savefig`; beside them
   `gaussian_kde` of each set on the same 50 x 50 grid.
Each timing is the best of a few repeats. Needs the bench extras (seaborn,
scipy, matplotlib, plotly; `make bench` installs them).
"""
import io
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import pandas as pd
    import plotly.graph_objects as go
    import seaborn as sns
    from scipy.stats import gaussian_kde
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_wall_and_cpu as best_of

GOALS = {"seaborn": 50, "plotly": 20, "ridge": 50, "levels": 10}


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def line(what, tw, peer_name, peer, goal):
    ratio, cpu_ratio = peer[0] / tw[0], peer[1] / max(tw[1], 1e-9)
    print(f"  {what:<44} tarnwick {tw[0] * 1e3:8.2f} ms   {peer_name} {peer[0] * 1e3:9.1f} ms   "
          f"{ratio:7.1f}x (goal {goal}x{'' if ratio >= goal else ', MISSED'}; processor time "
          f"{tw[1] * 1e3:.1f} against {peer[1] * 1e3:.1f} ms, {cpu_ratio:.1f}x)")


def curves():
    rng = np.random.default_rng(7)
    n = 100_000
    series = [rng.normal(loc, scale, n) for loc, scale in ((0, 1), (2, 0.7), (5, 1.5))]
    names = ["north", "south", "east"]
    values = np.concatenate(series)
    labels = [name for name in names for _ in range(n)]
    frame = pd.DataFrame({"value": values, "group": labels})

    def tw():
        return tarnwick._tarn_call_fast("kde", "bench", values=values, categories=labels)

    def seaborn_page():
        fig, ax = plt.subplots(figsize=(9, 4.2))
        sns.kdeplot(data=frame, x="value", hue="group", ax=ax)
        return svg_of(fig)

    def plotly_page():
        lo, hi = min(s.min() for s in series), max(s.max() for s in series)
        fig = go.Figure()
        for k, (s, name) in enumerate(zip(series, names)):
            grid = np.linspace(lo, hi, 500)
            fig.add_trace(go.Scatter(x=grid, y=gaussian_kde(s)(grid), mode="lines", name=name, legendgroup=name,
                                     xaxis="x", yaxis="y"))
            fig.add_trace(go.Scatter(x=s, y=[name] * len(s), mode="markers", legendgroup=name, showlegend=False,
                                     marker={"symbol": "line-ns-open"}, xaxis="x", yaxis="y2"))
        fig.update_layout(yaxis={"domain": [0.35, 1]}, yaxis2={"domain": [0, 0.25], "anchor": "x"})
        return fig.to_html(include_plotlyjs=False)

    def bare():
        grid = np.linspace(values.min(), values.max(), 80)
        return [gaussian_kde(s)(grid) for s in series]

    t_tw = best_of(tw, 5)
    print(f"3 series x {n:,} values (basic density)")
    line("page, kdeplot(hue=...) SVG", t_tw, "seaborn", best_of(seaborn_page, 2), GOALS["seaborn"])
    line("page, distplot without histogram", t_tw, "plotly", best_of(plotly_page, 2), GOALS["plotly"])
    t_bare = best_of(bare, 2)
    print(f"  gaussian_kde of all values at 80 points per series: {t_bare[0] * 1e3:.1f} ms "
          f"({t_bare[0] / t_tw[0]:.1f}x the whole tarnwick page)")


def ridges():
    rng = np.random.default_rng(11)
    groups, n = 12, 2_000
    data = [rng.normal(g * 0.4, 1 + 0.05 * g, n) for g in range(groups)]
    names = [f"g{g:02d}" for g in range(groups)]
    values = np.concatenate(data)
    labels = [name for name in names for _ in range(n)]

    def tw():
        return tarnwick._tarn_call_fast("ridgeline", "bench", values=values, categories=labels)

    def matplotlib_page():
        fig, ax = plt.subplots(figsize=(9, 5.2))
        grid = np.linspace(values.min(), values.max(), 200)
        for g, d in enumerate(data):
            y = gaussian_kde(d)(grid)
            base = groups - 1 - g
            ax.fill_between(grid, base, base + y / y.max() * 1.5, alpha=0.6)
            ax.plot(grid, base + y / y.max() * 1.5, lw=1)
        return svg_of(fig)

    print(f"ridgeline, {groups} groups x {n:,} values")
    line("page, gaussian_kde + fill_between SVG", best_of(tw, 5), "matplotlib", best_of(matplotlib_page, 2),
         GOALS["ridge"])


def levels():
    rng = np.random.default_rng(13)
    n = 10_000
    sets = [(rng.normal(0, 1, n), rng.normal(0, 1, n)), (rng.normal(2, 0.8, n), rng.normal(1.5, 1.2, n))]
    x = np.concatenate([s[0] for s in sets])
    y = np.concatenate([s[1] for s in sets])
    labels = ["lab"] * n + ["field"] * n
    frame = pd.DataFrame({"x": x, "y": y, "set": labels})

    def tw():
        return tarnwick._tarn_call_fast("kde", "bench", x=x, y=y, categories=labels, variant="levels")

    def seaborn_page():
        fig, ax = plt.subplots(figsize=(9, 4.2))
        sns.kdeplot(data=frame, x="x", y="y", hue="set", fill=True, levels=5, ax=ax)
        return svg_of(fig)

    def bare():
        gx, gy = np.meshgrid(np.linspace(x.min(), x.max(), 50), np.linspace(y.min(), y.max(), 50))
        nodes = np.vstack([gx.ravel(), gy.ravel()])
        return [gaussian_kde(np.vstack(s))(nodes) for s in sets]

    t_tw = best_of(tw, 5)
    print(f"levels, 2 sets x {n:,} points")
    line("page, kdeplot(x, y, hue, fill, levels=5) SVG", t_tw, "seaborn", best_of(seaborn_page, 2),
         GOALS["levels"])
    t_bare = best_of(bare, 2)
    print(f"  gaussian_kde of each set on the 50 x 50 grid: {t_bare[0] * 1e3:.1f} ms "
          f"({t_bare[0] / t_tw[0]:.1f}x the whole tarnwick page)")


def main():
    if MISSING is not None:
        print(f"bench_density: needs the bench extras (pip install seaborn scipy matplotlib plotly): {MISSING}",
              file=sys.stderr)
        return 1
    small = np.arange(10.0)
    tarnwick._tarn_call_fast("kde", values=small)  # warm up the module
    svg_of(plt.subplots()[0])  # and matplotlib's SVG writer
    curves()
    ridges()
    levels()
    return 0


if __name__ == "__main__":
    sys.exit(main())
