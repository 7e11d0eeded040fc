"""Waterfalls and gauges in a real browser: the tooltip of a waterfall bar
from its attributes or its hover slot (also after sorting), the request
options that hide values and show the grid, and a look at every variant."""
import json

import pytest

from browser_pages import build, hover, tip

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
