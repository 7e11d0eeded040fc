"""The layout sweep (scripts/layout_sweep/) in CI: its checks on small pages
that show each wreck, and a bounded sample of the full sweep over the
gallery's pages, every chart family and every layout method among its loads.

The sample is drawn with a fixed seed, so every run makes the same loads.
While fixes are in flight, findings already known can be expected: list them
in KNOWN below, or point TARNWICK_SWEEP_KNOWN at a report the sweep wrote
(`--report`); the sample then fails only on findings not among them."""
import argparse
import html as markup
import json
import os
import re
import subprocess
import sys
import time
from pathlib import Path

import layout_sweep as sweep
import pytest
from layout_sweep.cli import window_list

# Findings the sample may show, as (page, "method+method", check), while
# they are being mended.
KNOWN = set()

# The sample: this many loads in shards the test workers share.
SAMPLE_LOADS = 120
SAMPLE_SEED = 84
SHARDS = 6


# A drawing with both axes (x 0..10 over 50..350, y 0..10 over 240..40), a
# title, a dot with its value label, a diamond and a bar of value 5 on a dark
# background; `wrap` puts all but the background and the texts in `loose`
# into a group with that transform.
def drawing(marks=None, card="", svg_size=(400, 300), view="0 0 400 300", style="", script="", wrap=None, loose=""):
    w, h = svg_size
    marks = MARKS if marks is None else marks
    body = f"""<text class="tw-ttl" x="200" y="22" text-anchor="middle" font-size="15" fill="#fff">Crates sold</text>
<line class="tw-ax-x" x1="50" y1="240" x2="350" y2="240" stroke="#fff"/>
<line class="tw-ax-y" x1="50" y1="40" x2="50" y2="240" stroke="#fff"/>
<text class="tw-xt" x="50" y="254" text-anchor="middle" font-size="9" fill="#fff">0</text>
<text class="tw-xt" x="200" y="254" text-anchor="middle" font-size="9" fill="#fff">5</text>
<text class="tw-xt" x="350" y="254" text-anchor="middle" font-size="9" fill="#fff">10</text>
<text class="tw-yt" x="44" y="243" text-anchor="end" font-size="9" fill="#fff">0</text>
<text class="tw-yt" x="44" y="143" text-anchor="end" font-size="9" fill="#fff">5</text>
<text class="tw-yt" x="44" y="43" text-anchor="end" font-size="9" fill="#fff">10</text>
{marks}"""
    if wrap:
        body = f'<g transform="{wrap}">{body}</g>'
    return f"""<!DOCTYPE html><html><head><style>html,body{{margin:0;overflow:hidden}}{style}</style></head>
<body><div id="twp1" style="display:inline-block;overflow:hidden;{card}">
<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}" data-tw="50,40,300,200">
<rect class="tw-bg" width="400" height="300" fill="#1e293b"/>
{body}{loose}</svg></div>{script}</body></html>"""


DOT = '<circle data-idx="0" cx="140" cy="120" r="6" fill="#38bdf8"/>'
LABEL = '<text x="150" y="116" font-size="10" fill="#fff">+6.0</text>'
DIAMOND = '<polygon data-idx="1" points="260,80 272,92 260,104 248,92" fill="#f472b6"/>'
BAR = '<rect data-idx="2" data-v="5" x="300" y="140" width="20" height="100" fill="#a3e635"/>'
MARKS = DOT + LABEL + DIAMOND + BAR


def moved(old, new):
    """The drawing with one mark's markup replaced."""
    assert old in MARKS
    return drawing(MARKS.replace(old, new))


def said_cells(page):
    """The drawing as a builder of cells in a grid writes it."""
    return page.replace('data-tw="50,40,300,200"', 'data-tw="50,40,300,200" data-tw-layout="cells"')


SHRINK = "translate(100 75) scale(0.5)"
LEGEND = ('<g class="tw-leg-grp"><g><rect x="356" y="60" width="10" height="10" fill="#38bdf8"/>'
          '<text x="370" y="69" font-size="10" fill="#fff">dots</text></g></g>')


def slanted(x, y):
    """A label turned down to the right about its start, as rotated tick labels are."""
    return f'<text x="{x}" y="{y}" font-size="9" fill="#fff" transform="rotate(45 {x} {y})">sepal width</text>'


# A tick label its builder set just past the picture's foot, where the picture
# hides it, and the turn that the label rotations give each label.
HIDDEN_LABEL = '<text class="tw-xt" x="50" y="312" text-anchor="middle" font-size="9" fill="#fff">origin</text>'
LONG_HIDDEN = HIDDEN_LABEL.replace(">origin<", ">origin of every crate counted<")
TURNED = ".tw-xt{transform-box:fill-box;transform-origin:center;transform:rotate(45deg)}"


# A tool panel fixed to the window's corner, far from the card.
PANEL = '<div style="position:fixed;right:8px;bottom:8px;width:160px"><button>Copy Python</button></div>'

# A bracket's bar drawn across the dot's value label.
ACROSS_LABEL = '<line x1="130" y1="113" x2="200" y2="113" stroke="#f472b6" stroke-width="1.3"/>'

# A node of a network: a circle with its label above it, and a word drawn
# as a mark of its own. Drawn at half size, the label keeps its least font
# size (10 on screen) while the circle is drawn smaller.
NODE = ('<g data-idx="3"><circle cx="100" cy="190" r="8" fill="#fb923c"/>'
        '<text x="100" y="179" text-anchor="middle" font-size="10" fill="#fff">layout</text></g>')
HELD = NODE.replace('font-size="10"', 'font-size="20"')
AS_ELLIPSE = NODE.replace('<circle cx="100" cy="190" r="8"', '<ellipse cx="100" cy="190" rx="8" ry="5"')
SQUEEZE = ' transform="translate(100 179) scale(1 0.6) translate(-100 -179)"'
LABEL_SQUEEZED = NODE.replace('text-anchor', SQUEEZE.strip() + ' text-anchor')
WORD = '<text data-idx="4" x="200" y="200" text-anchor="middle" font-size="16" fill="#fff">python</text>'


def with_node(extra=NODE, wrap=None):
    return drawing(MARKS + extra, wrap=wrap)


def named_ticks(turn=None, off=0):
    """The drawing with long names at its x ticks, upright about their
    middles; or turned by `turn` as turned labels are set, each by its end
    at its tick, the rest reaching down to the left; the middle one `off`
    its tick along x."""
    page = drawing()
    for x, word, name in ((50, "0", "none at all"), (200, "5", "half a load"), (350, "10", "a full load")):
        at = x + (off if word == "5" else 0)
        how = 'text-anchor="middle"' if turn is None else f'text-anchor="end" transform="rotate({turn} {at} 254)"'
        old = f'<text class="tw-xt" x="{x}" y="254" text-anchor="middle" font-size="9" fill="#fff">{word}</text>'
        assert old in page
        page = page.replace(old, f'<text class="tw-xt" x="{at}" y="254" {how} font-size="9" fill="#fff">{name}</text>')
    return page


