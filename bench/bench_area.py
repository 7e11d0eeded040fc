"""Area and stackplot page speed: tarnwick against Plotly and matplotlib, in
one run.

tarnwick is timed two ways: through `_tarn_call` with the request text
(stacked areas through "build_area_chart", a streamgraph through
"build_stackplot"), and through `_tarn_call_fast` with the series as NumPy
arrays, the whole call from the data a user holds. (Writing the request text
with `json.dumps` is Python's own work: for 10,000 floats it takes about 4 ms,
several times the chart; the last column shows the call with it.) Plotly draws
the same series as `go.Scatter` traces with one `stackgroup`, written with
`to_html(include_plotlyjs=False)`; matplotlib draws them with `stackplot`
(`baseline="sym"` for the streamgraph) and saves an SVG into memory. Each
timing is the best of a few repeats.

Goals, for the `_tarn_call` figure: the small chart at least 50x faster than
Plotly, the large ones at least 10x; every chart at least 50x faster than
matplotlib. Needs plotly and matplotlib (the bench extras).
"""
import io
import json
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


def data(series, labels, seed):
    rng = np.random.default_rng(seed)
    values = np.abs(np.cumsum(rng.normal(size=(series, labels)), axis=1)) + rng.uniform(1, 5, (series, 1))
    return [f"day {i}" for i in range(labels)], values.round(3)


def request_text(labels, values, variant):
    return json.dumps({"x_labels": labels, "series": values.tolist(),
                       "series_names": [f"series {k}" for k in range(len(values))], "variant": variant})


def fast_page(name, variant):
    def page(labels, values):
        return tarnwick._tarn_call_fast(name, x_labels=labels, series=list(values),
                                        series_names=[f"series {k}" for k in range(len(values))], variant=variant)
    return page


def plotly_page(labels, values):
    fig = go.Figure([go.Scatter(x=labels, y=row, name=f"series {k}", stackgroup="one", mode="lines")
                     for k, row in enumerate(values)])
    return fig.to_html(include_plotlyjs=False)


def matplotlib_page(baseline):
    def page(labels, values):
        fig, ax = plt.subplots(figsize=(11, 4.8))
        ax.stackplot(np.arange(len(labels)), values, labels=[f"series {k}" for k in range(len(values))],
                     baseline=baseline)
        ax.legend(loc="upper left")
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()
    return page


def row(title, name, variant, data_, repeats, goal_plotly, goal_mpl, baseline):
    mpl = matplotlib_page(baseline)
    text = request_text(*data_, variant)
    fast = fast_page(name, variant)
    page, theirs, svg = tarnwick._tarn_call(name, text), plotly_page(*data_), mpl(*data_)
    assert "<path" in page and "<path" in fast(*data_)
    tw = best_of(lambda: tarnwick._tarn_call(name, text), repeats)
    tf = best_of(lambda: fast(*data_), repeats)
    td = best_of(lambda: tarnwick._tarn_call(name, request_text(*data_, variant)), repeats)
    pl = best_of(lambda: plotly_page(*data_), repeats)
    mp = best_of(lambda: mpl(*data_), max(2, repeats // 3))
    ok = pl / tw >= goal_plotly and mp / tw >= goal_mpl
    print(f"{title:<26} {tw * 1e3:>7.2f} {tf * 1e3:>7.2f} {pl * 1e3:>9.1f} {mp * 1e3:>8.1f} {pl / tw:>6.0f}x "
          f"{pl / tf:>6.0f}x {mp / tw:>6.0f}x {len(page):>9,} {len(theirs):>9,} {len(svg):>9,} {td * 1e3:>8.2f}  "
          f"{'met' if ok else 'MISSED'} (>= {goal_plotly}x / {goal_mpl}x)")
    return ok


def main():
    if MISSING is not None:
        print(f"bench_area: needs the bench extras (pip install plotly matplotlib): {MISSING}", file=sys.stderr)
        return 1
    small, large, stream = data(5, 12, 1), data(5, 2_000, 2), data(8, 500, 3)
    tarnwick._tarn_call("build_area_chart", request_text(*small, "stacked"))  # warm up every library
    plotly_page(*small), matplotlib_page("zero")(*small)

    print(f"{'page':<26} {'tw ms':>7} {'fast ms':>7} {'plotly ms':>9} {'mpl ms':>8} {'plotly':>7} {'p/fast':>7} "
          f"{'mpl':>7} {'tw bytes':>9} {'plotly B':>9} {'mpl B':>9} {'+dumps ms':>9}")
    met = [
        row("stacked areas, 5 x 12", "build_area_chart", "stacked", small, 20, 50, 50, "zero"),
        row("stacked areas, 5 x 2,000", "build_area_chart", "stacked", large, 6, 10, 50, "zero"),
        row("streamgraph, 8 x 500", "build_stackplot", "streamgraph", stream, 6, 10, 50, "sym"),
    ]
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
