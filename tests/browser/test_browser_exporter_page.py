"""The exporter page's script in a real browser, on a page built through the C
interface: tooltips, drag selection, Escape, the reset button and the zoom
buttons with their floor."""
import ctypes
import json

import pytest

import tarnwick

LIB = ctypes.CDLL(tarnwick.__file__)
LIB.tarn_html_export_create.restype = ctypes.c_void_p
LIB.tarn_html_export_create.argtypes = [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint8]
LIB.tarn_html_export_set_svg.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
LIB.tarn_html_export_set_data.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                                          ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
LIB.tarn_html_export_build.restype = ctypes.c_void_p
LIB.tarn_html_export_build.argtypes = [ctypes.c_void_p]
LIB.tarn_html_export_free.argtypes = [ctypes.c_void_p]
LIB.tarn_free_html.argtypes = [ctypes.c_void_p]

# Five marks in a row, each 80 x 80 in a 500 x 100 picture.
SVG = ('<svg viewBox="0 0 500 100" xmlns="http://www.w3.org/2000/svg">'
       + "".join(f'<rect data-index="{i}" x="{i * 100 + 10}" y="10" width="80" height="80" fill="#4a8"/>'
                 for i in range(5))
       + "</svg>")
LONG = "x" * 100
HOVER = {"0": {"fields": [["k", "v"], ["long", LONG], ["empty", ""], ["zero", 0], ["num", 5], ["odd"]]}}


def exporter_page(labels, values, hover=None):
    e = LIB.tarn_html_export_create(800, 600, b"Exported", 0)
    try:
        LIB.tarn_html_export_set_svg(e, SVG.encode())
        n = len(labels)
        LIB.tarn_html_export_set_data(e, (ctypes.c_char_p * n)(*[s.encode() for s in labels]),
                                      (ctypes.c_double * n)(*values), n)
        ptr = LIB.tarn_html_export_build(e)
        try:
            page = ctypes.string_at(ptr).decode()
        finally:
            LIB.tarn_free_html(ptr)
    finally:
        LIB.tarn_html_export_free(e)
    if hover is not None:
        # No export sets hover data; the page's state object carries it as a
        # caller's own page edit would.
        page = page.replace('"hover_data":{}', '"hover_data":' + json.dumps(hover), 1)
    return page


LABELS = ["<b>first</b>", "second", "third", "fourth", "fifth"]


def mark(page, i):
    return page.locator(f'svg rect[data-index="{i}"]').first


def centre(locator):
    box = locator.bounding_box()
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


def shown(page):
    return page.eval_on_selector_all("svg [data-index]", "els => els.map(e => e.style.display !== 'none')")


def drag(page, start, end):
    page.mouse.move(*start)
    page.mouse.down()
    page.mouse.move((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    page.mouse.move(*end)
    page.mouse.up()


def test_tooltip_rows_are_text(chart, artifacts):
    page = chart.open(exporter_page(LABELS, [3, 1, 2, 4, 5], HOVER))
    x, y = centre(mark(page, 0))
    page.mouse.move(x, y)
    page.wait_for_selector(".tooltip.visible")
    lines = page.eval_on_selector_all(".tooltip > div > *", "els => els.map(e => e.textContent)")
    assert lines == ["<b>first</b>", "Value: 3.00", "k: v", "long: " + "x" * 77 + "..."]
    assert page.locator(".tooltip b").count() == 0
    box = page.locator(".tooltip").bounding_box()
    assert box["y"] + box["height"] <= y  # above the mark
    page.screenshot(path=str(artifacts / "exporter_tooltip.png"))
    page.mouse.move(5, 5)
    page.wait_for_selector(".tooltip:not(.visible)", state="attached")


def test_drag_selection_reset_and_escape(chart):
    page = chart.open(exporter_page(LABELS, [1, 2, 3, 4, 5]))
    assert shown(page) == [True] * 5
    x1, y1 = centre(mark(page, 1))
    x2, y2 = centre(mark(page, 2))
    drag(page, (x1, y1 - 5), (x2, y2 + 5))
    assert shown(page) == [False, True, True, False, False]
    assert page.locator("button", has_text="Reset Selection").is_visible()
    page.locator("button", has_text="Reset Selection").click()
    assert shown(page) == [True] * 5
    assert not page.locator("button", has_text="Reset Selection").is_visible()

    drag(page, (x1, y1), (x1 + 4, y1 + 40))  # 4 px wide: no selection
    assert shown(page) == [True] * 5
    svg_box = page.locator("svg").first.bounding_box()
    drag(page, (svg_box["x"] + 1, svg_box["y"] + 1), (x1 - 60, svg_box["y"] + 6))  # over no mark
    assert shown(page) == [True] * 5

    page.mouse.move(x1, y1)
    page.mouse.down()
    page.mouse.move(x2, y2)
    page.keyboard.press("Escape")
    page.mouse.up()
    assert shown(page) == [True] * 5
    assert page.eval_on_selector(".selection-rect", "e => e.style.display") == "none"


def test_marks_beyond_the_labels_start_hidden(chart):
    page = chart.open(exporter_page(LABELS[:3], [1, 2, 3]))
    assert shown(page) == [True, True, True, False, False]
    x0, y0 = centre(mark(page, 0))
    x2, y2 = centre(mark(page, 2))
    drag(page, (x0, y0), (x2, y2 + 5))
    page.locator("button", has_text="Reset Selection").click()
    assert shown(page) == [True, True, True, False, False]


def view_width(page):
    return float(page.eval_on_selector("svg", "s => s.getAttribute('viewBox')").split()[2])


def press(page, call):
    """Clicks a zoom button as a person does: the controls only take the
    pointer while it is over the chart."""
    page.hover(".chart-container")
    page.click(f"button[onclick='{call}']")


def test_zoom_buttons_and_floor(chart):
    page = chart.open(exporter_page(LABELS, [1, 2, 3, 4, 5]))
    press(page, "zi()")
    assert view_width(page) == pytest.approx(500 / 1.2)
    press(page, "zr()")
    assert page.eval_on_selector("svg", "s => s.getAttribute('viewBox')") == "0 0 500 100"
    for _ in range(12):
        press(page, "zo()")
    assert view_width(page) == pytest.approx(500 / 1.2 ** -12)
    press(page, "zo()")
    assert view_width(page) == pytest.approx(5000)
    press(page, "zo()")
    assert view_width(page) == pytest.approx(5000)
    press(page, "of()")
    assert chart.dialogs == ["Fullscreen not implemented"]


def test_page_without_a_picture(chart):
    e = LIB.tarn_html_export_create(800, 600, b"Empty", 0)
    try:
        ptr = LIB.tarn_html_export_build(e)
        html = ctypes.string_at(ptr).decode()
        LIB.tarn_free_html(ptr)
    finally:
        LIB.tarn_html_export_free(e)
    # The page's own modal holds an svg; with no picture of the caller's, it is the first.
    page = chart.open(html)
    assert page.locator(".tooltip").count() == 1
