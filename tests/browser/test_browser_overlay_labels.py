"""Labels, badges and annotations drawn by the page from its own marks, in a
real browser: value labels stacking in call order, badges and their numbers,
callouts and gap brackets, event lines, and a chart embedded as a `srcdoc`
frame drawing its own overlay with its own label stack."""
import html as html_text
import json

import pytest

import tarnwick
from browser_pages import build


def bars(*values):
    labels = [chr(ord("a") + i) for i in range(len(values))]
    return tarnwick.Chart(build("bar", {"labels": labels, "values": list(values)}))


def points(xs, ys):
    return tarnwick.Chart(build("build_scatter_chart", {"x": xs, "y": ys, "categories": ["p"] * len(xs),
                                                        "variant": "facet"}))


# The change labels' green and red as drawn on a white plot: darkened in
# steps of a twentieth toward black until they read there at 4.5 : 1
# (#22c55e takes seven steps, #ef4444 two).
GREEN_ON_WHITE, RED_ON_WHITE = "rgb(22, 128, 61)", "rgb(215, 61, 61)"

# The texts the overlays added (the builders' own texts all carry a class):
# [content, x, y, fill].
ADDED_TEXTS = """() => [...document.querySelectorAll('svg > text:not([class]), svg > g:not([class]) > text')]
    .map(t => [t.textContent, +t.getAttribute('x'), +t.getAttribute('y'), t.getAttribute('fill')])"""
BAR_TOPS = """() => [...document.querySelectorAll('svg rect[data-idx]')]
    .map(b => [+b.getAttribute('x') + b.getAttribute('width') / 2, +b.getAttribute('y')])"""


def added(page):
    return page.evaluate(ADDED_TEXTS)


def test_labels_stack_in_call_order(chart, artifacts):
    page = chart.open(str(bars(10, 15).value_labels().delta_labels().rank_badges(top_n=1)))
    (x0, top0), (x1, top1) = page.evaluate(BAR_TOPS)
    texts = added(page)
    # The taller bar's two labels leave its badge no room above them: it
    # stands just inside the bar's top.
    assert top1 - 31 - 12 < 12
    assert [t[:3] for t in texts] == [["10", x0, top0 - 4], ["15", x1, top1 - 4], ["+50.0%", x1, top1 - 20],
                                      ["1", x1, top1 + 13 + 1]]
    assert texts[2][3] == GREEN_ON_WHITE
    assert page.evaluate("window.__twStackTop") == {"0": 16, "1": 57}
    page.screenshot(path=str(artifacts / "overlay_labels_stack.png"))


# Where a rank badge stands on a bar, (x, y) of its number from the bar's
# middle and top and the labels stacked on it: above them (above the bar when
# nothing is stacked) where the picture has room, just inside the bar's top
# where they reach the picture's top.
@pytest.mark.parametrize("values, call, place", [
    ((10, 30), lambda c: c.value_labels().rank_badges(top_n=2),
     [lambda x, top: (x, top - 16 - 12 + 1), lambda x, top: (x, top + 13 + 1)]),
    ((30, 10), lambda c: c.value_labels().delta_labels().rank_badges(top_n=2),
     [lambda x, top: (x, top + 13 + 1), lambda x, top: (x, top - 31 - 12 + 1)]),
    ((10, 15), lambda c: c.rank_badges(top_n=1), [None, lambda x, top: (x, top - 12 + 1)]),
], ids=["room_above_the_lower_bar", "change_label_on_the_lower_bar", "nothing_stacked"])
def test_a_rank_badge_keeps_clear_of_the_labels_stacked_on_its_bar(chart, values, call, place):
    page = chart.open(str(call(bars(*values))))
    tops = page.evaluate(BAR_TOPS)
    badges = page.evaluate("""() => [...document.querySelectorAll('svg > g:not([class]) > text')]
        .map(t => [t.textContent, +t.getAttribute('x'), +t.getAttribute('y')])""")
    rank = sorted(range(len(values)), key=lambda k: -values[k])
    expected = [[str(r + 1), *place[k](*tops[k])] for r, k in enumerate(rank) if place[k]]
    assert badges == expected


