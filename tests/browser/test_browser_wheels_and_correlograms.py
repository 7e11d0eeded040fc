"""Correlograms and the heatmap's special layouts in a real browser: hovering
a wheel sector, a mood circle or a correlogram cell shows its tooltip, every
page shows its title once, and a screenshot of every variant."""
import json

import pytest
import tarnwick

from browser_pages import after_frames, build, tip

# A point inside a mark's painted area, in page coordinates (a ring sector's
# bounding box may have its centre outside the sector).
INSIDE = """el => {
  const box = el.getBBox();
  for (let i = 1; i < 20; i++) for (let j = 1; j < 20; j++) {
    const p = new DOMPoint(box.x + box.width * i / 20, box.y + box.height * j / 20);
    if (el.isPointInFill(p)) {
      const s = p.matrixTransform(el.getScreenCTM());
      return [s.x, s.y];
    }
  }
  return null;
}"""

CORR = {"labels": ["a", "b"], "matrix": [[1, 0.5], [0.5, 1]]}
MOODS = {"labels": ["Rock::A::x", "Rock::A::y", "Jazz::B::z"], "col_labels": ["c0", "c1"],
         "matrix": [[0.2, 1.0], [0.5, 0.0], [0.8, 0.4]], "variant": "moods"}
POLAR = {"labels": ["Nord", "Sud"], "col_labels": ["0h", "6h", "12h", "18h"],
         "matrix": [[210, 190, 180, 220], [150, 140, 135, 160]], "variant": "polar"}
RADIAL = {"labels": ["A", "B", "C"], "col_labels": ["x", "y", "z"],
          "matrix": [[1, 2, 3], [1.1, 2.1, 2.9], [5, 4, 1]], "variant": "radial_cluster"}


def hover_mark(page, selector):
    point = page.locator(selector).evaluate(INSIDE)
    assert point is not None, f"{selector} paints nothing"
    page.mouse.move(*point)
    page.mouse.move(point[0] + 1, point[1])  # a pointer comes to rest over the mark
    page.wait_for_selector("#tw-tip.tw-vis")
    return tip(page)


@pytest.mark.parametrize("request_,selector,expected", [
    # Sector 1 of ring B holds column x: the clustering put it second.
    (RADIAL, 'path[data-idx="4"]', ("B \u00b7 x", [["Valeur", "1.10"], ["Ligne", "B"], ["Colonne (regroupee)", "x"]])),
    (POLAR, 'path[data-idx="5"]', ("Sud \u00b7 6h", [["Intensite", "140 gCO2e/kWh"], ["Region", "Sud"],
                                                      ["Heure locale", "6h"]])),
    # No slot in the request: the tooltip comes from the circle's attributes.
    (MOODS, 'circle[data-idx="4"]', ("B - z \u00d7 c0", [["Valeur", "0.800"], ["Ligne", "B - z"],
                                                          ["Colonne", "c0"]])),
])
def test_hovering_a_mark_shows_its_tooltip(chart, request_, selector, expected):
    page = chart.open(build("build_heatmap", request_))
    assert hover_mark(page, selector) == expected


def test_correlogram_cells_with_and_beyond_the_request_slots(chart):
    slots = [{"title": f"cell {k}", "kv": [["r", "x"]]} for k in range(3)]
    page = chart.open(build("build_correlogram", {**CORR, "hover_json": json.dumps(slots)}))
    assert hover_mark(page, 'circle[data-idx="2"]') == ("cell 2", [["r", "x"]])
    page.mouse.move(1, 1)
    # The fourth cell has no slot: the page script's fallback tooltip, no error.
    page.mouse.move(*page.locator('circle[data-idx="3"]').evaluate(INSIDE))
    after_frames(page)  # the hover is hit-tested in the next frame
    assert tip(page)[0] != "cell 2"


PAGES = [("build_correlogram", {**CORR, "variant": row["key"], "show_values": True})
         for row in json.loads(tarnwick._chart_variants_json())["correlogram"]["variants"]]
PAGES += [("build_heatmap", MOODS), ("build_heatmap", POLAR), ("build_heatmap", RADIAL)]


@pytest.mark.parametrize("name,request_", PAGES, ids=[r["variant"] for _, r in PAGES])
def test_every_page_shows_its_title_once(chart, artifacts, name, request_):
    title = "Seen once"
    page = chart.open(build(name, {**request_, "title": title, "width": 720, "height": 520}))
    shown = page.evaluate("""t => [...document.querySelectorAll('svg text')].filter(e => {
        const r = e.getBoundingClientRect();
        return e.textContent === t && r.width > 0 && getComputedStyle(e).visibility !== 'hidden';
    }).length""", title)
    assert shown == 1
    family = "correlogram" if name == "build_correlogram" else "heatmap"
    page.screenshot(path=str(artifacts / f"{family}_{request_['variant']}.png"))
