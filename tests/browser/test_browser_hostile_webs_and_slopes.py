"""Names, keys and values on hostile data (many, long, accented and
right-to-left names, values of thirteen digits, ties) in the web plots,
parallel categories, parallel coordinates, hive plots and slope charts,
judged by the layout sweep's own checks as a person sees them: no text over
another, none past the picture or cut by a narrow window, every text
readable on what it stands on."""
import pytest
from layout_sweep import hostile_run
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside", "contrast"]


@pytest.mark.parametrize("page, window", [
    # A picture wider than the window scales into it instead of losing its
    # right side.
    ("plot_web.radial.accented_12+dark_bg", PHONE),
    ("plot_web.scatter.nan+legend_bottom", MIDDLE),
    # Ticks of thirteen digits beside the axis title; a key of forty groups
    # and of long names in rows under the plot.
    ("plot_web.scatter.huge_signs_long", MIDDLE),
    ("plot_web.scatter.mixed_40+value_labels", MIDDLE),
    ("plot_web.scatter.long_12+error_bars", WIDE),
    # Group names round a web of many spokes that the points' discs reach
    # under: on a halo of the ground.
    ("plot_web.radial.many_200", WIDE),
    ("plot_web.radial.mixed_40", MIDDLE),
])
def test_web_plots(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # Forty axes: columns closer than their nodes are wide drew every node
    # and its name over the next column's (and read 3.6 : 1 there).
    ("parcats.basic.mixed_40", MIDDLE),
    ("parcats.highlight.mixed_40+mean", WIDE),
    # A picture wider than a phone scales into it.
    ("parcats.basic.rtl_12+legend_right", PHONE),
    ("parcats.basic.huge+value_labels", PHONE),
])
def test_parallel_categories(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # A picture wider than a phone scales into it, its axis names with it.
    ("hive.basic.huge+hline", PHONE),
    ("hive.basic.nan+legend_right", PHONE),
    ("hive.curved.rtl_12+value_labels", PHONE),
])
def test_hive_plots(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # Ties and rows closer than a line: each height writes its first label
    # once, the others left to their lines' names.
    ("slope.basic.ties+dark_bg+value_labels+legend_right", WIDE),
    ("slope.curved.mixed_40+subtitle+error_bars+value_labels", MIDDLE),
    ("slope.bumps.many_200+error_bars", MIDDLE),
    ("slope.highlighted.accented_12+legend_left", PHONE),
    ("slope.monochrome.long_12", WIDE),
    # Long names and values of thirteen digits past the picture's sides.
    ("slope.basic.huge_signs_long+dark_bg", MIDDLE),
    ("slope.basic.huge+legend_right", PHONE),
    ("slope.thick.huge_signs_long", WIDE),
])
def test_slope_charts(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # Axis names too long or too many for their columns: thinned and
    # shortened, the whole name in the tooltip.
    ("parallel.arc.many_200", WIDE),
    ("parallel.basic.long_12", MIDDLE),
    ("parallel.basic.huge_signs_long+legend_left", MIDDLE),
    ("parallel.ribbon.long_12", WIDE),
    # Period names under their columns, and names slanting up past the
    # picture, into the title or onto each other.
    ("parallel.chronicle.long_12", WIDE),
    ("parallel.chronicle.ties", MIDDLE),
    ("parallel.lineage.huge_signs_long", MIDDLE),
])
def test_parallel_coordinates(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [("radar.petal.accented_12", WIDE)])
def test_white_petal_axis_names_stay_on_their_badges(browser, page, window):
    # A long name in a filled badge wrote its white letters past the badge,
    # on the white card; it is shortened to its badge, whole in its tooltip.
    found, not_built = hostile_run.judge_batch(browser, [page], [window], ["contrast"])
    assert not_built == {}, not_built
    assert not [f for f in found if "rgb(255, 255, 255) on" in f["detail"]], found
