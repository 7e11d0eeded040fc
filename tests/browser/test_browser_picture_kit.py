"""The picture kit the layout methods share, in a real browser: one rule of
darkness with the colour kit (the same table of backgrounds, seen in the ink
of a name over each), legend names in the ink of that rule, a legend of a line page listing its lines, `flip`
acting on the pages `margin` and `bar_gap` re-lay (a flourish among them),
the dashboard's title held within its picture, the methods unmoved by a
page script of the caller's that defines a name like the kit's, and the
marks on what scripts and overlays add steering the methods."""
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]
DARK_TABLE = Path(__file__).resolve().parents[1] / "data" / "dark_backgrounds.tsv"


def bars():
    return tarnwick.Chart(build("build_bar", {"title": "Sold", "labels": FRUIT, "values": SALES}))


def dark_cases():
    cases = []
    for line in DARK_TABLE.read_text(encoding="utf-8").splitlines():
        if "\t" in line:
            text, answer = line.split("\t", 1)
            cases.append((text, answer == "dark"))
    return cases


# A name written over a shape painted in each background of the table takes
# the light grey on a dark one and the dark grey on a light one, kept where
# it reads there (4.5 : 1) and else taken toward white or black until it
# does. The shape stands in a white group and is white as drawn, so a text
# the browser does not take as a colour (an empty one, an unset variable, a
# broken rule) leaves it white, as the table says such a text is light.
INK_OVER = """texts => texts.map(t => {
    const NS = 'http://www.w3.org/2000/svg', svg = document.querySelector('svg');
    const g = document.createElementNS(NS, 'g'), back = document.createElementNS(NS, 'rect');
    g.setAttribute('fill', '#ffffff');
    back.setAttribute('fill', '#ffffff');
    back.setAttribute('width', '10');
    back.setAttribute('height', '10');
    back.style.fill = t;
    g.appendChild(back);
    svg.appendChild(g);
    const ink = window.__twKit__.twInk([back]);
    // A colour as painted over the white page.
    const painted = (c) => {
        const v = c.match(/[\\d.]+/g).map(Number), a = v.length > 3 ? v[3] : 1;
        return v.slice(0, 3).map(x => x * a + 255 * (1 - a));
    };
    back.style.fill = ink;
    const written = painted(getComputedStyle(back).fill);
    back.style.fill = '';
    back.style.fill = t;
    const behind = painted(getComputedStyle(back).fill);
    g.remove();
    return [ink, window.__twKit__.twContrast(written, behind),
            window.__twKit__.twLuminance(written) > window.__twKit__.twLuminance(behind)];
})"""


def test_the_page_kit_tells_dark_backgrounds_as_the_colour_kit_does(chart):
    cases = dark_cases()
    page = chart.open(str(bars().legend("bottom")))
    answers = page.evaluate(INK_OVER, [t for t, _ in cases])
    assert [(t, lighter) for (t, _), (_, _, lighter) in zip(cases, answers)] == cases
    low = [(t, ink, ratio) for (t, _), (ink, ratio, _) in zip(cases, answers) if ratio < 4.5]
    assert low == []
    # The greys themselves wherever they read; the mid greys take a shade.
    greys = {t: ink for (t, _), (ink, ratio, _) in zip(cases, answers)}
    assert greys["#0f172a"] == "#e5e7eb"
    assert greys["#6c757d"].startswith("rgb(")