CASES = {
    "unchanged": (drawing(), set()),
    "shrunk as one picture": (drawing(wrap=SHRINK), set()),
    "an inert script added": (drawing(script="<script>var unused = 1;</script>"), set()),
    "a dot below its axis": (drawing(MARKS.replace(DOT + LABEL, DOT.replace('cy="120"', 'cy="262"') +
                                                   LABEL.replace('y="116"', 'y="258"'))), {"off_axis"}),
    "a squashed diamond": (moved(DIAMOND, DIAMOND.replace("260,80 272,92 260,104", "260,84 272,92 260,100")),
                           {"shape"}),
    "a value label left where its dot was": (drawing(MARKS.replace(LABEL, ""), wrap=SHRINK, loose=LABEL),
                                             {"text_apart"}),
    "a bar longer than its value": (moved(BAR, BAR.replace('y="140" width="20" height="100"',
                                                           'y="90" width="20" height="150"')),
                                    {"bar_value", "off_axis"}),
    "a cell longer than a bar of its value would be, on a drawing that says it drew cells": (
        said_cells(moved(BAR, BAR.replace('y="140" width="20" height="100"', 'y="90" width="20" height="150"'))),
        {"off_axis"}, ("scale",), said_cells(drawing())),
    "a title under a mark": (moved(DIAMOND, DIAMOND.replace("260,80 272,92 260,104 248,92", "200,4 212,16 200,28 188,16")),
                             {"title_covered", "off_axis"}),
    "a card narrower than its drawing": (drawing(card="width:300px"), {"outside_picture"}),
    "a drawing taller than the window": (drawing(svg_size=(1300, 975), style="body{padding-top:200px}"),
                                         {"cut_by_window"}),
    "a picture drawn smaller beside a panel fixed to the window": (
        drawing(svg_size=(200, 150), script=PANEL), set(), ("size",), drawing(script=PANEL)),
    "a drawing cut as built, drawn larger and cut by the same share": (
        drawing(card="width:450px", svg_size=(600, 450)), set(), ("size",), drawing(card="width:300px")),
    "a background left short": (drawing(svg_size=(400, 340), view="0 -40 400 340"), {"background"}),
    "a script error": (drawing(script="<script>undefinedFunction();</script>"), {"console_error"}),
    "a watermark fixed on the window past the card's foot": (
        drawing(script='<div style="position:fixed;top:280px;left:120px;font-size:40px">draft</div>'), set()),
    "a slanted label whose box, not its letters, meets the title": (drawing(loose=slanted(138, 10)), set()),
    "a slanted label running through the title": (drawing(loose=slanted(172, 2)), {"title_covered"}),
    "a label hidden below the picture turned about its own box": (
        drawing(loose=HIDDEN_LABEL, style=TURNED), set(), ("rotate_labels",), drawing(loose=HIDDEN_LABEL)),
    "a long label hidden below the picture turned into it": (
        drawing(loose=LONG_HIDDEN, style=TURNED), {"outside_picture"}, ("rotate_labels",), drawing(loose=LONG_HIDDEN)),
    "long tick labels turned, each by its end at its tick": (
        named_ticks(-45), set(), ("rotate_labels",), named_ticks()),
    "long tick labels turned, steeper, each by its end at its tick": (
        named_ticks(-70), set(), ("rotate_labels",), named_ticks()),
    # Moved right by more than its turned half-width: neither its end nor
    # its middle stands at its tick.
    "a turned tick label moved off its tick": (
        named_ticks(-45, off=30), {"off_axis"}, ("rotate_labels",), named_ticks()),
    "a turned tick label moved off its tick the other way": (
        named_ticks(-45, off=-14), {"off_axis"}, ("rotate_labels",), named_ticks()),
    "a legend on the side asked for": (drawing(loose=LEGEND), set(), ("legend_right",)),
    "a legend asked for on the left standing on the right": (drawing(loose=LEGEND), {"legend_place"},
                                                             ("legend_top", "legend_left")),
    "a bracket drawn through a value label": (drawing(loose=ACROSS_LABEL), {"line_through_text"}),
    "a node drawn smaller with its label held at its least size": (
        with_node(HELD, wrap=SHRINK), set(), ("size",), with_node()),
    "a node's circle drawn as an ellipse": (with_node(AS_ELLIPSE), {"shape"}, ("size",), with_node()),
    "a node's label squeezed by a transform": (with_node(LABEL_SQUEEZED), {"shape"}, ("size",), with_node()),
    "a word drawn smaller as one picture": (with_node(WORD, wrap=SHRINK), set(), ("size",), with_node(WORD)),
    "a word squeezed by a transform": (
        with_node(WORD.replace('text-anchor', SQUEEZE.replace("100 179", "200 200").replace("-100 -179", "-200 -200")
                               .strip() + ' text-anchor')), {"shape"}, ("size",), with_node(WORD)),
}


@pytest.mark.parametrize("name", CASES)
def test_each_check_flags_its_wreck_and_nothing_else(browser, name):
    after, expected, *combo = CASES[name]
    before = combo[1] if len(combo) > 1 else drawing()
    found, _ = sweep.judge_loads(browser, "fixture", before, [(combo[0] if combo else ("margin",), after)])
    assert {f["check"] for f in found} == expected, found


# Texts over texts on a page as built: a note written over the "5" tick
# label and a label turned through a tick label are faults of the page;
# a text drawn again under itself (a halo), a faint watermark over the
# ticks and a note the picture hides beyond its edge are not.
OVER_TICK = '<text x="34" y="146" font-size="10" fill="#fff">5.5 kg</text>'
THROUGH_TICK = '<text x="190" y="246" font-size="9" fill="#fff" transform="rotate(45 190 246)">crates</text>'
HALO = '<text x="150" y="116" font-size="10" fill="#000" stroke="#000" stroke-width="3">+6.0</text>'
FAINT = '<text x="34" y="146" font-size="10" fill="#fff" fill-opacity="0.2">draft</text>'
HIDDEN = '<text x="420" y="143" font-size="10" fill="#fff">5.5 kg</text><text x="424" y="143" font-size="10" fill="#fff">6</text>'


@pytest.mark.parametrize("loose, found", [
    ("", None), (OVER_TICK, ("text.tw-yt[5]", "text[5.5 kg]")), (THROUGH_TICK, ("text.tw-xt[5]", "text[crates]")),
    (HALO, None), (FAINT, None), (HIDDEN, None)], ids=["none", "over_a_tick", "turned_through_a_tick", "halo",
                                                     "watermark", "hidden_by_the_picture"])
def test_texts_over_texts_on_the_page_as_built_are_found(browser, loose, found):
    page = drawing(MARKS.replace(LABEL, HALO + LABEL) if loose is HALO else MARKS, loose="" if loose is HALO else loose)
    flagged, _, _ = sweep.judge_built(browser, "fixture", page)
    if found is None:
        assert flagged == [], flagged
    else:
        [f] = flagged
        assert f["check"] == "text_over_text" and f["methods"] == [] and all(name in f["detail"] for name in found), f


# A drawing in a frame that its container draws at half size, as a dashboard
# draws its chart cards: its texts stand where the window shows them, so a
# note by the frame's shrunk "5" tick label lies over it and one where that
# label would stand at full size lies over nothing.
def half_size(note):
    inner = markup.escape(drawing())
    return (f'<!DOCTYPE html><html><head><style>body{{margin:0}}</style></head><body>'
            f'<div style="transform:scale(0.5);transform-origin:0 0"><iframe srcdoc="{inner}" '
            f'style="width:400px;height:300px;border:0"></iframe></div>'
            f'<div style="position:absolute;{note};font-size:10px">5.5 kg</div></body></html>')


@pytest.mark.parametrize("note, over", [("left:12px;top:64px", True), ("left:30px;top:135px", False)],
                         ids=["by_the_shrunk_tick", "where_the_tick_stands_at_full_size"])
def test_texts_of_a_frame_drawn_smaller_are_judged_where_they_show(browser, note, over):
    flagged, _, _ = sweep.judge_built(browser, "fixture", half_size(note))
    assert [("text.tw-yt[5]" in f["detail"]) for f in flagged] == ([True] if over else []), flagged


# Lines through texts on a page as built: a bracket's bar across the dot's
# value label and a slanted path through it are faults of the page; a grid
# line under a tick label, a bar that passes just above the label, a leader
# line from the middle of its own label to its mark, a line under a faint
# watermark and one through a label the picture hides beyond its edge are not.
SLANTED_PATH = '<path d="M 145 104 L 180 122" stroke="#f472b6" fill="none"/>'
GRID_UNDER_TICK = '<line class="tw-gl" x1="30" y1="140" x2="350" y2="140" stroke="#475569"/>'
ABOVE_LABEL = '<line x1="130" y1="104" x2="200" y2="104" stroke="#f472b6"/>'
OWN_LEADER = ('<g><text x="250" y="160" text-anchor="middle" font-size="10" fill="#fff">peak</text>'
              '<line x1="250" y1="157" x2="260" y2="200" stroke="#fff"/></g>')
UNDER_FAINT = FAINT + '<line x1="47" y1="142" x2="70" y2="142" stroke="#f472b6"/>'
PAST_EDGE = HIDDEN + '<line x1="380" y1="140" x2="460" y2="140" stroke="#f472b6"/>'


@pytest.mark.parametrize("loose, found", [
    ("", None), (ACROSS_LABEL, ("line", "text[+6.0]")), (SLANTED_PATH, ("path", "text[+6.0]")),
    (GRID_UNDER_TICK, None), (ABOVE_LABEL, None), (OWN_LEADER, None), (UNDER_FAINT, None), (PAST_EDGE, None)],
    ids=["none", "a_bar_across_a_label", "a_slanted_path", "grid_line", "just_above", "own_leader", "watermark",
         "hidden_by_the_picture"])
def test_lines_through_texts_on_the_page_as_built_are_found(browser, loose, found):
    flagged, _, _ = sweep.judge_built(browser, "fixture", drawing(loose=loose), lines=True)
    if found is None:
        assert flagged == [], flagged
    else:
        [f] = flagged
        assert f["check"] == "line_through_text" and f["methods"] == [] and all(n in f["detail"] for n in found), f


# After a method, only a pair that did not overlap as built is the method's:
# a note moved onto a tick label, but not one that stood on it already.
@pytest.mark.parametrize("before, after, expected", [
    (drawing(loose=OVER_TICK.replace('y="146"', 'y="180"')), drawing(loose=OVER_TICK), {"text_over_text"}),
    (drawing(loose=OVER_TICK), drawing(loose=OVER_TICK.replace('x="34"', 'x="35"')), set()),
])
def test_a_text_a_method_moves_over_another_is_flagged(browser, before, after, expected):
    found, _ = sweep.judge_loads(browser, "fixture", before, [(("margin",), after)])
    assert {f["check"] for f in found} == expected, found