@pytest.mark.parametrize("values, call, expected", [
    ((0, 5), lambda c: c.delta_labels(), []),
    ((8, 8), lambda c: c.delta_labels(), [["+0.0%", GREEN_ON_WHITE]]),
    ((10, 7.5), lambda c: c.deltas(), [["-25.0%", RED_ON_WHITE]]),
    ((1, 1, 2), lambda c: c.pct_of_total(0), [["25%", "#475569"], ["25%", "#475569"], ["50%", "#475569"]]),
    ((0, -3), lambda c: c.pct(), []),
    ((2, 4), lambda c: c.diff_from_mean(), [["-1.0", RED_ON_WHITE], ["+1.0", GREEN_ON_WHITE]]),
    ((5,), lambda c: c.mean_diff(), []),
    ((3, 9, 3), lambda c: c.rank_labels(), [["#2", "#475569"], ["#1", "#475569"], ["#3", "#475569"]]),
    ((3, 9, 3), lambda c: c.rank_all(True), [["#1", "#475569"], ["#3", "#475569"], ["#2", "#475569"]]),
    ((1.25, 2), lambda c: c.vlabels(decimals=-3), [["1", "#475569"], ["2", "#475569"]]),
])
def test_worked_examples(chart, values, call, expected):
    page = chart.open(str(call(bars(*values))))
    texts = added(page)
    # rank labels follow the sorted order; every other label the page order
    assert sorted([t[0], t[3]] for t in texts) == sorted(expected)
    if "#" not in "".join(t[0] for t in texts):
        assert [[t[0], t[3]] for t in texts] == expected


def test_delta_labels_follow_data_idx_not_page_order(chart):
    page = bars(10, 20).html
    first, second = page.index('<rect data-idx="0"'), page.index('<rect data-idx="1"')
    end0, end1 = page.index("/>", first) + 2, page.index("/>", second) + 2
    swapped = page[:first] + page[second:end1] + page[end0:second] + page[first:end0] + page[end1:]
    opened = chart.open(str(tarnwick.Chart(swapped).delta_labels()))
    assert [t[0] for t in added(opened)] == ["+100.0%"]


def test_error_whiskers_and_box_glyph(chart, artifacts):
    page = chart.open(str(bars(100, 40).value_labels().error_bars(10).box_annotate("#0ea5e9")))
    left, top, width, height = page.evaluate("document.querySelector('svg').getAttribute('data-tw').split(',').map(Number)")
    _, (x1, top1) = page.evaluate(BAR_TOPS)
    whiskers = page.evaluate("""() => [...document.querySelectorAll('svg > line[stroke-width="1.6"]')].map(l =>
        ['x1', 'y1', 'x2', 'y2'].map(a => +l.getAttribute(a)))""")
    # The value axis widens to 110 to hold the first whisker; the second bar's
    # whisker runs from 30 to 50 on it, capped at both ends, and the value
    # label drawn before it moves out past its top cap.
    def at(u):
        return top + height - u / 110 * height
    assert top1 == pytest.approx(at(40), abs=1)
    assert len(whiskers) == 6
    expected = [[x1, at(30), x1, at(50)], [x1 - 5, at(50), x1 + 5, at(50)], [x1 - 5, at(30), x1 + 5, at(30)]]
    assert [pytest.approx(w) for w in expected] == whiskers[3:]
    baseline = page.evaluate("""() => [...document.querySelectorAll('svg > text:not([class])')]
        .filter(t => t.textContent === '40').map(t => { const m = t.transform.baseVal.consolidate();
          return +t.getAttribute('y') + (m ? m.matrix.f : 0); })""")
    assert baseline == [pytest.approx(at(50) - 3 - 4)]
    glyph = page.evaluate("""() => { const g = document.querySelector('svg > g:last-of-type');
        return [g.children.length, +g.querySelector('rect').getAttribute('x'),
                document.querySelector('svg').getAttribute('viewBox')]; }""")
    bx = left + width + 24
    assert glyph[0] == 6 and glyph[1] == bx - 9
    assert glyph[2] == f"0 0 {bx + 34:g} 480"
    page.screenshot(path=str(artifacts / "overlay_whiskers_box.png"))


