"""The legend built in the page on grouped bar pages: an entry hides its
series, the bars left are laid out again, every category label follows its own
bars (and leaves with them), and the value ticks and grid lines take the new
scale together; the same entry brings the first picture back. Filter pills
hide series the same way."""
import pytest

import tarnwick
from browser_pages import build, builder_legend, exporter_page, picture

# Two series: x holds the bars a and c, y the bar b.
GROUPED = {"labels": ["a", "b", "c"], "values": [1, 2, 3], "color_groups": ["x", "y", "x"],
           "legend_position": "right", "gridlines": True}

# What a person sees: per element its text, whether it is shown and its
# geometry. Category labels and value ticks swap classes on a horizontal page.
STATE = """horizontal => {
    const svg = document.querySelector('svg');
    const shown = e => getComputedStyle(e).display !== 'none' && e.getAttribute('visibility') !== 'hidden'
        && getComputedStyle(e).opacity !== '0';
    const read = (sel, names) => Array.from(svg.querySelectorAll(sel),
        e => [e.textContent.trim() || e.getAttribute('data-lbl'), shown(e), ...names.map(n => +e.getAttribute(n))]);
    return {
        bars: read('rect[data-idx][data-v]', ['x', 'y', 'width', 'height']),
        labels: read(horizontal ? '.tw-yt' : '.tw-xt', ['x', 'y']),
        ticks: read(horizontal ? '.tw-xt' : '.tw-yt', ['x', 'y']),
        grid: read('line.tw-gl', ['x1', 'y1', 'x2', 'y2']),
    };
}"""


def state(page, horizontal):
    return page.evaluate(STATE, horizontal)


def shown(rows):
    return [row for row in rows if row[1]]


@pytest.fixture
def chart(still_chart_in):
    """Bars leave and come back on timers of the page: its clock stands still
    and the steps below move it past them."""
    return still_chart_in()


def close_to(got, want):
    """Same texts and visibility, every position within half a pixel."""
    assert len(got) == len(want)
    for g, w in zip(got, want):
        assert g[:2] == w[:2]
        assert g[2:] == pytest.approx(w[2:], abs=0.5)


def assert_labels_on_their_bars(s, horizontal):
    """Every shown category label stands at the middle of the shown bar of
    its own name (within half a pixel, as drawn); a label whose bar is hidden
    is hidden too."""
    bars = {name: row for name, *row in s["bars"]}
    for name, visible, x, y in s["labels"]:
        bar_shown, bx, by, bw, bh = bars[name]
        assert visible == bar_shown, name
        if visible:
            assert (y - 4 if horizontal else x) == pytest.approx(by + bh / 2 if horizontal else bx + bw / 2, abs=0.5)


def activate(chart, page, key, how, hiding):
    entry = page.locator(f'.tw-leg-grp g[data-leg-se="{key}"]')
    if how == "click":
        entry.locator("text").click()
    else:
        entry.focus()
        page.keyboard.press("Enter" if hiding else " ")
    # Bars leave the layout 250 ms after a hide; the re-layout follows.
    page.clock.run_for(320 if hiding else 40)
    chart.settle()


def grouped_page(road, orientation):
    request = {**GROUPED, "orientation": orientation}
    if road == "option":
        return build("build_bar", request)
    # The method on a page that has the builder's legend and no legend script yet.
    return str(tarnwick.Chart(builder_legend(build("build_bar", request))).legend("top"))


P_TOP, P_H = 36, 396
# Each case: how the legend came, orientation, how the entry is used, bar b's
# geometry with series x hidden, category-label position of b, value-tick
# positions (0 to 2 in fifths of the plot).
CASES = [
    # Vertical: one slot of the whole width 700 from 52; the bar fills 0.95 of
    # it (the drawn bars filled more) and the whole height.
    ("option", "v", "click", [69.5, 36, 665, 396], [402, 446],
     [(48, P_TOP + P_H - f * P_H + 4) for f in (0, .2, .4, .6, .8, 1)]),
    # Horizontal: one slot of the whole height; bars fill 81/132 of their slot.
    ("option", "h", "keys", [132, 112.5, 620, 243], [127, 238],
     [(132 + f * 620, 446) for f in (0, .2, .4, .6, .8, 1)]),
    ("method", "v", "keys", [69.5, 36, 665, 396], [402, 446],
     [(48, P_TOP + P_H - f * P_H + 4) for f in (0, .2, .4, .6, .8, 1)]),
    ("method", "h", "click", [132, 112.5, 620, 243], [127, 238],
     [(132 + f * 620, 446) for f in (0, .2, .4, .6, .8, 1)]),
]


