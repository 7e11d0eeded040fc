"""Ink on every fill, on hostile data, where a text came near the line: a
text re-inked to read must read on the colour the browser paints, a name a
later disc or bubble reached over is drawn over it, and a name that stands
on a spike, a bar of the turn before or a blend of two discs reads on a halo
(the layout sweep's own contrast reading, as a person sees the page)."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


# A text mended to read must not land on another text or past the picture
# instead.
CHECKS = ["contrast", "text_over_text", "text_outside", "page_error"]


@pytest.mark.parametrize("page, window", [
    # A stage name re-inked on a dark page reached 4.5 : 1 on the blend
    # reckoned, and fell under it as written and as painted.
    ("funnel.basic.tiny+dark_bg+value_labels+legend_right", MIDDLE),
    ("funnel.basic.cjk_12+dark_bg", PHONE),
    # Large discs of a ring overlap: a later disc hid an earlier one's name,
    # or a name stood on the blend of two.
    ("circle_pack.flat.ties", WIDE),
    ("circle_pack.flat.accented_12", MIDDLE),
    ("circle_pack.flat.mixed_40", PHONE),
    # Column names under the bubbles of the outer ring.
    ("bubble.radial_rows.huge", WIDE),
    ("bubble.radial_rows.tiny", MIDDLE),
    ("bubble.radial_rows.many_200", PHONE),
    # A size key's larger discs drawn over the smaller ones' values; sizes
    # below one drew a key from 1 up, discs over the whole page.
    ("bubble.split.one+legend_bottom", WIDE),
    ("bubble.split.tiny", MIDDLE),
    # The name of zero over the spikes of values near it.
    ("bar.hedgehog.signs", WIDE),
    ("bar.hedgehog.nan", PHONE),
    # A turn's name over a tall bar of the turn before.
    ("bar.spiral.mixed_40", MIDDLE),
])
def test_texts_on_fills_read(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
