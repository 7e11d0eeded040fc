"""Dashboard canvas speed against its Python peers, all in one run:

- state files: a 1600 x 1000 canvas with 12 chart pages and 10,000 shapes,
  `to_json` against `json.dumps(doc, indent=2)` and orjson (two-space
  indentation) of the same document, and `canvas_load` of the file against
  reading it with `json.loads` and `orjson.loads` (goals: at least 5x json,
  within 1.5x of orjson);
- composing: making and building a canvas of 12 bar charts and 1,000 shapes
  against Plotly's `make_subplots` (3 x 4) with the same bars and shapes and
  `to_html(include_plotlyjs=False)` (goal 10x);
- drawing: adding 30,000 shapes from Python and building the page against
  drawsvg drawing the same shapes (goal 20x);
- anchors: `attach_bar` on a 10,000-bar page against lxml parsing the page and
  selecting `rect[@data-idx]` (goal 5x);
- Voronoi cells of 2,000 sites against shapely's `voronoi_polygons` clipped
  to the rectangle (goal: at least as fast);
- the time of one named save.

Needs plotly, orjson, drawsvg, lxml and shapely (bench extras); a missing one
skips its comparison.

    python bench/bench_dashboard.py [repeats]
"""
import json
import os
import random
import sys
import tempfile

import time

import tarnwick
from _timing import best_of

try:
    import orjson
except ImportError:
    orjson = None

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug"]


def bar_values(seed):
    return [float((k * 37 + seed * 11) % 90 + 10) for k in range(len(MONTHS))]


def bar_chart(seed):
    request = {"title": f"Chart {seed}", "labels": MONTHS, "values": bar_values(seed)}
    return tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))


def shapes(n, seed=1):
    """n shapes as (kind, arguments): circles, rectangles and lines in turn."""
    rnd = random.Random(seed)
    out = []
    for k in range(n):
        x, y = rnd.uniform(0, 1600), rnd.uniform(0, 1000)
        kind = ("circle", "rect", "line")[k % 3]
        if kind == "circle":
            out.append((kind, (x, y, rnd.uniform(2, 9))))
        elif kind == "rect":
            out.append((kind, (x, y, rnd.uniform(4, 30), rnd.uniform(4, 30))))
        else:
            out.append((kind, (x, y, x + rnd.uniform(-40, 40), y + rnd.uniform(-40, 40))))
    return out


def add_shapes(cv, items):
    circle, rect, line = cv.circle, cv.rect, cv.line
    for kind, args in items:
        if kind == "circle":
            circle(*args, fill="#6366f1")
        elif kind == "rect":
            rect(*args, fill="#f97316")
        else:
            line(*args, color="#0f172a")


def race(ours, peer, repeats, peer_repeats=None):
    """Best times of `ours` and `peer`, their runs taken in turn, so that a
    busy machine slows both alike."""
    peer_repeats = repeats if peer_repeats is None else peer_repeats
    best = [float("inf"), float("inf")]
    for k in range(max(repeats, peer_repeats)):
        for side, fn, runs in ((0, ours, repeats), (1, peer, peer_repeats)):
            if k < runs:
                t0 = time.perf_counter()
                fn()
                best[side] = min(best[side], time.perf_counter() - t0)
    return best


def report(what, ours, peer_name, peer, goal):
    if peer is None:
        print(f"{what:<44} tarnwick {ours * 1e3:9.2f} ms   ({peer_name} not installed)")
        return
    print(f"{what:<44} tarnwick {ours * 1e3:9.2f} ms   {peer_name} {peer * 1e3:9.2f} ms   "
          f"{peer / ours:6.2f}x faster (goal {goal})")


