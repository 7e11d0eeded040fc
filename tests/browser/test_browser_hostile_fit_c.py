"""Names, shares and values of the circle and disc families on hostile data
(long, accented and right-to-left names, one value, ties, many slices),
judged by the layout sweep's own checks as a person sees them: no text over
another, none past the picture, every text readable on what it stands on."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


PLACED = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window, checks", [
    # Long names of nested circles: each shortened to its circle, and of two
    # still over each other the smaller circle's gives way.
    ("circle_pack.basic.long_12", MIDDLE, PLACED),
    ("circle_pack.basic.huge_signs_long+hline", MIDDLE, PLACED),
    ("circle_pack.leaf_focus.long_12+subtitle+error_bars+value_labels", WIDE, PLACED),
    # Discs side by side drawn wider than a phone: scaled in, not cut.
    ("circle_pack.flat.rtl_12", PHONE, PLACED),
    ("circle_pack.bubble.rtl_12+log_scale", PHONE, PLACED),
])
def test_circle_names_stand_inside_their_circles(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


@pytest.mark.parametrize("page, window, checks", [
    # One point, and ties on both axes: ticks that read apart in a few
    # decimals inside the margin, clear of the axis's name.
    ("bubble.basic.one", MIDDLE, PLACED + ["tick_outside"]),
    ("bubble.basic.ties+hline", PHONE, PLACED + ["tick_outside"]),
    ("bubble.outlined.one", WIDE, PLACED + ["tick_outside"]),
    # Names of bubbles at one spot: the smaller bubbles' give way.
    ("bubble.labeled.ties", MIDDLE, PLACED),
    ("bubble.labeled.long_12", WIDE, PLACED),
    # Long row, column and group names of a split grid, and the size key's
    # values on its discs.
    ("bubble.split.nan", WIDE, PLACED + ["contrast"]),
    ("bubble.split.ties", MIDDLE, PLACED + ["contrast"]),
    ("bubble.split.long_12", WIDE, PLACED),
])
def test_bubble_axes_names_and_keys_read_clear(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


@pytest.mark.parametrize("page, window, checks", [
    # Pies drawn small beside a large one: shares only where their slice
    # holds them, long captions shortened to their cells.
    ("pie.proportional.accented_12", MIDDLE, PLACED + ["contrast"]),
    ("pie.proportional.rtl_12", PHONE, PLACED + ["contrast"]),
    ("pie.proportional.long_12", WIDE, PLACED + ["contrast"]),
    # Thin neighbouring slices of small pies on a phone.
    ("pie.subplots.rtl_12+error_bars+legend_left+value_labels+subtitle+log_scale", PHONE, PLACED),
])
def test_pie_shares_stand_inside_their_slices(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


@pytest.mark.parametrize("page", [
    "venn.basic.rtl_12+hline",
    "venn.basic.huge",
    "venn.minimal.many_200",
    "venn.euler.huge_signs_long",
    "pulse.radial.rtl_12",
    "pulse.radial.many_200+error_bars",
    "pulse.wave.mixed_40",
    "pulse.dot.many_200",
])
def test_figures_wider_than_a_phone_are_scaled_into_it(browser, page):
    # Drawn at their own size, they were cut at the phone's width, with the
    # names and values of their right side.
    assert_clean(browser, page, PHONE, PLACED)