@pytest.mark.parametrize("make, call, rows", [
    (lambda: bars(1, 2, 3, 4), lambda c: c.stats_badge(),
     [["n", "4"], ["mean", "2.50"], ["median", "2.50"], ["std", "1.12"], ["min", "1.00"], ["max", "4.00"]]),
    (lambda: bars(50, 80, 75), lambda c: c.growth_badge(), [["+50.0% total"]]),
    (lambda: bars(200, 50), lambda c: c.growth(), [["-75.0% total"]]),
    (lambda: bars(0, 50), lambda c: c.growth(), []),
    (lambda: points([1, 2, 3], [2, 4, 6]), lambda c: c.correlation_badge(), [["r = 1.00"]]),
    (lambda: points([1, 2, 3], [2, 4, 1]), lambda c: c.stats_badge(),
     [["n", "3"], ["mean", "2.33"], ["median", "2.00"], ["std", "1.25"], ["min", "1.00"], ["max", "4.00"]]),
    (lambda: points([2, 2], [1, 5]), lambda c: c.corr(), [["r = 0.00"]]),
    (lambda: bars(1, 2), lambda c: c.corr(), []),
])
def test_badges_and_their_numbers(chart, artifacts, make, call, rows):
    page = chart.open(str(call(make())))
    badge = page.evaluate("""() => [...document.querySelectorAll('svg > g > rect[rx="7"]')].map(box => {
        const texts = [...box.parentNode.querySelectorAll('text')].map(t => t.textContent);
        const rows = [];
        if (texts.length === 1) rows.push(texts);
        else for (let i = 0; i < texts.length; i += 2) rows.push([texts[i], texts[i + 1]]);
        return rows; })""")
    assert badge == ([rows] if rows else [])
    if rows:
        left, top, width = page.evaluate("document.querySelector('svg').getAttribute('data-tw').split(',').map(Number)")[:3]
        box = page.evaluate("""() => { const b = document.querySelector('svg > g > rect[rx="7"]');
            return [+b.getAttribute('x') + +b.getAttribute('width'), +b.getAttribute('y')]; }""")
        assert box == [left + width - 6, top + 6]
    if len(rows) == 6:
        page.screenshot(path=str(artifacts / "overlay_stats_badge.png"))


def test_extremes_callouts_and_gap_brackets(chart, artifacts):
    c = bars(40, 90, 90, 50).annotate_max().annotate_min(label="Low").callout(1, "0123456789")
    page = chart.open(str(c.annotate_gap(0, 3).annotate_gap(2, 2, "#000")))
    tops = page.evaluate(BAR_TOPS)
    fills = page.eval_on_selector_all("svg rect[data-idx]", "els => els.map(e => e.style.getPropertyValue('fill'))")
    assert fills == ["rgb(239, 68, 68)", "rgb(34, 197, 94)", "", ""]
    texts = added(page)
    # The labels in the highlights' hues, in the shades that read on white.
    assert texts[0] == ["90", tops[1][0], tops[1][1] - 8, GREEN_ON_WHITE]
    assert texts[1] == ["Low", tops[0][0], tops[0][1] - 8, RED_ON_WHITE]
    assert [t[0] for t in texts[2:]] == ["0123456789", "+10.00 (+25.0%)", "+0.00 (+0.0%)"]
    bubble = page.evaluate("""() => { const r = document.querySelector('svg > g rect[rx="5"]');
        return [+r.getAttribute('width'), +r.getAttribute('height')]; }""")
    assert bubble == [78, 22]
    page.screenshot(path=str(artifacts / "overlay_callout_gap.png"))


# The gap bracket's lines, sampled along their length on screen, against the
# letters of every other text of the picture (the band from their middle to
# their foot), and the boxes of the bracket's words and of the title.
BRACKET = """() => {
    const svg = document.querySelector('svg');
    const own = [...svg.querySelectorAll('g')].find(g => g.querySelector(':scope > line') &&
        /%\\)$/.test((g.querySelector(':scope > text') || {}).textContent || ''));
    const lines = [...own.querySelectorAll(':scope > line')], words = own.querySelector(':scope > text');
    const band = t => { const r = t.getBoundingClientRect(), h = r.height;
                        return [r.left + 0.04 * r.width, r.top + 0.35 * h, r.right - 0.04 * r.width, r.top + 0.75 * h]; };
    const texts = [...svg.querySelectorAll('text')].filter(t => t.parentNode !== own && t.textContent.trim());
    const crossed = new Set();
    for (const l of lines) {
        const m = l.getScreenCTM(), n = Math.ceil(l.getTotalLength());
        for (let i = 0; i <= n; i++) {
            const p = l.getPointAtLength(i).matrixTransform(m);
            for (const t of texts) {
                const b = band(t);
                if (p.x >= b[0] && p.x <= b[2] && p.y >= b[1] && p.y <= b[3]) crossed.add(t.textContent.trim());
            }
        }
    }
    const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const title = svg.querySelector('.tw-ttl');
    return {crossed: [...crossed], words: box(words), title: title ? box(title) : null, picture: box(svg),
            others: texts.map(box)};
}"""


