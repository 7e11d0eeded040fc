"""No text drawn over another text on the pages of frames, the ternary
pages and the radial pages, as built and after the layout methods that reach
their frames: the facets keep room for their ticks under a wide margin, the
joint plot's marginal panels name their bins and series without piling them
up, the ternary's apex name stands clear of the title, and the texts set
round a centre (names round a circle of bars, values at a rose's wedges or a
radar's petals, a dial's scale) stand clear of the title and of each other.
Read by the sweep's check of texts over texts
(scripts/layout_sweep/checks/text_over_text.py)."""
import json
import re
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import layout_sweep as sweep  # noqa: E402
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

pytestmark = pytest.mark.usefixtures("clean_config")


def pages(family):
    return {stem: tarnwick._tarn_call(builder, json.dumps(request)) for stem, builder, request in demo_pages([family])}


def overlaps(browser, stem, html, window=(1400, 1000)):
    found, snap, errors = sweep.judge_built(browser, stem, html, window)
    assert errors == [], errors
    return [f["detail"] for f in found], snap


@pytest.mark.parametrize("px", [0, 40, 200])
def test_facets_keep_readable_plots_under_a_margin(browser, artifacts, px):
    for stem, html in pages("facet").items():
        found, snap = overlaps(browser, stem, Chart(html).margin(px).html)
        assert found == [], (stem, found)
        if stem == "facet_demo_many_facets":
            # Each facet's plot keeps most of its height: its tick labels
            # stand apart, one per line.
            for frame in snap[1:]:
                ticks = sorted(e["box"][1] for e in frame["els"].values() if "tw-yt" in e["cls"] and e["on"])
                assert len(ticks) >= 3 and min(b - a for a, b in zip(ticks, ticks[1:])) >= 9, (px, ticks)
            if px == 40:
                browser.page.screenshot(path=str(artifacts / "facets_margin_40.png"))


@pytest.mark.parametrize("method", [None, "legend_bottom", "legend_right", "margin"])
def test_joint_panels_draw_their_texts_apart(browser, artifacts, method):
    for stem, html in pages("joint").items():
        page = html if method is None else sweep.apply_methods(html, (method,))[1]
        found, snap = overlaps(browser, stem, page)
        assert found == [], (stem, method, found)
        # A legend names each series once; the marginal panels (one series
        # over bins) name none.
        for frame in snap:
            names = [e["text"] for e in frame["els"].values() if e["kind"] == "legend" and e["on"] and e["text"]]
            assert len(names) == len(set(names)), (stem, method, frame["key"], names)
            if frame["key"] and frame["key"] != centre(snap):
                assert names == [], (stem, method, frame["key"], names)
        if stem == "joint_demo_scatter_bar" and method in (None, "legend_bottom"):
            browser.page.screenshot(path=str(artifacts / f"joint_scatter_bar_{method or 'built'}.png"))


def centre(snap):
    """The key of the joint plot's centre frame: the largest."""
    framed = [f for f in snap if f["key"] and f["roots"]]
    return max(framed, key=lambda f: (f["roots"][0]["box"][2] - f["roots"][0]["box"][0]) *
               (f["roots"][0]["box"][3] - f["roots"][0]["box"][1]))["key"]


def test_joint_bar_panels_count_the_values_in_bins(browser):
    html = pages("joint")["joint_demo_scatter_bar"]
    browser.open(html, "joint")
    panels = [f for f in browser.page.frames if f.parent_frame is not None][:1]
    bars = panels[0].evaluate("() => [...document.querySelectorAll('svg [data-idx]')].map(b => b.getAttribute('fill'))")
    # The 120 points in 24 bins of one colour, not a bar per point.
    assert len(bars) == 24 and len(set(bars)) == 1, bars


