"""Interaction chart methods in Chromium, used as a person would: the sketch
board (draw, type, select, move, erase, save), the cross-hair, wheel zoom and
panning, the download button, the hover and selection switches, hover
highlighting (on a real plotting-library sunburst too), Shift-click ranking
inside a chart and across the charts of a composite page, and media overlays."""
import base64
import xml.etree.ElementTree as ET

import pytest

import tarnwick
from browser_pages import after_frames, build, centre

BAR = {"labels": ["a", "b", "c", "d"], "values": [10, 5, 100, 90], "title": "Sales"}
SVG_NS = "{http://www.w3.org/2000/svg}"


def bar_chart(**extra):
    return tarnwick.Chart(build("bar", {**BAR, **extra}))


def svg_box(page):
    return page.locator("svg").first.bounding_box()


def marks(page):
    return page.eval_on_selector_all(
        "#tw-draw-layer [data-tw-draw]", "els => els.map(e => [e.tagName, e.textContent, e.getAttribute('transform')])")


def tool(page, title):
    page.click(f"button[title='{title}']")


# ---- sketch board ----------------------------------------------------------------------------

@pytest.fixture
def board(chart):
    # The second copy stops at the guard: one toolbar, the first colour.
    page = chart.open(str(bar_chart().no_select().draw_tool("#00ff00").pen("#0000ff")))
    return page


def stroke(page, x, y, dx=60, dy=20):
    page.mouse.move(x, y)
    page.mouse.down()
    page.mouse.move(x + dx / 2, y + dy, steps=4)
    page.mouse.move(x + dx, y, steps=4)
    page.mouse.up()


def type_at(page, x, y, text, key):
    page.mouse.click(x, y)
    page.keyboard.type(text)
    page.keyboard.press(key)


def test_one_toolbar_and_freehand_strokes(board, artifacts):
    page = board
    assert page.locator("button[title='Draw (freehand)']").count() == 1
    assert page.input_value("input[title='Color']") == "#00ff00"
    b = svg_box(page)
    stroke(page, b["x"] + 200, b["y"] + 150)
    path = page.locator("#tw-draw-layer path[data-tw-draw='1']")
    assert path.count() == 1
    attrs = path.evaluate("p => [p.getAttribute('stroke'), p.getAttribute('stroke-width'), p.getAttribute('fill'),"
                          " p.getAttribute('stroke-linecap'), p.getAttribute('d')]")
    assert attrs[:4] == ["#00ff00", "2.5", "none", "round"]
    assert attrs[4].startswith("M") and " Q" in attrs[4]
    # The selection rectangle of the page never showed.
    assert page.evaluate("getComputedStyle(document.querySelector('.tw-sel-ov')).display") == "none"
    page.screenshot(path=str(artifacts / "interaction_draw_tool.png"))


def test_width_steps_stop_at_both_ends(board):
    page = board
    width = page.locator("button[title='Thinner'] + span")
    assert width.text_content() == "2.5px"
    for _ in range(6):
        tool(page, "Thicker")
    assert width.text_content() == "9px"
    for _ in range(9):
        tool(page, "Thinner")
    assert width.text_content() == "1px"
    b = svg_box(page)
    stroke(page, b["x"] + 100, b["y"] + 100)
    assert page.get_attribute("#tw-draw-layer path[data-tw-draw]", "stroke-width") == "1"


def test_text_enter_commits_escape_and_blank_do_not(board):
    page = board
    b = svg_box(page)
    tool(page, "Text")
    type_at(page, b["x"] + 120, b["y"] + 80, "  peak  ", "Enter")
    type_at(page, b["x"] + 120, b["y"] + 120, "   ", "Enter")
    type_at(page, b["x"] + 120, b["y"] + 160, "gone", "Escape")
    page.wait_for_timeout(250)  # past the commit on lost focus
    assert marks(page) == [["text", "peak", None]]
    text = page.locator("#tw-draw-layer text")
    assert text.evaluate("t => [t.getAttribute('font-size'), t.getAttribute('font-weight'), t.getAttribute('fill')]") \
        == ["13", "600", "#00ff00"]
    # Keys typed into the input stay there: Backspace deletes no selected mark.
    assert page.locator("input[type=text]").count() == 0