def test_the_sweep_judges_each_page_as_built_once_per_window(browser):
    page = drawing(loose=OVER_TICK)
    loads = [sweep.Load(("margin",), w) for w in ((800, 600), (390, 844, 2))] + [sweep.Load(("flip",), (800, 600))]
    try:
        found, counts, _ = sweep.judge_page(browser, "fixture", page, loads)
        assert browser.page.evaluate("devicePixelRatio") == 2
    finally:
        # The browser the other tests share goes back to their window.
        browser.open(drawing(), "fixture", sweep.WINDOW)
    built = sorted(tuple(f["window"]) for f in found if not f["methods"])
    assert built == [(390, 844, 2), (800, 600)], found
    assert browser.page.evaluate("devicePixelRatio") == 1


# A text that overhangs the drawing's right edge as built, the drawing standing
# at the window's right edge: zoomed, the overhang grows with the drawing and
# the window cuts only what the drawing already hides, so nothing is new; a
# text pushed further out is.
OVERHANG = '<text x="380" y="160" font-size="10" fill="#fff">overhanging</text>'
AT_EDGE = "body{padding-left:1000px}"
ZOOMED = "body{padding-left:800px}svg{zoom:1.5}"


@pytest.mark.parametrize("after, expected", [
    (drawing(loose=OVERHANG, style=ZOOMED), set()),
    (drawing(loose=OVERHANG.replace('x="380"', 'x="392"'), style=ZOOMED), {"outside_picture"}),
])
def test_a_cut_there_as_built_is_judged_in_the_drawings_units(browser, after, expected):
    found, _ = sweep.judge_loads(browser, "fixture", drawing(loose=OVERHANG, style=AT_EDGE), [(("scale",), after)])
    assert {f["check"] for f in found} == expected, found


# Texts that stand by no mark, however near one they are drawn, as built and
# after: a legend label beside its own swatch while the dot next to it moves
# with the plot, and the numbers of a second axis beside the axes while the
# bar next to them narrows.
NEAR_LEGEND = ('<g class="tw-leg-grp"><g><rect x="120" y="100" width="10" height="10" fill="#38bdf8"/>'
               '<text x="134" y="109" font-size="10" fill="#fff">dots</text></g></g>')
SECOND_AXIS = "".join(f'<text x="356" y="{y}" font-size="9" fill="#fff">{v}</text>'
                      for y, v in ((243, "0.0"), (143, "0.5"), (43, "1.0")))
EDGE_BAR = BAR.replace('x="300" y="140" width="20"', 'x="326" y="140" width="24"')
THIN_BAR = EDGE_BAR.replace('x="326" y="140" width="24"', 'x="336" y="140" width="4"')
BADGE = '<g data-tw-add="plot"><text x="300" y="190" font-size="9" fill="#fff">n 5</text></g>'
BY_NO_MARK = {
    "a badge over the plot by a narrowed bar": (drawing(MARKS.replace(BAR, EDGE_BAR), loose=BADGE),
                                                drawing(MARKS.replace(BAR, THIN_BAR), loose=BADGE)),
    "a legend label by its swatch": (drawing(loose=NEAR_LEGEND), drawing(wrap=SHRINK, loose=NEAR_LEGEND)),
    "a second axis by a narrowed bar": (
        drawing(MARKS.replace(BAR, EDGE_BAR), loose=SECOND_AXIS),
        drawing(MARKS.replace(BAR, EDGE_BAR.replace('x="326" y="140" width="24"', 'x="330" y="140" width="8"')),
                loose=SECOND_AXIS)),
}


@pytest.mark.parametrize("name", BY_NO_MARK)
def test_texts_by_no_mark_are_not_held_apart(browser, name):
    before, after = BY_NO_MARK[name]
    found, _ = sweep.judge_loads(browser, "fixture", before, [(("margin",), after)])
    assert found == [], found


def test_an_unmarked_text_by_a_narrowed_bar_is_held_apart(browser):
    """The badge's text without the mark that says it belongs to the plot."""
    text = BADGE.replace('<g data-tw-add="plot">', "").replace("</g>", "")
    before, after = (drawing(MARKS.replace(BAR, bar), loose=text) for bar in (EDGE_BAR, THIN_BAR))
    found, _ = sweep.judge_loads(browser, "fixture", before, [(("margin",), after)])
    assert {f["check"] for f in found} == {"text_apart"}, found


def test_a_method_that_leaves_the_page_loads_nothing(browser):
    found, counts = sweep.judge_loads(browser, "fixture", drawing(), [(("margin",), drawing())])
    assert found == [] and counts == {"loads": 0, "same_bytes": 1, "same_picture": 0}


# Two methods that make the same page, each judged as itself on one opening:
# a smaller picture is no fault of `margin`, but `title` shows no new title.
def test_loads_that_make_the_same_page_are_judged_on_one_opening(browser):
    after = drawing(wrap=SHRINK)
    found, counts = sweep.judge_loads(browser, "fixture", drawing(), [(("margin",), after), (("flip",), moved(DOT, "")),
                                                                       (("title",), after)])
    assert [(f["methods"], f["check"]) for f in found] == [(["title"], "title")], found
    assert counts == {"loads": 4, "same_bytes": 0, "same_page": 1, "same_picture": 0}


# A page whose script takes memory until it has gigabytes, in the browser's
# body or added by the method; the browser's renderers may hold 400 MB.
HOG = ("<script>window.hog = []; for (let i = 0; i < 400; i++) "
       "window.hog.push(new Float64Array(1 << 20).fill(i));</script>")


@pytest.fixture(scope="module")
def small_browser(playwright_driver, tmp_path_factory):
    b = sweep.Browser(driver=playwright_driver, workdir=tmp_path_factory.mktemp("sweep-memory"), memory_limit=400)
    yield b
    b.close()


@pytest.mark.parametrize("before, afters, expected", [
    (drawing(), [("margin", drawing(script=HOG)), ("flip", drawing(wrap=SHRINK)),
                 ("scale", moved(DOT, DOT.replace('r="6"', 'r="6" visibility="hidden"')))],
     [(["margin"], "memory"), (["scale"], "mark_hidden")]),
    (drawing(script=HOG), [("margin", drawing(wrap=SHRINK))], [([], "memory")]),
])
def test_a_page_that_takes_gigabytes_is_a_finding_and_the_sweep_goes_on(small_browser, before, afters, expected):
    found, _ = sweep.judge_loads(small_browser, "fixture", before, [((m,), html) for m, html in afters], built=True)
    assert sorted((f["methods"], f["check"]) for f in found) == expected, found
    assert "grew past 400 MB" in next(f["detail"] for f in found if f["check"] == "memory")
    # The tab that took its place opens pages as before.
    small_browser.open(drawing(), "fixture")
    assert small_browser.snapshot()[0]["els"]


def test_the_pages_made_by_many_loads_are_not_all_held_at_once(browser):
    """A page of notes of some megabytes, which the methods leave as it is,
    under twenty method pairs: the sweep holds about one copy of it at a time."""
    import tracemalloc
    page = ("<!DOCTYPE html><html><head></head><body><p>Notes only</p><!-- " + "crates counted each Friday " * 150000 +
            "--></body></html>")
    methods = ["margin", "flip", "caption", "width", "title"]
    loads = [sweep.Load((a, b), sweep.WINDOW) for a in methods for b in methods if a != b]
    tracemalloc.start()
    try:
        sweep.judge_page(browser, "notes", page, loads)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    assert peak < 10 * len(page), (peak, len(page))


# A page of 150,000 shapes, opened again and again in one browser: the tab
# keeps what it drew each time unless it is replaced.
MANY_SHAPES = "".join(f'<rect x="{i % 400}" y="{i % 300}" width="1" height="1"/>' for i in range(150000))


def test_a_browser_holds_no_more_after_many_loads_of_a_large_page_than_after_one(browser):
    page = drawing(loose=MANY_SHAPES)
    held = []
    for i in range(6):
        browser.open(page + f"<!-- {i} -->", "fixture")
        browser.snapshot()
        held.append(browser.memory.peak)
    browser.open(drawing(), "fixture")
    assert max(held[1:]) < 2 * held[0], held


