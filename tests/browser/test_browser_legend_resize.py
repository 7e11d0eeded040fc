"""The legend on a resized chart: `legend` at each position with `width`,
`height`, `size` or `scale`, in either order, keeps every mark, tick label and
axis title inside the picture and its entries off the marks; a chart that
keeps its size keeps the legend it always had."""
import pytest

import tarnwick
from browser_pages import build, inside, overlap

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]

PAGES = {
    "bar": ("build_bar", {"title": "Fruit", "labels": FRUIT, "values": SALES, "x_label": "fruit",
                          "y_label": "crates"}),
    "horizontal bar": ("build_hbar", {"title": "Fruit", "labels": FRUIT, "values": SALES, "x_label": "crates"}),
    "scatter": ("scatter", {"variant": "categorical", "title": "Spots", "x": [1.2, 2.0, 2.9, 3.4, 4.1, 4.8],
                            "y": [2.3, 2.9, 4.1, 3.8, 5.2, 5.9],
                            "categories": ["North", "South", "North", "East", "South", "East"],
                            "x_label": "east", "y_label": "north"}),
}

RESIZES = {
    "width": lambda c: c.width(700),
    "height": lambda c: c.height(400),
    "size": lambda c: c.size(600, 300),
    "scale": lambda c: c.scale(0.8),
}

# The boxes on screen of the picture, the shown marks, the tick labels and
# axis titles, and the legend entries, as [left, top, right, bottom].
LAYOUT = """() => {
  const svg = document.querySelector('svg');
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const shown = el => { const r = el.getBoundingClientRect(); return r.width > 0 || r.height > 0; };
  const all = sel => [...svg.querySelectorAll(sel)].filter(shown).map(box);
  return {picture: box(svg), marks: all('[data-idx]'), labels: all('.tw-xt,.tw-yt,.tw-xl,.tw-yl'),
          legend: all('g[data-leg-se]')};
}"""


@pytest.mark.parametrize("kind", PAGES)
@pytest.mark.parametrize("position", ["top", "bottom", "left", "right"])
@pytest.mark.parametrize("resize", RESIZES)
@pytest.mark.parametrize("legend_first", [True, False], ids=["legend-first", "size-first"])
def test_legend_fits_the_resized_picture(chart, kind, position, resize, legend_first):
    c = tarnwick.Chart(build(*PAGES[kind]))
    c = RESIZES[resize](c.legend(position)) if legend_first else RESIZES[resize](c).legend(position)
    layout = chart.open(str(c)).evaluate(LAYOUT)
    assert layout["legend"] and layout["marks"] and layout["labels"]
    outside = [b for b in layout["marks"] + layout["labels"] + layout["legend"] if not inside(b, layout["picture"])]
    assert outside == []
    assert not any(overlap(entry, mark) for entry in layout["legend"] for mark in layout["marks"])


# The bar page is 900 x 480; its widest label, "cherries", makes the legend
# column 8 * 8 + 10 + 10 + 24 = 108 wide, and a row is 42 high. The viewBox
# grows by the row or column; each size attribute grows in the same
# proportion (400 * 522 / 480 = 435, 600 * 1008 / 900 = 672). The first
# swatch stands at the plot's left (68) below the drawing, or at the
# drawing's right edge plus 10 beside the plot's top (36) + 22 - 5.
@pytest.mark.parametrize("calls, width, height, view_box, swatch", [
    (lambda c: c.legend("bottom"), "900", "522", "0 0 900 522", ["68", "496"]),
    (lambda c: c.legend("right"), "1008", "480", "0 0 1008 480", ["910", "53"]),
    (lambda c: c.legend("bottom").width(700).height(400), "700", "435", "0 0 900 522", ["68", "496"]),
    (lambda c: c.size(600, 300).legend("right"), "672", "300", "0 0 1008 480", ["910", "53"]),
], ids=["bottom", "right", "bottom-resized", "right-resized"])
def test_legend_grows_the_picture_in_its_own_coordinates(chart, calls, width, height, view_box, swatch):
    page = chart.open(str(calls(tarnwick.Chart(build(*PAGES["bar"])))))
    assert page.evaluate("""() => { const s = document.querySelector('svg');
        return ['width', 'height', 'viewBox'].map(a => s.getAttribute(a)); }""") == [width, height, view_box]
    assert page.eval_on_selector("svg .tw-leg-sw", "r => [r.getAttribute('x'), r.getAttribute('y')]") == swatch