def test_select_move_delete_and_rubber_band(board):
    page = board
    b = svg_box(page)
    x, y = b["x"] + 150, b["y"] + 120
    stroke(page, x, y)
    tool(page, "Select / Move")
    # A band of at most 3 units selects nothing.
    page.mouse.move(b["x"] + 20, b["y"] + 20)
    page.mouse.down()
    page.mouse.move(b["x"] + 22, b["y"] + 22)
    page.mouse.up()
    frames = "#tw-draw-layer rect[stroke-dasharray='4 3']"
    assert page.locator(frames).count() == 0
    # Pressing on the stroke selects it; dragging moves it.
    page.mouse.move(x + 30, y + 10)
    page.mouse.down()
    page.mouse.move(x + 70, y + 40, steps=5)
    page.mouse.up()
    assert page.locator(frames).count() == 1
    moved = marks(page)[0][2]
    assert moved.startswith("translate(") and moved != "translate(0,0)"
    # A band around it selects it again after a click on empty picture.
    page.mouse.click(b["x"] + 5, b["y"] + b["height"] - 5)
    assert page.locator(frames).count() == 0
    page.mouse.move(b["x"] + 60, b["y"] + 60)
    page.mouse.down()
    page.mouse.move(b["x"] + b["width"] - 60, b["y"] + b["height"] - 40, steps=5)
    page.mouse.up()
    assert page.locator(frames).count() == 1
    # Chart marks are never selected, moved or deleted.
    bars = page.locator("svg rect[data-idx]").count()
    page.keyboard.press("Delete")
    assert marks(page) == [] and page.locator(frames).count() == 0
    assert page.locator("svg rect[data-idx]").count() == bars


def test_erase_clear_and_save(board, tmp_path):
    page = board
    b = svg_box(page)
    stroke(page, b["x"] + 100, b["y"] + 100)
    stroke(page, b["x"] + 300, b["y"] + 200)
    tool(page, "Text")
    type_at(page, b["x"] + 400, b["y"] + 60, "note & <b>", "Enter")
    tool(page, "Eraser")
    page.mouse.move(b["x"] + 130, b["y"] + 110)
    page.mouse.down()
    page.mouse.move(b["x"] + 160, b["y"] + 100, steps=3)
    page.mouse.up()
    assert [m[0] for m in marks(page)] == ["path", "text"]
    with page.expect_download() as caught:
        tool(page, "Save SVG")
    download = caught.value
    assert download.suggested_filename == "chart-annotated.svg"
    saved = tmp_path / "saved.svg"
    download.save_as(saved)
    root = ET.parse(saved).getroot()
    assert root.tag == SVG_NS + "svg"
    drawn = [e for e in root.iter() if e.get("data-tw-draw") == "1"]
    assert [e.tag for e in drawn] == [SVG_NS + "path", SVG_NS + "text"]
    assert drawn[1].text == "note & <b>"
    assert len([e for e in root.iter(SVG_NS + "rect") if e.get("data-idx")]) == 4
    bars = page.locator("svg rect[data-idx]").count()
    tool(page, "Clear all")
    assert marks(page) == [] and page.locator("svg rect[data-idx]").count() == bars


def test_toolbar_layout_collapse_and_drag(board):
    page = board
    tool(page, "Toggle layout")
    assert page.text_content("button[title='Toggle layout']") == "\u21d4"
    assert page.eval_on_selector(".tw-dr-sep", "s => [s.style.width, s.style.height]") == ["100%", "1px"]
    tool(page, "Collapse")
    assert page.text_content("button[title='Collapse']") == "\u25b8"
    assert not page.locator("button[title='Eraser']").is_visible()
    tool(page, "Collapse")
    assert page.locator("button[title='Eraser']").is_visible()
    grip = page.locator("button[title='Collapse']").locator("xpath=preceding-sibling::span")
    gx, gy = centre(grip)
    page.mouse.move(gx, gy)
    page.mouse.down()
    page.mouse.move(-500, -500, steps=3)
    page.mouse.up()
    bar = page.locator("button[title='Collapse']").locator("xpath=../..")
    assert bar.evaluate("b => [b.style.left, b.style.top, b.style.right]") == ["0px", "0px", "auto"]


