"""The plot box a picture states (`data-tw`), read in the browser by the
picture kit (twPlotBox, which the layout methods use) and by the overlays'
kit (plotRect) alike, by the same table of cases the C++ reader of a page is
held to (tests/data/plot_boxes.tsv): a box at 0 or left of the picture is a
place, a width or height of 0 or below, a piece that is no number (NaN,
a unit) and a missing attribute or piece state no box."""
import json
import re
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build, builder_legend

BOX_TABLE = Path(__file__).resolve().parents[1] / "data" / "plot_boxes.tsv"


def box_cases():
    cases = []
    for line in BOX_TABLE.read_text(encoding="utf-8").splitlines():
        if "\t" not in line:
            continue  # a comment
        value, box = line.split("\t", 1)
        cases.append((None if value == "(absent)" else value,
                      None if box == "none" else [float(p) for p in box.split(",")]))
    return cases


# Both kits read the first picture's attribute as it stands when asked; the
# overlay hands its reader out bound to that picture.
READ = """cases => cases.map(value => {
    const svg = document.querySelector('svg'), K = window.__twKit__;
    if (value === null) svg.removeAttribute('data-tw'); else svg.setAttribute('data-tw', value);
    const box = b => b ? [b.l, b.t, b.w, b.h] : null;
    return [box(K.twPlotBox(svg)), box(K.overlay().plotRect())];
})"""


def test_both_kits_read_the_plot_box_by_the_one_rule(chart):
    cases = box_cases()
    page = chart.open(str(tarnwick.Chart(build("build_bar", {"title": "Sold", "labels": ["a", "b", "c"],
                                                             "values": [3, 1, 2]})).mean().margin(10)))
    answers = page.evaluate(READ, [value for value, _ in cases])
    assert [(value, kit, overlay) for (value, _), (kit, overlay) in zip(cases, answers)] == \
        [(value, box, box) for value, box in cases]


FRUIT = ["apples", "pears", "plums", "cherries"]
# Whether the first picture's bars lie (every bar at one left edge) once its
# scripts have run.
LYING = """() => { const bars = [...document.querySelectorAll('svg rect[data-idx][data-v]')];
    return bars.length > 1 && bars.every(b => b.getAttribute('x') === bars[0].getAttribute('x')); }"""


def said(page, word):
    """The page with what its picture says it drew replaced by `word`, or
    said nowhere (None), as a page built by an older version is."""
    root = re.search(r'<svg\b[^>]*>', page)
    tag = re.sub(r' data-tw-layout="[^"]*"', "" if word is None else f' data-tw-layout="{word}"', root.group(0))
    return page[:root.start()] + tag + page[root.end():]


# `flip` lays plain standing bars down by what the builder said it drew, and,
# on a page that says nothing (built by an older version), by the shapes: the
# same bars said to be another kind of chart stay standing.
@pytest.mark.parametrize("word, lies", [("bars v 1", True), (None, True), ("plot", False), ("bars v 2", False)])
def test_flip_acts_by_what_the_builder_said_else_by_the_shapes(chart, word, lies):
    page = tarnwick._tarn_call("build_bar", json.dumps({"title": "Sold", "labels": FRUIT, "values": [4, 2, 3, 1]}))
    assert 'data-tw-layout="bars v 1"' in page
    opened = chart.open(str(tarnwick.Chart(said(page, word)).flip()))
    chart.settle()
    assert opened.evaluate(LYING) == lies


# `margin` maps each axis of a page of points by its own factor, on a page
# that says it drew points as on an older page whose shapes are points; a page
# that says it drew something else shrinks whole.
@pytest.mark.parametrize("word, mapped", [("points", True), (None, True), ("plot", False)])
def test_margin_maps_the_axes_of_points_by_what_the_builder_said(chart, word, mapped):
    page = tarnwick._tarn_call("scatter", json.dumps({"x": [1, 2, 3, 4], "y": [2, 1, 4, 3], "title": "Dots"}))
    assert 'data-tw-layout="points"' in page
    opened = chart.open(str(tarnwick.Chart(said(page, word)).margin(40)))
    chart.settle()
    assert opened.evaluate("() => { const s = document.querySelector('svg'); return !!(s._twMargin && s._twMargin.axes); }") \
        == mapped