@pytest.mark.parametrize("window", [(1400, 1000), (390, 844, 2)])
def test_ternary_names_stand_clear_of_the_title(browser, artifacts, window):
    for stem, html in pages("scatterternary").items():
        for page in (html, Chart(html).title_size(26).html):
            found, snap = overlaps(browser, stem, page, window)
            assert found == [], (stem, found)
        title = next(e for e in snap[0]["els"].values() if "tw-ttl" in e["cls"])
        sand = next(e for e in snap[0]["els"].values() if e.get("text") == "Sand")
        assert sand["box"][1] >= title["box"][3], (title["box"], sand["box"])
    browser.page.screenshot(path=str(artifacts / f"ternary_{sweep.plan.window_name(window)}.png"))


@pytest.mark.parametrize("title", ["Feelings, grouped", ""])
def test_bloom_names_stand_clear_of_the_title_and_of_each_other(browser, artifacts, title):
    [(stem, builder, request)] = [row for row in demo_pages(["dendrogram"]) if row[0].endswith("_bloom")]
    html = tarnwick._tarn_call(builder, json.dumps({**request, "title": title}))
    found, snap = overlaps(browser, stem, html)
    assert found == [], found
    els = list(snap[0]["els"].values())
    picture = snap[0]["roots"][0]["box"]
    names = [e for e in els if e["kind"] == "text" and e["on"] and "tw-ttl" not in e["cls"]]
    assert "Hope" in {e["text"] for e in names}
    head = [e["box"][3] for e in els if "tw-ttl" in e["cls"] and e["on"]]
    for e in names:
        assert picture[0] <= e["box"][0] and e["box"][2] <= picture[2] and e["box"][3] <= picture[3], e
        assert not head or e["box"][1] >= head[0], (e["text"], e["box"], head)
    browser.page.screenshot(path=str(artifacts / f"bloom_{'titled' if title else 'untitled'}.png"))


# The gallery's radial pages, as built, in each of the sweep's windows.
RADIAL = ("pie_demo_nightingale", "bubble_demo_radial_rows", "radar_demo_petal", "bar_variant_circular",
          "lollipop_demo_circular", "gauge_demo_sparkline")
GALLERY = {stem: (builder, request) for stem, builder, request in [
    *demo.every_bar_variant(), *demo_pages(["pie", "bubble", "radar", "lollipop", "gauge"])] if stem in RADIAL}

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
MONTHS_NAMED = [f"{m} 2024" for m in ("January", "February", "March", "April", "May", "June", "July", "August",
                                        "September", "October", "November", "December")]
# Crowded forms of the same drawings: every wedge of a rose full length (each
# value where its name stands), short wedges whose values crowd the centre,
# two radar series of almost equal values, long names round a circle of bars,
# a circle of sticks in a low picture, a small dial under a title, numbered
# columns of rows.
CROWDED = {
    "rose_all_full": ("pie", {"labels": MONTHS, "values": [30] * 12, "variant": "nightingale", "title": "Even year",
                              "gridlines": True}),
    "rose_short_wedges": ("pie", {"labels": MONTHS, "values": [1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 50],
                                  "variant": "nightingale", "title": "Spiky year", "gridlines": True}),
    "petal_close_series": ("radar", {"axes": ["Energy", "Water", "Waste", "Transport", "Food"],
                                     "series": [[7.5, 6.0, 4.5, 8.0, 5.5], [7.2, 6.2, 4.4, 7.8, 5.6]],
                                     "series_names": ["Now", "Goal"], "variant": "petal", "title": "Close series"}),
    "bars_long_names": ("bar", {"labels": MONTHS_NAMED, "values": [42, 48, 61, 75, 88, 96, 102, 99, 83, 67, 51, 45],
                                "variant": "circular", "title": "Sales by month", "show_values": True,
                                "gridlines": True}),
    "sticks_in_a_low_picture": ("lollipop", {"labels": MONTHS_NAMED[:8], "values": [5, 9, 3, 7, 4, 6, 8, 2],
                                             "variant": "circular", "title": "Sales by month", "width": 600,
                                             "height": 400}),
    "dial_small": ("gauge", {"value": 40, "label": "Load", "history": [3, 5, 4, 6, 8, 7], "variant": "sparkline",
                             "base_style": "tick", "title": "Server load", "width": 320, "height": 240}),
    "rows_numbered": ("bubble", {"x": [1975, 1985, 1995, 2005, 2015, 2025], "y": [1, 2, 3, 4, 5, 6],
                                 "sizes": [4, 6, 7, 3, 9, 5], "color_groups": ["a", "b", "a", "b", "a", "b"],
                                 "color_values": [0, 1, 1, 0, 1, 0], "variant": "radial_rows",
                                 "title": "Numbered columns"}),
}


