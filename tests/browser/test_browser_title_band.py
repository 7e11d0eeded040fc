"""Chart titles as a person sees them: `subtitle` writes its line in a band of
its own under the title, clear of every mark, label and legend entry, and
keeps in view what was in view; `title`, `title_size` and `no_title` act on
the visible title of every family, leaving one title; pages they cannot act
on stay as they are."""
import sys
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build, exporter_page, overlap

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from demo_rows import demo_pages  # noqa: E402

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]
BAR = ("build_bar", {"title": "Best sellers", "labels": FRUIT, "values": SALES, "sort_order": "desc",
                     "show_values": True, "gridlines": True})
PLAIN_BAR = ("build_bar", {"title": "Sold", "labels": FRUIT, "values": SALES})
HBAR = ("build_hbar", {"title": "Fruit", "labels": FRUIT, "values": SALES, "show_values": True})
LINE = ("line", {"title": "Line demo: basic", "labels": ["Jan", "Feb", "Mar", "Apr", "May", "Jun"],
                 "values": [12, 19, 15, 22, 28, 24]})
SCATTER = ("scatter", {"variant": "categorical", "title": "Spots", "x": [1.2, 2.0, 2.9, 3.4], "y": [2.3, 2.9, 4.1, 3.8],
                       "categories": ["North", "South", "North", "East"]})

# The picture's box and height attribute, the title and the subtitles from the
# top down, what they must stay clear of, and the background's box
# ([left, top, right, bottom] on screen).
LAYOUT = """() => {
  const svg = document.querySelector('svg');
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const shown = el => { const r = el.getBoundingClientRect(); return r.width > 0 || r.height > 0; };
  const all = sel => [...svg.querySelectorAll(sel)].filter(shown).map(box);
  const heads = [svg.querySelector('.tw-ttl'), ...svg.querySelectorAll('.tw-subtitle')];
  const bg = svg.querySelector('rect.tw-bg');
  return {picture: box(svg), height: +svg.getAttribute('height'), heads: heads.map(box),
          texts: heads.map(h => h.textContent), bg: bg ? box(bg) : null, marks: all('[data-idx]'),
          others: all('.tw-val,.tw-xt,.tw-yt,.tw-xl,.tw-yl,g[data-leg-se]')};
}"""


def height_of(page):
    return page.evaluate("+document.querySelector('svg').getAttribute('height')")


# A subtitle of two lines in the picture's 900 units.
TWO_LINES = " ".join(["Crates sold in every shop of the region"] * 5)


# Each subtitle grows the picture by its line, 18; a legend row adds its 42.
@pytest.mark.parametrize("source, calls, subtitles, growth", [
    (BAR, lambda c: c.subtitle("Crates, this week"), ["Crates, this week"], 18),
    (HBAR, lambda c: c.subtitle("Crates, this week"), ["Crates, this week"], 18),
    (LINE, lambda c: c.title("T").subtitle("S"), ["S"], 18),
    (SCATTER, lambda c: c.subtitle("Three regions"), ["Three regions"], 18),
    (BAR, lambda c: c.subtitle("First").subtitle("Second"), ["First", "Second"], 36),
    (BAR, lambda c: c.legend("top").subtitle("Crates"), ["Crates"], 60),
    (BAR, lambda c: c.subtitle("Crates").legend("top"), ["Crates"], 60),
    (PLAIN_BAR, lambda c: c.legend("top").subtitle(TWO_LINES), [TWO_LINES], 78),
], ids=["bar", "horizontal-bar", "line", "scatter", "two-subtitles", "legend-then-subtitle",
        "subtitle-then-legend", "legend-then-two-lines"])
def test_subtitle_has_a_band_of_its_own(chart, source, calls, subtitles, growth):
    before = height_of(chart.open(str(tarnwick.Chart(build(*source)))))
    layout = chart.open(str(calls(tarnwick.Chart(build(*source))))).evaluate(LAYOUT)
    assert layout["texts"][1:] == subtitles
    assert layout["height"] == before + growth
    heads = layout["heads"]
    # Title and subtitles one under the other, none over another.
    assert all(a[3] <= b[1] + 1 for a, b in zip(heads, heads[1:]))
    assert layout["marks"]
    assert not any(overlap(h, o) for h in heads for o in layout["marks"] + layout["others"])
    assert all(m[1] >= layout["picture"][1] and m[3] <= layout["picture"][3] for m in layout["marks"])
    # The background still reaches above the title.
    assert layout["bg"] is None or layout["bg"][1] <= heads[0][1]


OLD = "Old title"
FAMILIES = {
    "line": ("line", {**LINE[1], "title": OLD}),
    "sparkline": ("line", {"variant": "sparkline", "series": [[12, 19, 15, 22], [8, 14, 18, 16]],
                           "series_names": ["Visits", "Sign-ups"], "title": OLD}),
    "ternary": ("scatterternary", {"x": [0.7, 0.2, 0.1], "y": [0.2, 0.6, 0.1], "z": [0.1, 0.2, 0.8], "title": OLD}),
    "heatmap": ("heatmap", {"labels": ["North", "South"], "col_labels": ["Jan", "Feb", "Mar"],
                            "matrix": [[3.1, 4.2, 5.0], [2.4, 3.0, 4.4]], "title": OLD}),
    "treemap": ("treemap", {"variant": "flat", "labels": ["Rent", "Food", "Leisure"], "values": [40, 25, 10],
                            "title": OLD}),
    "pie": ("pie", {"labels": ["Search", "Direct", "Email"], "values": [42, 23, 11], "title": OLD}),
    "gauge": ("gauge", {"value": 72, "min_val": 0, "max_val": 100, "label": "Score", "title": OLD}),
    "funnel": ("funnel", {"variant": "chevron", "labels": ["Visits", "Trials", "Orders"],
                          "values": [12000, 2600, 480], "title": OLD}),
    "sankey": ("sankey", {"variant": "matrix", "labels": ["v1", "v2", "Signup", "Bounce"], "edges_i": [0, 1, 0],
                          "edges_j": [2, 3, 3], "edges_w": [3, 1, 2], "title": OLD}),
    "wordcloud": ("wordcloud", {"words": ["data", "chart", "plot"], "frequencies": [42, 30, 12], "title": OLD}),
    "facet": ("facet", {"facet_by": ["Lunch", "Lunch", "Lunch", "Dinner", "Dinner", "Dinner"],
                        "values": [9, 12, 15, 20, 24, 31], "title": OLD}),
}

# Every element a person can read a text in (the picture's texts and the
# page's own headings), with its text and font size; an element hidden, or
# kept for screen readers only, is not counted.
READABLE = """() => [...document.querySelectorAll('body text, body p, body h1, body h2, body div')]
  .filter(el => { const r = el.getBoundingClientRect(); return r.width > 2 && r.height > 2; })
  .filter(el => el.tagName.toLowerCase() !== 'div' || el.children.length === 0)
  .map(el => [el.textContent.trim(), getComputedStyle(el).fontSize])"""


@pytest.mark.parametrize("family", FAMILIES)
def test_title_methods_act_on_the_visible_title(chart, family):
    page = chart.open(str(tarnwick.Chart(build(*FAMILIES[family])).title("New title").title_size(30)))
    readable = page.evaluate(READABLE)
    assert [size for text, size in readable if text == "New title"] == ["30px"]
    assert not any(text == OLD for text, _ in readable)

    page = chart.open(str(tarnwick.Chart(build(*FAMILIES[family])).no_title()))
    assert not any(text == OLD for text, _ in page.evaluate(READABLE))


