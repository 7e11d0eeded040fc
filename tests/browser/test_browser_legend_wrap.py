"""The legend in a real browser: a top or bottom row that the picture's width
cannot hold breaks into rows within it (the picture grows to hold them, a
name too long for a row is cut short and kept whole as the entry's label),
and of two `legend` calls the later one decides, also over the legend the
page was built with. In a window smaller than the picture, whatever the
legend pushes past the window can be scrolled to."""
import json
import re
import sys
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build, inside, overlap

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

REQUESTS = {stem: (builder, request) for stem, builder, request in [
    *demo.GALLERY, *demo.every_bar_variant(), demo.PARALLEL_DELUXE,
    *demo_pages(["sunburst", "facet", "joint", "histogram", "wordcloud", "lollipop"])]}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


def many_bars(n):
    return tarnwick.Chart(build("build_bar", {"labels": [f"item {k + 1}" for k in range(n)],
                                              "values": [k % 7 + 1 for k in range(n)]}))


# On screen, as [left, top, right, bottom]: the picture, the shown marks, and
# each legend entry with its row's y and its name as written.
LAYOUT = """() => {
    const svg = document.querySelector('svg');
    const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const shown = el => { const r = el.getBoundingClientRect(); return r.width > 0 || r.height > 0; };
    return {
        picture: box(svg),
        marks: [...svg.querySelectorAll('[data-idx]')].filter(shown).map(box),
        entries: [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')].map(e => ({
            box: box(e), y: +e.querySelector('.tw-leg-sw').getAttribute('y'),
            text: e.querySelector('.tw-leg-tx').textContent, label: e.getAttribute('aria-label'),
            tip: e.querySelector('title') ? e.querySelector('title').textContent : null})),
        viewBox: svg.getAttribute('viewBox').split(' ').map(Number),
    };
}"""


PAGES = {
    "sunburst-15": lambda: gallery("sunburst_demo_basic"),
    "bars-200": lambda: many_bars(200),
    "bars-1": lambda: many_bars(1),
    "bars-6": lambda: gallery("bar_basic"),
}


def assert_entries_clear(s):
    """Every legend entry within the picture, over no other entry and no mark."""
    entries = s["entries"]
    assert [e for e in entries if not inside(e["box"], s["picture"])] == []
    assert not any(overlap(a["box"], b["box"]) for i, a in enumerate(entries) for b in entries[i + 1:])
    assert not any(overlap(e["box"], m) for e in entries for m in s["marks"])


@pytest.mark.parametrize("kind", PAGES)
@pytest.mark.parametrize("position", ["top", "bottom"])
def test_row_legend_keeps_every_entry_in_the_picture(chart, artifacts, kind, position):
    drawn = chart.open(str(PAGES[kind]()), name="before.html").evaluate(LAYOUT)
    page = chart.open(str(PAGES[kind]().legend(position)), name="after.html")
    page.screenshot(path=str(artifacts / f"legend_wrap_{kind}_{position}.png"))
    s = page.evaluate(LAYOUT)
    entries = s["entries"]
    assert entries and all(e["text"] == e["label"] and e["tip"] is None for e in entries)
    assert_entries_clear(s)
    # Rows 22 apart, the picture's own height grown by 42 for the first and 22
    # for each further one.
    rows = sorted({e["y"] for e in entries})
    assert [b - a for a, b in zip(rows, rows[1:])] == [22] * (len(rows) - 1)
    assert s["viewBox"][3] == drawn["viewBox"][3] + 42 + 22 * (len(rows) - 1)
    if kind in ("sunburst-15", "bars-200"):
        assert len(rows) > 1
    else:
        assert len(rows) == 1


@pytest.mark.parametrize("kind", PAGES)
@pytest.mark.parametrize("position", ["left", "right"])
def test_column_legend_keeps_every_entry_in_the_picture(chart, artifacts, kind, position):
    drawn = chart.open(str(PAGES[kind]()), name="before.html").evaluate(LAYOUT)
    page = chart.open(str(PAGES[kind]().legend(position)), name="after.html")
    page.screenshot(path=str(artifacts / f"legend_columns_{kind}_{position}.png"))
    s = page.evaluate(LAYOUT)
    entries = s["entries"]
    assert entries
    assert_entries_clear(s)
    # Columns side by side, entries 32 apart in each; the picture's own height kept.
    # The sunburst is tall enough for its 15 entries in one column.
    columns = sorted({round(e["box"][0]) for e in entries})
    assert s["viewBox"][3] == drawn["viewBox"][3]
    assert (len(columns) > 1) == (kind == "bars-200")


