"""Heatmaps in a real browser: the fast page colours every cell from its
packed values and keeps its recolouring hook, and hovering a cell of the core,
bubble, pivot, marginal and hex grid pages shows the tooltip the page script
builds from the cell's data attributes, with the row and column names whole on
every variant, however long or accented they are and however the axes cut
them."""
import re

import numpy as np
import pytest
import tarnwick

from browser_pages import build, hover, tip

DATA = {"labels": ["a", "b"], "col_labels": ["x", "y", "z"], "matrix": [[1, 2, 3], [4, 5, 6]]}


def test_the_fast_page_colours_every_cell_and_recolours_on_request(chart, artifacts):
    z = np.arange(60 * 50, dtype=np.float64).reshape(60, 50)
    html = tarnwick._tarn_call_fast("heatmap", "Fast", labels=[f"r{i}" for i in range(60)], values=z.ravel(),
                                    col_labels=[f"c{j}" for j in range(50)])
    page_id = re.search(r"tw_apply_(\d+)", html).group(1)
    page = chart.open(html)
    fills = page.eval_on_selector_all("rect.cell", "cells => cells.map(c => c.getAttribute('fill'))")
    assert len(fills) == 3000 and "#eeeeee" not in fills
    assert fills[0] == "#313695" and fills[-1] == "#a50026"
    page.evaluate(f"window['tw_apply_{page_id}']([0], [1000])")
    assert page.get_attribute("rect.cell >> nth=0", "fill") == "#a50026"
    page.evaluate(f"window['tw_apply_{page_id}']([999999], [0])")  # a missing cell is skipped
    page.screenshot(path=str(artifacts / "heatmap_fast_page.png"))


@pytest.mark.parametrize("variant,selector,title,rows", [
    ("basic", 'rect[data-idx="4"]', "b \u00d7 y", [["Valeur", "5.000"], ["Ligne", "b"], ["Colonne", "y"]]),
    ("bubble", 'circle[data-idx="2"]', "a \u00d7 z", [["Valeur", "3.000"], ["Ligne", "a"], ["Colonne", "z"]]),
    ("pivot", 'rect[data-idx="5"]', "b \u00d7 z", [["Valeur", "6.000"], ["Ligne", "b"], ["Colonne", "z"]]),
    ("marginal", 'rect[data-idx="1"]', "a \u00d7 y", [["Valeur", "2.000"], ["Ligne", "a"], ["Colonne", "y"]]),
    ("hex_grid", 'polygon[data-idx="3"]', "b \u00d7 x", [["Valeur", "4.000"], ["Ligne", "b"], ["Colonne", "x"]]),
])
def test_hovering_a_cell_shows_its_attributes(chart, artifacts, variant, selector, title, rows):
    page = chart.open(build("build_heatmap", {**DATA, "variant": variant}))
    hover(page, page.locator(selector))
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"heatmap_{variant}_tooltip.png"))


ROWS = ["Th\u00e0nh ph\u1ed1 H\u1ed3 Ch\u00ed Minh", "TK13 Energy Global Fund A"]
COLS = ["TK13 Energy Global Fund B", "TK13 Energy Global Fund C",
        "\u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd \u05d4\u05e2\u05d9\u05e8 \u05d4\u05e2\u05ea\u05d9\u05e7\u05d4"]
LONG = {"labels": ROWS, "col_labels": COLS, "matrix": [[1, 2, 3], [4, 5, 6]]}
# The wheels write cards of their own, with their own words for the row and
# the column; the others take theirs from the cell's data attributes.
NAMED_BY = {"polar": ("Region", "Heure locale"), "radial_cluster": ("Ligne", "Colonne (regroupee)")}


@pytest.mark.parametrize("variant", [
    "basic", "annotated", "categorical", "unequal", "log", "discrete", "correlation", "density", "contour",
    "temporal", "cluster", "bubble", "marginal", "confusion", "pivot", "hex_grid", "polar", "radial_cluster"])
@pytest.mark.parametrize("mark", [1, 4])
def test_a_cell_card_names_its_row_and_column_whole(chart, artifacts, variant, mark):
    # Names that share their first sixteen bytes, one cut there in the middle
    # of a character, and a right-to-left one: each cell's card names its own.
    page = chart.open(build("build_heatmap", {**LONG, "variant": variant}))
    hover(page, page.locator(f'[data-idx="{mark}"]'))
    title, rows = tip(page)
    kv = dict(rows)
    row_key, col_key = NAMED_BY.get(variant, ("Ligne", "Colonne"))
    row, col = kv[row_key], kv[col_key]
    assert row in ROWS and col in COLS, (row, col)
    assert title in (f"{row} \u00d7 {col}", f"{row} \u00b7 {col}")
    # The value shown is the one at that row and column.
    value = LONG["matrix"][ROWS.index(row)][COLS.index(col)]
    assert float(kv.get("Valeur", kv.get("Intensite", "")).split()[0]) == value
    chart.settle()
    page.screenshot(path=str(artifacts / f"heatmap_{variant}_long_names_tooltip.png"))
