"""Fast call speed: `_tarn_call_fast("bar", ...)` with 10,000 text labels and a
NumPy array of values, against Plotly's `to_html` of the same bar chart; and
first the same call through the request route, split into writing the request,
reading it, drawing and the result string.

Both run in one process on the same data. tarnwick is timed from the Python
values to the finished page text (reading the arguments, the request, the
builder, the post-pass); Plotly from building the figure to its HTML text,
once without the plotly.js bundle (`include_plotlyjs=False`, the stricter
comparison) and once as a self-contained page like tarnwick's (the default).
Each timing is the best of a few repeats. Needs plotly (bench extras).

    python bench/bench_call_fast.py [bars] [repeats]
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

import numpy as np

try:
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of, median_of

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def data(n):
    rng = np.random.default_rng(n)
    labels = [f"item {i}" for i in range(n)]
    values = np.round(rng.uniform(0, 1000, n), 3)
    return labels, values


def run_tarnwick(labels, values):
    return tarnwick._tarn_call_fast("bar", "bench", labels=labels, values=values)


def run_plotly(labels, values, include_plotlyjs):
    fig = go.Figure(go.Bar(x=labels, y=values))
    fig.update_layout(title="bench")
    return fig.to_html(include_plotlyjs=include_plotlyjs)


def request_text(title, labels, values):
    """The request the fast call writes for text labels and float values: the
    shortest form of each number without a trailing ".0", labels as JSON
    strings (these need no escapes)."""

    def number(v):
        text = repr(float(v))
        return text[:-2] if text.endswith(".0") else text

    return (
        '{"title":' + json.dumps(title) + ',"values":[' + ",".join(number(v) for v in values) + '],"labels":['
        + ",".join(json.dumps(label) for label in labels) + "]}"
    )


def split(labels, values, runs):
    """The fast call's request route, split into its steps. "buildBar" reaches
    the bar builder only through the request route (no native route has that
    name), with the same page as `_tarn_call("build_bar", text)` on the text the
    call writes. Writing = the same arguments to "show_chart_value", whose
    entry answers without reading its request; reading = `parse_all` on the
    text (C++ benchmark); the result string = decoding the page's UTF-8 into a
    str; drawing = the rest of `_tarn_call` on the text."""
    text = request_text("bench", labels, values)
    fast = tarnwick._tarn_call_fast("buildBar", "bench", labels=labels, values=values)
    page = tarnwick._tarn_call("build_bar", text)
    same = re.sub(r"twp\d+", "", fast) == re.sub(r"twp\d+", "", page)
    total = median_of(lambda: tarnwick._tarn_call_fast("buildBar", "bench", labels=labels, values=values), runs)
    call = median_of(lambda: tarnwick._tarn_call("build_bar", text), runs)
    writing = median_of(
        lambda: tarnwick._tarn_call_fast("show_chart_value", "bench", labels=labels, values=values), runs)
    data = page.encode()
    result = median_of(lambda: data.decode(), runs)
    reading = None
    bench = sorted(glob.glob(os.path.join(ROOT, "build", "*", "bench", "tarn_bench_parse")))
    if bench:
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            f.write(text)
        try:
            out = subprocess.run([bench[0], "--runs", str(max(5, runs)), f.name], check=True, capture_output=True,
                                 text=True).stdout
        finally:
            os.unlink(f.name)
        m = re.search(r"parse_all\s+[\d.]+ MB/s\s+\(([\d.]+) ms\)", out)
        reading = float(m.group(1)) / 1e3 if m else None
    print(f"request route of {len(labels)} bars (\"buildBar\"), median of {runs}: {total * 1e3:.3f} ms "
          f"(request {len(text) / 1e6:.2f} MB, page {len(page) / 1e6:.2f} MB, same page as _tarn_call: {same})")
    print(f"  writing the request:   {writing * 1e3:8.3f} ms")
    if reading is not None:
        print(f"  reading it (parse_all): {reading * 1e3:7.3f} ms")
        print(f"  drawing:               {(call - reading - result) * 1e3:8.3f} ms")
    else:
        print("  reading and drawing:   (build bench/tarn_bench_parse to split them) "
              f"{(call - result) * 1e3:.3f} ms")
    print(f"  the result string:     {result * 1e3:8.3f} ms")


def main(argv):
    n = int(argv[1]) if len(argv) > 1 else 10_000
    repeats = int(argv[2]) if len(argv) > 2 else 5
    split(*data(n), max(5, repeats))
    if MISSING is not None:
        print(f"bench_call_fast: the comparison needs plotly (pip install plotly): {MISSING}", file=sys.stderr)
        return 1

    small = data(10)  # warm imports and caches
    run_tarnwick(*small)
    run_plotly(*small, False)

    labels, values = data(n)
    page = run_tarnwick(labels, values)
    bars = page.count('data-idx="')
    tw = best_of(lambda: run_tarnwick(labels, values), repeats)
    pl_bare = best_of(lambda: run_plotly(labels, values, False), repeats)
    pl_full = best_of(lambda: run_plotly(labels, values, True), repeats)

    print(f"bars: {n} (marks on the tarnwick page: {bars}), best of {repeats}")
    print(f"  tarnwick _tarn_call_fast:           {tw * 1e3:9.2f} ms  ({len(page) / 1e6:.2f} MB page)")
    print(f"  plotly to_html, no plotly.js:       {pl_bare * 1e3:9.2f} ms  ratio {pl_bare / tw:6.1f}x")
    print(f"  plotly to_html, self-contained:     {pl_full * 1e3:9.2f} ms  ratio {pl_full / tw:6.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
