"""Scenes and density pictures of values near 1e-9 and 1e12 and of mixed
signs: each draws the shape its gallery example draws, not an empty box, a
point or a line along the floor. A scene is judged by what its canvas
shows with every text left out (the tick labels rightly differ with the
scale): its opaque marks, their count and their extent; a picture in SVG
by the area its curves, fills and cells cover."""
import pytest

from layout_sweep import hostile

# Texts are left off every canvas, so that two scenes of one shape at two
# scales draw the same pixels.
NO_TEXT = "CanvasRenderingContext2D.prototype.fillText = function () {};"

# The opaque pixels of each canvas: their count and their bounding box.
CANVAS_MARKS = """() => [...document.querySelectorAll('canvas')].map(cv => {
  const w = cv.width, h = cv.height, d = cv.getContext('2d').getImageData(0, 0, w, h).data;
  let n = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) if (d[(y * w + x) * 4 + 3] > 200) {
    n++; x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
  }
  return {n, w: x1 - x0, h: y1 - y0};
})"""

# The opaque, coloured pixels of the first canvas by the palette colour
# nearest them: how much of the picture each item's colour takes (the key's
# dark panel and the grey grid are left out).
CANVAS_COLOURS = """() => {
  const pal = ['#636efa','#ef553b','#00cc96','#ab63fa','#ffa15a','#19d3f3','#ff6692','#b6e880','#ff97ff','#fecb52']
    .map(h => [1, 3, 5].map(i => parseInt(h.substr(i, 2), 16)));
  const cv = document.querySelector('canvas'), d = cv.getContext('2d').getImageData(0, 0, cv.width, cv.height).data;
  const counts = pal.map(() => 0);
  for (let i = 0; i < d.length; i += 4) {
    if (d[i + 3] <= 200 || Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]) < 60) continue;
    let best = 0, far = Infinity;
    pal.forEach((c, k) => { const f = (c[0] - d[i]) ** 2 + (c[1] - d[i + 1]) ** 2 + (c[2] - d[i + 2]) ** 2;
      if (f < far) { far = f; best = k; } });
    counts[best]++;
  }
  return counts;
}"""

# The area the drawing's curves, fills and cells cover, in every document
# of the page (a joint plot keeps its panels in frames).
SVG_MARKS = """() => {
  const docs = [document, ...[...document.querySelectorAll('iframe')].map(f => f.contentDocument).filter(Boolean)];
  let area = 0;
  for (const d of docs) for (const e of d.querySelectorAll('svg polyline, svg path, svg rect')) {
    const b = e.getBoundingClientRect(); area += b.width * b.height;
  }
  return area;
}"""


def page_of(family, variant, case):
    """The family's example as the hostile sweep builds it; "plain" is the
    example itself."""
    import tarnwick

    examples, needs = hostile.records()
    values = hostile.Case("plain") if case == "plain" else hostile.CASES[case]
    data = hostile.hostile_request(examples[family][variant], needs[family][variant], values)
    title = data.pop("title", f"{family} {variant}")
    data.setdefault("variant", variant)
    return tarnwick._tarn_call_fast(family, title, **data)


@pytest.fixture(scope="module")
def scene(module_chart):
    module_chart.page.add_init_script(NO_TEXT)

    def marks(family, variant, case, script):
        module_chart.open(page_of(family, variant, case), f"{family}_{variant}_{case}.html")
        module_chart.page.wait_for_timeout(250)  # the scene draws on the next frames
        return module_chart.page.evaluate(script)

    return marks


# Scenes normalised to their box: at any scale, and shifted below zero, the
# same marks in the same place.
@pytest.mark.parametrize("family", ["scatter_3d", "line_3d", "lollipop3d", "mesh3d", "isosurface", "sunburst3d",
                                    "pie3d"])
@pytest.mark.parametrize("case", ["tiny", "huge", "signs"])
def test_scene_draws_its_shape_at_any_scale(scene, family, case):
    if family in ("pie3d", "sunburst3d") and case == "signs":
        pytest.skip("shares below zero are left out: judged on their own below")
    plain = scene(family, "basic", "plain", CANVAS_MARKS)[0]
    got = scene(family, "basic", case, CANVAS_MARKS)[0]
    assert plain["n"] > 200, plain
    assert abs(got["n"] - plain["n"]) <= 0.05 * plain["n"], (got, plain)
    assert abs(got["w"] - plain["w"]) <= 3 and abs(got["h"] - plain["h"]) <= 3, (got, plain)


# Density bodies, ridges and tubes: the grid or frame they are traced on
# follows the data, so the shape holds within a margin, not to the pixel:
# at least the share of the example's opaque marks given (a violin drawn as
# a line keeps a quarter of them, a ridge as a spike half).
@pytest.mark.parametrize("family, case, share", [
    ("violin3d", "tiny", 0.5), ("violin3d", "huge", 0.8),
    ("kde3d", "tiny", 0.4), ("kde3d", "huge", 0.8),
    ("ridgeline3d", "tiny", 0.8), ("ridgeline3d", "huge", 0.8),
    ("streamtube", "tiny", 0.2), ("streamtube", "huge", 0.2),
])
def test_traced_scene_keeps_its_extent(scene, family, case, share):
    plain = scene(family, "basic", "plain", CANVAS_MARKS)[0]
    got = scene(family, "basic", case, CANVAS_MARKS)[0]
    assert got["n"] >= share * plain["n"], (got, plain)
    assert got["w"] >= 0.7 * plain["w"] and got["h"] >= 0.7 * plain["h"], (got, plain)


# Shares of a whole are never below zero: on mixed signs the items below
# zero are left out, and the pie is the one of the other items alone (with
# them its total fell to zero and nothing was drawn).
def test_pie_leaves_out_shares_below_zero(scene, module_chart):
    import tarnwick

    got = scene("pie3d", "basic", "signs", CANVAS_COLOURS)
    rest = {"labels": ["Rent", "Food", "Savings"], "values": [10, 0, 0]}
    module_chart.open(tarnwick._tarn_call_fast("pie3d", "pie3d basic", variant="basic", **rest), "rest.html")
    module_chart.page.wait_for_timeout(250)
    want = module_chart.page.evaluate(CANVAS_COLOURS)
    assert sum(want) > 1000
    for g, w in zip(got, want):
        assert abs(g - w) <= 0.02 * w + 50, (got, want)


# A sunburst's segment below zero ran backwards round its ring, and the
# segment after it covered the whole ring: each item's colour takes its
# share of the outer ring (Apples 5 and Leeks 10 of 15; Pears -5 has none).
def test_sunburst_leaves_out_shares_below_zero(scene):
    counts = scene("sunburst3d", "basic", "signs", CANVAS_COLOURS)
    # Fruit, Veg, Apples and Leeks each show (the root, All -30, has none).
    assert sum(c > 2000 for c in counts) == 4, counts


@pytest.mark.parametrize("family, variant", [
    ("kde", "basic"), ("kde", "contour"), ("ridgeline", "basic"), ("ridgeline", "heatmap"),
    ("joint", "hexbin_kde"),
])
@pytest.mark.parametrize("case", ["tiny", "huge"])
def test_density_picture_keeps_its_shape(scene, family, variant, case):
    plain = scene(family, variant, "plain", SVG_MARKS)
    got = scene(family, variant, case, SVG_MARKS)
    assert plain > 0
    assert abs(got - plain) <= 0.02 * plain, (got, plain)