def long_names_page():
    rects = "".join(
        f"<rect data-idx='{i}' data-v='{v}' data-lbl='{name}' x='{60 + 200 * i}' y='{220 - 50 * v}' width='150' "
        f"height='{50 * v}' fill='#369'/>"
        for i, (name, v) in enumerate([("short", 2), ("a very long name " * 12 + "end", 4)]))
    return ("<html><head></head><body><svg width='500' height='260' viewBox='0 0 500 260' data-tw='50,20,400,200'>"
            f"{rects}</svg></body></html>")


@pytest.mark.parametrize("position", ["top", "bottom"])
def test_a_name_too_long_for_a_row_is_cut_and_kept_whole(chart, artifacts, position):
    page = chart.open(str(tarnwick.Chart(long_names_page()).legend(position)))
    page.screenshot(path=str(artifacts / f"legend_wrap_long_name_{position}.png"))
    s = page.evaluate(LAYOUT)
    short, long_ = s["entries"]
    assert short["text"] == "short" and short["tip"] is None
    whole = "a very long name " * 12 + "end"
    assert long_["label"] == long_["tip"] == whole
    assert long_["text"].endswith("\u2026") and whole.startswith(long_["text"][:-1]) and len(long_["text"]) > 10
    assert all(inside(e["box"], s["picture"]) for e in s["entries"])
    # The entries still hide their own bars.
    page.locator(".tw-leg-grp g[data-leg-se]").nth(1).click()
    page.wait_for_function("() => getComputedStyle(document.querySelector('rect[data-idx=\"1\"]')).display === 'none'")


# Per frame: the frame's height, the picture's box and the entries' boxes in
# the frame, as [left, top, right, bottom].
FRAMES = """() => [...document.querySelectorAll('iframe')].map(f => {
    const d = f.contentDocument, svg = d.querySelector('svg');
    const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {height: f.contentWindow.innerHeight, picture: box(svg),
            entries: [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')].map(box)};
})"""


def compared():
    def bars(title, values):
        return tarnwick.Chart(build("build_bar", {"labels": ["north", "south", "east", "west", "centre"],
                                                  "values": values, "title": title}))
    return bars("Q1", [30, 12, 25, 41, 18]).compare([bars("Q2", [35, 20, 22, 38, 30])], scale=True)


@pytest.mark.parametrize("position", ["top", "bottom"])
def test_rows_in_a_frame_keep_the_picture_in_its_frame(chart, artifacts, position):
    # The frames of a comparison do not grow: the picture makes room for its rows within them.
    page = chart.open(str(compared().legend(position)))
    page.wait_for_function("() => [...document.querySelectorAll('iframe')].every("
                           "f => f.contentDocument.querySelector('.tw-leg-grp'))")
    chart.settle()
    page.screenshot(path=str(artifacts / f"legend_wrap_frames_{position}.png"))
    frames = page.evaluate(FRAMES)
    assert frames
    for f in frames:
        assert f["entries"] and f["picture"][3] <= f["height"] + 0.5
        assert all(inside(e, f["picture"]) for e in f["entries"])


# The picture once its scripts have run.
PICTURE = "() => document.querySelector('svg').outerHTML"

CHAINS = {
    "top-then-bottom": (lambda c: c.legend("top").legend("bottom"), lambda c: c.legend("bottom")),
    "left-then-right": (lambda c: c.legend("left").legend("right"), lambda c: c.legend("right")),
    "bottom-twice": (lambda c: c.legend("bottom").legend("bottom"), lambda c: c.legend("bottom")),
    "top-then-none": (lambda c: c.legend("top").legend("none"), lambda c: c.legend("none")),
    "none-then-top": (lambda c: c.legend("none").legend("top"), lambda c: c.legend("top")),
}


@pytest.mark.parametrize("chain", CHAINS)
@pytest.mark.parametrize("stem", ["bar_basic", "bar_variant_stacked", "bar_variant_grouped", "sunburst_demo_basic"])
def test_the_later_legend_call_decides(chart, stem, chain):
    chained, alone = CHAINS[chain]
    want = chart.open(str(alone(gallery(stem))), name="alone.html").evaluate(PICTURE)
    assert chart.open(str(chained(gallery(stem))), name="chained.html").evaluate(PICTURE) == want


