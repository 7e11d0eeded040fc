"""`flip` in a real browser: it lays plain standing bars down (bars from top to
bottom in their order from left to right, lengths in proportion to their
values, category labels beside their bars, value ticks below the plot, axis
titles traded, value labels at the bars' ends, every text inside the
picture), and leaves every other page as drawn: bars that lie already (Gantt
rows, dumbbells, horizontal, diverging and pyramid bars), bars of several
series, cells and tiles, pages with other marks over the plot, animated
frames and pages of frames."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402
from browser_pages import bars_page, bar_rect as bar  # noqa: E402

REQUESTS = {stem: (builder, request) for stem, builder, request in [
    *demo.GALLERY, *demo.every_bar_variant(),
    *demo_pages(["gantt", "dumbbell", "icicle", "heatmap", "histogram", "joint"])]}


def gallery(stem):
    builder, request = REQUESTS[stem]
    return tarnwick.Chart(tarnwick._tarn_call(builder, json.dumps(request)))


# The pictures of a page as drawn once its scripts have run: the first
# picture of the page and of every frame.
PICTURES = """() => [document, ...[...document.querySelectorAll('iframe')].map(f => f.contentDocument)]
    .map(d => d && d.querySelector('svg') ? d.querySelector('svg').outerHTML : null)"""


def pictures(chart, page_text, name):
    page = chart.open(page_text, name=name)
    page.wait_for_function("() => [...document.querySelectorAll('iframe')].every("
                           "f => f.contentDocument && f.contentDocument.readyState === 'complete')")
    chart.settle()
    return page.evaluate(PICTURES)


LEFT_AS_DRAWN = {
    "gantt": lambda: gallery("gantt_demo_basic"),
    "gantt-progress": lambda: gallery("gantt_demo_progress"),
    "barbell": lambda: gallery("dumbbell_demo_barbell"),
    "horizontal": lambda: gallery("bar_horizontal"),
    "diverging": lambda: gallery("bar_diverging"),
    "pyramid": lambda: gallery("bar_population_pyramid"),
    "stacked": lambda: gallery("bar_variant_stacked"),
    "per-cent": lambda: gallery("bar_variant_relative"),
    "marimekko": lambda: gallery("bar_variant_marimekko"),
    "grouped": lambda: gallery("bar_variant_grouped"),
    "grouped-stacked": lambda: gallery("bar_variant_grouped_stacked"),
    "multicategory": lambda: gallery("bar_variant_multicategory"),
    "distribution": lambda: gallery("bar_distribution"),
    "icicle": lambda: gallery("icicle_demo_basic"),
    "heatmap": lambda: gallery("heatmap_demo_basic"),
    "histogram": lambda: gallery("histogram_demo_basic"),
    # A line and a note over the plot would stay where the standing bars were.
    "annotated": lambda: gallery("bar_annotations"),
    "trendline": lambda: gallery("bar_basic").trendline(),
    # Scaled bars are no longer as long as their values.
    "bar-scaled": lambda: gallery("bar_basic").sort_by("desc").bar_scale([1, 1, 1, 0.8, 1, 1]),
    # The frames animation would stand the bars up again at every frame.
    "frames": lambda: gallery("bar_basic").frames([demo.SALES, [v * 2 for v in demo.SALES]]),
    # Pages of frames: a joint plot's margins, a comparison, two charts side by side.
    "joint": lambda: gallery("joint_demo_scatter_bar"),
    "comparison": lambda: gallery("bar_basic").compare([gallery("bar_sorted")]),
    "side-by-side": lambda: gallery("bar_basic").hstack(gallery("bar_sorted")),
}


@pytest.mark.parametrize("make", LEFT_AS_DRAWN.values(), ids=LEFT_AS_DRAWN.keys())
def test_flip_leaves_every_page_but_plain_standing_bars_as_drawn(chart, make):
    drawn = pictures(chart, str(make()), "before.html")
    assert any(drawn)
    assert pictures(chart, str(make().flip()), "after.html") == drawn


# What a person reads off a picture: every bar's box, the texts of each
# kind with their anchors, where the axis titles stand, the grid lines, the
# picture's own coordinates and whether every text is inside the picture.
READ = """() => {
    const svg = document.querySelector('svg'), seen = svg.getBoundingClientRect();
    const texts = cls => [...svg.querySelectorAll('.' + cls)].map(t => ({
        text: t.textContent, x: +t.getAttribute('x'), y: +t.getAttribute('y'),
        anchor: t.getAttribute('text-anchor'), turned: t.getAttribute('transform')}));
    const outside = [...svg.querySelectorAll('text')].filter(t => {
        const b = t.getBoundingClientRect();
        return (b.width || b.height) && (b.left < seen.left - 0.5 || b.right > seen.right + 0.5
            || b.top < seen.top - 0.5 || b.bottom > seen.bottom + 0.5);
    }).map(t => t.textContent);
    return {
        box: svg.getAttribute('data-tw').split(',').map(Number),
        bars: [...svg.querySelectorAll('rect[data-idx][data-v]')].map(r => ({
            v: +r.getAttribute('data-v'), lbl: r.getAttribute('data-lbl'),
            x: +r.getAttribute('x'), y: +r.getAttribute('y'), w: +r.getAttribute('width'), h: +r.getAttribute('height')})),
        xt: texts('tw-xt'), yt: texts('tw-yt'), xl: texts('tw-xl'), yl: texts('tw-yl'), val: texts('tw-val'),
        grid: [...svg.querySelectorAll('line.tw-gl')].map(l => ['x1', 'y1', 'x2', 'y2'].map(a => +l.getAttribute(a))),
        outside: outside,
    };
}"""


def read(page):
    return page.evaluate(READ)


def assert_laid_down(s, names):
    """The bars lie from the plot's left edge, one thickness, from top to
    bottom in the order given, the longest across the plot; each category
    label stands left of the plot on its bar's middle line."""
    left, top, width, height = s["box"]
    bars = sorted(s["bars"], key=lambda b: b["y"])
    assert [b["lbl"] for b in bars] == names
    longest = max(b["v"] for b in bars)
    slot = height / len(bars)
    for i, b in enumerate(bars):
        assert b["x"] == pytest.approx(left)
        assert b["h"] == pytest.approx(max(2, slot * 0.7))
        assert b["y"] + b["h"] / 2 == pytest.approx(top + (i + 0.5) * slot)
        assert b["w"] == pytest.approx(max(1, b["v"] / longest * width))
    labels = {t["text"]: t for t in s["yt"]}
    assert sorted(labels) == sorted(names)
    for b in bars:
        label = labels[b["lbl"]]
        assert label["anchor"] == "end" and label["x"] < left and label["turned"] is None
        assert label["y"] - 4 == pytest.approx(b["y"] + b["h"] / 2)
    assert s["outside"] == []