# A script inside the picture's defs makes the browser hand over what it has
# parsed so far, a pattern's parts on their own; with no script there, the
# picture comes as one piece. The drawn marks are named alike either way.
@pytest.mark.parametrize("pause", ["", "<script></script>"])
def test_marks_are_named_alike_wherever_the_parser_pauses(browser, pause):
    page = (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><defs>'
            f'<pattern id="p" width="4" height="4"><rect width="2" height="2"/>{pause}</pattern></defs>'
            '<rect x="10" y="10" width="30" height="30" fill="#636efa"/>'
            '<rect x="60" y="10" width="30" height="30" fill="url(#p)"/></svg><script></script>')
    browser.open(page, "fixture")
    boxes = {e["id"]: e["box"][0] for f in browser.snapshot() for e in f["els"].values() if e["tag"] == "rect"}
    assert sorted(boxes, key=boxes.get) == ["rect||||0", "rect||||1"], boxes


# A page of two frames, each holding the drawing, the way a comparison or a
# tab group embeds its charts; `inner` is what the first frame holds, `size`
# the frames' size. The drawing follows its frame's width.
def framed(inner=None, size=(420, 320)):
    def frame(page):
        fluid = markup.escape(page.replace('width="400" height="300"', 'width="100%"'))
        return f'<iframe srcdoc="{fluid}" style="width:{size[0]}px;height:{size[1]}px;border:0"></iframe>'
    return (f'<!DOCTYPE html><html><head><style>body{{margin:0}}</style></head><body>'
            f'<div style="display:flex;gap:20px">{frame(inner or drawing())}{frame(drawing())}</div></body></html>')


FRAMED = {
    "frames drawn smaller by a caption": (framed(size=(315, 240)), ("caption",), {"frame_size"}),
    "frames drawn smaller by a size method": (framed(size=(315, 240)), ("scale",), set()),
    "a dot below its axis in a frame": (
        framed(drawing(MARKS.replace(DOT + LABEL, DOT.replace('cy="120"', 'cy="262"') +
                                     LABEL.replace('y="116"', 'y="258"')))), ("margin",), {"off_axis"}),
}


@pytest.mark.parametrize("name", FRAMED)
def test_every_frame_of_a_page_is_judged(browser, name):
    after, combo, expected = FRAMED[name]
    found, _ = sweep.judge_loads(browser, "fixture", framed(), [(combo, after)])
    assert {f["check"] for f in found} == expected, found


# A drawing that fits a window of 800 x 600 as built and is drawn larger than
# it after, in a window that cannot scroll: cut only in the small window.
@pytest.mark.parametrize("window, expected", [((800, 600), {"cut_by_window"}), ((1400, 1000), set())])
def test_each_window_is_judged_on_its_own(browser, window, expected):
    before = drawing(svg_size=(600, 450), style="body{overflow:visible}")
    after = drawing(svg_size=(1000, 750), style="body{overflow:visible}")
    found, _ = sweep.judge_loads(browser, "fixture", before, [(("scale",), after)], window=window)
    assert {f["check"] for f in found} == expected, found
    assert all(f["window"] == list(window) for f in found)


# In a window of 800 x 600 that scrolls, a drawing of 600 x 450 as built.
SCROLLS = "html{overflow:auto}body{overflow:visible}"
IN_WINDOW = {
    "pushed right, half out of the window": (drawing(svg_size=(600, 450), style=SCROLLS + "body{padding-left:500px}"),
                                            ("padding",), {"out_of_window"}),
    "drawn smaller": (drawing(svg_size=(300, 225), style=SCROLLS), ("size",), set()),
    "drawn larger than the window": (drawing(svg_size=(1200, 900), style=SCROLLS), ("scale",), set()),
}


@pytest.mark.parametrize("name", IN_WINDOW)
def test_a_drawing_pushed_out_of_the_window_is_flagged(browser, name):
    after, combo, expected = IN_WINDOW[name]
    found, _ = sweep.judge_loads(browser, "fixture", drawing(svg_size=(600, 450), style=SCROLLS), [(combo, after)],
                                 window=(800, 600))
    assert {f["check"] for f in found} == expected, found


def acted(tried, acted_on):
    return {"tried": sorted(tried), "acted": sorted(acted_on)}


# Per method, pages tried and acted on before and now; only pages both runs
# tried a method on count, and a page it stopped acting on is weighed against
# one it started acting on.
@pytest.mark.parametrize("before, now, expected", [
    ({"flip": acted("abc", "ab")}, {"flip": acted("abc", "ab")}, {}),
    ({"flip": acted("abc", "ab")}, {"flip": acted("abc", "a")}, {"flip": (2, 1, ["b"])}),
    ({"flip": acted("abc", "ab")}, {"flip": acted("a", "a")}, {}),
    ({"flip": acted("ab", "b")}, {"flip": acted("abc", "ac")}, {}),
    ({"flip": acted("ab", "ab")}, {"caption": acted("ab", "")}, {}),
])
def test_a_method_acting_on_fewer_pages_than_before_is_flagged(before, now, expected):
    assert sweep.fewer_pages(before, now) == expected


def bar_and_notes_pages(tmp_path):
    """A folder of two pages: three bars, and a page of notes only (no picture)."""
    import tarnwick
    pages = tmp_path / "pages"
    pages.mkdir()
    request = {"labels": ["north", "south", "east"], "values": [12.0, 30.0, 21.0]}
    (pages / "bars.html").write_text(tarnwick._tarn_call("build_bar", json.dumps(request)), encoding="utf-8")
    (pages / "notes.html").write_text("<!DOCTYPE html><html><head></head><body><p>Notes only</p></body></html>",
                                      encoding="utf-8")
    return pages


def test_the_command_line_counts_the_pages_each_method_acted_on_and_flags_fewer(tmp_path):
    """One run of `python scripts/layout_sweep` over a bar page and a page of
    notes only, which `width()` leaves as it is, against a baseline where
    `width()` changed both."""
    pages = bar_and_notes_pages(tmp_path)
    baseline = tmp_path / "baseline.json"
    baseline.write_text(json.dumps({"findings": [], "methods_acted": {
        "width": {"tried": ["bars", "notes"], "acted": ["bars", "notes"]}}}), encoding="utf-8")
    report = tmp_path / "report.json"
    run = subprocess.run([sys.executable, str(Path(sweep.__file__).parent), "--pages", str(pages), "--methods", "width",
                          "--windows", "800x600", "--singles", "--jobs", "1", "--report", str(report),
                          "--baseline", str(baseline)], capture_output=True, text=True, timeout=600)
    written = json.loads(report.read_text(encoding="utf-8"))
    assert written["methods_acted"] == {"width": {"tried": ["bars", "notes"], "acted": ["bars"]}}
    assert written["windows"] == [[800, 600]]
    assert "width: 1 of 2" in run.stdout
    assert "fewer: width acts on 1 pages where it acted on 2 (now leaves notes)" in run.stdout
    assert run.returncode == 1, run.stdout + run.stderr


def test_a_run_stopped_before_its_end_is_resumed_where_it_stopped(tmp_path):
    """A run over a bar page and a page of notes, and the same run stopped
    when only the page of notes was done, then resumed from its report: only
    the bar page's batch runs, and the report is the whole run's."""
    pages = bar_and_notes_pages(tmp_path)
    sweep_cli = [sys.executable, str(Path(sweep.__file__).parent), "--pages", str(pages), "--methods", "width,margin",
                 "--windows", "800x600", "--singles", "--jobs", "1"]
    whole, stopped = tmp_path / "whole.json", tmp_path / "stopped.json"
    subprocess.run(sweep_cli + ["--report", str(whole)], capture_output=True, text=True, timeout=600)
    report = json.loads(whole.read_text(encoding="utf-8"))
    assert sorted(report["done"]) == [["bars", [800, 600]], ["notes", [800, 600]]]
    subprocess.run(sweep_cli + ["--only", "notes", "--report", str(stopped)], capture_output=True, text=True,
                   timeout=600)
    cut = json.loads(stopped.read_text(encoding="utf-8"))
    stopped.write_text(json.dumps(dict(cut, pages=report["pages"], method_loads=report["method_loads"], partial=True)),
                       encoding="utf-8")
    run = subprocess.run(sweep_cli + ["--resume", str(stopped), "--report", str(stopped)], capture_output=True,
                         text=True, timeout=600)
    assert "1/1 page batches" in run.stderr, run.stderr
    resumed = json.loads(stopped.read_text(encoding="utf-8"))
    for part in ("counts", "methods_acted", "findings"):
        assert resumed[part] == report[part], part
    assert "partial" not in resumed
    other = subprocess.run(sweep_cli + ["--methods", "width", "--resume", str(whole)], capture_output=True,
                           text=True, timeout=120)
    assert other.returncode == 2 and "planned other loads (methods" in other.stderr, other.stderr


@pytest.mark.parametrize("text, windows", [
    ("800x600", [(800, 600)]), ("1400x1000,1920X1080", [(1400, 1000), (1920, 1080)]),
    ("390x844@2,800x600@1", [(390, 844, 2), (800, 600)]), ("390x844@9", None), ("390x844@", None),
    ("800", None), ("axb", None), ("50x50", None), ("", None)])
