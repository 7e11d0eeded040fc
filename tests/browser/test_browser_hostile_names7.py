"""Long and many names about radial and faceted pictures, on hostile data,
judged by the layout sweep's own checks as a person sees them: every name
and value inside the picture and clear of the others, shortened with its
whole text in a tooltip where its room is short, and pictures wider than a
phone scaled to it."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # A burst's two group names side by side under it, the second up to the
    # picture's edge, and a row of long topic names past its right side.
    ("bubble.burst.long_12+mean", WIDE),
    ("bubble.burst.long_12", MIDDLE),
    # Radial rows: long row names past the picture's left edge, long column
    # names out along their spokes over each other.
    ("bubble.radial_rows.long_12", WIDE),
    # Facet names wider than their panels, over each other and past the
    # picture, with value labels on the points and on a phone.
    ("scatter.facet.long_12+value_labels", WIDE),
    ("scatter.facet.long_12", PHONE),
    # Group names round a radial web, long ones past the picture's sides.
    ("plot_web.radial.long_12+hline", WIDE),
    # A heat wheel's legend row of twelve long ring names, wider than the
    # picture, and its hour names past the picture's sides.
    ("heatmap.polar.long_12", WIDE),
    # Heat wheels wider than a phone scale to it, names and colour scale
    # whole; a radial cluster's long column names past the picture.
    ("heatmap.polar.ties", PHONE),
    ("heatmap.radial_cluster.rtl_12+dark_bg", PHONE),
    ("heatmap.radial_cluster.accented_12", MIDDLE),
    # A mood matrix of one row, whose discs (and the key that draws them)
    # would outgrow the side panel, and one of two hundred rows.
    ("heatmap.moods.one", WIDE),
    ("heatmap.moods.many_200", MIDDLE),
    # A bubble grid of two hundred rows, more than the picture holds at the
    # least cell: the picture grows to hold them and the window scrolls.
    ("heatmap.bubble.many_200", MIDDLE),
    # A hex grid's two hundred rows, too low for their names and values,
    # and long row and column names past the picture and over each other.
    ("heatmap.hex_grid.many_200", MIDDLE),
    ("heatmap.hex_grid.long_12", MIDDLE),
    # A marginal heatmap's forty rows too low for their names, and two
    # hundred that grow the picture past the window's foot.
    ("heatmap.marginal.mixed_40", MIDDLE),
    ("heatmap.marginal.many_200", WIDE),
    # Zoomable rings: names longer than their ring is wide run over the
    # next rings and past the picture; on a phone the rings scale to it.
    ("sunburst.zoomable.long_12", WIDE),
    ("sunburst.zoomable.tiny", PHONE),
    # Level names across a radial icicle's sectors, long ones by the rim's
    # sides running across the next ring into another's name.
    ("icicle.radial.huge_signs_long", WIDE),
])
def test_long_names_are_fitted_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, CHECKS)

