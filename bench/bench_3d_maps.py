"""3D page speed: tarnwick's 3D builders against Plotly.

One driver, one run, the same points for both: the 3D bubble chart of 10,000
points through `_tarn_call_fast` (NumPy arrays) against `go.Scatter3d` with
marker sizes, `to_html(include_plotlyjs=False)`. Goal: at least 5x. The world
maps: the choropleth and the bubble map of 150 countries against
`go.Choropleth`, the globe of 1,000 points against an orthographic
`go.Scattergeo`; goal at least 10x (Plotly's page fetches its map when shown,
ours carries it). Each time is the best of a few repeats, with the page bytes
beside it. Needs the bench extras (plotly).
"""
import re
import sys
from pathlib import Path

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


def bubbles(n):
    rng = np.random.default_rng(n)
    return {k: rng.normal(size=n) for k in ("x", "y", "z")} | {"sizes": rng.uniform(1, 100, n)}


def run_tarnwick(data):
    return tarnwick._tarn_call_fast("bubble3d", "bench", **data)


def run_plotly(data):
    marker = {"size": 4 + 16 * (data["sizes"] - data["sizes"].min()) / np.ptp(data["sizes"])}
    fig = go.Figure(go.Scatter3d(x=data["x"], y=data["y"], z=data["z"], mode="markers", marker=marker))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


# ---- world maps ------------------------------------------------------------------------------

WORLD_SVG = Path(__file__).resolve().parent.parent / "src/services/plot/map/world_map.svg"


def countries(n):
    """n countries of the built-in map by English name, with a value each."""
    names = re.findall(r'title="([^"]*)"', WORLD_SVG.read_text(encoding="utf-8"))[:n]
    return names, np.random.default_rng(n).uniform(0, 100, len(names))


def run_tarnwick_map(chart, names, values):
    return tarnwick._tarn_call_fast(chart, "bench", labels=names, values=values)


def run_plotly_choropleth(names, values):
    fig = go.Figure(go.Choropleth(locations=names, locationmode="country names", z=values))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


def globe_points(n):
    rng = np.random.default_rng(n)
    return {"lats": rng.uniform(-60, 80, n), "lons": rng.uniform(-180, 180, n), "values": rng.uniform(0, 10, n)}


def run_tarnwick_globe(data):
    return tarnwick._tarn_call_fast("globe", "bench", **data)


def run_plotly_globe(data):
    fig = go.Figure(go.Scattergeo(lat=data["lats"], lon=data["lons"], mode="markers",
                                  marker={"size": 3 + data["values"]}))
    return fig.update_layout(title="bench", geo={"projection": {"type": "orthographic"}}).to_html(include_plotlyjs=False)


def bench_maps():
    names, values = countries(150)
    rows = [("choropleth", len(names), lambda: run_tarnwick_map("choropleth", names, values),
             lambda: run_plotly_choropleth(names, values)),
            ("bubble_map", len(names), lambda: run_tarnwick_map("bubble_map", names, values),
             lambda: run_plotly_choropleth(names, values))]
    points = globe_points(1000)
    rows.append(("globe", 1000, lambda: run_tarnwick_globe(points), lambda: run_plotly_globe(points)))
    for chart, n, ours, theirs in rows:
        page, plotly_page = ours(), theirs()
        assert "data-idx" in page or "var MAP=" in page
        tw = best_of(ours, 10)
        pl = best_of(theirs, 5)
        print(f"{chart:>10} {n:>8} {tw * 1e3:>9.2f} {len(page):>10} {pl * 1e3:>10.2f} {len(plotly_page):>10} "
              f"{pl / tw:>7.1f}")


def main():
    if MISSING is not None:
        print(f"bench_3d_maps: needs the bench extras (pip install plotly): {MISSING}", file=sys.stderr)
        return 1
    run_tarnwick(bubbles(10))
    run_plotly(bubbles(10))
    print("goal: bubble3d of 10,000 points 5x go.Scatter3d")
    print(f"{'chart':>10} {'points':>8} {'tw ms':>9} {'tw bytes':>10} {'plotly ms':>10} {'pl bytes':>10} {'pl/tw':>7}")
    data = bubbles(10_000)
    page, plotly_page = run_tarnwick(data), run_plotly(data)
    assert "var S=[" in page
    tw = best_of(lambda: run_tarnwick(data), 10)
    pl = best_of(lambda: run_plotly(data), 5)
    print(f"{'bubble3d':>10} {10_000:>8} {tw * 1e3:>9.2f} {len(page):>10} {pl * 1e3:>10.2f} {len(plotly_page):>10} "
          f"{pl / tw:>7.1f}")
    print("goal: choropleth and bubble map of 150 countries 10x go.Choropleth, globe of 1,000 points 10x "
          "orthographic go.Scattergeo")
    bench_maps()
    return 0


if __name__ == "__main__":
    sys.exit(main())