# The toolbar stands above the picture, in a strip that follows its height,
# in a wide window and in one narrower than the toolbar's row of buttons
# (where it wraps them), and after it is collapsed.
@pytest.mark.parametrize("width", [1280, 300])
def test_the_toolbar_covers_none_of_the_picture(board, width):
    page = board
    page.set_viewport_size({"width": width, "height": 800})
    bar = page.locator("button[title='Collapse']").locator("xpath=../..")

    def gap():
        page.wait_for_timeout(100)  # past the strip's resizing
        return svg_box(page)["y"] - (bar.bounding_box()["y"] + bar.bounding_box()["height"])
    tall = bar.bounding_box()["height"]
    rows = page.eval_on_selector_all("button[title]:not([title='Collapse'])",
                                     "bs => new Set(bs.map(b => b.getBoundingClientRect().top)).size")
    assert gap() >= 0 and (rows > 1) == (width < 400)
    tool(page, "Collapse")
    assert bar.bounding_box()["height"] < tall and 0 <= gap() <= 12


def test_pages_without_a_picture_get_no_toolbar(chart):
    page = chart.open(str(tarnwick.Chart("<html><head></head><body><canvas id='twcv1'></canvas></body></html>")
                          .draw_tool().crosshair().zoom().pick().hover_family().group_hover_opacity(0.3)
                          .no_select().focus_mode().compare_ticker()))
    page.wait_for_timeout(800)  # past the delayed set-up of the slice focus
    page.keyboard.down("Shift")
    page.mouse.click(20, 20)
    page.keyboard.up("Shift")
    assert page.locator("button").count() == 0


# ---- interaction switches ----------------------------------------------------------------------

def test_crosshair_follows_the_pointer(chart):
    page = chart.open(str(bar_chart().crosshair()))
    b = svg_box(page)
    page.mouse.move(b["x"] + 100, b["y"] + 50)
    lines = "svg > line[stroke='#6366f1']"
    got = page.eval_on_selector_all(lines, "ls => ls.map(l => [l.style.display].concat("
                                    "['x1', 'y1', 'x2', 'y2'].map(a => Number(l.getAttribute(a)))))")
    assert got == [["", 100, 0, 100, pytest.approx(b["height"])], ["", 0, 50, pytest.approx(b["width"]), 50]]
    page.mouse.move(b["x"] + b["width"] + 50, b["y"] + b["height"] + 50)
    assert page.eval_on_selector_all(lines, "ls => ls.map(l => l.style.display)") == ["none", "none"]


PLAIN = "<html><head></head><body style='margin:0'><svg width='1000' height='500'><rect data-idx='0' " \
        "x='10' y='10' width='50' height='50'/></svg></body></html>"


def test_wheel_zoom_about_the_pointer_pan_and_restore(chart):
    page = chart.open(str(tarnwick.Chart(PLAIN).zoom()))
    view = lambda: page.get_attribute("svg", "viewBox")
    assert view() == "0 0 1000 500"
    page.mouse.move(500, 250)
    page.mouse.wheel(0, -100)
    page.wait_for_function("document.querySelector('svg').getAttribute('viewBox') !== '0 0 1000 500'")
    x, y, w, h = map(float, view().split())
    assert (x, y, w, h) == pytest.approx((60, 30, 880, 440))
    # About any other point, that point stays where it is.
    before = view()
    page.mouse.move(200, 100)
    page.mouse.wheel(0, 100)
    page.wait_for_function(f"document.querySelector('svg').getAttribute('viewBox') !== '{before}'")
    x2, y2, w2, h2 = map(float, view().split())
    assert w2 == pytest.approx(880 * 1.14)
    assert x2 + 200 / 1000 * w2 == pytest.approx(x + 200 / 1000 * w)
    # Dragging pans against the pointer, in user units.
    page.mouse.move(600, 300)
    page.mouse.down()
    page.mouse.move(650, 300, steps=2)
    page.mouse.up()
    x3 = float(view().split()[0])
    assert x3 == pytest.approx(x2 - 50 / 1000 * w2)
    page.mouse.dblclick(600, 300)
    assert view() == "0 0 1000 500"