def assert_texts_read(browser, stem, html, window):
    """No two texts over each other, and every text inside its picture."""
    found, snap = overlaps(browser, stem, html, window)
    assert found == [], (stem, window, found)
    picture = snap[0]["roots"][0]["box"]
    texts = [e for e in snap[0]["els"].values() if e["kind"] == "text" and e["on"] and e["text"]]
    assert texts
    for e in texts:
        x0, y0, x1, y1 = e["box"]
        assert picture[0] <= x0 and picture[1] <= y0 and x1 <= picture[2] and y1 <= picture[3], (stem, e["text"], e["box"])


@pytest.mark.parametrize("window", sweep.plan.WINDOWS, ids=sweep.plan.window_name)
@pytest.mark.parametrize("stem", RADIAL)
def test_radial_pages_draw_their_texts_apart(browser, artifacts, stem, window):
    builder, request = GALLERY[stem]
    assert_texts_read(browser, stem, tarnwick._tarn_call(builder, json.dumps(request)), window)
    browser.page.screenshot(path=str(artifacts / f"radial_{stem}_{sweep.plan.window_name(window)}.png"))


@pytest.mark.parametrize("name", CROWDED)
def test_crowded_radial_texts_stand_apart(browser, name):
    builder, request = CROWDED[name]
    assert_texts_read(browser, name, tarnwick._tarn_call(builder, json.dumps(request)), sweep.WINDOW)


# Pages whose builders wrote texts over texts: a grid's column names through
# its title, the period names and slanted names of the two timelines through
# theirs, a pictogram's key through the values over its columns, a narrow
# density plot's seven x labels into one another, and a context cloud's
# words over each other. Each window sees them drawn anew.
def gallery_page(stem):
    import demo
    family = stem.split("_demo_")[0]
    rows = {s: (builder, request) for s, builder, request in [*demo.GALLERY, *demo_pages([family])]}
    builder, request = rows[stem]
    return tarnwick._tarn_call(builder, json.dumps(request))


def words_as_texts(html):
    """The page with its words no longer numbered as marks: the sweep reads a
    numbered text as a mark, and the cloud's words are nothing but texts."""
    return re.sub(r' data-idx="\d+"', "", html)


CROWDED_AS_BUILT = {"heatmap_demo_hex_grid": None, "parallel_demo_lineage": None, "parallel_demo_chronicle": None,
                    "bar_pictogram": None, "facet_demo_multiple_conditional_kde": None,
                    "wordcloud_demo_context": words_as_texts}


@pytest.mark.parametrize("window", sweep.WINDOWS, ids=sweep.plan.window_name)
@pytest.mark.parametrize("stem", CROWDED_AS_BUILT)
def test_pages_that_crowded_their_texts_draw_each_text_clear(browser, artifacts, stem, window):
    html = gallery_page(stem)
    read = CROWDED_AS_BUILT[stem]
    found, snap = overlaps(browser, stem, read(html) if read else html, window)
    assert found == [], found
    texts = [e for f in snap for e in f["els"].values() if e["kind"] == "text" and e["on"] and e.get("text")]
    assert len(texts) >= 6, texts
    if window == (800, 600):
        browser.page.screenshot(path=str(artifacts / f"clear_{stem}.png"))


