"""`margin`, `bar_gap` and `scale` that keep every chart, in a real browser on
the gallery's pages: bars of several series are no plain bars; `margin` on a
page that is not plain bars, lines or points shrinks the whole picture as one,
inside the chart's own size; `scale` grows the card with the drawing; a later
call of a chain decides; odd pages and odd arguments leave the page as drawn."""
import json
import math
import sys
from pathlib import Path

import pytest

import tarnwick

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

FAMILIES = ["hexbin", "stackplot", "icicle", "bubble", "scatter", "lollipop", "chord", "plot_web", "splom", "line",
            "heatmap"]
REQUESTS = {stem: (builder, request) for stem, builder, request in [
    *demo.GALLERY, *demo.every_bar_variant(), *demo.SERIES_BUILDERS, *demo.BUBBLE_THEMES,
    *demo_pages(FAMILIES)]}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# Every shape and text drawn in the picture (the background aside) as the
# browser shows it: [left, top, width, height] in pixels from the picture's
# corner, in document order; a hidden one has no size.
DRAWN = """() => {
    const svg = document.querySelector('svg'), o = svg.getBoundingClientRect();
    return [...svg.querySelectorAll('rect,circle,ellipse,line,polyline,polygon,path,text,image')]
        .filter(e => !e.closest('defs,clipPath,mask,pattern,marker,symbol,.tw-bg'))
        .map(e => { const r = e.getBoundingClientRect(); return [r.left - o.left, r.top - o.top, r.width, r.height]; });
}"""

# The picture on the page and the card that holds it, as [left, top, right,
# bottom], and the size of the window's document.
FRAME = """() => {
    const svg = document.querySelector('svg'), card = svg.closest('div') || svg.parentElement;
    const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {svg: box(svg), card: box(card), page: [document.documentElement.scrollWidth,
            document.documentElement.scrollHeight]};
}"""

# The plot box, the viewBox and the pixels per unit of the picture as drawn.
GEOMETRY = """() => {
    const svg = document.querySelector('svg'), r = svg.getBoundingClientRect();
    const box = svg.getAttribute('data-tw').split(',').map(Number);
    const view = svg.viewBox.baseVal;
    return {box: box, view: [view.x, view.y, view.width, view.height], scale: r.width / view.width};
}"""


def opened(chart, html, name):
    return chart.open(html, name=name)


def flat(rows):
    return [v for row in rows for v in row]


def shrunk(page, m):
    """The map of a picture shrunk about the plot's middle: each pixel of the
    drawing as drawn goes to c + s (p - c)."""
    g = page.evaluate(GEOMETRY)
    left, top, width, height = g["box"]
    s = min((width - 2 * m) / width, (height - 2 * m) / height)
    cx = (left + width / 2 - g["view"][0]) * g["scale"]
    cy = (top + height / 2 - g["view"][1]) * g["scale"]
    return s, lambda b: [cx + s * (b[0] - cx), cy + s * (b[1] - cy), s * b[2], s * b[3]]


# Pages whose margin used to tear or stretch the drawing: several series of
# bars, hexagon cells and colour bars, areas, radial bars and icicles, split
# bubbles, symbols and icons, and texts not classed as labels.
WHOLE = ["bar_variant_grouped", "grouped_bar_builder", "bar_variant_multicategory", "hexbin_demo_basic",
         "stackplot_demo_basic", "icicle_demo_radial", "bar_variant_spiral", "bar_variant_hedgehog",
         "bar_variant_radial_flow", "bubble_demo_split", "scatter_demo_symbols", "bar_pictogram",
         "lollipop_demo_diverging", "scatter_demo_facet", "line_demo_spline", "bubble_deluxe"]