# The bracket over a row of labelled and badged bars (the gallery's), between
# two points of a scatter under a badge, and between bars under the title,
# in a wide and a phone's window: none of its lines runs through a text, its
# words cover none, and the title stands above it inside the picture.
@pytest.mark.parametrize("window", [(1400, 1000), (390, 844)], ids=["wide", "phone"])
@pytest.mark.parametrize("make", [
    lambda: tarnwick.Chart(build("bar", {"labels": ["north", "south", "east", "west", "centre"],
                                         "values": [42, 17, 29, 55, 23], "title": "Orders by region"}))
    .value_labels().delta_labels().rank_badges(top_n=2).stats_badge().box_annotate().annotate_gap(1, 3),
    lambda: points([1, 2, 3, 4, 5, 6, 7, 8], [3, 4, 4.5, 6, 6.2, 8, 7.5, 9.8]).correlation_badge()
    .callout(5, "outlier?").annotate_gap(0, 7),
    lambda: tarnwick.Chart(build("bar", {"labels": ["a", "b", "c"], "values": [10, 30, 20], "title": "Sales"}))
    .value_labels().annotate_gap(0, 1),
], ids=["labelled_bars", "badged_scatter", "under_the_title"])
def test_a_gap_bracket_runs_through_no_text(chart, artifacts, make, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = chart.open(str(make()))
    seen = page.evaluate(BRACKET)
    assert seen["crossed"] == []
    words = seen["words"]
    assert not any(w[0] < words[2] and words[0] < w[2] and w[1] < words[3] - 1 and words[1] + 1 < w[3]
                   for w in seen["others"])
    assert words[1] >= seen["picture"][1] - 0.5
    if seen["title"]:
        assert seen["title"][3] <= words[1] + 0.5 and seen["title"][1] >= seen["picture"][1] - 0.5
    if window == (1400, 1000):
        page.screenshot(path=str(artifacts / f"gap_bracket_{len(seen['others'])}.png"))


# The ends of the gap bracket's lines and the middles of its two points, on
# the screen.
BRACKET_FEET = """([i, j]) => {
    const svg = document.querySelector('svg');
    const own = [...svg.querySelectorAll('g')].find(g => g.querySelector(':scope > line') &&
        /%\\)$/.test((g.querySelector(':scope > text') || {}).textContent || ''));
    const at = (e, x, y) => { const p = svg.createSVGPoint(); p.x = x; p.y = y;
                              const q = p.matrixTransform(e.getScreenCTM()); return [q.x, q.y]; };
    const ends = [...own.querySelectorAll(':scope > line')].flatMap(l => [
        at(l, +l.getAttribute('x1'), +l.getAttribute('y1')), at(l, +l.getAttribute('x2'), +l.getAttribute('y2'))]);
    const points = [i, j].map(k => { const c = svg.querySelector(`circle[data-idx="${k}"]`);
                                     return at(c, +c.getAttribute('cx'), +c.getAttribute('cy')); });
    return {ends, points};
}"""


# A leg of the bracket reaches its point also where a text stands over the
# point: the badge drawn over the gallery's last point, a callout's bubble
# over a point, and a point with nothing over it; it goes beside the letters
# (no line of the bracket runs through a text) and ends on the point.
@pytest.mark.parametrize("window", [(1400, 1000), (390, 844)], ids=["wide", "phone"])
@pytest.mark.parametrize("make, pair", [
    (lambda: points([1, 2, 3, 4, 5, 6, 7, 8], [3, 4, 4.5, 6, 6.2, 8, 7.5, 9.8]).correlation_badge()
     .callout(5, "outlier?").annotate_gap(0, 7), (0, 7)),
    (lambda: points([1, 2, 3, 4, 5, 6, 7, 8], [3, 4, 4.5, 6, 6.2, 8, 7.5, 9.8]).callout(3, "peak here")
     .annotate_gap(0, 3), (0, 3)),
    (lambda: points([1, 2, 3, 4], [2, 5, 3, 4]).annotate_gap(1, 2), (1, 2)),
], ids=["under_a_badge", "under_a_callout", "clear"])
def test_a_gap_bracket_leg_ends_on_its_point(chart, artifacts, make, pair, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = chart.open(str(make()))
    assert page.evaluate(BRACKET)["crossed"] == []
    seen = page.evaluate(BRACKET_FEET, list(pair))
    for x, y in seen["points"]:
        assert min(abs(ex - x) + abs(ey - y) for ex, ey in seen["ends"]) < 1, (x, y, seen["ends"])
    if window == (1400, 1000):
        page.screenshot(path=str(artifacts / f"gap_bracket_leg_{pair[0]}_{pair[1]}.png"))


def test_callout_on_a_point_and_a_missing_index(chart):
    page = chart.open(str(points([1, 2, 3], [2, 4, 6]).callout(2, "hi").callout(9, "none")))
    cx, cy = page.evaluate("""() => { const p = document.querySelector('svg circle[data-idx="2"]');
        return [+p.getAttribute('cx'), +p.getAttribute('cy')]; }""")
    leader = page.evaluate("""() => [...document.querySelectorAll('svg > g > line')].map(l =>
        [+l.getAttribute('x1'), +l.getAttribute('y1')])""")
    assert leader == [[cx, cy - 4]]


def test_event_lines(chart, artifacts):
    page = chart.open(str(bars(1, 2, 3, 4, 5, 6).event_markers([2, 5, 9], ["Launch"])))
    tops = page.evaluate(BAR_TOPS)
    lines = page.evaluate("""() => [...document.querySelectorAll('svg > line[stroke-dasharray="4,3"]')].map(l =>
        [+l.getAttribute('x1'), l.nextElementSibling.textContent])""")
    assert lines == [[tops[2][0], "Launch"], [tops[5][0], ""]]
    page.screenshot(path=str(artifacts / "overlay_event_lines.png"))


def embedded(page):
    """A page as the value of a `srcdoc` attribute, in the library's own encoding."""
    return html_text.escape(page).replace("&#x27;", "&#39;")


def test_embedded_chart_gets_its_own_overlay_and_label_stack(chart, artifacts):
    inner = bars(10, 15).html
    outer = bars(3, 4).html.replace("</body>", f'<iframe width="920" height="500" srcdoc="{embedded(inner)}">'
                                    "</iframe></body>", 1)
    page = chart.open(str(tarnwick.Chart(outer).value_labels().value_labels(1)))
    frame = page.frames[1]
    frame.wait_for_load_state()
    inner_texts = frame.evaluate(ADDED_TEXTS)
    assert [t[0] for t in added(page)] == ["3", "4", "3.0", "4.0"]
    assert [t[0] for t in inner_texts] == ["10", "15", "10.0", "15.0"]
    assert frame.evaluate("window.__twStackTop") == {"0": 32, "1": 32}
    assert page.evaluate("window.__twStackTop") == {"0": 32, "1": 32}
    tops = frame.evaluate(BAR_TOPS)
    assert [t[2] for t in inner_texts] == [tops[0][1] - 4, tops[1][1] - 4, tops[0][1] - 20, tops[1][1] - 20]
    page.screenshot(path=str(artifacts / "overlay_labels_srcdoc.png"), full_page=True)


def test_hostile_label_texts_stay_text(chart):
    text = 'a "q" \\ </script><b>x</b>\n\u2028 end'
    page = chart.open(str(bars(1, 2).callout(0, text).annotate_max(text).event_markers([1], [text])))
    assert [t[0] for t in added(page)][:2] == [text, text]
    assert page.evaluate("document.querySelectorAll('svg b').length") == 0


@pytest.mark.parametrize("margin, errors", [(float("inf"), ["page error: inf is not defined"]), (float("nan"), [])])
def test_a_margin_that_is_not_finite_draws_nothing(chart, margin, errors):
    # The margin is written as it stands: "inf" cannot be read by the page.
    page = chart.open(str(bars(1, 2).value_labels().error_bars(margin).value_labels()))
    assert page.evaluate("document.querySelectorAll('svg > line[stroke-width=\"1.6\"]').length") == 0
    assert page.evaluate("window.__twStackTop") == {"0": 32, "1": 32}
    assert chart.errors == errors
    chart.errors.clear()


ODD_MARKS = ('<html><head></head><body><svg width="400" height="300" viewBox="0 0 400 300">'
             '<rect data-idx="0" data-v="abc" x="10" y="200" width="20" height="50"/>'
             '<rect data-idx="0" data-v="12px" x="40" y="100" width="20" height="150"/>'
             '<rect data-idx="18446744073709551616" data-y="NaN" x="70" y="150" width="20" height="100"/>'
             '<rect data-idx="3.0" data-v="" data-y="4" x="100" y="120" width="20" height="130"/>'
             '<rect data-idx="x" data-v="-5" x="130" y="240" width="20" height="10"/>'
             '<circle data-idx="3" data-x="a" data-y="b"/></svg></body></html>')


def test_odd_marks_draw_without_a_script_error(chart):
    c = tarnwick.Chart(ODD_MARKS)
    for call in (lambda c: c.value_labels(2), lambda c: c.delta_labels(), lambda c: c.pct_of_total(),
                 lambda c: c.diff_from_mean(), lambda c: c.rank_badges(99), lambda c: c.rank_labels(True),
                 lambda c: c.error_bars(-3), lambda c: c.box_annotate(), lambda c: c.stats_badge(),
                 lambda c: c.growth_badge(), lambda c: c.correlation_badge(), lambda c: c.annotate_max(),
                 lambda c: c.annotate_min(), lambda c: c.callout(3, ""), lambda c: c.annotate_gap(0, 3),
                 lambda c: c.event_markers([3, 0, 2**64 - 1], [])):
        c = call(c)
    page = chart.open(str(c))
    # The first bar reads no number: the value label skips it and claims nothing,
    # so a later label of the same data-idx starts at the bottom of the stack.
    # The bar of -5 hangs: its label stands under its foot.
    texts = added(page)
    assert texts[:3] == [["12.00", 50, 96, "#475569"], ["4.00", 110, 116, "#475569"], ["-5.00", 140, 262, "#475569"]]
    assert page.evaluate("typeof window.__twStackTop") == "object"
    empty = chart.open(str(tarnwick.Chart("<html><body><p>no picture</p></body></html>").value_labels().stats_badge()
                           .callout(0, "x").event_markers([0], ["a"])), name="empty.html")
    assert empty.evaluate("document.querySelectorAll('svg').length") == 0


# ---- the page's font -------------------------------------------------------

def line_chart(values):
    return tarnwick.Chart(build("line", {"labels": [str(i) for i in range(len(values))], "values": values,
                                         "variant": "basic", "title": "Line"}))


# Every text the methods add, as drawn: its content, the family the browser
# draws it in and the family written on it (what an export of the page keeps).
METHOD_FONTS = """() => [...document.querySelectorAll('svg text[data-tw-add]')]
    .map(t => [t.textContent, getComputedStyle(t).fontFamily, t.getAttribute('font-family')])"""
PAGE_FONT = "() => getComputedStyle(document.querySelector('svg .tw-ttl, svg .tw-yt')).fontFamily"

FONT_CASES = [
    ("bars", lambda: bars(3, 9, 4, 6).title("Bars").hline(5, label="target").mean().callout(2, "note")
     .value_labels(1).event_markers([1], ["launch"]).annotate_max().change_points(0.5).secondary_y([1, 2, 3, 4])),
    ("line", lambda: line_chart([3, 9, 4, 6, 5]).hline(5, label="target").mean().callout(2, "note")
     .event_markers([1], ["launch"]).annotate_max()),
]


@pytest.mark.parametrize("name, make", FONT_CASES, ids=[c[0] for c in FONT_CASES])
def test_method_texts_are_drawn_in_the_pages_font(chart, artifacts, name, make):
    page = chart.open(str(make()))
    font = page.evaluate(PAGE_FONT)
    drawn = page.evaluate(METHOD_FONTS)
    assert len(drawn) >= 5 and "sans-serif" in font
    assert [d for d in drawn if d[1] != font or d[2] is None] == []
    page.screenshot(path=str(artifacts / f"method_texts_font_{name}.png"))


def test_method_texts_follow_a_font_the_page_sets(chart):
    page = chart.open(str(bars(3, 9, 4).font("Courier New").hline(5, label="target").value_labels(0)))
    drawn = page.evaluate(METHOD_FONTS)
    assert drawn and all("Courier New" in d[2] for d in drawn)
