"""The world maps and the globe in Chromium: hovering a country shows its
"Valeur" card, the globe draws the map's rings with and without WebGL, and a
screenshot of each page."""
import json
import re
import sys
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build, hover, tip
from test_browser_3d import calls, gl_browser, open3d, reset_calls  # noqa: F401 (fixtures)

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from demo_rows import UNLISTED_ROWS  # noqa: E402


def demo(chart):
    """The chart's basic demo request (the maps' from the demo script)."""
    kwargs = UNLISTED_ROWS.get(chart, {}).get("basic") or json.loads(tarnwick._params_json(chart, "basic"))
    return tarnwick._tarn_call(chart, json.dumps(eval(f"dict({kwargs})")))


@pytest.mark.parametrize("name", ["choropleth", "bubble_map"])
def test_hovering_a_country_shows_its_value(chart, artifacts, name):
    page = chart.open(build(name, {"labels": ["BR", "Australia", "Atlantis"], "values": [3, 7.25, 1],
                                   "title": "Hover"}))
    page.screenshot(path=str(artifacts / f"map_{name}.png"))
    for idx, title, value in [(1, "Australia", "7.25"), (0, "BR", "3.00")]:
        hover(page, page.locator(f'path[data-idx="{idx}"]').first)
        assert tip(page) == (title, [["Valeur", value]])
    assert page.locator('path[data-idx="2"]').count() == 0


@pytest.mark.parametrize("name", ["choropleth", "bubble_map"])
def test_demo_pages_draw(chart, artifacts, name):
    page = chart.open(demo(name))
    assert page.locator("path[data-idx]").count() > 5
    page.screenshot(path=str(artifacts / f"map_{name}_demo.png"))


def outlined_rings(page):
    """Rings the globe filled and outlined in this frame (their outline colour)."""
    outlined = page.evaluate("() => window.__outlined")
    return sum(n for colour, n in outlined.items() if re.match(r"rgba\((100, 200, 150|0, 80, 40), 0\.1", colour))


def test_globe_draws_the_rings_facing_the_viewer(open3d, artifacts):
    page, _ = open3d(demo("globe"))
    page.wait_for_timeout(100)
    page.screenshot(path=str(artifacts / f"3d_globe_{open3d.kind}.png"))
    drawn = outlined_rings(page)
    assert 40 < drawn < 277
    # Turned half a turn, the other side of the world faces the viewer.
    reset_calls(page)
    box = page.locator("canvas").bounding_box()
    page.mouse.move(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)
    page.mouse.down()
    page.mouse.move(box["x"] + box["width"] / 2 + 300, box["y"] + box["height"] / 2, steps=5)
    page.mouse.up()
    page.wait_for_timeout(100)
    assert outlined_rings(page) > 20 and calls(page, "fill") > 0


def test_globe_in_another_scene_draws_no_rings(open3d):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('globe', 'basic'))})")
    page, _ = open3d(tarnwick._tarn_call("globe", json.dumps({**kwargs, "scene": "terrain"})))
    page.wait_for_timeout(100)
    assert outlined_rings(page) == 0 and calls(page, "fill") > 0
