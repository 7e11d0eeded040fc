"""3D page speed: tarnwick's 3D builders against Plotly.

One driver, one run, the same points for both: the 3D bubble chart of 10,000
points through `_tarn_call_fast` (NumPy arrays) against `go.Scatter3d` with
marker sizes, `to_html(include_plotlyjs=False)`. Goal: at least 5x. Each time is
the best of a few repeats, with the page bytes beside it. Needs the bench
extras (plotly, matplotlib).

3D bars, cones and voxels: grouped 3D bars of 12 categories by 8 series
against matplotlib's `bar3d` written as SVG (goal 50x), 500 cones against
`go.Cone` (goal 2x), 1,000 voxels against matplotlib's `voxels` written as SVG
(goal 50x).

Meshes: the isosurface of a 64^3 field (1 - r^2 at 0.5, a sphere) against
`go.Isosurface` (goal 2x), its extraction alone (the C++ benchmark
tarn_bench_meshes, built by `make bench`) against scikit-image's
`marching_cubes` on the same volume (goal: at least as fast), and 200 stream
tubes (a grid of samples, each a seed) against `go.Streamtube` with the same
starts (goal: at least as fast); 1,000 tubes reported.

Surfaces: a 200 x 200 height grid as a surface against `go.Surface` (goal 2x)
and matplotlib's `plot_surface` written as SVG (goal 50x).

World maps: the choropleth and the bubble map of 150 countries against
`go.Choropleth`, the globe of 1,000 points against an orthographic
`go.Scattergeo` (goal 10x: Plotly's page fetches its map when shown, ours
carries it).
"""
import glob
import os
import re
import subprocess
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

try:
    from skimage import measure
except ImportError:  # the extraction row is then left out
    measure = None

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


# ---- 3D bars, cones and voxels ------------------------------------------------------------

def grouped_bars(categories=12, series=8):
    rng = np.random.default_rng(12)
    return {"labels": [f"C{j + 1}" for j in range(categories)], "series": rng.uniform(1, 100, (series, categories))}


def tw_bars(data):
    return tarnwick._tarn_call_fast("bar3d", "bench", variant="grouped", **data)


def mpl_svg(draw):
    import io

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig = plt.figure(figsize=(9, 5.6))
    draw(fig.add_subplot(projection="3d"))
    out = io.StringIO()
    fig.savefig(out, format="svg")
    plt.close(fig)
    return out.getvalue()


def mpl_bars(data):
    values = data["series"]
    s, n = values.shape
    xs, ys = np.meshgrid(np.arange(n, dtype=float), np.arange(s, dtype=float))
    return mpl_svg(lambda ax: ax.bar3d(xs.ravel() - 0.32, ys.ravel() - 0.32, np.zeros(s * n), 0.64, 0.64,
                                       values.ravel(), color=[f"C{i % 10}" for i in range(s) for _ in range(n)]))


def cone_field(n=500):
    rng = np.random.default_rng(n)
    return {k: rng.uniform(-1, 1, n) for k in ("x", "y", "z", "u", "v", "w")}


def tw_cones(data):
    return tarnwick._tarn_call_fast("cone", "bench", **data)


def plotly_cones(data):
    fig = go.Figure(go.Cone(**data))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


def voxel_grid(n=1000, side=16):
    rng = np.random.default_rng(n)
    filled = np.zeros(side ** 3, dtype=bool)
    filled[rng.choice(side ** 3, n, replace=False)] = True
    return filled.reshape(side, side, side)


def tw_voxels(filled):
    x, y, z = np.nonzero(filled)
    return tarnwick._tarn_call_fast("voxels", "bench", x=x.astype(float), y=y.astype(float), z=z.astype(float))


def mpl_voxels(filled):
    return mpl_svg(lambda ax: ax.voxels(filled))


def height_grid(n=200):
    u = np.linspace(-3, 3, n)
    return np.sin(u)[:, None] * np.cos(u)[None, :] * 3 + np.exp(-(u[:, None] ** 2 + u[None, :] ** 2))


def tw_surface(z):
    return tarnwick._tarn_call_fast("surface", "bench", matrix=z)


def plotly_surface(z):
    return go.Figure(go.Surface(z=z)).update_layout(title="bench").to_html(include_plotlyjs=False)


def mpl_surface(z):
    n = z.shape[0]
    xs, ys = np.meshgrid(np.arange(n, dtype=float), np.arange(n, dtype=float))
    return mpl_svg(lambda ax: ax.plot_surface(xs, ys, z, cmap="viridis"))


def bar_cone_voxel_rows():
    """(chart, items, tarnwick page, peer page, tarnwick s, peer s, peer name, goal) per row."""
    bars, cones, cubes, heights = grouped_bars(), cone_field(), voxel_grid(), height_grid()
    rows = []
    for chart, items, data, tw, peer, peer_name, goal, repeats in [
        ("bar3d", 96, bars, tw_bars, mpl_bars, "mpl bar3d", 50, 3),
        ("cone", 500, cones, tw_cones, plotly_cones, "go.Cone", 2, 5),
        ("voxels", 1000, cubes, tw_voxels, mpl_voxels, "mpl voxels", 50, 3),
        ("surface", 40000, heights, tw_surface, plotly_surface, "go.Surface", 2, 5),
        ("surface", 40000, heights, tw_surface, mpl_surface, "mpl surface", 50, 1),
    ]:
        page, peer_page = tw(data), peer(data)
        assert "c3w" in page
        rows.append((chart, items, page, peer_page, best_of(lambda: tw(data), 20), best_of(lambda: peer(data), repeats),
                     peer_name, goal))
    return rows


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
# ---- meshes: isosurface and stream tubes ----------------------------------------

