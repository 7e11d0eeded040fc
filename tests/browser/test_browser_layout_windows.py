"""Layout methods on pages made of frames and on the dashboard, and in windows
smaller than the picture, as a person sees them: a caption leaves every frame
of a comparison, tab or stack page at its size; padding and scale leave the
dashboard where it stands in a narrow window; a picture made taller than a
window can be scrolled to."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo_dashboard  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

QUARTERS = [("Q1", [14, 9, 11]), ("Q2", [8, 12, 15]), ("Q3", [16, 10, 7])]


def bars(title, values):
    return tarnwick.Chart(build("bar", {"labels": ["north", "south", "east"], "values": values, "title": title}))


def frame_pages():
    q1, q2, q3 = (bars(t, v) for t, v in QUARTERS)
    return {
        "compare": q1.compare([q2, q3]),
        "tabs": q1.tab_group("quarters").compare([q2.tab_group("quarters")]),
        "hstack": q1.hstack(q2),
        "vstack": q1.vstack(q2),
    }


# Every frame's box on the page.
FRAMES = "() => [...document.querySelectorAll('iframe')].map(f => { const r = f.getBoundingClientRect(); " \
         "return [r.x, r.y, r.width, r.height]; })"


@pytest.mark.parametrize("kind", ["compare", "tabs", "hstack", "vstack"])
def test_a_caption_leaves_every_frame_at_its_size(chart, artifacts, kind):
    page = frame_pages()[kind]
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    before = chart.open(str(page)).evaluate(FRAMES)
    shown = chart.open(str(page.caption("Orders by region")), "captioned.html")
    shown.screenshot(path=str(artifacts / f"caption_{kind}.png"))
    after = shown.evaluate(FRAMES)
    assert len(after) == len(before) > 1
    for b, a in zip(before, after):
        # Each frame keeps its width and height (the browser's default frame is 300 x 150).
        assert a[2] == pytest.approx(b[2], abs=1) and a[3] == pytest.approx(b[3], abs=1), (b, a)
    # The page's caption stands under the frames, across the middle of the page.
    cap = shown.evaluate("() => { const r = document.body.querySelector(':scope > div > .tw-caption')"
                         ".getBoundingClientRect(); return [r.x + r.width / 2, r.y]; }")
    assert cap[0] == pytest.approx(700, abs=2)
    assert cap[1] >= max(b[1] + b[3] for b in after if b[3] > 0) - 1


@pytest.mark.parametrize("window", [(800, 600), (1100, 700), (1920, 1080)])
@pytest.mark.parametrize("call", [lambda c: c.padding(24), lambda c: c.scale(1.5), lambda c: c.scale(0.8)],
                         ids=["padding", "scale_up", "scale_down"])
def test_padding_and_scale_leave_the_dashboard_where_it_stands(chart, artifacts, window, call):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = demo_dashboard.dashboard().build()
    shown = chart.open(str(page))
    where = shown.evaluate("() => { const r = document.getElementById('tw-canvas-root').getBoundingClientRect(); "
                           "return [r.x, r.y, r.width, r.height]; }")
    changed = chart.open(str(call(page)), "changed.html")
    changed.screenshot(path=str(artifacts / f"dashboard_{window[0]}x{window[1]}.png"))
    now = changed.evaluate("() => { const r = document.getElementById('tw-canvas-root').getBoundingClientRect(); "
                           "return [r.x, r.y, r.width, r.height, scrollX, scrollY]; }")
    assert now[:4] == pytest.approx(where, abs=0.5)
    # Fitted to the window, whole: nothing to scroll to.
    assert now[0] >= -0.5 and now[0] + now[2] <= window[0] + 0.5 and now[4:] == [0, 0]


REQUESTS = {stem: (builder, request) for stem, builder, request in demo_pages(["chord"])}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# Every ribbon, arc and label of the chord that lies past the window's bottom edge.
CUT = """() => [...document.querySelectorAll('svg [data-idx], svg text')].map(e => e.getBoundingClientRect())
    .filter(r => r.width > 0 && r.height > 0 && r.bottom > innerHeight + 1).length"""


@pytest.mark.parametrize("call", [lambda c: c.width(700), lambda c: c.height(1400),
                                  lambda c: c.size(width=700, height=1300)], ids=["width", "height", "size"])
def test_a_picture_taller_than_the_window_can_be_scrolled_to(chart, artifacts, call):
    chart.page.set_viewport_size({"width": 800, "height": 600})
    page = chart.open(str(call(gallery("chord_demo_bipartite"))))
    assert page.evaluate(CUT) > 0
    # The wheel takes the window down to the picture's bottom edge.
    page.mouse.move(400, 300)
    page.mouse.wheel(0, 4000)
    page.wait_for_function("() => scrollY > 0")
    page.wait_for_timeout(300)
    assert page.evaluate(CUT) == 0
    page.screenshot(path=str(artifacts / "tall_chord_scrolled.png"))


GALLERY = {stem: (builder, request) for stem, builder, request in demo_pages(["facet", "joint", "hive", "radar3d",
                                                                             "circos"])}


def demo(stem):
    if stem == "dashboard":
        return demo_dashboard.dashboard().build()
    builder, request = GALLERY.get(stem) or REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# Where each caption of the page stands, in the window, and whether it is the
# element a person sees at its middle (nothing clips or covers it).
CAPTIONS = """() => [...document.querySelectorAll('.tw-caption')].map(d => { const r = d.getBoundingClientRect();
    const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return {box: [r.left, r.top, r.right, r.bottom], seen: hit === d}; })"""


@pytest.mark.parametrize("window", [(800, 600), (1400, 1000)])
@pytest.mark.parametrize("stem", ["facet_demo_basic", "facet_demo_many_facets", "joint_demo_basic", "dashboard",
                                  "hive_demo_basic", "radar3d_demo_basic"])
def test_a_caption_stands_once_whole_under_the_page(chart, artifacts, stem, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    shown = chart.open(str(demo(stem).caption("Source: depot ledgers, counted by hand each Friday")), "captioned.html")
    # The charts a page embeds in frames carry no caption of their own.
    for frame in shown.frames[1:]:
        assert frame.evaluate("() => document.querySelectorAll('.tw-caption').length") == 0, frame.url
    # The window takes a person down to the caption, where one page would not show it whole.
    below = shown.evaluate("() => document.querySelector('.tw-caption').getBoundingClientRect().bottom - innerHeight")
    if below > 0:
        shown.mouse.move(window[0] / 2, window[1] / 2)
        shown.mouse.wheel(0, below + 20)
        shown.wait_for_timeout(300)
    shown.screenshot(path=str(artifacts / f"caption_{stem}_{window[0]}x{window[1]}.png"))
    (cap,) = shown.evaluate(CAPTIONS)
    left, top, right, bottom = cap["box"]
    assert cap["seen"] and left >= -0.5 and right <= window[0] + 0.5 and top >= -0.5 and bottom <= window[1] + 0.5, cap
    # Its text stands across the middle of the frames it captions (of the part
    # the window shows, past the page's margin), or of the window on a page
    # that centres its picture.
    mid, under = shown.evaluate("""() => { const r = document.createRange();
        r.selectNodeContents(document.querySelector('.tw-caption')); const b = r.getBoundingClientRect();
        const f = [...document.querySelectorAll('iframe')].map(e => e.getBoundingClientRect());
        const under = f.length ? (Math.max(0, Math.min(...f.map(x => x.left))) +
                                  Math.min(innerWidth, Math.max(...f.map(x => x.right)))) / 2 : innerWidth / 2;
        return [b.x + b.width / 2, under]; }""")
    assert mid == pytest.approx(under, abs=10)


@pytest.mark.parametrize("window", [(800, 600), (1400, 1000), (1920, 1080)])
def test_a_caption_leaves_the_dashboard_where_it_stands(chart, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = demo_dashboard.dashboard().build()
    root = "() => { const r = document.getElementById('tw-canvas-root').getBoundingClientRect(); " \
           "return [r.x, r.y, r.width, r.height]; }"
    where = chart.open(str(page)).evaluate(root)
    shown = chart.open(str(page.caption("Source: depot ledgers")), "captioned.html")
    assert shown.evaluate(root) == pytest.approx(where, abs=0.5)
    # The caption stands right under the picture as drawn, scaled to the window.
    (cap,) = shown.evaluate(CAPTIONS)
    assert cap["seen"] and where[1] + where[3] <= cap["box"][1] <= where[1] + where[3] + 12


def fast_heatmap(side=50):
    # The compact page of a large matrix (past 40 rows), which sets its picture at
    # its own width rather than the window's.
    return tarnwick.Chart(tarnwick._tarn_call_fast(
        "heatmap", "A matrix", labels=[f"row {i}" for i in range(side)], values=[(i * 7 % 11) / 10 for i in
                                                                                  range(side * side)],
        col_labels=[f"col {j}" for j in range(side)]))


# Every text of the page with its box in the document (the window's scroll added).
TEXTS = """() => [...document.querySelectorAll('svg text')].map(e => e.getBoundingClientRect())
    .filter(r => r.width > 0 && r.height > 0).map(r => [r.left + scrollX, r.top + scrollY, r.right + scrollX,
    r.bottom + scrollY])"""


@pytest.mark.parametrize("stem, call", [
    ("heatmap", lambda c: c.width(1100).height(640)),
    ("heatmap", lambda c: c.height(640).width(1100)),
    ("heatmap", lambda c: c.width(1100)),
    ("circos_demo_basic", lambda c: c.width(1100)),
    ("chord_demo_bipartite", lambda c: c.width(1100)),
], ids=["heatmap_width_height", "heatmap_height_width", "heatmap_width", "circos_width", "chord_width"])
def test_a_picture_made_larger_than_the_window_can_be_scrolled_to_every_label(chart, artifacts, stem, call):
    chart.page.set_viewport_size({"width": 800, "height": 600})
    page = chart.open(str(call(fast_heatmap() if stem == "heatmap" else demo(stem))))
    texts = page.evaluate(TEXTS)
    assert texts
    # Nothing stands past the window's top or left edge, where no scrolling reaches.
    assert min(t[0] for t in texts) >= -1 and min(t[1] for t in texts) >= -1
    # The wheel takes the window to the picture's far corner: every text lies
    # wholly in the window either where the page opens or there.
    page.mouse.move(400, 300)
    page.mouse.wheel(0, 4000)
    page.mouse.wheel(4000, 0)
    page.wait_for_timeout(300)
    page.screenshot(path=str(artifacts / f"larger_{stem}_scrolled.png"))
    at = page.evaluate("() => [scrollX, scrollY]")

    def seen(t, x, y):  # within two pixels (a glyph's antialiasing)
        return t[0] >= x - 2 and t[2] <= x + 802 and t[1] >= y - 2 and t[3] <= y + 602

    assert [t for t in texts if not seen(t, 0, 0) and not seen(t, *at)] == []


@pytest.mark.parametrize("first", ["caption", "scale"])
def test_a_captioned_picture_made_wider_than_the_window_can_be_scrolled_to_whole(chart, first):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    page = tarnwick.Chart(build("bar", {"labels": ["north", "south", "east"], "values": [12, 30, 21],
                                        "title": "Crates", "y_label": "units", "width": 1100}))
    page = page.caption("Source: depot ledgers").scale(1.5) if first == "caption" else \
        page.scale(1.5).caption("Source: depot ledgers")
    shown = chart.open(str(page), "captioned.html")
    # Nothing of the picture stands left of the page, where no scrolling reaches.
    left = shown.evaluate("() => Math.min(...[...document.querySelectorAll('svg *')].map(e => "
                          "e.getBoundingClientRect()).filter(r => r.width > 0).map(r => r.left + scrollX))")
    assert left >= -0.5
