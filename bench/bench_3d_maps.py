"""3D page speed: tarnwick's 3D builders against Plotly.

One driver, one run, the same points for both: the 3D bubble chart of 10,000
points through `_tarn_call_fast` (NumPy arrays) against `go.Scatter3d` with
marker sizes, `to_html(include_plotlyjs=False)`. Goal: at least 5x. Each time is
the best of a few repeats, with the page bytes beside it. Needs the bench
extras (plotly).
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


def bubbles(n):
    rng = np.random.default_rng(n)
    return {k: rng.normal(size=n) for k in ("x", "y", "z")} | {"sizes": rng.uniform(1, 100, n)}


def run_tarnwick(data):
    return tarnwick._tarn_call_fast("bubble3d", "bench", **data)


def run_plotly(data):
    marker = {"size": 4 + 16 * (data["sizes"] - data["sizes"].min()) / np.ptp(data["sizes"])}
    fig = go.Figure(go.Scatter3d(x=data["x"], y=data["y"], z=data["z"], mode="markers", marker=marker))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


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
    return 0


if __name__ == "__main__":
    sys.exit(main())
