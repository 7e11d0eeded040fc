"""Bar page speed: tarnwick's build_bar against Plotly and matplotlib.

The same labels and values go to all three in one run: tarnwick through
`_tarn_call` (the JSON text is built inside the timed call, as a caller would),
Plotly as `go.Figure(go.Bar(...)).to_html(include_plotlyjs=False)`, and
matplotlib as an SVG `savefig` of a bar chart. Each timing is the best of a few
repeats. Needs the bench extras (plotly, matplotlib).
"""
import io
import json
import random
import sys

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


def data(n):
    rng = random.Random(n)
    labels = [f"item {i}" for i in range(n)]
    values = [round(rng.uniform(0, 1000), 3) for _ in range(n)]
    return labels, values


def run_tarnwick(labels, values):
    return tarnwick._tarn_call("build_bar", json.dumps({"title": "bench", "labels": labels, "values": values}))


def run_plotly(labels, values):
    return go.Figure(go.Bar(x=labels, y=values)).to_html(include_plotlyjs=False)


def run_matplotlib(labels, values):
    fig, ax = plt.subplots(figsize=(9, 4.8))
    ax.bar(labels, values)
    ax.set_title("bench")
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def main():
    if MISSING is not None:
        print(f"bench_bar: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    # Warm the imports and caches once so the first timing is not an import.
    small = data(10)
    run_tarnwick(*small)
    run_plotly(*small)
    run_matplotlib(*small)

    print(f"{'bars':>7} {'tarnwick ms':>12} {'plotly ms':>10} {'mpl svg ms':>11} {'plotly/tw':>10} {'mpl/tw':>8}")
    for n, repeats in ((100, 20), (10_000, 3)):
        labels, values = data(n)
        # One untimed call to check that every bar is on the page.
        assert run_tarnwick(labels, values).count('<rect data-idx="') == n
        tw = best_of(lambda: run_tarnwick(labels, values), repeats)
        pl = best_of(lambda: run_plotly(labels, values), repeats)
        mp = best_of(lambda: run_matplotlib(labels, values), max(1, repeats // 2))
        print(f"{n:>7} {tw * 1e3:>12.2f} {pl * 1e3:>10.2f} {mp * 1e3:>11.2f} {pl / tw:>10.1f} {mp / tw:>8.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