def test_flip_lays_plain_bars_down_with_their_axes(chart, artifacts):
    page = chart.open(str(gallery("bar_basic").flip()))
    page.screenshot(path=str(artifacts / "flip_bar_basic.png"))
    s = read(page)
    assert_laid_down(s, demo.FRUIT)
    left, top, width, height = s["box"]
    # The value ticks stand below the plot, each at its value.
    longest = max(demo.SALES)
    assert s["xt"]
    for t in s["xt"]:
        assert t["y"] > top + height and t["anchor"] == "middle"
        assert t["x"] == pytest.approx(left + float(t["text"]) / longest * width, abs=0.5)
    # The axis titles trade places: the values' title below, the categories' beside.
    assert [t["text"] for t in s["xl"]] == ["crates"]
    assert [t["text"] for t in s["yl"]] == ["fruit"]
    assert s["yl"][0]["x"] < min(t["x"] for t in s["yt"]) and s["xl"][0]["y"] > top + height


def test_flip_takes_value_labels_and_grid_lines_along(chart, artifacts):
    page = chart.open(str(gallery("bar_sorted").flip()))
    page.screenshot(path=str(artifacts / "flip_bar_sorted.png"))
    s = read(page)
    by_value = sorted(zip(demo.SALES, demo.FRUIT), reverse=True)
    assert_laid_down(s, [name for _, name in by_value])
    left, top, width, height = s["box"]
    # Each value label just past its bar's end, on the bar's middle line.
    values = {t["text"]: t for t in s["val"]}
    assert len(values) == len(s["bars"])
    for b in s["bars"]:
        label = values[f"{b['v']:.2f}"]
        assert label["x"] == pytest.approx(b["x"] + b["w"] + 4) and label["anchor"] == "start"
        assert 2 <= label["y"] - (b["y"] + b["h"] / 2) <= 4
    # The value grid lines now stand upright across the plot at the ticks.
    ticks = sorted(t["x"] for t in s["xt"])
    upright = [g for g in s["grid"] if g[0] == pytest.approx(g[2])]
    assert upright and all(g[1] == pytest.approx(top) and g[3] == pytest.approx(top + height) for g in upright)
    assert all(any(g[0] == pytest.approx(x, abs=0.5) for x in ticks) for g in upright)


