"""Icicles, treemaps and sunbursts in a real browser: the zoomable sunburst's
drill-down, way back and highlight, labels that could break its script, the
lean icicle page's colours and recolouring hook, and the tooltips of tiles,
slices, cells and voronoi items."""
import math

import numpy as np
import pytest

import tarnwick
from browser_pages import build, centre, tip as shown_tip

TREE = {"labels": ["Root", "A", "B", "A1", "A2", "B1", "B2"], "parents": ["", "Root", "Root", "A", "A", "B", "B"],
        "values": [0, 40, 30, 20, 20, 15, 15]}
# The zoomable page of TREE at 700 x 700: centre (350, 350), hole 63, ring width 86.
CX, CY, HOLE, RW = 350, 350, 63, 86


def at_polar(page, radius, angle):
    """The page point at `radius` and `angle` (radians, clockwise from 3 o'clock) around the rings' centre."""
    box = page.locator("#tw-z").bounding_box()
    return box["x"] + CX + radius * math.cos(angle), box["y"] + CY + radius * math.sin(angle)


def paths(page):
    return page.eval_on_selector_all("#tw-z g path", "ps => ps.map(p => [p.getAttribute('d'), p.getAttribute('fill-opacity')])")


def tip(page):
    page.wait_for_selector("#tw-tip.tw-vis")
    return shown_tip(page)


def arcs(d):
    return d.count(" A ")


def test_zoomable_page_drills_down_and_back(chart, artifacts):
    page = chart.open(build("sunburst", {**TREE, "variant": "zoomable"}))
    drawn = paths(page)
    assert len(drawn) == 7 and all(d for d, _ in drawn)
    assert arcs(drawn[0][0]) == 4 and arcs(drawn[1][0]) == 2  # the root is a whole ring
    # Record the click and, frame by frame, when A's outline changes: it keeps
    # changing until 680 ms after the click.
    page.evaluate("""() => { const a = document.querySelectorAll('#tw-z g path')[1]; window.changes = [];
        document.addEventListener('pointerdown', e => { window.clicked = e.timeStamp; }, true);
        let last = a.getAttribute('d');
        (function watch(now) { const d = a.getAttribute('d'); if (d !== last) { window.changes.push(now); last = d; }
          window.seen = d; requestAnimationFrame(watch); })(performance.now()); }""")
    page.mouse.click(*at_polar(page, HOLE + RW * 1.5, -math.pi / 2 + math.pi * 4 / 7))
    # A has come to fill the innermost ring, and the frame watcher has seen it
    # there, however late the frames come on a busy machine.
    page.wait_for_function(f"""() => {{ const d = document.querySelectorAll('#tw-z g path')[1].getAttribute('d');
        return d.split(' A ').length === 5 && d.startsWith('M 0.00 -{HOLE}.00') && window.seen === d; }}""")
    assert page.evaluate("window.changes[window.changes.length - 1] - window.clicked") >= 670
    zoomed = paths(page)
    assert zoomed[1][0].startswith(f"M 0.00 -{HOLE}.00")  # A fills the innermost ring
    assert [d for d, _ in zoomed[2:3] + zoomed[5:]] == ["", "", ""]  # B and its children leave the picture
    assert arcs(zoomed[3][0]) == 2 and arcs(zoomed[4][0]) == 2  # A1 and A2 share the second ring
    assert page.text_content("#tw-z g text:last-of-type") == "\u2b06"
    page.screenshot(path=str(artifacts / "sunburst_zoomable_drilled.png"))

    page.mouse.click(*at_polar(page, 0, 0))
    # Back up: every ring as first drawn, once the way back has played.
    page.wait_for_function("""want => [...document.querySelectorAll('#tw-z g path')].every(
        (p, i) => p.getAttribute('d').split(' A ').length - 1 === want[i])
        && document.querySelector('#tw-z g text:last-of-type').textContent === ''""", arg=[arcs(d) for d, _ in drawn])
    assert [arcs(d) for d, _ in paths(page)] == [arcs(d) for d, _ in drawn]
    assert page.text_content("#tw-z g text:last-of-type") == ""


def test_zoomable_hover_dims_all_but_the_line_of_descent(chart):
    page = chart.open(build("sunburst", {**TREE, "variant": "zoomable"}))
    # A1: ring 2, from 12 o'clock over 2/7 of the turn.
    page.mouse.move(*at_polar(page, HOLE + RW * 2.5, -math.pi / 2 + math.pi * 2 / 7))
    page.wait_for_function("() => document.querySelectorAll('#tw-z g path')[6].getAttribute('fill-opacity') === '0.18'")
    assert [o for _, o in paths(page)] == ["1", "1", "0.18", "1", "0.18", "0.18", "0.18"]
    page.mouse.move(*at_polar(page, HOLE + RW * 1.5, math.pi))  # over B: B and its children stay lit
    page.wait_for_function("() => document.querySelectorAll('#tw-z g path')[1].getAttribute('fill-opacity') === '0.18'")
    assert [o for _, o in paths(page)] == ["1", "0.18", "1", "0.18", "0.18", "1", "1"]


@pytest.mark.parametrize("label", ['say "hi"', "two\nlines", "</script><b>x</b>", "back\\slash", "__HC__"])
def test_labels_cannot_break_the_zoomable_script(chart, label):
    request = {**TREE, "variant": "zoomable", "labels": [label, *TREE["labels"][1:]]}
    request["parents"] = ["", label, label, "A", "A", "B", "B"]
    page = chart.open(build("sunburst", request))
    # A label wider than its ring is shown shortened, its whole text kept on it.
    texts = page.eval_on_selector_all("#tw-z g text", "ts => ts.map(t => t.getAttribute('data-tw-full') || t.textContent)")
    assert texts[0] == label and len(paths(page)) == 7


