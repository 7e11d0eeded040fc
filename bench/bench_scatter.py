"""Scatter page speed: tarnwick against Plotly Express and matplotlib on the
same data, in one run.

tarnwick is called through `_tarn_call("build_scatter_chart", ...)` with the
request text made beforehand; Plotly as `px.scatter` of a pandas frame with
`color=` and `to_html(include_plotlyjs=False)`; matplotlib as one `ax.scatter`
per group with an SVG `savefig`. Two pages: a categorical scatter of 3,000
points in 5 categories and a regression scatter of 3 groups x 1,000 points
(Plotly's `trendline="ols"` needs statsmodels and is used only when that is
installed). Also a ternary scatter of 3,000 points beside Plotly's
`go.Scatterternary`. Each timing is the best of a few repeats; page sizes in
bytes. Needs the bench extras (plotly, matplotlib, pandas).
"""
import io
import json
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import pandas as pd
    import plotly.express as px
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    plt = pd = px = go = None
    MISSING = missing
else:
    MISSING = None

try:
    import statsmodels  # noqa: F401  (Plotly's ordinary least squares trendline)
    TRENDLINE = "ols"
except ImportError:
    TRENDLINE = None

import tarnwick
from _timing import best_of


def points(groups, per_group, seed):
    rng = np.random.default_rng(seed)
    x = rng.uniform(0, 100, groups * per_group)
    group = np.repeat(np.arange(groups), per_group)
    y = 0.5 * x + 8 * group + rng.normal(0, 6, x.size)
    names = [f"group {g}" for g in group]
    return x, y, names


def tarnwick_page(variant, x, y, names):
    text = json.dumps({"title": "bench", "x": x.tolist(), "y": y.tolist(), "categories": names, "variant": variant})
    return lambda: tarnwick._tarn_call("build_scatter_chart", text)


def plotly_page(x, y, names, trendline=None):
    frame = pd.DataFrame({"x": x, "y": y, "group": names})
    return lambda: px.scatter(frame, x="x", y="y", color="group", trendline=trendline).to_html(
        include_plotlyjs=False)


def matplotlib_page(x, y, names, fit=False):
    def run():
        fig, ax = plt.subplots(figsize=(9, 5))
        labels = np.asarray(names)
        for name in dict.fromkeys(names):
            keep = labels == name
            ax.scatter(x[keep], y[keep], s=12, label=name)
            if fit:
                slope, intercept = np.polyfit(x[keep], y[keep], 1)
                ax.plot([0, 100], [intercept, intercept + 100 * slope], "--")
        ax.legend()
        buf = io.StringIO()
        fig.savefig(buf, format="svg")
        plt.close(fig)
        return buf.getvalue()
    return run


def ternary_tarnwick(a, b, c):
    text = json.dumps({"title": "bench", "x": a.tolist(), "y": b.tolist(), "z": c.tolist()})
    return lambda: tarnwick._tarn_call("build_scatter_ternary", text)


def ternary_plotly(a, b, c):
    return lambda: go.Figure(go.Scatterternary(a=a, b=b, c=c, mode="markers")).to_html(include_plotlyjs=False)


def measure(label, runs, repeats):
    times = [best_of(run, repeats) for run in runs]
    sizes = [len(run().encode()) for run in runs]
    tw = times[0]
    cells = "".join(f" {t * 1e3:>10.1f} {t / tw:>7.1f}x {s:>11,}" for t, s in zip(times[1:], sizes[1:]))
    print(f"{label:<30} {tw * 1e3:>8.2f} {sizes[0]:>11,}{cells}")


def main():
    if MISSING is not None:
        print(f"bench_scatter: needs the bench extras (pip install plotly matplotlib pandas): {MISSING}",
              file=sys.stderr)
        return 1
    print(f"{'page':<30} {'tw ms':>8} {'tw bytes':>11} {'plotly ms':>10} {'ratio':>8} {'bytes':>11}"
          f" {'mpl ms':>10} {'ratio':>8} {'bytes':>11}")
    x, y, names = points(5, 600, 1)
    measure("categorical, 5 x 600", [tarnwick_page("categorical", x, y, names), plotly_page(x, y, names),
                                     matplotlib_page(x, y, names)], 5)
    x, y, names = points(3, 1_000, 2)
    measure("regression, 3 x 1,000", [tarnwick_page("regression", x, y, names),
                                      plotly_page(x, y, names, TRENDLINE), matplotlib_page(x, y, names, fit=True)], 5)
    if TRENDLINE is None:
        print("  (Plotly without its trendline: statsmodels is not installed; matplotlib fits with np.polyfit)")

    rng = np.random.default_rng(3)
    parts = rng.dirichlet([2, 3, 4], 3_000)
    a, b, c = parts[:, 0], parts[:, 1], parts[:, 2]
    tw, pl = ternary_tarnwick(a, b, c), ternary_plotly(a, b, c)
    t_tw, t_pl = best_of(tw, 5), best_of(pl, 5)
    print(f"{'ternary, 3,000 (Plotly)':<30} {t_tw * 1e3:>8.2f} {len(tw().encode()):>11,}"
          f" {t_pl * 1e3:>10.1f} {t_pl / t_tw:>7.1f}x {len(pl().encode()):>11,}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
