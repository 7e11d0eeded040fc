"""Row charts, slope charts and bullet graphs: tarnwick against Plotly and
matplotlib, in one run.

tarnwick is timed through `_tarn_call_fast`, the whole call from the arrays a
user holds. Plotly draws a Gantt chart with `px.timeline` (tasks on a date
axis, as it takes them), a dumbbell as `go.Scatter` lines and markers, a slope
chart with `px.line` (one colour per label), a bullet chart as one `go.Indicator`
bullet gauge per row, and an event plot as `go.Scatter` markers of the
"line-ns" symbol, each written with `to_html(include_plotlyjs=False)`;
matplotlib draws `broken_barh`, `hlines` with `scatter`, `plot`, `barh` and
`eventplot` and saves an SVG into memory. Each time is the processor time of the
fastest of a few repeats (the machine may be shared); page bytes are reported
beside every time.

Goals: small pages at least 30x Plotly and 300x matplotlib; large pages (Gantt
of 5,000 tasks, dumbbell and slope of 2,000 rows, bullet of 200 rows) at least
10x Plotly and 50x matplotlib; the event plot of 10 categories x 10,000 events at
least 5x Plotly and 50x matplotlib, its time growing linearly with the events.
Needs plotly and matplotlib (the bench extras).
"""
import io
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
    go = plt = px = pd = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_wall_and_cpu


def svg_of(fig):
    out = io.StringIO()
    fig.savefig(out, format="svg")
    plt.close(fig)
    return out.getvalue()


def tasks(n, seed):
    rng = np.random.default_rng(seed)
    start = rng.uniform(0, 100, n).round(2)
    end = start + rng.uniform(1, 20, n).round(2)
    labels = [f"task {i}" for i in range(n)]
    categories = [f"team {i % 5}" for i in range(n)]
    return labels, start, end, categories


def pairs(n, seed):
    rng = np.random.default_rng(seed)
    return [f"row {i}" for i in range(n)], rng.uniform(10, 60, n).round(2), rng.uniform(20, 90, n).round(2)


# ---- Gantt -------------------------------------------------------------------


def gantt_tw(labels, start, end, categories):
    return tarnwick._tarn_call_fast("gantt", labels=labels, start=start, end=end, categories=categories)


def gantt_plotly(labels, start, end, categories):
    day = pd.Timestamp("2024-01-01")
    frame = pd.DataFrame({"task": labels, "start": day + pd.to_timedelta(start, unit="D"),
                          "end": day + pd.to_timedelta(end, unit="D"), "team": categories})
    return px.timeline(frame, x_start="start", x_end="end", y="task", color="team").to_html(include_plotlyjs=False)


def gantt_mpl(labels, start, end, categories):
    fig, ax = plt.subplots(figsize=(10, 5.2))
    for i in range(len(labels)):
        ax.broken_barh([(start[i], end[i] - start[i])], (i - 0.3, 0.6), facecolors=f"C{i % 5}")
    ax.set_yticks(range(len(labels)), labels)
    return svg_of(fig)


# ---- dumbbell ----------------------------------------------------------------


def dumbbell_tw(labels, start, end):
    return tarnwick._tarn_call_fast("dumbbell", labels=labels, start=start, end=end)


def dumbbell_plotly(labels, start, end):
    fig = go.Figure()
    xs, ys = [], []
    for label, a, b in zip(labels, start, end):
        xs += [a, b, None]
        ys += [label, label, None]
    fig.add_trace(go.Scatter(x=xs, y=ys, mode="lines", line={"color": "#6b7280"}, showlegend=False))
    fig.add_trace(go.Scatter(x=start, y=labels, mode="markers", name="Start"))
    fig.add_trace(go.Scatter(x=end, y=labels, mode="markers", name="End"))
    return fig.to_html(include_plotlyjs=False)


def dumbbell_mpl(labels, start, end):
    fig, ax = plt.subplots(figsize=(10, 5))
    y = np.arange(len(labels))
    ax.hlines(y, start, end, color="#6b7280")
    ax.scatter(start, y, color="#636efa", zorder=3)
    ax.scatter(end, y, color="#22d3ee", zorder=3)
    ax.set_yticks(y, labels)
    return svg_of(fig)


# ---- slope -------------------------------------------------------------------


def slope_tw(labels, left, right):
    return tarnwick._tarn_call_fast("slope", labels=labels, left=left, right=right)


def slope_plotly(labels, left, right):
    frame = pd.DataFrame({"label": np.repeat(labels, 2), "side": ["Before", "After"] * len(labels),
                          "value": np.column_stack([left, right]).ravel()})
    return px.line(frame, x="side", y="value", color="label", markers=True).to_html(include_plotlyjs=False)


def slope_mpl(labels, left, right):
    fig, ax = plt.subplots(figsize=(7, 5))
    for label, a, b in zip(labels, left, right):
        ax.plot([0, 1], [a, b], marker="o", label=label)
    ax.set_xticks([0, 1], ["Before", "After"])
    return svg_of(fig)


# ---- bullet ------------------------------------------------------------------


def bullets(n, seed):
    if n == 3:
        return ["Revenue", "Profit", "CSAT"], np.array([80, 65, 4.2]), [90, 70, 4.5], [120, 100, 5]
    rng = np.random.default_rng(seed)
    maxima = rng.uniform(50, 150, n).round(1)
    return ([f"kpi {i}" for i in range(n)], (maxima * rng.uniform(0.3, 1, n)).round(1),
            list((maxima * rng.uniform(0.5, 1, n)).round(1)), list(maxima))


def bullet_tw(labels, values, targets, maxima):
    return tarnwick._tarn_call_fast("bullet", labels=labels, values=values, targets=targets, max_vals=maxima)