def test_download_button_saves_the_page(chart, tmp_path):
    page = chart.open(str(bar_chart().export_button()))
    button = page.locator("button[title='Download chart']")
    with page.expect_download() as caught:
        button.click()
    download = caught.value
    assert download.suggested_filename == "chart.html"
    saved = tmp_path / "saved.html"
    download.save_as(saved)
    text = saved.read_text(encoding="utf-8")
    assert text.startswith("<!DOCTYPE html>\n<html") and "data-idx" in text


# A 3D page as far as the methods see it: the container and a recording hook.
PAGE_3D = ("<html><head></head><body><div id=\"v3\" class=\"c3w\"></div><script>window.__calls = [];"
           "window['__tw3dCfg_v3'] = function (c) { window.__calls.push(c); };</script></body></html>")


def test_download_button_of_a_3d_page_is_its_own(chart):
    page = chart.open(str(tarnwick.Chart(PAGE_3D).export_button()))
    assert page.evaluate("window.__calls") == [{"exportBtn": True}]
    assert page.locator("button[title='Download chart']").count() == 0


def tooltip_shown(page):
    page.hover("svg rect[data-idx='2']", force=True)
    after_frames(page)  # the hover is hit-tested in the next frame
    return page.evaluate("() => { const t = document.getElementById('tw-tip');"
                         " return !!t && t.classList.contains('tw-vis') && getComputedStyle(t).display !== 'none'; }")


@pytest.mark.parametrize("edit, shown", [
    (lambda c: c, True),
    (lambda c: c.hover(True), True),
    (lambda c: c.hover(False), False),
    (lambda c: c.no_hover(), False),
])
def test_hover_switches(chart, edit, shown):
    page = chart.open(str(edit(bar_chart())))
    assert tooltip_shown(page) is shown


def canvas_page():
    # Points piled on the origin, one setting the extents to 100 x 50 and one
    # alone in the middle of the plot, at pixel (412, 208) of it.
    import numpy as np
    x, y = np.zeros(3002), np.zeros(3002)
    x[3000], y[3000] = 100.0, 50.0
    x[3001], y[3001] = 50.0, 25.0
    return tarnwick._tarn_call_fast("build_line_chart", "Points", x=x, values=y)


@pytest.mark.parametrize("edit, shown", [
    (lambda c: c.hover(False), True),
    (lambda c: c.no_tooltip(), False),
])
def test_canvas_tooltips_follow_no_hover_only(still_chart_in, edit, shown):
    page = still_chart_in().open(str(edit(tarnwick.Chart(canvas_page()))))
    canvas = page.locator("canvas").first
    # The picture is kept when the canvas is replaced.
    assert page.evaluate("() => { const c = document.querySelector('canvas');"
                         " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                         " return d.some(v => v !== 0); }")
    box = canvas.bounding_box()
    page.mouse.move(box["x"] + 56 + 412, box["y"] + 36 + 208)
    page.clock.run_for(200)  # past the pointer's rest
    visible = page.evaluate("() => { const t = document.querySelector('[id^=twtip]');"
                            " return !!t && t.style.opacity === '1' && getComputedStyle(t).display !== 'none'; }")
    assert visible is shown


@pytest.mark.parametrize("times, hidden", [(0, False), (1, True), (2, True)])
def test_no_select_keeps_the_selection_rectangle_hidden(chart, times, hidden):
    c = bar_chart()
    for _ in range(times):
        c = c.no_select()
    page = chart.open(str(c))
    b = svg_box(page)
    page.mouse.move(b["x"] + 80, b["y"] + 60)
    page.mouse.down()
    page.mouse.move(b["x"] + 300, b["y"] + 200, steps=5)
    display = page.evaluate("getComputedStyle(document.querySelector('.tw-sel-ov')).display")
    page.mouse.up()
    assert (display == "none") is hidden


# ---- hover highlighting --------------------------------------------------------------------------

FAMILY = """<html><head></head><body style='margin:0'><svg width='600' height='300'>
<rect data-idx='0' data-path='a' x='0' y='0' width='100' height='40'/>
<rect data-idx='1' data-path='a/b' x='0' y='50' width='100' height='40'/>
<rect data-idx='2' data-path='ab' x='0' y='100' width='100' height='40'/>
<rect data-idx='3' data-path='c' x='0' y='150' width='100' height='40'/>
</svg></body></html>"""


def opacities(page, selector="[data-idx]"):
    return page.eval_on_selector_all(selector, "els => els.map(e => e.style.opacity)")


