"""The size methods and the padding in a real browser, on the gallery's pages
as a person sees them in a 1400 x 1000 window: a resized picture (drawn
with or without a viewBox) shows its whole drawing at the new size, in
proportion, rather than cut at its new edges; a dashboard's layer is left as it is; a padded chart
that passes the window can be scrolled to, and one held to the window's
width shows its drawing whole."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo_dashboard  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

REQUESTS = {stem: (builder, request) for stem, builder, request in demo_pages(
    ["arc_diagram", "circle_pack", "sunburst", "plot_web", "chord", "lollipop", "correlogram", "hive", "parcats"])}
WINDOW = {"width": 1400, "height": 1000}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# The picture's box on screen and the boxes of what it draws (marks and
# texts), in the window's pixels, and how much of each lies in the picture.
DRAWN = """() => {
    const svg = document.querySelector('svg'), r = svg.getBoundingClientRect();
    const shown = [...svg.querySelectorAll('[data-idx], text')].map(e => e.getBoundingClientRect())
        .filter(b => b.width > 0 && b.height > 0);
    const box = b => [b.left, b.top, b.right, b.bottom];
    return {svg: box(r), els: shown.map(box)};
}"""


def drawn(page):
    return page.evaluate(DRAWN)


def extent(els):
    return [min(e[0] for e in els), min(e[1] for e in els), max(e[2] for e in els), max(e[3] for e in els)]


def inside(box, frame, slack=2.0):
    return (box[0] >= frame[0] - slack and box[1] >= frame[1] - slack and box[2] <= frame[2] + slack
            and box[3] <= frame[3] + slack)


@pytest.mark.parametrize("stem, call", [
    ("hive_demo_basic", lambda c: c.size(width=760, height=420)),
    ("correlogram_demo_circle", lambda c: c.size(width=760, height=420)),
    ("parcats_demo_basic", lambda c: c.height(640)),
    ("sunburst_demo_zoomable", lambda c: c.size(width=500, height=500)),
    ("plot_web_demo_scatter", lambda c: c.width(1100)),
], ids=["hive_size", "correlogram_size", "parcats_height", "sunburst_size", "plot_web_width"])
def test_a_resized_picture_shows_its_whole_drawing_in_proportion(chart, artifacts, stem, call):
    # Drawn without a viewBox (the correlogram and sunburst) or with one that
    # scales it into a narrow window (the hive, parallel-categories and web
    # plots).
    chart.page.set_viewport_size(WINDOW)
    source = gallery(stem)
    before = drawn(chart.open(str(source)))
    page = chart.open(str(call(source)), name="resized.html")
    after = drawn(page)
    page.screenshot(path=str(artifacts / f"size_without_viewbox_{stem}.png"))
    assert len(after["els"]) == len(before["els"])
    # Nothing the picture showed whole as built is cut by its new edges.
    for b, a in zip(before["els"], after["els"]):
        if inside(b, before["svg"]):
            assert inside(a, after["svg"]), (b, a, after["svg"])
    # The drawing keeps its proportions: it shrinks or grows by one factor.
    wb, hb = (lambda e: (e[2] - e[0], e[3] - e[1]))(extent(before["els"]))
    wa, ha = (lambda e: (e[2] - e[0], e[3] - e[1]))(extent(after["els"]))
    assert abs(wa / wb - ha / hb) < 0.03, (wa / wb, ha / hb)


@pytest.mark.parametrize("call", [lambda c: c.size(width=760, height=420), lambda c: c.width(900),
                                  lambda c: c.height(300)], ids=["size", "width", "height"])
def test_a_dashboards_layer_is_left_as_it_is(call):
    page = demo_dashboard.dashboard().build()
    assert str(call(page)) == str(page)


@pytest.mark.parametrize("stem", ["chord_demo_bipartite", "lollipop_demo_duel", "plot_web_demo_scatter"])
def test_a_padded_chart_can_be_seen_whole(chart, artifacts, stem):
    chart.page.set_viewport_size(WINDOW)
    page = chart.open(str(gallery(stem).padding(24)))
    # The window scrolls to the card's far corner, and every mark and text
    # lies in the picture there.
    page.evaluate("() => window.scrollTo(1e6, 1e6)")
    card, reach = page.evaluate("""() => {
        const r = document.querySelector('svg').parentElement.getBoundingClientRect();
        return [[r.left, r.top, r.right, r.bottom], [innerWidth, innerHeight]];
    }""")
    page.screenshot(path=str(artifacts / f"padding_{stem}.png"))
    assert card[2] <= reach[0] + 1 and card[3] <= reach[1] + 1, (card, reach)
    shown = drawn(page)
    for box in shown["els"]:
        assert inside(box, shown["svg"]), (box, shown["svg"])
    assert page.evaluate("getComputedStyle(document.querySelector('svg').parentElement).paddingTop") == "24px"
