"""Word clouds, trees, swarm keys and wide-character names on hostile data,
judged by the layout sweep's own checks as a person sees them: no text over
another, none past the picture, every text readable on what it stands on."""
import pytest
from layout_sweep import hostile_run


@pytest.fixture(scope="module")
def browser(sweep_browser):
    return sweep_browser


WIDE, MIDDLE, PHONE = (1400, 1000), (800, 600), (390, 844, 2)


def judged_clean(browser, page, window, checks):
    """The page built and judged in the window by `checks`, finding nothing."""
    found, not_built = hostile_run.judge_batch(browser, [page], [window], checks)
    assert not_built == {}, not_built
    assert found == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in found)


@pytest.mark.parametrize("page, window, checks", [
    # Two hundred node labels of a keyword network on a phone: those that
    # find no clear place are left to their nodes' tooltips, and the picture
    # shrinks into the window instead of standing past both its sides.
    ("wordcloud.network.many_200+mean+hline", PHONE, ["text_over_text", "text_outside"]),
    # Node labels longer than the picture, shortened with an ellipsis.
    ("wordcloud.network.long_12+value_labels", MIDDLE, ["text_over_text", "text_outside"]),
    # A long subtitle over a word cloud on a phone, broken within the
    # picture the window holds.
    ("wordcloud.bubble.ties+subtitle", PHONE, ["text_outside"]),
    # Roots' names in their clusters' light colours on the halos where
    # clusters meet: a darker shade of each colour.
    ("dendrogram.bloom.mixed_40+legend_top", WIDE, ["contrast"]),
    # A swarm as tall as it is wide in a window less tall: the window
    # scrolls down to the key along its foot.
    ("circle_pack.swarm.mixed_40", MIDDLE, ["text_outside"]),
])
def test_texts_stand_clear_inside_the_picture(browser, page, window, checks):
    judged_clean(browser, page, window, ["page_error"] + checks)
