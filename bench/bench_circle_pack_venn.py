"""Circle packing and Venn diagram speed: tarnwick against circlify,
matplotlib-venn and Plotly, in one run.

Every tarnwick figure is the whole call as a user makes it
(`_tarn_call_fast("circle_pack" | "venn", …)` with NumPy values, the page
written), beside:
- nested packing of 1,111 nodes (10 x 10 x 10 leaves): `circlify.circlify` of
  the same hierarchy, layout only. Goal: at least 100x.
- bubble packing of 60 values: `circlify.circlify` of the values. Goal: at
  least 100x; 2,000 values in under 1 s; 10,000 reported.
- commit swarm of 300 commits in 6 groups: `circlify` packing each group.
  Goal: at least 100x. 2,000 and 20,000 commits beside a Plotly scatter of as
  many marks with their hover texts (time should grow linearly).
- category matrix of 1,000 items in 6 columns and 5 rows: a Plotly scatter of
  the same marks and hover texts. Goal: at least 3x.
- Venn diagram of three sets: matplotlib-venn's `venn3` saved as SVG, and
  three Plotly circle shapes. Goals: 500x and 50x.
Page bytes are reported beside the times. Needs circlify, matplotlib-venn,
matplotlib and plotly (the bench extras).
"""
import io
import sys

import numpy as np