# The kit's one line breaking, with a width of 10 a character: the title's
# and subtitle's lines (no most), and the legend's one line cut with an
# ellipsis where a text takes more lines than it may, or its last line is
# still too wide (a space it ends with, a letter wider than the room). The
# cut keeps whole characters.
@pytest.mark.parametrize("text, room, most, lines", [
    ("aa bb cc", 50, None, ["aa bb ", "cc"]),
    ("ab", 5, None, ["a", "b"]),
    ("aa bb cc", 50, 2, ["aa bb ", "cc"]),
    ("aa bb cc", 50, 1, ["aa b\u2026"]),
    ("aa bb cc dd ee", 50, 2, ["aa bb ", "cc d\u2026"]),
    ("abcde ", 50, 1, ["abcd\u2026"]),
    ("abcde", 50, 1, ["abcde"]),
    ("ab", 5, 1, ["\u2026"]),
    ("\U0001F600\U0001F600\U0001F600\U0001F600", 30, 1, ["\U0001F600\U0001F600\u2026"]),
    ("", 50, 1, []),
])
def test_the_kit_breaks_a_text_into_lines(chart, text, room, most, lines):
    page = chart.open(str(bars().legend("bottom")))
    got = page.evaluate("""([text, room, most]) => window.__twKit__.twBreakLines(text, room,
        s => 10 * Array.from(s).length, most === null ? undefined : most, '\u2026')""", [text, room, most])
    assert got == lines


# The x that the lines under a text repeat: one number or length as the text
# writes it, else the first number of a list (0 where there is none).
@pytest.mark.parametrize("x, repeated", [
    ("12", "12"), ("10%", "10%"), (" 5 ", "5"), ("3, 4", "3"), ("3 4", "3"), ("-2.5e1, 7", "-25"), (None, "0"),
])
def test_the_kit_repeats_a_texts_x_for_its_lines(chart, x, repeated):
    page = chart.open(str(bars().legend("bottom")))
    got = page.evaluate("""x => {
        const t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
        if (x !== null) t.setAttribute('x', x);
        return window.__twKit__.twXText(t);
    }""", x)
    assert got == repeated


# Lines written into a text: one line is its text, more are lines under each
# other at the x given, `step` apart; writing again takes the place of what
# was written, so a text written twice holds only the second lines.
@pytest.mark.parametrize("first, lines, text, spans", [
    (None, ["one"], "one", []),
    (None, ["one ", "two"], "one two", [["4", "0", "one "], ["4", "15", "two"]]),
    (["a", "b", "c"], ["one"], "one", []),
    (["a", "b", "c"], ["x", "y"], "xy", [["4", "0", "x"], ["4", "15", "y"]]),
])
def test_the_kit_writes_a_texts_lines(chart, first, lines, text, spans):
    page = chart.open(str(bars().legend("bottom")))
    got = page.evaluate("""([first, lines]) => {
        const K = window.__twKit__, t = K.twMake('text', {x: '4'}, document.querySelector('svg'));
        if (first) K.twWriteLines(t, first, '4', 15);
        K.twWriteLines(t, lines, '4', 15);
        const spans = [...t.querySelectorAll('tspan')].map(s => [s.getAttribute('x'), s.getAttribute('dy'), s.textContent]);
        t.remove();
        return [t.textContent, spans];
    }""", [first, lines])
    assert got == [text, spans]


# The room across of a text at x = 100 between 0 and 300, kept 4 off each
# side: to the right of a start, to the left of an end, twice the nearer side
# of a middle; an anchor that is none of these is a start.
@pytest.mark.parametrize("anchor, room", [("start", 196), ("end", 96), ("middle", 192), ("inherit", 196)])
def test_the_kit_gives_a_texts_room_by_its_anchor(chart, anchor, room):
    page = chart.open(str(bars().legend("bottom")))
    assert page.evaluate("a => window.__twKit__.twRoomAt(100, a, 0, 300)", anchor) == room