def test_subtitle_under_a_page_heading(chart):
    page = chart.open(str(tarnwick.Chart(build(*FAMILIES["facet"])).subtitle("By sitting")))
    heading, subtitle = page.locator("body > p.tw-ttl"), page.locator("body > p.tw-subtitle")
    assert subtitle.text_content() == "By sitting"
    head_box, sub_box = heading.bounding_box(), subtitle.bounding_box()
    grid_box = page.locator(".tw-facet-grid").bounding_box()
    assert head_box["y"] + head_box["height"] <= sub_box["y"] + 1
    assert sub_box["y"] + sub_box["height"] <= grid_box["y"] + 1


# ---- a subtitle that never covers and is never covered --------------------------------------

DEMO = {stem: (builder, request) for stem, builder, request in demo_pages(
    ["scatterternary", "radar", "circos", "lollipop", "gauge", "heatmap", "parallel", "dendrogram", "hexbin",
     "funnel", "chord", "circle_pack", "sunburst", "bubble", "facet", "correlogram"])}
SUBTITLE = 'Crates & boxes: <b>"this" week</b>'


def demo_chart(stem):
    return tarnwick.Chart(build(*DEMO[stem]))


# The title and subtitles, their anchors, the picture, every shape and text
# a person sees in it (with whether it is a rectangle), and for every mark and
# text but the header whether it lies wholly in the window.
SEEN = """() => {
  const t = document.querySelector('.tw-ttl'), svg = t.ownerSVGElement;
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const drawn = el => {
    const r = el.getBoundingClientRect(), cs = getComputedStyle(el);
    return (r.width > 0 || r.height > 0) && cs.visibility !== 'hidden' && cs.display !== 'none' && +cs.opacity > 0
      && (el.localName === 'text' || el.localName === 'image' || cs.fill !== 'none' || cs.stroke !== 'none');
  };
  const subs = [...svg.querySelectorAll('.tw-subtitle')], header = new Set([t, ...subs]);
  const shapes = [...svg.querySelectorAll('text,rect,circle,ellipse,line,polyline,polygon,path,image')]
    .filter(el => !header.has(el) && !el.closest('defs,clipPath,mask,marker,pattern') && drawn(el))
    .map(el => ({rect: el.localName === 'rect', box: box(el),
                 name: el.localName + ' ' + (el.localName === 'text' ? el.textContent.slice(0, 20) : '')}));
  const whole = el => { const r = el.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight; };
  return {title: box(t), subs: subs.map(box), texts: subs.map(s => s.textContent), picture: box(svg),
          anchors: [t, ...subs].map(el => getComputedStyle(el).textAnchor), window: [innerWidth, innerHeight],
          shapes, inView: [...svg.querySelectorAll('[data-idx],text')].filter(el => !header.has(el)).map(whole)};
}"""


def contains(outer, inner):
    return outer[0] <= inner[0] + 0.5 and outer[1] <= inner[1] + 0.5 and outer[2] >= inner[2] - 0.5 \
        and outer[3] >= inner[3] - 0.5


def assert_clear_under_the_title(seen, texts):
    """Each subtitle under the line before it with the title's anchor, inside
    the picture and the window, and nothing of the drawing on it but the
    backdrop the title stands on."""
    assert seen["texts"] == texts
    title, lines = seen["title"], [seen["title"], *seen["subs"]]
    assert all(a[3] <= b[1] + 1 for a, b in zip(lines, lines[1:]))
    assert set(seen["anchors"]) == {seen["anchors"][0]}
    at = {"start": lambda b: b[0], "end": lambda b: b[2], "middle": lambda b: (b[0] + b[2]) / 2}[seen["anchors"][0]]
    for sub in seen["subs"]:
        assert abs(at(sub) - at(title)) < 2
        assert seen["picture"][0] - 0.5 <= sub[0] and sub[2] <= seen["picture"][2] + 0.5
        assert sub[0] >= 0 and sub[2] <= seen["window"][0]
        on_it = [s["name"] for s in seen["shapes"] if overlap(s["box"], [sub[0] + 0.5, sub[1] + 0.5, sub[2] - 0.5,
                                                                        sub[3] - 0.5])
                 and not (s["rect"] and contains(s["box"], title) and contains(s["box"], sub))]
        assert on_it == []


# Titles that are not a centred heading over a plot box: labels at the top
# of the drawing (ternary apex, radial and circular labels, column heads),
# left-aligned titles, marks reaching up to the title, a legend under a
# corner title, and charts taller than the unscrollable window of 1400 × 1000.
CROWDED = ["scatterternary_demo_basic", "radar_demo_petal", "circos_demo_basic", "lollipop_demo_duel",
           "gauge_demo_sparkline", "heatmap_demo_hex_grid", "parallel_demo_chronicle", "dendrogram_demo_bloom",
           "hexbin_demo_basic", "funnel_demo_grouped", "chord_demo_bipartite"]


@pytest.mark.parametrize("stem", CROWDED)
def test_subtitle_is_clear_of_the_drawing_and_keeps_it_in_view(chart, stem):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    before = chart.open(str(demo_chart(stem)), name="before.html").evaluate(SEEN)
    seen = chart.open(str(demo_chart(stem).subtitle(SUBTITLE))).evaluate(SEEN)
    assert_clear_under_the_title(seen, [SUBTITLE])
    # Everything a person saw whole in the window before is still whole in it.
    assert len(seen["inView"]) == len(before["inView"])
    assert [k for k, (was, now) in enumerate(zip(before["inView"], seen["inView"])) if was and not now] == []

    seen = chart.open(str(demo_chart(stem).subtitle("First").subtitle("Second"))).evaluate(SEEN)
    assert_clear_under_the_title(seen, ["First", "Second"])


def background(page):
    return page.evaluate("""() => { const svg = document.querySelector('svg'), r = svg.querySelector('rect');
      const b = r.getBoundingClientRect(), p = svg.getBoundingClientRect();
      return {bg: [b.left, b.top, b.right, b.bottom], picture: [p.left, p.top, p.right, p.bottom]}; }""")


# The heatmap's background is a plain full-size rectangle. In a roomy window
# the picture grows by the band and the background with it; in a window the
# chart just fits (the page does not scroll) the picture keeps its size, the
# drawing shrinks into it and nothing leaves the window.
@pytest.mark.parametrize("window, grows", [((1400, 1000), True), ((1000, 450), False)], ids=["roomy", "just-fits"])
def test_subtitle_band_within_the_window(chart, window, grows):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    first = background(chart.open(str(demo_chart("heatmap_demo_basic")), name="before.html"))
    page = chart.open(str(demo_chart("heatmap_demo_basic").subtitle(SUBTITLE)))
    after = background(page)
    growth = after["picture"][3] - after["picture"][1] - (first["picture"][3] - first["picture"][1])
    assert growth == pytest.approx(18 if grows else 0, abs=0.5)
    assert after["picture"][2] - after["picture"][0] == pytest.approx(first["picture"][2] - first["picture"][0])
    assert contains(after["bg"], after["picture"])
    seen = page.evaluate(SEEN)
    assert_clear_under_the_title(seen, [SUBTITLE])
    assert all(seen["inView"])


