"""Box-plot and violin page speed: tarnwick against Plotly, matplotlib and
seaborn, in one run.

tarnwick is called through `_tarn_call_fast` with NumPy arrays (box plots and
violins take the JSON route, so the request text is built inside the timed
call); Plotly as one `go.Box` / `go.Violin` trace per group with
`to_html(include_plotlyjs=False)`; matplotlib as `boxplot` / `violinplot` with
an SVG `savefig`; seaborn as `swarmplot` with an SVG `savefig`. Each timing is
the best of a few repeats. At 10 x 100,000 values the tarnwick time is split
into the request text, parsing, statistics and page. Before the large pages
are timed, every box's numbers are checked against NumPy's (quartiles by its
default linear rule, the mean of the exact sum, the whiskers at the last
values within 1.5 interquartile ranges, the count of the values outside).
Needs the bench extras (plotly, matplotlib, seaborn).
"""
import glob
import io
import json
import math
import os
import re
import subprocess
import sys
import warnings

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import plotly.graph_objects as go
    import seaborn as sns
except ImportError as missing:  # reported by main()
    go = plt = sns = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of


def data(groups, per_group):
    rng = np.random.default_rng(groups * per_group)
    names = [f"group {g}" for g in range(groups)]
    values = np.concatenate([rng.normal(10 + g, 1 + g / 4, per_group) for g in range(groups)])
    labels = [name for name in names for _ in range(per_group)]
    return names, labels, values


def split(names, values):
    per = len(values) // len(names)
    return [values[i * per:(i + 1) * per] for i in range(len(names))]


def tarnwick_page(family, variant):
    return lambda names, labels, values: tarnwick._tarn_call_fast(family, "bench", labels=labels, values=values,
                                                                  variant=variant)


def plotly_page(trace):
    def run(names, labels, values):
        return go.Figure([trace(y=g, name=n) for n, g in zip(names, split(names, values))]).to_html(
            include_plotlyjs=False)
    return run


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def matplotlib_box(names, labels, values):
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.boxplot(split(names, values))
    ax.set_xticks(range(1, len(names) + 1), names)
    return svg_of(fig)


def matplotlib_violin(names, labels, values):
    fig, ax = plt.subplots(figsize=(9, 5))
    ax.violinplot(split(names, values), showmedians=True)
    return svg_of(fig)


def seaborn_swarm(names, labels, values):
    fig, ax = plt.subplots(figsize=(9, 5))
    sns.swarmplot(x=labels, y=values, ax=ax, size=2)
    return svg_of(fig)


def check_box_answers(names, labels, values):
    """Every box of the page shows NumPy's numbers for its group, as the
    page writes them (two decimals); raises on the first that differs."""
    page = tarnwick_page("boxplot", "basic")(names, labels, values)
    boxes = {m.group(1): dict(re.findall(r'data-kv-(\w+)="([^"]*)"', m.group(0)))
             for m in re.finditer(r'<rect data-idx="\d+" data-lbl="([^"]*)"[^>]*>', page)}
    for name, group in zip(names, split(names, values)):
        q1, median, q3 = np.percentile(group, [25, 50, 75])
        reach = (q3 - q1) * 1.5
        inside = group[(group >= q1 - reach) & (group <= q3 + reach)]
        want = {"Q1": f"{q1:.2f}", "Median": f"{median:.2f}", "Q3": f"{q3:.2f}",
                "Mean": f"{math.fsum(group) / len(group):.2f}", "Min": f"{min(q1, inside.min()):.2f}",
                "Max": f"{max(q3, inside.max()):.2f}", "N": str(len(group)),
                "Outliers": str(len(group) - len(inside))}
        got = {k: boxes[name][k] for k in want}
        if got != want:
            raise AssertionError(f"box {name}: the page shows {got}, NumPy {want}")


def row(label, tw, peers):
    cells = "".join(f" {p * 1e3:>10.1f} {p / tw:>7.1f}x" for p in peers)
    print(f"{label:<34} {tw * 1e3:>9.2f}{cells}")


def split_of_the_time(names, labels, values, repeats):
    """Where the time of the large pages goes: the request text the fast call
    builds from the arrays (the fast call less the same request given as text),
    and inside the library parsing, grouping and sorting, and the page (the
    C++ benchmark tarn_bench_distributions, when built)."""
    for family, variant in (("boxplot", "basic"), ("violin", "box")):
        text = json.dumps({"title": "bench", "labels": labels, "values": values.tolist(), "variant": variant})
        t_text = best_of(lambda: tarnwick._tarn_call(family, text), repeats)
        t_fast = best_of(lambda: tarnwick_page(family, variant)(names, labels, values), repeats)
        print(f"  {family}: fast call {t_fast * 1e3:.0f} ms, of which the request text {(t_fast - t_text) * 1e3:.0f} ms"
              f" and the call on that text {t_text * 1e3:.0f} ms")
    found = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "build", "*", "bench",
                                          "tarn_bench_distributions")))
    if found:
        out = subprocess.run([found[0], str(len(names)), str(len(values) // len(names))], capture_output=True,
                             text=True, check=True).stdout
        for line in out.splitlines()[1:]:
            print("  " + line)


def main():
    if MISSING is not None:
        print(f"bench_distributions: needs the bench extras (pip install plotly matplotlib seaborn): {MISSING}",
              file=sys.stderr)
        return 1
    small = data(2, 10)
    for run in (tarnwick_page("boxplot", "basic"), plotly_page(go.Box), matplotlib_box, seaborn_swarm):
        run(*small)

    print(f"{'page':<34} {'tw ms':>9} {'plotly ms':>10} {'ratio':>8} {'mpl/sns ms':>10} {'ratio':>8}")
    for groups, per_group, repeats in ((10, 1_000, 5), (10, 100_000, 1)):
        names, labels, values = data(groups, per_group)
        check_box_answers(names, labels, values)
        size = f"{groups} x {per_group:,}"
        box = best_of(lambda: tarnwick_page("boxplot", "basic")(names, labels, values), repeats)
        row(f"box, {size}", box, [best_of(lambda: plotly_page(go.Box)(names, labels, values), repeats),
                                  best_of(lambda: matplotlib_box(names, labels, values), repeats)])
        violin = best_of(lambda: tarnwick_page("violin", "box")(names, labels, values), repeats)
        row(f"violin (box), {size}", violin,
            [best_of(lambda: plotly_page(go.Violin)(names, labels, values), repeats),
             best_of(lambda: matplotlib_violin(names, labels, values), repeats)])
        if per_group > 1_000:
            split_of_the_time(names, labels, values, repeats)

    names, labels, values = data(5, 2_000)
    swarm = best_of(lambda: tarnwick_page("boxplot", "swarm")(names, labels, values), 3)
    with warnings.catch_warnings():  # seaborn warns of the points it cannot place
        warnings.simplefilter("ignore")
        sns_time = best_of(lambda: seaborn_swarm(names, labels, values), 1)
    print(f"{'swarm, 5 x 2,000 (seaborn)':<34} {swarm * 1e3:>9.2f} {sns_time * 1e3:>10.1f} {sns_time / swarm:>7.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
