"""Waterfalls and gauges in a real browser: the tooltip of a waterfall bar
from its attributes or its hover slot (also after sorting), the request
options that hide values and show the grid, rotate_labels turning the x
axis's labels of every waterfall, and a look at every variant."""
import json
import math

import pytest

from browser_pages import SVG_OUTLINE, build, hover, outline_overlap, tip

from tarnwick import Chart

DEMO = {"labels": ["Start", "Q1", "Q2", "Q3", "End"], "values": [100, 30, -15, 40, 155]}
WATERFALLS = ["basic", "stepped", "lollipop", "arrowed", "delta", "horizontal", "trend"]
GAUGES = ["basic", "radial", "arc270", "sleek", "tick", "segmented", "glow", "concentric", "sparkline"]
GAUGE_DEMO = {"value": 72, "min_val": 0, "max_val": 100, "label": "Score"}
HISTORY = {"history": [55, 58, 60, 57, 63, 66, 64, 68, 70, 72], "base_style": "tick"}


@pytest.mark.parametrize("variant", ["basic", "stepped", "lollipop", "horizontal"])
def test_a_bar_without_a_slot_shows_its_label_and_value(chart, variant):
    page = chart.open(build("build_waterfall", {**DEMO, "variant": variant}))
    hover(page, page.locator('[data-idx="2"]').first)
    assert tip(page) == ("Q2", [["Valeur", "-15.00"]])


def test_a_hover_slot_belongs_to_the_bar_in_drawing_order(chart):
    slots = [{"title": "first drawn", "kv": [["k", "0"]]}, {"title": "second drawn", "kv": [["k", "1"]]}]
    request = {**DEMO, "sort_order": "desc", "hover_json": json.dumps(slots)}
    page = chart.open(build("build_waterfall", request))
    bars = page.locator("rect[data-idx]")
    assert bars.nth(0).get_attribute("data-lbl") == "End"
    hover(page, bars.nth(0))
    assert tip(page) == ("first drawn", [["k", "0"]])
    hover(page, bars.nth(1))
    assert tip(page) == ("second drawn", [["k", "1"]])
    # No slot for the third bar: its own attributes.
    hover(page, bars.nth(2))
    assert tip(page) == ("Q3", [["Valeur", "40.00"]])


def visible(page, selector):
    return page.eval_on_selector_all(selector, "els => els.filter(e => getComputedStyle(e).display !== 'none').length")


@pytest.mark.parametrize("name,request_", [
    *[("build_waterfall", {**DEMO, "variant": v}) for v in ("basic", "delta", "horizontal")],
    *[("build_gauge", {**GAUGE_DEMO, **HISTORY, "variant": v}) for v in ("basic", "radial", "concentric",
                                                                          "sparkline", "sleek")],
])
def test_no_value_hides_every_value_text(chart, name, request_):
    shown = chart.open(build(name, request_))
    assert visible(shown, ".tw-val") > 0
    hidden = chart.open(build(name, {**request_, "no_value": True}), name="hidden.html")
    assert visible(hidden, ".tw-val") == 0
    assert visible(hidden, "svg text") > 0


@pytest.mark.parametrize("variant", ["basic", "horizontal"])
def test_the_grid_option_shows_the_grid(chart, variant):
    page = chart.open(build("build_waterfall", {**DEMO, "variant": variant}))
    assert visible(page, ".tw-gl") == 0
    page = chart.open(build("build_waterfall", {**DEMO, "variant": variant, "gridlines": True}), name="grid.html")
    assert visible(page, ".tw-gl") == (6 if variant == "basic" else 5)


@pytest.mark.parametrize("variant", WATERFALLS)
def test_screenshot_every_waterfall(chart, artifacts, variant):
    request = {**DEMO, "variant": variant, "title": "Quarterly bridge"}
    if variant == "trend":
        request.update(labels=["Start", "Q1", "Q2", "Q3", "Q4", "End"], values=[100, 30, -15, 40, 12, 167])
    page = chart.open(build("build_waterfall", request))
    chart.settle()
    page.locator("svg[role=group]").screenshot(path=str(artifacts / f"waterfall_{variant}.png"))


@pytest.mark.parametrize("variant", GAUGES)
def test_screenshot_every_gauge(chart, artifacts, variant):
    page = chart.open(build("build_gauge", {**GAUGE_DEMO, **HISTORY, "variant": variant, "title": "Score"}))
    chart.settle()
    svg = page.locator("svg[role=group]")
    assert svg.bounding_box()["width"] == 400
    svg.screenshot(path=str(artifacts / f"gauge_{variant}.png"))