def bullet_plotly(labels, values, targets, maxima):
    fig = go.Figure()
    n = len(labels)
    for i in range(n):
        fig.add_trace(go.Indicator(
            mode="number+gauge", value=values[i], title={"text": labels[i]},
            domain={"x": [0.25, 1], "y": [1 - (i + 1) / n, 1 - i / n]},
            gauge={"shape": "bullet", "axis": {"range": [0, maxima[i]]}, "threshold": {"value": targets[i]}}))
    return fig.to_html(include_plotlyjs=False)


def bullet_mpl(labels, values, targets, maxima):
    fig, ax = plt.subplots(figsize=(8, max(3, 0.5 * len(labels))))
    y = np.arange(len(labels))
    share = np.asarray(values) / np.asarray(maxima)
    ax.barh(y, np.ones(len(labels)), color="#e5e7eb", height=0.6)
    ax.barh(y, share, color="#636efa", height=0.35)
    ax.vlines(np.asarray(targets) / np.asarray(maxima), y - 0.3, y + 0.3, color="#1a202c")
    ax.set_yticks(y, labels)
    return svg_of(fig)


# ---- event plot --------------------------------------------------------------


def events(per_row, rows=10, seed=7):
    rng = np.random.default_rng(seed)
    x = rng.normal(0, 1, rows * per_row) + np.repeat(np.arange(rows), per_row) * 0.3
    categories = [f"cat {i}" for i in range(rows) for _ in range(per_row)]
    return x, categories


def eventplot_tw(x, categories, variant):
    return tarnwick._tarn_call_fast("eventplot", x=x, categories=categories, variant=variant)


def eventplot_plotly(x, categories):
    return go.Figure(go.Scatter(x=x, y=categories, mode="markers", marker={"symbol": "line-ns-open", "size": 12})
                     ).to_html(include_plotlyjs=False)


def eventplot_mpl(x, rows, per_row):
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.eventplot(np.asarray(x).reshape(rows, per_row), colors=[f"C{i}" for i in range(rows)])
    return svg_of(fig)


# ---- the run -----------------------------------------------------------------


def report(title, ours, plotly, mpl, repeats, goal_plotly, goal_mpl):
    page, theirs, svg = ours(), plotly(), mpl()
    assert "</svg>" in page
    tw = best_wall_and_cpu(ours, repeats)[1]
    pl = best_wall_and_cpu(plotly, max(2, repeats // 2))[1]
    mp = best_wall_and_cpu(mpl, max(2, repeats // 4))[1]
    ok = pl / tw >= goal_plotly and mp / tw >= goal_mpl
    print(f"{title:<36} {tw * 1e3:>8.3f} {pl * 1e3:>9.1f} {mp * 1e3:>8.1f} {pl / tw:>7.0f}x {mp / tw:>7.0f}x "
          f"{len(page):>11,} {len(theirs):>10,} {len(svg):>11,}  {'met' if ok else 'MISSED'} "
          f"(>= {goal_plotly}x / {goal_mpl}x)")
    return ok, tw


def main():
    if MISSING is not None:
        print(f"bench_row_charts: needs the bench extras (pip install plotly matplotlib pandas): {MISSING}",
              file=sys.stderr)
        return 1
    dumbbell_mpl(*pairs(3, 0)), dumbbell_plotly(*pairs(3, 0))  # warm up every library
    print(f"{'page (processor time)':<36} {'tw ms':>8} {'plotly ms':>9} {'mpl ms':>8} {'plotly':>8} {'mpl':>8} "
          f"{'tw bytes':>11} {'plotly B':>10} {'mpl B':>11}")
    met = []
    for size, repeats, goal_plotly, goal_mpl in (("small", 20, 30, 300), ("large", 4, 10, 50)):
        n_gantt, n_pairs, n_bullet = (50, 20, 3) if size == "small" else (5_000, 2_000, 200)
        t = tasks(n_gantt, 1)
        met.append(report(f"gantt, {n_gantt:,} tasks", lambda: gantt_tw(*t), lambda: gantt_plotly(*t),
                          lambda: gantt_mpl(*t), repeats, goal_plotly, goal_mpl)[0])
        p = pairs(n_pairs, 2)
        met.append(report(f"dumbbell, {n_pairs:,} rows", lambda: dumbbell_tw(*p), lambda: dumbbell_plotly(*p),
                          lambda: dumbbell_mpl(*p), repeats, goal_plotly, goal_mpl)[0])
        met.append(report(f"slope, {n_pairs:,} rows", lambda: slope_tw(*p), lambda: slope_plotly(*p),
                          lambda: slope_mpl(*p), repeats, goal_plotly, goal_mpl)[0])
        b = bullets(n_bullet, 3)
        met.append(report(f"bullet, {n_bullet:,} rows", lambda: bullet_tw(*b), lambda: bullet_plotly(*b),
                          lambda: bullet_mpl(*b), repeats, goal_plotly, goal_mpl)[0])
    times = {}
    for per_row in (1_000, 10_000):
        x, categories = events(per_row)
        for variant in ("basic", "connected", "density"):
            ok, tw = report(f"eventplot {variant}, 10 x {per_row:,}", lambda v=variant: eventplot_tw(x, categories, v),
                            lambda: eventplot_plotly(x, categories), lambda: eventplot_mpl(x, 10, per_row),
                            4 if per_row == 10_000 else 10, 5, 50)
            times[(variant, per_row)] = tw
            if per_row == 10_000:
                met.append(ok)
    for variant in ("basic", "connected", "density"):
        growth = times[(variant, 10_000)] / times[(variant, 1_000)]
        print(f"eventplot {variant}: 10x the events take {growth:.1f}x the time")
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