@pytest.mark.parametrize("stem", WHOLE)
def test_margin_shrinks_the_whole_picture_as_one(chart, artifacts, stem):
    before = opened(chart, str(gallery(stem)), "before.html")
    drawn, frame = before.evaluate(DRAWN), before.evaluate(FRAME)
    page = opened(chart, str(gallery(stem).margin(40)), "after.html")
    s, to = shrunk(page, 40)
    assert s < 1
    after = page.evaluate(DRAWN)
    assert len(after) == len(drawn)
    # Every shape and text, its size and its place against the others, by one
    # scale in both directions: nothing leaves its axis, nothing is stretched.
    for b, a in zip(drawn, after):
        if b[2] > 0 or b[3] > 0:
            assert a == pytest.approx(to(b), abs=1.5), (b, a)
    # Inside the chart's own size: the picture and its card stay where they were.
    assert page.evaluate(FRAME) == frame
    page.screenshot(path=str(artifacts / f"margin_whole_{stem}.png"))


# Texts the page stands by a plain bar (a note placed in per cent of the
# picture, labels over the bars written by the page itself) stay by it when
# the bars are laid out again in the margin.
@pytest.mark.parametrize("stem, call, text", [
    ("bar_annotations", lambda c: c, "cherries peak"),
    ("bar_basic", lambda c: c.value_labels(), "55"),
])
def test_texts_by_plain_bars_follow_them_into_the_margin(chart, stem, call, text):
    def offset(page):
        return page.evaluate("""(text) => {
            const svg = document.querySelector('svg');
            const t = [...svg.querySelectorAll('text')].find(e => e.textContent.trim() === text).getBoundingClientRect();
            const bar = [...svg.querySelectorAll('rect[data-idx][data-v]')].find(b => b.getAttribute('data-lbl') === 'cherries')
                .getBoundingClientRect();
            return [t.left + t.width / 2 - (bar.left + bar.width / 2), t.bottom - bar.top];
        }""", text)
    before = offset(opened(chart, str(call(gallery(stem))), "before.html"))
    after = offset(opened(chart, str(call(gallery(stem)).margin(40)), "after.html"))
    assert after == pytest.approx(before, abs=6)


# Tall charts in a window of 1400 x 1000 that hides what overflows it.
@pytest.mark.parametrize("stem", ["chord_demo_bipartite", "lollipop_demo_duel", "plot_web_demo_radial",
                                  "plot_web_demo_scatter", "splom_demo_basic", "bar_basic", "line_demo_basic"])
def test_margin_keeps_the_card_in_the_window(chart, stem):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    frame = opened(chart, str(gallery(stem)), "before.html").evaluate(FRAME)
    after = opened(chart, str(gallery(stem).margin(40)), "after.html").evaluate(FRAME)
    assert after == frame


# Several series of bars keep their groups under `bar_gap`, as drawn.
@pytest.mark.parametrize("stem", ["bar_variant_grouped", "grouped_bar_builder", "bar_variant_multicategory"])
def test_bar_gap_leaves_bars_of_several_series(chart, stem):
    drawn = opened(chart, str(gallery(stem)), "before.html").evaluate(DRAWN)
    assert opened(chart, str(gallery(stem).bar_gap(0.5)), "after.html").evaluate(DRAWN) == drawn


# Plain bars another script has drawn on, at a bar's edge (the crossing
# markers and their arrows at a bar's side, a texture laid over each bar):
# laid out again, the bars would leave those behind, so `bar_gap` leaves the
# page as drawn and `margin` shrinks the whole picture as one. Shapes at the
# bars' middles (the turning-point triangles) keep the page plain.
def drawn_on(kind):
    if kind == "texture":
        builder, request = REQUESTS["bar_basic"]
        return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(
            {**request, "pattern_overlay": {"pattern": "dots", "opacity": 0.3}})))
    return gallery("bar_basic").threshold_crossings(30)


