"""Grids and partitions on hostile data: heatmaps, correlograms, icicles and
sunbursts built from values near 1e-9 and 1e12, values below zero and long
names, judged by the layout sweep's own checks as a person sees them."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


@pytest.mark.parametrize("page, window, checks", [
    # A colour bar of values near 1e-9 read "0.00" at every tick.
    ("heatmap.basic.tiny+error_bars", WIDE, ["tick_same", "tick_number"]),
    ("heatmap.unequal.tiny+hline", WIDE, ["tick_same", "tick_number"]),
    # A colour bar of values near 1e12 ran past the picture's right edge.
    ("heatmap.basic.huge+legend_bottom", PHONE, ["tick_outside", "tick_number"]),
    ("heatmap.basic.huge_signs_long+value_labels+error_bars+subtitle", MIDDLE, ["tick_outside", "value_mark"]),
    # Row names beside a colour bar of both signs: names, cells and bar each
    # read as what they are.
    ("heatmap.basic.signs+legend_right", MIDDLE, ["tick_number", "value_mark"]),
    ("heatmap.confusion.mixed_40+dark_bg+value_labels+legend_right", MIDDLE, ["tick_number"]),
    # A weighted hexbin's colour bar of means near 1e12 ran past the picture.
    ("hexbin.weighted.huge", WIDE, ["text_outside"]),
    ("hexbin.weighted.huge_signs_long", MIDDLE, ["text_outside"]),
    # Shares below zero drew tiles left of the picture (or millions of
    # pixels off it): they have no width, as a zero has.
    ("icicle.basic.signs", WIDE, ["text_outside"]),
    ("icicle.horizontal.signs", PHONE, ["text_outside"]),
    ("icicle.basic.signs+subtitle+error_bars+value_labels", MIDDLE, ["text_outside"]),
    # Value labels beyond a tile's end stand on the next tile, inked to read there.
    ("icicle.basic.mixed_40+value_labels", WIDE, ["contrast"]),
    ("icicle.basic.signs+dark_bg+value_labels+legend_right", WIDE, ["contrast"]),
    # A ring as tall as it is wide in a lower window: the window scrolls down to it.
    ("sunburst.basic.huge", MIDDLE, ["text_outside"]),
    ("sunburst.donut.long_12", MIDDLE, ["text_outside"]),
    ("sunburst.zoomable.nan", MIDDLE, ["text_outside"]),
    # Values of a matrix far past +-1 drew discs trillions of pixels wide,
    # which took the tab past 3 GB.
    ("correlogram.circle.huge", MIDDLE, ["memory", "page_error"]),
    ("correlogram.mixed.huge_signs_long", MIDDLE, ["memory", "page_error"]),
])
def test_grids_and_rings_read_whole_inside_the_picture(browser, page, window, checks):
    assert_clean(browser, page, window, checks)
