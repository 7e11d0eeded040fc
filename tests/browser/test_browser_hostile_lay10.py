"""Hostile data on bipartite chords and context word clouds, judged by the
layout sweep's own checks as a person sees them: crowded item names thinned
to every k-th, each item still named by its tooltip; attributes no link
reaches keep the ring to its half, clear of the items' names; words the
frame cannot hold side by side set smaller, none over another."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

from browser_pages import point, tip

TEXTS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window, checks", [
    # Two hundred items on half a ring: every name was cut to an ellipsis,
    # 189-203 of them over one another.
    ("chord.bipartite.many_200", WIDE, TEXTS),
    ("chord.bipartite.many_200", PHONE, ["text_over_text"]),
    # One item and seven attributes, one of them linked: each unlinked one
    # took the whole ring's share, and the ring ran round over the item.
    ("chord.bipartite.one", MIDDLE, TEXTS),
])
def test_hostile_pages_read_whole(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


def _hostile(name):
    from layout_sweep import hostile
    html, _ = hostile.build(hostile.parse_name(name))
    return html


def test_an_unnamed_item_is_named_by_its_tooltip(chart):
    """Of items too crowded to name each, one left unnamed shows its whole
    name and group when its swatch is pointed at."""
    page = chart.open(_hostile("chord.bipartite.many_200"))
    swatch = 'g[data-idx] > rect[height="8"]'
    x, y = point(page, swatch)
    index = int(page.evaluate("([x, y]) => document.elementFromPoint(x, y).closest('[data-idx]')"
                              ".getAttribute('data-idx')", [x, y]))
    assert page.locator(f'text[data-idx="{index}"]').count() == 0
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    title, rows = tip(page)
    assert title == f"C{index + 1:03d}"
    assert rows[0][0] == "Group"