# Every page script that draws on the plot box reads it by the one rule: a
# box planted at 0 is a place at 0 (not taken for a missing piece), and a box
# with a piece that is no number states none, so the script draws as on a
# page without one (most take the box most builders draw in, 50, 36, 700 by
# 360; the value axis of `trace` the whole picture; the tick classifier
# classes nothing). Each script is seen by what it draws or moves.
AT_ZERO, NO_BOX = "0,0,700,240", "NaN,0,700,240"


def planted(page, box):
    root = re.search(r'<svg\b[^>]*>', page)
    tag = re.sub(r' data-tw="[^"]*"', f' data-tw="{box}"', root.group(0))
    return page[:root.start()] + tag + page[root.end():]


def bar_page(box, labels=("a", "b", "c")):
    page = tarnwick._tarn_call("build_bar", json.dumps({"title": "Sold", "labels": list(labels), "values": [9, 5, 7]}))
    return planted(page, box)


def strip_start(first):
    """Where the strip of tools whose first item is `first` (an expression)
    starts on the picture, in the picture's units."""
    return f"""() => {{ const m = document.querySelector('svg').getScreenCTM(), r = document.createRange();
        r.selectNode({first}); return Math.round((r.getBoundingClientRect().left - m.e) / m.a); }}"""


# (method and its arguments, what the page shows of the box read, with a box
# at 0, with a NaN box)
MOVED = [
    (("secondary_y", [1, 2, 3]), "() => +document.querySelector('line[stroke=\"#f59e0b\"]').getAttribute('x1')",
     700, 750),
    (("range_slider",), strip_start("document.querySelector('input[type=range]').parentNode.firstChild"), 0, 50),
    (("frames", [[1, 2, 3], [3, 2, 1]]), strip_start("document.querySelector('button')"), 0, 50),
    (("trace", 0.5, 0.5, 0.5, 0.25), """() => { const l = [...document.querySelectorAll('svg line')].pop();
        return [+l.getAttribute('x1'), +l.getAttribute('y2')]; }""", [350, 180], [450, None]),
    (("log_scale",), """() => Math.min(...[...document.querySelectorAll('svg rect[data-idx]')]
        .map(b => +b.getAttribute('y')))""", 0, 36),
    (("cut_bars",), """() => { const c = document.querySelectorAll('#tw-cut-layer rect');
        return +c[1].getAttribute('y') - +c[0].getAttribute('y'); }""", 20, 30),
    (("segment_bars",), """() => +[...document.querySelectorAll('svg > rect[fill="#ffffff"]')].pop()
        .getAttribute('x')""", 0, 36),
    (("legend", "right"), "() => +document.querySelector('.tw-leg-grp rect').getAttribute('y')", 17, 53),
]


@pytest.mark.parametrize("call, probe, at_zero, no_box", MOVED, ids=[c[0][0] for c in MOVED])
def test_the_scripts_read_a_box_at_0_and_a_nan_box_by_the_one_rule(chart, call, probe, at_zero, no_box):
    name, *args = call
    seen = []
    for box in (AT_ZERO, NO_BOX):
        page = chart.open(str(getattr(tarnwick.Chart(bar_page(box)), name)(*args)))
        chart.settle()
        seen.append(page.evaluate(probe))
    if name == "trace":
        # Without a box the line spans the picture: its own width and height.
        width, height = page.evaluate("() => ['width', 'height'].map(a => +document.querySelector('svg')"
                                      ".getAttribute(a))")
        no_box = [width / 2, height * 0.75]
    assert seen == [at_zero, no_box]