# Places in per cent written as the points they name in a picture 700 by 100:
# across against its width, down against its height; lengths only where asked
# (a legend's room), a radius against the diagonal over the square root of two
# (500 here); a number not written as one, a place the page's markup does not
# end with its per cent sign, and a shape the selector given leaves out, stay
# as written. (Malformed places stand on a group, which reads no place.)
@pytest.mark.parametrize("tag, cls, name, value, options, written", [
    ("rect", None, "x", "50%", None, "350"),
    ("rect", None, "y", " -50%", None, "-50"),
    ("rect", None, "y", "50% ", None, "50% "),
    ("circle", None, "cx", "5e1%", None, "350"),
    ("rect", None, "width", "50%", None, "50%"),
    ("rect", None, "width", "50%", {"lengths": True}, "350"),
    ("rect", None, "ry", "50%", {"lengths": True}, "50"),
    ("circle", None, "r", "50%", {"lengths": True}, "250"),
    ("text", None, "dx", ".5e2%", {"lengths": True}, "350"),
    ("g", None, "x", "1.2.3%", None, "1.2.3%"),
    ("g", None, "x", "%", None, "%"),
    ("rect", "tw-bg", "x", "50%", {"lengths": True, "shapes": "rect:not(.tw-bg)"}, "50%"),
    ("rect", "mark", "x", "50%", {"lengths": True, "shapes": "rect:not(.tw-bg)"}, "350"),
])
def test_the_kit_pins_places_in_per_cent(chart, tag, cls, name, value, options, written):
    page = chart.open(str(bars().legend("bottom")))
    got = page.evaluate("""([tag, cls, name, value, options]) => {
        const K = window.__twKit__, svg = document.querySelector('svg'), el = K.twMake(tag, {}, svg);
        if (cls) el.setAttribute('class', cls);
        el.setAttribute(name, value);
        const changed = K.twPinPercents(svg, [0, 0, 700, 100], options || undefined).filter((c) => c[0] === el);
        const now = el.getAttribute(name);
        K.twUndo(changed);
        const back = el.getAttribute(name);
        el.remove();
        return [now, back];
    }""", [tag, cls, name, value, options])
    assert got == [written, value]

LEGEND_INK = """() => [...document.querySelectorAll('.tw-leg-tx')].map(t => getComputedStyle(t).fill)"""


# Mid-grey backgrounds on either side of the point where light and dark text
# read alike, and the dark theme's background: the names take the label ink of
# the background's text colours (as the axis titles do), which reads 4.5 : 1
# on it; on white they keep the legend's own dark grey.
@pytest.mark.parametrize("colour, ink", [
    ("#646464", "rgb(226, 232, 240)"), ("#6c757d", "rgb(249, 251, 252)"), ("#808080", "rgb(22, 24, 27)"),
    ("#0f172a", "rgb(226, 232, 240)"), ("#ffffff", "rgb(55, 65, 81)"),
])
def test_legend_names_take_the_ink_of_their_background(chart, colour, ink):
    page = chart.open(str(bars().set_bg(colour).legend("bottom")))
    inks = page.evaluate(LEGEND_INK)
    assert inks and set(inks) == {ink}


LEGEND_ENTRIES = """() => [...document.querySelectorAll('.tw-leg-grp g[data-leg-se]')]
    .map(e => e.querySelector('.tw-leg-tx').textContent)"""
SHOWN_MARKS = """() => [...document.querySelectorAll('svg polyline[data-idx], svg circle[data-idx]')]
    .filter(el => getComputedStyle(el).display !== 'none').length"""


def line(n, points):
    return tarnwick.Chart(build("build_line", {"labels": [f"m{k}" for k in range(n)],
                                               "values": [k % 5 + 1 for k in range(n)], "show_points": points}))


# Four points, and 36 whose markers are thinned to every other one.
@pytest.mark.parametrize("n", [4, 36])
def test_a_legend_of_a_line_page_lists_its_line(chart, n):
    page = chart.open(str(line(n, True).legend("bottom")))
    assert len(page.evaluate(LEGEND_ENTRIES)) == 1
    assert page.evaluate(SHOWN_MARKS) >= 1
    page.locator(".tw-leg-grp g[data-leg-se]").click()
    page.wait_for_function(SHOWN_MARKS.replace("=> [", "=> 0 === [", 1))


