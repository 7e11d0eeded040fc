"""The legend's value-axis rescale in both orientations of the bar page: the
values run along y on a vertical page and along x on a horizontal one, and the
category labels and grid lines stay intact either way."""
import pytest

from browser_pages import build, builder_legend

# Two series (a and c in one, b in the other) with a legend.
GROUPED = {"labels": ["a", "b", "c"], "values": [1, 2, 3], "color_groups": ["x", "y", "x"],
           "legend_position": "right", "gridlines": True}


def click_legend(page, series):
    page.locator(f'svg [data-legend][data-series="{series}"]').click()


def wait_hidden(page, idx):
    page.wait_for_function(
        f"() => getComputedStyle(document.querySelector('svg rect[data-idx=\"{idx}\"]')).display === 'none'")


def rect(page, idx):
    return page.eval_on_selector(
        f'svg rect[data-idx="{idx}"]', "r => ['x','y','width','height'].map(a => +r.getAttribute(a))")


def texts(page, cls):
    return page.eval_on_selector_all(f"svg .{cls}", "ts => ts.map(t => t.textContent)")


def positions(page, cls, axis):
    return page.eval_on_selector_all(f"svg .{cls}", f"ts => ts.map(t => +t.getAttribute('{axis}'))")


def grid_lines(page):
    return page.eval_on_selector_all(
        "svg line.tw-gl", "ls => ls.map(l => ['x1','y1','x2','y2'].map(a => +l.getAttribute(a)))")


ZERO_TO_TWO = ["0.00", "0.40", "0.80", "1.20", "1.60", "2.00"]

# orientation, values, series clicked, the bars that stay with their
# [x, y, width, height] afterwards, the value ticks' class and texts, the
# category labels' class.
CASES = [
    # Vertical: the remaining bar (value 2) spans the plot height 36..432.
    ("v", [1, 2, 3], 0, {1: [285, 36, 232, 396]}, "tw-yt", ZERO_TO_TWO, "tw-xt"),
    # Horizontal: the same bar spans the plot width 132..752 at its own row.
    ("h", [1, 2, 3], 0, {1: [132, 193, 620, 81]}, "tw-xt", ZERO_TO_TWO, "tw-yt"),
    # Horizontal with a negative value: zero sits at 132 + round(0.4 * 620) =
    # 380, the negative bar reaches left from it.
    ("h", [-2, 4, 3], 1, {0: [132, 61, 248, 81], 2: [380, 325, 372, 81]}, "tw-xt",
     ["-2.00", "-1.00", "0.00", "1.00", "2.00", "3.00"], "tw-yt"),
]


@pytest.mark.parametrize("orientation,values,series,bars,value_ticks,tick_texts,label_class", CASES,
                         ids=["vertical", "horizontal", "horizontal-negative"])
def test_legend_rescale_follows_the_value_axis(chart, orientation, values, series, bars, value_ticks,
                                                tick_texts, label_class):
    page = chart.open(builder_legend(build("build_bar", {**GROUPED, "values": values, "orientation": orientation})))
    grid_before = grid_lines(page)
    click_legend(page, series)
    wait_hidden(page, 1 if series == 1 else 0)
    for idx, geometry in bars.items():
        assert rect(page, idx) == geometry
    assert texts(page, value_ticks) == tick_texts
    assert texts(page, label_class) == ["a", "b", "c"]

    # Value grid lines keep their direction and length and stand at the ticks.
    grid = grid_lines(page)
    assert len(grid) == len(grid_before)
    if orientation == "h":
        assert all(x1 == x2 and (y1, y2) == (36, 432) for x1, y1, x2, y2 in grid)
        assert [g[0] for g in grid] == positions(page, value_ticks, "x")
    else:
        value_lines = grid[:5]
        assert all(y1 == y2 and (x1, x2) == (52, 752) for x1, y1, x2, y2 in value_lines)
        assert [g[1] + 3 for g in value_lines] == positions(page, value_ticks, "y")[1:]


def test_horizontal_series_shown_again_rescales_over_all(chart):
    page = chart.open(builder_legend(build("build_bar", {**GROUPED, "orientation": "h"})))
    click_legend(page, 0)
    wait_hidden(page, 0)
    click_legend(page, 0)
    # Widths round(v / 3 * 620) from the left edge 132; rows unchanged.
    assert [rect(page, i) for i in range(3)] == [[132, 61, 207, 81], [132, 193, 413, 81], [132, 325, 620, 81]]
    assert texts(page, "tw-xt") == ["0.00", "0.60", "1.20", "1.80", "2.40", "3.00"]


def test_legend_position_option_hands_the_legend_to_the_legend_script(chart):
    # The request option: the builder's entries are hidden, the script's own
    # entries toggle a series and lay the remaining bars out again.
    page = chart.open(build("build_bar", {**GROUPED, "legend_position": "top"}))
    assert page.eval_on_selector_all("svg g[data-legend]", "gs => gs.map(g => g.style.display)") == ["none", "none"]
    entries = page.locator(".tw-leg-grp g[data-leg-se]")
    assert entries.count() == 2
    before = rect(page, 1)
    entries.nth(0).click()
    wait_hidden(page, 0)
    # b alone takes the whole plot width, once the bars are laid out again.
    page.wait_for_function(
        f"() => +document.querySelector('svg rect[data-idx=\"1\"]').getAttribute('width') > {before[2]}", timeout=5000)
    assert rect(page, 1)[2] > before[2]
