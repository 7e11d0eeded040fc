"""Word clouds, trees, swarm keys and wide-character names on hostile data,
judged by the layout sweep's own checks as a person sees them: no text over
another, none past the picture, every text readable on what it stands on."""
import pytest
from layout_sweep import hostile_run
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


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
    # Tied words close together, each on the glows of its neighbours too,
    # shrunk into a smaller window.
    ("wordcloud.neuron.ties", MIDDLE, ["contrast"]),
    # Roots' names in their clusters' light colours on the halos where
    # clusters meet: a darker shade of each colour.
    ("dendrogram.bloom.mixed_40+legend_top", WIDE, ["contrast"]),
    # A swarm as tall as it is wide in a window less tall: the window
    # scrolls down to the key along its foot.
    ("circle_pack.swarm.mixed_40", MIDDLE, ["text_outside"]),
    # Names of wide characters slanting up to the title: the row of dots
    # steps down by what they take, an em a character.
    ("parallel.chronicle.cjk_12", WIDE, ["text_over_text"]),
])
def test_texts_stand_clear_inside_the_picture(browser, page, window, checks):
    assert_clean(browser, page, window, ["page_error"] + checks)


def bar_of(value, y=140, height=100):
    """The sweep's fixture drawing (y 0..10 over 240..40) with its bar of
    `value` standing from `y`, `height` tall."""
    from test_browser_layout_sweep import BAR, named_ticks
    return named_ticks().replace(BAR, BAR.replace('data-v="5" x="300" y="140"', f'data-v="{value}" x="300" y="{y}"')
                                 .replace('height="100"', f'height="{height}"'))


@pytest.mark.parametrize("page, expected", [
    # A stack of shares writes a loss's share of the losses as a magnitude,
    # drawn down from zero.
    (bar_of("10%", y=240, height=20), set()),
    # A share drawn with no length, and a signed per cent drawn up from zero,
    # are still faults.
    (bar_of("5%", y=239, height=1), {"value_mark"}),
    (bar_of("-5%"), {"value_mark"}),
], ids=["share of losses", "share of no length", "signed per cent on the wrong side"])
def test_value_marks_judge_a_share_by_its_length_not_its_sign(browser, page, expected):
    browser.open(page, "fixture", (400, 300))
    assert set(hostile_run.judge_open(browser, ["value_mark"])) == expected


def test_a_relative_stack_of_mixed_signs_is_judged_clean(browser):
    assert_clean(browser, "bar.relative.cjk_12", MIDDLE, ["page_error", "value_mark"])
