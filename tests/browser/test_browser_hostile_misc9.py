"""Pictures that lose what they draw on hostile data, judged by the layout
sweep's own checks as a person sees them: words of a cloud wider than the
picture at their size (set smaller, or cut with the whole word in the
tooltip)."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # The largest word, of 120 characters, at the largest size.
    ("wordcloud.basic.huge_signs_long", WIDE),
    ("wordcloud.basic.long_12", MIDDLE),
    ("wordcloud.basic.long_12", PHONE),
    ("wordcloud.image.long_12", WIDE),
    ("wordcloud.neuron.long_12", WIDE),
    # Words laid out by a simulation, and names under stars.
    ("wordcloud.context.long_12", WIDE),
    ("wordcloud.cosmos.long_12", MIDDLE),
    # Words across bubbles far narrower than they are.
    ("wordcloud.bubble.long_12", WIDE),
    ("wordcloud.bubble.huge_signs_long", PHONE),
    # Ideographs and emoji are a whole em wide: words of them packed as
    # narrower ones would be run over each other.
    ("wordcloud.basic.cjk_12", WIDE),
    ("wordcloud.basic.mixed_40", MIDDLE),
])
def test_words_too_wide_for_the_picture_are_fitted_inside_it(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
