"""Dendrograms in a real browser: the node circles of every form show their
hover slot, or "Point i+1" past the slots; the compact form's triangle shows
its folded node's slot; links show none."""
import json

import pytest

import tarnwick
from browser_pages import build, point, tip

FORMS = ["vertical", "horizontal", "radial", "compact", "elegant", "triangular", "genealogy", "bloom"]
TREE = {"labels": ["root", "a", "b", "a1", "a2", "b1"], "parents": ["", "root", "root", "a", "a", "b"]}
SLOTS = json.dumps([{"title": "Root"}, {"title": "A", "kv": [["Size", "2"]]}])


@pytest.mark.parametrize("variant", FORMS)
def test_node_circles_show_their_slot_or_point(chart, artifacts, variant):
    page = chart.open(build("build_dendrogram", {**TREE, "variant": variant, "hover_json": SLOTS}))
    for idx, want in ((1, ("A", [["Size", "2"]])), (5, ("Point 6", []))):
        page.mouse.move(0, 0)
        page.mouse.move(*point(page, f'circle[data-idx="{idx}"]'))
        page.wait_for_selector("#tw-tip.tw-vis")
        assert tip(page) == want
    chart.settle()
    page.screenshot(path=str(artifacts / f"dendrogram_{variant}_tooltip.png"))


@pytest.mark.parametrize("hover,want", [(True, ("A", [["Size", "2"]])), (False, ("Point 3", []))])
def test_compact_triangle_shows_its_folded_node(chart, hover, want):
    # A chain below a: the subtree of node 1's child folds into one triangle.
    deep = {"labels": ["root", "x", "a", "a1", "a2"], "parents": ["", "root", "x", "a", "a"], "variant": "compact",
            "hover_json": json.dumps([{"title": "Root"}, {"title": "X"}, {"title": "A", "kv": [["Size", "2"]]}])}
    if not hover:
        deep = {**deep, "labels": ["root", "a", "a1", "a2", "a11"], "parents": ["", "root", "a", "a", "a1"],
                "hover_json": "[]"}
    page = chart.open(build("build_dendrogram", deep))
    triangle = 'path[fill-opacity="0.28"]'
    folded = page.locator(triangle).get_attribute("data-idx")
    assert folded == "2"
    page.mouse.move(*point(page, triangle))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == want


@pytest.mark.parametrize("variant,selector", [
    ("vertical", "path"), ("horizontal", "path"), ("radial", "path"), ("elegant", "path"),
    ("triangular", "line"), ("genealogy", "path"), ("bloom", "line"),
])
def test_links_show_no_tooltip(chart, variant, selector):
    page = chart.open(build("build_dendrogram", {**TREE, "variant": variant, "hover_json": SLOTS,
                                                 "stroke_width": 6}))
    # The link into node 4 (a2), away from the circles at its ends.
    link = f"{selector}:not([data-idx])"
    x, y = point(page, link, True)
    assert page.evaluate("([x, y]) => document.elementFromPoint(x, y).hasAttribute('data-idx')", [x, y]) is False
    page.mouse.move(x, y)
    page.evaluate("() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    assert page.locator("#tw-tip.tw-vis").count() == 0


@pytest.mark.parametrize("variant", FORMS)
def test_demo_of_every_form(chart, artifacts, variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('dendrogram', variant))})")
    page = chart.open(tarnwick._tarn_call_fast("dendrogram", f"Dendrogram: {variant}", **kwargs))
    assert page.locator("[data-idx]").count() > 0
    chart.settle()
    page.screenshot(path=str(artifacts / f"dendrogram_{variant}_demo.png"))
