"""Hostile data on bipartite chords and context word clouds, judged by the
layout sweep's own checks as a person sees them: crowded item names thinned
to every k-th, each item still named by its tooltip; attributes no link
reaches keep the ring to its half, clear of the items' names; words the
frame cannot hold side by side set smaller, none over another, and star-map
names inside the picture."""
import json

import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

from browser_pages import point, tip

import tarnwick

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


@pytest.mark.parametrize("page, window", [
    # Two hundred words of a context cloud: about seventy were held at the
    # frame's top and foot over one another (68-74 pairs).
    ("wordcloud.context.many_200", WIDE),
    ("wordcloud.context.many_200", PHONE),
    ("wordcloud.context.mixed_40", MIDDLE),
    # Star-map names of one frequency: the last star's, written under it,
    # ran 11-24 px past the picture's foot.
    ("wordcloud.cosmos.ties", WIDE),
    ("wordcloud.cosmos.ties", PHONE),
])
def test_crowded_cloud_words_stand_apart_inside(browser, page, window):
    assert_clean(browser, page, window, TEXTS)


def test_a_context_cloud_too_small_for_its_words_says_how_many_it_left_out(chart):
    """Words that find no room even at the least size are left out, the
    largest kept, and the note that says so reads clear of every word."""
    words = [f"w{1000 + i}" for i in range(150)]
    page = chart.open(tarnwick._tarn_call("build_wordcloud", json.dumps({
        "variant": "context", "words": words, "frequencies": list(range(150, 0, -1)),
        "width": 240, "height": 120, "title": "T"})))
    shown = page.eval_on_selector_all("text[data-idx]", "ts => ts.map(t => t.textContent)")
    assert shown[0] == "w1000" and 0 < len(shown) < 150
    note = page.locator("text.tw-note")
    assert note.text_content() == f"{150 - len(shown)} of 150 words left out: no room in the picture"
    box = note.bounding_box()
    picture = page.locator("svg").first.bounding_box()
    assert box["x"] >= picture["x"] and box["x"] + box["width"] <= picture["x"] + picture["width"]
    over = page.evaluate("""() => {
        const n = document.querySelector('text.tw-note').getBoundingClientRect();
        return Array.from(document.querySelectorAll('text[data-idx]')).map((t) => t.getBoundingClientRect())
            .filter((b) => b.left < n.right && n.left < b.right && b.top < n.bottom && n.top < b.bottom).length;
    }""")
    assert over == 0
