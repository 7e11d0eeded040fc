"""Values drawn as their axes say, and pages that hold on hostile data:
pages built from mixed signs, values near 1e-9 and 1e12 and long names,
judged by the layout sweep's own checks as a person sees them."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


@pytest.mark.parametrize("page, window, checks", [
    # Bars below zero hang from the zero line as long as their ticks say.
    ("bar.multicategory.signs", WIDE, ["value_mark", "tick_number", "page_error"]),
    ("bar.multicategory.huge_signs_long", PHONE, ["value_mark", "tick_number", "page_error"]),
    # Rows of a ternary scatter with a share below zero or not a number have
    # no place in the triangle: left out, and the page says how many.
    ("scatterternary.labeled.signs", WIDE, ["text_outside", "text_over_text", "page_error"]),
    ("scatterternary.labeled.huge_signs_long", PHONE, ["text_outside", "text_over_text", "page_error"]),
    ("scatterternary.bubble.nan", MIDDLE, ["text_outside", "text_over_text", "page_error"]),
    # A tree asked for a picture of no size or one below zero is drawn at a
    # size that holds it: no negative height or radius, names and title inside.
    ("dendrogram.bloom.signs", MIDDLE, ["page_error", "text_outside"]),
    ("dendrogram.bloom.tiny", WIDE, ["page_error", "text_outside"]),
    ("dendrogram.genealogy.signs", PHONE, ["page_error", "text_outside"]),
    ("dendrogram.genealogy.tiny", WIDE, ["page_error", "text_outside"]),
    # Colour bars of values near 1e12 write their figures in short, inside
    # the picture.
    ("heatmap.bubble.huge", WIDE, ["text_outside", "text_over_text"]),
    ("heatmap.bubble.huge_signs_long", MIDDLE, ["text_outside", "text_over_text"]),
    ("scatter.continuous_hue.huge", PHONE, ["text_outside", "text_over_text"]),
    ("scatter.continuous_hue.huge_signs_long", WIDE, ["text_outside", "text_over_text"]),
    # Values below zero that outweigh the others: every disc within its
    # share of the picture, not millions of pixels across.
    ("circle_pack.flat.huge_signs_long", WIDE, ["page_error", "memory", "slow_load"]),
    # Outliers a pixel apart: one number, not two written over each other.
    ("boxplot.outliers.tiny", WIDE, ["text_over_text", "page_error"]),
    ("boxplot.outliers.tiny", PHONE, ["text_over_text", "page_error"]),
])
def test_values_are_drawn_as_their_axes_say(browser, page, window, checks):
    assert_clean(browser, page, window, checks)
