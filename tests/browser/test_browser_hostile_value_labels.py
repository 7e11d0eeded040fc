"""Value labels written by `value_labels` on a lying waterfall of hostile
data: its rows float along the value axis, so the picture says its bars lie
and each label goes to its row's end, clear of its neighbours' labels and of
the row names, or is left to its bar's tooltip -- judged by the layout
sweep's own checks as a person sees the page."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside", "contrast"]


@pytest.mark.parametrize("page, window", [
    # Two hundred rows, each a couple of pixels high: labels written as if
    # the bars stood ran into each other by the hundred.
    ("waterfall.horizontal.many_200+value_labels", WIDE),
    ("waterfall.horizontal.many_200+value_labels+error_bars+subtitle", MIDDLE),
    ("waterfall.horizontal.many_200+subtitle+error_bars+value_labels", PHONE),
    # Rows the builder writes its own values on: none written again.
    ("waterfall.horizontal.signs+value_labels", MIDDLE),
    ("waterfall.horizontal.long_12+value_labels", PHONE),
])
def test_value_labels_of_lying_rows_keep_apart(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