def test_windows_on_the_command_line(text, windows):
    if windows is None:
        with pytest.raises(argparse.ArgumentTypeError):
            window_list(text)
    else:
        assert window_list(text) == windows


@pytest.mark.parametrize("text, value", [
    ("0.00", 0.0), ("1.2k", 1200.0), ("\u22123.5", -3.5), ("$40", 40.0), ("12%", 12.0), ("1,200", 1200.0),
    ("Q1", None), ("apples", None), ("Q1 2024", None), ("", None)])
def test_tick_label_numbers(text, value):
    assert sweep.number(text) == value


def test_the_sample_holds_every_family_and_method_and_is_the_same_for_a_seed():
    stems = ["bar_basic", "bar_sorted", "pie_demo_basic", "pie_demo_donut", "heatmap_demo_basic", "methods_chain"]
    names = {"bar", "pie", "heatmap"}
    plan = sweep.plan_sample(stems, list(sweep.METHODS), 30, 7, names=names)
    assert plan == sweep.plan_sample(stems, list(sweep.METHODS), 30, 7, names=names)
    assert sum(len(loads) for loads in plan.values()) == 30
    assert {sweep.page_family(s, names) for s in plan} == {"bar", "pie", "heatmap", "methods"}
    assert {m for loads in plan.values() for load in loads for m in load.combo} == set(sweep.METHODS)
    assert {load.window for loads in plan.values() for load in loads} == set(sweep.WINDOWS)
    assert any(len(load.combo) == 2 for loads in plan.values() for load in loads)


def test_a_full_plan_sees_each_method_alone_in_every_window_and_the_pairs_in_the_first():
    stems = ["bar_basic", "bar_sorted", "pie_demo_basic"]
    methods = ["margin", "flip", "caption"]
    plan = sweep.plan_loads(stems, methods, names={"bar", "pie"})
    for stem in stems:
        singles = {(load.combo, load.window) for load in plan[stem] if len(load.combo) == 1}
        assert singles == {((m,), w) for m in methods for w in sweep.WINDOWS}
    pairs = {stem: {load.combo for load in plan[stem] if len(load.combo) == 2} for stem in stems}
    assert pairs == {"bar_basic": {(a, b) for a in methods for b in methods if a != b}, "bar_sorted": set(),
                     "pie_demo_basic": {(a, b) for a in methods for b in methods if a != b}}
    assert {load.window for loads in plan.values() for load in loads if len(load.combo) == 2} == {sweep.WINDOW}


# ---------------------------------------------------------------------------
# Two modules' pictures side by side (`--against`).

# A drawing taller than the window, whose bar stands 1,100 px down the page.
LOW = "html,body{overflow:visible}body{padding-top:1100px}"
TALLER = BAR.replace('y="140" width="20" height="100"', 'y="90" width="20" height="150"')
# A number the page draws at random each time it is opened.
AT_RANDOM = ('<text id="luck" x="200" y="280" font-size="12" fill="#fff"></text><script>'
             'document.getElementById("luck").textContent = Math.random().toFixed(12);</script>')


# The same number, always the one.
AT_ONE = AT_RANDOM.replace("Math.random().toFixed(12)", "'0.123456789012'")


@pytest.mark.parametrize("ref, this, box", [
    (drawing(), drawing(), None),
    (drawing(loose=AT_RANDOM), drawing(loose=AT_RANDOM), None),
    # Only this side draws at random (a page shot before it is whole).
    (drawing(loose=AT_ONE), drawing(loose=AT_RANDOM), None),
    (drawing(), moved(BAR, TALLER), [300, 90, 320, 140]),
    (drawing(style=LOW), drawing(MARKS.replace(BAR, TALLER), style=LOW), [300, 1190, 320, 1240]),
])
def test_two_pictures_differ_where_a_person_sees_them_differ(browser, ref, this, box):
    """Where the pixels differ, over the whole page, what the page draws at
    random aside."""
    found, pictures = sweep.compare_pictures(browser, "fixture", ref, this, (1400, 1000))
    if box is None:
        assert found is None and pictures == {}, found
    else:
        assert all(abs(a - b) <= 2 for a, b in zip(found["box"], box)), found
        assert set(pictures) == {"ref", "this", "diff"}


def other_python(folder, change=""):
    """An executable standing for another checkout's Python: this one, its
    methods changed by `change` (Python run before it serves)."""
    path = folder / "other-python"
    code = "; ".join(["import sys", "sys.path.insert(0, sys.argv[1])", "import layout_sweep.plan as plan",
                      *([change] if change else []), "from layout_sweep.other import serve", "serve()"])
    path.write_text(f'#!/bin/sh\nexec "{sys.executable}" -c \'{code}\' "$3"\n', encoding="utf-8")
    path.chmod(0o755)
    return path


@pytest.mark.parametrize("change, expected", [
    ("", {}),
    ('plan.METHODS["margin"] = lambda c: c.margin(90)', {("bars", "margin"): "box"}),
    ('plan.METHODS["flip"] = lambda c: 1 / 0', {("bars", "flip"): "the reference module raised ZeroDivisionError",
                                                 ("notes", "flip"): "the reference module raised ZeroDivisionError"}),
    # A module that crashes on a page is started again for the next one.
    ('import os; plan.METHODS["flip"] = lambda c: os._exit(3)',
     {("bars", "flip"): "the reference module ended its process (exit 3)",
      ("notes", "flip"): "the reference module ended its process (exit 3)"}),
])
def test_the_command_line_finds_the_pages_another_module_draws_differently(tmp_path, change, expected):
    """A bar page and a page of notes only under `margin` and `flip`, this
    module against itself, against a module whose `margin` leaves more room,
    and against ones whose `flip` raises or crashes."""
    pages = bar_and_notes_pages(tmp_path)
    report, shots = tmp_path / "pictures.json", tmp_path / "shots"
    run = subprocess.run([sys.executable, str(Path(sweep.__file__).parent), "--pages", str(pages),
                          "--methods", "margin,flip", "--against", str(other_python(tmp_path, change)),
                          "--jobs", "1", "--report", str(report), "--shots", str(shots)],
                         capture_output=True, text=True, timeout=600)
    written = json.loads(report.read_text(encoding="utf-8"))
    found = {(f["page"], f["methods"][0]): f for f in written["differ"]}
    assert set(found) == set(expected), run.stdout + run.stderr
    for key, what in expected.items():
        if what == "box":
            assert found[key]["pixels"] > 0 and found[key]["box"][2] > found[key]["box"][0]
            assert sorted(p.name for p in shots.iterdir()) == [f"{key[0]}__{key[1]}__1400x1000__{side}.png"
                                                              for side in ("diff", "ref", "this")]
        else:
            assert found[key]["detail"].startswith(what)
    assert written["counts"]["compared"] == 4
    assert run.returncode == (1 if expected else 0), run.stdout + run.stderr


@pytest.mark.parametrize("python, told", [("/nonexistent/python", "No such file"),
                                           ("/bin/true", "does not run the methods")])
def test_a_python_that_cannot_run_the_methods_is_told_before_any_browser_starts(tmp_path, python, told):
    (tmp_path / "notes.html").write_text("<!DOCTYPE html><html><body><p>Notes</p></body></html>", encoding="utf-8")
    run = subprocess.run([sys.executable, str(Path(sweep.__file__).parent), "--pages", str(tmp_path),
                          "--against", python], capture_output=True, text=True, timeout=120)
    assert run.returncode == 2 and told in run.stderr, run.stderr


# ---------------------------------------------------------------------------
# The bounded sample over the gallery.


@pytest.fixture(scope="module")
def gallery(tmp_path_factory):
    """Every gallery page `make demo` writes (the served web app's page aside,
    which needs a server), built by this checkout's module."""
    import tarnwick
    import demo
    import demo_canvas
    import demo_c_export
    import demo_chart
    import demo_clusters
    import demo_dashboard
    import demo_dframe
    import demo_methods
    import demo_table
    import demo_webapp
    from demo_rows import demo_pages
    out = tmp_path_factory.mktemp("gallery")
    for stem, builder, request in [*demo.GALLERY, *demo.every_bar_variant(), *demo.SERIES_BUILDERS, *demo_pages(),
                                   demo.HISTOGRAM_DELUXE, *demo.BUBBLE_THEMES, demo.PARALLEL_DELUXE,
                                   *demo.LINE_GALLERY, *demo.scene_pages(), *demo.shape_pages()]:
        (out / f"{stem}.html").write_text(tarnwick._tarn_call(builder, json.dumps(request)), encoding="utf-8")
    demo_chart.save_examples(out)
    demo_table.save_examples(out)
    demo_dframe.save_examples(out)
    demo_dframe.save_group_means(out)
    demo_dframe.save_resampled(out)
    for save in (demo_methods.save_examples, demo_methods.save_interaction, demo_methods.save_interaction_examples,
                 demo_methods.save_tool_examples, demo_dashboard.save_examples, demo_canvas.save_examples,
                 demo_clusters.save_examples, demo_c_export.save_examples):
        save(out)
    demo_webapp.live_stream_snapshot(out)
    return {p.stem: p for p in sorted(out.glob("*.html"))}


