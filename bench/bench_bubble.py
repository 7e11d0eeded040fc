"""Bubble page speed: tarnwick against Plotly Express and matplotlib, in one run.

2,000 bubbles, plain and in 5 categories, through `_tarn_call("build_bubble", …)`
with the request text built by `json.dumps` inside the timed call (as a user
calls it; most of that time is Python writing the floats), and through
`_tarn_call_fast("bubble", …)` with NumPy arrays and the labels list; Plotly
Express as `px.scatter(size=…, color=…)` with `to_html(include_plotlyjs=False)`;
matplotlib as one `scatter(s=…)` per category saved as SVG. The deluxe theme
renderer on the same points, with its page bytes (two gradients per bubble),
and the burst, split and radial-rows drawings at 2,000 points. Each timing is
the best of a few repeats. Goals: at least 20x Plotly and 50x matplotlib.
Needs plotly, pandas and matplotlib (the bench extras).
"""
import io
import json
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("svg")
    import matplotlib.pyplot as plt
    import pandas as pd
    import plotly.express as px
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

N = 2000
CATEGORIES = ["Africa", "Americas", "Asia", "Europe", "Oceania"]


def points(seed=11):
    rng = np.random.default_rng(seed)
    income = rng.lognormal(2.5, 0.8, N)
    return {
        "x": income.tolist(),
        "y": (40 + 8 * np.log(income) + rng.normal(scale=3.0, size=N)).tolist(),
        "sizes": rng.uniform(1, 1400, N).tolist(),
        "labels": [f"country {i}" for i in range(N)],
        "categories": [CATEGORIES[i % 5] for i in range(N)],
    }


def tarnwick_page(request):
    return lambda: tarnwick._tarn_call("build_bubble", json.dumps(request))


def fast_page(request):
    arrays = {k: (np.asarray(v) if k in ("x", "y", "sizes", "color_values") else v) for k, v in request.items()}
    return lambda: tarnwick._tarn_call_fast("bubble", **arrays)


def plotly_page(data, colour):
    frame = pd.DataFrame({"x": data["x"], "y": data["y"], "sizes": data["sizes"], "categories": data["categories"]})
    return lambda: px.scatter(frame, x="x", y="y", size="sizes", color="categories" if colour else None).to_html(
        include_plotlyjs=False)


def matplotlib_page(data, colour):
    x = np.asarray(data["x"])
    y = np.asarray(data["y"])
    s = np.asarray(data["sizes"])
    groups = np.asarray(data["categories"]) if colour else np.zeros(N, dtype=int)

    def draw():
        fig, ax = plt.subplots(figsize=(9, 5))
        for g in np.unique(groups):
            mask = groups == g
            ax.scatter(x[mask], y[mask], s=s[mask] / 10, alpha=0.6)
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()

    return draw


def main():
    if MISSING is not None:
        print(f"bench_bubble: needs the bench extras (pip install plotly pandas matplotlib): {MISSING}",
              file=sys.stderr)
        return
    data = points()
    plain = {k: v for k, v in data.items() if k != "categories"}
    print(f"bubble pages, {N:,} points (best of 5, ms)")
    print(f"{'case':<14} {'_tarn_call':>10} {'text ready':>10} {'fast':>7} {'plotly':>8} {'matplotlib':>10} "
          f"{'vs plotly':>16} {'vs mpl':>16} {'page bytes':>11}")
    for name, request, colour in [("basic", plain, False), ("5 categories", data, True)]:
        page = tarnwick_page(request)()
        tw = best_of(tarnwick_page(request), 5)
        text = json.dumps(request)
        ready = best_of(lambda: tarnwick._tarn_call("build_bubble", text), 5)
        fast = best_of(fast_page(request), 5)
        pl = best_of(plotly_page(data, colour), 5)
        mp = best_of(matplotlib_page(data, colour), 3)
        print(f"{name:<14} {tw * 1e3:>10.2f} {ready * 1e3:>10.2f} {fast * 1e3:>7.2f} {pl * 1e3:>8.1f} {mp * 1e3:>10.1f} "
              f"{pl / tw:>7.1f}x/{pl / fast:>6.1f}x {mp / tw:>7.1f}x/{mp / fast:>6.1f}x {len(page):>11,}")
    print("(ratios: through _tarn_call with json.dumps / through _tarn_call_fast with NumPy; 'text ready':"
          " _tarn_call on a request text built before the clock starts)")
    print()
    print(f"{'drawing (_tarn_call_fast)':<28} {'tarnwick':>9} {'page bytes':>11}")
    grid = {**data, "x_categories": [f"Q{i % 8}" for i in range(N)], "y_categories": [f"R{i % 10}" for i in range(N)],
            "categories": ["2023" if i % 2 else "2024" for i in range(N)]}
    burst = {**data, "categories": ["before" if i % 3 == 0 else "after" for i in range(N)],
             "x_categories": [CATEGORIES[i % 5] for i in range(N)], "color_values": data["y"]}
    rows = {**data, "x_categories": [f"{1970 + 10 * (i % 6)}s" for i in range(N)],
            "color_values": [1.0 if i % 9 == 0 else 0.0 for i in range(N)]}
    for name, request in [("deluxe theme", {**plain, "theme": "deluxe"}),
                          ("prism theme", {**plain, "theme": "prism"}),
                          ("burst", {**burst, "variant": "burst"}),
                          ("split", {**grid, "variant": "split"}),
                          ("radial_rows", {**rows, "variant": "radial_rows"})]:
        page = fast_page(request)()
        assert page, name
        tw = best_of(fast_page(request), 5)
        print(f"{name:<28} {tw * 1e3:>9.2f} {len(page):>11,}")
    # Distinct topics and rows are found through a hash index: ten times the
    # distinct texts should take about ten times as long, not a hundred.
    print()
    print(f"{'distinct texts (burst topics, radial rows)':<44} {'10,000':>9} {'100,000':>9} {'ratio':>6}")
    rng = np.random.default_rng(5)
    for name, variant, key in [("burst, one topic per point", "burst", "x_categories"),
                               ("radial rows, one row per point", "radial_rows", "categories")]:
        times = []
        for n in (10_000, 100_000):
            request = {"x": rng.uniform(0, 10, n), "sizes": rng.uniform(1, 9, n),
                       "categories": ["before" if i % 2 else "after" for i in range(n)],
                       "x_categories": [f"t{i}" for i in range(n)], "variant": variant}
            request[key] = [f"text {i}" for i in range(n)]
            times.append(best_of(lambda: tarnwick._tarn_call_fast("bubble", **request), 3))
        print(f"{name:<44} {times[0] * 1e3:>7.1f}ms {times[1] * 1e3:>7.1f}ms {times[1] / times[0]:>5.1f}x")


if __name__ == "__main__":
    main()
