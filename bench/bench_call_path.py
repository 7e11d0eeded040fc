"""The call path around the renderers, from Python, beside the peers, in one run.

Every figure is the median of a few calls in a child process of its own, so
one measurement's heap never serves the next; with `--before DIR` the module
found in DIR (an earlier build, `pip install --target DIR .`, or a folder
holding its extension module) is measured too, each child right before the
matching child of the installed module, so both see the same machine. Peers
(Plotly 7, matplotlib) run in the children of the installed module.

  bars       10,000 bars: `_tarn_call("build_bar", text)` with the text made
             before the timed call, and with `json.dumps` inside it, beside
             Plotly `go.Bar(...).to_html(include_plotlyjs=False)`.
  reading    `_tarn_call("build_bar", text)` on a request of 1,000,000 values
             only (nothing is drawn), of 300,000 labels, and of 1,000,000
             numbers under a key nobody reads: megabytes of request text per
             second.
  histogram  `_tarn_call_fast("histogram", values=array)` of 1,000,000 values
             beside matplotlib (`hist` + SVG `savefig`) and Plotly
             (`go.Histogram`, `to_html` without plotly.js).
  box        box plots of 10 x 100,000 values through `_tarn_call_fast`, the
             labels as a list and as a NumPy text array, beside Plotly (one
             `go.Box` per group).
  heatmap    an annotated 60 x 60 heatmap through `json.dumps` + `_tarn_call`
             beside Plotly (`go.Heatmap` with a value `texttemplate`).
  sankey     a Sankey diagram of 100,000 edges through `_tarn_call_fast` with
             NumPy arrays beside Plotly (`go.Sankey`).
  correlogram  the 200 x 200 correlogram "heatmap" with its values written in
             the cells (`show_values`) beside `go.Heatmap` with a value
             `texttemplate`.
  surface    a 200 x 200 height grid as a surface beside `go.Surface`.
  streamtube 200 stream tubes (a 8 x 5 x 5 grid of samples, each a seed)
             beside `go.Streamtube` with the same starts.
  splom      a scatter-plot matrix of 5 dimensions x 1,000 rows (20,000 dots)
             beside `go.Splom`.

Goals (ratios: peer time / tarnwick time): bars 15x with the text made before,
5x with json.dumps inside; reading 400 MB/s (values), 250 MB/s (labels),
1000 MB/s (unknown key); histogram 5x matplotlib and 3x Plotly; box 3x
Plotly (either labels); heatmap 5x Plotly; sankey, correlogram, surface,
streamtube and splom 1.5x Plotly.

    python bench/bench_call_path.py [--before DIR|PYTHON] [--runs N] [--only NAME,...]

`--before` also takes the interpreter of another environment (a path ending in
`python`, e.g. `/path/.venv/bin/python`) whose installed module is measured.
"""
import argparse
import io
import json
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _timing  # noqa: E402


def median_of(fn, runs):
    fn()  # warm: imports, caches, the library's registries
    return _timing.median_of(fn, runs)


# ---- the measurements: each answers {name: seconds or a figure} ------------------


def bars(runs, peers):
    import tarnwick

    n = 10_000
    rng = np.random.default_rng(n)
    labels = [f"item {i}" for i in range(n)]
    values = np.round(rng.uniform(0, 1000, n), 3).tolist()
    request = {"title": "bench", "labels": labels, "values": values}
    text = json.dumps(request)
    out = {"text made before": median_of(lambda: tarnwick._tarn_call("build_bar", text), runs),
           "json.dumps inside": median_of(lambda: tarnwick._tarn_call("build_bar", json.dumps(request)), runs)}
    if peers:
        import plotly.graph_objects as go

        def plotly():
            fig = go.Figure(go.Bar(x=labels, y=values))
            fig.update_layout(title="bench")
            return fig.to_html(include_plotlyjs=False)

        out["plotly"] = median_of(plotly, runs)
    return out


def reading(runs, peers):
    import tarnwick

    rng = np.random.default_rng(7)
    texts = {
        "values only, 1,000,000": json.dumps({"values": np.round(rng.uniform(0, 1000, 1_000_000), 3).tolist()}),
        "labels, 300,000": json.dumps({"labels": [f"label number {i}" for i in range(300_000)]}),
        "unknown key, 1,000,000": json.dumps({"zz_unread": np.round(rng.uniform(0, 1000, 1_000_000), 3).tolist()}),
    }
    return {name: len(text) / 1e6 / median_of(lambda: tarnwick._tarn_call("build_bar", text), runs)
            for name, text in texts.items()}