def test_long_subtitle_breaks_into_lines_within_the_picture(chart):
    text = " ".join(["Orders of every region, revised weekly"] * 8) + " " + "x" * 160
    page = chart.open(str(tarnwick.Chart(build(*BAR)).subtitle(text)))
    seen = page.evaluate(SEEN)
    assert seen["texts"] == [text]
    lines = page.evaluate("""() => [...document.querySelectorAll('.tw-subtitle tspan')].map(l => {
        const r = l.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })""")
    assert len(lines) >= 3
    assert all(a[3] <= b[1] + 1 for a, b in zip(lines, lines[1:]))
    assert all(seen["picture"][0] <= b[0] and b[2] <= seen["picture"][2] for b in lines)
    assert height_of(page) >= 480 + 18 * len(lines)
    assert not any(overlap(b, s["box"]) for b in lines for s in seen["shapes"] if not s["rect"])


LONG_TITLE = " ".join(["Weekly crates sold and returned across every depot"] * 3)


# A legend that opens room at a side moves the group that holds the title: a
# long title then fits the picture from where it stands, in either order.
@pytest.mark.parametrize("calls", [lambda c: c.legend("left").title(LONG_TITLE),
                                   lambda c: c.title(LONG_TITLE).legend("left"),
                                   lambda c: c.legend("right").title(LONG_TITLE)], ids=["left_then_title",
                                                                                        "title_then_left", "right"])
def test_long_title_fits_the_picture_beside_a_legend(chart, calls):
    page = chart.open(str(calls(tarnwick.Chart(build(*BAR)))))
    seen = page.evaluate(SEEN)
    title = page.evaluate("""() => { const r = document.querySelector('.tw-ttl').getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom]; }""")
    assert seen["picture"][0] <= title[0] and title[2] <= seen["picture"][2], (title, seen["picture"])


LONG_SUBTITLE = " ".join(["Crates of every depot, revised weekly against the year before"] * 3)
HEADER_BOXES = """() => [...document.querySelectorAll('.tw-ttl,.tw-subtitle,.tw-subtitle tspan')].map(h => {
    const r = h.getBoundingClientRect(); return [h.getAttribute('class') || 'line', r.left, r.right]; })"""


# Every text of the header (the title, each line of a subtitle) stands within
# the picture after a legend at each place, whichever came first: its x is in
# the coordinates of the group that holds it, which a legend's room moves.
@pytest.mark.parametrize("order", ["legend_first", "header_first"])
@pytest.mark.parametrize("place", ["left", "right", "top", "bottom"])
def test_header_fits_the_picture_after_each_legend_place(chart, place, order):
    header = lambda c: c.title(LONG_TITLE).subtitle(LONG_SUBTITLE)  # noqa: E731
    built = tarnwick.Chart(build(*BAR)).size(900, 480)
    page = chart.open(str(header(built.legend(place)) if order == "legend_first" else header(built).legend(place)))
    seen = page.evaluate(SEEN)
    boxes = page.evaluate(HEADER_BOXES)
    assert {"tw-ttl", "tw-subtitle"} <= {b[0] for b in boxes}
    left, right = seen["picture"][0], seen["picture"][2]
    assert [b for b in boxes if b[1] < left - 0.5 or b[2] > right + 0.5] == [], (left, right)


# The header after layout methods in any order: a legend put at one side and
# then at another, the margin and the flip around the header's calls. Every
# text of the header stays within the 900 units of the picture, and the
# subtitle keeps its whole text (its last word not cut at the edge).
ACCENTED = "Phụ đề dài " * 8 + "cuối"
METHODS = {"left": lambda c: c.legend("left"), "right": lambda c: c.legend("right"),
           "top": lambda c: c.legend("top"), "bottom": lambda c: c.legend("bottom"),
           "margin": lambda c: c.margin(60), "flip": lambda c: c.flip(),
           "header": lambda c: c.title(LONG_TITLE).subtitle(LONG_SUBTITLE),
           "accented": lambda c: c.subtitle(ACCENTED)}
METHOD_ORDERS = ["right header left", "right header top", "left header right", "top header left",
                 "right accented left", "header margin left", "left flip header", "header right flip left",
                 "margin right header bottom left", "right left accented right"]


@pytest.mark.parametrize("order", METHOD_ORDERS)
def test_header_fits_the_picture_after_layout_methods_in_any_order(chart, order):
    page = tarnwick.Chart(build(*BAR)).size(900, 480)
    for name in order.split():
        page = METHODS[name](page)
    opened = chart.open(str(page))
    seen = opened.evaluate(SEEN)
    boxes = opened.evaluate(HEADER_BOXES)
    left, right = seen["picture"][0], seen["picture"][2]
    assert [b for b in boxes if b[1] < left - 0.5 or b[2] > right + 0.5] == [], (left, right)
    wanted = [LONG_SUBTITLE if "header" in order else None, ACCENTED if "accented" in order else None]
    assert opened.evaluate("() => [...document.querySelectorAll('.tw-subtitle')].map(s => s.textContent)") == \
        [w for w in wanted if w]


# The title and the subtitle keep clear of one set of neighbours, whichever
# comes first: a rule drawn across the whole picture just under the title
# (not a backdrop: it spans the width, not the height) stays clear of every
# line of the header, a title broken into lines as well as a subtitle.
STRIP = '<rect class="strip" x="0" y="31" width="900" height="3" fill="#334155"/></svg>'
HEADER_AND_STRIP = """() => { const box = el => { const r = el.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom]; };
  return {strip: box(document.querySelector('.strip')),
          heads: [...document.querySelectorAll('.tw-ttl, .tw-ttl tspan, .tw-subtitle')].map(box)}; }"""


@pytest.mark.parametrize("calls", [lambda c: c.title(LONG_TITLE + " " + LONG_TITLE),
                                   lambda c: c.subtitle(LONG_SUBTITLE),
                                   lambda c: c.title(LONG_TITLE).subtitle("Crates"),
                                   lambda c: c.subtitle("Crates").title(LONG_TITLE + " " + LONG_TITLE)],
                         ids=["title", "subtitle", "title-subtitle", "subtitle-title"])
def test_header_stands_clear_of_a_rule_across_the_picture(chart, calls):
    page = build(*PLAIN_BAR).replace("</svg>", STRIP, 1)
    seen = chart.open(str(calls(tarnwick.Chart(page)))).evaluate(HEADER_AND_STRIP)
    assert len(seen["heads"]) > 1
    assert [h for h in seen["heads"] if overlap(h, seen["strip"])] == []


UNTITLED = {k: v for k, v in BAR[1].items() if k != "title"}


# Odd pages: an empty subtitle adds nothing and a page without a title gets
# none; the scripts run on the finished page, so a title written after the
# subtitle still gets it.
ODD = {
    "empty subtitle": (BAR[1], lambda c: c.subtitle(""), 0),
    "blank subtitle": (BAR[1], lambda c: c.subtitle("  \n "), 0),
    "no title": (UNTITLED, lambda c: c.subtitle("S"), 0),
    "hidden title": (BAR[1], lambda c: c.no_title().subtitle("S"), 1),
    "title set after": (UNTITLED, lambda c: c.subtitle("S").title("T"), 1),
    "title set before": (UNTITLED, lambda c: c.title("T").subtitle("S"), 1),
}


@pytest.mark.parametrize("case", ODD)
def test_subtitle_on_odd_pages(chart, case):
    request, calls, count = ODD[case]
    page = chart.open(str(calls(tarnwick.Chart(build(BAR[0], request)))))
    assert page.locator(".tw-subtitle").count() == count


