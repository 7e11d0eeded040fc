"""Sankey diagrams in a real browser: node bars, dots, hubs, destination
bars and ring segments show the tooltip the page script builds; ribbons and
links show none."""
import json

import pytest

from browser_pages import build, point, tip

FLOWS = {"labels": ["HUB", "AAA 06:00", "BBB 18:30", "CCC 09:15"], "edges_i": [0, 0, 0], "edges_j": [1, 2, 3],
         "edges_w": [100, 200, 50]}
SLOTS = json.dumps([{"title": "Hub"}, {"title": "First", "kv": [["Share", "40%"]]}])

# The page is HTML, whose parser lowers the case of attribute names: the row
# of the beacon's data-kv-Duration reads "duration".
@pytest.mark.parametrize("request_,selector,title,rows", [
    (FLOWS, 'rect[data-idx="1"]', "Point 2", []),
    ({**FLOWS, "hover_json": SLOTS}, 'rect[data-idx="1"]', "First", [["Share", "40%"]]),
    ({**FLOWS, "variant": "sorted"}, 'rect[data-idx="3"]', "Point 4", []),
    ({**FLOWS, "variant": "matrix"}, 'circle[data-idx="0"]', "Point 1", []),
    ({**FLOWS, "variant": "matrix", "hover_json": SLOTS}, 'circle[data-idx="1"]', "First", [["Share", "40%"]]),
    ({**FLOWS, "variant": "beacon"}, 'rect[data-idx="1"]', "AAA 06:00", [["duration", "100 min"]]),
    ({**FLOWS, "variant": "beacon"}, 'rect[data-idx="3"]', "CCC 09:15", [["duration", "50 min"]]),
    ({**FLOWS, "variant": "hourglass"}, 'path[data-idx="2"]', "Point 3", []),
    ({**FLOWS, "variant": "hourglass", "hover_json": SLOTS}, 'path[data-idx="1"]', "First", [["Share", "40%"]]),
])
def test_hovering_a_mark_shows_its_tooltip(chart, artifacts, request_, selector, title, rows):
    page = chart.open(build("build_sankey", request_))
    page.mouse.move(*point(page, selector))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)
    chart.settle()
    variant = request_.get("variant", "basic")
    page.screenshot(path=str(artifacts / f"sankey_{variant}_tooltip.png"))


@pytest.mark.parametrize("variant,selector,along", [
    ("basic", 'path[data-src="0"][data-tgt="2"]', False),
    ("minimal", 'path[data-src="0"][data-tgt="1"]', False),
    ("matrix", 'path[data-src="0"][data-tgt="2"]', True),
    ("hourglass", 'path[data-src="0"][data-tgt="2"]', True),
])
def test_ribbons_and_links_show_no_tooltip(chart, variant, selector, along):
    page = chart.open(build("build_sankey", {**FLOWS, "variant": variant, "hover_json": SLOTS}))
    link = page.locator(selector)
    assert link.get_attribute("data-idx") is None
    x, y = point(page, selector, along)
    # The pointer is on the link itself, with no other mark under it.
    hits = page.evaluate("([x, y]) => document.elementsFromPoint(x, y).map(e => e.getAttribute('data-src'))", [x, y])
    assert hits[0] == "0"
    page.mouse.move(x, y)
    page.evaluate("() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    assert page.locator("#tw-tip.tw-vis").count() == 0
