"""Pie and funnel page speed: tarnwick against Plotly and matplotlib, in one
run, with the page sizes beside the times.

tarnwick is called through `_tarn_call_fast` with NumPy arrays; Plotly as
`go.Pie` / `go.Funnel` traces (small multiples through `make_subplots`) with
`to_html(include_plotlyjs=False)`; matplotlib as `pie` with an SVG `savefig`.
Each timing is the best of a few repeats. Needs the bench extras (plotly,
matplotlib).
"""
import io
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
    from plotly.subplots import make_subplots
except ImportError as missing:  # reported by main()
    go = plt = make_subplots = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

REPEATS = 20
SLICES = [f"slice {i}" for i in range(12)]
SHARES = np.array([18, 15, 12, 11, 9, 8, 7, 6, 5, 4, 3, 2], dtype=np.float64)
CATEGORIES = [f"part {i}" for i in range(8)]
SERIES = [np.random.default_rng(s).uniform(1, 10, 8) for s in range(12)]
STAGES = [f"stage {i}" for i in range(10)]
STAGE_VALUES = np.array([10_000 * 0.75 ** i for i in range(10)])
GROUPS = [STAGE_VALUES * f for f in (1.0, 0.8, 0.6, 0.4, 0.2)]


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def matplotlib_pie(hole):
    def run():
        fig, ax = plt.subplots(figsize=(7.2, 4.4))
        ax.pie(SHARES, labels=SLICES, autopct="%1.0f%%", wedgeprops={"width": 1 - hole} if hole else None)
        return svg_of(fig)
    return run


def plotly_pie(hole):
    return lambda: go.Figure(go.Pie(labels=SLICES, values=SHARES, hole=hole)).to_html(include_plotlyjs=False)


def plotly_subplots():
    fig = make_subplots(rows=4, cols=3, specs=[[{"type": "domain"}] * 3] * 4)
    for i, values in enumerate(SERIES):
        fig.add_trace(go.Pie(labels=CATEGORIES, values=values, name=f"s{i}"), row=i // 3 + 1, col=i % 3 + 1)
    return fig.to_html(include_plotlyjs=False)


def plotly_funnel():
    return go.Figure(go.Funnel(y=STAGES, x=STAGE_VALUES)).to_html(include_plotlyjs=False)


def plotly_grouped_funnel():
    fig = go.Figure([go.Funnel(y=STAGES, x=g, name=f"g{i}") for i, g in enumerate(GROUPS)])
    return fig.to_html(include_plotlyjs=False)


CASES = [
    # (label, tarnwick call, [(peer name, peer call)])
    ("pie, 12 slices", lambda: tarnwick._tarn_call_fast("pie", "bench", labels=SLICES, values=SHARES),
     [("plotly", plotly_pie(0)), ("matplotlib", matplotlib_pie(0))]),
    ("donut, 12 slices", lambda: tarnwick._tarn_call_fast("donut", "bench", labels=SLICES, values=SHARES),
     [("plotly", plotly_pie(0.55)), ("matplotlib", matplotlib_pie(0.55))]),
    ("small multiples, 12 x 8", lambda: tarnwick._tarn_call_fast("pie", "bench", labels=CATEGORIES, series=SERIES,
                                                                 variant="subplots"),
     [("plotly", plotly_subplots)]),
    ("funnel, 10 stages", lambda: tarnwick._tarn_call_fast("funnel", "bench", labels=STAGES, values=STAGE_VALUES),
     [("plotly", plotly_funnel)]),
    ("grouped funnel, 10 x 5", lambda: tarnwick._tarn_call_fast("funnel", "bench", labels=STAGES, series=GROUPS,
                                                                variant="grouped"),
     [("plotly", plotly_grouped_funnel)]),
]


def main():
    if MISSING is not None:
        print(f"bench_pie_funnel: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    for _, tw, peers in CASES:  # first calls (imports, caches) are not timed
        tw()
        for _, peer in peers:
            peer()
    print(f"{'page':<26} {'tw ms':>8} {'tw bytes':>9}   peers: ms, bytes, how many times slower than tarnwick")
    for label, tw, peers in CASES:
        t = best_of(tw, REPEATS)
        cells = []
        for name, peer in peers:
            p = best_of(peer, REPEATS if name == "plotly" else 5)
            cells.append(f"{name} {p * 1e3:.1f} ms {len(peer()):,} B {p / t:,.0f}x")
        print(f"{label:<26} {t * 1e3:>8.3f} {len(tw()):>9,}   " + "; ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