@pytest.mark.parametrize("kind", ["crossings", "texture"])
def test_bars_drawn_on_at_their_edges_are_not_laid_out_again(chart, artifacts, kind):
    before = opened(chart, str(drawn_on(kind)), "before.html")
    drawn, bars = before.evaluate(DRAWN), bar_boxes(before)
    assert len(drawn) > len(opened(chart, str(gallery("bar_basic")), "plain.html").evaluate(DRAWN))
    assert opened(chart, str(drawn_on(kind).bar_gap(0.5)), "gap.html").evaluate(DRAWN) == drawn
    page = opened(chart, str(drawn_on(kind).margin(40)), "margin.html")
    assert bar_boxes(page) == bars
    s, to = shrunk(page, 40)
    assert s < 1
    for b, a in zip(drawn, page.evaluate(DRAWN)):
        if b[2] > 0 or b[3] > 0:
            assert a == pytest.approx(to(b), abs=1.5), (b, a)
    page.screenshot(path=str(artifacts / f"margin_drawn_on_{kind}.png"))


def test_bars_drawn_on_at_their_middles_are_laid_out_again(chart):
    page = opened(chart, str(gallery("bar_basic").turning_points().bar_gap(0.5)), "gap.html")
    left, top, width, height = [float(v) for v in page.locator("svg").first.get_attribute("data-tw").split(",")]
    bars = bar_boxes(page)
    assert [b[2] for b in bars] == pytest.approx([width / len(bars) * 0.5] * len(bars))


# Under a legend, whose style sheet eases marks into place, the bars take
# their new places at once, so value labels a later script writes at each
# bar's middle stand at the bar's middle, not where it stood half-way.
@pytest.mark.parametrize("call", [lambda c: c.margin(40), lambda c: c.bar_gap(0.5), lambda c: c.flip().margin(40)],
                         ids=["margin", "bar_gap", "flip_margin"])
def test_labels_written_after_the_layout_stand_at_their_bars(chart, call):
    page = opened(chart, str(call(gallery("bar_basic").legend("top").text_auto(".0f"))), "chart.html")
    offsets = page.evaluate("""() => [...document.querySelectorAll('svg text.tw-vt')].map(t => {
        const bar = [...document.querySelectorAll('svg rect[data-idx][data-v]')]
            .find(b => Math.round(parseFloat(b.getAttribute('data-v'))) === Number(t.textContent));
        const a = t.getBoundingClientRect(), b = bar.getBoundingClientRect();
        return [a.left + a.width / 2 - (b.left + b.width / 2), a.top + a.height / 2 - (b.top + b.height / 2)];
    })""")
    assert len(offsets) == 6
    assert flat(offsets) == pytest.approx([0] * 12, abs=4)


def bar_boxes(page):
    return page.eval_on_selector_all("svg rect[data-idx][data-v]", """rs => rs.map(r => ['x', 'y', 'width', 'height']
        .map(a => parseFloat(r.getAttribute(a))))""")


def text_boxes(page):
    return page.eval_on_selector_all("svg text", "ts => ts.map(t => [parseFloat(t.getAttribute('x')),"
                                                 " parseFloat(t.getAttribute('y'))])")


# Each chain and a single call it must draw like: the later call decides.
CHAINS = [
    ("bar_basic", lambda c: c.bar_gap(0.5).bar_gap(0.1), lambda c: c.bar_gap(0.1)),
    ("bar_basic", lambda c: c.bar_gap(0.1).margin(40), lambda c: c.margin(40)),
    ("bar_basic", lambda c: c.margin(40).margin(10), lambda c: c.margin(10)),
    ("bar_horizontal", lambda c: c.margin(10).margin(40), lambda c: c.margin(40)),
    ("bar_basic", lambda c: c.margin(40).margin(0), lambda c: c.bar_gap(0)),
    ("line_demo_basic", lambda c: c.margin(40).margin(10), lambda c: c.margin(10)),
    ("scatter_demo_basic", lambda c: c.margin(10).margin(40), lambda c: c.margin(40)),
    ("hexbin_demo_basic", lambda c: c.margin(40).margin(10), lambda c: c.margin(10)),
    ("hexbin_demo_basic", lambda c: c.margin(40).margin(-5), lambda c: c),
    ("bar_variant_grouped", lambda c: c.margin(10).margin(40).bar_gap(0.2), lambda c: c.margin(40)),
]


@pytest.mark.parametrize("stem, chain, single", CHAINS, ids=[
    "gap_twice", "gap_then_margin", "margin_40_10", "horizontal_10_40", "margin_then_none", "line_40_10",
    "scatter_10_40", "picture_40_10", "picture_then_negative", "grouped_chain"])
