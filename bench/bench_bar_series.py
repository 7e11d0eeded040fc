"""Speed of the multi-series and radial bar pages beside Plotly and matplotlib.

One run, the same data to every library: tarnwick through `_tarn_call` (the
request text built inside the timed call, as a caller would), Plotly as a
`go.Figure` written by `to_html(include_plotlyjs=False)`, matplotlib as an SVG
`savefig`. Each timing is the best of a few repeats.

- grouped and stacked bars, 5 series over 100, 1,000 and 10,000 categories:
  `build_bar` (variants grouped and stacked) and `build_grouped_bar` against
  five `go.Bar` traces with barmode "group" or "stack" (goal: 10x at 1,000);
- per-cent columns (variant relative) against barmode "stack" with barnorm
  "percent", and grouped stacks (variant grouped_stacked) against `go.Bar`
  traces with offset groups: reported;
- circular, spiral and radial-flow bars with 360 bars against `go.Barpolar`
  (goal: 10x);
- grouped bars against matplotlib's `ax.bar` with offsets and an SVG
  `savefig` (goal: 100x).
Needs the bench extras (plotly, matplotlib).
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

SERIES = 5
NAMES = [f"series {s}" for s in range(SERIES)]


def data(n):
    rng = random.Random(n)
    labels = [f"c{i}" for i in range(n)]
    rows = [[round(rng.uniform(1, 1000), 3) for _ in range(n)] for _ in range(SERIES)]
    return labels, rows


def tw_bar(variant, labels, rows, **extra):
    return tarnwick._tarn_call("build_bar", json.dumps(
        {"title": "bench", "labels": labels, "series": rows, "series_names": NAMES, "variant": variant, **extra}))


def tw_builder(labels, rows):
    flat = [v for row in rows for v in row]
    return tarnwick._tarn_call("build_grouped_bar", json.dumps(
        {"title": "bench", "labels": labels, "values": flat, "series_names": NAMES}))


def plotly_bars(labels, rows, **layout):
    fig = go.Figure([go.Bar(x=labels, y=row, name=name) for row, name in zip(rows, NAMES)])
    fig.update_layout(title="bench", **layout)
    return fig.to_html(include_plotlyjs=False)


def plotly_offset_groups(labels, rows):
    groups = ["a", "a", "b", "b", "c"]
    fig = go.Figure([go.Bar(x=labels, y=row, name=name, offsetgroup=g) for row, name, g in zip(rows, NAMES, groups)])
    fig.update_layout(title="bench", barmode="relative")
    return fig.to_html(include_plotlyjs=False)


def mpl_grouped(labels, rows):
    fig, ax = plt.subplots(figsize=(11, 4.8))
    width = 0.8 / SERIES
    xs = range(len(labels))
    for s, row in enumerate(rows):
        ax.bar([x + (s - SERIES / 2) * width for x in xs], row, width, label=NAMES[s])
    ax.set_xticks(list(xs), labels)
    ax.set_title("bench")
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def radial_data(n):
    rng = random.Random(n)
    labels = [f"r{i}" for i in range(n)]
    values = [round(rng.uniform(1, 100), 2) for _ in range(n)]
    groups = [f"g{i % 7}" for i in range(n)]
    bands = [f"b{i // 30}" for i in range(n)]
    return labels, values, groups, bands


def tw_radial(variant, labels, values, groups, bands):
    return tarnwick._tarn_call("build_bar", json.dumps(
        {"title": "bench", "labels": labels, "values": values, "variant": variant, "offset_groups": groups,
         "super_categories": bands, "show_values": True, "gridlines": True}))


def plotly_barpolar(labels, values):
    fig = go.Figure(go.Barpolar(theta=labels, r=values))
    fig.update_layout(title="bench")
    return fig.to_html(include_plotlyjs=False)


def row(name, n, tw, other, goal=None):
    ratio = other / tw
    mark = "" if goal is None else ("  goal met" if ratio >= goal else f"  below the goal of {goal}x")
    print(f"{name:<34} {n:>7} {tw * 1e3:>10.2f} {other * 1e3:>10.2f} {ratio:>8.1f}x{mark}")


def main():
    if MISSING is not None:
        print(f"bench_bar_series: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    small_labels, small_rows = data(10)
    tw_bar("grouped", small_labels, small_rows)
    plotly_bars(small_labels, small_rows)
    mpl_grouped(small_labels, small_rows)

    print(f"{'chart (against Plotly)':<34} {'cats':>7} {'tw ms':>10} {'peer ms':>10} {'ratio':>9}")
    for n, repeats in ((100, 10), (1_000, 15), (10_000, 2)):
        labels, rows = data(n)
        assert tw_bar("grouped", labels, rows).count('<rect data-idx="') == n * SERIES
        goal = 10 if n == 1_000 else None
        group_peer = best_of(lambda: plotly_bars(labels, rows, barmode="group"), repeats)
        stack_peer = best_of(lambda: plotly_bars(labels, rows, barmode="stack"), repeats)
        row("build_bar grouped / barmode group", n, best_of(lambda: tw_bar("grouped", labels, rows), repeats),
            group_peer, goal)
        row("build_bar stacked / barmode stack", n, best_of(lambda: tw_bar("stacked", labels, rows), repeats),
            stack_peer, goal)
        row("build_grouped_bar / barmode group", n, best_of(lambda: tw_builder(labels, rows), repeats), group_peer,
            goal)
        row("relative / stack, barnorm percent", n, best_of(lambda: tw_bar("relative", labels, rows), repeats),
            best_of(lambda: plotly_bars(labels, rows, barmode="stack", barnorm="percent"), repeats))
        row("grouped_stacked / offsetgroup", n,
            best_of(lambda: tw_bar("grouped_stacked", labels, rows, offset_groups=["a", "a", "b", "b", "c"]),
                    repeats),
            best_of(lambda: plotly_offset_groups(labels, rows), repeats))

    labels, values, groups, bands = radial_data(360)
    peer = best_of(lambda: plotly_barpolar(labels, values), 10)
    for variant in ("circular", "spiral", "radial_flow"):
        row(f"{variant} / Barpolar", 360, best_of(lambda: tw_radial(variant, labels, values, groups, bands), 10),
            peer, 10)

    print(f"{'chart (against matplotlib)':<34} {'cats':>7} {'tw ms':>10} {'mpl ms':>10} {'ratio':>9}")
    for n, repeats in ((100, 5), (1_000, 3)):
        labels, rows = data(n)
        row("build_bar grouped / ax.bar svg", n, best_of(lambda: tw_bar("grouped", labels, rows), repeats),
            best_of(lambda: mpl_grouped(labels, rows), max(1, repeats // 2)), 100)
    return 0


if __name__ == "__main__":
    sys.exit(main())
