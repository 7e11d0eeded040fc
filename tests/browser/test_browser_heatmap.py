"""Heatmaps in a real browser: the fast page colours every cell from its
packed values and keeps its recolouring hook, and hovering a cell of the core,
bubble, pivot and marginal pages shows the tooltip the page script builds from
the cell's data attributes."""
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
    ("pivot", 'rect[data-idx="5"]', "Point 6", [["Valeur", "6.000"]]),
    ("marginal", 'rect[data-idx="1"]', "Point 2", [["Valeur", "2.000"]]),
])
def test_hovering_a_cell_shows_its_attributes(chart, artifacts, variant, selector, title, rows):
    page = chart.open(build("build_heatmap", {**DATA, "variant": variant}))
    hover(page, page.locator(selector))
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"heatmap_{variant}_tooltip.png"))
