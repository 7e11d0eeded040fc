"""Circle diagram speed: tarnwick's chord, arc diagram, hive and circos pages
against pycirclize, networkx and hiveplotlib (drawn by matplotlib and saved as
SVG), in one run.

- Chord: the 4 x 4 demo, 30 x 30 and 100 x 100 against pycirclize's
  `Circos.chord_diagram`; 1,000 x 1,000 for tarnwick alone. Goal 200x.
- Arc: 6 nodes and 6 edges, 100 and 300, 1,000 and 3,000 (the directed
  variant) against networkx `draw_networkx` on a line with arc-shaped edges.
  Goal 200x.
- Hive: the demo and 300 nodes with 1,000 edges against hiveplotlib's
  `HivePlot(...).plot()`. Goal 100x.
- Circos: 30 and 200 items in five clusters with six age bands, two series and
  links against pycirclize bar, heatmap and link tracks. Goal 100x. The
  bipartite chord with 5,000 items, 50 attributes and 20,000 links, and a
  tenth of it, for tarnwick alone (its time should grow linearly).

tarnwick is called as a user calls it: `_tarn_call` with the request written
by `json.dumps` inside the timed call, and `_tarn_call_fast` with NumPy arrays.
Each time is the best of a few repeats (the slow peers run fewer times).
Needs pycirclize, networkx, hiveplotlib, matplotlib and pandas.
"""
import io
import json
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("svg")
    import matplotlib.pyplot as plt
    import networkx as nx
    import pandas as pd
    from hiveplotlib import HivePlot, NodeCollection
    from pycirclize import Circos
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

CLUSTERS = ["Rock", "Pop", "Jazz", "Electronic", "HipHop"]
BANDS = ["10-19", "20-29", "30-39", "40-49", "50-59", "60+"]