MARKUP = '<b>"A" & \'B\'</b> </text><script>x</script>'


@pytest.mark.parametrize("calls", [lambda c: c.title(MARKUP).subtitle(MARKUP), lambda c: c.subtitle(MARKUP).title(MARKUP),
                                   lambda c: c.title("x").title(MARKUP).subtitle(MARKUP)],
                         ids=["title-first", "subtitle-first", "title-twice"])
def test_markup_in_titles_reads_as_given(chart, calls):
    page = chart.open(str(calls(tarnwick.Chart(build(*BAR)))))
    assert page.locator(".tw-ttl").all_text_contents() == [MARKUP]
    assert page.locator(".tw-subtitle").all_text_contents() == [MARKUP]


# A picture of no size keeps every attribute it had; one without a size of
# its own takes the browser's and gets its band.
@pytest.mark.parametrize("svg, count", [('viewBox="0 0 0 0" width="0" height="0"', 0), ('width="0" height="0"', 0),
                                        ('style="display:none"', 0), ('', 1)])
def test_subtitle_on_a_picture_of_no_size(chart, svg, count):
    html = (f'<html><head></head><body><svg xmlns="http://www.w3.org/2000/svg" {svg}>'
            '<text x="10" y="20" class="tw-ttl">T</text><rect x="0" y="30" width="5" height="5"/></svg></body></html>')
    attrs = "() => [...document.querySelector('svg').attributes].map(a => a.name + '=' + a.value).sort()"
    before = chart.open(html, name="before.html").evaluate(attrs)
    page = chart.open(str(tarnwick.Chart(html).subtitle("S")))
    assert page.locator(".tw-subtitle").count() == count
    if not count:
        assert page.evaluate(attrs) == before


# ---- pages the title methods cannot act on ----------------------------------------------------

def bar_chart(title, values=SALES):
    return tarnwick.Chart(build("build_bar", {"title": title, "labels": FRUIT, "values": values}))


# Pages made of frames of other pages: each frame with its own title, the
# page itself with none. The title methods leave them as they are; the
# subtitle goes to each frame (below).
FRAME_PAGES = {
    "comparison": lambda: bar_chart("Q1").compare([bar_chart("Q2", [9, 8, 7, 6, 5, 4])], scale=True),
    "stacked": lambda: bar_chart("Q1").hstack(bar_chart("Q2")),
    "tabs": lambda: bar_chart("Q1").group("regions", "top").subplot([bar_chart("Q2").group("regions", "top")]),
}

# Titles drawn into a canvas (long lines, 3D scenes); maps, circle packs and
# the exporter page of the C interface, which draw none.
LEFT_ALONE = {
    "canvas line": lambda: tarnwick.Chart(build("build_line_chart", {"title": "Long walk",
                                                                     "values": [k % 17 for k in range(3001)]})),
    "3D scatter": lambda: tarnwick.Chart(build("build_scatter3d_chart", {"title": "Cloud", "x": [1, 2, 3],
                                                                         "y": [3, 1, 2], "z": [2, 3, 1]})),
    "bubble map": lambda: tarnwick.Chart(build("bubble_map", {"labels": ["BR", "Australia"], "values": [3, 7.25],
                                                              "title": "Population"})),
    "flat circle pack": lambda: demo_chart("circle_pack_demo_flat"),
    "zoomable sunburst": lambda: demo_chart("sunburst_demo_zoomable"),
    "exporter": lambda: tarnwick.Chart(exporter_page(
        '<svg viewBox="0 0 300 200" xmlns="http://www.w3.org/2000/svg"><rect x="20" y="40" width="60" height="140" '
        'fill="#6366f1"/><rect x="120" y="90" width="60" height="90" fill="#ec4899"/></svg>')),
}

# What a person reads on the page and in every frame of it, and how many
# subtitles there are.
PAGE_TEXTS = """() => {
  const texts = [];
  let subtitles = 0;
  const walk = doc => {
    subtitles += doc.querySelectorAll('.tw-subtitle').length;
    doc.querySelectorAll('text, p, h1, h2, h3, div, span, button').forEach(el => {
      if (el.localName !== 'text' && el.children.length) return;
      const r = el.getBoundingClientRect();
      if (r.width > 2 && r.height > 2 && el.textContent.trim()) texts.push(el.textContent.trim());
    });
    doc.querySelectorAll('iframe').forEach(f => { if (f.contentDocument) walk(f.contentDocument); });
  };
  walk(document);
  return {texts: texts.sort(), subtitles};
}"""


@pytest.mark.parametrize("kind", LEFT_ALONE)
def test_title_methods_leave_pages_they_cannot_act_on_as_they_are(chart, kind):
    page = LEFT_ALONE[kind]()
    assert str(page.title("New title")) == str(page)
    before = chart.open(str(page), name="before.html").evaluate(PAGE_TEXTS)
    after = chart.open(str(page.subtitle("A subtitle"))).evaluate(PAGE_TEXTS)
    assert after == before
    assert after["subtitles"] == 0


@pytest.mark.parametrize("kind", FRAME_PAGES)
def test_title_methods_leave_pages_of_frames_as_they_are(kind):
    page = FRAME_PAGES[kind]()
    assert str(page.title("New title")) == str(page)


# ---- a changed title within its picture and clear of the drawing ----------------------------

# The title, its size, the picture, the texts of the drawing (in page order)
# and whether each mark and text lies wholly in the window.
TITLE_SEEN = """() => {
  const t = document.querySelector('.tw-ttl'), svg = t.ownerSVGElement;
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const header = new Set([t, ...svg.querySelectorAll('.tw-subtitle')]);
  const whole = el => { const r = el.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight; };
  const texts = [...svg.querySelectorAll('text')].filter(el => !header.has(el));
  return {title: box(t), size: parseFloat(getComputedStyle(t).fontSize), picture: box(svg),
          window: [innerWidth, innerHeight], texts: texts.map(box),
          inView: [...svg.querySelectorAll('[data-idx],text')].filter(el => !header.has(el)).map(whole)};
}"""


def assert_title_clear(before, seen):
    """The title whole in its picture and window, on no text it did not
    stand on as drawn, and all a person saw in the window still in it."""
    title, picture = seen["title"], seen["picture"]
    assert contains(picture, title)
    assert title[0] >= 0 and title[1] >= 0 and title[2] <= seen["window"][0] and title[3] <= seen["window"][1]
    inner = [title[0] + 0.5, title[1] + 0.5, title[2] - 0.5, title[3] - 0.5]
    was = [overlap(before["title"], b) for b in before["texts"]]
    assert [k for k, b in enumerate(seen["texts"]) if overlap(inner, b) and not was[k]] == []
    assert [k for k, (a, b) in enumerate(zip(before["inView"], seen["inView"])) if a and not b] == []


# A grown or longer title that would run into the labels under or beside it
# (the chord's top group, the funnel's column heads, the circular months, a
# value label at the top of the plot), into cells reaching up to it, or out
# of the top of its picture, stands in a band above the drawing.
@pytest.mark.parametrize("stem, call", [
    ("chord_demo_bipartite", lambda c: c.title_size(26)),
    ("chord_demo_bipartite", lambda c: c.title("A title set for the whole map")),
    ("funnel_demo_compare", lambda c: c.title_size(26)),
    ("lollipop_demo_circular", lambda c: c.title_size(26)),
    ("heatmap_demo_hex_grid", lambda c: c.title_size(26)),
    ("hexbin_demo_nested", lambda c: c.title_size(26)),
    ("parallel_demo_lineage", lambda c: c.title_size(26)),
    ("bubble_demo_radial_rows", lambda c: c.title_size(26)),
    ("funnel_demo_compare", lambda c: c.title_size(26).subtitle("Leads to deals")),
], ids=["chord-size", "chord-text", "funnel", "circular", "hex-grid", "hexbin", "parallel", "radial-rows",
        "with-subtitle"])