def state_files(repeats, charts):
    cv = tarnwick.Canvas(1600, 1000)
    for k, c in enumerate(charts):
        cv.place(c, (k % 4) * 400, (k // 4) * 330, 390, 320, name=f"chart{k}")
    add_shapes(cv, shapes(10_000))
    text = cv.to_json()
    doc = json.loads(text)
    print(f"state document: {len(text) / 1e6:.2f} MB, {len(doc['elements'])} elements")
    ours, peer = race(cv.to_json, lambda: json.dumps(doc, indent=2), 4 * repeats, repeats)
    report("to_json", ours, "json.dumps(indent=2)", peer, "5x")
    if orjson is not None:
        ours, peer = race(cv.to_json, lambda: orjson.dumps(doc, option=orjson.OPT_INDENT_2), 4 * repeats)
        print(f"{'':<44} orjson {peer * 1e3:9.2f} ms: tarnwick takes {ours / peer:5.2f}x its time (goal 1.5x)")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "state.json")
        cv.save(path)

        def read_json():
            with open(path, encoding="utf-8") as f:
                return json.loads(f.read())

        def read_orjson():
            with open(path, "rb") as f:
                return orjson.loads(f.read())

        def load():
            return tarnwick.canvas_load(path)

        ours, peer = race(load, read_json, 4 * repeats, repeats)
        report("canvas_load", ours, "json.loads", peer, "5x")
        if orjson is not None:
            ours, peer = race(load, read_orjson, 4 * repeats)
            print(f"{'':<44} orjson {peer * 1e3:9.2f} ms: tarnwick takes {ours / peer:5.2f}x its time (goal 1.5x)")
        os.environ["HOME"] = folder
        os.environ.pop("USERPROFILE", None)
        save = best_of(lambda: tarnwick.canvas_save_named(cv, "bench"), repeats)
        print(f"{'named save of that canvas':<44} tarnwick {save * 1e3:9.2f} ms")


def composing(repeats, charts):
    items = shapes(1_000, seed=2)

    def ours():
        cv = tarnwick.Canvas(1600, 1000)
        for k, c in enumerate(charts):
            cv.place(c, (k % 4) * 400, (k // 4) * 330, 390, 320)
        add_shapes(cv, items)
        return cv.build()

    try:
        import plotly.graph_objects as go
        from plotly.subplots import make_subplots
    except ImportError:
        report("canvas of 12 bar charts + 1,000 shapes", best_of(ours, repeats), "plotly", None, "10x")
        return

    def plotly():
        fig = make_subplots(rows=3, cols=4)
        for k in range(12):
            fig.add_trace(go.Bar(x=MONTHS, y=bar_values(k)), row=k // 4 + 1, col=k % 4 + 1)
        drawn = []  # given in one layout update: adding them one by one takes minutes
        for kind, a in items:
            if kind == "circle":
                drawn.append(dict(type="circle", x0=a[0] - a[2], y0=a[1] - a[2], x1=a[0] + a[2], y1=a[1] + a[2],
                                  xref="paper", yref="paper", fillcolor="#6366f1"))
            elif kind == "rect":
                drawn.append(dict(type="rect", x0=a[0], y0=a[1], x1=a[0] + a[2], y1=a[1] + a[3], xref="paper",
                                  yref="paper", fillcolor="#f97316"))
            else:
                drawn.append(dict(type="line", x0=a[0], y0=a[1], x1=a[2], y1=a[3], xref="paper", yref="paper"))
        fig.update_layout(shapes=drawn)
        return fig.to_html(include_plotlyjs=False)

    mine, peer = race(ours, plotly, 4 * repeats, max(1, repeats // 2))
    report("canvas of 12 bar charts + 1,000 shapes", mine, "plotly make_subplots", peer, "10x")


def drawing(repeats):
    items = shapes(30_000, seed=3)

    def ours():
        cv = tarnwick.Canvas(1600, 1000)
        add_shapes(cv, items)
        return cv.build()

    try:
        import drawsvg as draw
    except ImportError:
        report("30,000 shapes added and drawn", best_of(ours, repeats), "drawsvg", None, "20x")
        return

    def peer():
        d = draw.Drawing(1600, 1000)
        for kind, a in items:
            if kind == "circle":
                d.append(draw.Circle(*a, fill="#6366f1"))
            elif kind == "rect":
                d.append(draw.Rectangle(*a, fill="#f97316"))
            else:
                d.append(draw.Line(*a, stroke="#0f172a"))
        return d.as_svg()

    mine, theirs = race(ours, peer, 2 * repeats, max(1, repeats // 2))
    report("30,000 shapes added and drawn", mine, "drawsvg", theirs, "20x")


def anchors(repeats):
    n = 10_000
    request = {"title": "Many bars", "labels": [f"b{k}" for k in range(n)], "values": [k % 97 + 1 for k in range(n)]}
    page = tarnwick._tarn_call("build_bar", json.dumps(request))
    cv = tarnwick.Canvas(1600, 1000)
    ref = cv.place(tarnwick.Chart(page), 0, 0, 1600, 1000)
    def ours():
        cv.attach_bar(ref, [1.0], 900, 480)

    try:
        from lxml import html
    except ImportError:
        report("attach_bar, 10,000-bar page", best_of(ours, repeats), "lxml", None, "5x")
        return
    mine, peer = race(ours, lambda: html.fromstring(page).xpath("//rect[@data-idx]"), 2 * repeats, repeats)
    report("attach_bar, 10,000-bar page", mine, "lxml rect[@data-idx]", peer, "5x")


def voronoi(repeats):
    rnd = random.Random(4)
    sites = [[rnd.uniform(0, 1600), rnd.uniform(0, 1000)] for _ in range(2_000)]

    def ours():
        tarnwick.Canvas(1600, 1000).voronoi(sites, 0, 0, 1600, 1000)

    try:
        import shapely
    except ImportError:
        report("voronoi, 2,000 sites", best_of(ours, repeats), "shapely", None, "1x")
        return
    box = shapely.box(0, 0, 1600, 1000)

    def peer():
        cells = shapely.voronoi_polygons(shapely.MultiPoint(sites), extend_to=box)
        return [shapely.intersection(c, box) for c in shapely.get_parts(cells)]

    mine, theirs = race(ours, peer, repeats)
    report("voronoi, 2,000 sites", mine, "shapely voronoi_polygons", theirs, "1x")


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    charts = [bar_chart(k) for k in range(12)]
    state_files(repeats, charts)
    composing(repeats, charts)
    drawing(repeats)
    anchors(repeats)
    voronoi(repeats)


if __name__ == "__main__":
    main()