# The tick labels turned by the label rotations, on pages whose value axis
# starts at the foot of the first x label: no text of the page meets another,
# each label's middle stays over its tick, and where the first label's raised
# end would reach back over the value axis (a slant down to the right) it
# hangs from the row the upright labels stood in (no higher than it stood).
TURNED_PAGES = ["kde_demo_basic", "histogram_demo_basic", "facet_demo_faceted_histogram",
                "joint_demo_kde_histogram", "bar_days"]
TURNS = {"rotate 45": (lambda c: c.rotate_labels(45), True), "rotate 30": (lambda c: c.rotate_labels(30), True),
         "rotate -45": (lambda c: c.rotate_labels(-45), False), "rotate 90": (lambda c: c.rotate_labels(90), False),
         "angle -30": (lambda c: c.axis_label_angle(x_angle=-30), False)}


def x_label_rows(snap):
    """Per frame, its x tick labels by key."""
    return [{k: e for k, e in f["els"].items() if e["kind"] == "text" and e["on"]
             and re.search(r"\btw-xt\b", e["cls"])} for f in snap]


# Bars of fifteen days: long labels over an axis title close under them,
# which a label hanging from its row would run into.
DAYS = {"labels": [f"2024-03-{d:02d}" for d in range(1, 16)],
        "values": [31, 35, 28, 40, 44, 38, 47, 52, 41, 45, 39, 50, 58, 49, 46],
        "title": "Visits per day", "x_label": "day", "y_label": "visits"}


def turned_page(stem):
    return tarnwick._tarn_call("build_bar", json.dumps(DAYS)) if stem == "bar_days" else gallery_page(stem)


@pytest.mark.parametrize("window", [(800, 600), (390, 844, 2)], ids=sweep.plan.window_name)
@pytest.mark.parametrize("turn", TURNS)
@pytest.mark.parametrize("stem", TURNED_PAGES)
def test_turned_tick_labels_hang_clear_of_the_value_axis(browser, artifacts, stem, turn, window):
    html = turned_page(stem)
    _, upright = overlaps(browser, stem, html, window)
    method, first_hangs = TURNS[turn]
    found, turned = overlaps(browser, stem, method(Chart(html)).html, window)
    assert found == [], found
    rows = list(zip(x_label_rows(upright), x_label_rows(turned)))
    assert sum(len(after) for _, after in rows) >= 4
    for before, after in rows:
        assert set(after) == set(before)
        for k, e in after.items():
            was = before[k]["box"]
            assert abs((e["box"][0] + e["box"][2]) / 2 - (was[0] + was[2]) / 2) <= 1.5, (e["text"], was, e["box"])
        if first_hangs and after:
            first = min(after, key=lambda k: before[k]["box"][0])
            assert after[first]["box"][1] >= before[first]["box"][1] - 1.5, (before[first], after[first])
    if window == (800, 600) and turn == "rotate 45":
        browser.page.screenshot(path=str(artifacts / f"turned_{stem}.png"))


# A picture that names each column in two rows (the marimekko's name and width)
# keeps its first label turned with the row under it, not hung onto it.
@pytest.mark.parametrize("window", sweep.WINDOWS, ids=sweep.plan.window_name)
@pytest.mark.parametrize("turn", ["rotate 45", "rotate 30", "angle -30"])
def test_labels_in_two_rows_turn_clear_of_each_other(browser, turn, window):
    import demo
    [(_, builder, request)] = [row for row in demo.every_bar_variant() if row[0] == "bar_variant_marimekko"]
    html = tarnwick._tarn_call(builder, json.dumps(request))
    assert 'data-tw-label-rows="2"' in html
    found, _ = overlaps(browser, "bar_variant_marimekko", TURNS[turn][0](Chart(html)).html, window)
    assert found == [], found