def test_the_range_buttons_and_the_pick_badge_stand_in_the_box_read(chart):
    dates = ("2024-01-01", "2024-02-01", "2024-03-01")
    pads = []
    for box in (AT_ZERO, NO_BOX):
        page = chart.open(str(tarnwick.Chart(bar_page(box, dates)).range_buttons()))
        pads.append(page.evaluate(strip_start("document.querySelector('button')")))
    assert pads == [0, 50]
    # Two bars picked with the shift key: the badge stands over the middle of
    # the plot's breadth.
    middles = []
    for box in (AT_ZERO, NO_BOX):
        page = chart.open(str(tarnwick.Chart(bar_page(box)).pick()))
        middles.append(page.evaluate("""() => {
            const bars = document.querySelectorAll('svg rect[data-idx]');
            [bars[0], bars[1]].forEach(b => b.dispatchEvent(new MouseEvent('click', {bubbles: true, shiftKey: true})));
            return +document.querySelector('#tw-pick-g text').getAttribute('x'); }"""))
    assert middles == [350, 400]


# The tick classifier the `Chart` constructor bakes in classes the tick
# labels by where they stand to the box: the category labels under a box at
# 0 are ticks of its foot; a NaN box states none, and nothing is classed by it.
def test_the_tick_classifier_reads_the_box_by_the_one_rule(chart):
    built = tarnwick._tarn_call("build_bar", json.dumps({"title": "Sold", "labels": ["a", "b", "c"],
                                                         "values": [9, 5, 7]}))
    l, t, w, h = [float(p) for p in re.search(r'<svg\b[^>]*data-tw="([^"]*)"', built).group(1).split(",")]
    bare = re.sub(r' class="tw-[xy]t"', "", built)
    classed = []
    for box in (f"0,{t:g},{l + w:g},{h:g}", f"NaN,{t:g},{w:g},{h:g}"):
        page = chart.open(str(tarnwick.Chart(planted(bare, box))))
        classed.append(page.evaluate("() => [...document.querySelectorAll('svg .tw-xt')].map(e => e.textContent)"))
    # (The value axis's lowest tick stands at the box's foot-left corner too.)
    assert {"a", "b", "c"} <= set(classed[0]) and classed[1] == []


# The page script rescales the value axis over the series left shown, within
# the box read by the one rule: the bar left alone reaches from the foot of a
# box at 0 to its top; a NaN box states none, and the bars keep their places.
def test_the_legends_rescale_of_the_value_axis_reads_the_box_by_the_one_rule(chart):
    grouped = {"labels": ["a", "b", "c"], "values": [1, 2, 3], "color_groups": ["x", "y", "x"],
               "legend_position": "right"}
    standing = []
    for box in (AT_ZERO, NO_BOX):
        page = chart.open(builder_legend(planted(build("build_bar", grouped), box)))
        before = page.eval_on_selector('svg rect[data-idx="1"]', "r => [+r.getAttribute('y'), +r.getAttribute('height')]")
        page.locator('svg [data-legend][data-series="0"]').click()
        page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"0\"]')).display"
                               " === 'none'")
        after = page.eval_on_selector('svg rect[data-idx="1"]', "r => [+r.getAttribute('y'), +r.getAttribute('height')]")
        standing.append(after if box == AT_ZERO else after == before)
    assert standing == [[0, 240], True]


# A comparison on one scale rescales each chart's bars within its box read by
# the one rule: the tallest bar of the page whose value is the reference
# reaches from the foot of a box at 0 to its top; a NaN box states none, and
# its bars stay as drawn.
def test_the_comparisons_common_scale_reads_the_box_by_the_one_rule(chart):
    tallest = []
    for box in (AT_ZERO, NO_BOX):
        page = chart.open(str(tarnwick.Chart(bar_page(box)).compare([tarnwick.Chart(bar_page(box))], scale=True)))
        chart.settle()
        frame = next(f for f in page.frames if f != page.main_frame)
        tallest.append(frame.evaluate("""() => { const b = document.querySelector('svg rect[data-idx="0"]');
            return [+b.getAttribute('y'), +b.getAttribute('height')]; }"""))
    drawn = re.search(r'<rect data-idx="0"[^>]* y="([\d.]+)"[^>]* height="([\d.]+)"', bar_page(NO_BOX))
    assert tallest == [[0, 240], [float(drawn.group(1)), float(drawn.group(2))]]