def svg_of(fig):
    import matplotlib.pyplot as plt

    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    return buf.getvalue()


def histogram(runs, peers):
    import tarnwick

    values = np.random.default_rng(1).normal(size=1_000_000)
    bins = 21
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("histogram", "bench", values=values, bins=bins),
                                 runs)}
    if peers:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        import plotly.graph_objects as go

        def mpl():
            fig, ax = plt.subplots(figsize=(8.6, 3.8))
            ax.hist(values, bins=bins)
            return svg_of(fig)

        out["matplotlib"] = median_of(mpl, runs)
        out["plotly"] = median_of(lambda: go.Figure(go.Histogram(x=values, nbinsx=bins)).to_html(
            include_plotlyjs=False), runs)
    return out


def box(runs, peers):
    import tarnwick

    groups, per = 10, 100_000
    rng = np.random.default_rng(groups * per)
    names = [f"group {g}" for g in range(groups)]
    values = np.concatenate([rng.normal(10 + g, 1 + g / 4, per) for g in range(groups)])
    labels = [name for name in names for _ in range(per)]
    label_array = np.array(labels)
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("boxplot", "bench", labels=labels, values=values),
                                 runs),
           "labels as a NumPy array": median_of(
               lambda: tarnwick._tarn_call_fast("boxplot", "bench", labels=label_array, values=values), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(
            [go.Box(y=values[g * per:(g + 1) * per], name=names[g]) for g in range(groups)]).to_html(
            include_plotlyjs=False), runs)
    return out


def heatmap(runs, peers):
    import tarnwick

    rows = cols = 60
    rng = np.random.default_rng(60)
    z = np.sin(np.arange(rows)[:, None] / 7.0) * np.cos(np.arange(cols)[None, :] / 5.0) + rng.normal(
        scale=0.3, size=(rows, cols))
    request = {"labels": [f"r{i}" for i in range(rows)], "col_labels": [f"c{i}" for i in range(cols)],
               "matrix": z.tolist(), "variant": "annotated"}
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call("heatmap", json.dumps(request)), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(go.Heatmap(z=z, texttemplate="%{z:.2f}")).to_html(
            include_plotlyjs=False), runs)
    return out


def sankey(runs, peers):
    import tarnwick

    nodes, edges = 2_000, 100_000
    rng = np.random.default_rng(edges)
    a, b = rng.integers(0, nodes - 1, edges), rng.integers(1, nodes, edges)
    src, dst = np.minimum(a, b), np.maximum(a, b)
    dst = np.where(dst == src, src + 1, dst)
    labels = [f"node {i}" for i in range(nodes)]
    w = rng.uniform(1, 100, edges)
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("sankey", "bench", labels=labels, edges_i=src,
                                                                  edges_j=dst, edges_w=w), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(go.Sankey(
            node={"label": labels}, link={"source": src, "target": dst, "value": w})).to_html(
            include_plotlyjs=False), runs)
    return out


def correlogram(runs, peers):
    import tarnwick

    n = 200
    rng = np.random.default_rng(n)
    x = rng.normal(size=(300, n))
    x[:, 1::2] += x[:, ::2][:, : x[:, 1::2].shape[1]]
    r = np.corrcoef(x.T)
    labels = [f"v{i}" for i in range(n)]
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r,
                                                                  variant="heatmap", show_values=True), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(go.Heatmap(z=r, texttemplate="%{z:.2f}")).to_html(
            include_plotlyjs=False), runs)
    return out


def surface(runs, peers):
    import tarnwick

    u = np.linspace(-3, 3, 200)
    z = np.sin(u)[:, None] * np.cos(u)[None, :] * 3 + np.exp(-(u[:, None] ** 2 + u[None, :] ** 2))
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("surface", "bench", matrix=z), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(go.Surface(z=z)).update_layout(title="bench").to_html(
            include_plotlyjs=False), runs)
    return out