@pytest.mark.parametrize("road,orientation,how,bar_b,label_b,tick_at", CASES,
                         ids=["option-vertical-click", "option-horizontal-keys", "method-vertical-keys",
                              "method-horizontal-click"])
def test_hiding_a_series_keeps_labels_on_their_own_bars(chart, artifacts, road, orientation, how, bar_b, label_b,
                                                        tick_at):
    horizontal = orientation == "h"
    page = chart.open(grouped_page(road, orientation))
    first = state(page, horizontal)
    assert_labels_on_their_bars(first, horizontal)

    activate(chart, page, "0", how, hiding=True)
    s = state(page, horizontal)
    page.screenshot(path=str(artifacts / f"legend_relayout_{road}_{orientation}_hidden.png"))
    assert page.get_attribute('.tw-leg-grp g[data-leg-se="0"]', "aria-pressed") == "true"
    assert [row[:2] for row in s["bars"]] == [["a", False], ["b", True], ["c", False]]
    assert s["bars"][1][2:] == pytest.approx(bar_b)
    assert shown(s["labels"]) == [["b", True, *label_b]]
    assert_labels_on_their_bars(s, horizontal)
    assert [t[0] for t in s["ticks"]] == ["0.00", "0.40", "0.80", "1.20", "1.60", "2.00"]
    assert [c for t in s["ticks"] for c in t[2:]] == pytest.approx([c for at in tick_at for c in at])

    # Grid lines: the value lines stand at the value ticks; on a vertical page
    # the lines between slots now bound the one slot left.
    tick_at = {round(t[2] if horizontal else t[3] - 4, 6) for t in s["ticks"]}
    value_lines = [g for g in shown(s["grid"]) if (g[2] == g[4]) == horizontal]
    assert value_lines and {round(g[2] if horizontal else g[3], 6) for g in value_lines} <= tick_at
    if not horizontal:
        assert sorted(g[2] for g in shown(s["grid"]) if g[2] == g[4]) == [52, 752]
    # The page's own legend stays taken over.
    assert page.eval_on_selector_all("svg g[data-legend]", "gs => gs.map(g => g.style.display)") == ["none"] * 2

    activate(chart, page, "0", how, hiding=False)
    page.screenshot(path=str(artifacts / f"legend_relayout_{road}_{orientation}_shown.png"))
    back = state(page, horizontal)
    for part in ("bars", "labels", "ticks", "grid"):
        close_to(back[part], first[part])
    assert page.eval_on_selector_all("svg g[data-legend]", "gs => gs.map(g => g.style.display)") == ["none"] * 2


# One bar per category, the middle two of four hidden: the two left share the
# plot width in two slots, each bar 0.95 of its slot, heights over the largest
# value left (4). A page with colour groups leaves room for its legend (plot
# 700 wide from 52), one without has a plot 828 wide.
ONE_PER_CATEGORY = {"labels": ["a", "b", "c", "d"], "values": [4, 1, 2, 3]}


@pytest.mark.parametrize("request_extra,method,keys,bars,label_x", [
    ({"color_groups": ["p", "q", "q", "p"], "legend_position": "right"}, None, ["1"],
     [60.75, 36, 332.5, 396, 410.75, 135, 332.5, 297], [227, 577]),
    ({}, "right", ["b", "c"], [62.35, 36, 393.3, 396, 476.35, 135, 393.3, 297], [259, 673]),
], ids=["series-of-two", "entry-per-bar"])
def test_one_bar_per_category_keeps_its_worked_values(chart, artifacts, request_extra, method, keys, bars, label_x):
    page_text = build("build_bar", {**ONE_PER_CATEGORY, **request_extra})
    if method:
        page_text = str(tarnwick.Chart(page_text).legend(method))
    page = chart.open(page_text)
    for key in keys:
        activate(chart, page, key, "click", hiding=True)
    s = state(page, False)
    page.screenshot(path=str(artifacts / f"legend_relayout_one_per_category_{len(keys)}.png"))
    assert [(name, on) for name, on, *_ in s["bars"]] == [("a", True), ("b", False), ("c", False), ("d", True)]
    assert [c for row in shown(s["bars"]) for c in row[2:]] == pytest.approx(bars)
    assert shown(s["labels"]) == [["a", True, label_x[0], 446], ["d", True, label_x[1], 446]]
    assert [t[0] for t in s["ticks"]] == ["0.00", "0.80", "1.60", "2.40", "3.20", "4.00"]