def test_changed_title_stands_clear_of_the_drawing(chart, stem, call):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    before = chart.open(str(demo_chart(stem)), name="before.html").evaluate(TITLE_SEEN)
    seen = chart.open(str(call(demo_chart(stem)))).evaluate(TITLE_SEEN)
    assert_title_clear(before, seen)
    assert seen["size"] >= 15


def test_value_label_under_a_grown_title(chart):
    source = ("build_bar", {"title": "Sold this week in every shop", "labels": FRUIT, "values": SALES,
                            "show_values": True})
    before = chart.open(str(tarnwick.Chart(build(*source))), name="before.html").evaluate(TITLE_SEEN)
    seen = chart.open(str(tarnwick.Chart(build(*source)).title_size(30))).evaluate(TITLE_SEEN)
    assert seen["size"] == 30
    assert_title_clear(before, seen)


# A grown title wider than its picture is held to the size that fits it: the
# facet frames' titles each in its own frame, a long title in its chart; one
# that fits keeps the size asked for, and a second size is the one that acts.
@pytest.mark.parametrize("title, calls, size", [
    ("Sold", lambda c: c.title_size(40), 40),
    ("Sold", lambda c: c.title_size(60).title_size(40), 40),
    ("Load per ten minutes and its hourly rolling mean in every hall", lambda c: c.title_size(40), None),
    ("Load per ten minutes and its hourly rolling mean in every hall", lambda c: c.title_size(40).title_size(12), 12),
], ids=["fits", "later-size", "held", "held-then-small"])
def test_grown_title_within_the_width_of_its_picture(chart, title, calls, size):
    source = ("line", {**LINE[1], "title": title})
    seen = chart.open(str(calls(tarnwick.Chart(build(*source))))).evaluate(TITLE_SEEN)
    assert contains(seen["picture"], seen["title"])
    if size is None:
        assert 15 < seen["size"] < 40
    else:
        assert seen["size"] == size


# Odd sizes and chains: a negative size keeps the title as drawn, a huge one
# is held within the picture, and every chain keeps one title in it.
@pytest.mark.parametrize("calls, size", [
    (lambda c: c.title_size(0), 0), (lambda c: c.title_size(-8), 15),
    (lambda c: c.title_size(1000), None), (lambda c: c.title_size(30).no_title(), None),
    (lambda c: c.title("A much longer title for the best sellers").title("Sold").title_size(28), 28),
    (lambda c: c.subtitle("Crates").title_size(28).subtitle("Boxes"), 28),
], ids=["zero", "negative", "huge", "hidden", "retitled", "between-subtitles"])
def test_title_size_on_odd_calls(chart, calls, size):
    seen = chart.open(str(calls(tarnwick.Chart(build(*BAR))))).evaluate(TITLE_SEEN)
    if seen["title"][2] - seen["title"][0] > 0:
        assert contains(seen["picture"], seen["title"])
    if size is not None:
        assert seen["size"] == size


def test_grown_facet_titles_within_their_frames(chart):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    page = chart.open(str(demo_chart("facet_demo_faceted_histogram").title_size(26)))
    frames = [f for f in page.frames if f is not page.main_frame]
    assert frames
    for frame in frames:
        frame.wait_for_function("document.readyState === 'complete'")
        seen = frame.evaluate(TITLE_SEEN)
        assert contains(seen["picture"], seen["title"])
        assert 15 <= seen["size"] <= 26
    assert page.evaluate("parseFloat(getComputedStyle(document.querySelector('.tw-ttl')).fontSize)") == 26


# ---- column labels above the plot, turned -------------------------------------------------

# A scatter matrix writes its column labels above the grid, just under the
# title; a turn stands them up into the header's line.
MATRIX = ("build_splom", {"axes": ["sepal length", "sepal width", "petal length"],
                          "series": [[5.1, 3.5, 1.4], [4.9, 3.0, 1.4], [6.3, 3.3, 6.0], [5.8, 2.7, 5.1]],
                          "title": "Four flowers measured"})
SUB = "Weekly figures, second line under the title"
# The header's lines and the column labels' boxes on screen, as drawn.
HEAD_AND_LABELS = """() => {
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const t = document.querySelector('.tw-ttl');
  return {heads: [t, ...document.querySelectorAll('.tw-subtitle')].map(box), picture: box(t.ownerSVGElement),
          size: parseFloat(getComputedStyle(t).fontSize), labels: [...document.querySelectorAll('.tw-xt')].map(box)};
}"""


# Turned before or after the title grows or gains a subtitle, the labels keep
# their turn and the header stands above them, within its picture.
@pytest.mark.parametrize("calls, size, lines", [
    (lambda c: c.rotate_labels(45).title_size(26), 26, 1),
    (lambda c: c.title_size(26).rotate_labels(45), 26, 1),
    (lambda c: c.axis_label_angle(x_angle=-30).title_size(26), 26, 1),
    (lambda c: c.title_size(26).axis_label_angle(x_angle=-30), 26, 1),
    (lambda c: c.rotate_labels(45).subtitle(SUB), 15, 2),
    (lambda c: c.subtitle(SUB).rotate_labels(45), 15, 2),
    (lambda c: c.rotate_labels(45).title_size(26).subtitle(SUB), 26, 2),
], ids=["turn-then-size", "size-then-turn", "angle-then-size", "size-then-angle", "turn-then-subtitle",
        "subtitle-then-turn", "turn-size-subtitle"])
def test_header_stands_clear_of_turned_column_labels(chart, calls, size, lines):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    level = chart.open(str(tarnwick.Chart(build(*MATRIX))), name="level.html").evaluate(HEAD_AND_LABELS)
    seen = chart.open(str(calls(tarnwick.Chart(build(*MATRIX))))).evaluate(HEAD_AND_LABELS)
    assert seen["size"] == size and len(seen["heads"]) == lines
    # Turned, each label reaches higher than it did level.
    assert len(seen["labels"]) == len(level["labels"]) > 0
    assert all(now[3] - now[1] > was[3] - was[1] + 10 for now, was in zip(seen["labels"], level["labels"]))
    assert [(h, lb) for h in seen["heads"] for lb in seen["labels"] if overlap(h, lb)] == []
    assert all(contains(seen["picture"], h) for h in seen["heads"])


# ---- a title longer than its picture ----------------------------------------------------------

# Wider than any of these pictures at the least size a title is held to.
LONG_TITLE = ("Weekly crates sold and returned across every northern and southern depot, with the spring "
              "and autumn counts set side by side for the whole of the year under review")
LONG_TITLED = {stem: (builder, request) for stem, builder, request in demo_pages(
    ["gauge", "pie", "chord", "icicle", "orbita", "sankey", "sunburst", "correlogram", "parcats", "radar", "slope",
     "gantt", "venn", "plot_web"])}

