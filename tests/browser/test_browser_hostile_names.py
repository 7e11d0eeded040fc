"""Names on hostile data: pages built from many, long, accented and
right-to-left names (and values of twelve digits) by the families that lay
their names out one by one, judged by the layout sweep's own checks as a
person sees them: no name or value over another, none past the picture."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # Stages too low for their names and values, thinned to every k-th row.
    ("funnel.basic.many_200", WIDE),
    ("funnel.stepped.many_200", MIDDLE),
    ("funnel.rounded.many_200", WIDE),
    ("funnel.inverted.mixed_40", PHONE),
    ("funnel.stepped.mixed_40", PHONE),
    # Drops between stages that stand in the names' column.
    ("funnel.conversion.mixed_40", WIDE),
    ("funnel.chevron.mixed_40", PHONE),
    # Stages of a grouped funnel too low for their names, and values of
    # neighbouring segments running into each other.
    ("funnel.grouped.many_200", WIDE),
    ("funnel.grouped.huge", MIDDLE),
    # Funnels side by side: more columns than the picture holds their values
    # in, long series names, many series, values below zero.
    ("funnel.compare.accented_12", PHONE),
    ("funnel.compare.long_12", MIDDLE),
    ("funnel.compare.mixed_40", PHONE),
    ("funnel.compare.many_200", PHONE),
    ("funnel.compare.signs", WIDE),
    # Values of twelve digits past the margins.
    ("funnel.pyramid.huge", WIDE),
    ("funnel.inverted.huge", MIDDLE),
    # Many sets round the figure, and long names past its sides.
    ("venn.basic.many_200", WIDE),
    ("venn.basic.mixed_40", MIDDLE),
    ("venn.basic.long_12", WIDE),
    ("venn.basic.huge_signs_long", MIDDLE),
    # A row of nodes whose names run into each other.
    ("arc_diagram.basic.many_200", WIDE),
    ("arc_diagram.basic.long_12", WIDE),
    ("arc_diagram.weighted.mixed_40", WIDE),
    # A row of nodes wider than a phone scales to it.
    ("arc_diagram.directed.accented_12", PHONE),
    ("arc_diagram.basic.long_12+subtitle+error_bars+value_labels", MIDDLE),
    # Names round a ring: many of them, and long ones past the picture.
    ("chord.basic.many_200", WIDE),
    ("chord.ribbon.long_12", WIDE),
    ("chord.directed.mixed_40", WIDE),
    # Long names of items, groups and axes on a bipartite ring.
    ("chord.bipartite.long_12", WIDE),
    ("chord.bipartite.mixed_40", MIDDLE),
    # A ring taller than a wide window: the window scrolls down to it.
    ("chord.arc.accented_12", MIDDLE),
    # Nothing flows: the ring still stands and names its groups.
    ("chord.basic.one", WIDE),
    ("chord.basic.huge_signs_long+dark_bg", WIDE),
    # Spoke names and ring names of an orbit chart.
    ("orbita.basic.accented_12", WIDE),
    ("orbita.classic.huge_signs_long", WIDE),
    ("orbita.bubble.many_200", WIDE),
    # An orbit chart drawn narrower than its size (a phone) is scaled into
    # its window, not cut at its width.
    ("orbita.classic.huge+error_bars", PHONE),
    ("orbita.basic.accented_12", PHONE),
    ("orbita.trail.long_12", PHONE),
    # Values below zero take the least bubble, not a negative radius.
    ("orbita.bubble.signs", MIDDLE),
    # Labels round a pulse: many of them, and long ones past the picture.
    ("pulse.radial.many_200", WIDE),
    ("pulse.filled.long_12", WIDE),
    ("pulse.outlined.mixed_40", WIDE),
    ("pulse.wave.long_12", MIDDLE),
    ("pulse.dot.huge_signs_long", WIDE),
    ("pulse.dot.signs", MIDDLE),
    # Node names of a flow diagram: long ones past the picture or into the
    # next column, many one under another.
    ("sankey.basic.long_12", WIDE),
    ("sankey.minimal.huge_signs_long", WIDE),
    ("sankey.ribbon.long_12", WIDE),
    ("sankey.sorted.many_200", WIDE),
    ("sankey.gapped.long_12", MIDDLE),
    # Destinations round a departure dial: many in one ring, many of one
    # code, long times past the picture and over the time scale, minutes of
    # fifteen digits beside the legend's bar.
    ("sankey.beacon.many_200", WIDE),
    ("sankey.beacon.mixed_40", PHONE),
    ("sankey.beacon.long_12", MIDDLE),
    ("sankey.beacon.huge", WIDE),
    # Senders one under another and names round the hourglass's ring: many,
    # long, and of thin segments side by side.
    ("sankey.hourglass.many_200", WIDE),
    ("sankey.hourglass.long_12", PHONE),
    ("sankey.hourglass.tiny", MIDDLE),
    # Hubs of the matrix too close for their names and shares, and long
    # names past the picture's right edge.
    ("sankey.matrix.many_200", WIDE),
    ("sankey.matrix.huge_signs_long", MIDDLE),
    # A circle-pack matrix's region and orbit names, long ones past their
    # columns and the picture, its key's long entries, and launch dates of
    # sixteen digits side by side.
    ("circle_pack.matrix.long_12", WIDE),
    ("circle_pack.matrix.huge_signs_long", PHONE),
    ("circle_pack.matrix.huge", WIDE),
    # Names round a circular lollipop: many of them round the ring.
    ("lollipop.circular.many_200", MIDDLE),
    # Deviations too many for their slots, and all of them on the mean's
    # line under its label.
    ("lollipop.diverging.many_200", WIDE),
    ("lollipop.diverging.ties", MIDDLE),
    # Names of runs turned round a dial: many of them, long ones past the
    # picture, and those under a callout's box.
    ("lollipop.duel.many_200", PHONE),
    ("lollipop.duel.long_12", PHONE),
    ("lollipop.duel.mixed_40", PHONE),
    # Group names wider than their pills, run into each other and off the
    # picture.
    ("lollipop.office.long_12", WIDE),
    ("lollipop.office.huge_signs_long", PHONE),
    # A trend's call-out of a long name by the picture's edge.
    ("lollipop.trend.huge_signs_long", MIDDLE),
    # A split violin's pair of long names under its halves.
    ("violin.split.long_12", WIDE),
    # Ranks of a ranked dumbbell, rows too close for them.
    ("dumbbell.ranked.many_200", MIDDLE),
    # Task shares past bars that end at the picture's edge.
    ("gantt.progress.one", WIDE),
    ("gantt.progress.ties", MIDDLE),
    # Bullet rows keep their height: a picture taller than the window
    # scrolls down to its last rows; values below zero stand at the track's
    # start, not left of the picture.
    ("bullet.basic.mixed_40", PHONE),
    ("bullet.progress.long_12", MIDDLE),
    ("bullet.compare.signs", PHONE),
    ("bullet.dot.huge_signs_long", PHONE),
    # Values along radial bars too thin or too short for them (many bars,
    # twelve digits, a bar below zero drawn at its least length).
    ("bar.radial_flow.many_200", WIDE),
    ("bar.radial_flow.huge", MIDDLE),
    ("bar.radial_flow.signs", PHONE),
    # Petal values on many axes, and long ones on the rings' values.
    ("radar.petal.many_200", WIDE),
    ("radar.petal.huge", MIDDLE),
    ("radar.petal.mixed_40", PHONE),
])
def test_crowded_names_and_values_are_fitted_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window, check", [
    # Ring values of a circular lollipop among the sticks of 200 marks.
    ("lollipop.circular.many_200", WIDE, "contrast"),
    # Lying violins' names reaching past the picture's left edge.
    ("violin.horizontal.huge_signs_long", WIDE, "tick_outside"),
    ("violin.horizontal.accented_12", MIDDLE, "tick_outside"),
    ("violin.horizontal.long_12", PHONE, "tick_outside"),
    # A task key over the bars of its first rows, and a milestone's diamond
    # over its row's name.
    ("gantt.milestone.many_200", WIDE, "contrast"),
    ("gantt.basic.many_200", MIDDLE, "contrast"),
    ("gantt.milestone.tiny", PHONE, "contrast"),
    # Shares inside bars that end at the picture's edge.
    ("gantt.progress.one", WIDE, "contrast"),
])
def test_names_and_values_read_where_the_check_that_found_them_looks(browser, page, window, check):
    assert_clean(browser, page, window, [check])


# Pages whose names, ring values and scripts meet many variables, rows or
# spokes: no page error, no text over another or past the picture, every
# text readable on what it stands on.
@pytest.mark.parametrize("page, window", [
    # Two hundred variables under the columns and beside the rows.
    ("correlogram.pie_square.many_200+legend_left", MIDDLE),
    ("correlogram.circle.mixed_40", WIDE),
    # Spoke names round a wheel of two hundred, and ring values the bands
    # are drawn over.
    ("stackplot.radial.many_200+subtitle", MIDDLE),
    ("stackplot.radial.long_12", WIDE),
    # Two hundred rows of horizon bands, and long row names.
    ("heatmap.horizon.many_200", MIDDLE),
    ("heatmap.horizon.long_12", WIDE),
    # Value labels on cells: in the cells that hold them, none beside;
    # two hundred rows within the picture.
    ("heatmap.basic.many_200+dark_bg+value_labels+legend_right", MIDDLE),
    ("heatmap.basic.long_12+value_labels", WIDE),
    # A mean's and a reference line's labels over the area they stand on.
    ("area.basic.many_200+mean+hline", PHONE),
    ("area.basic.many_200+mean+hline", MIDDLE),
    # ... and over an area whose fill fades by a gradient.
    ("area.gradient.many_200+mean+hline", WIDE),
    # Stars of frequencies below zero, of twelve digits.
    ("wordcloud.cosmos.huge_signs_long", MIDDLE),
    # Value labels of bars narrower than their values, and of rows lower
    # than a line: those that would run into another are left to tooltips.
    ("bar.horizontal.many_200+value_labels", MIDDLE),
    # A logarithmic scale over small multiples after error bars and value
    # labels that found no plot box to draw in.
    ("facet.basic.rtl_12+error_bars+legend_left+value_labels+subtitle+log_scale", MIDDLE),
    ("joint.basic.rtl_12+error_bars+legend_left+value_labels+subtitle+log_scale", PHONE),
])
def test_hostile_pages_read_clear_and_whole(browser, page, window):
    assert_clean(browser, page, window, CHECKS + ["contrast"])