def test_negative_bars_reach_back_from_zero(chart):
    # Left shown: -2 and 3 on a horizontal page; zero sits 2/5 along the plot
    # (132 + 0.4 * 620 = 380), two slots of 198 with bars 81/132 of a slot.
    page = chart.open(build("build_bar", {**GROUPED, "values": [-2, 4, 3], "orientation": "h"}))
    activate(chart, page, "1", "click", hiding=True)
    s = state(page, True)
    assert [c for row in shown(s["bars"]) for c in row[2:]] == pytest.approx(
        [132, 74.25, 248, 121.5, 380, 272.25, 372, 121.5])
    assert [t[0] for t in s["ticks"]] == ["-2.00", "-1.00", "0.00", "1.00", "2.00", "3.00"]
    assert_labels_on_their_bars(s, True)


PILLS = ".chart-container > div[style*='z-index:200'] > span"


def pills_page(chart, legend):
    """The grouped picture on the exporter page with filter pills, and the
    page legend too when asked."""
    exported = tarnwick.Chart(exporter_page(picture(tarnwick.Chart(build("build_bar", GROUPED)))))
    return chart.open(str((exported.legend("right") if legend else exported).show_labels("top")))


def use_pill(chart, page, selector, text=None):
    page.locator(selector, has_text=text).first.click()
    page.clock.run_for(300)
    chart.settle()


def test_pills_hide_category_labels_with_their_bars(chart, artifacts):
    page = pills_page(chart, legend=False)
    first = state(page, False)
    use_pill(chart, page, PILLS, "x")
    page.screenshot(path=str(artifacts / "legend_relayout_pills.png"))
    s = state(page, False)
    # Pills do not move bars: b and its label stay where they were drawn.
    assert [row[:2] for row in s["bars"]] == [["a", False], ["b", True], ["c", False]]
    assert shown(s["labels"]) == [first["labels"][1]]
    assert_labels_on_their_bars(s, False)
    use_pill(chart, page, "[title='Show all']")
    close_to(state(page, False)["labels"], first["labels"])


def test_pills_and_legend_on_one_page_lay_bars_out_together(chart, artifacts):
    page = pills_page(chart, legend=True)
    first = state(page, False)
    use_pill(chart, page, PILLS, "x")
    page.screenshot(path=str(artifacts / "legend_relayout_pills_and_legend.png"))
    s = state(page, False)
    assert s["bars"][1][1:] == pytest.approx([True, 69.5, 36, 665, 396])
    assert shown(s["labels"]) == [["b", True, 402, 446]]
    # The legend hides y as well, then shows it again: b comes back alone.
    activate(chart, page, "1", "click", hiding=True)
    assert shown(state(page, False)["labels"]) == []
    activate(chart, page, "1", "click", hiding=False)
    assert shown(state(page, False)["labels"]) == [["b", True, 402, 446]]
    use_pill(chart, page, "[title='Show all']")
    back = state(page, False)
    for part in ("bars", "labels", "ticks"):
        close_to(back[part], first[part])


