"""Composed pages in a real browser: stacked and compared charts in their
frames, blended overlays, masks, stamps, particle textures and backgrounds."""
import base64
import struct
import zlib

import pytest

import tarnwick
from browser_pages import build, centre, hover, tip


def bar(values, title):
    labels = [chr(65 + i) for i in range(len(values))]
    return tarnwick.Chart(build("bar", {"labels": labels, "values": values, "title": title}))


def png(width, height, rgb):
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def frame_boxes(page):
    return [page.locator("iframe").nth(i).bounding_box() for i in range(page.locator("iframe").count())]


@pytest.mark.parametrize("method", ["hstack", "vstack"])
def test_stacked_charts_show_whole_and_stay_interactive(chart, artifacts, method):
    left, right = bar([12, 30, 22], "Sales"), bar([25, 10, 5, 40], "Costs")
    page = chart.open(str(getattr(left, method)(right, gap=12)))
    first, second = frame_boxes(page)
    if method == "hstack":
        assert first["y"] == second["y"] and second["x"] >= first["x"] + first["width"] + 12
    else:
        assert first["x"] == second["x"] and second["y"] >= first["y"] + first["height"] + 12
    for i, (box, count) in enumerate([(first, 3), (second, 4)]):
        frame = page.frame_locator("iframe").nth(i)
        frame.locator("svg rect[data-idx]").first.wait_for()
        assert frame.locator("svg rect[data-idx]").count() == count
        # The whole chart fits its frame: the x axis labels are inside it.
        label = frame.locator("svg .tw-xt").last.bounding_box()
        assert label["y"] + label["height"] <= box["y"] + box["height"]
    inner = page.frame_locator("iframe").nth(1)
    inner.locator('svg rect[data-idx="3"]').hover()
    inner.locator("#tw-tip.tw-vis").wait_for()
    assert inner.locator("#tw-tip .tw-head span").text_content() == "D"
    page.screenshot(path=str(artifacts / f"{method}.png"))


def test_stacked_page_in_a_notebook_frame_keeps_its_proportions(chart):
    top, below = bar([1, 2], "Top"), bar([3, 4], "Below")
    page = chart.open("<html><body style='width:900px'>" + top.vstack(below)._repr_html_() + "</body></html>")
    outer = page.locator("iframe").first.bounding_box()
    stacked = page.frame_locator("iframe").first
    stacked.frame_locator("iframe").nth(1).locator("svg rect[data-idx]").first.wait_for()
    # Both charts one above the other, the second one wholly within the outer frame.
    inner_second = stacked.locator("iframe").nth(1).bounding_box()
    assert inner_second["y"] + inner_second["height"] <= outer["y"] + outer["height"] + 1


def test_comparison_page_ranks_rescales_and_keeps_titles_as_text(chart, artifacts):
    a, b, c = bar([12, 30, 22, 8], "Sales"), bar([25, 10, 5, 40], "<b>Costs</b>"), bar([5, 6, 7, 8], "Misc")
    page = chart.open(str(a.compare([b, c], arrows=True, scale=True)))
    badges = page.eval_on_selector_all(
        "body > div > div > div:first-child", "ds => ds.map(d => [...d.children].map(s => s.textContent))")
    assert badges == [["#1", "<b>Costs</b>", "sum 80.00"], ["#2", "Sales", "sum 72.00 - 8.00"],
                      ["#3", "Misc", "sum 26.00 - 54.00"]]
    assert page.locator("body b").count() == 0
    marks = page.eval_on_selector_all("body > div > div[style*='padding-top:36px']", "ds => ds.map(d => d.textContent)")
    assert marks == [">", ">>>"]
    # Every chart on one scale: 40, the largest value of all, reaches the top of the plot.
    for i, values in enumerate([[25, 10, 5, 40], [12, 30, 22, 8], [5, 6, 7, 8]]):
        frame = page.frame_locator("iframe").nth(i)
        frame.locator("svg rect[data-idx]").first.wait_for()
        tw = [float(v) for v in frame.locator("svg").first.get_attribute("data-tw").split(",")]
        heights = frame.locator("svg rect[data-idx]").evaluate_all(
            "rs => rs.map(r => [parseFloat(r.getAttribute('y')), parseFloat(r.getAttribute('height'))])")
        for (y, h), v in zip(heights, values):
            assert h == pytest.approx(v / 40 * tw[3], abs=1e-6)
            assert y == pytest.approx(tw[1] + tw[3] - h, abs=1e-6)
    frame = page.frame_locator("iframe").nth(2)
    frame.locator('svg rect[data-idx="3"]').hover()
    frame.locator("#tw-tip.tw-vis").wait_for()
    page.screenshot(path=str(artifacts / "compare.png"))


