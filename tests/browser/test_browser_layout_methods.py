"""Layout methods in a real browser, on the gallery's pages: `bar_gap` and
`margin` lay out again only pages of plain bars and keep every other mark's
shape and order, `margin` keeps lines, points, bars and their labels on their
ticks, `flip` leaves a chart whose bars already lie down as it is, and no
bar-shaping script writes a negative size or reports an error."""
import json
import math
import sys
from pathlib import Path

import pytest

import tarnwick

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402
from browser_pages import bars_page, bar_rect as bar  # noqa: E402

REQUESTS = {stem: (builder, request) for stem, builder, request in [
    *demo.GALLERY, *demo.every_bar_variant(), *demo_pages(["heatmap", "treemap", "pie", "line", "scatter"])]}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# Every bar-like mark as drawn: its box in the picture's coordinates (through
# any transform of its own or of a group around it) and its value.
MARKS = """() => {
    const svg = document.querySelector('svg'), inv = svg.getScreenCTM().inverse();
    return [...svg.querySelectorAll('rect[data-idx][data-v]')].map(r => {
        const m = inv.multiply(r.getScreenCTM()), b = r.getBBox();
        const a = new DOMPoint(b.x, b.y).matrixTransform(m);
        const z = new DOMPoint(b.x + b.width, b.y + b.height).matrixTransform(m);
        return {x: a.x, y: a.y, w: z.x - a.x, h: z.y - a.y, v: parseFloat(r.getAttribute('data-v'))};
    });
}"""

# Every rectangle whose width or height is written below zero.
NEGATIVE_SIZES = """() => [...document.querySelectorAll('svg rect')].filter(
    r => ['width', 'height'].some(a => parseFloat(r.getAttribute(a)) < 0)).length"""


def marks(page):
    return page.evaluate(MARKS)


def same_order(before, after, along):
    """Every two marks that stood apart along an axis stand the same way round."""
    def centre(m):
        return m["x"] + m["w"] / 2 if along == "x" else m["y"] + m["h"] / 2
    for i in range(len(before)):
        for j in range(len(before)):
            gap = centre(before[i]) - centre(before[j])
            if gap > 1:
                assert centre(after[i]) - centre(after[j]) > 0, (i, j, along)


KEPT = ["heatmap_demo_basic", "heatmap_demo_correlation", "treemap_demo_basic", "pie_demo_waffle", "bar_diverging",
        "bar_population_pyramid", "bar_variant_stacked", "bar_variant_marimekko", "bar_variant_grouped_stacked",
        "bar_variant_relative"]


@pytest.mark.parametrize("call", [lambda c: c.margin(60), lambda c: c.bar_gap(0.3)], ids=["margin", "bar_gap"])
@pytest.mark.parametrize("stem", KEPT)
def test_marks_that_are_not_plain_bars_keep_their_shape_and_order(chart, stem, call):
    before = marks(chart.open(str(gallery(stem)), name="before.html"))
    page = chart.open(str(call(gallery(stem))), name="after.html")
    after = marks(page)
    assert len(after) == len(before) > 0
    for b, a in zip(before, after):
        assert a["w"] / a["h"] == pytest.approx(b["w"] / b["h"], rel=0.1)
    same_order(before, after, "x")
    same_order(before, after, "y")
    assert page.evaluate(NEGATIVE_SIZES) == 0


def plot_box(page):
    return [float(v) for v in page.locator("svg").first.get_attribute("data-tw").split(",")]


@pytest.mark.parametrize("call, gap", [(lambda c: c.margin(60), 0.7), (lambda c: c.bar_gap(0.3), 0.3)],
                         ids=["margin", "bar_gap"])
@pytest.mark.parametrize("stem, horizontal", [("bar_basic", False), ("bar_sorted", False), ("bar_horizontal", True)])
def test_plain_bars_are_laid_out_again_from_their_values(chart, stem, horizontal, call, gap):
    page = chart.open(str(call(gallery(stem))))
    left, top, width, height = plot_box(page)
    bars = marks(page)
    slot = (height if horizontal else width) / len(bars)
    longest = max(b["v"] for b in bars)
    for i, b in enumerate(bars):
        thickness, length = (b["h"], b["w"]) if horizontal else (b["w"], b["h"])
        start = b["y"] if horizontal else b["x"]
        assert thickness == pytest.approx(slot * (1 - gap))
        assert start == pytest.approx((top if horizontal else left) + i * slot + slot * gap / 2)
        assert length == pytest.approx(b["v"] / longest * (width if horizontal else height))
        # Standing on the plot's left or bottom edge.
        assert (b["x"] == pytest.approx(left)) if horizontal else (b["y"] + b["h"] == pytest.approx(top + height))