# Bars below zero through the legend. One bar per category is laid out again
# over what stays shown, 0 on a value tick and the zero line at the bars'
# zero; grouped and stacked lying bars keep their places and their value
# ticks, the series leaving alone. Each case: the request, how the legend
# came, the entry hidden, the ticks then.
BELOW_ZERO = {
    # Left shown: -5, -3 and 8 (d's -12 gone): the builders' rule, two steps
    # of 8/3 below zero and three above.
    "one_per_category_lying": ({"labels": list("abcd"), "values": [-5, -3, 8, -12], "orientation": "h",
                                "color_groups": ["x", "y", "x", "z"], "legend_position": "right"}, None, "2",
                               ["-5.33", "-2.67", "0.00", "2.67", "5.33", "8.00"]),
    "one_per_category_left": ({"labels": list("abcd"), "values": [-5, -3, 8, -12],
                               "color_groups": ["x", "y", "x", "z"], "legend_position": "right"}, "left", "2",
                              ["-5.33", "-2.67", "0.00", "2.67", "5.33", "8.00"]),
    # The same in trillions, under accented and right-to-left names: the
    # ticks in the kit's short form, 0 on one.
    "one_per_category_trillions": ({"labels": ["Z\u00fcrich Gr\u00f6\u00dfe", "\u0627\u0644\u0642\u0627\u0647\u0631\u0629",
                                               "\u0141\u00f3d\u017a", "Besan\u00e7on"],
                                    "values": [-5e12, -3e12, 8e12, -12e12], "color_groups": ["x", "y", "x", "z"],
                                    "legend_position": "right"}, None, "2",
                                   ["-5.33T", "-2.67T", "0", "2.67T", "5.33T", "8.00T"]),
    "grouped_lying_left": ({"labels": list("abc"), "values": [3, -2, 5, 4, -6, 1], "series_names": ["p", "q"],
                            "variant": "grouped", "orientation": "h"}, "left", "1",
                           ["-6.00", "-4.00", "-2.00", "0.00", "2.00", "4.00", "6.00"]),
    "stacked_lying_left": ({"labels": list("abc"), "values": [3, -2, 5, 4, -6, 1], "series_names": ["p", "q"],
                            "variant": "stacked", "orientation": "h"}, "left", "1",
                           ["-8.00", "-5.33", "-2.67", "0.00", "2.67", "5.33", "8.00"]),
    "stacked_lying_right": ({"labels": list("abc"), "values": [3, -2, 5, 4, -6, 1], "series_names": ["p", "q"],
                             "variant": "stacked", "orientation": "h"}, "right", "0",
                            ["-8.00", "-5.33", "-2.67", "0.00", "2.67", "5.33", "8.00"]),
}

# The zero line, the value ticks shown, and each shown bar's value with the
# place of its end at zero (its left edge, or its right edge reaching left;
# the foot or the top of a standing bar).
ZERO = """() => {
    const svg = document.querySelector('svg'), z = svg.querySelector('line.tw-ax-zero'), hz = z.getAttribute('x1') === z.getAttribute('x2');
    const shown = e => getComputedStyle(e).display !== 'none' && getComputedStyle(e).opacity !== '0';
    const bars = [...svg.querySelectorAll('rect[data-idx][data-v]')].filter(shown).map(b => {
        const v = +b.getAttribute('data-v'), x = +b.getAttribute('x'), y = +b.getAttribute('y');
        return hz ? [v, v < 0 ? x + +b.getAttribute('width') : x] : [v, v < 0 ? y : y + +b.getAttribute('height')];
    });
    return {hz: hz, zero: hz ? +z.getAttribute('x1') : +z.getAttribute('y1'), bars: bars,
        ticks: [...svg.querySelectorAll(hz ? '.tw-xt' : '.tw-yt')].filter(shown)
            .map(t => [t.textContent, hz ? +t.getAttribute('x') : +t.getAttribute('y') - 4])};
}"""


@pytest.mark.parametrize("name", list(BELOW_ZERO))
def test_bars_below_zero_keep_their_zero_through_the_legend(chart, artifacts, name):
    request, method, key, ticks = BELOW_ZERO[name]
    page_text = build("bar", request)
    if method:
        page_text = str(tarnwick.Chart(page_text).legend(method))
    page = chart.open(page_text)
    first = page.evaluate(ZERO)
    activate(chart, page, key, "keys", hiding=True)
    s = page.evaluate(ZERO)
    page.screenshot(path=str(artifacts / f"legend_below_zero_{name}.png"))
    assert [t[0] for t in s["ticks"]] == ticks
    # 0 reads on a tick standing at the zero line, where the bars start.
    at_zero = dict(s["ticks"])
    assert at_zero.get("0.00", at_zero.get("0")) == pytest.approx(s["zero"], abs=1)
    if "one_per_category" in name:
        assert len(s["bars"]) == 3 and all(abs(at - s["zero"]) <= 1 for v, at in s["bars"])
    else:
        assert s["zero"] == first["zero"] and s["ticks"] == first["ticks"]
    activate(chart, page, key, "keys", hiding=False)
    back = page.evaluate(ZERO)
    assert back["zero"] == pytest.approx(first["zero"], abs=0.5)
    assert back["ticks"] == first["ticks"]