# The title's lines (the title itself where it is one line).
TITLE_LINES = """() => { const t = document.querySelector('.tw-ttl');
  const lines = t.querySelectorAll('tspan').length ? [...t.querySelectorAll('tspan')] : [t];
  return lines.map(l => { const r = l.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }); }"""


# Held to the least size and still wider than its picture, the title is broken
# into lines under each other, each within the picture, reading as given; it
# stays clear of what it did not stand on, in a wide window and a narrow one.
@pytest.mark.parametrize("window", [(1400, 1000), (800, 600)], ids=["wide", "narrow"])
@pytest.mark.parametrize("stem", ["gauge_demo_basic", "pie_demo_donut", "chord_demo_basic", "icicle_demo_gapped",
                                  "orbita_demo_basic", "sankey_demo_beacon", "sunburst_demo_basic",
                                  "correlogram_demo_circle", "parcats_demo_basic", "radar_demo_band",
                                  "slope_demo_bumps", "gantt_demo_basic", "venn_demo_euler",
                                  "plot_web_demo_scatter"])
def test_a_title_longer_than_its_picture_fits_it(chart, stem, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = tarnwick.Chart(build(*LONG_TITLED[stem]))
    before = chart.open(str(page), name="before.html").evaluate(TITLE_SEEN)
    opened = chart.open(str(page.title(LONG_TITLE)))
    seen = opened.evaluate(TITLE_SEEN)
    assert opened.locator(".tw-ttl").text_content() == LONG_TITLE
    assert seen["size"] >= 10
    assert_title_clear(before, seen)
    lines = opened.evaluate(TITLE_LINES)
    assert all(contains(seen["picture"], line) for line in lines)
    assert all(a[3] <= b[1] + 1 for a, b in zip(lines, lines[1:]))


# What paints into any line of the title: the shapes (not the backdrops that
# span the picture) with a point of fill or stroke in a line's box, a point
# every two pixels.
PAINTED_ON_TITLE = """() => {
  const t = document.querySelector('.tw-ttl'), svg = t.ownerSVGElement;
  const lines = t.querySelectorAll('tspan').length ? [...t.querySelectorAll('tspan')] : [t];
  const view = svg.getBoundingClientRect(), found = [];
  for (const el of svg.querySelectorAll('circle,ellipse,path,polygon,rect')) {
    const st = getComputedStyle(el), r = el.getBoundingClientRect();
    if (st.display === 'none' || st.visibility === 'hidden' || +st.opacity === 0) continue;
    if (r.width >= view.width - 1 || r.height >= view.height - 1) continue;
    const fills = st.fill !== 'none' && +st.fillOpacity > 0, strokes = st.stroke !== 'none' && +st.strokeOpacity > 0;
    const back = el.getScreenCTM().inverse(), p = svg.createSVGPoint();
    const hit = lines.some(line => { const b = line.getBoundingClientRect();
      for (let x = b.left + 0.5; x < b.right - 0.5; x += 2)
        for (let y = b.top + 0.5; y < b.bottom - 0.5; y += 2) {
          p.x = x; p.y = y; const q = p.matrixTransform(back);
          if ((fills && el.isPointInFill(q)) || (strokes && el.isPointInStroke(q))) return true;
        }
      return false; });
    if (hit) found.push(el.outerHTML.slice(0, 80));
  }
  return {lines: lines.length, found};
}"""


# A title broken into lines takes the room its lines need: a pale circle
# standing just under the title as drawn, clear of it then, is clear of the
# lines the long title adds under its first, whatever method came before or
# after the title.
@pytest.mark.parametrize("window", [(1400, 1000), (800, 600)], ids=["wide", "narrow"])
@pytest.mark.parametrize("calls", [
    lambda c: c.title(LONG_TITLE),
    lambda c: c.margin(40).title(LONG_TITLE),
    lambda c: c.title(LONG_TITLE).caption("Source: depot ledgers"),
    lambda c: c.title(LONG_TITLE).legend("top"),
], ids=["alone", "after-margin", "before-caption", "before-legend"])
def test_lines_of_a_broken_title_stand_clear_of_the_shapes_under_it(chart, calls, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    before = chart.open(str(demo_chart("dendrogram_demo_bloom")), name="before.html").evaluate(PAINTED_ON_TITLE)
    assert before["found"] == []
    opened = chart.open(str(calls(demo_chart("dendrogram_demo_bloom"))))
    seen = opened.evaluate(PAINTED_ON_TITLE)
    assert opened.locator(".tw-ttl").text_content() == LONG_TITLE
    assert seen["lines"] >= 2
    assert seen["found"] == []
    assert contains(opened.evaluate(TITLE_SEEN)["picture"], opened.evaluate(TITLE_SEEN)["title"])


# A second text or size fits again from the title as drawn: a short title
# after a long one is one line at its size, and a long one after a size
# fits at that size or is broken again.
@pytest.mark.parametrize("calls, size, broken", [
    (lambda c: c.title(LONG_TITLE).title("Gauge"), 15, False),
    (lambda c: c.title(LONG_TITLE).title_size(30), 10, True),
    (lambda c: c.title_size(8).title(LONG_TITLE), 8, True),
], ids=["short-after-long", "size-after-long", "small-size-first"])
def test_a_long_title_fits_again_after_a_later_call(chart, calls, size, broken):
    page = chart.open(str(calls(tarnwick.Chart(build(*LONG_TITLED["gauge_demo_basic"])))))
    seen = page.evaluate(TITLE_SEEN)
    assert seen["size"] == size
    assert contains(seen["picture"], seen["title"])
    assert (page.locator(".tw-ttl tspan").count() > 1) == broken


# ---- the dashboard's title -------------------------------------------------------------------

def dashboard(cell_top=90):
    cv = tarnwick.Canvas(900, 600, "#f1f5f9")
    cv.text("Shop dashboard", 40, 56, size=30, color="#0f172a", weight="700", name="title")
    cv.grid(40, cell_top, 820, 430, 1, 1)
    cv.fill("cell_0_0", bar_chart("Orders"), name="orders")
    return cv.build()


def test_title_methods_act_on_the_dashboard_title(chart):
    readable = chart.open(str(dashboard().title("Shop figures").title_size(40))).evaluate(READABLE)
    assert [size for text, size in readable if text == "Shop figures"] == ["40px"]
    assert not any(text == "Shop dashboard" for text, _ in readable)
    assert not any(text == "Shop dashboard" for text, _ in chart.open(str(dashboard().no_title())).evaluate(READABLE))


# The subtitle goes under the dashboard's title where that line is free, and
# never into the charts the dashboard holds; the drawing layer cannot move, so
# where the line is taken the dashboard stays as it is.
@pytest.mark.parametrize("cell_top, shown", [(90, True), (66, False)], ids=["line-free", "line-taken"])
def test_dashboard_subtitle(chart, cell_top, shown):
    before = chart.open(str(dashboard(cell_top)), name="before.html").evaluate(PAGE_TEXTS)
    page = chart.open(str(dashboard(cell_top).subtitle("June figures")))
    after = page.evaluate(PAGE_TEXTS)
    if not shown:
        assert after == before
        return
    assert after["subtitles"] == 1
    assert sorted(before["texts"] + ["June figures"]) == after["texts"]
    title, sub = page.locator(".tw-ttl").bounding_box(), page.locator(".tw-subtitle").bounding_box()
    cell = page.locator('[data-tw-name="orders"]').bounding_box()
    assert abs(sub["x"] - title["x"]) < 2
    assert title["y"] + title["height"] <= sub["y"] + 1
    assert sub["y"] + sub["height"] <= cell["y"]


# ---- the header clear of what methods draw above the plot --------------------------------------

COUNTRIES = ["Germany", "France", "Italy", "Spain", "Poland", "Romania", "Netherlands", "Belgium", "Czechia",
             "Greece", "Portugal", "Sweden"]
RANKED = [3.19, 3.18, 3.15, 3.15, 3.14, 3.10, 3.08, 3.05, 3.02, 3.00, 2.98, 2.95]
# The highest means under the middle of the title.
PEAKED = [3.00, 3.05, 3.08, 3.10, 3.14, 3.19, 3.18, 3.15, 3.02, 2.90, 2.98, 2.95]
WORD = "Questionnaires"
LONG_SUBTITLE = ("Weighted means of the answers of every country of the panel, with the intervals at ninety-five per "
                 "cent, drawn above each bar and the values written over them, from the spring wave of the 2024 survey.")
assert len(LONG_SUBTITLE) == 200


def means(values):
    return lambda: tarnwick.Chart(build("build_bar", {"title": "Mean satisfaction by country", "labels": COUNTRIES,
                                                      "values": values}))


def dark_visits():
    return tarnwick.Chart(build("line", {"title": "Daily visits", "labels": [f"d{k}" for k in range(12)],
                                         "values": PEAKED})).dark_bg()


# Pages whose methods draw above the plot, up into the title's columns.
ABOVE = {
    "value labels over error bars": (means(RANKED), lambda c: c.error_bars(0.05).value_labels(2)),
    "value labels": (means(PEAKED), lambda c: c.value_labels(2)),
    "error bars over value labels": (means(PEAKED), lambda c: c.value_labels(2).error_bars(0.05)),
    "annotate_max": (means(PEAKED), lambda c: c.annotate_max()),
    # The glyph widens the picture: the band above stays.
    "value labels and a box glyph": (means(PEAKED), lambda c: c.value_labels(2).box_annotate()),
    "event markers": (dark_visits, lambda c: c.event_markers([5, 6], ["new release", "outage"])),
}
ORDERS = {
    "subtitle first": lambda c, methods, text: methods(c.subtitle(text)),
    "subtitle last": lambda c, methods, text: methods(c).subtitle(text),
}

# The header's lines (the title, each line of each subtitle), the picture,
# and every other text and everything a method drew, as a person sees them.
HEADER_SEEN = """() => {
  const svg = document.querySelector('svg');
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const shown = el => { const r = el.getBoundingClientRect(), cs = getComputedStyle(el);
    return (r.width > 0 || r.height > 0) && cs.visibility !== 'hidden' && cs.display !== 'none' && +cs.opacity > 0; };
  const heads = [svg.querySelector('.tw-ttl'), ...svg.querySelectorAll('.tw-subtitle')];
  const lines = heads.flatMap(h => { const parts = [...h.querySelectorAll('tspan')]; return parts.length ? parts : [h]; });
  const others = [...svg.querySelectorAll('text, [data-tw-add], [data-tw-add] *')]
    .filter(el => !heads.some(h => h.contains(el)) && !/^(g|tspan)$/.test(el.localName) && shown(el))
    .map(el => ({name: el.localName + ' ' + el.textContent.slice(0, 12), box: box(el)}));
  return {picture: box(svg), lines: lines.map(box), texts: heads.slice(1).map(h => h.textContent), others};
}"""


def assert_header_clear(seen, subtitles):
    assert seen["texts"] == subtitles
    lines = seen["lines"]
    assert len(lines) >= 1 + len(subtitles)
    assert all(a[3] <= b[1] + 1 for a, b in zip(lines, lines[1:]))
    assert all(contains(seen["picture"], line) for line in lines)
    on_header = [(o["name"], o["box"]) for o in seen["others"] for line in lines
                 if overlap([line[0] + 0.5, line[1] + 0.5, line[2] - 0.5, line[3] - 0.5], o["box"])]
    assert on_header == []


@pytest.mark.parametrize("order", ORDERS)
@pytest.mark.parametrize("subtitle", [WORD, LONG_SUBTITLE], ids=["one word", "200 characters"])
@pytest.mark.parametrize("case", ABOVE)
def test_header_stands_clear_of_what_methods_draw_above_the_plot(chart, case, subtitle, order):
    make, methods = ABOVE[case]
    before = height_of(chart.open(str(make()), name="before.html"))
    page = chart.open(str(ORDERS[order](make(), methods, subtitle)))
    assert_header_clear(page.evaluate(HEADER_SEEN), [subtitle])
    # The picture grew by the subtitle's lines at least.
    assert height_of(page) >= before + 18 * (len(page.evaluate(HEADER_SEEN)["lines"]) - 1)


@pytest.mark.parametrize("case", ABOVE)
def test_title_stands_clear_of_what_methods_draw_above_the_plot(chart, case):
    make, methods = ABOVE[case]
    assert_header_clear(chart.open(str(methods(make()))).evaluate(HEADER_SEEN), [])
    assert_header_clear(chart.open(str(methods(make().title("Means of the spring wave")))).evaluate(HEADER_SEEN), [])
    assert_header_clear(chart.open(str(methods(make()).title("Means of the spring wave"))).evaluate(HEADER_SEEN), [])


# The exports are written from the page after its scripts: the SVG holds the
# header clear of the labels, the PNG the picture grown by its band.
@pytest.mark.parametrize("order", ORDERS)
def test_exports_keep_the_header_clear(chart, tmp_path, order):
    make, methods = ABOVE["value labels over error bars"]
    made = ORDERS[order](make(), methods, "Survey 2024, weighted means with 95% intervals")
    grown = chart.open(str(made), name="page.html").evaluate(
        "() => { const r = document.querySelector('svg').getBoundingClientRect(); return r.height / r.width; }")
    svg = made.to_svg()
    assert_header_clear(chart.open(f"<html><body>{svg}</body></html>", name="export.html").evaluate(HEADER_SEEN),
                        ["Survey 2024, weighted means with 95% intervals"])
    made.export_png(str(tmp_path / "chart.png"))
    cairocffi = pytest.importorskip("cairocffi")
    image = cairocffi.ImageSurface.create_from_png(str(tmp_path / "chart.png"))
    assert image.get_height() / image.get_width() == pytest.approx(grown, rel=0.01)


# ---- subtitles in the frames of pages made of frames ---------------------------------------------

def twelve(make):
    return make(bar_chart("Q1"), [bar_chart(f"Q{k}", [k, 9, 4, 7, 2, 5]) for k in range(2, 13)])


FRAMED = {
    "one frame": (lambda: bar_chart("Q1").subplot([]), 1),
    "comparison of two": (FRAME_PAGES["comparison"], 2),
    "stacked two": (FRAME_PAGES["stacked"], 2),
    "tabs of two": (FRAME_PAGES["tabs"], 2),
    "a stack in a stack": (lambda: bar_chart("Q1").vstack(bar_chart("Q2").hstack(bar_chart("Q3"))), 3),
    "comparison of twelve": (lambda: twelve(lambda first, rest: first.compare(rest)), 12),
    "tabs of twelve": (lambda: twelve(lambda first, rest: first.group("g", "top").subplot(
        [c.group("g", "top") for c in rest])), 12),
}

# Every frame the page shows (at any depth) that holds a chart title: the
# frame's box, its title's and subtitles' (text and box), and its other texts,
# in the page's coordinates; and how many subtitles the page itself holds.
FRAMES_SEEN = """() => {
  const found = [];
  const walk = (doc, ox, oy) => doc.querySelectorAll('iframe').forEach(f => {
    const r = f.getBoundingClientRect(), d = f.contentDocument;
    if (!(r.width > 0 && r.height > 0) || !d) return;
    const x = ox + r.left, y = oy + r.top;
    const at = el => { const q = el.getBoundingClientRect(); return [x + q.left, y + q.top, x + q.right, y + q.bottom]; };
    const title = d.querySelector('.tw-ttl');
    if (!title) return walk(d, x, y);
    const subs = [...d.querySelectorAll('.tw-subtitle')];
    found.push({frame: [x, y, x + r.width, y + r.height], title: at(title), label: title.textContent,
                subs: subs.map(s => [s.textContent, at(s)]),
                others: [...d.querySelectorAll('text')].filter(t => t !== title && !subs.includes(t)).map(at)
                  .filter(b => b[2] > b[0] && b[3] > b[1])});
  });
  walk(document, 0, 0);
  return {own: document.querySelectorAll('.tw-subtitle').length, frames: found};
}"""


def assert_subtitled(frame, text):
    assert [s[0] for s in frame["subs"]] == [text], frame["label"]
    sub = frame["subs"][0][1]
    assert sub[2] > sub[0] and sub[3] > sub[1]
    assert contains(frame["frame"], sub)
    assert frame["title"][3] <= sub[1] + 1
    assert not any(overlap(sub, o) for o in frame["others"]), frame["label"]


@pytest.mark.parametrize("case", FRAMED)
def test_subtitle_reaches_every_frame(chart, case):
    make, count = FRAMED[case]
    page = chart.open(str(make().subtitle("Crates sold")))
    seen = page.evaluate(FRAMES_SEEN)
    assert seen["own"] == 0
    tabs = page.locator(".tw-group-tab")
    if not tabs.count():
        assert len(seen["frames"]) == count
        for frame in seen["frames"]:
            assert_subtitled(frame, "Crates sold")
        return
    # A tab behind another gets its subtitle when it is shown (its frame
    # lays its page out, and its scripts run, once it is drawn).
    labels = set()
    for k in range(tabs.count()):
        tabs.nth(k).click()
        chart.settle()
        # The tab before it may still be on its way out under load: wait for
        # the one shown frame.
        page.wait_for_function(f"() => {{ const f = ({FRAMES_SEEN})().frames; "
                               f"return f.length === 1 && f.every(x => x.subs.length); }}", timeout=20000)
        shown = page.evaluate(FRAMES_SEEN)["frames"]
        assert len(shown) == 1
        assert_subtitled(shown[0], "Crates sold")
        labels.add(shown[0]["label"])
    assert len(labels) == count


# ---- a new title that fits where the old one stood ------------------------------------------

# Titles a face may draw wide: plain words, letters outside ASCII with CJK
# among them, and a row of the widest capital almost across the picture.
AS_DRAWN_TITLES = ["Quarterly figures of every region, 2026", "Ünïcödé — 東京の売上 2026", "W" * 50]
AS_DRAWN_PAGES = {"bar": ("build_bar", {"title": "Crates", "labels": FRUIT, "values": SALES}),
                  **{stem: (builder, request) for stem, builder, request in demo_pages(
                      ["bubble", "eventplot", "hexbin", "icicle", "line", "lollipop", "scatter"])}}


def unfitted(page, title):
    """Whether `title()` wrote only the new text on the page: no fitting came
    with it."""
    before = tarnwick.Chart(build(*page))
    after = before.title(title).html
    return "tw-title-fit" not in after and after != before.html


# Every page of these families on which a title comes without its fitting:
# in Chromium the title is whole in its picture and window and on nothing it
# did not stand on as drawn.
@pytest.mark.parametrize("stem", sorted(s for s, p in AS_DRAWN_PAGES.items()
                                        if any(unfitted(p, t) for t in AS_DRAWN_TITLES)))
def test_a_title_that_comes_without_its_fitting_stands_clear(chart, stem):
    chart.page.set_viewport_size({"width": 1400, "height": 1000})
    page = AS_DRAWN_PAGES[stem]
    before = chart.open(build(*page), name="before.html").evaluate(TITLE_SEEN)
    for title in AS_DRAWN_TITLES:
        if unfitted(page, title):
            seen = chart.open(tarnwick.Chart(build(*page)).title(title).html).evaluate(TITLE_SEEN)
            assert_title_clear(before, seen)


# In a phone's window a picture drawn without a viewBox is laid narrower than
# its width and shows only its left part. A long title, broken into lines over
# that part, gets its band there: the title clear of every mark, each mark
# drawn at its size as built, the picture taller on the page by the band.
MARKS_SEEN = """() => { const svg = document.querySelector('svg'), t = svg.querySelector('.tw-ttl');
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  return {title: box(t), picture: box(svg), marks: [...svg.querySelectorAll('circle')].map(box)}; }"""


def test_a_long_title_on_a_picture_laid_narrower_gets_its_band(chart):
    chart.page.set_viewport_size({"width": 390, "height": 844})
    title = ("Weekly crates sold and returned across every northern and southern depot, with the spring "
             "and autumn counts set side by side for the whole of the year under review")
    # The correlogram's picture with its viewBox taken out: drawn to its pixel size.
    fixed = tarnwick.Chart(build(*DEMO["correlogram_demo_mixed"]).replace(' viewBox="0 0 560 520"', "", 1))
    before = chart.open(str(fixed), name="before.html").evaluate(MARKS_SEEN)
    seen = chart.open(str(fixed.title(title).caption("Source: depot ledgers"))).evaluate(MARKS_SEEN)
    assert [m for m in seen["marks"] if overlap(seen["title"], m)] == []
    assert [m[2] - m[0] for m in seen["marks"]] == pytest.approx([m[2] - m[0] for m in before["marks"]])
    band = seen["marks"][0][1] - before["marks"][0][1]
    assert band > 0
    assert seen["picture"][3] - seen["picture"][1] == pytest.approx(before["picture"][3] - before["picture"][1] + band,
                                                                    abs=0.5)
    assert seen["title"][1] >= seen["picture"][1] - 0.5


# The charts of a tab group load in any order: with the first chart's frame
# held back until the others have gathered, the group is still one section
# of three tabs that shows one chart at a time.
def test_a_tab_group_whose_first_frame_loads_last_shows_one_chart(chart):
    page = bar_chart("Q1").group("g", "top").subplot([bar_chart(q).group("g", "top") for q in ("Q2", "Q3")]).html
    held = page.replace("<iframe srcdoc=", "<iframe data-held=", 1).replace(
        "</body>", "<script>setTimeout(function () { var f = document.querySelector('iframe[data-held]');"
                   " f.srcdoc = f.getAttribute('data-held'); }, 500);</script></body>", 1)
    view = chart.open(held)
    view.wait_for_function("() => document.querySelectorAll('.tw-group-tab').length >= 3", timeout=10000)
    view.wait_for_timeout(300)
    seen = view.evaluate("""() => ({wraps: document.querySelectorAll('.tw-group-wrap').length,
        tabs: document.querySelectorAll('.tw-group-tab').length,
        shown: [...document.querySelectorAll('iframe')].filter(f => f.getBoundingClientRect().height > 0).length})""")
    assert seen == {"wraps": 1, "tabs": 3, "shown": 1}
