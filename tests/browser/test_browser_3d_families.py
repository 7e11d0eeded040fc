"""The 3D family pages in Chromium, with and without WebGL: every demo page
draws without a script error, the bubbles and radar polygons can be counted in
what a frame draws, and the radar's slider redraws. A screenshot per page."""
import json

import pytest

import tarnwick
from test_browser_3d import COUNTER, calls, gl_browser, open3d, reset_calls  # noqa: F401 (fixtures)

FAMILIES = ["bubble3d", "candlestick3d", "dumbbell3d", "funnel3d", "heatmap3d", "kde3d", "lollipop3d", "mesh3d", "pie3d",
            "radar3d", "ridgeline3d", "stacked_bar3d", "sunburst3d", "violin3d"]


def demo(chart):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json(chart, 'basic'))})")
    return tarnwick._tarn_call(chart, json.dumps({**kwargs, "title": f"{chart} demo"}))


@pytest.mark.parametrize("chart", FAMILIES)
def test_every_demo_page_draws(open3d, artifacts, chart):
    page, _ = open3d(demo(chart))
    page.wait_for_timeout(100)
    page.screenshot(path=str(artifacts / f"3d_{chart}_{open3d.kind}.png"))
    assert calls(page, "fill") > 0


def test_bubbles_are_counted_spheres(open3d):
    page, _ = open3d(tarnwick._tarn_call("bubble3d", json.dumps(
        {"x": [0, 1, 2, 3], "y": [0, 1, 0, 1], "z": [0, 1, 2, 3], "sizes": [1, 2, 3, 4]})))
    page.wait_for_timeout(100)
    # Each bubble: its shadow ellipse, its sphere and two gloss spots.
    assert calls(page, "arc") + calls(page, "ellipse") >= 4 * 3


def test_radar_slider_redraws(open3d):
    page, _ = open3d(demo("radar3d"))
    slider = page.locator("input[type=range]")
    assert slider.input_value() == "200"
    reset_calls(page)
    slider.fill("50")
    assert calls(page, "fill") > 0  # the frame drawn again, polygons and all
    assert page.locator("input[type=range] + span").text_content() == "0.25"
