"""Long and many names in their place on hostile data: legends of more
entries than a column holds, rows of names thinner than a line, long group
names, judged by the layout sweep's own checks as a person sees them."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # A waffle's legend of 200 and of 40 entries stands in columns beside
    # its grid, not in one column running far below the picture.
    ("pie.waffle.many_200", WIDE),
    ("pie.waffle.mixed_40", PHONE),
    # Two hundred pies in cells about square, their captions left to the
    # pies' tooltips where a cell holds no letter of them.
    ("pie.proportional.many_200", MIDDLE),
    # Names of box-and-mean columns: 200 thinned, long ones shortened with
    # an ellipsis, right-to-left and accented ones kept apart.
    ("bar.distribution.many_200", WIDE),
    ("bar.distribution.long_12", MIDDLE),
    ("bar.distribution.mixed_40", PHONE),
    ("bar.distribution.ties", WIDE),
    # A group's long name shortened to its line under the columns.
    ("bar.multicategory.long_12", WIDE),
    # Two hundred diverging rows within the plot, every k-th named.
    ("slope.diverging.many_200", WIDE),
    ("slope.diverging.many_200", PHONE),
    # Turned column names kept below the title and inside the picture.
    ("heatmap.moods.long_12", WIDE),
    ("heatmap.moods.huge_signs_long", PHONE),
    # A row of set names under a density plane, each in its own room.
    ("kde.contour.huge_signs_long", WIDE),
    ("kde.levels.huge_signs_long", MIDDLE),
    # Long group names over nested tiles, and level names across a ring.
    ("treemap.nested.long_12", WIDE),
    ("sunburst.donut.huge_signs_long", WIDE),
])
def test_many_and_long_names_stand_clear_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # Named rows of a thinned column stand over their neighbours' bars.
    ("slope.diverging.many_200", PHONE),
    # A title whose band the density of a single point fills.
    ("kde.levels.one", WIDE),
    # Crowded names over their neighbours' marks.
    ("pulse.dot.many_200", WIDE),
    ("sankey.minimal.many_200", WIDE),
    # Names on see-through tiles, inked for the opacity the page paints.
    ("treemap.mono.many_200", WIDE),
    ("treemap.mono.mixed_40", MIDDLE),
])
def test_names_read_on_what_they_stand_on(browser, page, window):
    assert_clean(browser, page, window, ["contrast"])
