"""Keys and names inside their pictures, at a family's own size and at the
smallest and largest sizes a picture is asked for: the circos key and the
names round its ring, a rose's names and values, a marginal heatmap's turned
column names stand within the picture and clear of each other; a clustered
heatmap's tree runs through none of its turned column names; the joint
plot's right histogram writes no count over another."""
import json

import pytest

import tarnwick
from browser_pages import SVG_OUTLINE, outline_overlap

SIZES = [None, (300, 200), (800, 600), (2400, 1600)]

# Every text the picture shows, as four corners in the picture's own units,
# with the picture's viewBox; lines as their two ends.
DRAWN = "() => {" + SVG_OUTLINE + """
    const shown = e => { for (let n = e; n && n !== svg; n = n.parentElement) {
        const s = getComputedStyle(n); if (s.display === 'none' || s.visibility === 'hidden' || +s.opacity === 0) return false; }
        const b = e.getBBox(); return b.width + b.height > 0; };
    const vb = svg.viewBox.baseVal;
    const texts = [...svg.querySelectorAll('text')].filter(shown).map(e => ({
        text: e.textContent, cls: e.getAttribute('class') || '', outline: outline(e)}));
    const lines = [...svg.querySelectorAll('line')].filter(shown).map(e => {
        const m = toSvg.multiply(e.getScreenCTM()), a = new DOMPoint(e.x1.baseVal.value, e.y1.baseVal.value).matrixTransform(m),
              b = new DOMPoint(e.x2.baseVal.value, e.y2.baseVal.value).matrixTransform(m);
        return [a.x, a.y, b.x, b.y]; });
    return {view: [vb.x, vb.y, vb.x + vb.width, vb.y + vb.height], texts, lines};
}"""


def runs_through(seg, poly, depth=0.5):
    """Whether a line (x1, y1, x2, y2) runs through a convex outline (its
    corners in order), more than `depth` inside every side somewhere along it."""
    x1, y1, x2, y2 = seg
    sides = list(zip(poly, poly[1:] + poly[:1]))
    turn = 1 if sum(px * qy - qx * py for (px, py), (qx, qy) in sides) > 0 else -1

    def inside(x, y):
        return all(turn * ((qx - px) * (y - py) - (qy - py) * (x - px)) > depth * ((qx - px) ** 2 + (qy - py) ** 2) ** 0.5
                   for (px, py), (qx, qy) in sides)

    steps = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) * 2))
    return any(inside(x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps) for k in range(steps + 1))


def sized(request, size):
    return request if size is None else {**request, "width": size[0], "height": size[1]}


def catalogue_request(chart, variant):
    kwargs = json.loads(tarnwick._params_json())[chart][variant]
    request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
    request.setdefault("variant", variant)
    return request


def drawn(chart, page, name):
    return chart.open(page, f"{name}.html").evaluate(DRAWN)


def outside(seen, slack=0.5):
    x0, y0, x1, y1 = seen["view"]
    return [t["text"] for t in seen["texts"]
            if any(x < x0 - slack or x > x1 + slack or y < y0 - slack or y > y1 + slack for x, y in t["outline"])]


def over_each_other(texts, depth=0.5):
    return [(a["text"], b["text"]) for i, a in enumerate(texts) for b in texts[i + 1:]
            if outline_overlap(a["outline"], b["outline"]) > depth]