@pytest.mark.parametrize("calls", [lambda c: c.text_auto(".0f").flip(), lambda c: c.legend("top").text_auto(".0f").flip()],
                         ids=["alone", "under-a-legend"])
def test_value_texts_stand_in_their_laid_down_bars(chart, calls):
    # The legend's transitions would leave the bars standing for a moment,
    # and the texts measured then stand where the bars were.
    page = chart.open(str(calls(gallery("bar_basic"))))
    s = read(page)
    texts = page.eval_on_selector_all("svg text.tw-vt", "ts => ts.map(t => [t.textContent, +t.getAttribute('x'), +t.getAttribute('y')])")
    assert len(texts) == len(s["bars"])
    for text, x, y in texts:
        b = next(b for b in s["bars"] if b["v"] == float(text))
        assert b["x"] < x < b["x"] + b["w"] and b["y"] < y < b["y"] + b["h"]


def test_flip_follows_sorted_bars_and_sets_turned_labels_upright(chart, artifacts):
    page = chart.open(str(gallery("bar_basic").sort_by("desc").x_labels_rotation(-30).flip()))
    page.screenshot(path=str(artifacts / "flip_sorted_turned.png"))
    by_value = sorted(zip(demo.SALES, demo.FRUIT), reverse=True)
    assert_laid_down(read(page), [name for _, name in by_value])


def test_long_category_labels_widen_the_picture_not_leave_it(chart, artifacts):
    # Names of twelve wide letters (the longest a bar page writes) reach past
    # the plot's left margin once they stand beside the bars.
    names = ["MMMMMMMMMMMM", "WWWWWWWWWWWW", "pears"]
    c = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {"labels": names, "values": [3, 1, 2], "x_label": "fruit", "y_label": "crates"})))
    page = chart.open(str(c.flip()))
    page.screenshot(path=str(artifacts / "flip_long_labels.png"))
    s = read(page)
    assert_laid_down(s, names)
    # The turned title stands clear of the labels, left of the widest.
    title = page.locator("svg .tw-yl").bounding_box()
    labels = [page.locator("svg .tw-yt").nth(i).bounding_box() for i in range(3)]
    assert title["x"] + title["width"] <= min(b["x"] for b in labels)
    size = page.evaluate("() => ['width', 'height'].map(a => document.querySelector('svg').getAttribute(a))")
    assert size == ["900", "480"]


LEGEND_AND_FLIP = {
    "top-then-flip": ("bar_basic", lambda c: c.legend("top").flip()),
    "flip-then-top": ("bar_basic", lambda c: c.flip().legend("top")),
    "left-then-flip": ("bar_sorted", lambda c: c.legend("left").flip()),
    "flip-then-left": ("bar_sorted", lambda c: c.flip().legend("left")),
}


@pytest.mark.parametrize("case", LEGEND_AND_FLIP)
def test_flip_and_a_legend_in_either_order(chart, case):
    stem, calls = LEGEND_AND_FLIP[case]
    page = chart.open(str(calls(gallery(stem))))
    names = demo.FRUIT if stem == "bar_basic" else [n for _, n in sorted(zip(demo.SALES, demo.FRUIT), reverse=True)]
    assert_laid_down(read(page), names)
    picture = page.locator("svg").first.bounding_box()
    bars = [page.locator("svg rect[data-idx]").nth(i).bounding_box() for i in range(len(demo.FRUIT))]
    entries = page.locator(".tw-leg-grp g[data-leg-se]")
    assert entries.count() == len(demo.FRUIT)
    for i in range(entries.count()):
        e = entries.nth(i).bounding_box()
        assert picture["x"] <= e["x"] and e["x"] + e["width"] <= picture["x"] + picture["width"] + 0.5
        assert picture["y"] <= e["y"] and e["y"] + e["height"] <= picture["y"] + picture["height"] + 0.5
        assert not any(e["x"] < b["x"] + b["width"] and b["x"] < e["x"] + e["width"] and e["y"] < b["y"] + b["height"]
                       and b["y"] < e["y"] + e["height"] for b in bars)


