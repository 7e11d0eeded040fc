"""Pies, roses, waffles and funnels in a real browser: the tooltip the page
script builds from a mark's data attributes, the legend of a pie, and pages
without a picture."""
import pytest

from browser_pages import build, tip

SHARES = {"labels": ["Search", "Direct", "Social"], "values": [50, 30, 20]}
STAGES = {"labels": ["Visits", "Trials", "Orders"], "values": [1000, 400, 100]}


@pytest.mark.parametrize("name,request_,selector,at,title,rows", [
    ("build_pie", SHARES, 'path[data-idx="0"]', (0.75, 0.5), "Search", [["Valeur", "50"], ["part", "50.00%"]]),
    ("build_donut_chart", SHARES, 'path[data-idx="2"]', (0.35, 0.35), "Social",
     [["Valeur", "20"], ["part", "20.00%"]]),
    ("build_pie", {**SHARES, "variant": "rose"}, 'path[data-idx="1"]', (0.4, 0.6), "Direct", [["Valeur", "30"]]),
    ("build_pie", {**SHARES, "variant": "waffle"}, 'rect[data-idx="1"]', (0.5, 0.5), "Direct",
     [["Valeur", "30"], ["pct", "30.00%"]]),
    # Funnel stages carry their name only; grouped segments their value too.
    ("build_funnel", STAGES, 'path[data-idx="1"]', (0.5, 0.2), "Trials", []),
    ("build_funnel", {**STAGES, "variant": "stepped"}, 'rect[data-idx="2"]', (0.5, 0.5), "Orders", []),
    ("build_funnel", {**STAGES, "series": [[5, 3, 1], [4, 2, 2]], "series_names": ["Web", "Shop"]},
     'path[data-idx="3"]', (0.5, 0.5), "Shop", [["Valeur", "2"]]),
])
def test_hovering_a_mark_shows_its_attributes(chart, artifacts, name, request_, selector, at, title, rows):
    page = chart.open(build(name, request_))
    mark = page.locator(selector).first
    box = mark.bounding_box()
    assert box is not None
    page.mouse.move(box["x"] + box["width"] * at[0], box["y"] + box["height"] * at[1])
    page.wait_for_selector("#tw-tip.tw-vis")
    got_title, got_rows = tip(page)
    assert got_title == title
    assert got_rows == rows
    chart.settle()
    variant = request_.get("variant", "default")
    page.screenshot(path=str(artifacts / f"{name}_{variant}_tooltip.png"))


def test_a_hover_slot_replaces_the_attributes(chart):
    request = {**SHARES, "hover_json": '[{"title": "Slot zero", "kv": [["Visits", "1,204"]]}]'}
    page = chart.open(build("build_pie", request))
    box = page.locator('path[data-idx="0"]').bounding_box()
    page.mouse.move(box["x"] + box["width"] * 0.75, box["y"] + box["height"] * 0.5)
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page)[0] == "Slot zero"


@pytest.mark.parametrize("name,request_", [
    ("build_pie", {}), ("build_pie", {"labels": ["a"], "values": [0]}),
    ("build_donut_chart", {"labels": ["a", "b"], "values": [-1, 1]}),
    ("build_pie", {"variant": "waffle", "labels": ["a"]}), ("build_pie", {"variant": "nested"}),
])
def test_pages_without_a_picture_raise_no_error(chart, name, request_):
    page = chart.open(build(name, request_))
    assert page.locator("svg[role=group]").count() == 0
