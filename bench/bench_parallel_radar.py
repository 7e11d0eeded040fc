"""Parallel coordinates, parallel categories and radar page speed: tarnwick
against Plotly, pandas and matplotlib, in one run.

tarnwick is timed through `_tarn_call_fast`, the whole call from the arrays a
user holds. Plotly draws `go.Parcoords`, `go.Parcats` (given one NumPy array
per axis) and one `go.Scatterpolar(fill="toself")` per series, each written
with `to_html(include_plotlyjs=False)`; pandas draws
`pandas.plotting.parallel_coordinates` and matplotlib a polar axes, both saved
as SVG into memory. Each timing is the best of a few repeats; page sizes are
reported beside the times.

Goals: parallel coordinates of 20 rows x 6 axes at least 30x Plotly and 500x
pandas; of 5,000 rows x 8 axes no slower than Plotly, 100x pandas and time
linear in rows. Parallel categories of 2,000 records x 4 axes at least 20x
Plotly, of 100,000 records 5x. Radars of 5 series x 8 axes (basic, band,
petal) at least 50x Plotly and 500x matplotlib. Needs plotly, pandas and
matplotlib (the bench extras).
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
except ImportError as missing:  # reported by main()
    go = plt = pd = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def rows_of(n, axes, seed):
    rng = np.random.default_rng(seed)
    return rng.normal(50, 15, size=(n, axes)).round(2)


def parallel_ours(data, names, axes):
    return lambda: tarnwick._tarn_call_fast("parallel", axes=axes, series=data, series_names=names)


def parallel_plotly(data, axes):
    return lambda: go.Figure(go.Parcoords(dimensions=[{"label": a, "values": data[:, k]}
                                                      for k, a in enumerate(axes)])).to_html(include_plotlyjs=False)


def parallel_pandas(data, axes):
    frame = pd.DataFrame(data, columns=axes)
    frame["row"] = [f"r{i % 10}" for i in range(len(frame))]

    def draw():
        fig, ax = plt.subplots(figsize=(10, 5))
        pd.plotting.parallel_coordinates(frame, "row", ax=ax)
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()

    return draw


def categories_of(n, seed):
    rng = np.random.default_rng(seed)
    words = [["North", "South", "East", "West"], ["Yes", "No"], ["1st", "2nd", "3rd"], ["A", "B", "C", "D", "E"]]
    columns = [np.array(w)[rng.integers(0, len(w), n)] for w in words]
    return ["Region", "Answer", "Class", "Grade"], columns


def parcats_ours(axes, columns):
    records = [list(r) for r in zip(*(c.tolist() for c in columns))]
    return lambda: tarnwick._tarn_call_fast("parcats", axes=axes, category_series=records)


def parcats_plotly(axes, columns):
    return lambda: go.Figure(go.Parcats(dimensions=[{"label": a, "values": c} for a, c in zip(axes, columns)])) \
        .to_html(include_plotlyjs=False)


def radar_ours(axes, data, names, variant):
    return lambda: tarnwick._tarn_call_fast("radar", axes=axes, series=data, series_names=names, variant=variant)


def radar_plotly(axes, data, names):
    def draw():
        fig = go.Figure()
        for row, name in zip(data, names):
            fig.add_trace(go.Scatterpolar(r=row, theta=axes, fill="toself", name=name))
        return fig.to_html(include_plotlyjs=False)

    return draw


def radar_matplotlib(axes, data):
    def draw():
        angles = np.linspace(0, 2 * np.pi, len(axes), endpoint=False)
        fig, ax = plt.subplots(figsize=(7, 5.6), subplot_kw={"polar": True})
        for row in data:
            ax.fill(angles, row, alpha=0.2)
            ax.plot(np.append(angles, angles[0]), np.append(row, row[0]))
        ax.set_xticks(angles, axes)
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()

    return draw


def report(title, ours, plotly, other, repeats, goal_plotly, goal_other):
    page, theirs = ours(), plotly()
    svg = other() if other else ""
    assert "</svg>" in page
    tw = best_of(ours, repeats)
    pl = best_of(plotly, max(2, repeats // 4))
    ot = best_of(other, 2) if other else float("nan")
    ok = pl / tw >= goal_plotly and (other is None or ot / tw >= goal_other)
    goals = f">= {goal_plotly}x" + (f" / {goal_other}x" if other else "")
    print(f"{title:<34} {tw * 1e3:>8.3f} {pl * 1e3:>9.1f} {ot * 1e3:>9.1f} {pl / tw:>7.0f}x {ot / tw:>7.0f}x "
          f"{len(page):>10,} {len(theirs):>10,} {len(svg):>10,}  {'met' if ok else 'MISSED'} ({goals})")
    return ok, tw


def main():
    if MISSING is not None:
        print(f"bench_parallel_radar: needs the bench extras (pip install plotly pandas matplotlib): {MISSING}",
              file=sys.stderr)
        return 1
    print(f"{'page':<34} {'tw ms':>8} {'plotly ms':>9} {'other ms':>9} {'plotly':>8} {'other':>8} "
          f"{'tw bytes':>10} {'plotly B':>10} {'other B':>10}")
    met = []
    axes6 = [f"axis {k}" for k in range(6)]
    small = rows_of(20, 6, 0)
    names = [f"row {i}" for i in range(20)]
    met.append(report("parallel 20 x 6", parallel_ours(small, names, axes6), parallel_plotly(small, axes6),
                      parallel_pandas(small, axes6), 40, 30, 500)[0])
    axes8 = [f"axis {k}" for k in range(8)]
    per_row = {}
    for n in (1_250, 5_000):
        big = rows_of(n, 8, n)
        big_names = [f"row {i}" for i in range(n)]
        ok, tw = report(f"parallel {n:,} x 8", parallel_ours(big, big_names, axes8), parallel_plotly(big, axes8),
                        parallel_pandas(big, axes8) if n == 5_000 else None, 8, 1, 100)
        per_row[n] = tw / n
        if n == 5_000:
            met.append(ok)
    linear = per_row[5_000] <= 1.5 * per_row[1_250]
    print(f"{'parallel time per row':<34} {per_row[1_250] * 1e6:.2f} us at 1,250 rows, "
          f"{per_row[5_000] * 1e6:.2f} us at 5,000  {'met' if linear else 'MISSED'} (linear in rows)")
    met.append(linear)
    for n, goal, repeats in ((2_000, 20, 20), (100_000, 5, 3)):
        axes, columns = categories_of(n, n)
        met.append(report(f"parcats {n:,} x 4", parcats_ours(axes, columns), parcats_plotly(axes, columns), None,
                          repeats, goal, 0)[0])
    radar_axes = [f"axis {k}" for k in range(8)]
    radar = rows_of(5, 8, 7)
    radar_names = ["a low", "a high", "b low", "b high", "c"]
    for variant in ("basic", "band", "petal"):
        met.append(report(f"radar {variant} 5 x 8", radar_ours(radar_axes, radar, radar_names, variant),
                          radar_plotly(radar_axes, radar, radar_names), radar_matplotlib(radar_axes, radar), 40, 50,
                          500)[0])
    print(f"goals met: {sum(met)} of {len(met)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
