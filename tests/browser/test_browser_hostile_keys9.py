"""Keys that marks run beneath, on hostile data: a key's names read on the
picture's ground where rows of marks pass under them (the layout sweep's
own contrast reading, as a person sees the page)."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, assert_clean


CHECKS = ["contrast", "text_over_text", "text_outside", "page_error"]


@pytest.mark.parametrize("page, window", [
    # Two hundred barbells fill the plot to its top right, under "Start"
    # and "End".
    ("dumbbell.barbell.many_200", MIDDLE),
    ("dumbbell.barbell.many_200", PHONE),
])
def test_key_names_read_over_rows(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
