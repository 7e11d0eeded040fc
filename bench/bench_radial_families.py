"""Pulse, orbit and web plot page speed: tarnwick against Plotly and matplotlib,
in one run.

- Small pages: pulse radial and dot of 12 items against Plotly `go.Barpolar` /
  `go.Scatterpolar` (`to_html(include_plotlyjs=False)`) and matplotlib polar
  `bar` / `scatter` (SVG); an orbit of 3 x 4 against three `go.Scatterpolar`
  traces and matplotlib; the web plot's worked example (six points in three
  groups) as scatter and radial web against `px.scatter` / `px.scatter_polar`
  and matplotlib. Goal: at least 30x Plotly and 300x matplotlib.
- Large pages: pulse dot of 10,000 values, an orbit of 20 series x 500
  labels, a web scatter of 10,000 points in 20 groups and a radial web of
  10,000 points in 50 groups against the same peers (the web plots against
  `px.scatter` / `px.scatter_polar` coloured by group with `hover_name` and
  the same `hover_data`, and one plain `go` trace per group beside them).
  Goal: at least 10x Plotly and 50x matplotlib; page bytes beside every time.
  The web plots are called as a user calls them: NumPy x, y and sizes through
  the fast call.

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
    import pandas as pd
    import plotly.express as px
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def svg_of(draw, polar=True, size=(5.6, 5.6)):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fig = plt.figure(figsize=size)
        ax = fig.add_subplot(projection="polar" if polar else None)
        draw(ax)
        buf = io.StringIO()
        fig.savefig(buf, format="svg")
        plt.close(fig)
    return buf.getvalue()


def row(label, tw, peer, goal, tw_bytes=None, peer_bytes=None):
    ratio = peer / tw
    sizes = "" if tw_bytes is None else f"  page {tw_bytes:,} B vs {peer_bytes:,} B"
    print(f"{label:<56} {tw * 1e3:>9.2f} {peer * 1e3:>10.1f} {ratio:>8.1f}x  (goal {goal}x"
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


def web_case(n, groups, variant, seed=0):
    """The worked example for n = 6, else n random points in `groups` groups."""
    if n == 6:
        x = np.array([12, 25, 40, 55, 70, 85], dtype=float)
        y = np.array([18, 42, 28, 55, 38, 72], dtype=float)
        sizes = None
        labels = list("ABCDEF")
        cats = ["G1", "G1", "G2", "G2", "G3", "G3"]
    else:
        rng = np.random.default_rng(seed)
        x = rng.uniform(1, 100, n)
        y = rng.uniform(0, 80, n)
        sizes = rng.uniform(1, 10, n)
        labels = [f"p{k}" for k in range(n)]
        cats = [f"group_{k % groups}" for k in range(n)]
    kwargs = {"x": x, "y": y, "labels": labels, "categories": cats, "variant": variant}
    if sizes is not None:
        kwargs["sizes"] = sizes
    tw_call = lambda: tarnwick._tarn_call_fast("plot_web", "Web", **kwargs)
    tw_page = tw_call()
    tw = best_of(tw_call, 5 if n > 6 else 20)

    df = pd.DataFrame({"x": x, "y": y, "label": labels, "group": cats})
    hover = ["x", "y"]
    if sizes is not None:
        df["size"] = sizes
        hover.append("size")
    names = list(dict.fromkeys(cats))
    if variant == "radial":
        fig = lambda: px.scatter_polar(df, r="x", theta="group", color="group", hover_name="label",
                                       hover_data=hover, size="size" if sizes is not None else None)

        def go_fig():
            f = go.Figure()
            for g in names:
                part = df[df["group"] == g]
                f.add_trace(go.Scatterpolar(r=part["x"], theta=part["group"], text=part["label"], mode="markers",
                                            name=g))
            return f

        mpl = lambda ax: [ax.scatter(np.full(int((df["group"] == g).sum()), k * 2 * np.pi / len(names)),
                                     df.loc[df["group"] == g, "x"], s=12) for k, g in enumerate(names)]
        polar = True
    else:
        fig = lambda: px.scatter(df, x="x", y="y", color="group", hover_name="label", hover_data=hover,
                                 size="size" if sizes is not None else None)

        def go_fig():
            f = go.Figure()
            for g in names:
                part = df[df["group"] == g]
                f.add_trace(go.Scatter(x=part["x"], y=part["y"], text=part["label"], mode="markers", name=g))
            return f

        mpl = lambda ax: [ax.scatter(df.loc[df["group"] == g, "x"], df.loc[df["group"] == g, "y"], s=12)
                          for g in names]
        polar = False
    repeats = 3 if n > 6 else 5
    plotly_page = fig().to_html(include_plotlyjs=False)
    plotly = best_of(lambda: fig().to_html(include_plotlyjs=False), repeats)
    go_page = go_fig().to_html(include_plotlyjs=False)
    plain_go = best_of(lambda: go_fig().to_html(include_plotlyjs=False), repeats)
    size = (5.6, 5.6) if polar else (14.4, 5.8)
    mpl_page = svg_of(mpl, polar, size)
    matplot = best_of(lambda: svg_of(mpl, polar, size), 2)
    return tw, tw_page, plotly, plotly_page, matplot, mpl_page, plain_go, go_page


def report(label, case, plotly_goal, mpl_goal):
    tw, tw_page, plotly, plotly_page, matplot, mpl_page = case[:6]
    row(f"{label} vs Plotly", tw, plotly, plotly_goal, len(tw_page), len(plotly_page))
    if len(case) > 6:
        plain_go, go_page = case[6:]
        row(f"{label} vs plain go traces", tw, plain_go, plotly_goal, len(tw_page), len(go_page))
    row(f"{label} vs matplotlib", tw, matplot, mpl_goal, len(tw_page), len(mpl_page))


def main():
    if MISSING is not None:
        print(f"bench_radial_families: needs the bench extras (pip install plotly matplotlib): {MISSING}",
              file=sys.stderr)
        return
    print(f"{'page':<56} {'tw ms':>9} {'peer ms':>10} {'ratio':>9}")
    report("pulse radial, 12 items", pulse_case(12, "radial"), 30, 300)
    report("pulse dot, 12 items", pulse_case(12, "dot"), 30, 300)
    report("orbit 3 x 4", orbit_case(3, 4), 30, 300)
    report("web scatter, 6 points in 3 groups", web_case(6, 3, "scatter"), 30, 300)
    report("web radial, 6 points in 3 groups", web_case(6, 3, "radial"), 30, 300)
    report("pulse dot, 10,000 values", pulse_case(10_000, "dot"), 10, 50)
    report("orbit 20 x 500", orbit_case(20, 500), 10, 50)
    report("web scatter, 10,000 points in 20 groups", web_case(10_000, 20, "scatter"), 10, 50)
    report("web radial, 10,000 points in 50 groups", web_case(10_000, 50, "radial"), 10, 50)


if __name__ == "__main__":
    main()