def test_hover_family_keeps_path_prefixes(chart):
    page = chart.open(str(tarnwick.Chart(FAMILY).hover_family()))
    page.hover("[data-path='a']")
    assert opacities(page) == ["1", "1", "1", "0.1"]
    page.hover("[data-path='a/b']")
    assert opacities(page) == ["1", "1", "0.1", "0.1"]
    page.mouse.move(500, 250)
    assert opacities(page) == ["", "", "", ""]


ICICLE = {"labels": ["Company", "Eng", "Sales", "Web", "API"], "parents": ["", "Company", "Company", "Eng", "Eng"],
          "values": [0, 0, 15, 9, 10], "title": "Teams"}


def test_hover_family_on_an_icicle(chart, artifacts):
    page = chart.open(str(tarnwick.Chart(build("icicle", ICICLE)).highlight_family()))
    # Eng keeps its parent and its two children; Sales fades.
    page.hover("rect[data-idx='1'][data-path]", force=True)
    assert opacities(page, "rect[data-idx][data-path]") == ["1", "1", "0.1", "1", "1"]
    page.hover("rect[data-idx='3'][data-path]", force=True)
    assert opacities(page, "rect[data-idx][data-path]") == ["1", "1", "0.1", "1", "0.1"]
    page.screenshot(path=str(artifacts / "interaction_hover_family_icicle.png"))


SANKEY = {"labels": ["A", "B", "C", "D", "E"], "edges_i": [0, 1, 3], "edges_j": [1, 2, 4], "edges_w": [5, 3, 2]}


def test_hover_family_keeps_a_connected_flow(chart, artifacts):
    page = chart.open(str(tarnwick.Chart(build("sankey", SANKEY)).hover_lineage()))
    # Entering node C keeps A, B and C and their links, upstream included.
    page.hover("[data-idx='2']:not([data-src])", force=True)
    kept = page.eval_on_selector_all(
        "[data-idx]:not([data-src]), [data-src][data-tgt]",
        "els => els.filter(e => e.style.opacity === '1').map(e => e.hasAttribute('data-src') ?"
        " e.getAttribute('data-src') + '>' + e.getAttribute('data-tgt') : e.getAttribute('data-idx'))")
    assert sorted(kept) == ["0", "0>1", "1", "1>2", "2"]
    page.screenshot(path=str(artifacts / "interaction_hover_family.png"))


def test_group_hover_fades_other_groups(chart):
    page = chart.open(str(bar_chart().group_hover_opacity(0.4)))
    page.hover("svg rect[data-idx='1']", force=True)
    assert opacities(page, "svg rect[data-idx]") == ["0.4", "", "0.4", "0.4"]
    page.mouse.move(1, 1)
    page.wait_for_function("[...document.querySelectorAll('svg rect[data-idx]')].every(e => e.style.opacity === '')")


@pytest.mark.parametrize("dim, faded", [(-0.2, "0.15"), (1.7, "1")])
def test_group_hover_clamps(chart, dim, faded):
    page = chart.open(str(bar_chart().hover_dim(dim)))
    page.hover("svg rect[data-idx='0']", force=True)
    assert opacities(page, "svg rect[data-idx]")[1] == faded


def sunburst_page():
    go = pytest.importorskip("plotly.graph_objects")
    fig = go.Figure(go.Sunburst(labels=["root", "A", "B", "A1", "A2", "B1"],
                                parents=["", "root", "root", "A", "A", "B"],
                                values=[0, 0, 0, 4, 3, 5]))
    fig.update_layout(width=500, height=500, margin=dict(l=0, r=0, t=0, b=0))
    return fig.to_html(include_plotlyjs=True, full_html=True)


