"""Histograms in a real browser: the tooltip of a bar, a segment or a hit
rectangle of every variant, and legend entries hiding a series."""
import math

import pytest

import tarnwick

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


# Bins of 1, 10, 100, 0 and 10 values.
SPREAD = {"values": [0.5] + [1.5] * 10 + [2.5] * 100 + [4.5] * 10, "bins": 5}

# The bars' bottoms and heights, and the value ticks' texts and places.
DRAWN = """() => {
    const svg = document.querySelector('svg');
    const a = (e, n) => Number(e.getAttribute(n));
    return {bars: [...svg.querySelectorAll('rect[data-idx]')].map(b => [a(b, 'y') + a(b, 'height'), a(b, 'height'),
                                                                       a(b, 'x'), a(b, 'width')]),
            ticks: [...svg.querySelectorAll('.tw-yt')].map(t => [t.textContent, a(t, 'y')])};
}"""


@pytest.mark.parametrize("request_extra", [{"variant": "basic"}, {"variant": "normalized"}, {"variant": "overlay"},
                                           {"variant": "basic", "theme": "deluxe"}])
def test_log_scale_redraws_the_bars_and_value_ticks(chart, artifacts, request_extra):
    page = build("build_histogram", {**SPREAD, **request_extra})
    before = chart.open(page).evaluate(DRAWN)
    after = chart.open(str(tarnwick.Chart(page).log_scale())).evaluate(DRAWN)
    base = before["bars"][0][0]
    low, high = before["ticks"][0][1], before["ticks"][-1][1]
    height = low - high  # the ticks run from the baseline to the plot's top
    counts = [c for c in (1, 10, 100, 0, 10) if c or request_extra["variant"] != "overlay"]
    want = [max(1, math.log10(c) / 2 * height) if c else 0 for c in counts]
    assert [b[1] for b in after["bars"]] == pytest.approx(want, abs=0.01)
    assert all(b[0] == pytest.approx(base) for b in after["bars"])
    # The ticks keep their places (to their whole pixels) and show a value a
    # decade apart every half of the height, in the unit the axis counted in.
    assert [t[1] for t in after["ticks"]] == pytest.approx([t[1] for t in before["ticks"]], abs=1)
    # A density counts a value as 1 / (values x bin width).
    top = 100 / (121 * 0.8) if request_extra["variant"] == "normalized" else 100
    assert float(after["ticks"][-1][0]) == pytest.approx(top, rel=0.05)  # two digits
    for text, y in after["ticks"]:
        assert float(text) == pytest.approx(top * 10 ** (-2 * (y - high) / height), rel=0.05)
    if request_extra == {"variant": "basic"}:
        chart.page.screenshot(path=str(artifacts / "histogram_log_scale.png"))


@pytest.mark.parametrize("variant", ["stacked", "horizontal", "step", "cumulative"])
def test_log_scale_leaves_other_histograms_as_drawn(chart, variant):
    page = build("build_histogram", {**DATA, "variant": variant})
    before = chart.open(page).evaluate(DRAWN)
    assert chart.open(str(tarnwick.Chart(page).log_scale())).evaluate(DRAWN) == before