def known():
    found = set(KNOWN)
    path = os.environ.get("TARNWICK_SWEEP_KNOWN")
    if path:
        found |= {sweep.finding_key(f)[:3] for f in json.loads(Path(path).read_text(encoding="utf-8"))["findings"]}
    return {(page, "+".join(combo) if isinstance(combo, tuple) else combo, check) for page, combo, check in found}


@pytest.mark.parametrize("shard", range(SHARDS))
def test_sample_of_the_sweep_finds_no_wreck(browser, gallery, shard):
    plan = sweep.plan_sample(list(gallery), list(sweep.METHODS), SAMPLE_LOADS, SAMPLE_SEED)
    mine = [stem for i, stem in enumerate(sorted(plan)) if i % SHARDS == shard]
    found = []
    for stem in mine:
        html = gallery[stem].read_text(encoding="utf-8")
        found += sweep.judge_page(browser, stem, html, plan[stem])[0]
    expected = known()
    new = [f for f in found if (f["page"], "+".join(f["methods"]), f["check"]) not in expected]
    assert new == [], "\n".join(f"{f['page']} {'+'.join(f['methods'])} {f['check']}: {f['detail']}" for f in new)


def test_the_sample_reaches_every_family_and_method(gallery):
    plan = sweep.plan_sample(list(gallery), list(sweep.METHODS), SAMPLE_LOADS, SAMPLE_SEED)
    names = sweep.family_names()
    assert {sweep.page_family(s, names) for s in plan} == {sweep.page_family(s, names) for s in gallery}
    assert {m for loads in plan.values() for load in loads for m in load.combo} == set(sweep.METHODS)
    assert {load.window for loads in plan.values() for load in loads} == set(sweep.WINDOWS)


# Pages whose builders once drew a line through their own texts (a radar's
# outline through a ring's value, an orbit's spoke and trail through a ring's
# name, a circular bar through a ring's value, a trend line through the
# values on its bars, a tree's branches through the row names): in every
# window the sweep opens, none is left.
@pytest.mark.parametrize("stem", [
    "bar_variant_circular", "heatmap_demo_cluster",
    "orbita_demo_basic", "orbita_demo_bubble", "orbita_demo_classic", "orbita_demo_delta", "orbita_demo_glow",
    "orbita_demo_trail", "radar_demo_basic", "radar_demo_dashed", "radar_demo_lines", "radar_demo_markers",
    "waterfall_demo_trend"])
def test_builders_draw_no_line_through_their_own_texts(browser, gallery, stem):
    html = gallery[stem].read_text(encoding="utf-8")
    for window in sweep.WINDOWS:
        flagged, _, _ = sweep.judge_built(browser, stem, html, window, lines=True)
        assert [f for f in flagged if f["check"] == "line_through_text"] == [], (window, flagged)


# ---------------------------------------------------------------------------
# Pages the sweep builds from hostile data, judged as built.

from layout_sweep import hostile, hostile_run  # noqa: E402
from layout_sweep.checks import text_over_text, ticks as tick_check  # noqa: E402

# One planted fault of each kind the built pages are judged by, on the small
# drawing above (y reads 0 at 240 px and 10 at 40 px; the plot spans
# 50..350 by 40..240): each load must show its own check and no other.
def moved_tick(word, text, y=None):
    """The drawing with its y tick label `word` reading `text` (and standing at `y`)."""
    new = TICK_5.replace(f">{word}<", f">{text}<")
    return drawing().replace(TICK_5, new.replace('y="143"', f'y="{y}"') if y else new)


TICK_5 = '<text class="tw-yt" x="44" y="143" text-anchor="end" font-size="9" fill="#fff">5</text>'


def grid_by_scale(top="10"):
    """The drawing as a grid of cells in two rows (as its builder says),
    with no x ticks, its rows named at the left and a colour scale's
    numbers (`top` at its top) at the right, in the same class as the
    names."""
    page = drawing(marks="".join(
        f'<rect data-idx="{i}" data-v="{v}" x="{60 + 140 * (i % 2)}" y="{40 + 100 * (i // 2)}" width="140" '
        f'height="100" fill="#475569"/>' for i, v in enumerate((8, -2, -5, 3))))
    page = re.sub(r'<text class="tw-xt"[^>]*>[^<]*</text>', "", page)
    page = page.replace('data-tw="50,40,300,200"', 'data-tw-layout="cells"')
    for y, word, name in ((243, "0", "South"), (143, "5", "North"), (43, "10", "")):
        old = f'<text class="tw-yt" x="44" y="{y}" text-anchor="end" font-size="9" fill="#fff">{word}</text>'
        assert old in page
        scale = f'<text class="tw-yt" x="356" y="{y}" text-anchor="start" font-size="9" fill="#fff">' \
                f'{top if word == "10" else word}</text>'
        row = f'<text class="tw-yt" x="44" y="{y - 50}" text-anchor="end" font-size="9" fill="#fff">{name}</text>'
        page = page.replace(old, scale + (row if name else ""))
    return page


PLANTED = {
    "nothing wrong": (drawing(), set()),
    "a script error": (drawing(script="<script>undefinedFunction();</script>"), {"page_error"}),
    "a note over a tick label": (drawing(loose=OVER_TICK), {"text_over_text"}),
    "a note cut by the picture's right edge": (
        drawing(loose='<text x="330" y="120" font-size="12" fill="#fff">a note running past</text>'), {"text_outside"}),
    # Words drawn as their own marks (a word cloud's) are texts a person reads.
    "a word of its own mark cut by the picture's right edge": (
        drawing(loose='<text data-idx="7" x="330" y="120" font-size="12" fill="#fff">a word running past</text>'),
        {"text_outside"}),
    "two words of their own marks over each other": (
        drawing(loose='<text data-idx="7" x="120" y="80" font-size="14" fill="#fff">crates</text>'
                      '<text data-idx="8" x="126" y="84" font-size="14" fill="#fff">returns</text>'),
        {"text_over_text"}),
    # Capitals and digits stand on their baseline, yet letters of theirs
    # that reach into the line above are over its letters.
    "names of capitals and digits over the name above them": (
        drawing(loose='<text data-idx="7" x="80" y="190" font-size="20" fill="#fff">C017</text>'
                      '<text data-idx="8" x="80" y="202" font-size="20" fill="#fff">C106</text>'),
        {"text_over_text"}),
    "words of their own marks apart inside the picture": (
        drawing(loose='<text data-idx="7" x="80" y="190" font-size="14" fill="#fff">crates</text>'
                      '<text data-idx="8" x="80" y="220" font-size="14" fill="#fff">returns</text>'), set()),
    "a grey note on the dark ground": (
        drawing(loose='<text x="120" y="70" font-size="12" fill="#475569">faint note</text>'), {"contrast"}),
    "a legend entry past the picture's edge": (drawing(loose=LEGEND.replace('x="356"', 'x="396"')
                                                       .replace('x="370"', 'x="410"')), {"legend_outside"}),
    "a tick whose minus sign was cut away": (moved_tick("5", "-5"), {"tick_number"}),
    "a tick that reads no number among numbers": (moved_tick("5", "n/a"), {"tick_number"}),
    "a tick standing past its plot": (moved_tick("5", "5", y="12"), {"tick_number"}),
    "two ticks reading alike": (moved_tick("5", "10"), {"tick_same"}),
    "a tick label cut at the picture's left edge": (moved_tick("5", "-999990206550.70"), {"tick_number",
                                                                                          "tick_outside"}),
    # Bars along y, the x ticks naming categories.
    "a bar of its value": (named_ticks(), set()),
    "a loss drawn one pixel high on the axis": (
        named_ticks().replace(BAR, BAR.replace('data-v="5" x="300" y="140" width="20" height="100"',
                                               'data-v="-5" x="300" y="239" width="20" height="1"')), {"value_mark"}),
    "a loss drawn up from zero": (named_ticks().replace(BAR, BAR.replace('data-v="5"', 'data-v="-5"')),
                                  {"value_mark"}),
    # A cell of a grid, no bar: it stands away from the zero line whatever its value.
    "a cell away from the zero line": (named_ticks().replace(BAR, BAR.replace('data-v="5" x="300" y="140"',
                                                                              'data-v="-5" x="300" y="60"')
                                                              .replace('height="100"', 'height="30"')), set()),
    # Row names and a colour scale's numbers in one class down the page are
    # two rows; cells of a grid are no bars, whatever the scale reads at
    # their edges.
    "a grid's row names beside its colour scale": (grid_by_scale(), set()),
    "a word among a colour scale's numbers": (grid_by_scale(top="n/a"), {"tick_number"}),
    "a loss drawn down from zero": (
        named_ticks().replace(BAR, BAR.replace('data-v="5" x="300" y="140"', 'data-v="-1" x="300" y="240"')
                              .replace('height="100"', 'height="20"')), set()),
}


