"""Gauge and waterfall page speed: tarnwick against Plotly and matplotlib, in
one run.

tarnwick is timed through `_tarn_call_fast`, the whole call from the values a
user holds. Plotly draws a gauge as `go.Indicator` (mode "gauge+number"), the
sparkline gauge as that indicator plus a `go.Scatter` of the history in one
figure, and a waterfall as `go.Waterfall`, each written with
`to_html(include_plotlyjs=False)`; matplotlib draws the waterfall as bars on
their running bottoms and saves an SVG into memory. Each timing is the best of
a few repeats; page sizes are reported beside the times.

Goals: every gauge style at least 50x Plotly, the sparkline with 1,000 history
values at least 20x; a waterfall of 12 bars at least 50x Plotly and 500x
matplotlib, of 2,000 bars (vertical and horizontal) at least 10x Plotly and
500x matplotlib. Needs plotly and matplotlib (the bench extras).
"""
import io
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
from _timing import best_of

STYLES = ["basic", "radial", "arc270", "sleek", "tick", "segmented", "glow", "concentric"]


def indicator(value, history=None):
    fig = go.Figure(go.Indicator(mode="gauge+number", value=value, gauge={"axis": {"range": [0, 100]}},
                                 domain={"x": [0, 1], "y": [0.35, 1]} if history is not None else None))
    if history is not None:
        fig.add_trace(go.Scatter(y=history, mode="lines", xaxis="x", yaxis="y"))
        fig.update_layout(yaxis={"domain": [0, 0.3]})
    return fig.to_html(include_plotlyjs=False)


def waterfall_data(n, seed):
    rng = np.random.default_rng(seed)
    values = rng.normal(10, 40, n).round(2)
    labels = [f"item {i}" for i in range(n)]
    labels[-1] = "Total"
    return labels, values


def plotly_waterfall(labels, values, horizontal=False):
    measure = ["relative"] * (len(values) - 1) + ["total"]
    trace = go.Waterfall(y=labels, x=values, orientation="h", measure=measure) if horizontal else \
        go.Waterfall(x=labels, y=values, measure=measure)
    return go.Figure(trace).to_html(include_plotlyjs=False)


def matplotlib_waterfall(labels, values, horizontal=False):
    steps = np.asarray(values[:-1])
    bottoms = np.concatenate([[0.0], np.cumsum(steps)[:-1]])
    heights = list(steps) + [float(np.sum(steps))]
    bottoms = list(bottoms) + [0.0]
    colours = ["#10b981" if h >= 0 else "#f43f5e" for h in heights[:-1]] + ["#636efa"]
    fig, ax = plt.subplots(figsize=(9, 4.8))
    if horizontal:
        ax.barh(range(len(labels)), heights, left=bottoms, color=colours)
        ax.set_yticks(range(len(labels)), labels)
    else:
        ax.bar(range(len(labels)), heights, bottom=bottoms, color=colours)
        ax.set_xticks(range(len(labels)), labels)
    out = io.StringIO()
    fig.savefig(out, format="svg")
    plt.close(fig)
    return out.getvalue()


def report(title, ours, plotly, mpl, repeats, goal_plotly, goal_mpl):
    page, theirs = ours(), plotly()
    svg = mpl() if mpl else ""
    assert "</svg>" in page
    tw = best_of(ours, repeats)
    pl = best_of(plotly, max(2, repeats // 2))
    mp = best_of(mpl, max(2, repeats // 4)) if mpl else float("nan")
    ok = pl / tw >= goal_plotly and (mpl is None or mp / tw >= goal_mpl)
    goals = f">= {goal_plotly}x" + (f" / {goal_mpl}x" if mpl else "")
    print(f"{title:<30} {tw * 1e3:>8.3f} {pl * 1e3:>9.1f} {mp * 1e3:>8.1f} {pl / tw:>7.0f}x {mp / tw:>7.0f}x "
          f"{len(page):>9,} {len(theirs):>9,} {len(svg):>9,}  {'met' if ok else 'MISSED'} ({goals})")
    return ok


def main():
    if MISSING is not None:
        print(f"bench_gauge_waterfall: needs the bench extras (pip install plotly matplotlib): {MISSING}",
              file=sys.stderr)
        return 1
    indicator(72), matplotlib_waterfall(*waterfall_data(12, 0))  # warm up every library
    print(f"{'page':<30} {'tw ms':>8} {'plotly ms':>9} {'mpl ms':>8} {'plotly':>8} {'mpl':>8} "
          f"{'tw bytes':>9} {'plotly B':>9} {'mpl B':>9}")
    met = []
    for style in STYLES:
        met.append(report(f"gauge {style}",
                          lambda s=style: tarnwick._tarn_call_fast("gauge", value=72.0, min_val=0, max_val=100,
                                                                   label="Score", variant=s),
                          lambda: indicator(72), None, 30, 50, 0))
    history = np.cumsum(np.random.default_rng(1).normal(size=1_000)) + 50
    met.append(report("gauge sparkline, 1,000 values",
                      lambda: tarnwick._tarn_call_fast("gauge", value=72.0, history=history, variant="sparkline"),
                      lambda: indicator(72, history), None, 20, 20, 0))
    for n, repeats, goal_plotly in ((12, 20, 50), (2_000, 6, 10)):
        labels, values = waterfall_data(n, n)
        for variant in ("basic", "horizontal"):
            if n == 12 and variant == "horizontal":
                continue
            horizontal = variant == "horizontal"
            met.append(report(f"waterfall {variant}, {n:,} bars",
                              lambda v=variant, l=labels, x=values: tarnwick._tarn_call_fast(
                                  "waterfall", labels=l, values=x, variant=v),
                              lambda h=horizontal, l=labels, x=values: plotly_waterfall(l, x, h),
                              lambda h=horizontal, l=labels, x=values: matplotlib_waterfall(l, x, h),
                              repeats, goal_plotly, 500))
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