def test_the_later_call_of_a_chain_decides(chart, stem, chain, single):
    want = opened(chart, str(single(gallery(stem))), "single.html")
    drawn, bars, texts = want.evaluate(DRAWN), bar_boxes(want), text_boxes(want)
    page = opened(chart, str(chain(gallery(stem))), "chain.html")
    assert flat(page.evaluate(DRAWN)) == pytest.approx(flat(drawn), abs=0.01)
    assert flat(bar_boxes(page)) == pytest.approx(flat(bars), abs=1e-6)
    assert flat(text_boxes(page)) == pytest.approx(flat(texts), abs=1e-6, nan_ok=True)


def test_bar_gap_after_margin_lays_out_with_its_own_gap(chart):
    page = opened(chart, str(gallery("bar_basic").margin(40).bar_gap(0.1)), "chart.html")
    left, top, width, height = [float(v) for v in page.locator("svg").first.get_attribute("data-tw").split(",")]
    bars = bar_boxes(page)
    slot = width / len(bars)
    assert [b[2] for b in bars] == pytest.approx([slot * 0.9] * len(bars))
    assert left == pytest.approx(68 + 40)


# The card holds the whole drawing at every size it is scaled to.
@pytest.mark.parametrize("call, factor", [
    (lambda c: c.scale(1.5), 1.5), (lambda c: c.scale(0.5), 0.5), (lambda c: c.scale(2).scale(0.75), 0.75),
    (lambda c: c.scale(1.5).margin(40), 1.5), (lambda c: c.margin(40).scale(1.5), 1.5),
    (lambda c: c.scale(1e9), 100), (lambda c: c.scale(0), 1), (lambda c: c.scale(-2), 1),
    (lambda c: c.scale(math.nan), 1), (lambda c: c.scale(math.inf), 1),
], ids=["grow", "shrink", "twice", "then_margin", "after_margin", "huge", "zero", "negative", "nan", "inf"])
@pytest.mark.parametrize("stem", ["bar_basic", "hexbin_demo_basic", "line_demo_basic"])
def test_scale_grows_the_card_with_the_drawing(chart, artifacts, stem, call, factor):
    chart.page.set_viewport_size({"width": 2000, "height": 1200})
    plain = opened(chart, str(gallery(stem)), "before.html").evaluate(FRAME)
    page = opened(chart, str(call(gallery(stem))), "after.html")
    frame = page.evaluate(FRAME)
    width = lambda b: b[2] - b[0]  # noqa: E731
    assert width(frame["svg"]) == pytest.approx(factor * width(plain["svg"]), rel=1e-3)
    # The card is the picture's size, so its overflow hides nothing.
    card, svg = frame["card"], frame["svg"]
    assert card[0] <= svg[0] + 0.5 and card[1] <= svg[1] + 0.5 and svg[2] <= card[2] + 0.5 and svg[3] <= card[3] + 0.5
    marks = page.eval_on_selector_all("svg [data-idx]", """els => els.map(e => {
        const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })""")
    assert marks and all(card[0] - 0.5 <= m[0] and m[2] <= card[2] + 0.5 and card[1] - 0.5 <= m[1]
                         and m[3] <= card[3] + 0.5 for m in marks)
    if stem == "bar_basic" and factor == 1.5:
        page.screenshot(path=str(artifacts / "scale_card_bar_basic.png"))


# A picture scaled past the window can be scrolled to, every part of it: on
# pages that keep their picture within the window's width, on one drawn wider
# than the window, and on tall ones.
@pytest.mark.parametrize("stem", ["bar_basic", "plot_web_demo_scatter", "chord_demo_bipartite"])
def test_a_picture_scaled_past_the_window_can_be_scrolled_to(chart, stem):
    page = opened(chart, str(gallery(stem).scale(1.6)), "chart.html")
    frame = page.evaluate(FRAME)
    svg, (scroll_w, scroll_h) = frame["svg"], frame["page"]
    assert svg[2] - svg[0] > 1280 and svg[0] >= 0 and svg[1] >= 0
    assert scroll_w >= svg[2] - 0.5 and scroll_h >= svg[3] - 0.5