def test_focus_mode_on_a_sunburst(still_chart_in, artifacts):
    page = still_chart_in().open(str(tarnwick.Chart(sunburst_page()).sunburst_focus()))
    page.wait_for_selector(".plotly-graph-div g.slice")
    count = page.locator("g.slice").count()
    assert count >= 3
    page.clock.run_for(800)  # the script sets up 700 ms after loading
    box = page.locator(".plotly-graph-div").bounding_box()
    # A point on an outer ring, then the slice drawn there.
    x, y = box["x"] + box["width"] / 2 + 150, box["y"] + box["height"] / 2 + 20
    page.mouse.move(x, y)
    page.clock.run_for(100)
    states = page.evaluate("""([x, y]) => {
        const hit = document.elementFromPoint(x, y);
        return [...document.querySelectorAll('g.slice')].map(s => [s.contains(hit), s.style.opacity,
            [...s.querySelectorAll(':scope > g.slicetext text')].map(t => t.style.opacity).join()]);
    }""", [x, y])
    assert [s[0] for s in states].count(True) == 1
    for hovered, opacity, labels in states:
        assert opacity == ("1" if hovered else "0.07")
        assert labels in (("1", "") if hovered else ("0", ""))
    page.screenshot(path=str(artifacts / "interaction_focus_mode.png"))
    page.mouse.move(2, 498)
    page.mouse.move(1, 499)
    page.wait_for_function("[...document.querySelectorAll('g.slice')].every(s => s.style.opacity === '1')")


def test_focus_mode_leaves_other_pages_alone(chart):
    page = chart.open(str(bar_chart().focus_mode()))
    page.wait_for_timeout(800)
    page.hover("svg rect[data-idx='0']", force=True)
    assert opacities(page, "svg rect[data-idx]") == ["", "", "", ""]


# ---- Shift-click ranking -----------------------------------------------------------------------

def shift_click(page, selector):
    page.click(selector, modifiers=["Shift"], force=True)


def badge(page):
    return page.evaluate("() => { const t = document.querySelector('#tw-pick-g text'); return t && t.textContent; }")


def test_pick_ranks_selected_marks(chart, artifacts):
    page = chart.open(str(bar_chart().pick()))
    page.click("svg rect[data-idx='0']", force=True)  # without Shift: nothing
    assert badge(page) is None
    shift_click(page, "svg rect[data-idx='1']")
    shift_click(page, "svg rect[data-idx='0']")
    assert badge(page) == "a (10.00) >>> b (5.00)"
    assert opacities(page, "svg rect[data-idx]") == ["", "", "0.18", "0.18"]
    shift_click(page, "svg rect[data-idx='2']")
    shift_click(page, "svg rect[data-idx='3']")
    assert badge(page) == "c (100.00) > d (90.00) >>> a (10.00) > b (5.00)"
    page.screenshot(path=str(artifacts / "interaction_pick.png"))
    for idx in ("2", "3", "0"):
        shift_click(page, f"svg rect[data-idx='{idx}']")
    assert badge(page) is None
    assert opacities(page, "svg rect[data-idx]") == ["0.18", "", "0.18", "0.18"]
    shift_click(page, "svg rect[data-idx='1']")
    assert opacities(page, "svg rect[data-idx]") == ["", "", "", ""]


@pytest.mark.parametrize("values, arrow", [([100, 90], ">"), ([100, 70], ">>"), ([100, 55], ">>>"), ([100, 45], ">>>")])
def test_pick_arrows(chart, values, arrow):
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": ["p", "q"], "values": values})).element_compare()))
    shift_click(page, "svg rect[data-idx='0']")
    shift_click(page, "svg rect[data-idx='1']")
    assert badge(page).split(" ")[2] == arrow


def test_pick_labels_from_the_nearest_lower_text(chart):
    page_text = ("<html><head></head><body><svg width='400' height='300' data-tw='40,20,300,200'>"
                 "<rect data-idx='0' data-v='3' x='50' y='100' width='20' height='100'/>"
                 "<rect data-idx='1' data-v='1' x='250' y='150' width='20' height='50'/>"
                 "<text x='62' y='215'>near</text><text x='100' y='60'>above the middle</text></svg></body></html>")
    page = chart.open(str(tarnwick.Chart(page_text).pick()))
    shift_click(page, "rect[data-idx='0']")
    shift_click(page, "rect[data-idx='1']")
    assert badge(page) == "near (3.00) >>> #1 (1.00)"
    # The badge sits centred above the plot.
    assert page.eval_on_selector("#tw-pick-g rect", "r => [r.getAttribute('y'), r.getAttribute('height'),"
                                 " Number(r.getAttribute('x')) + Number(r.getAttribute('width')) / 2]") == ["-8", "24", 190]


def frames_page(*charts):
    first, *rest = charts
    return first.subplot(list(rest))


