"""Histogram speed: tarnwick against NumPy, matplotlib and Plotly, in one run.

1. Binning: `compute_bins` on 10,000,000 normal values (the C++ benchmark
   tarn_bench_histogram, on the library's core) against `numpy.histogram`
   with the same bin count.
2. Pages of 100,000 and 1,000,000 normal values: tarnwick through
   `_tarn_call_fast("histogram", values=array)` (basic, stacked by four groups,
   normalized), matplotlib's `hist` with an SVG `savefig` and Plotly's
   `go.Histogram(...).to_html(include_plotlyjs=False)`, all with the same bins.
   Histograms have no native route, so the fast call builds the request text
   inside the timed call; the split of the time (request text, parsing,
   binning, page) follows the table.
Each timing is the best of a few repeats. Needs the bench extras (plotly,
matplotlib) and the C++ benchmark built (`make bench`).
"""
import glob
import io
import json
import os
import subprocess
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = plt = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

GROUP_NAMES = np.array(["a", "b", "c", "d"])


def sturges(n):
    return min(max(int(np.ceil(np.log2(n))) + 1, 5), 128)


def bench_binary():
    found = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "build", "*", "bench",
                                          "tarn_bench_histogram")))
    return found[0] if found else None


def tarnwick_page(variant, values, groups, bins):
    if variant == "stacked":
        return tarnwick._tarn_call_fast("histogram", "bench", values=values, color_groups=groups, bins=bins,
                                        variant="stacked")
    return tarnwick._tarn_call_fast("histogram", "bench", values=values, bins=bins, variant=variant)


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def matplotlib_page(variant, values, groups, bins):
    fig, ax = plt.subplots(figsize=(8.6, 3.8))
    if variant == "stacked":
        ax.hist([values[groups == g] for g in GROUP_NAMES], bins=bins, stacked=True)
    else:
        ax.hist(values, bins=bins, density=variant == "normalized")
    return svg_of(fig)


def plotly_page(variant, values, groups, bins):
    if variant == "stacked":
        fig = go.Figure([go.Histogram(x=values[groups == g], nbinsx=bins, name=str(g)) for g in GROUP_NAMES])
        fig.update_layout(barmode="stack")
    else:
        fig = go.Figure(go.Histogram(x=values, nbinsx=bins,
                                     histnorm="probability density" if variant == "normalized" else ""))
    return fig.to_html(include_plotlyjs=False)


def binning(binary):
    n, bins = 10_000_000, sturges(10_000_000)
    values = np.random.default_rng(1).normal(size=n)
    numpy_time = best_of(lambda: np.histogram(values, bins=bins), 5)
    out = subprocess.run([binary, "bins", str(n), str(bins)], capture_output=True, text=True, check=True).stdout
    tw_ms = float(out.split(":")[1].split("ms")[0])
    print(f"compute_bins, {n:,} normal values, {bins} bins: tarnwick {tw_ms:.1f} ms, "
          f"numpy.histogram {numpy_time * 1e3:.1f} ms, {numpy_time * 1e3 / tw_ms:.1f}x")


def pages():
    print(f"{'page':<28} {'tw ms':>9} {'mpl ms':>9} {'ratio':>7} {'plotly ms':>10} {'ratio':>7}")
    for n, repeats in ((100_000, 5), (1_000_000, 2)):
        rng = np.random.default_rng(n)
        values = rng.normal(size=n)
        groups = GROUP_NAMES[np.arange(n) % 4]
        bins = sturges(n)
        for variant in ("basic", "stacked", "normalized"):
            tw = best_of(lambda: tarnwick_page(variant, values, groups, bins), repeats)
            mpl = best_of(lambda: matplotlib_page(variant, values, groups, bins), repeats)
            ply = best_of(lambda: plotly_page(variant, values, groups, bins), repeats)
            print(f"{variant + ', ' + format(n, ','):<28} {tw * 1e3:>9.2f} {mpl * 1e3:>9.1f} {mpl / tw:>6.1f}x"
                  f" {ply * 1e3:>10.1f} {ply / tw:>6.1f}x")


def split_of_the_time(binary):
    """The request text the fast call builds (the fast call less the same
    request given as text), then inside the library parsing, binning and the
    page (tarn_bench_histogram)."""
    for n in (100_000, 1_000_000):
        values = np.random.default_rng(n).normal(size=n)
        text = json.dumps({"title": "bench", "values": values.tolist(), "variant": "basic"})
        t_text = best_of(lambda: tarnwick._tarn_call("histogram", text), 3)
        t_fast = best_of(lambda: tarnwick._tarn_call_fast("histogram", "bench", values=values), 3)
        print(f"  basic, {n:,}: fast call {t_fast * 1e3:.1f} ms, of which the request text "
              f"{(t_fast - t_text) * 1e3:.1f} ms and the call on that text {t_text * 1e3:.1f} ms")
        out = subprocess.run([binary, "split", str(n)], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            print("    " + line)


def main():
    if MISSING is not None:
        print(f"bench_histogram: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    binary = bench_binary()
    if binary is None:
        print("bench_histogram: build the C++ benchmarks first (make bench)", file=sys.stderr)
        return 1
    small = np.arange(10.0)
    for run in (tarnwick_page, matplotlib_page, plotly_page):  # warm up imports and caches
        run("basic", small, GROUP_NAMES[np.arange(10) % 4], 5)
    binning(binary)
    pages()
    split_of_the_time(binary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
