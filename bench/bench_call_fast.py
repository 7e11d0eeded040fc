"""Fast call speed: `_tarn_call_fast("bar", ...)` with 10,000 text labels and a
NumPy array of values, against Plotly's `to_html` of the same bar chart.

Both run in one process on the same data. tarnwick is timed from the Python
values to the finished page text (reading the arguments, the request, the
builder, the post-pass); Plotly from building the figure to its HTML text,
once without the plotly.js bundle (`include_plotlyjs=False`, the stricter
comparison) and once as a self-contained page like tarnwick's (the default).
Each timing is the best of a few repeats. Needs plotly (bench extras).

    python bench/bench_call_fast.py [bars] [repeats]
"""
import sys

import numpy as np

try:
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def data(n):
    rng = np.random.default_rng(n)
    labels = [f"item {i}" for i in range(n)]
    values = np.round(rng.uniform(0, 1000, n), 3)
    return labels, values


def run_tarnwick(labels, values):
    return tarnwick._tarn_call_fast("bar", "bench", labels=labels, values=values)


def run_plotly(labels, values, include_plotlyjs):
    fig = go.Figure(go.Bar(x=labels, y=values))
    fig.update_layout(title="bench")
    return fig.to_html(include_plotlyjs=include_plotlyjs)


def main(argv):
    if MISSING is not None:
        print(f"bench_call_fast: needs plotly (pip install plotly): {MISSING}", file=sys.stderr)
        return 1
    n = int(argv[1]) if len(argv) > 1 else 10_000
    repeats = int(argv[2]) if len(argv) > 2 else 5

    small = data(10)  # warm imports and caches
    run_tarnwick(*small)
    run_plotly(*small, False)

    labels, values = data(n)
    page = run_tarnwick(labels, values)
    bars = page.count('data-idx="')
    tw = best_of(lambda: run_tarnwick(labels, values), repeats)
    pl_bare = best_of(lambda: run_plotly(labels, values, False), repeats)
    pl_full = best_of(lambda: run_plotly(labels, values, True), repeats)

    print(f"bars: {n} (marks on the tarnwick page: {bars}), best of {repeats}")
    print(f"  tarnwick _tarn_call_fast:           {tw * 1e3:9.2f} ms  ({len(page) / 1e6:.2f} MB page)")
    print(f"  plotly to_html, no plotly.js:       {pl_bare * 1e3:9.2f} ms  ratio {pl_bare / tw:6.1f}x")
    print(f"  plotly to_html, self-contained:     {pl_full * 1e3:9.2f} ms  ratio {pl_full / tw:6.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
