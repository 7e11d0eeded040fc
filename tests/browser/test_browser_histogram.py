"""Histograms in a real browser: the tooltip of a bar, a segment or a hit
rectangle of every variant, and legend entries hiding a series."""
import pytest

from browser_pages import build, hover, tip

DATA = {"values": [1, 2, 2, 3, 3, 3, 4, 4, 5], "color_groups": ["a", "b", "a", "b", "a", "b", "a", "b", "a"],
        "bins": 4}


@pytest.mark.parametrize("variant,selector,title,rows", [
    ("basic", 'rect[data-idx="2"]', "3.00\u20134.00", [["count", "3"], ["min", "3.00"], ["max", "4.00"]]),
    ("horizontal", 'rect[data-idx="2"]', "3.00\u20134.00", [["count", "3"]]),
    ("normalized", 'rect[data-idx="2"]', "3.00\u20134.00", [["density", "0.33"], ["count", "3"]]),
    ("cumulative", 'rect[data-idx="2"]', "\u2264 4.00", [["cumulative", "0.67"], ["count", "3"]]),
    ("step", 'rect[data-idx="2"]', "3.00\u20134.00", [["count", "3"]]),
    # Every segment of a bin shows the bin's lowest segment.
    ("stacked", 'rect[data-idx="1"][data-series="1"]', "a", [["range", "2.00\u20133.00"], ["count", "1"]]),
    ("overlay", 'rect[data-idx="5"]', "b", [["range", "2.00\u20133.00"], ["count", "1"]]),
])
def test_hovering_a_mark_shows_its_rows(chart, artifacts, variant, selector, title, rows):
    page = chart.open(build("build_histogram", {**DATA, "variant": variant}))
    hover(page, page.locator(selector))
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"histogram_{variant}_tooltip.png"))


def test_hovering_a_deluxe_bar(chart):
    page = chart.open(build("build_histogram", {**DATA, "variant": "stacked", "theme": "deluxe"}))
    hover(page, page.locator('rect[data-idx="0"]'))
    assert tip(page)[1] == [["count", "1"], ["min", "1.00"], ["max", "2.00"]]


@pytest.mark.parametrize("variant", ["stacked", "overlay"])
def test_a_legend_entry_hides_its_series(chart, variant):
    page = chart.open(build("build_histogram", {**DATA, "variant": variant}))
    series = 'svg rect[data-idx][data-series="1"]'
    assert page.locator(series).count() >= 1 and page.locator(series).first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        f"() => [...document.querySelectorAll('{series}')].every(e => getComputedStyle(e).display === 'none')")
    assert page.locator('svg rect[data-idx][data-series="0"]').first.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        f"() => [...document.querySelectorAll('{series}')].every(e => getComputedStyle(e).display !== 'none')")
