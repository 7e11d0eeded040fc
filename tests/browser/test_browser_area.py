"""Area charts and stackplots in a real browser: the invisible markers of a
stacked area show their tooltips, a legend entry hides its series, every
stackplot band shows its tooltip, and one long area series on the canvas page
shows the nearest point."""
import json

import numpy as np
import pytest

import tarnwick
from browser_pages import build, tip

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]
AREAS = {"x_labels": MONTHS, "series": [[12, 19, 15, 22, 28, 24], [8, 11, 14, 12, 17, 21]],
         "series_names": ["Visits", "Sign-ups"], "title": "Areas"}
BANDS = {"x_labels": MONTHS, "series": [[10, 14, 12, 18, 20, 16], [8, 9, 11, 10, 13, 12], [5, 6, 7, 9, 8, 7]],
         "series_names": ["Rock", "Pop", "Jazz"], "title": "Bands"}
SLOTS = json.dumps([{"title": "Rock slot", "kv": [["Plays", "many"]]}, {"title": "Pop slot"}])

# A point where the element is the topmost thing on screen: the first such
# point of a grid over its box, from the middle outwards.
ON_TOP = """(sel) => {
  const el = document.querySelector(sel), b = el.getBoundingClientRect();
  for (let i = 1; i < 20; i++) for (let j = 1; j < 20; j++) {
    const x = b.x + b.width * (i % 2 ? 10 - (i + 1) / 2 : 10 + i / 2) / 20, y = b.y + b.height * (j % 2 ? 10 - (j + 1) / 2 : 10 + j / 2) / 20;
    if (document.elementsFromPoint(x, y)[0] === el) return [x, y];
  }
  return null;
}"""


def centre_of(page, selector):
    box = page.locator(selector).bounding_box()
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


@pytest.mark.parametrize("request_,selector,title,rows", [
    ({**AREAS, "variant": "stacked"}, 'circle[data-idx="8"]', "Sign-ups", [["Valeur", "14.00"]]),
    ({**AREAS, "variant": "percent", "hover_json": SLOTS}, 'circle[data-idx="1"]', "Pop slot", []),
    ({**AREAS, "variant": "wave"}, 'circle[data-idx="3"]', "Visits", [["Valeur", "22.00"]]),
], ids=["stacked", "percent_slot", "wave"])
def test_an_invisible_marker_shows_its_tooltip(chart, artifacts, request_, selector, title, rows):
    page = chart.open(build("build_area_chart", request_))
    marker = page.locator(selector)
    assert page.evaluate("(m) => getComputedStyle(m).opacity", marker.element_handle()) == "0"
    page.mouse.move(*centre_of(page, selector))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"area_{request_['variant']}_tooltip.png"))


def test_a_legend_entry_hides_its_series(chart, artifacts):
    page = chart.open(build("area", {**AREAS, "variant": "stacked"}))
    shown = "(s) => Array.from(document.querySelectorAll(`[data-series='${s}']:not([data-legend])`))" \
            ".map(e => getComputedStyle(e).display)"
    ticks = "() => Array.from(document.querySelectorAll('.tw-yt')).map(t => t.textContent)"
    marker = "() => document.querySelector('circle[data-series=\"0\"]').getAttribute('cy')"
    before = page.evaluate(ticks), page.evaluate(marker)
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('path[data-series=\"1\"]')).display === 'none'")
    assert set(page.evaluate(shown, "1")) == {"none"}
    assert set(page.evaluate(shown, "0")) == {"inline"}
    # The areas keep their scale, and the axis and markers keep theirs with them.
    assert (page.evaluate(ticks), page.evaluate(marker)) == before
    chart.settle()
    page.screenshot(path=str(artifacts / "area_legend_hidden.png"))
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('path[data-series=\"1\"]')).display !== 'none'")


@pytest.mark.parametrize("variant", ["basic", "streamgraph", "normalized", "ribbon", "radial"])
def test_every_stackplot_band_shows_its_tooltip(chart, artifacts, variant):
    page = chart.open(build("build_stackplot", {**BANDS, "variant": variant, "hover_json": SLOTS}))
    expected = {"0": ("Rock slot", [["Plays", "many"]]), "1": ("Pop slot", []), "2": ("Point 3", [])}
    for idx, (title, rows) in expected.items():
        found = page.evaluate(ON_TOP, f'path[data-idx="{idx}"]')
        assert found is not None, f"band {idx} is nowhere on top"
        page.mouse.move(*found)
        page.wait_for_function("(t) => { const h = document.querySelector('#tw-tip.tw-vis .tw-head span');"
                               " return h && h.textContent === t; }", arg=title)
        assert tip(page) == (title, rows), idx
    chart.settle()
    page.screenshot(path=str(artifacts / f"stackplot_{variant}_tooltip.png"))


def test_every_variant_renders_without_script_errors(chart, artifacts):
    for variant in ["basic", "stacked", "percent", "spline", "step", "gradient", "ribbon", "wave"]:
        page = chart.open(build("area", {**AREAS, "variant": variant}), name=f"area_{variant}.html")
        chart.settle()
        page.screenshot(path=str(artifacts / f"area_variant_{variant}.png"))
    for variant in ["basic", "streamgraph", "normalized", "ribbon", "radial"]:
        page = chart.open(build("stackplot", {**BANDS, "variant": variant}), name=f"stackplot_{variant}.html")
        chart.settle()
        page.screenshot(path=str(artifacts / f"stackplot_variant_{variant}.png"))


@pytest.fixture(scope="module")
def en_us(launch_browser):
    # The canvas tooltip formats numbers with toLocaleString.
    return launch_browser("--disable-gpu", "--lang=en-US", locale="en-US")


@pytest.mark.parametrize("route", ["json", "fast"])
def test_a_long_area_series_on_the_canvas_shows_the_nearest_point(chart_in, en_us, artifacts, route):
    chart = chart_in(en_us)
    # Zeros but for one point in the middle of the plot (index 1500, value 25)
    # and the last one, which sets the extents to 3,000 by 50.
    values = np.zeros(3001)
    values[1500], values[3000] = 25.0, 50.0
    if route == "json":
        html = build("area", {"values": values.tolist(), "variant": "spline", "title": "Long"})
    else:
        html = tarnwick._tarn_call_fast("area", "Long", values=values)
    page = chart.open(html)
    assert page.locator("canvas").count() >= 1 and page.locator("svg path[data-series]").count() == 0
    box = page.locator("canvas").first.bounding_box()
    plot_w, plot_h = box["width"] - 76, box["height"] - 84
    page.mouse.move(box["x"] + 56 + plot_w / 2, box["y"] + 36 + plot_h / 2)
    page.wait_for_function("() => document.querySelector('[id^=twtip]').style.opacity === '1'")
    assert page.evaluate("() => document.querySelector('[id^=twtip]').textContent") == "1,500, 25"
    page.screenshot(path=str(artifacts / f"area_canvas_{route}.png"))