# A line drawn without markers names no series: the legend leaves it as drawn.
def test_a_legend_leaves_a_bare_line_as_drawn(chart):
    picture = "() => document.querySelector('svg').outerHTML"
    drawn = chart.open(str(line(36, False)), name="drawn.html").evaluate(picture)
    assert chart.open(str(line(36, False).legend("bottom"))).evaluate(picture) == drawn


BARS_LIE = """() => { const b = [...document.querySelectorAll('rect[data-idx]')];
    return b.length > 1 && b.every(r => r.getAttribute('x') === b[0].getAttribute('x')); }"""
BAR_PLACES = """() => [...document.querySelectorAll('rect[data-idx]')].map(r => [r.getAttribute('x'), r.getAttribute('width')])"""


# The flourish's specks are the page's own, as the margin and the bar gap
# take them: all three act on the bars under them.
def test_flip_margin_and_bar_gap_agree_on_a_flourished_page(chart):
    plain = chart.open(str(bars().flourish()), name="plain.html").evaluate(BAR_PLACES)
    assert chart.open(str(bars().flourish().flip()), name="flip.html").evaluate(BARS_LIE)
    for call in (lambda c: c.margin(30), lambda c: c.bar_gap(0.6)):
        assert chart.open(str(call(bars().flourish())), name="other.html").evaluate(BAR_PLACES) != plain


def test_a_long_dashboard_title_fits_its_picture(chart):
    cv = tarnwick.Canvas(900, 600, "#f1f5f9")
    cv.text("Shop dashboard", 40, 56, size=30, color="#0f172a", weight="700", name="title")
    page = chart.open(str(cv.build().title("Every figure of the shop this June, by week, shelf and till " * 2)))
    seen = page.evaluate("""() => { const t = document.querySelector('.tw-ttl'), s = t.ownerSVGElement;
        const a = t.getBoundingClientRect(), b = s.getBoundingClientRect();
        return [a.left, a.right, b.left, b.right, parseFloat(getComputedStyle(t).fontSize)]; }""")
    assert seen[2] - 0.5 <= seen[0] and seen[1] <= seen[3] + 0.5
    assert 10 <= seen[4] < 30


# A page script of the caller's that defines names like the kit's (and runs
# before and after the methods' steps) changes nothing they draw.
def test_methods_keep_their_kit_beside_a_callers_script(chart):
    clash = "function twPlotBox(){return null;}function twPlainBars(){return null;}var twNum=0;"
    expected = chart.open(str(bars().bar_gap(0.6).flip()), name="expected.html").evaluate(BAR_PLACES)
    page_text = str(bars().inject_js(clash).bar_gap(0.6).flip().inject_js(clash))
    for section in ("labels", "picture", "bars"):
        assert page_text.count(f"/*tw-picture-kit:{section}*/") == 1
    assert chart.open(page_text).evaluate(BAR_PLACES) == expected


# A script of the caller's draws one mark of its own at the first bar: a dot
# on the bar's left edge (where the drawn shapes say it belongs to the bar) or
# a note at the middle of its top (where they say it would stay in place),
# with the mark it writes, if any. `old` strips the builder's layout mark, as
# on a page built by an older version.
def drawn_on_first_bar(where, added, old=False):
    attrs = {"edge": "['circle', {cx: x, cy: y + h / 2, r: 3}]",
             "top": "['text', {x: x + w / 2, y: y - 12, 'text-anchor': 'middle'}]",
             "above": "['rect', {x: x, y: box[1] - 30, width: w, height: 8}]"}[where]
    script = ("var s = document.querySelector('svg'), b = s.querySelector('rect[data-idx]');"
              "var box = s.getAttribute('data-tw').split(',').map(Number);"
              "var x = +b.getAttribute('x'), y = +b.getAttribute('y'), w = +b.getAttribute('width'),"
              " h = +b.getAttribute('height');"
              f"var d = {attrs}, e = document.createElementNS('http://www.w3.org/2000/svg', d[0]);"
              "Object.keys(d[1]).forEach(function (k) { e.setAttribute(k, d[1][k]); });"
              + (f"e.setAttribute('data-tw-add', '{added}');" if added else "")
              + "e.textContent = d[0] === 'text' ? 'best' : ''; s.appendChild(e);")
    text = str(bars().inject_js(script))
    if old:
        assert 'data-tw-layout="bars v 1"' in text
        text = text.replace(' data-tw-layout="bars v 1"', "")
    return tarnwick.Chart(text)