def page_of(body, svg_attrs='width="500" height="300" viewBox="0 0 500 300" data-tw="50,20,400,240"'):
    return f"<html><head></head><body><svg {svg_attrs}><rect class='tw-bg' width='100%' height='100%'/>{body}</svg></body></html>"


GLYPHS = ("<polygon data-idx='0' points='100,100 110,110 100,120 90,110'/>"
          "<path data-idx='1' d='M200 200 h20 v20 h-20 z'/><text x='300' y='60'>note</text>")
# (page, margin, whether the picture shrinks): bad sizes, a box outside the
# picture or none, a picture sized in pixels only, no marks at all, one mark.
ODD = [
    (page_of(GLYPHS), 40, True),
    (page_of(GLYPHS), 0, False),
    (page_of(GLYPHS), -5, False),
    (page_of(GLYPHS), 120, False),
    (page_of(GLYPHS), 10 ** 9, False),
    (page_of(GLYPHS, 'width="500" height="300" data-tw="50,20,400,240"'), 40, True),
    (page_of(GLYPHS, 'width="500" height="300" viewBox="0 0 500 300" data-tw="450,20,400,240"'), 40, False),
    (page_of(GLYPHS, 'width="500" height="300" viewBox="0 0 500 300" data-tw="50,20,NaN,240"'), 40, False),
    (page_of(GLYPHS, 'width="50%" height="300" data-tw="50,20,400,240"'), 40, False),
    (page_of("<text x='300' y='60'>nothing drawn</text>"), 40, True),
    (page_of("<path data-idx='0' d='M200 200 h20 v20 h-20 z'/>"), 40, True),
]


@pytest.mark.parametrize("html, m, shrinks", ODD, ids=[
    "glyphs", "zero", "negative", "too_large", "huge", "no_view_box", "box_outside", "box_nan", "size_in_per_cent",
    "no_marks", "one_mark"])
def test_odd_pages_shrink_soundly_or_stay(chart, html, m, shrinks):
    before = opened(chart, html, "before.html")
    drawn, frame = before.evaluate(DRAWN), before.evaluate(FRAME)
    page = opened(chart, str(tarnwick.Chart(html).margin(m).margin(m)), "after.html")
    after = page.evaluate(DRAWN)
    assert page.evaluate(FRAME) == frame
    if not shrinks:
        assert after == drawn
        return
    s, to = shrunk(page, m)
    for b, a in zip(drawn, after):
        if b[2] > 0 or b[3] > 0:
            assert a == pytest.approx(to(b), abs=1), (b, a)
    # The background still fills the picture.
    bg = page.eval_on_selector("rect.tw-bg", "r => { const b = r.getBoundingClientRect(),"
                                             " o = r.ownerSVGElement.getBoundingClientRect();"
                                             " return [b.left - o.left, b.top - o.top, b.width - o.width, b.height - o.height]; }")
    assert bg == pytest.approx([0, 0, 0, 0], abs=0.5)


def test_margin_reaches_each_frame_of_a_comparison(chart):
    html = str(gallery("hexbin_demo_basic").compare([gallery("bar_basic")]).margin(40))
    page = chart.open(html)
    views = []
    for i in range(2):
        frame = page.frame_locator("iframe").nth(i)
        frame.locator("svg [data-idx]").first.wait_for()
        views.append(frame.locator("svg").first.evaluate("s => [s.getAttribute('viewBox'), s.getAttribute('data-tw')]"))
    # The hexbin shrinks as one picture (a larger viewBox, the same plot box);
    # the bars are laid out again in a smaller plot box.
    hexbin, bars = sorted(views, key=lambda v: v[1] != "56,38,752,430")
    assert hexbin[0] != "0 0 900 520" and hexbin[1] == "56,38,752,430"
    assert bars[0] == "0 0 900 480" and bars[1] == "108,76,732,306"
