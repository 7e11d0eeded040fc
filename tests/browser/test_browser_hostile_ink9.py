"""Texts that must read on what the browser paints behind them, and marks
that must be seen, on hostile data (the layout sweep's own reading, as a
person sees the page): a badge's text whose ends reach the tile under the
badge's rounded ends, a short name that rises across a row of dots."""
import pytest
from layout_sweep.testing import PHONE, assert_clean


@pytest.mark.parametrize("page, window", [
    # The fall's badge on the palette's indigo: its ink was chosen on the
    # badge alone, and read 4.43 : 1 on the blend of badge and tile behind
    # its text's ends.
    ("treemap.trend.mixed_40", PHONE),
    # A one-letter series name rising from its marker across the row of
    # timeline dots: the dots darkened what it stood on to 4.24 : 1.
    ("parallel.lineage.mixed_40", PHONE),
])
def test_texts_read_on_what_stands_behind_them(browser, page, window):
    assert_clean(browser, page, window, ["contrast", "text_over_text", "text_outside", "page_error"])