@pytest.mark.parametrize("name", PLANTED)
def test_each_check_of_a_built_page_flags_its_planted_fault_and_nothing_else(browser, name):
    page, expected = PLANTED[name]
    browser.open(page, "fixture", sweep.WINDOW)
    found = hostile_run.judge_open(browser, hostile_run.HOSTILE_CHECKS)
    assert set(found) == expected, found


@pytest.mark.parametrize("texts, expected", [
    (["40", "20", "0", "20", "40"], set()),                # a pyramid's axis, magnitudes outward both ways
    (["40", "20", "0", "0", "20", "40"], set()),           # ... each half with its own zero
    (["0", "1", "1", "2", "2", "3"], {"tick_same"}),
    (["-2", "-1", "1", "2"], set()),
    (["2", "-1", "0", "1"], {"tick_number"}),
])
def test_tick_rows_read_in_order(texts, expected):
    els = {(i,): {"kind": "text", "cls": "tw-xt", "on": True, "text": t, "root": 0, "tag": "text",
                  "box": [60 + 40 * i, 250, 70 + 40 * i, 260], "cliprect": [0, 0, 400, 300]}
           for i, t in enumerate(texts)}
    found = tick_check.judge([{"key": "", "els": els, "roots": []}])
    assert set(found) == expected, dict(found)


@pytest.fixture(scope="module")
def records():
    return hostile.records()


def test_every_family_and_variant_builds_from_every_case_or_says_why(records):
    """The module's own records make every page: a builder may refuse
    hostile data with a ValueError, but raises nothing else (an empty page
    is the sweep's finding), and the pages carry the data asked for (the
    names of the case) where it draws them."""
    examples, _ = records
    names_seen = pages = 0
    for family, variants in examples.items():
        for variant in variants:
            for case in hostile.CASES:
                try:
                    html, _ = hostile.build(hostile.Spec(family, variant, case, ()), records)
                except hostile.NotBuilt:
                    continue
                pages += html.lstrip().lower().startswith("<!doctype html")
                # The first of the case's right-to-left names, as written or escaped.
                names_seen += case == "rtl_12" and ("\u0627\u0644\u0642" in html or "\\u0627\\u0644\\u0642" in html)
    assert names_seen > 20 and pages > 0.9 * sum(len(v) for v in examples.values()) * len(hostile.CASES)


@pytest.mark.parametrize("family, variant, case, check", [
    # 200 categories: the names and every list along them grow, the rest stay.
    ("bar", "basic", "many_200", lambda d: len(d["labels"]) == len(d["values"]) == 200 and d["labels"][199] == "C200"),
    ("heatmap", "basic", "one", lambda d: len(d["labels"]) == len(d["matrix"]) == 1 and len(d["col_labels"]) == 5),
    # A graph's edges keep to its nodes, and each weight to its edge.
    ("sankey", "basic", "many_200", lambda d: max(d["edges_i"] + d["edges_j"]) < 200
     and len(d["edges_w"]) == len(d["edges_i"]) > 6),
    ("sankey", "basic", "one", lambda d: max(d["edges_i"] + d["edges_j"]) < 1),
    # A tree keeps its size and its parents name its own nodes.
    ("sunburst", "basic", "mixed_40", lambda d: set(d["parents"]) - {""} <= set(d["labels"])
     and len(d["labels"]) == 15),
    # One rule for every number: a high stays above its low.
    ("candlestick", "basic", "huge_signs_long", lambda d: all(h >= lo for h, lo in zip(d["high"], d["low"]))
     and min(d["low"]) < 0 < max(d["high"]) and max(d["high"]) > 1e12),
    # A name that is a record of fields keeps them, the case's name its last.
    ("circle_pack", "swarm", "many_200", lambda d: len(d["labels"]) == 200 and d["labels"][199].endswith("::C200")
     and all(s.count("::") == 5 for s in d["labels"])),
    ("line", "basic", "nan", lambda d: sum(v != v for v in d["values"]) == 1),
    ("line", "basic", "ties", lambda d: len(set(d["values"])) == 1 and len(d["values"]) == 12),
    ("histogram", "basic", "tiny", lambda d: 0 < max(d["values"]) < 1e-6),
    # A field over a grid grows with its axes, one value for each point,
    # the grid repeated along each axis...
    ("isosurface", "basic", "long_12", lambda d: len(d["x"]) == len(d["y"]) == len(d["z"]) == 12
     and len(d["field"]) == 12 ** 3 and d["field"][7] == d["field"][0]
     and d["field"][7 * 144:7 * 144 + 12] == d["field"][:12] and len(set(d["field"][:7])) > 1),
    # ... its level moved by the same rule as its values ...
    ("isosurface", "basic", "signs", lambda d: min(d["field"]) < d["iso_level"] < max(d["field"])),
    # ... but keeps its own grid where it would grow too large or hold no cell.
    ("isosurface", "basic", "many_200", lambda d: len(d["x"]) == 7 and len(d["field"]) == 343),
    ("isosurface", "basic", "one", lambda d: len(d["x"]) == 7 and len(d["field"]) == 343),
])
def test_hostile_data_follow_the_records_example(records, family, variant, case, check):
    examples, needs = records
    data = hostile.hostile_request(examples[family][variant], needs[family][variant], hostile.CASES[case])
    assert check(data), data


def test_the_hostile_plan_and_sample_reach_every_family_case_chain_and_window(records):
    specs = hostile.plan_hostile(recs=records)
    examples, _ = records
    assert {(s.family, s.variant) for s in specs} == {(f, v) for f in examples for v in examples[f]}
    assert {s.case for s in specs} == set(hostile.CASES) and {s.chain for s in specs} == set(hostile.CHAINS)
    sample = hostile.sample_hostile(HOSTILE_SAMPLE, HOSTILE_SEED, recs=records)
    assert sample == hostile.sample_hostile(HOSTILE_SAMPLE, HOSTILE_SEED, recs=records)
    assert {w for _, w in sample} == set(hostile.HOSTILE_WINDOWS)
    assert len({s.case for s, _ in sample}) == len(hostile.CASES)
    assert all(hostile.parse_name(hostile.spec_name(s)) == s for s, _ in sample)


# The bounded sample of the hostile sweep in CI: this many pages, each in one
# window, in shards the test workers share. What it finds on faults still
# open is listed in KNOWN_HOSTILE (page, check, window), written by
# `--sample ... --report`: empty it as the fixes land.
HOSTILE_SAMPLE = 30
HOSTILE_SEED = 7
HOSTILE_SHARDS = 3
KNOWN_HOSTILE = Path(__file__).with_name("hostile_sweep_known.json")


@pytest.mark.parametrize("shard", range(HOSTILE_SHARDS))
def test_sample_of_the_hostile_sweep_finds_nothing_not_known(browser, records, shard):
    sample = hostile.sample_hostile(HOSTILE_SAMPLE, HOSTILE_SEED, recs=records)
    known = hostile_run.known_keys(KNOWN_HOSTILE)
    found, _ = [], {}
    for i, (spec, window) in enumerate(sample):
        if i % HOSTILE_SHARDS == shard:
            found += hostile_run.judge_batch(browser, [hostile.spec_name(spec)], [window],
                                             hostile_run.HOSTILE_CHECKS)[0]
    browser.open(drawing(), "fixture", sweep.WINDOW)
    new = [f for f in found if hostile_run.finding_key(f) not in known and f["check"] not in hostile_run.TOLD_APART]
    assert new == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in new)


def test_the_command_line_narrows_the_hostile_run_and_holds_it_against_a_baseline(tmp_path):
    """`--hostile` with a family, a case, no chain and one check, in one
    window: a loss drawn as nothing is found; known in a baseline, it
    passes."""
    report, baseline = tmp_path / "r.json", tmp_path / "known.json"
    ask = [sys.executable, str(Path(sweep.__file__).parent), "--hostile", "--families", "bar", "--only",
           "bar.basic.*", "--cases", "signs", "--chains", "none", "--checks", "value_mark", "--windows", "800x600",
           "--jobs", "1", "--report", str(report)]
    listed = subprocess.run(ask + ["--list"], capture_output=True, text=True, timeout=120)
    assert listed.stdout.split() == ["bar.basic.signs", "800x600"], listed.stdout + listed.stderr
    first = subprocess.run(ask, capture_output=True, text=True, timeout=300)
    written = json.loads(report.read_text(encoding="utf-8"))
    assert {(f["page"], f["check"]) for f in written["findings"]} <= {("bar.basic.signs", "value_mark")}
    assert first.returncode == (1 if written["findings"] else 0), first.stdout + first.stderr
    baseline.write_text(json.dumps(written["findings"]), encoding="utf-8")
    again = subprocess.run(ask + ["--baseline", str(baseline)], capture_output=True, text=True, timeout=300)
    assert again.returncode == 0 and "0 new" in again.stdout, again.stdout + again.stderr


