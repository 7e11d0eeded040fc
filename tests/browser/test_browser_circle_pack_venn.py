"""Circle packing and Venn diagrams in a real browser: the tooltips of nested
circles and Venn sets (the request's slots), of swarm circles and automated
hexagons, and of matrix circles (built per mark); the exclusive variant's
masks; and one title per page."""
import io
import json

import pytest
from PIL import Image

from browser_pages import build, centre, tip

ROOT = "Root"
NESTED = {"labels": ["Root", "A", "B", "A1", "A2"], "parents": ["", "Root", "Root", "A", "A"],
          "values": [0, 40, 30, 20, 20],
          "hover_json": json.dumps([{"title": f"slot {i}", "kv": [["node", str(i)]]} for i in range(5)])}
SETS = {"labels": ["Set A", "Set B", "Set C"], "values": [40, 30, 20],
        "hover_json": json.dumps([{"title": f"set slot {i}"} for i in range(3)])}
SWARM = {"labels": ["feat::0::a1f3::2024-01-03::ana::Add search", "fix::1::b7c2::2024-01-09::bot::Bump pins"],
         "parents": ["2024-01", "2024-01"], "values": [420, 35], "variant": "swarm"}
MATRIX = {"labels": ["Atlas", "Beacon"], "parents": ["Europe", "Asia"], "categories": ["LEO", "GEO"],
          "values": [1200, 4100], "categories2": ["Science", "Telecom"], "symbols": ["star", "diamond"],
          "color_values": [2019, 2012], "variant": "matrix"}


def hover_at(page, x, y):
    box = page.locator("svg").first.bounding_box()
    page.mouse.move(box["x"] + x, box["y"] + y)
    page.wait_for_selector("#tw-tip.tw-vis")
    return tip(page)


@pytest.mark.parametrize("variant", ["basic", "outlined", "leaf_focus"])
def test_a_nested_circle_shows_its_request_slot(chart, artifacts, variant):
    page = chart.open(build("circle_pack", {**NESTED, "variant": variant}))
    circle = page.locator('circle[data-idx="3"]')
    if variant == "outlined":  # a ring without fill answers on its outline
        box = circle.bounding_box()
        page.mouse.move(box["x"] + box["width"] / 2, box["y"] + box["height"] - 0.5)
    else:
        page.mouse.move(*centre(circle))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == ("slot 3", [["node", "3"]])
    page.screenshot(path=str(artifacts / f"circle_pack_{variant}_tooltip.png"))


def test_a_venn_set_shows_its_request_slot(chart, artifacts):
    page = chart.open(build("venn", SETS))
    # A point inside set A only (its circle: centre 213, 243, radius 134).
    assert hover_at(page, 120, 250) == ("set slot 0", [])
    page.screenshot(path=str(artifacts / "venn_basic_tooltip.png"))


def test_swarm_circles_and_hexagons_show_their_commits(chart, artifacts):
    page = chart.open(build("circle_pack", SWARM))
    page.mouse.move(*centre(page.locator('circle[data-idx="0"]')))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == ("Add search", [["Type", "Feature"], ["Group", "2024-01"], ["Day", "2024-01-03"],
                                        ["Hash", "a1f3"], ["Author", "ana"], ["Lines changed", "420"]])
    page.mouse.move(0, 0)
    page.mouse.move(*centre(page.locator('polygon[data-idx="1"]')))
    page.wait_for_function("() => document.querySelector('#tw-tip .tw-head span')?.textContent === 'Bump pins'")
    assert tip(page)[1][-2:] == [["Lines changed", "35"], ["Automated", "yes"]]
    page.screenshot(path=str(artifacts / "circle_pack_swarm_tooltip.png"))


def test_a_matrix_circle_shows_its_item(chart, artifacts):
    page = chart.open(build("circle_pack", MATRIX))
    page.mouse.move(*centre(page.locator('g[data-idx="1"] circle')))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == ("Beacon", [["Region", "Asia"], ["Orbit", "GEO"], ["Category", "Telecom"],
                                    ["Class", "Diamond"], ["Mass", "4100 kg"], ["Launch", "2012"]])
    page.screenshot(path=str(artifacts / "circle_pack_matrix_tooltip.png"))


def test_exclusive_masks_leave_strong_colour_only_where_a_circle_stands_alone(chart, artifacts):
    page = chart.open(build("venn", {"labels": ["A", "B"], "variant": "exclusive", "palette": [0xFF0000, 0x0000FF]}))
    box = page.locator("svg").first.bounding_box()
    shot = Image.open(io.BytesIO(page.screenshot(path=str(artifacts / "venn_exclusive.png")))).convert("RGB")

    def colour(x, y):
        return shot.getpixel((round(box["x"] + x), round(box["y"] + y)))

    # Circles of radius 133.92 at x 206.34 and 353.66, y 210.
    alone_a, overlap, alone_b = colour(100, 210), colour(280, 210), colour(460, 210)
    assert alone_a[0] > 150 and alone_a[1] < 110 and alone_a[2] < 110  # strong red
    assert alone_b[2] > 150 and alone_b[0] < 110 and alone_b[1] < 110  # strong blue
    assert min(overlap) > 170  # both faint: close to white


# The flat picture carries no heading: its title is the page's alone.
@pytest.mark.parametrize("family,request_,shown", [
    ("circle_pack", NESTED, 1), ("circle_pack", {**NESTED, "variant": "flat"}, 0),
    ("circle_pack", {**NESTED, "variant": "bubble"}, 1), ("circle_pack", SWARM, 1), ("circle_pack", MATRIX, 1),
    ("venn", SETS, 1), ("venn", {**SETS, "variant": "exclusive"}, 1)])
def test_the_title_is_shown_once(chart, family, request_, shown):
    page = chart.open(build(family, {**request_, "title": "Shown once"}))
    visible = page.evaluate("""() => [...document.querySelectorAll('svg text')]
        .filter(t => t.textContent === 'Shown once' && t.getBBox().width > 0).length""")
    assert visible == shown
