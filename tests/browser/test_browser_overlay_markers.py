"""Marking, clustering, emphasis, dimming, drawn lines and point thinning in
a real browser, on bar and scatter pages built by the library. Every page
must run without a script error unless a test says which one it expects."""
import pytest

import tarnwick
from browser_pages import build

RED, GREEN, ORANGE, GREY = "rgb(239, 68, 68)", "rgb(34, 197, 94)", "rgb(249, 115, 22)", "rgb(148, 163, 184)"


def bars(*values):
    return tarnwick.Chart(build("bar", {"labels": [f"b{i}" for i in range(len(values))], "values": list(values)}))


def points(xs, ys):
    return tarnwick.Chart(build("scatter", {"x": list(xs), "y": list(ys)}))


def inline(page, selector, prop):
    return page.eval_on_selector_all(selector, f"els => els.map(e => e.style.getPropertyValue('{prop}'))")


def added(page, selector):
    """Attributes and text of the overlay elements (those without data-idx)."""
    return page.eval_on_selector_all(
        "svg " + selector + ":not([data-idx])",
        "els => els.map(e => Object.assign({text: e.textContent},"
        " Object.fromEntries(Array.from(e.attributes).map(a => [a.name, a.value]))))")


def test_outliers_by_value_and_by_residual(chart, artifacts):
    page = chart.open(str(bars(5, 6, 5, 6, 5, 6, 5, 30).outliers()))
    assert inline(page, "svg rect[data-idx]", "fill") == [""] * 7 + [RED]
    glyph = added(page, "text[font-weight='800']")
    assert [g["text"] for g in glyph] == ["\u26a0"]
    bar = page.eval_on_selector('svg rect[data-idx="7"]', "e => [+e.getAttribute('x') + e.getAttribute('width') / 2,"
                                " +e.getAttribute('y') - 8]")
    assert [float(glyph[0]["x"]), float(glyph[0]["y"])] == bar
    page.screenshot(path=str(artifacts / "overlay_outliers_bars.png"))
    # Points on a line with one off it: the residual rule flags that one,
    # though its y is ordinary.
    ys = [2 * x for x in range(10)]
    ys[5] = 2
    page = chart.open(str(points(range(10), ys).scatter_outliers(2.0, "#22c55e")))
    assert inline(page, "svg [data-idx][data-x]", "fill") == [""] * 5 + [GREEN] + [""] * 4


@pytest.mark.parametrize("method, args, values, drawn", [
    ("change_points", (1.5,), (1, 2, 3, 4, 50), [("\u25b2", 4)]),
    ("spike_detector", (), (5, 5, 5, 5), []),
    ("change_points", (1.0,), (10, 10, 10, 1, 10), [("\u25bc", 3), ("\u25b2", 4)]),
])
def test_change_points(chart, method, args, values, drawn):
    page = chart.open(str(getattr(bars(*values), method)(*args)))
    marks = added(page, "text[font-size='13']")
    centres = page.eval_on_selector_all("svg rect[data-idx]", "els => els.map(e => +e.getAttribute('x') + "
                                        "e.getAttribute('width') / 2)")
    assert [(m["text"], float(m["x"])) for m in marks] == [(t, centres[i]) for t, i in drawn]
    assert all(m["fill"] == "#f97316" for m in marks)


@pytest.mark.parametrize("values, kinds", [
    ((1, 3, 3, 1), []),
    ((1, 3, 1, 3, 1), [("#22c55e", 1), ("#ef4444", 2), ("#22c55e", 3)]),
])
def test_turning_points(chart, artifacts, values, kinds):
    page = chart.open(str(bars(*values).turning_points()))
    tri = added(page, "polygon")
    assert [t["fill"] for t in tri] == [k for k, _ in kinds]
    for t, (_, i) in zip(tri, kinds):
        top = float(page.get_attribute(f'svg rect[data-idx="{i}"]', "y"))
        ys = [float(p.split(",")[1]) for p in t["points"].split(" ")]
        assert (min(ys), max(ys)) == ((top - 15, top - 5) if t["fill"] == "#22c55e" else (top + 5, top + 15))
    if kinds:
        page.screenshot(path=str(artifacts / "overlay_turning_points.png"))


