"""Many names and values on hostile data, each in its place, judged by the
layout sweep's own checks as a person sees them."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # Range labels of two hundred axes a few pixels apart, thinned by row.
    ("parallel.ribbon.many_200", WIDE),
    ("parallel.ribbon.many_200", PHONE),
    ("parallel.ribbon.many_200", MIDDLE),
])
def test_crowded_names_and_ticks_stand_apart(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
