"""Density curves and ridgelines in a real browser: the tooltip of a series
group, a ridge and a two-dimensional point, legend entries hiding a series or
a ridge, and every variant's demo page drawn without an error."""
import json
import re
import sys
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build, hover, tip

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from demo_rows import demo_pages  # noqa: E402

def hover_peak(page, locator, attribute="d", below=4):
    """Points just under the highest point of a mark's outline, which lies
    inside an area (the centre of its box may be empty paper)."""
    pairs = [tuple(map(float, p)) for p in re.findall(r"(-?[\d.]+),(-?[\d.]+)", locator.get_attribute(attribute))]
    top = min(y for _, y in pairs)
    xs = [x for x, y in pairs if y == top]
    svg = page.locator("svg").first
    box = svg.bounding_box()
    scale = box["width"] / float(svg.get_attribute("width"))
    page.mouse.move(box["x"] + (min(xs) + max(xs)) / 2 * scale, box["y"] + (top + below) * scale)
    page.wait_for_selector("#tw-tip.tw-vis")


SLOTS = [{"title": "Morning", "kv": [["median", "31 min"]]}, {"title": "Evening", "kv": [["median", "44 min"]]}]
SERIES = {"values": [20, 22, 23, 25, 26, 60, 62, 63, 65, 66], "categories": ["Morning"] * 5 + ["Evening"] * 5,
          "hover_json": json.dumps(SLOTS)}


@pytest.mark.parametrize("variant", ["basic", "stepped", "normalized", "rug", "stack"])
def test_hovering_a_series_shows_its_slot(chart, variant):
    page = chart.open(build("build_kde_chart", {**SERIES, "variant": variant}))
    hover_peak(page, page.locator('svg g[data-idx="1"] path').first)
    assert tip(page) == ("Evening", [["median", "44 min"]])


def test_hovering_an_outline_shows_its_slot(chart):
    page = chart.open(build("build_kde_chart", {**SERIES, "variant": "outline"}))
    # One pixel under the line's own peak is still on its 2-pixel stroke.
    hover_peak(page, page.locator('svg g[data-idx="0"] polyline'), "points", 1)
    assert tip(page)[0] == "Morning"


@pytest.mark.parametrize("family,variant", [("build_kde_chart", "basic"), ("build_kde_chart", "cumulative"),
                                            ("build_ridgeline_chart", "basic"), ("build_ridgeline_chart", "lines")])
def test_a_legend_entry_hides_its_series(chart, family, variant):
    page = chart.open(build(family, {**SERIES, "variant": variant}))
    group = 'svg g[data-idx="1"]'
    assert page.locator(group).is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(f"() => getComputedStyle(document.querySelector('{group}')).display === 'none'")
    assert page.locator('svg g[data-idx="0"]').is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(f"() => getComputedStyle(document.querySelector('{group}')).display !== 'none'")


@pytest.mark.parametrize("variant", ["basic", "quartiles", "heatmap", "spaced"])
def test_hovering_a_ridge_shows_its_slot(chart, variant):
    page = chart.open(build("build_ridgeline_chart", {**SERIES, "variant": variant}))
    # Evening has the larger mean but keeps its place of first appearance: the lower ridge.
    hover_peak(page, page.locator('svg g[data-idx="1"] path').last)
    assert tip(page) == ("Evening", [["median", "44 min"]])


@pytest.mark.parametrize("variant", ["levels", "contour"])
def test_hovering_a_point_of_a_two_dimensional_density(chart, variant):
    slots = [{"title": f"site {k}"} for k in range(6)]
    request = {"x": [1, 2, 3, 7, 8, 9], "y": [1, 3, 2, 8, 9, 7], "categories": ["lab"] * 3 + ["field"] * 3,
               "hover_json": json.dumps(slots), "variant": variant}
    page = chart.open(build("build_kde_chart", request))
    hover(page, page.locator('svg circle[data-idx="4"]'))
    assert tip(page)[0] == "site 4"


@pytest.mark.parametrize("stem,name,request_json", list(demo_pages(["kde", "ridgeline"])),
                         ids=lambda x: x if isinstance(x, str) and "demo" in x else "")
def test_every_variant_draws_in_the_browser(chart, artifacts, stem, name, request_json):
    page = chart.open(tarnwick._tarn_call(name, json.dumps(request_json)), f"{stem}.html")
    assert page.locator("svg").first.is_visible()
    assert page.locator("svg g[data-idx]").count() + page.locator("svg circle[data-idx]").count() >= 2
    page.screenshot(path=str(artifacts / f"{stem}.png"))


# The rug ticks that pass through an x tick label, turned or not (its box less
# the room round the glyphs, a unit a side), each as (label, tick x); and the
# count of ticks and labels.
RUG_THROUGH_LABELS = """() => {
    const labels = [...document.querySelectorAll('text.tw-xt')];
    const ticks = [...labels[0].ownerSVGElement.querySelectorAll('line[stroke-opacity="0.55"]')];
    const hits = [];
    for (const label of labels) {
        const box = label.getBBox(), back = label.getScreenCTM().inverse();
        for (const tick of ticks) {
            const m = tick.getScreenCTM(), svg = tick.ownerSVGElement;
            const a = svg.createSVGPoint(), b = svg.createSVGPoint();
            a.x = tick.x1.baseVal.value; a.y = tick.y1.baseVal.value;
            b.x = tick.x2.baseVal.value; b.y = tick.y2.baseVal.value;
            const p = a.matrixTransform(m), q = b.matrixTransform(m);
            for (let k = 0; k <= 20; k++) {
                const s = svg.createSVGPoint();
                s.x = p.x + (q.x - p.x) * k / 20; s.y = p.y + (q.y - p.y) * k / 20;
                const l = s.matrixTransform(back);
                if (l.x > box.x + 1 && l.x < box.x + box.width - 1 && l.y > box.y + 1 && l.y < box.y + box.height - 1) {
                    hits.push([label.textContent, a.x]);
                    break;
                }
            }
        }
    }
    return [ticks.length, labels.length, hits];
}"""


@pytest.mark.parametrize("angle", [0, -30])
@pytest.mark.parametrize("window", [(1400, 1000), (390, 844)])
def test_the_rug_keeps_out_of_the_tick_labels(chart, artifacts, angle, window):
    # Values on every tick label's place along the axis, so a tick would cross each.
    values = [-4.0 + 0.5 * i for i in range(61)]
    request = {"values": values + [v + 3 for v in values], "categories": ["low"] * 61 + ["high"] * 61,
               "variant": "rug", "title": "Rug"}
    page = tarnwick.Chart(build("build_ridgeline_chart", request))
    if angle:
        page = page.axis_label_angle(x_angle=angle)
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    shown = chart.open(str(page))
    shown.screenshot(path=str(artifacts / f"ridgeline_rug_{-angle}_{window[0]}.png"))
    ticks, labels, hits = shown.evaluate(RUG_THROUGH_LABELS)
    assert ticks == 122 and labels == 7
    assert hits == []