def ticker(page):
    return page.evaluate("() => { const t = document.getElementById('tw-cmp-ticker');"
                         " return t && [t.style.display, t.textContent, t.children.length]; }")


@pytest.mark.parametrize("values, arrow", [([100, 90], ">"), ([100, 70], ">>"), ([100, 55], ">>"), ([100, 45], ">>>"),
                                           ([0, 0], ">")])
def test_compare_ticker_across_frames(chart, artifacts, values, arrow):
    charts = [tarnwick.Chart(build("bar", {"labels": ["x"], "values": [v], "title": t}))
              for v, t in zip(values, ("North", "South"))]
    page = chart.open(str(frames_page(charts[0].cmp_ticker(), charts[1].cmp_ticker())))
    frames = page.locator("iframe")
    assert frames.count() == 2
    page.wait_for_function("document.querySelectorAll('iframe[data-tw-cmp-score]').length === 2")
    inner = [page.frame_locator("iframe").nth(i).locator("svg") for i in range(2)]
    inner[1].click(modifiers=["Shift"], position={"x": 5, "y": 5})
    assert ticker(page)[0] == "none"
    inner[0].click(modifiers=["Shift"], position={"x": 5, "y": 5})
    shown, text, parts = ticker(page)
    order = ("North", "South") if values[0] >= values[1] else ("South", "North")
    assert (shown, text, parts) == ("block", f"{order[0]} {arrow} {order[1]}", 3)
    assert page.eval_on_selector_all("iframe.tw-cmp-sel[data-tw-cmp-sel='1']", "fs => fs.length") == 2
    if values == [100, 45]:
        page.screenshot(path=str(artifacts / "interaction_compare_ticker.png"))
    inner[1].click(modifiers=["Shift"], position={"x": 5, "y": 5})
    assert ticker(page)[0] == "none"
    assert page.eval_on_selector_all("iframe.tw-cmp-sel", "fs => fs.length") == 1


def test_compare_ticker_titles_are_text(chart):
    title = "<img src=x onerror=alert(1)>"
    charts = [tarnwick.Chart(build("bar", {"labels": ["x"], "values": [v], "title": title})) for v in (3, 1)]
    page = chart.open(str(frames_page(*charts).compare_ticker()))
    page.wait_for_function("document.querySelectorAll('iframe[data-tw-cmp-score]').length === 2")
    for i in range(2):
        page.frame_locator("iframe").nth(i).locator("svg").click(modifiers=["Shift"], position={"x": 5, "y": 5})
    assert ticker(page)[1] == f"{title} >>> {title}"
    assert page.locator("#tw-cmp-ticker img").count() == 0 and chart.dialogs == []


def test_compare_ticker_outside_a_frame_does_nothing(chart):
    page = chart.open(str(bar_chart().compare_ticker()))
    page.click("svg", modifiers=["Shift"], position={"x": 5, "y": 5})
    assert ticker(page) is None


# ---- media overlays ------------------------------------------------------------------------------

# A 2 x 2 red PNG.
RED_PNG = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==")


def test_media_overlays_paint_over_the_chart(chart, artifacts, tmp_path):
    logo = tmp_path / "logo.png"
    logo.write_bytes(RED_PNG)
    html = str(bar_chart().add_media("image", str(logo), x=0.7, y=0.05, width=0.15, height=0.2, shape="circle")
               .media("text", "Q3 < Q4 & rising", x=0.3, y=0.05, width=0.4, height=0.08, opacity=0.8))
    page = chart.open(html)
    image = page.locator("svg image")
    assert image.get_attribute("href").startswith("data:image/png;base64,")
    # The image decoded and paints over the marks, clipped to the ellipse.
    box = image.bounding_box()
    cx, cy = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
    assert page.evaluate(f"document.elementFromPoint({cx}, {cy}).tagName") == "image"
    assert page.evaluate(f"document.elementFromPoint({box['x'] + 1}, {box['y'] + 1}).tagName") != "image"
    assert page.locator("svg > g > text[font-family='-apple-system,Arial,sans-serif']").text_content() \
        == "Q3 < Q4 & rising"
    assert page.evaluate("document.querySelector('svg').lastElementChild.tagName") in ("g", "image")
    page.screenshot(path=str(artifacts / "interaction_media.png"))
