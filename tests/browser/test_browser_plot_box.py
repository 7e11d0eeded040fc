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
from browser_pages import build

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
