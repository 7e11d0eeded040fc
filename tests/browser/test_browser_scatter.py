"""Scatter and ternary scatter pages in a real browser: the tooltip the page
script builds from a mark's data attributes, legend entries, facet panels and
ternary dots. Every page must run without a script error."""
import pytest

from browser_pages import build, centre, hover, tip

XY = {"x": [1, 2, 3, 4], "y": [1, 3, 2, 5]}
CATS = {"categories": ["a", "b", "a", "b"]}
TERNARY = {"x": [0.7, 0.2, 0.1], "y": [0.2, 0.6, 0.1], "z": [0.1, 0.2, 0.8], "labels": ["p", "q", "r"],
           "color_values": [1, 5, 9]}


@pytest.mark.parametrize("name,request_,selector,title,rows", [
    ("build_scatter_chart", {**XY, "variant": "basic", "labels": ["p", "q", "r", "s"]}, 'g[data-idx="1"]', "q",
     [["X", "2.00"], ["Valeur", "3.00"]]),
    ("build_scatter_chart", {**XY, **CATS, "variant": "categorical"}, 'g[data-idx="1"]', "b",
     [["X", "2.00"], ["Valeur", "3.00"]]),
    ("build_scatter_chart", {**XY, "variant": "residual"}, 'g[data-idx="1"]', "Point 2",
     [["X", "2.00"], ["residual", "0.80"]]),
    ("build_scatter_chart", {**XY, "variant": "continuous_hue", "color_values": [1, 2, 3, 4]}, 'g[data-idx="1"]',
     "Point 2", [["X", "2.00"], ["Valeur", "3.00"]]),
    ("build_scatter_chart", {**XY, **CATS, "variant": "facet"}, 'circle[data-idx="1"]', "Point 2",
     [["X", "2.00"], ["Valeur", "3.00"]]),
    ("build_scatter_ternary", {**TERNARY, "variant": "basic"}, 'circle[data-idx="1"]', "Point 2", []),
    ("build_scatter_ternary", {**TERNARY, "variant": "bubble"}, 'circle[data-idx="1"]', "Point 2", []),
    ("build_scatter_ternary", {**TERNARY, "variant": "labeled"}, 'circle[data-idx="1"]', "Point 2", []),
])
def test_hovering_a_mark_shows_its_attributes(chart, artifacts, name, request_, selector, title, rows):
    page = chart.open(build(name, request_))
    hover(page, page.locator("svg " + selector).last)
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"{name}_{request_['variant']}_tooltip.png"))


def test_hover_slots_fill_the_tooltip(chart):
    slots = '[{"title":"Ada","kv":[["role","pilot"]]},{"title":"Ben","kv":[["role","navigator"]]}]'
    page = chart.open(build("build_scatter_chart", {**XY, "variant": "rug", "hover_json": slots}))
    hover(page, page.locator('svg g[data-idx="1"]'))
    assert tip(page) == ("Ben", [["role", "navigator"]])


def test_a_legend_entry_hides_its_category(chart):
    page = chart.open(build("build_scatter_chart", {**XY, **CATS, "variant": "categorical"}))
    points = page.locator('svg g[data-series="1"]:not([data-legend])')
    assert points.count() == 2 and points.first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => [...document.querySelectorAll('svg g[data-series=\"1\"]:not([data-legend])')]"
        ".every(g => getComputedStyle(g).display === 'none')")
    assert page.locator('svg g[data-series="0"]:not([data-legend])').first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg g[data-series=\"1\"]:not([data-legend])')).display !== 'none'")


@pytest.mark.parametrize("request_,entry", [
    ({**XY, **CATS, "variant": "symbols"}, 'svg text:text-is("b")'),
    ({**XY, **CATS, "variant": "regression"}, 'svg text:text-is("b")'),
    ({**XY, **CATS, "categories2": ["u", "u", "v", "v"], "variant": "dual_style"}, 'svg g[data-legend][data-series="1"]'),
    ({**XY, **CATS, "categories2": ["u", "u", "v", "v"], "variant": "dual_style"}, 'svg text:text-is("v")'),
])
def test_clicking_the_other_legends_keeps_the_page_working(chart, artifacts, request_, entry):
    # These legends name groups whose points carry no series number: a click
    # hides nothing and raises no error, and tooltips still work afterwards.
    page = chart.open(build("build_scatter_chart", request_))
    page.locator(entry).first.click()
    chart.settle()
    assert page.locator('svg g[data-idx="1"]').first.is_visible()
    hover(page, page.locator('svg g[data-idx="3"]'))
    assert tip(page)[1][0] == ["X", "4.00"]
    page.screenshot(path=str(artifacts / f"scatter_{request_['variant']}_legend.png"))


def test_hovering_a_facet_panel_and_its_dots(chart):
    page = chart.open(build("build_scatter_chart", {**XY, **CATS, "variant": "facet", "title": "Panels"}))
    panel = page.locator('svg rect[stroke="#cbd5e1"]').nth(1)
    page.mouse.move(*centre(panel))
    chart.settle()
    hover(page, page.locator('svg circle[data-idx="3"]'))
    assert tip(page) == ("Point 4", [["X", "4.00"], ["Valeur", "5.00"]])