def svg_of(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def tw_call(name, request):
    return lambda: tarnwick._tarn_call(name, json.dumps(request))


def tw_fast(name, **arrays):
    return lambda: tarnwick._tarn_call_fast(name, **arrays)


def row(label, tw, fast, peer, page, goal):
    peer_text = f"{peer * 1e3:>10.1f}" if peer else f"{'-':>10}"
    ratio = f"{peer / tw:>8.0f}x {peer / fast:>6.0f}x" if peer else f"{'-':>16}"
    print(f"{label:<34} {tw * 1e3:>9.2f} {fast * 1e3:>9.2f} {peer_text} {ratio}  {len(page):>11,}  {goal}")


def header(title, peer):
    print(title)
    print(f"{'case':<34} {'call ms':>9} {'fast ms':>9} {peer + ' ms':>10} {'vs call':>9} {'vs fast':>7}  "
          f"{'page bytes':>11}")


def chord_matrix(n, seed=3):
    rng = np.random.default_rng(seed)
    m = rng.integers(0, 20, size=(n, n)).astype(float)
    np.fill_diagonal(m, 0)
    return m


def bench_chord():
    header("chord (pycirclize Circos.chord_diagram)", "pycirclize")
    for n in (4, 30, 100, 1000):
        m = chord_matrix(n) if n != 4 else np.array([[0, 10, 5, 8], [10, 0, 7, 3], [5, 7, 0, 12], [8, 3, 12, 0]], float)
        labels = [f"g{i}" for i in range(n)]
        request = {"labels": labels, "matrix": m.tolist()}
        page = tw_call("build_chord", request)()
        repeats = 5 if n <= 100 else 2
        tw = best_of(tw_call("build_chord", request), repeats)
        fast = best_of(tw_fast("chord", labels=labels, matrix=m), repeats)
        peer = None
        if n <= 100:
            frame = pd.DataFrame(m, index=labels, columns=labels)

            def draw():
                return svg_of(Circos.chord_diagram(frame, space=2).plotfig())

            peer = best_of(draw, 3 if n <= 30 else 1)
        row(f"{n} x {n}", tw, fast, peer, page, "goal 200x" if peer else "report")
    print()


def graph(n, m, seed=5):
    rng = np.random.default_rng(seed)
    i = rng.integers(0, n, m)
    j = (i + 1 + rng.integers(0, n - 1, m)) % n  # never a self-edge
    return i.astype(np.int64), j.astype(np.int64), rng.uniform(0.5, 5.0, m)


def bench_arc():
    header("arc diagram (networkx draw_networkx, nodes on a line, arc edges)", "networkx")
    for n, m, variant in ((6, 6, "basic"), (100, 300, "basic"), (1000, 3000, "basic"), (1000, 3000, "directed")):
        i, j, w = graph(n, m)
        labels = [f"n{k}" for k in range(n)]
        request = {"labels": labels, "edges_i": i.tolist(), "edges_j": j.tolist(), "edges_w": w.tolist(),
                   "variant": variant}
        page = tw_call("build_arc_diagram", request)()
        tw = best_of(tw_call("build_arc_diagram", request), 5)
        fast = best_of(tw_fast("arc_diagram", labels=labels, edges_i=i, edges_j=j, edges_w=w, variant=variant), 5)
        g = nx.DiGraph() if variant == "directed" else nx.Graph()
        g.add_nodes_from(range(n))
        g.add_edges_from(zip(i.tolist(), j.tolist()))
        pos = {k: (k, 0.0) for k in range(n)}

        def draw():
            fig, ax = plt.subplots(figsize=(9, 4))
            nx.draw_networkx(g, pos, ax=ax, arrows=True, connectionstyle="arc3,rad=-0.5", node_size=60,
                             labels={k: labels[k] for k in range(n)}, font_size=6)
            return svg_of(fig)

        peer = best_of(draw, 3 if n < 1000 else 1)
        row(f"{n} nodes, {m} edges, {variant}", tw, fast, peer, page, "goal 200x")
    print()


def hive_data(n, m, seed=9):
    rng = np.random.default_rng(seed)
    axes = ["Biology", "Chemistry", "Physics"]
    cats = [axes[k % 3] for k in range(n)]
    values = rng.uniform(0, 1, n)
    i, j, w = graph(n, m, seed)
    return axes, cats, values, i, j, w


def bench_hive():
    header("hive plot (hiveplotlib HivePlot(...).plot())", "hiveplotlib")
    demo = ("demo", ["Biology", "Chemistry", "Physics"],
            ["Biology", "Biology", "Chemistry", "Chemistry", "Physics", "Physics"],
            np.array([0.3, 0.7, 0.2, 0.9, 0.5, 0.8]), np.array([0, 1, 2, 4]), np.array([2, 3, 4, 5]),
            np.array([1, 2, 1.5, 0.8]))
    for label, axes, cats, values, i, j, w in (demo, ("300 nodes, 1,000 edges", *hive_data(300, 1000))):
        n = len(cats)
        labels = [f"n{k}" for k in range(n)]
        request = {"axes": axes, "labels": labels, "categories": cats, "values": values.tolist(),
                   "edges_i": i.tolist(), "edges_j": j.tolist(), "edges_w": w.tolist()}
        page = tw_call("build_hive", request)()
        tw = best_of(tw_call("build_hive", request), 5)
        fast = best_of(tw_fast("hive", axes=axes, labels=labels, categories=cats, values=values, edges_i=i,
                               edges_j=j, edges_w=w), 5)
        frame = pd.DataFrame({"unique_id": range(n), "axis": cats, "value": values})

        def draw():
            nodes = NodeCollection(data=frame, unique_id_column="unique_id")
            hp = HivePlot(nodes=nodes, edges=np.column_stack([i, j]), partition_variable="axis",
                          sorting_variables="value", warn_on_overlapping_kwargs=False)
            fig, _ = hp.plot()
            return svg_of(fig)

        peer = best_of(draw, 3)
        row(label, tw, fast, peer, page, "goal 100x")
    print()


def circos_data(n, seed=13):
    rng = np.random.default_rng(seed)
    cats = [CLUSTERS[k * 5 // n] for k in range(n)]
    labels = [f"artist {k}" for k in range(n)]
    matrix = rng.integers(0, 120, size=(n, len(BANDS))).astype(float)
    plays = matrix.sum(axis=1) * rng.uniform(80, 160, n)
    listeners = plays / rng.uniform(4, 14, n)
    links = max(n * 7 // 10, 1)
    i, j, _ = graph(n, links, seed)
    return labels, cats, matrix, np.vstack([plays, listeners]), i, j


def bench_circos():
    header("circos (pycirclize bar, heatmap and link tracks)", "pycirclize")
    for n in (30, 200):
        labels, cats, matrix, series, i, j = circos_data(n)
        request = {"labels": labels, "categories": cats, "axes": BANDS, "matrix": matrix.tolist(),
                   "series": series.tolist(), "series_names": ["Total Plays", "Total Listeners"],
                   "edges_i": i.tolist(), "edges_j": j.tolist()}
        page = tw_call("build_circos", request)()
        tw = best_of(tw_call("build_circos", request), 5)
        fast = best_of(tw_fast("circos", labels=labels, categories=cats, axes=BANDS, matrix=matrix, series=series,
                               series_names=["Total Plays", "Total Listeners"], edges_i=i, edges_j=j), 5)
        members = {c: [k for k in range(n) if cats[k] == c] for c in CLUSTERS}
        where = {k: (c, members[c].index(k)) for c in CLUSTERS for k in members[c]}

        def draw():
            circos = Circos({c: len(members[c]) for c in CLUSTERS}, space=2)
            for sector in circos.sectors:
                items = members[sector.name]
                x = np.arange(len(items)) + 0.5
                sector.add_track((90, 100)).bar(x, series[0][items])
                sector.add_track((78, 88)).bar(x, series[1][items])
                sector.add_track((55, 75)).heatmap(matrix[items].T, vmin=0, vmax=float(matrix.max()))
            for a, b in zip(i.tolist(), j.tolist()):
                (ca, pa), (cb, pb) = where[a], where[b]
                circos.link((ca, pa, pa + 1), (cb, pb, pb + 1))
            return svg_of(circos.plotfig())

        peer = best_of(draw, 2)
        row(f"{n} items, 5 clusters, 6 bands", tw, fast, peer, page, "goal 100x")
    for n, attrs, links in ((500, 50, 2000), (5000, 50, 20000)):
        rng = np.random.default_rng(17)
        request = {"labels": [f"item {k}" for k in range(n)], "categories": [f"group {k % 12}" for k in range(n)],
                   "axes": [f"attribute {k}" for k in range(attrs)], "edges_i": rng.integers(0, n, links).tolist(),
                   "edges_j": rng.integers(0, attrs, links).tolist(), "variant": "bipartite"}
        page = tw_call("build_chord", request)()
        tw = best_of(tw_call("build_chord", request), 3)
        fast = best_of(tw_fast("chord", **{k: (np.array(v) if k.startswith("edges") else v)
                                           for k, v in request.items()}), 3)
        row(f"bipartite {n:,} items, {links:,} links", tw, fast, None, page, "report, linear")
    print()


def main():
    if MISSING is not None:
        print(f"bench_circle_diagrams: needs pycirclize, networkx, hiveplotlib, matplotlib and pandas: {MISSING}",
              file=sys.stderr)
        return
    print("circle diagram pages (best of a few repeats; ratios: the peer's time over tarnwick's)")
    print()
    bench_chord()
    bench_arc()
    bench_hive()
    bench_circos()


if __name__ == "__main__":
    main()