# The value axis of a page as a person reads it: the position of a value, from
# the numbers written at the ticks. The labels of a vertical axis sit a few
# pixels below their ticks; the lowest one's offset from the horizontal axis
# line tells by how much.
VALUE_AXIS = """(cls) => {
    const svg = document.querySelector('svg');
    const ticks = [...svg.querySelectorAll('.' + cls)].map(t => [parseFloat(t.textContent),
        parseFloat(t.getAttribute(cls === 'tw-yt' ? 'y' : 'x')), parseFloat(t.getAttribute(cls === 'tw-yt' ? 'x' : 'y'))])
        .filter(t => isFinite(t[0]));
    ticks.sort((a, b) => a[0] - b[0]);
    let shift = 0;
    if (cls === 'tw-yt') {
        const axis = svg.querySelector('.tw-ax-x');
        shift = ticks[0][1] - parseFloat(axis.getAttribute('y1'));
    }
    return {lo: ticks[0], hi: ticks[ticks.length - 1], shift: shift};
}"""


def value_axis(page, cls):
    axis = page.evaluate(VALUE_AXIS, cls)
    (v0, p0, _), (v1, p1, _) = axis["lo"], axis["hi"]
    return lambda v: p0 + (v - v0) * (p1 - p0) / (v1 - v0) - axis["shift"]


# The label texts of one class with their anchors.
LABELS = """(cls) => [...document.querySelectorAll('svg .' + cls)].map(
    t => [t.textContent, parseFloat(t.getAttribute('x')), parseFloat(t.getAttribute('y'))])"""
# The same with each label's anchor.
ANCHORED_LABELS = LABELS.replace("parseFloat(t.getAttribute('y'))]",
                                 "parseFloat(t.getAttribute('y')), t.getAttribute('text-anchor') || 'start']")


def test_margin_keeps_horizontal_bars_their_labels_and_values_on_the_ticks(chart, artifacts):
    page = chart.open(str(gallery("bar_horizontal").margin(30)))
    at = value_axis(page, "tw-xt")
    bars = marks(page)
    names = page.evaluate(LABELS, "tw-yt")
    values = {text: (x, y, anchor) for text, x, y, anchor in page.evaluate(ANCHORED_LABELS, "tw-val")}
    assert [n[0] for n in names] == demo.FRUIT
    for b, (name, name_x, name_y) in zip(bars, names):
        assert b["x"] == pytest.approx(at(0), abs=1)
        assert b["x"] + b["w"] == pytest.approx(at(b["v"]), abs=1)
        # The category name left of the plot, on its bar's middle line.
        assert name_x < b["x"] and name_y - 4 == pytest.approx(b["y"] + b["h"] / 2, abs=1)
        # The value just past the bar's end (inside it, anchored at its end,
        # where the picture has no room past it), its baseline a few pixels
        # below the bar's middle line (the drawn offset shrinks with the plot).
        value_x, value_y, anchor = values[f"{b['v']:.2f}"]
        inside = anchor == "end"
        assert value_x + (4 if inside else -4) == pytest.approx(b["x"] + b["w"], abs=1)
        assert 2 <= value_y - (b["y"] + b["h"] / 2) <= 4
    page.screenshot(path=str(artifacts / "layout_margin_hbar.png"))


# The points of the line and the point marks, in the picture's coordinates.
POINTS = """() => {
    const svg = document.querySelector('svg'), inv = svg.getScreenCTM().inverse(), out = [];
    svg.querySelectorAll('polyline[data-idx]').forEach(l => {
        const m = inv.multiply(l.getScreenCTM()), vs = l.getAttribute('data-pts').split(',').map(Number);
        [...l.points].forEach((p, i) => { const q = new DOMPoint(p.x, p.y).matrixTransform(m); out.push([i, vs[i], q.x, q.y]); });
    });
    svg.querySelectorAll('g[data-idx][data-x]').forEach(g => {
        const m = inv.multiply(g.getScreenCTM()), b = g.getBBox();
        const q = new DOMPoint(b.x + b.width / 2, b.y + b.height / 2).matrixTransform(m);
        out.push([parseFloat(g.getAttribute('data-x')), parseFloat(g.getAttribute('data-y')), q.x, q.y]);
    });
    return out;
}"""