def streamtube(runs, peers):
    import tarnwick

    axes = [np.linspace(-1, 1, k) for k in (8, 5, 5)]
    gx, gy, gz = (g.ravel() for g in np.meshgrid(*axes, indexing="ij"))
    data = {"x": gx, "y": gy, "z": gz, "u": -gy, "v": gx, "w": 0.3 + 0.2 * gz}
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("streamtube", "bench", **data), runs)}
    if peers:
        import plotly.graph_objects as go

        out["plotly"] = median_of(lambda: go.Figure(go.Streamtube(**data, starts={"x": gx, "y": gy, "z": gz}))
                                  .update_layout(title="bench").to_html(include_plotlyjs=False), runs)
    return out


def splom(runs, peers):
    import tarnwick

    data = np.random.default_rng(5).normal(size=(1000, 5))
    names = [f"d{i}" for i in range(5)]
    series = data.tolist()
    out = {"tarnwick": median_of(lambda: tarnwick._tarn_call_fast("splom", "bench", axes=names, series=series), runs)}
    if peers:
        import plotly.graph_objects as go

        dims = [dict(label=n, values=data[:, k]) for k, n in enumerate(names)]
        out["plotly"] = median_of(lambda: go.Figure(go.Splom(dimensions=dims)).to_html(include_plotlyjs=False), runs)
    return out


MEASUREMENTS = {"bars": bars, "reading": reading, "histogram": histogram, "box": box, "heatmap": heatmap,
                "sankey": sankey, "correlogram": correlogram, "surface": surface, "streamtube": streamtube,
                "splom": splom}

# (measurement, tarnwick figure, peer figure or None for a throughput, goal)
GOALS = [
    ("bars", "text made before", "plotly", 15),
    ("bars", "json.dumps inside", "plotly", 5),
    ("reading", "values only, 1,000,000", None, 400),
    ("reading", "labels, 300,000", None, 250),
    ("reading", "unknown key, 1,000,000", None, 1000),
    ("histogram", "tarnwick", "matplotlib", 5),
    ("histogram", "tarnwick", "plotly", 3),
    ("box", "tarnwick", "plotly", 3),
    ("box", "labels as a NumPy array", "plotly", 3),
    ("heatmap", "tarnwick", "plotly", 5),
    ("sankey", "tarnwick", "plotly", 1.5),
    ("correlogram", "tarnwick", "plotly", 1.5),
    ("surface", "tarnwick", "plotly", 1.5),
    ("streamtube", "tarnwick", "plotly", 1.5),
    ("splom", "tarnwick", "plotly", 1.5),
]


def child(name, runs, peers):
    os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
    print(json.dumps(MEASUREMENTS[name](runs, peers)))


def run_child(name, runs, before, peers):
    return _timing.run_child(__file__, ["--child", name, "--runs", str(runs), *(["--peers"] if peers else [])], before)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", metavar="DIR", help="also measure the module found in DIR (or installed for the "
                                                     "interpreter DIR names)")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--only", help="comma-separated measurements (default: all)")
    ap.add_argument("--child", help=argparse.SUPPRESS)
    ap.add_argument("--peers", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child:
        child(args.child, args.runs, args.peers)
        return 0

    names = args.only.split(",") if args.only else list(MEASUREMENTS)
    results = {}
    for name in names:
        before = run_child(name, args.runs, args.before, False) if args.before else None
        now = run_child(name, args.runs, None, True)
        results[name] = (before, now)

    print(f"{'goal':<44} {'before':>10} {'now':>10} {'goal':>7}  met")
    for name, figure, peer, goal in GOALS:
        if name not in results:
            continue
        before, now = results[name]

        def value(r):
            if r is None:
                return None
            if peer is None:
                return r[figure]
            return now[peer] / r[figure]

        b, n = value(before), value(now)
        unit = "MB/s" if peer is None else "x"
        label = f"{name}: {figure}" + ("" if peer is None else f" vs {peer}")
        b_text = "" if b is None else f"{b:.1f}{unit}"
        n_text = f"{n:.1f}{unit}"
        print(f"{label:<44} {b_text:>10} {n_text:>10} {goal:>6}{unit}  {'yes' if n >= goal else 'no'}")
    print()
    for name in names:
        before, now = results[name]
        for key, v in now.items():
            unit = "MB/s" if name == "reading" else "ms"
            scale = 1 if name == "reading" else 1e3
            b = "" if before is None or key not in before else f"{before[key] * scale:10.1f}"
            print(f"  {name:<10} {key:<28} {b:>10} {v * scale:10.1f} {unit}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
