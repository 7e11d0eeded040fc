"""Sankey diagrams in a real browser: hovering a node (a bar, a dot, a hub, a
destination bar, a ring segment) shows its name and the flow through it, and
hovering a ribbon or a link shows its two ends and its weight, on every
variant; a caller's hover slot for a node takes the place of its card."""
import json

import pytest

from browser_pages import build, point, tip

FLOWS = {"labels": ["HUB", "AAA 06:00", "BBB 18:30", "CCC 09:15"], "edges_i": [0, 0, 0], "edges_j": [1, 2, 3],
         "edges_w": [100, 200, 50]}
SLOTS = json.dumps([{"title": "Hub"}, {"title": "First", "kv": [["Share", "40%"]]}])
# Long accented and right-to-left names, which the picture may cut but the
# card names whole, and flows far apart in size.
PLANT = "Nh\u00e0 m\u00e1y \u0111i\u1ec7n Ph\u00fa M\u1ef9 (kh\u1ed1i 4)"
CITY = "Th\u00e0nh ph\u1ed1 H\u1ed3 Ch\u00ed Minh \u2014 khu c\u00f4ng nghi\u1ec7p"
RTL = "\u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd"
HOSTILE = {"labels": [PLANT, CITY, RTL], "edges_i": [0, 0], "edges_j": [1, 2], "edges_w": [1e12, 0.25]}


# The page is HTML, whose parser lowers the case of attribute names: the row
# of the beacon's data-kv-Duration reads "duration".
@pytest.mark.parametrize("request_,selector,title,rows", [
    (FLOWS, 'rect[data-idx="1"]', "AAA 06:00", [["total", "100"]]),
    (FLOWS, 'rect[data-idx="0"]', "HUB", [["total", "350"]]),
    ({**FLOWS, "hover_json": SLOTS}, 'rect[data-idx="1"]', "First", [["Share", "40%"]]),
    ({**FLOWS, "variant": "sorted"}, 'rect[data-idx="3"]', "CCC 09:15", [["total", "50"]]),
    ({**FLOWS, "variant": "minimal"}, 'rect[data-idx="2"]', "BBB 18:30", [["total", "200"]]),
    ({**FLOWS, "variant": "gapped"}, 'rect[data-idx="2"]', "BBB 18:30", [["total", "200"]]),
    ({**FLOWS, "variant": "ribbon"}, 'rect[data-idx="2"]', "BBB 18:30", [["total", "200"]]),
    ({**FLOWS, "variant": "matrix"}, 'circle[data-idx="0"]', "HUB", [["total", "350"]]),
    ({**FLOWS, "variant": "matrix"}, 'circle[data-idx="2"]', "BBB 18:30", [["total", "200"]]),
    ({**FLOWS, "variant": "matrix", "hover_json": SLOTS}, 'circle[data-idx="1"]', "First", [["Share", "40%"]]),
    ({**FLOWS, "variant": "beacon"}, 'rect[data-idx="1"]', "AAA 06:00", [["duration", "100 min"]]),
    ({**FLOWS, "variant": "beacon"}, 'rect[data-idx="3"]', "CCC 09:15", [["duration", "50 min"]]),
    ({**FLOWS, "variant": "hourglass"}, 'path[data-idx="2"]', "BBB 18:30", [["total", "200"]]),
    ({**FLOWS, "variant": "hourglass"}, 'circle[data-idx="0"]', "HUB", [["total", "350"]]),
    ({**FLOWS, "variant": "hourglass", "hover_json": SLOTS}, 'path[data-idx="1"]', "First", [["Share", "40%"]]),
    (HOSTILE, 'rect[data-idx="0"]', PLANT, [["total", "1000000000000.25"]]),
    (HOSTILE, 'rect[data-idx="1"]', CITY, [["total", "1000000000000"]]),
    (HOSTILE, 'rect[data-idx="2"]', RTL, [["total", "0.25"]]),
])
def test_hovering_a_node_names_it_and_its_flow(chart, artifacts, request_, selector, title, rows):
    page = chart.open(build("build_sankey", request_))
    page.mouse.move(*point(page, selector))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)
    chart.settle()
    variant = request_.get("variant", "basic")
    page.screenshot(path=str(artifacts / f"sankey_{variant}_tooltip.png"))


# Ribbon k of a picture of n nodes is mark n + k: the second edge (HUB to
# BBB 18:30) of the four-node flows is mark 5 on every variant.
@pytest.mark.parametrize("request_,along,title,rows", [
    (FLOWS, False, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "minimal"}, False, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "sorted"}, False, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "gapped"}, False, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "ribbon"}, False, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "matrix", "hover_json": SLOTS}, True, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "hourglass"}, True, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    ({**FLOWS, "variant": "beacon"}, True, "HUB \u2192 BBB 18:30", [["weight", "200"]]),
    (HOSTILE, False, f"{PLANT} \u2192 {CITY}", [["weight", "1000000000000"]]),
])
def test_hovering_a_ribbon_names_its_ends_and_weight(chart, artifacts, request_, along, title, rows):
    n = len(request_["labels"])
    selector = f'path[data-idx="{n + (1 if request_ is not HOSTILE else 0)}"]'
    page = chart.open(build("build_sankey", request_))
    x, y = point(page, selector, along)
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)
    chart.settle()
    variant = request_.get("variant", "basic")
    page.screenshot(path=str(artifacts / f"sankey_{variant}_ribbon_tooltip.png"))


# Names a page must carry whole through its markup and its script: quotes,
# markup characters, a long accented name, a right-to-left one and an empty
# one; the last node only receives.
NAMED = {"labels": ['O\'Neil "R&D" <lab> &amp;', PLANT * 2, RTL, "", "x < y & z"],
         "edges_i": [0, 0, 1, 3, 2], "edges_j": [1, 4, 2, 4, 4], "edges_w": [3, 1e-9, 2, 4, 1e12]}


@pytest.mark.parametrize("variant", ["basic", "minimal", "matrix", "hourglass"])
def test_every_ribbon_is_named_by_its_two_ends(chart, variant):
    """Each ribbon drawn, focused from the keyboard, shows "source -> target"
    and its weight, and its accessible name says the same."""
    page = chart.open(build("build_sankey", {**NAMED, "variant": variant}))
    shown = page.evaluate("""() => Array.from(document.querySelectorAll('svg [data-src][data-tgt]')).map(m => {
        m.focus(); const t = document.getElementById('tw-tip');
        return [+m.getAttribute('data-idx'), m.getAttribute('aria-label'),
                t.querySelector('.tw-head span').textContent, t.querySelector('.tw-val').textContent]; })""")
    labels, n = NAMED["labels"], len(NAMED["labels"])
    assert shown, "the picture draws no ribbon"
    for idx, aria, title, weight in shown:
        k = idx - n
        name = f"{labels[NAMED['edges_i'][k]]} \u2192 {labels[NAMED['edges_j'][k]]}"
        assert (title, aria) == (name, name.strip())
        assert float(weight) == NAMED["edges_w"][k]
