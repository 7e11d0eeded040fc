"""Demo step: the fast canvas pages for large inputs, straight from NumPy arrays
through `_tarn_call_fast`: a million-point scatter, a million-point line, a
100,000-point area, a 10,000-bar compact page, 3,001 bubbles (past the bubble
chart's 3,000-point threshold, so drawn as a canvas scatter page), a 20,000-node
lean icicle page, a 200 x 200 heatmap
coloured in the browser, 100,000 candles on the native candlestick page, and a firehose stream with a small host script that
pushes a travelling wave into it.

Called from the demo script as ``save_examples(out_dir)``; returns the paths it wrote.
"""
import os
import re

import numpy as np

import tarnwick

# The host script of the firehose page: every animation frame it pushes the
# next 40 samples of a wave through the page's push hook, as base64 of u32
# sample numbers and of i16 heights in plot pixels.
FIREHOSE_HOST = """<script>(function(){
var push=window['tw_push_%(id)s'];if(!push)return;
var n=0,pH=%(ph)d;
function b64(bytes){var s='';for(var i=0;i<bytes.length;i++)s+=String.fromCharCode(bytes[i]);return btoa(s);}
function step(){var k=40,idx=new Uint32Array(k),v=new Int16Array(k);
for(var i=0;i<k;i++,n++){idx[i]=n;v[i]=Math.round(pH*(0.5+0.3*Math.sin(n/60)+0.1*Math.sin(n/7)));}
push(b64(new Uint8Array(idx.buffer)),b64(new Uint8Array(v.buffer)));requestAnimationFrame(step);}
requestAnimationFrame(step);})();</script>"""


def _pages():
    rng = np.random.default_rng(7)
    n = 1_000_000
    x = rng.normal(size=n)
    y = 0.6 * x + rng.normal(scale=0.5, size=n)
    yield "canvas_scatter_1m", tarnwick._tarn_call_fast(
        "scatter", "A million points", x=x, values=y, x_label="x", y_label="y", show_regression=True)

    t = np.arange(n, dtype=float)
    walk = np.cumsum(rng.normal(size=n))
    yield "canvas_line_1m", tarnwick._tarn_call_fast(
        "build_line_chart", "A million steps of a random walk", x=t, values=walk, x_label="step", y_label="position")

    bubbles = 3_001
    bx = rng.lognormal(2.5, 0.8, bubbles)
    yield "bubble_canvas_3001", tarnwick._tarn_call_fast(
        "bubble", "3,001 bubbles", x=bx, y=40 + 8 * np.log(bx) + rng.normal(scale=3.0, size=bubbles),
        sizes=rng.uniform(1, 100, bubbles), x_label="income", y_label="life expectancy")

    # One area series of 100,000 points: past 3,000 points it is drawn on the
    # canvas page, not as SVG.
    k = np.arange(100_000, dtype=float)
    flow = 40 + 12 * np.sin(k / 2_000) + 4 * np.sin(k / 90) + rng.uniform(0, 2, k.size)
    yield "area_canvas_100k", tarnwick._tarn_call_fast(
        "area", "100,000 points of one area", values=flow, x_label="sample", y_label="flow")

    bars = 10_000
    labels = [f"day {i}" for i in range(bars)]
    values = 50 + 40 * np.sin(np.arange(bars) / 400.0) + rng.uniform(0, 10, bars)
    yield "compact_bars_10k", tarnwick._tarn_call_fast(
        "bar", "10,000 bars", labels=labels, values=values, color_hex=0x2A9D8F)

    # A four-way tree of 20,000 nodes: the lean icicle page, its cells coloured
    # from the packed values by the page's own recolouring hook.
    nodes = 20_000
    names = [f"node {i}" for i in range(nodes)]
    parents = [""] + [f"node {(i - 1) // 4}" for i in range(1, nodes)]
    yield "icicle_lean_20k", tarnwick._tarn_call_fast(
        "icicle", "20,000 nodes", labels=names, parents=parents, values=rng.gamma(2.0, 10.0, nodes))

    # A 200 x 200 matrix: the fast heatmap page, coloured in the browser.
    side = 200
    ripple = np.sin(np.arange(side)[:, None] / 15.0) * np.cos(np.arange(side)[None, :] / 20.0)
    yield "heatmap_fast_200x200", tarnwick._tarn_call_fast(
        "heatmap", "A 200 x 200 matrix, coloured in the browser", labels=[f"row {i}" for i in range(side)],
        values=ripple.ravel(), col_labels=[f"col {j}" for j in range(side)])

    # 100,000 daily candles of a random walk: past 500 closes the native
    # candlestick page, painted in the browser from packed prices.
    days = 100_000
    close = 100 * np.exp(np.cumsum(rng.normal(scale=0.01, size=days)))
    open_ = np.r_[close[0], close[:-1]]
    spread = rng.uniform(0, 0.01, days) * close
    yield "candlestick_native_100k", tarnwick._tarn_call_fast(
        "candlestick", "100,000 candles", open=open_, high=np.maximum(open_, close) + spread,
        low=np.minimum(open_, close) - spread, close=close)

    page = tarnwick._tarn_call("firehose", '{"title":"Firehose: a wave pushed by the host page",'
                                           '"capacity":4000,"gridlines":true,"min_val":0,"max_val":1}')
    pid = re.search(r'id="twfhbg(\d+)"', page).group(1)
    ph = int(re.search(r",pH=(\d+),", page).group(1))
    host = FIREHOSE_HOST % {"id": pid, "ph": ph}
    yield "firehose_wave", page.replace("</body>", host + "</body>", 1)


def save_examples(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for stem, page in _pages():
        path = os.path.join(out_dir, f"{stem}.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page)
        written.append(path)
    return written
