"""Hostile data on bipartite chords and context word clouds, judged by the
layout sweep's own checks as a person sees them: crowded item names thinned
to every k-th, each item still named by its tooltip; attributes no link
reaches keep the ring to its half, clear of the items' names; words the
frame cannot hold side by side set smaller, none over another."""
import pytest
from layout_sweep.testing import MIDDLE, assert_clean

TEXTS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window, checks", [
    # One item and seven attributes, one of them linked: each unlinked one
    # took the whole ring's share, and the ring ran round over the item.
    ("chord.bipartite.one", MIDDLE, TEXTS),
])
def test_hostile_pages_read_whole(browser, page, window, checks):
    assert_clean(browser, page, window, checks)