# What the bar gap does with what a script drew on the bars: its mark decides
# where it wrote one, the drawn shape where it wrote none (on new pages and
# on pages built by an older version alike).
@pytest.mark.parametrize("where, added, old, re_laid", [
    ("edge", None, False, False),
    ("top", None, False, True),
    ("top", "bar-edge", False, False),
    ("edge", "bar", False, True),
    ("edge", "plot", False, True),
    ("edge", None, True, False),
    ("top", None, True, True),
])
def test_what_is_added_on_bars_steers_the_bar_gap(chart, where, added, old, re_laid):
    page = drawn_on_first_bar(where, added, old)
    drawn = chart.open(str(page), name="drawn.html").evaluate(BAR_PLACES)
    gapped = chart.open(str(page.bar_gap(0.6)), name="gapped.html").evaluate(BAR_PLACES)
    assert (gapped != drawn) == re_laid


# The margin maps plain bars into the smaller plot, and what stands at a
# bar's middle with them, where nothing stands on their edges; a page with a
# mark added on a bar's edge shrinks as a whole instead. Either way the note
# stays over its bar.
@pytest.mark.parametrize("added, re_laid", [("bar", True), ("bar-edge", False)])
def test_a_margin_keeps_what_is_added_on_a_bar_at_its_bar(chart, added, re_laid):
    drawn = chart.open(str(drawn_on_first_bar("top", added)), name="drawn.html").evaluate(BAR_PLACES)
    page = chart.open(str(drawn_on_first_bar("top", added).margin(30)))
    assert (page.evaluate(BAR_PLACES) != drawn) == re_laid
    gap = page.evaluate("""() => { const b = document.querySelector('rect[data-idx]').getBoundingClientRect(),
        t = document.querySelector('[data-tw-add]').getBoundingClientRect();
        return Math.abs((t.left + t.right) / 2 - (b.left + b.right) / 2); }""")
    assert gap < 1


# Flip lays bars down only where nothing stays standing: something a script
# says it added does, wherever it stands; an unmarked shape above the plot
# does not.
@pytest.mark.parametrize("added, lies", [(None, True), ("bar", False), ("plot", False)])
def test_what_is_added_steers_flip(chart, added, lies):
    page = chart.open(str(drawn_on_first_bar("above", added).flip()))
    assert page.evaluate(BARS_LIE) == lies


# A page built by an older version holds an older edition of the kit (the
# builders send it with their filter pills and legends), its edition a flag
# or a number: the methods bring theirs along and act as on a page of this
# version.
def older_kit(edition):
    return "".join(
        f"<script>/*tw-picture-kit:{name}*/\n(function () {{\nvar K = window.__twKit__ = window.__twKit__ || {{}};\n"
        f"if (K.{name} >= {edition}) return;\nK.{name} = {edition};\n}})();</script>"
        for name in ("labels", "picture", "bars"))


@pytest.mark.parametrize("edition", ["true", "8"])
@pytest.mark.parametrize("call, seen", [
    (lambda c: c.bar_gap(0.6), lambda page, drawn: page.evaluate(BAR_PLACES) != drawn),
    (lambda c: c.flip(), lambda page, drawn: page.evaluate(BARS_LIE)),
    (lambda c: c.legend("bottom"), lambda page, drawn: len(page.evaluate(LEGEND_ENTRIES)) == len(FRUIT)),
    (lambda c: c.margin(30), lambda page, drawn: page.evaluate(BAR_PLACES) != drawn),
])
def test_methods_act_on_a_page_holding_an_older_kit(chart, call, seen, edition):
    text = str(bars())
    older = text.replace("</body>", older_kit(edition) + "</body>", 1)
    drawn = chart.open(older, name="older.html").evaluate(BAR_PLACES)
    assert seen(chart.open(str(call(tarnwick.Chart(older))), name="called.html"), drawn)