def test_legend_on_laid_down_bars_lays_them_out_across_again(chart, artifacts):
    # The category labels now name rows, so hiding a bar gives its row to the others.
    page = chart.open(str(gallery("bar_basic").flip().legend("right")))
    page.locator('.tw-leg-grp g[data-leg-se="pears"]').click()
    # Five rows left: the first bar's middle comes to a tenth of the plot's height.
    page.wait_for_function("""() => {
        const svg = document.querySelector('svg'), r = svg.querySelector('rect[data-lbl="apples"]');
        const [, top, , height] = svg.getAttribute('data-tw').split(',').map(Number);
        return Math.abs(+r.getAttribute('y') + +r.getAttribute('height') / 2 - (top + height / 10)) < 0.01;
    }""")
    chart.settle()
    page.screenshot(path=str(artifacts / "flip_legend_hidden.png"))
    s = read(page)
    left, top, width, height = s["box"]
    shown = [b for b in s["bars"] if b["lbl"] != "pears"]
    slot = height / len(shown)
    for i, b in enumerate(sorted(shown, key=lambda b: b["y"])):
        assert b["x"] == pytest.approx(left)
        assert b["y"] + b["h"] / 2 == pytest.approx(top + (i + 0.5) * slot)
        label = next(t for t in s["yt"] if t["text"] == b["lbl"])
        assert label["y"] - 4 == pytest.approx(b["y"] + b["h"] / 2, abs=0.5)


PLAIN = bar(0, 2, 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)
# (page, method calls, the bars' lengths once laid down as parts of the plot's
# width, or None when they stay as drawn)
ODD_PAGES = [
    (bars_page(PLAIN), lambda c: c.flip(), [0.5, 1]),
    (bars_page(PLAIN, plot=""), lambda c: c.flip(), None),
    (bars_page(""), lambda c: c.flip(), None),
    (bars_page(bar(0, 3, 60, 20, 40, 200)), lambda c: c.flip(), [1]),
    (bars_page(bar(0, 0, 60, 220, 40, 0) + bar(1, 0, 160, 220, 40, 0)), lambda c: c.flip(), None),
    (bars_page(bar(0, "NaN", 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)), lambda c: c.flip(), None),
    (bars_page(bar(0, -2, 60, 120, 40, 100) + bar(1, 4, 160, 20, 40, 200)), lambda c: c.flip(), None),
    (bars_page(bar(0, 2, 60, 120, 120, 100) + bar(1, 4, 100, 20, 40, 200)), lambda c: c.flip(), None),
    (bars_page(PLAIN + "<circle cx='120' cy='60' r='4'/>"), lambda c: c.flip(), None),
    (bars_page(PLAIN + "<circle cx='480' cy='10' r='4'/>"), lambda c: c.flip(), [0.5, 1]),
    (bars_page(PLAIN), lambda c: c.flip().flip(), [0.5, 1]),
    (bars_page(PLAIN), lambda c: c.margin(20).flip(), [0.5, 1]),
]


@pytest.mark.parametrize("html, call, widths", ODD_PAGES, ids=[
    "plain", "no_plot_box", "no_marks", "one_bar", "all_zero", "nan_value", "negative_value", "bars_over_each_other",
    "a_dot_over_the_plot", "a_dot_beside_the_plot", "flip_twice", "margin_then_flip"])
def test_odd_pages_are_laid_down_or_kept_without_an_error(chart, html, call, widths):
    before = chart.open(html, name="before.html").evaluate(PICTURES)
    page = chart.open(str(call(tarnwick.Chart(html))), name="after.html")
    if widths is None:
        assert page.evaluate(PICTURES) == before
    else:
        s = read(page)
        left, top, width, height = s["box"]
        assert [b["w"] for b in sorted(s["bars"], key=lambda b: b["y"])] == pytest.approx([f * width for f in widths])
        assert all(b["x"] == pytest.approx(left) for b in s["bars"])
