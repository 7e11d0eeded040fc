"""Dendrogram page speed: tarnwick against Plotly and SciPy on matplotlib, in one run.

- The nine-row demo (vertical form) through `_tarn_call` against Plotly's
  `figure_factory.create_dendrogram` (average linkage,
  `to_html(include_plotlyjs=False)`) and SciPy's `linkage` plus `dendrogram`
  drawn by matplotlib with an SVG `savefig`. Goal: 100x Plotly, 500x matplotlib.
- 1,000 and 2,000 two-number rows in four blobs: the page against the same
  two. Goal: 20x Plotly at 1,000 rows and 10x at 2,000, 50x matplotlib; the
  clustering alone (tarn_bench_linkage, built by `make bench`) within 2x of
  SciPy's `linkage(method="average")`.
- Parent data: the genealogy demo and trees of 10,000 and 100,000 nodes in
  every form: times and page bytes; 100,000 nodes within 12x the time of 10,000.

Each timing is the best of a few repeats.

    python bench/bench_dendrogram.py [--bench PATH]
"""
import argparse
import io
import json
import os
import subprocess
import sys
import tempfile
import warnings

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(HERE)

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.figure_factory as ff
    from scipy.cluster.hierarchy import dendrogram, linkage
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

FORMS = ["vertical", "horizontal", "radial", "compact", "elegant", "triangular", "genealogy", "bloom"]


def blobs(n, seed=0):
    rng = np.random.default_rng(seed)
    centres = [(0, 0), (6, 6), (0, 6), (6, 0)]
    return np.concatenate([rng.normal(c, 0.9, (n // 4, 2)) for c in centres])


def names(n):
    return [f"p{i}" for i in range(n)]


def tw_page(x, labels):
    return tarnwick._tarn_call("dendrogram", json.dumps({"labels": labels, "matrix": x.tolist()}))


def plotly_page(x, labels):
    fig = ff.create_dendrogram(x, labels=labels, linkagefun=lambda d: linkage(d, "average"))
    return fig.to_html(include_plotlyjs=False)


def matplotlib_svg(x, labels):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fig, ax = plt.subplots(figsize=(8.2, 4.8))
        dendrogram(linkage(x, "average"), labels=labels, ax=ax)
        buf = io.StringIO()
        fig.savefig(buf, format="svg")
        plt.close(fig)
    return buf.getvalue()


def row(label, tw, peer, goal=None):
    ratio = peer / tw
    verdict = "" if goal is None else f"  (goal {goal}x{'' if ratio >= goal else ', missed'})"
    print(f"{label:<46} {tw * 1e3:>9.2f} {peer * 1e3:>10.1f} {ratio:>8.1f}x{verdict}")


def linkage_alone(bench, x, repeats):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "rows.f64")
        np.ascontiguousarray(x, dtype=np.float64).tofile(path)
        out = subprocess.run([bench, path, str(x.shape[0]), str(x.shape[1]), str(repeats)], capture_output=True,
                             text=True, check=True).stdout
    return json.loads(out)


def parent_tree(n, seed=0):
    """A random tree of n nodes: node i's parent is one of the nodes before it,
    drawn towards recent ones so that the tree is many generations deep."""
    rng = np.random.default_rng(seed)
    labels = [f"n{i}" for i in range(n)]
    parents = [""] + [labels[int(i - 1 - min(i - 1, rng.geometric(0.05)))] for i in range(1, n)]
    return {"labels": labels, "parents": parents, "show_values": False}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "bench", "bench", "tarn_bench_linkage"))
    args = parser.parse_args()
    if MISSING is not None:
        print(f"bench_dendrogram: needs the bench extras (pip install plotly matplotlib scipy): {MISSING}",
              file=sys.stderr)
        return
    print(f"{'page':<46} {'tw ms':>9} {'peer ms':>10} {'ratio':>9}")

    demo = eval(f"dict({json.loads(tarnwick._params_json('dendrogram', 'vertical'))})")
    x9, labels9 = np.array(demo["matrix"]), demo["labels"]
    text = json.dumps({"labels": labels9, "matrix": demo["matrix"]})
    tw = best_of(lambda: tarnwick._tarn_call("dendrogram", text), 20)
    row("nine-row demo vs Plotly create_dendrogram", tw, best_of(lambda: plotly_page(x9, labels9), 5), 100)
    row("nine-row demo vs SciPy + matplotlib SVG", tw, best_of(lambda: matplotlib_svg(x9, labels9), 3), 500)

    for n, plotly_goal in ((1000, 20), (2000, 10)):
        x = blobs(n, n)
        labels = names(n)
        tw = best_of(lambda: tw_page(x, labels), 3)
        page = tw_page(x, labels)
        row(f"{n:,} rows vs Plotly create_dendrogram", tw, best_of(lambda: plotly_page(x, labels), 1), plotly_goal)
        row(f"{n:,} rows vs SciPy + matplotlib SVG", tw, best_of(lambda: matplotlib_svg(x, labels), 1), 50)
        fast = best_of(lambda: tarnwick._tarn_call_fast("dendrogram", "", labels=labels, matrix=x), 3)
        print(f"  the same through _tarn_call_fast with a NumPy matrix: {fast * 1e3:.1f} ms; page {len(page):,} bytes")
        scipy_s = best_of(lambda: linkage(x, "average"), 3)
        if os.path.exists(args.bench):
            ours = linkage_alone(args.bench, x, 3)
            ratio = ours["seconds"] / scipy_s
            print(f"  clustering alone: ours {ours['seconds'] * 1e3:.1f} ms, SciPy linkage {scipy_s * 1e3:.1f} ms,"
                  f" {ratio:.2f}x SciPy's time (goal within 2x{'' if ratio <= 2 else ', missed'});"
                  f" root height {ours['root_height']:.12g} vs {linkage(x, 'average')[-1, 2]:.12g}")
        else:
            print(f"  clustering alone skipped: {args.bench} not built (make bench builds it)")

    genealogy = eval(f"dict({json.loads(tarnwick._params_json('dendrogram', 'genealogy'))})")
    gtext = json.dumps(genealogy)
    g = best_of(lambda: tarnwick._tarn_call("dendrogram", gtext), 5)
    print(f"genealogy demo (792 names): {g * 1e3:.2f} ms, page {len(tarnwick._tarn_call('dendrogram', gtext)):,} bytes")
    print(f"{'parent trees':<14}" + "".join(f"{f:>12}" for f in FORMS))
    times = {}
    for n in (10_000, 100_000):
        text = parent_tree(n)
        cells, sizes = [], []
        for form in FORMS:
            body = json.dumps({**text, "variant": form})
            t = best_of(lambda: tarnwick._tarn_call("dendrogram", body), 3)
            times[(n, form)] = t
            cells.append(f"{t * 1e3:>10.1f}ms")
            sizes.append(f"{len(tarnwick._tarn_call('dendrogram', body)) / 1e6:>10.2f}MB")
        print(f"{n:>9,} nodes " + "".join(f"{c:>12}" for c in cells))
        print(f"{'':>9}  page " + "".join(f"{s:>12}" for s in sizes))
    worst = max(times[(100_000, f)] / times[(10_000, f)] for f in FORMS)
    print(f"100,000 nodes against 10,000: at most {worst:.1f}x the time (goal within 12x"
          f"{'' if worst <= 12 else ', missed'})")


if __name__ == "__main__":
    main()
