"""Fast canvas pages against Plotly and against NumPy's bare cost.

In one run, on the same data:
- a 1,000,000-point scatter and a 1,000,000-point line through
  `_tarn_call_fast` with NumPy arrays, beside Plotly's
  `go.Figure(go.Scattergl(...)).to_html(include_plotlyjs=False)` (markers;
  lines) and beside the bare cost of quantising the same points to 16-bit
  pixel offsets and base64-encoding them with NumPy (single-threaded);
- 10,000 and 100,000 bars through `_tarn_call_fast("bar", ...)` (the compact
  page) beside Plotly's `go.Bar` page.
Each time is the median of several runs; page sizes in bytes. Needs plotly
(bench extras).

    python bench/bench_canvas.py [repeats]
"""
import base64
import statistics
import sys
import time

import numpy as np

try:
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = None
    MISSING = missing
else:
    MISSING = None

import tarnwick

POINTS = 1_000_000
PLOT_W, PLOT_H = 824, 416  # the canvas plot box of a 900 x 500 page


def median_of(fn, repeats):
    """(median seconds, result of the last run)."""
    times = []
    out = None
    for _ in range(repeats):
        t0 = time.perf_counter()
        out = fn()
        times.append(time.perf_counter() - t0)
    return statistics.median(times), out


def numpy_bare(x, y):
    """What the page's data costs at the least: the points as i16 pixel offsets
    in base64, by NumPy on one thread."""
    x0, x1 = x.min(), x.max()
    y0, y1 = y.min(), y.max()
    px = np.clip((x - x0) * (PLOT_W / (x1 - x0)), -32768, 32767).astype(np.int16)
    py = np.clip(PLOT_H - (y - y0) * (PLOT_H / (y1 - y0)), -32768, 32767).astype(np.int16)
    packed = np.empty(2 * len(x), dtype=np.int16)
    packed[0::2] = px
    packed[1::2] = py
    return base64.b64encode(packed.tobytes())


def plotly_points(x, y, mode):
    return go.Figure(go.Scattergl(x=x, y=y, mode=mode)).to_html(include_plotlyjs=False)


def plotly_bars(labels, values):
    return go.Figure(go.Bar(x=labels, y=values)).to_html(include_plotlyjs=False)


def report(label, seconds, size, *, against=None):
    line = f"  {label:<44} {seconds * 1e3:9.2f} ms  {size / 1e6:8.2f} MB"
    if against is not None:
        their_s, their_size = against
        line += f"   {their_s / seconds:6.1f}x faster, {size / their_size:5.2f} of their bytes"
    print(line)


def main(argv):
    if MISSING is not None:
        print(f"bench_canvas: needs plotly (pip install plotly): {MISSING}", file=sys.stderr)
        return 1
    repeats = max(5, int(argv[1]) if len(argv) > 1 else 5)
    rng = np.random.default_rng(2024)
    x = rng.normal(size=POINTS)
    y = 0.6 * x + rng.normal(scale=0.5, size=POINTS)

    # Warm imports, caches and the worker pool.
    tarnwick._tarn_call_fast("scatter", x=x[:5000], values=y[:5000])
    plotly_points(x[:100], y[:100], "markers")

    print(f"points: {POINTS:,}, median of {repeats} runs")
    bare_s, bare = median_of(lambda: numpy_bare(x, y), repeats)
    report("numpy: quantise to i16 and base64", bare_s, len(bare))
    ok = True
    for name, builder, mode in [("scatter", "scatter", "markers"), ("line", "build_line_chart", "lines")]:
        tw_s, page = median_of(lambda: tarnwick._tarn_call_fast(builder, "bench", x=x, values=y), repeats)
        pl_s, pl_page = median_of(lambda: plotly_points(x, y, mode), repeats)
        report(f"plotly Scattergl ({mode})", pl_s, len(pl_page))
        report(f"tarnwick {name} (_tarn_call_fast)", tw_s, len(page), against=(pl_s, len(pl_page)))
        print(f"  {'':<44} {tw_s / bare_s:9.2f}x numpy's bare cost")
        goals = (pl_s / tw_s >= 20, tw_s <= 1.5 * bare_s, len(page) <= len(pl_page) / 4)
        print(f"  goals: >=20x faster {goals[0]}, within 1.5x of numpy {goals[1]}, <=1/4 of the bytes {goals[2]}")
        ok = ok and all(goals)

    for bars in (10_000, 100_000):
        labels = [f"item {i}" for i in range(bars)]
        values = np.round(rng.uniform(0, 1000, bars), 3)
        print(f"bars: {bars:,}, median of {repeats} runs")
        tw_s, page = median_of(lambda: tarnwick._tarn_call_fast("bar", "bench", labels=labels, values=values),
                               repeats)
        assert "twbarsvg" in page, "the compact page was not taken"
        pl_s, pl_page = median_of(lambda: plotly_bars(labels, values), repeats)
        report("plotly Bar", pl_s, len(pl_page))
        report("tarnwick compact bars (_tarn_call_fast)", tw_s, len(page), against=(pl_s, len(pl_page)))
        goals = (pl_s / tw_s >= 20, len(page) <= len(pl_page))
        print(f"  goals: >=20x faster {goals[0]}, no more bytes than plotly {goals[1]}")
        ok = ok and all(goals)
    return 0 if ok else 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