@pytest.mark.parametrize("stem", ["bar_variant_stacked", "bar_variant_grouped", "bar_palette"])
def test_legend_call_moves_the_legend_a_page_was_built_with(chart, artifacts, stem):
    # The width the picture is drawn with, before the legend it was built with widens it.
    width = re.search(r'viewBox="([^"]*)"', str(gallery(stem))).group(1).split()[2]
    page = chart.open(str(gallery(stem).legend("top")), name="moved.html")
    page.screenshot(path=str(artifacts / f"legend_moved_{stem}.png"))
    # One legend, a row above the drawing; the picture no wider than drawn.
    entries = page.locator(".tw-leg-grp g[data-leg-se]")
    assert page.locator(".tw-leg-grp").count() == 1 and entries.count() > 1
    assert page.evaluate("() => document.querySelector('svg').getAttribute('viewBox')").split()[2] == width
    tops = page.eval_on_selector_all(".tw-leg-grp .tw-leg-sw", "rs => rs.map(r => +r.getAttribute('y'))")
    assert set(tops) == {20}
    assert page.eval_on_selector_all("svg g[data-legend]", "gs => gs.map(g => g.style.display)") == (
        ["none"] * page.locator("svg g[data-legend]").count())
    # An entry hides its series.
    key = entries.first.get_attribute("data-leg-se")
    entries.first.click()
    page.wait_for_function(f"""() => [...document.querySelectorAll('svg rect[data-series="{key}"]')]
        .every(r => getComputedStyle(r).display === 'none')""")


# Every drawing of the page and of its frames, as its scripts left it.
DRAWINGS = """() => {
    const docs = [document, ...[...document.querySelectorAll('iframe')].map(f => f.contentDocument)];
    return docs.map(d => [...d.querySelectorAll('svg')].map(s => s.outerHTML));
}"""


@pytest.mark.parametrize("position", ["top", "bottom", "left", "right"])
@pytest.mark.parametrize("stem", ["histogram_demo_basic", "joint_demo_basic", "facet_demo_basic"])
def test_marks_that_name_no_series_keep_their_page(chart, stem, position):
    # One series drawn as bins: a legend of them would name every bin.
    ready = ("() => [...document.querySelectorAll('iframe')].every(f => f.contentDocument"
             " && f.contentDocument.readyState === 'complete')")
    page = chart.open(str(gallery(stem)), name="built.html")
    page.wait_for_function(ready)
    drawn = page.evaluate(DRAWINGS)
    page = chart.open(str(gallery(stem).legend("top").legend(position)), name="legend.html")
    page.wait_for_function(ready)
    assert page.evaluate(DRAWINGS) == drawn


# On screen, as [left, top, right, bottom]: the picture, its bars, the shapes
# and texts written in per cent of the drawing, and the legend's entries.
PERCENT = """() => {
    const svg = document.querySelector('svg');
    const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const written = [...svg.querySelectorAll('line,text,circle')].filter(el => !el.closest('.tw-leg-grp'));
    return {picture: box(svg), bars: [...svg.querySelectorAll('rect[data-idx]')].map(box),
            percent: written.filter(el => el.dataset.pct).map(box),
            entries: [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')].map(box)};
}"""


def mark_percent(html):
    """The page with its lines, texts and dots written in per cent marked."""
    return re.sub(r'<(line|text|circle)\b(?=[^>]*="[-\d.]+%")', r'<\1 data-pct="1"', html)


PERCENT_PAGES = {
    "annotated": lambda: gallery("bar_annotations"),
    "dotted": lambda: tarnwick.Chart(build("build_bar", {"labels": ["a", "b", "c"], "values": [3, 5, 2]}))
    .flourish(0.3, color="#6366f1"),
}


@pytest.mark.parametrize("kind", PERCENT_PAGES)
@pytest.mark.parametrize("position", ["top", "bottom", "left", "right"])
def test_shapes_written_in_per_cent_stay_with_the_bars(chart, artifacts, kind, position):
    before = chart.open(mark_percent(str(PERCENT_PAGES[kind]())), name="built.html").evaluate(PERCENT)
    page = chart.open(mark_percent(str(PERCENT_PAGES[kind]().legend(position))), name="legend.html")
    page.screenshot(path=str(artifacts / f"legend_percent_{kind}_{position}.png"))
    after = page.evaluate(PERCENT)
    assert after["entries"] and before["percent"] and len(after["percent"]) == len(before["percent"])

    # Each shape keeps its place against the first and last bars, as drawn.
    def against(s, b):
        first, last = s["bars"][0], s["bars"][-1]
        span, tall = last[2] - first[0], first[3] - first[1] or 1
        return [(b[0] - first[0]) / span, (b[2] - first[0]) / span, (b[1] - first[3]) / tall]
    for b, a in zip(before["percent"], after["percent"]):
        assert against(after, a) == pytest.approx(against(before, b), abs=0.01)
        assert inside(a, after["picture"], slack=2)


