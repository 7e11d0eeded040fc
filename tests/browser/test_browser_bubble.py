"""Bubble charts in a real browser: the tooltip of a bubble from its request
slot or from its data attributes, the rows the burst and radial-rows pages
build, the theme pages' groups, a categorical legend entry hiding its
bubbles, the canvas page of many bubbles, and a look at every drawing."""
import json

import numpy as np
import pytest

import tarnwick
from browser_pages import build, hover, tip

POINTS = {"x": [1, 2, 3, 4], "y": [4, 1, 3, 2.5], "sizes": [10, -20, 30, 40], "labels": ["North", "South", "East", "West"]}
GROUPS = {"categories": ["before", "after", "before", "after"], "x_categories": ["Pricing", "Docs", "Pricing", "Docs"],
          "y_categories": ["A", "A", "B", "B"]}
SLOTS = json.dumps([{"title": f"Slot {i}", "kv": [["n", str(i)]]} for i in range(4)])


def bubble(selector):
    return f'svg {selector}'


@pytest.mark.parametrize("request_,selector,title,rows", [
    (POINTS, 'circle[data-idx="3"]', "West", [["Valeur", "2.50"]]),
    ({**POINTS, "hover_json": SLOTS}, 'circle[data-idx="3"]', "Slot 3", [["n", "3"]]),
    ({**POINTS, **GROUPS, "variant": "categorical"}, 'circle[data-idx="1"]', "after", [["Valeur", "1.00"]]),
    # The page script reads no data-s: a negative bubble's sign shows in its
    # style and in the request's slots.
    ({**POINTS, "variant": "negative"}, 'circle[data-idx="1"]', "South", [["Valeur", "1.00"]]),
    ({**POINTS, "variant": "negative", "hover_json": SLOTS}, 'circle[data-idx="1"]', "Slot 1", [["n", "1"]]),
    ({**POINTS, **GROUPS, "variant": "burst"}, 'circle[data-idx="2"]', "East",
     [["Groupe", "before"], ["Position", "3.00"], ["Taille", "30.0"], ["Sujet", "Pricing"]]),
    ({**POINTS, **GROUPS, "variant": "radial_rows", "x_categories": ["Q1", "Q2", "Q3", "Q4"],
      "color_values": [0, 1, 0, 0]}, 'circle[data-idx="1"]', "South",
     [["Row", "after"], ["Column", "Q2"], ["Size", "-20.0"], ["Record", "yes"]]),
    ({**POINTS, **GROUPS, "variant": "radial_rows", "x_categories": []}, 'circle[data-idx="2"]', "East",
     [["Row", "before"], ["Position", "3"], ["Size", "30.0"]]),
    ({**POINTS, "theme": "deluxe", "hover_json": SLOTS}, 'g[data-idx="2"]', "Slot 2", [["n", "2"]]),
    ({**POINTS, "theme": "prism", "variant": "burst", "hover_json": SLOTS}, 'g[data-idx="0"]', "Slot 0", [["n", "0"]]),
    ({**POINTS, "theme": "prism"}, 'g[data-idx="1"]', "South", [["Valeur", "1.00"]]),
])
def test_hovering_a_bubble_shows_its_tooltip(chart, artifacts, request_, selector, title, rows):
    page = chart.open(build("build_bubble", request_))
    hover(page, page.locator(bubble(selector)).last)
    assert tip(page) == (title, rows)


def test_a_legend_entry_hides_its_bubbles(chart):
    page = chart.open(build("build_bubble", {**POINTS, **GROUPS, "variant": "categorical"}))
    after = page.locator('svg circle[data-series="1"]')
    assert after.count() == 2 and after.first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => [...document.querySelectorAll('svg circle[data-series=\"1\"]')]"
        ".every(c => getComputedStyle(c).display === 'none' || getComputedStyle(c).opacity === '0')")
    assert page.locator('svg circle[data-series="0"]').first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg circle[data-series=\"1\"]')).display !== 'none'")


def test_the_canvas_page_of_3001_bubbles_shows_its_tooltip(chart_in, launch_browser, artifacts):
    canvas = chart_in(launch_browser("--disable-gpu", "--lang=en-US", locale="en-US"))
    # Extents 0..100 on both axes; the point (50, 50) lands in the middle of
    # the 824 x 416 plot whose corner is at (56, 36); the rest lie on the origin.
    x = np.zeros(3001)
    y = np.zeros(3001)
    x[1], y[1] = 100.0, 100.0
    x[2], y[2] = 50.0, 50.0
    page = canvas.open(tarnwick._tarn_call_fast("bubble", "Many", x=x, y=y, sizes=np.arange(3001.0)))
    box = page.locator("canvas").first.bounding_box()
    page.mouse.move(box["x"] + 56 + 412, box["y"] + 36 + 208)
    page.wait_for_function("() => document.querySelector('[id^=twtip]').style.opacity === '1'")
    assert page.evaluate("() => document.querySelector('[id^=twtip]').textContent") == "x: 50.00\u00a0\u00a0y: 50.00"
    page.screenshot(path=str(artifacts / "bubble_canvas.png"))


COUNTRIES = {"x": [2.1, 2.2, 12.6, 30.1, 51.4, 93.3, 4.9, 18.7, 7.8, 65.0],
             "y": [53.9, 61.4, 78.2, 83.3, 80.6, 83.8, 67.6, 76.5, 75.8, 77.2],
             "sizes": [218, 54, 1412, 48, 84, 8.8, 276, 37, 215, 333],
             "labels": ["Nigeria", "Kenya", "China", "Spain", "Germany", "Switzerland", "Indonesia", "Poland", "Brazil",
                        "United States"],
             "x_label": "GDP per head, k$", "y_label": "Life expectancy, years", "title": "Countries"}
REGIONS = ["Africa", "Africa", "Asia", "Europe", "Europe", "Europe", "Asia", "Europe", "Americas", "Americas"]


def demo_request(variant):
    return eval(f"dict({json.loads(tarnwick._params_json('bubble', variant))})")


@pytest.mark.parametrize("name,request_", [
    *[(v, demo_request(v)) for v in ("basic", "categorical", "labeled", "outlined", "negative", "split", "burst",
                                     "radial_rows")],
    ("deluxe", {**COUNTRIES, "theme": "deluxe", "gridlines": True}),
    ("plasma", {**COUNTRIES, "theme": "prism"}),
    ("deluxe_burst", {**demo_request("burst"), "theme": "premium"}),
])
def test_every_drawing_renders(chart, artifacts, name, request_):
    page = chart.open(tarnwick._tarn_call_fast("bubble", **request_))
    marks = page.locator("svg [data-idx]")
    assert marks.count() > 0
    box = marks.first.bounding_box()
    assert box is not None and box["width"] > 0
    page.screenshot(path=str(artifacts / f"bubble_{name}.png"))
