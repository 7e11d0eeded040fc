"""Chart titles as a person sees them: `subtitle` writes its line in a band of
its own, clear of every mark, label and legend entry; `title`, `title_size` and
`no_title` act on the visible title of every family, leaving one title."""
import pytest

import tarnwick
from browser_pages import build

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]
BAR = ("build_bar", {"title": "Best sellers", "labels": FRUIT, "values": SALES, "sort_order": "desc",
                     "show_values": True, "gridlines": True})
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


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def height_of(page):
    return page.evaluate("+document.querySelector('svg').getAttribute('height')")


# Each subtitle grows the picture by its line, 18; a legend row adds its 42.
@pytest.mark.parametrize("source, calls, subtitles, growth", [
    (BAR, lambda c: c.subtitle("Crates, this week"), ["Crates, this week"], 18),
    (HBAR, lambda c: c.subtitle("Crates, this week"), ["Crates, this week"], 18),
    (LINE, lambda c: c.title("T").subtitle("S"), ["S"], 18),
    (SCATTER, lambda c: c.subtitle("Three regions"), ["Three regions"], 18),
    (BAR, lambda c: c.subtitle("First").subtitle("Second"), ["First", "Second"], 36),
    (BAR, lambda c: c.legend("top").subtitle("Crates"), ["Crates"], 60),
    (BAR, lambda c: c.subtitle("Crates").legend("top"), ["Crates"], 60),
], ids=["bar", "horizontal-bar", "line", "scatter", "two-subtitles", "legend-then-subtitle",
        "subtitle-then-legend"])
def test_subtitle_has_a_band_of_its_own(chart, source, calls, subtitles, growth):
    before = height_of(chart.open(str(tarnwick.Chart(build(*source)))))
    layout = chart.open(str(calls(tarnwick.Chart(build(*source))))).evaluate(LAYOUT)
    assert layout["texts"][1:] == subtitles
    assert layout["height"] == before + growth
    heads = layout["heads"]
    # Title and subtitles one under the other, none over another.
    assert all(a[3] <= b[1] + 1 for a, b in zip(heads, heads[1:]))
    assert layout["marks"]
    assert not any(overlap(h, o) for h in heads[1:] for o in layout["marks"] + layout["others"])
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