BACKGROUND = """() => {
    const svg = document.querySelector('svg'), p = svg.getBoundingClientRect();
    const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const ink = el => getComputedStyle(el).fill.match(/[\\d.]+/g).slice(0, 3).map(Number);
    // The backgrounds: shapes that are no mark and cover most of the picture.
    const backs = [...svg.querySelectorAll('rect:not([data-idx])')].filter(r => {
        const b = r.getBoundingClientRect();
        return b.width * b.height >= 0.5 * p.width * p.height && getComputedStyle(r).fill !== 'none';
    });
    return {picture: box(svg), backs: backs.map(box), back: backs.length ? ink(backs[backs.length - 1]) : null,
            names: [...svg.querySelectorAll('.tw-leg-tx')].map(ink),
            swatches: [...svg.querySelectorAll('.tw-leg-sw')].map(s => s.getAttribute('fill'))};
}"""


def light(rgb):
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]


@pytest.mark.parametrize("stem", ["parallel_deluxe", "bar_basic"])
@pytest.mark.parametrize("position", ["top", "bottom", "left", "right"])
def test_the_background_spans_the_legend_room(chart, artifacts, stem, position):
    page = chart.open(str(gallery(stem).legend(position)))
    page.screenshot(path=str(artifacts / f"legend_background_{stem}_{position}.png"))
    s = page.evaluate(BACKGROUND)
    assert s["backs"] and all(inside(s["picture"], b) for b in s["backs"])
    # The names stand out from the background behind them; each swatch shows its series' colour.
    assert s["names"] and all(abs(light(n) - light(s["back"])) > 100 for n in s["names"])
    assert s["swatches"] and all(c and c not in ("none", "transparent", "#888") for c in s["swatches"])


# Every drawing of the picture (as much of it as the picture shows) that lies
# where the window cannot be scrolled to: left of or above the page's start,
# or past the scrolled area, which is the window itself where the page hides
# its overflow.
UNREACHABLE = """() => {
    const root = getComputedStyle(document.documentElement), page = document.scrollingElement;
    const fixed = o => o === 'hidden' || o === 'clip';
    const right = fixed(root.overflowX) ? innerWidth : Math.max(innerWidth, page.scrollWidth);
    const bottom = fixed(root.overflowY) ? innerHeight : Math.max(innerHeight, page.scrollHeight);
    const svg = document.querySelector('svg'), p = svg.getBoundingClientRect();
    return [...svg.querySelectorAll('[data-idx], text, circle, path')].map(e => {
        const r = e.getBoundingClientRect();
        const l = Math.max(r.left, p.left) + scrollX, t = Math.max(r.top, p.top) + scrollY;
        const rr = Math.min(r.right, p.right) + scrollX, b = Math.min(r.bottom, p.bottom) + scrollY;
        if (!(rr > l && b > t)) return null;
        const cut = Math.max(-l, -t, rr - right, b - bottom);
        return cut > 1 ? `${e.tagName} ${(e.textContent || '').slice(0, 20)} by ${Math.round(cut)}px` : null;
    }).filter(Boolean);
}"""


@pytest.mark.parametrize("position", ["top", "bottom", "left", "right"])
@pytest.mark.parametrize("stem", ["wordcloud_demo_basic", "wordcloud_demo_bubble", "wordcloud_demo_context",
                                  "wordcloud_demo_cosmos", "wordcloud_demo_image", "wordcloud_demo_network",
                                  "wordcloud_demo_neuron", "wordcloud_demo_shape", "lollipop_demo_duel"])
def test_what_the_legend_pushes_past_a_small_window_can_be_scrolled_to(chart, artifacts, stem, position):
    # A word cloud centred in its page grows wider than the window, and the
    # derby's picture stands taller than it as built.
    chart.page.set_viewport_size({"width": 800, "height": 600})
    page = chart.open(str(gallery(stem).legend(position)))
    page.screenshot(path=str(artifacts / f"legend_window_{stem}_{position}.png"))
    assert page.locator(".tw-leg-grp g[data-leg-se]").count() > 0
    assert page.evaluate(UNREACHABLE) == []
