"""Grids and rings of many names and values on hostile data: a pivot
heatmap and correlograms of 40 and 200 categories, a voronoi treemap's group
names and values, a circle-pack matrix's key strip, judged by the layout
sweep's own checks as a person sees them; and a value left to its cell's
card still read there."""
import json

import pytest
import tarnwick
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

CHECKS = ["page_error", "text_over_text", "text_outside", "contrast", "legend_outside"]


@pytest.mark.parametrize("page, window", [
    # A pivot of 200 rows: its totals inside the grown picture, names
    # thinned, values too wide for cells of 6 px left to their cards.
    ("heatmap.pivot.many_200", WIDE),
    ("heatmap.pivot.many_200", PHONE),
    # Forty rows of mixed names, right-to-left among them.
    ("heatmap.pivot.mixed_40", MIDDLE),
    # Correlograms of forty variables: no value over another or over the
    # row names, in every shape that writes them.
    ("correlogram.mixed.mixed_40", MIDDLE),
    ("correlogram.text.mixed_40", WIDE),
    ("correlogram.heatmap.mixed_40", PHONE),
    # Groups of no share beside the circle, names of 120 characters past
    # its sides, values of fourteen digits in small cells.
    ("treemap.voronoi.signs", WIDE),
    ("treemap.voronoi.long_12", MIDDLE),
    ("treemap.voronoi.huge", PHONE),
    # The matrix's key strip below a window wider than it is tall.
    ("circle_pack.matrix.one", MIDDLE),
    ("circle_pack.matrix.mixed_40", MIDDLE),
])
def test_many_names_and_values_stand_apart_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


def test_a_correlogram_value_left_to_its_card_is_read_there(chart):
    """Forty variables leave the values of a numbers-only correlogram to the
    cells' cards: a cell shows its colour, and hovering it reads its names
    and value."""
    labels = [f"v{i}" for i in range(40)]
    matrix = [[round(((i * 7 + j * 3) % 21 - 10) / 10, 2) for j in range(40)] for i in range(40)]
    page = chart.open(tarnwick._tarn_call("build_correlogram",
                                          json.dumps({"labels": labels, "matrix": matrix, "variant": "text"})))
    assert page.locator("text.tw-val").count() == 0
    cell = page.locator('rect[data-idx="45"]').bounding_box()
    page.mouse.move(cell["x"] + cell["width"] / 2, cell["y"] + cell["height"] / 2)
    page.mouse.move(cell["x"] + cell["width"] / 2 + 1, cell["y"] + cell["height"] / 2)
    page.wait_for_selector("#tw-tip.tw-vis")
    card = page.inner_text("#tw-tip")
    assert "v1 \u00d7 v5" in card and "-0.900" in card, card