def sphere_volume(n):
    axis = np.linspace(-1, 1, n)
    gx, gy, gz = np.meshgrid(axis, axis, axis, indexing="ij")
    return axis, (gx, gy, gz), 1 - (gx ** 2 + gy ** 2 + gz ** 2)


def isosurface_tarnwick(axis, volume):
    return tarnwick._tarn_call_fast("isosurface", "bench", x=axis, y=axis, z=axis, field=volume.ravel(order="F"),
                                    iso_level=0.5)


def isosurface_plotly(grid, volume):
    gx, gy, gz = grid
    fig = go.Figure(go.Isosurface(x=gx.ravel(), y=gy.ravel(), z=gz.ravel(), value=volume.ravel(), isomin=0.5,
                                  isomax=0.5, surface_count=1))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


def swirl_samples(shape):
    axes = [np.linspace(-1, 1, k) for k in shape]
    gx, gy, gz = (g.ravel() for g in np.meshgrid(*axes, indexing="ij"))
    return {"x": gx, "y": gy, "z": gz, "u": -gy, "v": gx, "w": 0.3 + 0.2 * gz}


def streamtube_tarnwick(data):
    return tarnwick._tarn_call_fast("streamtube", "bench", **data)


def streamtube_plotly(data):
    fig = go.Figure(go.Streamtube(**data, starts={"x": data["x"], "y": data["y"], "z": data["z"]}))
    return fig.update_layout(title="bench").to_html(include_plotlyjs=False)


def extraction_binary():
    found = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "build", "*", "bench",
                                          "tarn_bench_meshes")))
    return found[0] if found else None


def timed_row(chart, size, ours, peer, drawn):
    """One row: our page and the peer's, each timed (best of a few), with their bytes."""
    page, peer_page = ours(), peer()
    assert drawn in page
    tw, pl = best_of(ours, 10), best_of(peer, 5)
    print(f"{chart:>16} {size:>8} {tw * 1e3:>9.2f} {len(page):>10} {pl * 1e3:>10.2f} {len(peer_page):>10} "
          f"{pl / tw:>7.1f}")


def mesh_rows():
    print("goal: 64^3 isosurface page 2x go.Isosurface, extraction at least as fast as marching_cubes; "
          "200 stream tubes at least as fast as go.Streamtube")
    print(f"{'chart':>16} {'size':>8} {'tw ms':>9} {'tw bytes':>10} {'peer ms':>10} {'peer bytes':>10} {'peer/tw':>7}")
    axis, grid, volume = sphere_volume(64)
    timed_row("isosurface", "64^3", lambda: isosurface_tarnwick(axis, volume), lambda: isosurface_plotly(grid, volume),
              "var TI=[0,1,2,")
    binary = extraction_binary()
    if binary is None or measure is None:
        print("bench_3d_maps: extraction row needs tarn_bench_meshes (make bench) and scikit-image", file=sys.stderr)
    else:
        # Alternating runs, the best of each: the machine may be shared.
        ours, theirs = float("inf"), float("inf")
        for _ in range(5):
            out = subprocess.run([binary, "extract", "64"], capture_output=True, text=True, check=True).stdout.split()
            ours, triangles = min(ours, float(out[0]) / 1e3), int(out[1])
            theirs = min(theirs, best_of(lambda: measure.marching_cubes(volume, 0.5), 5))
        faces = len(measure.marching_cubes(volume, 0.5)[1])
        print(f"{'extraction':>16} {'64^3':>8} {ours * 1e3:>9.2f} {f'{triangles} tri':>10} {theirs * 1e3:>10.2f} "
              f"{f'{faces} tri':>10} {theirs / ours:>7.1f}")
    for shape in [(8, 5, 5), (10, 10, 10)]:
        data = swirl_samples(shape)
        timed_row("streamtube", len(data["x"]), lambda: streamtube_tarnwick(data), lambda: streamtube_plotly(data),
                  "var TI=[0,1,")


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
    # 3D bars, cones and voxels.
    print(f"{'chart':>10} {'items':>8} {'tw ms':>9} {'tw bytes':>10} {'peer ms':>10} {'pr bytes':>10} {'pr/tw':>7} "
          f"{'peer':>11} {'goal':>5}")
    for chart, items, page, peer_page, tw, pr, peer, goal in bar_cone_voxel_rows():
        print(f"{chart:>10} {items:>8} {tw * 1e3:>9.2f} {len(page):>10} {pr * 1e3:>10.2f} {len(peer_page):>10} "
              f"{pr / tw:>7.1f} {peer:>11} {goal:>4}x")
    print("goal: choropleth and bubble map of 150 countries 10x go.Choropleth, globe of 1,000 points 10x "
          "orthographic go.Scattergeo")
    bench_maps()
    mesh_rows()
    return 0


if __name__ == "__main__":
    sys.exit(main())