@pytest.mark.parametrize("stem", ["line_demo_basic", "scatter_demo_basic"])
def test_margin_keeps_lines_and_points_on_their_ticks(chart, artifacts, stem):
    page = chart.open(str(gallery(stem).margin(30)))
    left, top, width, height = plot_box(page)
    y_at = value_axis(page, "tw-yt")
    if stem.startswith("line"):
        # The category names stand under the line's points, in order.
        names = page.evaluate(LABELS, "tw-xt")
        x_at = lambda i: names[int(i)][1]  # noqa: E731
    else:
        x_at = value_axis(page, "tw-xt")
    points = page.evaluate(POINTS)
    assert points
    for x, y, px, py in points:
        assert px == pytest.approx(x_at(x), abs=1) and py == pytest.approx(y_at(y), abs=1)
        assert left - 1 <= px <= left + width + 1 and top - 1 <= py <= top + height + 1
    page.screenshot(path=str(artifacts / f"layout_margin_{stem}.png"))


@pytest.mark.parametrize("stem", ["bar_horizontal", "bar_diverging", "bar_population_pyramid"])
def test_flip_leaves_bars_that_already_lie_down(chart, stem):
    before = chart.open(str(gallery(stem)), name="before.html")
    drawn, labels = marks(before), before.evaluate(LABELS, "tw-xt") + before.evaluate(LABELS, "tw-yt")
    page = chart.open(str(gallery(stem).flip()), name="after.html")
    assert marks(page) == drawn
    assert page.evaluate(LABELS, "tw-xt") + page.evaluate(LABELS, "tw-yt") == labels
    if stem == "bar_horizontal":
        assert [text for text, _, _ in page.evaluate(LABELS, "tw-yt")] == demo.FRUIT


@pytest.mark.parametrize("stem", ["bar_basic", "bar_sorted"])
def test_flip_lays_standing_bars_down(chart, stem):
    page = chart.open(str(gallery(stem).flip()))
    drawn = marks(page)
    assert drawn and all(m["w"] > 0 and m["h"] > 0 for m in drawn)
    # Laid down: every bar has one thickness, and their lengths follow the values.
    assert len({round(m["h"], 1) for m in drawn}) == 1


def test_flip_then_margin_keeps_the_value_ticks_on_the_bars(chart, artifacts):
    page = chart.open(str(gallery("bar_basic").flip().margin(30)))
    # Laid down, the value ticks stand on the x axis and the category names on the y axis.
    ticks = {float(text): x for text, x, _ in page.evaluate(LABELS, "tw-xt")}
    names = page.evaluate(LABELS, "tw-yt")
    bars = marks(page)
    longest = max(bars, key=lambda b: b["v"])
    assert longest["x"] == pytest.approx(ticks[0.0], abs=1)
    assert longest["x"] + longest["w"] == pytest.approx(ticks[longest["v"]], abs=1)
    assert [n[0] for n in names] == demo.FRUIT
    for b, (_, _, name_y) in zip(bars, names):
        assert name_y - 4 == pytest.approx(b["y"] + b["h"] / 2, abs=1)
    page.screenshot(path=str(artifacts / "layout_flip_margin.png"))


@pytest.mark.parametrize("stem", ["bar_diverging", "heatmap_demo_correlation", "bar_basic"])
@pytest.mark.parametrize("call", [
    lambda c: c.bar_gap(0.3), lambda c: c.margin(60), lambda c: c.cut_bars(), lambda c: c.segment_bars(),
    lambda c: c.corner_radius_bars("-4"), lambda c: c.corner_radius_bars("-50%"), lambda c: c.bar_gap(math.nan),
], ids=["bar_gap", "margin", "cut_bars", "segment_bars", "radius", "radius_percent", "bar_gap_nan"])
def test_bar_shaping_writes_no_negative_size(chart, stem, call):
    page = chart.open(str(call(gallery(stem))))
    assert page.evaluate(NEGATIVE_SIZES) == 0
    radii = page.eval_on_selector_all("svg rect[rx]", "rs => rs.map(r => parseFloat(r.getAttribute('rx')))")
    assert all(r >= 0 for r in radii)