try:
    import circlify
    import matplotlib

    matplotlib.use("svg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
    from matplotlib_venn import venn3
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

TYPES = ["feat", "fix", "docs", "refactor", "chore", "test"]


def hierarchy():
    labels, parents, values = ["root"], [""], [0.0]
    nested = []
    rng = np.random.default_rng(3)
    for a in range(10):
        labels.append(f"a{a}"), parents.append("root"), values.append(0.0)
        kids_a = []
        for b in range(10):
            labels.append(f"a{a}b{b}"), parents.append(f"a{a}"), values.append(0.0)
            kids_b = []
            for c in range(10):
                v = float(rng.uniform(1, 100))
                labels.append(f"a{a}b{b}c{c}"), parents.append(f"a{a}b{b}"), values.append(v)
                kids_b.append({"id": f"a{a}b{b}c{c}", "datum": v})
            kids_a.append({"id": f"a{a}b{b}", "datum": sum(k["datum"] for k in kids_b), "children": kids_b})
        nested.append({"id": f"a{a}", "datum": sum(k["datum"] for k in kids_a), "children": kids_a})
    return labels, parents, np.array(values), nested


def commits(n, groups, seed=7):
    rng = np.random.default_rng(seed)
    lines = rng.lognormal(3.5, 1.3, n)
    labels = [f"{TYPES[i % 6]}::{int(i % 11 == 0)}::{i:06x}::2024-{1 + i % groups:02d}-03::dev{i % 17}::change {i}"
              for i in range(n)]
    parents = [f"2024-{1 + i % groups:02d}" for i in range(n)]
    return labels, parents, lines


def plotly_scatter(n, seed=5):
    rng = np.random.default_rng(seed)
    x, y = rng.uniform(0, 10, n), rng.uniform(0, 10, n)
    texts = [f"change {i}<br>Type: Feature<br>Lines changed: {i % 300}" for i in range(n)]
    sizes = rng.uniform(4, 26, n)
    return lambda: go.Figure(go.Scatter(x=x, y=y, mode="markers", marker={"size": sizes}, text=texts,
                                        hoverinfo="text")).to_html(include_plotlyjs=False)


def row(name, tw, peer, page, goal=""):
    ratio = f"{peer / tw:>9.1f}x" if peer else f"{'':>10}"
    peer_ms = f"{peer * 1e3:>10.1f}" if peer else f"{'':>10}"
    print(f"{name:<44} {tw * 1e3:>9.2f} {peer_ms} {ratio} {len(page):>11,}  {goal}")


def main():
    if MISSING is not None:
        print(f"bench_circle_pack_venn: needs the bench extras (pip install circlify matplotlib-venn matplotlib "
              f"plotly): {MISSING}", file=sys.stderr)
        return
    print("circle packing and Venn pages (best of a few runs; ms)")
    print(f"{'case':<44} {'tarnwick':>9} {'peer':>10} {'ratio':>10} {'page bytes':>11}  goal")

    labels, parents, values, nested = hierarchy()
    call = lambda: tarnwick._tarn_call_fast("circle_pack", "Nested", labels=labels, parents=parents, values=values)
    page = call()
    peer = best_of(lambda: circlify.circlify(nested, show_enclosure=False), 3)
    row("nested, 1,111 nodes vs circlify (layout)", best_of(call, 5), peer, page, ">= 100x")

    rng = np.random.default_rng(11)
    for n, with_peer in [(60, True), (2000, False), (10000, False)]:
        vals = rng.lognormal(2, 1, n)
        names = [f"v{i}" for i in range(n)]
        call = lambda: tarnwick._tarn_call_fast("circle_pack", "Bubbles", labels=names, values=vals, variant="bubble")
        page = call()
        peer = best_of(lambda: circlify.circlify(sorted(vals.tolist(), reverse=True)), 3) if with_peer else 0.0
        goal = ">= 100x" if n == 60 else ("< 1 s" if n == 2000 else "reported")
        row(f"bubble, {n:,} values" + (" vs circlify" if with_peer else ""), best_of(call, 3), peer, page, goal)

    c_labels, c_parents, c_lines = commits(300, 6)

    def circlify_groups():
        for g in sorted(set(c_parents)):
            circlify.circlify(sorted((float(l) for l, p in zip(c_lines, c_parents) if p == g), reverse=True))

    call = lambda: tarnwick._tarn_call_fast("circle_pack", "Swarm", labels=c_labels, parents=c_parents,
                                            values=c_lines, variant="swarm")
    page = call()
    row("swarm, 300 commits in 6 groups vs circlify", best_of(call, 5), best_of(circlify_groups, 2), page, ">= 100x")
    for n in (2000, 20000):
        c_labels, c_parents, c_lines = commits(n, 12)
        call = lambda: tarnwick._tarn_call_fast("circle_pack", "Swarm", labels=c_labels, parents=c_parents,
                                                values=c_lines, variant="swarm")
        page = call()
        row(f"swarm, {n:,} commits in 12 groups vs Plotly scatter", best_of(call, 3), best_of(plotly_scatter(n), 3),
            page, "reported")

    n = 1000
    rng = np.random.default_rng(2)
    regions = ["Europe", "Asia", "America", "Africa", "Oceania", "Arctic"]
    orbits = ["LEO", "MEO", "GEO", "HEO", "SSO"]
    request = {"labels": [f"sat {i}" for i in range(n)], "parents": [regions[int(i ** 0.5) % 6] for i in range(n)],
               "categories": [orbits[(i * 7) % 5] for i in range(n)], "values": rng.lognormal(6, 1.2, n),
               "categories2": [["Science", "Telecom", "Navigation", "Weather"][i % 4] for i in range(n)],
               "symbols": [["star", "diamond", "triangle", "circle"][i % 4] for i in range(n)],
               "color_values": rng.uniform(1990, 2024, n), "variant": "matrix"}
    call = lambda: tarnwick._tarn_call_fast("circle_pack", "Matrix", **request)
    page = call()
    row("matrix, 1,000 items (6 x 5) vs Plotly scatter", best_of(call, 5), best_of(plotly_scatter(n), 3), page,
        ">= 3x")

    sets = {"labels": ["Python", "SQL", "Statistics"], "values": np.array([64.0, 48.0, 37.0])}
    call = lambda: tarnwick._tarn_call_fast("venn", "Skills", **sets)
    page = call()

    def mpl_venn():
        fig, ax = plt.subplots(figsize=(5.6, 4.2))
        venn3(subsets=(10, 8, 4, 6, 3, 2, 1), set_labels=tuple(sets["labels"]), ax=ax)
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()

    def plotly_venn():
        fig = go.Figure()
        for x0, y0 in [(0, 0), (1.2, 0), (0.6, 1)]:
            fig.add_shape(type="circle", x0=x0, y0=y0, x1=x0 + 2, y1=y0 + 2, opacity=0.38)
        return fig.to_html(include_plotlyjs=False)

    tw = best_of(call, 20)
    row("venn, 3 sets vs matplotlib-venn (SVG)", tw, best_of(mpl_venn, 3), page, ">= 500x")
    row("venn, 3 sets vs Plotly circle shapes", tw, best_of(plotly_venn, 5), page, ">= 50x")


if __name__ == "__main__":
    main()