# What the overlays add on a page of plain bars, with the mark each writes on
# it, and how the layout methods take it: a label, badge, note or whisker at
# a bar ("bar") and a rule, band, fitted line, corner badge or box glyph
# beside the plot ("plot") stay right while the bar gap and the margin lay
# the bars out again in their slots; flip lays no bars down under either,
# wherever it stands (a badge over the tallest bar, which stands above the
# plot, and the glyph beside it would stay standing where the bars were);
# hiding a bar in the legend lays the others out again only under what
# belongs to no bar. The gap's bracket between two bars that touch stands
# over their edges, and moves with their middles all the same.
OVERLAYS = {
    "value_labels": (lambda c: c.value_labels(), "bar"),
    "rank_badge_on_tallest": (lambda c: c.rank_badges(1), "bar"),
    "error_bars": (lambda c: c.error_bars(3), "bar"),
    "gap_between_touching_bars": (lambda c: c.annotate_gap(0, 1), "bar"),
    "trendline": (lambda c: c.trendline(), "plot"),
    "hline_with_label": (lambda c: c.hline(20, label="target"), "plot"),
    "highlight_range": (lambda c: c.highlight_range(0, 1), "plot"),
    "stats_badge": (lambda c: c.stats_badge(), "plot"),
    "box_glyph_beside_the_plot": (lambda c: c.box_annotate(), "plot"),
}
# Every element of the picture, and the marks written on them.
DRAWN_AND_MARKED = """() => { const all = [...document.querySelector('svg').querySelectorAll('*')];
    return [all.length, all.filter(e => e.hasAttribute('data-tw-add')).map(e => e.getAttribute('data-tw-add'))]; }"""
PLOT_BOX = "() => document.querySelector('svg').getAttribute('data-tw')"


@pytest.mark.parametrize("overlay, added", OVERLAYS.values(), ids=OVERLAYS.keys())
def test_overlays_mark_what_they_add_and_the_methods_decide_by_it(chart, still_chart_in, overlay, added):
    plain = chart.open(str(bars()), name="plain.html").evaluate(DRAWN_AND_MARKED)[0]
    page = chart.open(str(overlay(bars())), name="overlay.html")
    count, marks = page.evaluate(DRAWN_AND_MARKED)
    assert len(marks) == count - plain > 0 and set(marks) == {added}
    drawn, box = page.evaluate(BAR_PLACES), page.evaluate(PLOT_BOX)
    assert chart.open(str(overlay(bars()).bar_gap(0.6)), name="gapped.html").evaluate(BAR_PLACES) != drawn
    # The margin maps plain bars into a smaller plot box, where a page it
    # cannot re-lay shrinks as a whole and keeps its box.
    assert chart.open(str(overlay(bars()).margin(30)), name="margin.html").evaluate(PLOT_BOX) != box
    assert not chart.open(str(overlay(bars()).flip()), name="flipped.html").evaluate(BARS_LIE)
    still = still_chart_in()
    legend = still.open(str(overlay(bars()).legend("bottom")), name="legend.html")
    shown = legend.evaluate(BAR_PLACES)
    legend.locator(f'.tw-leg-grp g[data-leg-se="{FRUIT[0]}"]').locator("text").click()
    # The bar leaves the layout 250 ms after the click; the re-layout follows.
    legend.clock.run_for(320)
    still.settle()
    assert (legend.evaluate(BAR_PLACES)[1:] != shown[1:]) == (added == "plot")