@pytest.mark.parametrize("step", [0.001, 1e-300])
def test_cut_bars_with_a_tiny_step_stays_bounded(chart, step):
    # Cuts closer than the cut itself would paint the bar over; a step below the
    # position's resolution used to add cuts without end and hang the tab.
    page = chart.open(str(gallery("bar_basic").cut_bars(step, 2)))
    heights = page.eval_on_selector_all("svg rect[data-idx][data-v]", "rs => rs.map(r => parseFloat(r.getAttribute('height')))")
    cuts = page.eval_on_selector_all("#tw-cut-layer rect", "rs => rs.length")
    assert 0 < cuts <= sum(h / 3 for h in heights)


PLAIN = bar(0, 2, 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)
# (page, method calls, whether the bars are laid out again)
ODD_PAGES = [
    (bars_page(PLAIN), lambda c: c.bar_gap(0.5), True),
    (bars_page(PLAIN, plot=""), lambda c: c.bar_gap(0.5), False),
    (bars_page(""), lambda c: c.bar_gap(0.5).margin(20), False),
    (bars_page(bar(0, 3, 60, 20, 40, 200)), lambda c: c.bar_gap(0.5), True),
    (bars_page(bar(0, 0, 60, 220, 40, 0) + bar(1, 0, 160, 220, 40, 0)), lambda c: c.bar_gap(0.5), False),
    (bars_page(bar(0, "NaN", 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)), lambda c: c.bar_gap(0.5), False),
    (bars_page(bar(0, "", 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)), lambda c: c.bar_gap(0.5), False),
    (bars_page(bar(0, 2, 60, 120, 40, 100) + bar(0, 4, 160, 20, 40, 200)), lambda c: c.bar_gap(0.5), False),
    (bars_page(PLAIN + "<circle data-idx='2' cx='300' cy='50' r='4'/>"), lambda c: c.bar_gap(0.5), True),
    (bars_page(PLAIN), lambda c: c.margin(20).margin(40), True),
    (bars_page(PLAIN), lambda c: c.margin(20).bar_gap(0.1), True),
]


@pytest.mark.parametrize("html, call, relaid", ODD_PAGES, ids=[
    "plain", "no_plot_box", "no_marks", "one_bar", "all_zero", "nan_value", "empty_value", "idx_twice",
    "bars_and_a_point", "margin_twice", "bar_gap_after_margin"])
def test_odd_pages_follow_the_rule_without_an_error(chart, html, call, relaid):
    before = marks(chart.open(html, name="before.html"))
    page = chart.open(str(call(tarnwick.Chart(html))), name="after.html")
    after = marks(page)
    assert len(after) == len(before)
    if not relaid:
        assert [(m["w"], m["h"]) for m in after] == [(m["w"], m["h"]) for m in before]
    else:
        left, top, width, height = plot_box(page)
        assert max(m["h"] for m in after) == pytest.approx(height)
        assert all(m["y"] + m["h"] == pytest.approx(top + height) for m in after)
    assert page.evaluate(NEGATIVE_SIZES) == 0


def test_comparison_page_lays_out_the_bars_and_keeps_the_heatmap(chart):
    html = str(gallery("bar_basic").compare([gallery("heatmap_demo_correlation")]).bar_gap(0.3))
    page = chart.open(html)
    frames = {}
    for i in range(2):
        frame = page.frame_locator("iframe").nth(i)
        frame.locator("svg rect[data-idx]").first.wait_for()
        shapes = frame.locator("svg rect[data-idx][data-v]").evaluate_all(
            "rs => rs.map(r => [parseFloat(r.getAttribute('width')), parseFloat(r.getAttribute('height'))])")
        frames[len(shapes)] = (shapes, frame.locator("svg").first.get_attribute("data-tw"))
    # The heatmap's cells are all of one size, as drawn; the bars take the gap.
    cells, bars = frames[16][0], frames[6][0]
    assert len(set(map(tuple, cells))) == 1
    width = float(frames[6][1].split(",")[2])
    assert [w for w, _ in bars] == pytest.approx([width / 6 * 0.7] * 6)