@pytest.mark.parametrize("values, arrows", [((1, 2, 3), ["\u2191"]), ((3, 2, 1), ["\u2193"]), ((1, 3, 1, 3), ["\u2191", "\u2193", "\u2191"])])
def test_threshold_crossings(chart, artifacts, values, arrows):
    page = chart.open(str(bars(*values).threshold_crossings(2)))
    assert [t["text"] for t in added(page, "text[font-size='11']")] == arrows
    assert len(added(page, "circle[r='5']")) == len(arrows)
    line = page.locator("svg > line[stroke-dasharray='3,3']")
    assert line.count() == 1
    # Beneath the marks: right before the first of them.
    assert page.evaluate("document.querySelector(\"svg > line[stroke-dasharray='3,3']\").nextElementSibling"
                         ".hasAttribute('data-idx')")
    if len(arrows) == 3:
        page.screenshot(path=str(artifacts / "overlay_threshold_crossings.png"))


def test_an_infinite_threshold_draws_nothing_but_that_error(chart):
    page = chart.open(str(bars(1, 2, 3).threshold_crossings(float("inf"))))
    assert len(added(page, "circle")) == 0 and page.locator("svg line[stroke='#94a3b8']").count() == 0
    assert len(chart.errors) == 1 and "inf is not defined" in chart.errors[0]
    chart.errors.clear()


def test_pareto_marker(chart, artifacts):
    page = chart.open(str(bars(20, 50, 30).pareto()))
    line = added(page, "line[stroke-dasharray='5,4']")
    right = page.eval_on_selector('svg rect[data-idx="2"]', "e => +e.getAttribute('x') + +e.getAttribute('width')")
    assert len(line) == 1 and float(line[0]["x1"]) == right == float(line[0]["x2"])
    assert [t["text"] for t in added(page, "text[font-weight='700']")] == ["80%"]
    page.screenshot(path=str(artifacts / "overlay_pareto.png"))


@pytest.mark.parametrize("chart_of, eps, m, colours", [
    (lambda: bars(1, 2, 3, 10, 11, 30), 1.5, 2,
     ["rgb(99, 102, 241)"] * 3 + ["rgb(34, 197, 94)"] * 2 + [GREY]),
    (lambda: bars(1, 2, 3, 10, 11, 30), 1.5, 1,
     ["rgb(99, 102, 241)"] * 3 + ["rgb(34, 197, 94)"] * 2 + ["rgb(245, 158, 11)"]),
    # Nine clusters: the ninth takes the first colour again.
    (lambda: bars(*[10 * k for k in range(9)]), 1, 1,
     ["rgb(99, 102, 241)", "rgb(34, 197, 94)", "rgb(245, 158, 11)", "rgb(239, 68, 68)", "rgb(6, 182, 212)",
      "rgb(236, 72, 153)", "rgb(132, 204, 22)", "rgb(139, 92, 246)", "rgb(99, 102, 241)"]),
])
def test_cluster_colours(chart, chart_of, eps, m, colours):
    page = chart.open(str(chart_of().cluster(eps, m)))
    assert inline(page, "svg rect[data-idx]", "fill") == colours


def test_cluster_on_points_uses_both_coordinates(chart, artifacts):
    xs = [0, 0.5, 1, 0, 0.5, 10, 10.5, 11, 10, 5]
    ys = [0, 0.5, 0, 1, 1, 10, 10.5, 10, 11, 0]
    page = chart.open(str(points(xs, ys).dbscan(1.2, 3)))
    fills = inline(page, "svg [data-idx][data-x]", "fill")
    assert fills == ["rgb(99, 102, 241)"] * 5 + ["rgb(34, 197, 94)"] * 4 + [GREY]
    page.screenshot(path=str(artifacts / "overlay_cluster_points.png"))


@pytest.mark.parametrize("chain, opacities", [
    (lambda c: c.dim_above(10), ["1", "1", "0.2"]),
    (lambda c: c.dim_below(10, 0.5), ["0.5", "1", "1"]),
    (lambda c: c.dim_above(10, -1), ["1", "1", "0"]),
    (lambda c: c.dim_below(float("nan")), ["0.2", "0.2", "0.2"]),
    (lambda c: c.dim_below(10).dim_above(10), ["1", "1", "0.2"]),
    (lambda c: c.dim_below(12).dim_others([2]), ["0.2", "0.2", "1"]),
    (lambda c: c.dim_others([0, 2]).dim_above(10), ["1", "1", "0.2"]),
    (lambda c: c.highlight_group(["b1"], 0.3), ["0.3", "1", "0.3"]),
    (lambda c: c.highlight_group(["b0", "b2"], -1), ["1", "0", "1"]),
])
def test_dimming(chart, chain, opacities):
    page = chart.open(str(chain(bars(5, 10, 15))))
    got = inline(page, "svg rect[data-idx]", "opacity")
    assert [g or "1" for g in got] == opacities


