"""Gantt charts, dumbbells, event plots, slope charts and bullet graphs in a
real browser: the tooltip of a mark from its attributes or its hover slot
(also after sorting), a dumbbell legend entry hiding its series, and a look at
every variant."""
import json

import pytest

import tarnwick
from browser_pages import build, hover, tip

GANTT = {"labels": ["Design", "Build", "Test", "Launch"], "start": [0, 5, 12, 18], "end": [6, 14, 19, 18],
         "categories": ["Plan", "Dev", "Dev", "Plan"], "color_values": [1.0, 0.6, 0.25, 0.0]}
DUMBBELL = {"labels": ["North", "South", "East", "West", "Central"], "start": [20, 35, 15, 42, 28],
            "end": [60, 52, 38, 68, 55]}
EVENTS = {"x": [1, 2, 2.5, 4, 5, 5.5, 6, 2, 3, 7], "categories": ["A"] * 5 + ["B"] * 5}
SLOPE = {"labels": ["Alpha", "Beta", "Gamma", "Delta", "Epsilon"], "left": [20, 35, 15, 42, 28],
         "right": [35, 28, 40, 55, 22]}
BULLET = {"labels": ["Revenue", "Profit", "CSAT"], "values": [80, 65, 4.2], "targets": [90, 70, 4.5],
          "max_vals": [120, 100, 5], "comparisons": [70, 55, 3.8]}
DATA = {"gantt": GANTT, "dumbbell": DUMBBELL, "eventplot": EVENTS, "slope": SLOPE, "bullet": BULLET}


def variants(family):
    return [row["key"] for row in json.loads(tarnwick._chart_variants_json())[family]["variants"]]


@pytest.mark.parametrize("family,variant,selector,expected", [
    ("gantt", "basic", '[data-idx="1"]', ("Build", [["Valeur", "9.00"]])),
    ("gantt", "progress", 'rect[data-idx="2"]', ("Test", [["Valeur", "7.00"]])),
    ("gantt", "milestone", 'polygon[data-idx="3"]', ("Launch", [["Valeur", "0.00"]])),
    ("dumbbell", "basic", '[data-idx="3"]', ("South (End)", [["Valeur", "52.00"]])),
    ("eventplot", "basic", 'line[data-idx="2"]', ("Point 3", [["Valeur", "2.50"]])),
    ("slope", "basic", '[data-idx="1"]', ("Beta", [])),
    ("slope", "bumps", '[data-idx="1"]', ("Beta", [])),
    ("slope", "diverging", '[data-idx="2"]', ("Gamma", [])),
    ("bullet", "basic", '[data-idx="0"]', ("Revenue", [["Valeur", "80.00"]])),
    ("bullet", "thermo", '[data-idx="1"]', ("Profit", [["Valeur", "65.00"]])),
    ("bullet", "dot", '[data-idx="2"]', ("CSAT", [["Valeur", "4.20"]])),
])
def test_a_mark_without_a_slot_shows_its_label_and_value(chart, family, variant, selector, expected):
    page = chart.open(build("build_" + family, {**DATA[family], "variant": variant}))
    hover(page, page.locator(selector).first)
    assert tip(page) == expected


@pytest.mark.parametrize("family", ["gantt", "dumbbell", "slope", "bullet"])
def test_hover_slot_zero_goes_with_display_row_zero(chart, family):
    slots = [{"title": "slot zero", "kv": [["k", "0"]]}]
    request = {**DATA[family], "sort_order": "desc", "hover_json": json.dumps(slots)}
    page = chart.open(build("build_" + family, request))
    first = page.locator('[data-idx="0"]').first
    hover(page, first)
    assert tip(page) == ("slot zero", [["k", "0"]])
    if family != "bullet":  # bullet rows keep the request order
        assert first.get_attribute("data-lbl").split(" (")[0] in {"Launch", "West", "Delta"}


def test_a_dumbbell_legend_entry_hides_its_dots(chart):
    page = chart.open(build("build_dumbbell", DUMBBELL))
    ends = page.locator('svg circle[data-series="1"]')
    assert ends.count() == 5 and ends.first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => [...document.querySelectorAll('svg circle[data-series=\"1\"]')]"
        ".every(c => getComputedStyle(c).display === 'none' || getComputedStyle(c).opacity === '0')")
    assert page.locator('svg circle[data-series="0"]').first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg circle[data-series=\"1\"]')).display !== 'none'")


@pytest.mark.parametrize("family,variant", [(f, v) for f in DATA for v in variants(f)])
def test_screenshot_every_variant(chart, artifacts, family, variant):
    request = {**DATA[family], "variant": variant, "title": f"{family}: {variant}", "show_text": True}
    if family == "dumbbell":
        request.update(series_name_start="2019", series_name_end="2024", x_label="score", sort_order="asc")
    if family == "gantt":
        request.update(x_label="week", gridlines=True)
    page = chart.open(build("build_" + family, request))
    chart.settle()
    page.locator("svg[role=group]").screenshot(path=str(artifacts / f"rows_{family}_{variant}.png"))
