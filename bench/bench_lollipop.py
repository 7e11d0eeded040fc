"""Lollipop page speed: tarnwick's lollipop family against Plotly and matplotlib.

One driver, one run, the same labels and values for all three:
- tarnwick through `_tarn_call_fast("lollipop", ...)` with the Python lists,
  as the Python layer calls it;
- Plotly as thin `go.Bar` stems under `go.Scatter` markers (horizontal for the
  horizontal variants), `to_html(include_plotlyjs=False)`;
- matplotlib `stem` (horizontal variants: `hlines` and `scatter`; circular: a
  polar `stem`) saved as SVG.
Five marks in each of the nine variants, 5,000 marks in basic, cleveland and
office, and the down-sampling of long inputs (`max_points` 1,000) at growing
sizes through `_tarn_call_fast` with a NumPy array, whose time must grow
linearly with the values. Each time is the best of a few repeats; page bytes
stand beside every time. Needs the bench extras (plotly, matplotlib).
"""
import io
import random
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

VARIANTS = ["basic", "cleveland", "diverging", "circular", "office", "conditional_color", "trend", "custom", "duel"]
HORIZONTAL = {"cleveland", "conditional_color"}


def data(n):
    rng = random.Random(n)
    labels = [f"item {i}" for i in range(n)]
    values = [round(rng.uniform(-200, 1000), 3) for _ in range(n)]
    groups = [f"group {i % 4}" for i in range(n)]
    return labels, values, groups


def run_tarnwick(variant, labels, values, groups):
    return tarnwick._tarn_call_fast("lollipop", "bench", variant=variant, labels=labels, values=values,
                                    color_groups=groups)


def run_plotly(variant, labels, values, _groups):
    if variant in HORIZONTAL:
        stems = go.Bar(x=values, y=labels, orientation="h", width=0.05)
        dots = go.Scatter(x=values, y=labels, mode="markers")
    else:
        stems = go.Bar(x=labels, y=values, width=0.05)
        dots = go.Scatter(x=labels, y=values, mode="markers")
    return go.Figure([stems, dots]).update_layout(title="bench").to_html(include_plotlyjs=False)


def run_matplotlib(variant, labels, values, _groups):
    if variant == "circular":
        fig, ax = plt.subplots(figsize=(9, 4.8), subplot_kw={"projection": "polar"})
        ax.stem(np.linspace(0, 2 * np.pi, len(values), endpoint=False), values)
    else:
        fig, ax = plt.subplots(figsize=(9, 4.8))
        if variant in HORIZONTAL:
            rows = np.arange(len(values))
            ax.hlines(rows, 0, values)
            ax.scatter(values, rows)
            ax.set_yticks(rows, labels)
        else:
            ax.stem(labels, values)
    ax.set_title("bench")
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def compare(variant, n, repeats):
    labels, values, groups = data(n)
    page = run_tarnwick(variant, labels, values, groups)
    assert page.count('data-idx="') >= n, variant  # every mark is on the page
    plotly_page = run_plotly(variant, labels, values, groups)
    mpl_page = run_matplotlib(variant, labels, values, groups)
    tw = best_of(lambda: run_tarnwick(variant, labels, values, groups), repeats)
    pl = best_of(lambda: run_plotly(variant, labels, values, groups), repeats)
    mp = best_of(lambda: run_matplotlib(variant, labels, values, groups), max(1, repeats // 3))
    print(f"{variant:>18} {n:>6} {tw * 1e3:>9.3f} {len(page):>9} {pl * 1e3:>9.2f} {len(plotly_page):>9} "
          f"{mp * 1e3:>9.2f} {len(mpl_page):>9} {pl / tw:>8.1f} {mp / tw:>8.1f}")


def main():
    if MISSING is not None:
        print(f"bench_lollipop: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    for variant in VARIANTS:  # warm the imports and caches
        run_tarnwick(variant, *data(5))
        run_plotly(variant, *data(5))
        run_matplotlib(variant, *data(5))

    print("goals: five marks 30x Plotly and 300x matplotlib; 5,000 marks 10x Plotly and 50x matplotlib")
    print(f"{'variant':>18} {'marks':>6} {'tw ms':>9} {'tw bytes':>9} {'plotly ms':>9} {'pl bytes':>9} "
          f"{'mpl ms':>9} {'mpl bytes':>9} {'pl/tw':>8} {'mpl/tw':>8}")
    for variant in VARIANTS:
        compare(variant, 5, 30)
    for variant in ("basic", "cleveland", "office"):
        compare(variant, 5000, 6)

    print("down-sampling to max_points 1,000 (_tarn_call_fast, float64 array): should grow linearly")
    print(f"{'values':>9} {'tw ms':>9} {'ms per 1e6':>11} {'tw bytes':>9} {'marks':>6}")
    for n in (250_000, 500_000, 1_000_000, 2_000_000):
        values = np.sin(np.arange(n) / 5000.0) * 100
        labels = [str(i) for i in range(n)]
        page = tarnwick._tarn_call_fast("lollipop", labels=labels, values=values, max_points=1000)
        marks = page.count("<circle data-idx=")
        tw = best_of(lambda: tarnwick._tarn_call_fast("lollipop", labels=labels, values=values, max_points=1000), 3)
        print(f"{n:>9} {tw * 1e3:>9.1f} {tw * 1e3 * 1e6 / n:>11.1f} {len(page):>9} {marks:>6}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
