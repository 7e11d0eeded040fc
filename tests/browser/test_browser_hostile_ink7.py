"""Ink on every fill, on hostile data: texts that stand on a mark's fill, on
see-through petals or on a busy hatch read at 4.5 : 1 against what the
browser paints behind them (the layout sweep's own contrast reading), a text
with a hue of its own keeping it."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


# Read as a person sees the page: a text mended to read must not land on
# another text or past the picture instead.
CHECKS = ["contrast", "text_over_text", "text_outside", "page_error"]


@pytest.mark.parametrize("page, window", [
    # The rings' values up the first spoke under its see-through petal, and
    # values among 40 and 200 axes under later petals.
    ("radar.petal.ties", MIDDLE),
    ("radar.petal.mixed_40", WIDE),
    ("radar.petal.many_200+legend_bottom", MIDDLE),
    # A value of nothing at the centre, under every petal.
    ("radar.petal.signs", WIDE),
    # Drops between stages too low for a chip under them, on the stages.
    ("funnel.conversion.mixed_40", MIDDLE),
    ("funnel.conversion.mixed_40+subtitle+error_bars+value_labels", WIDE),
    # Names wider than their stage, or stages lower than a name, on a dark
    # page: the name runs onto the card and the stages around.
    ("funnel.basic.mixed_40+dark_bg+value_labels+legend_right", MIDDLE),
    ("funnel.conversion.mixed_40+dark_bg", WIDE),
    # A stage of a value below zero is drawn turned about: the name beside
    # its point stood inside it (its body holds it: it is written there).
    ("funnel.chevron.signs", WIDE),
    ("funnel.chevron.huge_signs_long", PHONE),
    # Values on segments lower than their line, or narrower than their
    # number, stood on the next stage.
    ("funnel.grouped.mixed_40", MIDDLE),
    ("funnel.grouped.huge_signs_long", PHONE),
    # Dark shares on hatched slices crossed the hatch's dark lines.
    ("pie.pattern.long_12", PHONE),
    ("pie.pattern.one", PHONE),
    ("pie.pattern.mixed_40", PHONE),
    # A mean's label over a hexbin's cells, inked while the cells were
    # still fading in (read as the white card behind them).
    ("hexbin.marginals.mixed_40+mean+hline", MIDDLE),
    ("hexbin.marginals.mixed_40+mean", PHONE),
    # A mean's label across a dark cell's edge onto the card, where no one
    # shade of its red reads on both: it takes a chip of the card.
    ("hexbin.basic.mixed_40+mean+hline", MIDDLE),
    # A cell at the plot's top edge is drawn in part: its count was cut in
    # two, its white upper half on the card.
    ("hexbin.highlight.long_12", WIDE),
    # One point has no neighbour: the bloom's bandwidth of 155 digits ran
    # past its panel and the picture; it is written short.
    ("hexbin.bloom.one", PHONE),
])
def test_texts_on_fills_read(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