def test_rescaling_leaves_pages_without_a_plot_rectangle_alone(chart):
    plain = tarnwick.Chart("<html><head></head><body><svg><rect data-idx='0' data-v='5' height='9'/></svg></body></html>")
    page = chart.open(str(plain.compare([bar([1, 2], "B")], scale=True)))
    frame = page.frame_locator("iframe").nth(1)
    frame.locator("svg rect").wait_for(state="attached")
    assert frame.locator("svg rect").get_attribute("height") == "9"


def test_overlay_blends_and_lets_the_pointer_through(chart, artifacts):
    base, other = bar([12, 30, 22, 8], "Sales"), bar([25, 10, 5, 40], "Costs")
    page = chart.open(str(base.compose(other, "multiply")))
    group = page.locator("svg > g[style*='mix-blend-mode']")
    assert group.evaluate("g => getComputedStyle(g).mixBlendMode") == "multiply"
    assert group.locator("rect[data-idx]").count() == 4
    # The base chart's bar under the overlay still answers the pointer.
    base_bar = page.locator("svg > rect[data-idx='1'], svg > g:not([style]) rect[data-idx='1']").first
    x, y = centre(base_bar)
    hit = page.evaluate("([x, y]) => document.elementFromPoint(x, y).closest('g[style*=\"mix-blend\"]') === null",
                        [x, y])
    assert hit
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    page.screenshot(path=str(artifacts / "compose.png"))


@pytest.mark.parametrize("method, args", [("mask_circle", ()), ("mask_poly", (6, 30.0)), ("mask_poly", (3, -90.0))])
def test_masks_cut_the_picture(chart, artifacts, method, args):
    page = chart.open(str(getattr(bar([12, 30, 22, 8], "Sales"), method)(*args)))
    svg = page.locator("svg").first.bounding_box()
    inside = "([x, y]) => { const e = document.elementFromPoint(x, y); return !!e && !!e.closest('svg'); }"
    # The corner of the picture is cut away, its middle is not.
    assert not page.evaluate(inside, [svg["x"] + 3, svg["y"] + svg["height"] - 3])
    assert page.evaluate(inside, [svg["x"] + svg["width"] / 2, svg["y"] + svg["height"] / 2])
    page.screenshot(path=str(artifacts / f"{method}_{len(args)}_{int(args[-1]) if args else 0}.png"))


def test_stamp_and_texture_lie_over_the_marks_without_taking_the_pointer(chart, artifacts):
    stamped = bar([12, 30, 22, 8], "Sales").flourish(0.5, seed=7, color="#334155").stamp(
        "DRAFT <1>", opacity=0.3, color="#ef4444")
    page = chart.open(str(stamped))
    text = page.locator("svg text[font-weight='900']")
    assert text.text_content() == "DRAFT <1>"
    assert page.locator("svg g.tw-flourish circle").count() == 150
    # The stamp is drawn last, over the middle bar; the bar still shows its tooltip.
    hover(page, page.locator("svg rect[data-idx='1']"))
    assert tip(page)[0] == "B"
    page.screenshot(path=str(artifacts / "stamp_flourish.png"))


def test_image_and_animated_backgrounds_lie_behind_the_drawing(chart, artifacts):
    uri = "data:image/png;base64," + base64.b64encode(png(4, 4, (200, 80, 40))).decode()
    framed = bar([3, 5], "Inside").no_background()
    page = chart.open(str(framed.image_bg(uri, 0.5).morph_bg("#0f172a", "#7c3aed", 1.0)))
    first = page.evaluate("() => { const c = document.querySelector('svg').children; return [c[0].tagName, c[1].tagName, "
                          "c[2].tagName]; }")
    assert first == ["defs", "rect", "image"]
    size = page.evaluate("() => { const i = document.querySelector('svg image'); const s = document.querySelector('svg');"
                         " return [i.getBBox().width, s.getBBox().width]; }")
    assert size[0] > 0
    # The gradient's stops keep changing colour.
    read = "getComputedStyle(document.querySelector('#tw-morph-bg stop')).stopColor"
    page.wait_for_function(f"first => {read} !== first", arg=page.evaluate(read))
    hover(page, page.locator("svg rect[data-idx='1']"))
    page.screenshot(path=str(artifacts / "backgrounds.png"))