def test_highlight_and_desaturate(chart, artifacts):
    page = chart.open(str(bars(5, 10, 15, 20).highlight(1).desaturate([2, 3], 0)))
    fills = page.eval_on_selector_all("svg rect[data-idx]", "els => els.map(e => getComputedStyle(e).fill)")
    assert fills[1] == "rgb(245, 158, 11)" and fills[0] != fills[1]
    assert inline(page, "svg rect[data-idx]", "filter") == ["", "", "saturate(0)", "saturate(0)"]
    page.screenshot(path=str(artifacts / "overlay_highlight_desaturate.png"))


def test_a_label_with_markup_still_matches(chart):
    labels = ['q"t', "</script><b>", "x\\"]
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": labels, "values": [1, 2, 3]}))
                          .highlight_group(labels[1:], 0.4)))
    assert inline(page, "svg rect[data-idx]", "opacity") == ["0.4", "", ""]


def test_trace_lines(chart, artifacts):
    c = bars(0, 50, 100)
    page = chart.open(str(c.trace().rule(0.25, vertical=True, dash="dashed", color="#0ea5e9")
                          .trace(values=[0, 50, 100, 25], color="#22c55e", width=3)))
    left, top, width, height = (float(v) for v in page.get_attribute("svg", "data-tw").split(","))
    lines = added(page, "line[pointer-events='none']")
    assert [(float(l["x1"]), float(l["y1"]), float(l["x2"]), float(l["y2"])) for l in lines] == [
        (left, top + height, left + width, top), (left + width / 4, top + height, left + width / 4, top)]
    assert lines[0]["stroke"] == "#ef4444" and lines[0]["stroke-width"] == "2" and "stroke-dasharray" not in lines[0]
    assert lines[1]["stroke-dasharray"] == "6,4"
    poly = added(page, "polyline[pointer-events='none']")[0]
    pts = [tuple(float(v) for v in p.split(",")) for p in poly["points"].split(" ")]
    assert pts[0][0] == left and pts[-1][0] == left + width and len(pts) == 4
    # The tick labels run from 0 to 100: 50 sits half-way up the plot.
    assert abs(pts[1][1] - (top + height / 2)) < 1e-9
    page.screenshot(path=str(artifacts / "overlay_trace.png"))


def test_downsample_hides_the_marks_it_did_not_keep(chart, artifacts):
    n = 400
    c = points(range(n), [((k * 37) % 101) * (1 + k / n) for k in range(n)])
    page = chart.open(str(c.downsample(50)))
    shown = page.eval_on_selector_all("svg [data-idx][data-x][data-y]",
                                      "els => els.filter(e => getComputedStyle(e).display !== 'none')"
                                      ".map(e => +e.getAttribute('data-idx'))")
    assert len(shown) == 50 and shown[0] == 0 and shown[-1] == n - 1
    page.screenshot(path=str(artifacts / "overlay_downsample.png"))
    # A second, smaller call leaves at most its own count.
    page = chart.open(str(c.downsample(50).lod(10)))
    assert page.eval_on_selector_all("svg [data-idx][data-x]",
                                     "els => els.filter(e => getComputedStyle(e).display !== 'none').length") <= 10


def test_an_embedded_chart_gets_its_own_overlay(chart):
    inner = str(bars(5, 6, 5, 6, 5, 30))
    for raw, entity in (("&", "&amp;"), ('"', "&quot;"), ("'", "&#39;"), ("<", "&lt;"), (">", "&gt;")):
        inner = inner.replace(raw, entity)
    outer = tarnwick.Chart("<html><head></head><body><iframe width=\"1000\" height=\"600\" srcdoc=\""
                           + inner + "\"></iframe></body></html>")
    page = chart.open(str(outer.outliers(1.5)))
    frame = page.frames[1]
    frame.wait_for_selector("svg rect[data-idx]")
    assert frame.eval_on_selector_all("svg rect[data-idx]", "els => els.map(e => e.style.getPropertyValue('fill'))")[-1] == RED