# Names in CJK letters, drawn in a font that holds them: their names fit
# by their real widths. A machine without such a font skips the case, and
# says so.
CJK_PAGES = ["bar.basic.cjk_12", "heatmap.basic.cjk_12", "radar.basic.cjk_12", "pie.basic.cjk_12",
             "line.basic.cjk_12", "treemap.basic.cjk_12"]


@pytest.mark.parametrize("name", CJK_PAGES)
def test_cjk_names_stand_apart_and_inside(browser, name):
    if "cjk_12" in hostile.cases_without_font():
        pytest.skip("no installed font holds CJK letters (Debian: fonts-wqy-zenhei), so the sweep skips cjk_12")
    found, not_built = hostile_run.judge_batch(browser, [name], list(hostile.HOSTILE_WINDOWS),
                                               {"text_over_text", "text_outside", "legend_outside", "page_error"})
    browser.open(drawing(), "fixture", sweep.WINDOW)
    assert not_built == {} and found == [], "\n".join(f"{f['window']} {f['check']}: {f['detail']}" for f in found)


def test_a_run_without_a_cjk_font_skips_the_cjk_case_and_says_so(monkeypatch, capsys):
    monkeypatch.setattr(hostile, "font_holds", lambda char: False)
    args = argparse.Namespace(families="bar", cases="", chains="none", sample=0, seed=1, only="", variant_cases=0)
    work, _ = hostile_run.plan(args, list(hostile.HOSTILE_WINDOWS))
    assert work and not [n for n, _ in work if ".cjk_12" in n], work
    assert "cjk_12" in capsys.readouterr().err


# Pages a family draws nothing for by its rule are told apart from an
# empty page that is a fault; a case that moves a field moves its level
# with it, so that the surface still crosses it.
@pytest.mark.parametrize("name, expected", [
    ("line.basic.one", ("empty_by_rule", "fewer than two points")),
    ("radar.basic.one+dark_bg+value_labels+legend_right", ("empty_by_rule", "fewer than three axes")),
    ("parallel.arc.one", ("empty_by_rule", "fewer than two axes")),
    ("sankey.hourglass.one", ("empty_by_rule", "no source")),
    ("scatter.residual.tiny", ("empty_by_rule", "fit is absent")),
    ("isosurface.basic.ties", ("empty_by_rule", "never crosses its level")),
    ("isosurface.basic.signs+error_bars", None),
    ("line.basic.long_12", None),
])
def test_a_page_empty_by_its_familys_rule_is_told_apart(records, name, expected):
    html, note = hostile.build(hostile.parse_name(name), records)
    if expected is None:
        assert html.strip() and note is None, note
    else:
        assert html == "" and isinstance(note, hostile.EmptyByRule) and expected[1] in note, note


def test_an_empty_page_no_rule_names_is_a_page_error(browser, records, monkeypatch):
    """A builder answering empty on data its family draws: a `page_error`,
    not an `empty_by_rule`; the rule's own page stays apart and fails no run."""
    import tarnwick
    real = tarnwick._tarn_call_fast
    monkeypatch.setattr(tarnwick, "_tarn_call_fast", lambda family, *a, **k: "" if family == "line"
                        else real(family, *a, **k))
    found, _ = hostile_run.judge_batch(browser, ["line.basic.long_12", "line.basic.one"], [sweep.WINDOW],
                                       hostile_run.HOSTILE_CHECKS)
    assert sorted((f["page"], f["check"]) for f in found) == [("line.basic.long_12", "page_error"),
                                                             ("line.basic.one", "empty_by_rule")], found
    assert "empty_by_rule" in hostile_run.TOLD_APART and "page_error" not in hostile_run.TOLD_APART


# Thousands of texts piled on one spot.
PILE = drawing(loose="".join(f'<text x="{120 + i % 7}" y="120" font-size="12" fill="#fff">pile {i}</text>'
                             for i in range(3000)))


def slow_share(*shapes):
    time.sleep(0.01)
    return 1.0


# Loads that would hold a browser for good or for many minutes: a script
# that never returns, and a pile of texts whose every pair is slow to judge.
SLOW_PAGES = {
    "a script that never returns": (drawing(script="<script>setTimeout(() => { for (;;) {} }, 50)</script>"), {}),
    "texts slow to judge": (PILE, {"shared_share": slow_share}),
}


def test_a_pile_of_texts_is_judged_on_its_first_pairs(browser):
    browser.open(PILE, "fixture", sweep.WINDOW)
    found = hostile_run.judge_open(browser, ["text_over_text"])
    assert re.match(r"\d+ or more texts over texts", found["text_over_text"]), found


@pytest.mark.parametrize("slow", SLOW_PAGES)
def test_a_load_past_its_time_is_a_slow_load_and_the_batch_goes_on(browser, monkeypatch, slow):
    """A load held past its time is ended (its browser started anew): the
    page is a `slow_load` with its seconds, whatever checks were asked for,
    and the next page of the batch is judged, in the same window, with
    nothing found."""
    page, patched = SLOW_PAGES[slow]
    for name, value in patched.items():
        monkeypatch.setattr(text_over_text, name, value)
    monkeypatch.setattr(hostile, "build", lambda spec, recs=None: (page if spec.case == "one" else drawing(), None))
    found, _ = hostile_run.judge_batch(browser, ["bar.basic.one", "bar.basic.signs"], [sweep.WINDOW],
                                       ["text_over_text"], load_seconds=3)
    assert [(f["page"], f["check"]) for f in found] == [("bar.basic.one", "slow_load")], found
    assert "after 3 s" in found[0]["detail"], found
    browser.open(drawing(), "fixture", sweep.WINDOW)
    assert browser.page.viewport_size == {"width": sweep.WINDOW[0], "height": sweep.WINDOW[1]}


# Pages of hostile data whose names once ran into each other (box plots,
# violins, waterfalls and the rows of dumbbells, task bars and box plots laid
# down, and lollipop rows), whose ticks left the picture (a waterfall of
# trillions, events at one time on an axis a billionth wide) or whose
# lowest value lay on its row name (a lollipop row at the plot's left end):
# each judged by the checks that found it, in the window where it showed.
MENDED_HOSTILE = [
    ("boxplot.basic.mixed_40", (390, 844, 2)), ("boxplot.notched.many_200", (800, 600)),
    ("boxplot.horizontal.many_200", (800, 600)), ("boxplot.grouped.long_12", (1400, 1000)),
    ("violin.basic.many_200", (390, 844, 2)), ("dumbbell.basic.many_200", (800, 600)),
    ("gantt.basic.many_200", (390, 844, 2)), ("waterfall.basic.many_200", (800, 600)),
    ("waterfall.trend.mixed_40", (390, 844, 2)), ("waterfall.basic.huge", (800, 600)),
    ("waterfall.basic.huge_signs_long", (390, 844, 2)), ("lollipop.cleveland.signs", (1400, 1000)),
    ("lollipop.cleveland.many_200", (390, 844, 2)), ("lollipop.conditional_color.mixed_40", (390, 844, 2)),
    ("eventplot.basic.one", (390, 844, 2)), ("eventplot.density.ties", (390, 844, 2)),
    ("waterfall.horizontal.many_200", (390, 844, 2)), ("waterfall.delta.mixed_40", (390, 844, 2)),
    ("waterfall.lollipop.many_200", (800, 600)),
    # A waterfall of one step, whose value stood on the title; a hive whose
    # long axis names ran past the picture and into each other; ticks of
    # trillions after a mean line and a legend beside a joint plot.
    ("waterfall.arrowed.one", (800, 600)), ("waterfall.delta.one", (800, 600)), ("waterfall.lollipop.one", (800, 600)),
    ("hive.basic.huge_signs_long+value_labels", (1400, 1000)), ("area.basic.huge+mean", (390, 844, 2)),
    ("joint.basic.huge+legend_left", (390, 844, 2)),
]


@pytest.mark.parametrize("name, window", MENDED_HOSTILE, ids=[n for n, _ in MENDED_HOSTILE])
def test_hostile_pages_keep_their_names_and_ticks_apart_and_inside(browser, records, name, window):
    found, not_built = hostile_run.judge_batch(browser, [name], [window],
                                               {"text_over_text", "text_outside", "tick_outside", "tick_same",
                                                "tick_number"})
    browser.open(drawing(), "fixture", sweep.WINDOW)
    assert not_built == {} and found == [], "\n".join(f"{f['check']}: {f['detail']}" for f in found)
