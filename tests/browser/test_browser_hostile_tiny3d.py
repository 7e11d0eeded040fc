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
    if family == "pie3d" and case == "signs":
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


def test_pie_of_mixed_signs_shares_out_the_rest(scene):
    # Rent 10, Food 0, Travel -10, Savings 0: Rent is the whole pie.
    plain = scene("pie3d", "basic", "plain", CANVAS_MARKS)[0]
    got = scene("pie3d", "basic", "signs", CANVAS_MARKS)[0]
    assert got["n"] >= 0.9 * plain["n"], (got, plain)
    assert abs(got["w"] - plain["w"]) <= 3, (got, plain)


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