def test_lean_icicle_page_colours_and_recolours_its_cells(chart):
    n = 800
    labels = [f"n{i}" for i in range(n)]
    parents = [""] + [f"n{(i - 1) // 4}" for i in range(1, n)]
    values = np.ones(n)
    values[0] = 0  # rolled up to the largest value
    values[n - 1] = 0.5  # a leaf holding the smallest value
    html = tarnwick._tarn_call_fast("icicle", "Lean", labels=labels, parents=parents, values=values)
    page = chart.open(html)
    fills = page.eval_on_selector_all("rect.cell", "cs => Object.fromEntries(cs.map(c => [c.dataset.idx, c.getAttribute('fill')]))")
    assert fills["0"] == "#a50026" and fills[str(n - 1)] == "#313695"
    assert "#eeeeee" not in fills.values()
    hook = page.evaluate("() => Object.keys(window).find(k => k.startsWith('tw_apply_'))")
    page.evaluate(f"() => window['{hook}']([0, 5, 99999], [0, 1000, 500])")
    assert page.get_attribute('rect.cell[data-idx="0"]', "fill") == "#313695"
    assert page.get_attribute('rect.cell[data-idx="5"]', "fill") == "#a50026"
    assert page.get_attribute('rect.cell[data-idx="6"]', "fill") == fills["6"]


@pytest.mark.parametrize("name,request_,selector,title,rows", [
    ("treemap", {"labels": ["Rent", "Food"], "values": [30, 10], "parents": ["Home", "Home"]},
     'rect[data-idx="0"]', "Rent", [["Valeur", "30"], ["pct", "75.00%"], ["group", "Home"]]),
    ("sunburst", TREE, None, "A", [["Valeur", "40.00"], ["pct", "57.14%"]]),
    ("icicle", TREE, 'rect[data-idx="2"]', "B", [["Valeur", "30.00"], ["pct", "42.86%"]]),
])
def test_marks_show_the_tooltip_of_their_attributes(chart, name, request_, selector, title, rows):
    page = chart.open(build(name, request_))
    if selector is None:  # slice A of the static sunburst: ring 1, 4/7 of the turn from 12 o'clock
        box = page.locator("svg").last.bounding_box()
        r, a = 63 + 86 * 1.5, -math.pi / 2 + math.pi * 4 / 7
        page.mouse.move(box["x"] + 350 + r * math.cos(a), box["y"] + 350 + r * math.sin(a))
    else:
        page.mouse.move(*centre(page.locator(selector)))
    assert tip(page) == (title, rows)


def test_voronoi_items_show_their_own_slots(chart):
    request = {"labels": ["Laptops", "Phones", "Shirts"], "values": [40, 55, 20], "parents": ["Tech", "Tech", "Wear"],
               "categories": ["Online", "Store", "Online"], "categories2": ["", "promo", ""], "variant": "voronoi"}
    page = chart.open(build("treemap", request))
    page.mouse.move(*centre(page.locator("text", has_text="Phones")))
    assert tip(page) == ("Phones", [["Group", "Tech"], ["Category", "Store"], ["Value", "55"], ["Flag", "yes"]])


# What a label shows against: the pixels at its middle with every text taken
# away, read from a screenshot of the picture.
READ_LABELS = """() => [...document.querySelectorAll('#tw-z g text')].filter(t =>
    t.textContent !== '\\u2b06' && t.textContent !== '' && getComputedStyle(t).fill !== 'rgba(0, 0, 0, 0)').map(t => {
        const r = t.getBoundingClientRect();
        return {text: t.textContent, fill: getComputedStyle(t).fill, x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2};
    })"""


@pytest.mark.parametrize("background", ["built", "dark_bg"])
def test_zoomable_labels_read_after_a_drill_down(chart, background):
    """Under a background painted after the page was built, a label the
    drill-down draws anew reads on its slice over that ground, as it does
    on the page as built."""
    import io
    import re
    import sys
    from pathlib import Path
    from PIL import Image
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
    import text_check
    # Light branch colours, on which the labels take a dark ink.
    html = build("sunburst", {**TREE, "variant": "zoomable", "pal": "pastel"})
    if background == "dark_bg":
        html = tarnwick.Chart(html).dark_bg().html
    page = chart.open(html)
    page.mouse.click(*at_polar(page, HOLE + RW * 1.5, -math.pi / 2 + math.pi * 4 / 7))
    page.wait_for_function(f"""() => document.querySelectorAll('#tw-z g path')[1].getAttribute('d')
        .startsWith('M 0.00 -{HOLE}.00')""")
    page.wait_for_timeout(900)
    page.mouse.move(1, 1)  # off the slices: none stays lit
    page.wait_for_timeout(100)
    labels = page.evaluate(READ_LABELS)
    # A, now on the innermost ring (its parent gone from under it), and A1
    # and A2 on the second.
    assert sorted(t["text"] for t in labels) == ["A", "A1", "A2"], labels
    page.add_style_tag(content="#tw-z text{visibility:hidden!important}")
    shot = Image.open(io.BytesIO(page.screenshot())).convert("RGB")
    low = []
    for t in labels:
        behind = shot.getpixel((round(t["x"]), round(t["y"])))
        ink = [float(v) for v in re.findall(r"[\d.]+", t["fill"])]
        ratio = text_check.contrast(text_check.over(ink[:3], ink[3] if len(ink) > 3 else 1.0, behind), behind)
        if ratio < text_check.LEAST_CONTRAST:
            low.append(f"{t['text']} {t['fill']} on {behind}: {ratio:.2f}")
    assert low == [], low
