"""Treemap, sunburst and icicle page speed: tarnwick against Plotly, and the
tile layout alone against squarify, in one run.

tarnwick is called through `_tarn_call_fast` with NumPy values (the icicle of
100,000 nodes takes the lean page; treemaps and sunbursts take the request
route, so the request text is built inside the timed call); Plotly as one
`go.Treemap` / `go.Sunburst` / `go.Icicle` trace with
`to_html(include_plotlyjs=False)`. The layout alone is timed by the C++
driver `tarn_bench_hierarchy` against `squarify.squarify` on the same values.
The voronoi treemap has no peer: its pages of 3 x 100 items and at the
layout caps are timed on their own. Each timing is the best of a few repeats.
Needs the bench extras (plotly, squarify).

    python bench/bench_hierarchy.py [--layout build/bench/bench/tarn_bench_hierarchy]
"""
import argparse
import json
import os
import subprocess
import sys

import numpy as np

try:
    import plotly.graph_objects as go
    import squarify
except ImportError as missing:  # reported by main()
    go = squarify = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

LAYOUT_BIN = "build/bench/bench/tarn_bench_hierarchy"


def layout_values(n):
    """The values the C++ layout driver lays out."""
    return [1.0 + ((i * 7919) % 1000) / 10.0 for i in range(n)]


def flat(n):
    labels = [f"item {i}" for i in range(n)]
    return labels, [""] * n, np.array(layout_values(n))


def grouped(groups, per_group):
    n = groups * per_group
    labels = [f"item {i}" for i in range(n)]
    parents = [f"group {i // per_group}" for i in range(n)]
    return labels, parents, np.array(layout_values(n))


def levels(*fanout):
    """A tree with the given fan-out per level: labels, parents, values (leaves 1..9, inner nodes 0)."""
    labels, parents, frontier = [], [], [""]
    for width in fanout:
        nxt = []
        for parent in frontier:
            for k in range(width):
                name = f"{parent}/{k}" if parent else f"{k}"
                labels.append(name)
                parents.append(parent)
                nxt.append(name)
        frontier = nxt
    values = np.zeros(len(labels))
    leaves = len(frontier)
    values[-leaves:] = 1 + np.arange(leaves) % 9
    return labels, parents, values


def with_group_nodes(labels, parents, values):
    """Plotly wants every parent as a node of its own."""
    groups = list(dict.fromkeys(p for p in parents if p))
    return groups + labels, [""] * len(groups) + parents, np.concatenate([np.zeros(len(groups)), values])


def tarnwick_page(family):
    return lambda labels, parents, values: tarnwick._tarn_call_fast(family, "bench", labels=labels, parents=parents,
                                                                    values=values)


def plotly_page(trace):
    def run(labels, parents, values):
        return go.Figure(trace(labels=labels, parents=parents, values=values)).to_html(include_plotlyjs=False)

    return run


def layout_ms(binary, n):
    out = subprocess.run([binary, str(n), "20"], check=True, capture_output=True, text=True).stdout.split()
    return float(out[0])


def squarify_ms(n):
    values = sorted(layout_values(n), reverse=True)  # squarify expects them largest first
    return best_of(lambda: squarify.squarify(squarify.normalize_sizes(values, 1092, 478), 4, 38, 1092, 478), 5) * 1e3


def report(name, ours, theirs, goal):
    ratio = theirs / ours
    verdict = "meets" if ratio >= goal else "misses"
    print(f"{name:<44} tarnwick {ours * 1e3:9.2f} ms   peer {theirs * 1e3:9.2f} ms   {ratio:7.1f}x ({verdict} {goal}x)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layout", default=LAYOUT_BIN, help="the C++ layout driver")
    args = parser.parse_args()
    if MISSING is not None:
        print(f"bench_hierarchy: skipped, {MISSING} (make bench installs the extras)")
        return 0

    cases = [
        ("treemap, 2,000 flat items", "treemap", go.Treemap, flat(2000), 10, False),
        ("treemap, 200 groups x 10 items", "treemap", go.Treemap, grouped(200, 10), 10, True),
        ("sunburst, 5,010 nodes in three levels", "sunburst", go.Sunburst, levels(10, 20, 24), 10, False),
        ("icicle, 100,000 nodes (lean page)", "icicle", go.Icicle, levels(10, 100, 99), 5, False),
    ]
    for name, family, trace, (labels, parents, values), goal, group_nodes in cases:
        ours = best_of(lambda: tarnwick_page(family)(labels, parents, values), 5)
        peer_data = with_group_nodes(labels, parents, values) if group_nodes else (labels, parents, values)
        theirs = best_of(lambda: plotly_page(trace)(*peer_data), 3)
        report(name, ours, theirs, goal)

    if os.path.exists(args.layout):
        for n in (2000, 20000):
            ours, theirs = layout_ms(args.layout, n), squarify_ms(n)
            report(f"layout alone, {n:,} values (squarify)", ours / 1e3, theirs / 1e3, 50)
    else:
        print(f"layout alone: {args.layout} not built (make bench builds it)")

    for groups, per_group in ((3, 100), (5, 1000)):
        labels, parents, values = grouped(groups, per_group)
        request = json.dumps({"labels": labels, "parents": parents, "values": values.tolist(), "variant": "voronoi"})
        seconds = best_of(lambda: tarnwick._tarn_call("treemap", request), 2)
        print(f"voronoi treemap, {groups} groups x {per_group} items{'':<14} tarnwick {seconds * 1e3:9.2f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