# Long, accented and right-to-left names, gains and losses.
LEDGER = {"labels": ["Opening balance", "Q1 revenue", "Q2 costs", "Q3 r\u00e9sultat", "\u05e8\u05d5\u05d5\u05d7",
                     "Total"], "values": [100, 30, -45, 12, -8, 89]}
# Per x axis label: its text, the angle it is drawn at and its outline (four
# corners in the picture's coordinates), with the picture's own coordinates.
TURNED = """() => {
""" + SVG_OUTLINE + """    const labels = Array.from(svg.querySelectorAll('text.tw-xt')).map((t) => {
        const m = new DOMMatrix(getComputedStyle(t).transform);
        const b = t.getBBox();
        return {text: t.textContent, angle: Math.atan2(m.b, m.a) * 180 / Math.PI, poly: outline(t),
                upright: [b.width, b.height]};
    });
    const vb = svg.viewBox.baseVal;
    return {labels, view: [vb.x, vb.y, vb.width, vb.height]};
}"""


@pytest.mark.parametrize("angle", [-45, 90])
@pytest.mark.parametrize("variant", WATERFALLS)
def test_rotate_labels_turns_the_x_axis_labels(chart, artifacts, variant, angle):
    page = build("build_waterfall", {**LEDGER, "variant": variant})
    m = chart.open(Chart(page).rotate_labels(angle).html).evaluate(TURNED)
    labels = m["labels"]
    # The category names (the value ticks, on the horizontal waterfall), each
    # turned as asked, whole inside the picture and clear of one another.
    assert len(labels) == (6 if variant == "horizontal" else len(LEDGER["labels"])), labels
    x0, y0, w, h = m["view"]
    for label in labels:
        assert math.isclose(label["angle"], angle, abs_tol=0.5), label
        xs, ys = [x for x, _ in label["poly"]], [y for _, y in label["poly"]]
        # Drawn turned: as tall as its upright box is once turned.
        turn = math.radians(angle)
        width, height = label["upright"]
        assert max(ys) - min(ys) >= width * abs(math.sin(turn)) + height * abs(math.cos(turn)) - 1, label
        assert x0 - 0.5 <= min(xs) and max(xs) <= x0 + w + 0.5 and y0 - 0.5 <= min(ys) <= max(ys) <= y0 + h + 0.5, label
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            assert outline_overlap(a["poly"], b["poly"]) <= 1.5, (a["text"], b["text"])
    chart.settle()
    chart.page.screenshot(path=str(artifacts / f"waterfall_{variant}_turned_{angle}.png"), full_page=True)


# The value label of a bar that reaches the plot's top under the title (a
# waterfall of one step; a short step at the top, in the middle of three)
# stands below the title, inside the picture: inside the bar, under it, or
# beside the lollipop's dot.
UNDER_TITLE = """() => {
    const svg = document.querySelector('svg'), box = (e) => { const b = e.getBBox(); return [b.x, b.y, b.x + b.width, b.y + b.height]; };
    const vb = svg.viewBox.baseVal;
    return {title: box(svg.querySelector('.tw-ttl')), view: [vb.x, vb.y, vb.x + vb.width, vb.y + vb.height],
            values: Array.from(svg.querySelectorAll('text.tw-val')).map((t) => [t.textContent, box(t)])};
}"""


@pytest.mark.parametrize("values, title, label", [
    ([100], "One step", "100.00"),
    ([1.2e12], "Ledger \u05e8\u05d5\u05d5\u05d7 Z\u00fcrich", "1.20T"),
    ([100, 4, -50], "Bridge", "4.00"),
], ids=["one", "one_trillion", "short_top"])
@pytest.mark.parametrize("variant", ["arrowed", "delta", "lollipop"])
def test_a_value_at_the_top_stands_below_the_title(chart, artifacts, variant, values, title, label):
    request = {"labels": [f"C{i + 1:03d}" for i in range(len(values))], "values": values, "variant": variant,
               "title": title}
    page = chart.open(build("build_waterfall", request))
    m = page.evaluate(UNDER_TITLE)
    page.screenshot(path=str(artifacts / f"waterfall_{variant}_value_under_title_{label}.png"))
    boxes = dict(m["values"])
    assert label in boxes, m["values"]
    for text, (x0, y0, x1, y1) in m["values"]:
        assert y0 >= m["title"][3] - 0.5 or x1 <= m["title"][0] or x0 >= m["title"][2], (text, m["title"])
        assert m["view"][0] <= x0 and x1 <= m["view"][2] and m["view"][1] <= y0 and y1 <= m["view"][3], text