CIRCOS = catalogue_request("circos", "basic")
del CIRCOS["width"], CIRCOS["height"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
ROSE = {"labels": MONTHS, "values": [12, 18, 25, 31, 40, 46, 52, 49, 38, 27, 17, 11], "variant": "coxcomb",
        "title": "Sunny hours", "show_pct": True}


@pytest.mark.parametrize("size", SIZES, ids=lambda s: "default" if s is None else f"{s[0]}x{s[1]}")
def test_the_circos_key_and_names_stand_inside_and_apart(chart, artifacts, size):
    seen = drawn(chart, tarnwick._tarn_call("build_circos", json.dumps(sized(CIRCOS, size))), "circos")
    assert outside(seen) == []
    names = set(CIRCOS["labels"])
    ring = [t for t in seen["texts"] if t["text"] in names]
    key = [t for t in seen["texts"] if t["text"] not in names and "tw-ttl" not in t["cls"]]
    assert len(ring) == len(names) and len(key) >= 10
    assert over_each_other(key) == []
    assert [(k["text"], r["text"]) for k in key for r in ring if outline_overlap(k["outline"], r["outline"]) > 0.5] == []
    if size is None:
        chart.page.screenshot(path=str(artifacts / "circos_default_key.png"))


# A picture narrower than twelve names side by side holds them inside it,
# the rose drawn smaller; the names that cannot stand apart there are
# thinned, each month still named in its wedge's tooltip.
@pytest.mark.parametrize("size, apart", [(s, True) for s in SIZES] + [((100, 300), False), ((100, 100), False)],
                         ids=lambda s: "default" if s is None else f"{s[0]}x{s[1]}" if isinstance(s, tuple) else "")
def test_a_roses_names_and_values_stand_inside_and_apart(chart, size, apart):
    seen = drawn(chart, tarnwick._tarn_call("build_pie", json.dumps(sized(ROSE, size))), "rose")
    assert outside(seen) == []
    names = [t for t in seen["texts"] if t["text"] in [m[:10] for m in MONTHS]]
    values = [t for t in seen["texts"] if "tw-val" in t["cls"]]
    if apart:
        assert len(names) == 12
        # Boxes of a line of text (its band, not its letters) may touch.
        assert over_each_other(names + values, depth=1.0) == []
    else:
        assert 1 <= len(names) < 12 and over_each_other(names, depth=1.0) == []
        html = chart.page.content()
        assert all(m in html for m in MONTHS)


@pytest.mark.parametrize("gridlines", [False, True])
def test_a_roses_hidden_ring_values_stay_hidden(chart, gridlines):
    # The longest wedges start at the top, over the rings' values.
    request = {**ROSE, "values": [52, 50, 48, 10, 12, 14, 16, 18, 20, 22, 24, 26], "gridlines": gridlines}
    seen = drawn(chart, tarnwick._tarn_call("build_pie", json.dumps(request)), "rose_rings")
    rings = [t for t in seen["texts"] if "tw-gl" in t["cls"]]
    assert len(rings) == (5 if gridlines else 0)


def test_a_marginal_heatmaps_column_names_stand_inside_a_small_picture(chart, artifacts):
    names = [f"Department{k}" for k in range(12)]
    request = {"variant": "marginal", "labels": [f"row {k}" for k in range(12)], "col_labels": names,
               "matrix": [[(i * j) % 7 for j in range(12)] for i in range(12)], "width": 300, "height": 200,
               "title": "Orders"}
    page = tarnwick._tarn_call("build_heatmap", json.dumps(request))
    seen = drawn(chart, page, "marginal")
    assert outside(seen) == []
    # Twelve turned names at a 12 px pitch lay over each other: every k-th
    # stands, apart, and every name is still on the page for its tooltip.
    shown = [t for t in seen["texts"] if t["text"] in names]
    assert len(shown) >= 4 and over_each_other(shown) == []
    assert all(name in page for name in names)
    # The row totals stand right of the grid.
    totals = chart.page.evaluate("() => [...document.querySelectorAll('svg rect[fill=\"#f43f5e\"][fill-opacity=\"0.75\"]')]"
                                 ".map(r => r.x.baseVal.value)")
    cells = chart.page.evaluate("() => Math.max(...[...document.querySelectorAll('svg rect[data-idx]')]"
                                ".map(r => r.x.baseVal.value + r.width.baseVal.value))")
    assert min(totals) > cells
    chart.page.screenshot(path=str(artifacts / "marginal_300x200.png"))


@pytest.mark.parametrize("columns", [
    ["S%d" % k if k % 2 else "Long sample %d" % k for k in range(12)],
    ["A", "Sample number two", "B", "C", "Another long one", "D", "E\u0301t\u00e9 r\u00e9colte", "F"],
], ids=["alternating_12", "mixed_8"])
def test_a_clustered_heatmaps_tree_runs_through_no_turned_name(chart, columns):
    rows = [f"Gene {c}" for c in "ABCDEFGH"]
    matrix = [[round(((i * 7 + j * 3) % 11) / 2 + (i % 3), 2) for j in range(len(columns))] for i in range(len(rows))]
    request = {"variant": "cluster", "labels": rows, "col_labels": columns, "matrix": matrix, "title": "Samples",
               "width": 480}
    seen = drawn(chart, tarnwick._tarn_call("build_heatmap", json.dumps(request)), "cluster")
    turned = [t for t in seen["texts"] if "tw-xt" in t["cls"]]
    assert len(turned) == len(columns)
    assert [(t["text"], line) for t in turned for line in seen["lines"] if runs_through(line, t["outline"])] == []


# The boxes of the counts the right panel shows, as the window shows them.
RIGHT_COUNTS = """() => { const f = document.querySelector('.tw-joint-right iframe'); const d = f.contentDocument;
    return [...d.querySelectorAll('svg text.tw-yt')].filter(t => getComputedStyle(t).visibility !== 'hidden' &&
        getComputedStyle(t).display !== 'none').map(t => { const r = t.getBoundingClientRect(),
        o = f.getBoundingClientRect(); return [t.textContent, r.left, r.top, r.right, r.bottom]; }); }"""


@pytest.mark.parametrize("values", [
    [30 + (k * 37) % 41 for k in range(120)],
    [float(k % 9) for k in range(9)],
    [1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 4.0, 4.0, 4.0, 4.0, 5.0, 6.0, 7.0, 7.0],
], ids=["many", "flat", "peaked"])
def test_the_joint_right_histogram_writes_no_count_over_another(chart, values):
    request = {"x": list(reversed(values)), "y": values, "variant": "hexbin", "marginal": "histogram", "bins": 12}
    page = chart.open(tarnwick._tarn_call("build_joint", json.dumps(request)), "joint.html")
    page.wait_for_function("() => { const f = document.querySelector('.tw-joint-right iframe');"
                           " return f && f.contentDocument && f.contentDocument.readyState === 'complete'; }")
    counts = page.evaluate(RIGHT_COUNTS)
    assert len(counts) >= 2 and float(counts[0][0]) == 0
    boxes = [c[1:] for c in counts]
    assert [(counts[i][0], counts[j][0]) for i in range(len(boxes)) for j in range(i + 1, len(boxes))
            if boxes[i][0] < boxes[j][2] - 0.5 and boxes[j][0] < boxes[i][2] - 0.5
            and boxes[i][1] < boxes[j][3] - 0.5 and boxes[j][1] < boxes[i][3] - 0.5] == []


# A key's entries and every other text the picture shows, as four corners in
# the picture's own units.
KEYS = "() => {" + SVG_OUTLINE + """
    const shown = e => { for (let n = e; n && n !== svg; n = n.parentElement) {
        const s = getComputedStyle(n); if (s.display === 'none' || s.visibility === 'hidden' || +s.opacity === 0) return false; }
        const b = e.getBBox(); return b.width + b.height > 0; };
    const vb = svg.viewBox.baseVal, keys = [...svg.querySelectorAll('g[data-legend]')].filter(shown);
    return {view: [vb.x, vb.y, vb.x + vb.width, vb.y + vb.height],
            keys: keys.map(k => ({text: k.textContent, outline: outline(k)})),
            texts: [...svg.querySelectorAll('text')].filter(t => shown(t) && !keys.some(k => k.contains(t)) && t.textContent.trim())
                .map(t => ({text: t.textContent, outline: outline(t)}))};
}"""


@pytest.mark.parametrize("chart_name, variant", [("pie", "exploded"), ("pie", "basic"), ("pie", "donut"),
                                                 ("scatter", "sized"), ("area", "stacked"),
                                                 ("boxplot", "grouped")])
@pytest.mark.parametrize("size", SIZES[1:], ids=lambda s: f"{s[0]}x{s[1]}")
def test_a_key_stands_inside_its_picture_clear_of_its_texts(chart, artifacts, chart_name, variant, size):
    request = sized(catalogue_request(chart_name, variant), size)
    title = request.pop("title", f"{chart_name} {variant}")
    seen = chart.open(tarnwick._tarn_call_fast(chart_name, title, **request), "key.html").evaluate(KEYS)
    if size == (300, 200):
        chart.page.screenshot(path=str(artifacts / f"key_{chart_name}_{variant}_300x200.png"))
    assert seen["keys"], "no key drawn"
    x0, y0, x1, y1 = seen["view"]
    assert [k["text"] for k in seen["keys"]
            if any(x < x0 - 0.5 or x > x1 + 0.5 or y < y0 - 0.5 or y > y1 + 0.5 for x, y in k["outline"])] == []
    assert [(k["text"], t["text"]) for k in seen["keys"] for t in seen["texts"]
            if outline_overlap(k["outline"], t["outline"]) > 0.5] == []


def many_key_entries(axes, series):
    """The circos request with `axes` age groups and `series` named series,
    every name long and accented."""
    request = {k: v for k, v in CIRCOS.items()}
    n = len(request["labels"])
    request["axes"] = [f"Tranche d'\u00e2ge num\u00e9ro {k + 1} (\u00e9coute)" for k in range(axes)]
    request["matrix"] = [[(i * 7 + j * 3) % 50 + 1 for j in range(axes)] for i in range(n)]
    request["series"] = [[(i * 13 + k * 29) % 90 + 10 for i in range(n)] for k in range(series)]
    request["series_names"] = [f"S\u00e9rie de lecture tr\u00e8s longue {k + 1}" for k in range(series)]
    return request


@pytest.mark.parametrize("axes, series", [(40, 2), (6, 12), (24, 8)], ids=["axes_40", "series_12", "both"])
@pytest.mark.parametrize("size", SIZES, ids=lambda s: "default" if s is None else f"{s[0]}x{s[1]}")
def test_a_circos_key_of_many_entries_stands_inside_clear_of_the_ring(chart, artifacts, axes, series, size):
    request = sized(many_key_entries(axes, series), size)
    seen = drawn(chart, tarnwick._tarn_call("build_circos", json.dumps(request)), "circos_many")
    if size is None:
        chart.page.screenshot(path=str(artifacts / f"circos_many_{axes}_{series}.png"))
    assert outside(seen) == []
    names = set(request["labels"])
    ring = [t for t in seen["texts"] if t["text"] in names]
    key = [t for t in seen["texts"] if t["text"] not in names and "tw-ttl" not in t["cls"]]
    assert len(ring) == len(names)
    assert over_each_other(key) == []
    assert [(k["text"], r["text"]) for k in key for r in ring if outline_overlap(k["outline"], r["outline"]) > 0.5] == []


TYPES = ["feat", "fix", "docs", "refactor", "chore", "style", "perf", "test", "other"]


def circle_pack_request(variant, count):
    """A circle-pack matrix or swarm of `count` items, every name (region,
    orbit, category, class or commit type) long and accented, many of them."""
    if variant == "swarm":
        labels = [f"{TYPES[i % 9]}::{i % 2}::h{i}::2024-01-{i % 28 + 1:02d}::dev{i % 5}::change {i}" for i in range(count)]
        return {"variant": "swarm", "labels": labels, "parents": [f"2024-{i % 4 + 1:02d}" for i in range(count)],
                "values": [(i * 37) % 400 + 5 for i in range(count)]}
    long = "R\u00e9gion d'exploitation tr\u00e8s \u00e9loign\u00e9e num\u00e9ro "
    return {"variant": "matrix", "labels": [f"Sat {i}" for i in range(count)],
            "parents": [f"{long}{i % 6}" for i in range(count)],
            "categories": [f"Orbite basse et tr\u00e8s excentr\u00e9e {i % 5}" for i in range(count)],
            "values": [(i * 53) % 4000 + 50 for i in range(count)],
            "categories2": [f"Cat\u00e9gorie scientifique {i % 14}" for i in range(count)],
            "symbols": [["star", "diamond", "triangle", "circle"][i % 4] for i in range(count)],
            "color_values": [2.01e15 + i * 1e12 for i in range(count)]}


@pytest.mark.parametrize("variant", ["matrix", "swarm"])
@pytest.mark.parametrize("size", SIZES, ids=lambda s: "default" if s is None else f"{s[0]}x{s[1]}")
def test_a_circle_pack_key_of_many_entries_stands_inside_clear_of_its_texts(chart, artifacts, variant, size):
    request = sized(circle_pack_request(variant, 60), size)
    seen = drawn(chart, tarnwick._tarn_call("build_circle_pack", json.dumps(request)), f"circle_pack_{variant}")
    if size in (None, (300, 200)):
        chart.page.screenshot(path=str(artifacts / f"circle_pack_{variant}_{'default' if size is None else '300x200'}.png"))
    assert outside(seen) == []
    assert over_each_other(seen["texts"]) == []
