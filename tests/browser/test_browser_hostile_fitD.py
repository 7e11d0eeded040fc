"""Hostile data on the line, density, ridgeline, scatter, ternary, box plot,
diverging bar, facet and matrix pages, judged by the layout sweep's own
checks as a person sees them; and pictures taller than their window, which
the window scrolls down to."""
import json

import demo_rows
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

import tarnwick


@pytest.mark.parametrize("page, window, checks", [
    # Long cell titles of small multiples, shortened to their cell (the
    # group's whole name stands under the cell).
    ("facet.basic.long_12", WIDE, ["text_outside"]),
    ("facet.faceted_histogram.accented_12", PHONE, ["text_outside"]),
    ("facet.multiple_conditional_kde.huge_signs_long", MIDDLE, ["text_outside"]),
    # Line names under small multiples: many, long and right-to-left.
    ("facet.faceted_lineplot.long_12+error_bars", WIDE, ["text_over_text", "tick_outside"]),
    ("facet.faceted_lineplot.mixed_40", PHONE, ["text_over_text"]),
    ("facet.many_facets.many_200", MIDDLE, ["text_over_text"]),
    # A line's long names over each other and past the picture's sides.
    ("line.basic.long_12", PHONE, ["text_over_text", "tick_outside"]),
    ("line.basic.huge_signs_long+legend_bottom", MIDDLE, ["text_over_text", "tick_outside"]),
    # One value, or every value the same: ticks of a few plain digits, told
    # apart, inside the picture.
    ("kde.basic.one", WIDE, ["tick_outside", "tick_same"]),
    ("kde.stepped.ties", PHONE, ["tick_outside", "tick_same"]),
    ("ridgeline.basic.one", WIDE, ["tick_same"]),
    ("ridgeline.rug.ties", PHONE, ["tick_same"]),
    ("scatter.basic.one+hline", WIDE, ["tick_outside"]),
    ("scatter.categorical.ties", PHONE, ["tick_outside"]),
    # Values near 1e-9 on a ridgeline's axis: not all "0.00".
    ("ridgeline.basic.tiny", PHONE, ["tick_same"]),
    # Point labels on one another: those that would cover one written
    # before are left to their points' tooltips.
    ("scatter.labeled.ties", PHONE, ["text_over_text"]),
    ("scatterternary.labeled.mixed_40", MIDDLE, ["text_over_text"]),
    ("scatterternary.labeled.rtl_12", WIDE, ["text_over_text"]),
    # Long card names of a sparkline grid, over the card's last value and
    # past its card.
    ("line.sparkline.long_12", PHONE, ["text_outside", "text_over_text"]),
    # A symbols key of long names past the picture's edge.
    ("scatter.symbols.long_12", PHONE, ["text_outside"]),
    # A wide-form key of more and longer names than its column holds.
    ("scatter.wide_form.mixed_40", MIDDLE, ["text_outside", "legend_outside"]),
    ("scatter.wide_form.many_200", PHONE, ["text_outside", "legend_outside"]),
    # Outlier numbers of boxes too narrow for them, over the next box's
    # outliers.
    ("boxplot.outliers.many_200", WIDE, ["contrast", "text_over_text"]),
    # A size key's figures of fourteen digits, written short inside the
    # picture.
    ("scatter.sized.huge_signs_long", MIDDLE, ["legend_outside", "text_outside"]),
    # Values of fourteen digits written short, beyond bars too short for
    # them (white on the ground before).
    ("bar.diverging.huge_signs_long", PHONE, ["contrast", "text_over_text"]),
    # Values inside diverging bars in an ink that reads on the bar.
    ("bar.diverging.ties", PHONE, ["contrast"]),
    ("bar.diverging.nan", MIDDLE, ["contrast"]),
    # A scatter matrix taller than a wide window: its last row is reached by
    # scrolling, not cut.
    ("splom.basic.accented_12", MIDDLE, ["text_outside"]),
    ("splom.basic.signs+mean", MIDDLE, ["text_outside"]),
])
def test_hostile_pages_read_whole(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


def _sparkline_grid(cards):
    return tarnwick._tarn_call("line", json.dumps({
        "title": "Cards", "variant": "sparkline",
        "series": [[1, 3, 2, 4 + i % 3] for i in range(cards)],
        "series_names": [f"card {i + 1}" for i in range(cards)]}))


def _demo(chart, variant):
    """The gallery's page of a chart's variant."""
    request = next(r for stem, _, r in demo_rows.demo_pages([chart]) if stem == f"{chart}_demo_{variant}")
    return tarnwick._tarn_call(chart, json.dumps(request))


# Pictures taller than the window: the window scrolls, by the wheel, to the
# picture's foot, and the last thing drawn there comes into view.
@pytest.mark.parametrize("build, window, last", [
    (lambda: _sparkline_grid(200), (800, 600), "text:text-is('card 200')"),
    (lambda: _demo("lollipop", "duel"), (1000, 700), None),
    (lambda: _demo("lollipop", "duel"), (390, 300), None),
    (lambda: _demo("circos", "basic"), (1000, 700), None),
])
def test_a_picture_taller_than_its_window_scrolls_to_its_foot(chart, build, window, last):
    html = build()
    assert html
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    chart.open(html)
    picture = chart.page.locator("svg").first
    box = picture.bounding_box()
    assert box["y"] + box["height"] > window[1], "the picture should reach past the window's foot"
    chart.page.mouse.move(window[0] / 2, window[1] / 2)
    for _ in range(40):
        chart.page.mouse.wheel(0, 400)
    chart.page.wait_for_timeout(200)
    box = picture.bounding_box()
    assert box["y"] + box["height"] <= window[1] + 1, f"the picture's foot stays below the window: {box}"
    if last:
        card = chart.page.locator(last).first.bounding_box()
        assert 0 <= card["y"] and card["y"] + card["height"] <= window[1]


def test_a_sparkline_row_that_fits_writes_no_scrolling():
    """One row of cards fits any window: its page is as it was."""
    assert "overflow:auto" not in _sparkline_grid(3)
