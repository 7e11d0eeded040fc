"""Sankey page speed: tarnwick against Plotly's go.Sankey, in one run.

tarnwick is called through `_tarn_call_fast` with NumPy index and weight
arrays (the Sankey family takes the JSON route, so the request text is built
inside the timed call); Plotly as one `go.Sankey` trace over the same edges
with `to_html(include_plotlyjs=False)`. Each timing is the best of a few
repeats. The basic variant is also timed at growing edge counts, to show its
time growing linearly with the edges. Needs plotly (the bench extras).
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


def layered(nodes, edges, seed):
    """Edges from a lower to a higher node (a flow diagram without cycles)."""
    rng = np.random.default_rng(seed)
    a = rng.integers(0, nodes - 1, edges)
    b = rng.integers(1, nodes, edges)
    src = np.minimum(a, b)
    dst = np.maximum(a, b)
    dst = np.where(dst == src, src + 1, dst)
    return [f"node {i}" for i in range(nodes)], src.astype(np.int64), dst.astype(np.int64), rng.uniform(1, 100, edges)


def matrix_edges(senders, hubs, seed):
    rng = np.random.default_rng(seed)
    labels = [f"visit {i}" for i in range(senders)] + [f"outcome {k}" for k in range(hubs)]
    return labels, np.arange(senders, dtype=np.int64), senders + rng.integers(0, hubs, senders), rng.uniform(1, 9, senders)


def beacon_edges(destinations, seed):
    rng = np.random.default_rng(seed)
    codes = ["ATL", "DEN", "LAX", "MSP", "ORD", "SEA", "JFK", "BOS", "SFO", "DFW"]
    labels = ["HUB"] + [f"{codes[i % len(codes)]} {rng.integers(0, 24):02d}:{rng.integers(0, 60):02d}"
                        for i in range(destinations)]
    return labels, np.zeros(destinations, dtype=np.int64), np.arange(1, destinations + 1, dtype=np.int64), \
        rng.uniform(40, 400, destinations)


def hourglass_edges(edges, seed):
    rng = np.random.default_rng(seed)
    sources, rings = 60, 12
    labels = [f"source {i}" for i in range(sources)] + [f"ring {k}" for k in range(rings)]
    return labels, rng.integers(0, sources, edges), sources + rng.integers(0, rings, edges), rng.uniform(1, 50, edges)


def tarnwick_page(variant):
    return lambda labels, i, j, w: tarnwick._tarn_call_fast("sankey", "bench", labels=labels, edges_i=i, edges_j=j,
                                                            edges_w=w, variant=variant)


def plotly_page(labels, i, j, w):
    return go.Figure(go.Sankey(node={"label": labels}, link={"source": i, "target": j, "value": w})).to_html(
        include_plotlyjs=False)


def row(name, data, variant, repeats):
    page = tarnwick_page(variant)(*data)
    theirs = plotly_page(*data)
    tw = best_of(lambda: tarnwick_page(variant)(*data), repeats)
    pl = best_of(lambda: plotly_page(*data), repeats)
    print(f"{name:<40} {tw * 1e3:>9.2f} {pl * 1e3:>10.1f} {pl / tw:>7.1f}x {len(page):>11,} {len(theirs):>11,}")
    return tw


def main():
    if MISSING is not None:
        print(f"bench_sankey: needs the bench extras (pip install plotly): {MISSING}", file=sys.stderr)
        return 1
    small = layered(5, 6, 0)
    tarnwick_page("basic")(*small)
    plotly_page(*small)

    print(f"{'page':<40} {'tw ms':>9} {'plotly ms':>10} {'ratio':>8} {'tw bytes':>11} {'plotly bytes':>11}")
    row("basic, 200 nodes x 1,000 edges", layered(200, 1_000, 1), "basic", 5)
    row("matrix, 2,000 senders into 4 hubs", matrix_edges(2_000, 4, 2), "matrix", 5)
    row("beacon, 300 destinations", beacon_edges(300, 3), "beacon", 5)
    row("hourglass, 500 edges", hourglass_edges(500, 4), "hourglass", 5)
    times = {}
    for edges in (25_000, 50_000, 100_000):
        times[edges] = row(f"basic, 50 nodes x {edges:,} edges", layered(50, edges, edges), "basic", 2)
    per_edge = [times[e] / e * 1e9 for e in sorted(times)]
    print("basic, ns per edge at 25k / 50k / 100k edges: " + " / ".join(f"{t:.0f}" for t in per_edge))
    return 0


if __name__ == "__main__":
    sys.exit(main())
