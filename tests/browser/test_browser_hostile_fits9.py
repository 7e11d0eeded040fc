"""Marks that find no room of their own, on hostile data: a bubble cloud
whose bubbles do not all find a spot at their sizes makes them smaller,
where the rest stood at the centre under the first, their words over one
another (the layout sweep's own reading, as a person sees the page)."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["text_over_text", "text_outside", "page_error"]


@pytest.mark.parametrize("page, window", [
    ("wordcloud.bubble.mixed_40", WIDE),
    ("wordcloud.bubble.mixed_40", MIDDLE),
    ("wordcloud.bubble.mixed_40", PHONE),
])
def test_every_bubble_has_a_spot(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
