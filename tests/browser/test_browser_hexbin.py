"""Hexbin charts, scatter-plot matrices and joint plots in a real browser:
hovering a cell, a Voronoi cell, a mesh outline, a bloom seed or a
correlation cell shows its tooltip; a joint page's three frames load and
draw, with the right panel turned on its side."""
import json

import pytest

from browser_pages import build, point, tip

X = [0.3, 1.2, 1.4, 2.2, 2.9, 3.1, 3.3, 4.0, 4.4, 5.1, 5.2, 5.9, 6.4, 7.0, 7.7, 8.1]
Y = [1.1, 0.4, 2.8, 2.1, 3.3, 1.9, 4.6, 3.9, 2.5, 5.1, 4.4, 6.0, 5.2, 6.6, 7.4, 6.9]
POINTS = {"x": X, "y": Y, "values": [float(i % 5 + 1) for i in range(len(X))], "bins": 8}
VARIANTS = ["basic", "outlined", "spaced", "highlight", "mincnt", "nested", "log_counts", "weighted", "dotted",
            "marginals", "voronoi", "neural", "bloom"]


MARK_SLOTS = json.dumps([{"title": f"Mark {i}", "kv": [["Index", str(i)]]} for i in range(len(X))])
# The mesh outline drawn widest: the brightest cell's.
WIDEST = """() => [...document.querySelectorAll('path[data-idx]')]
  .sort((a, b) => b.getAttribute('stroke-width') - a.getAttribute('stroke-width'))[0].getAttribute('data-idx')"""


@pytest.mark.parametrize("variant,tag,along", [
    ("basic", "path", False),
    ("outlined", "path", False),
    ("weighted", "path", False),
    ("voronoi", "path", False),
    ("neural", "path", True),
    ("bloom", "circle", False),
])
def test_hovering_a_mark_shows_its_slot(chart, variant, tag, along):
    page = chart.open(build("build_hexbin", {**POINTS, "variant": variant, "hover_json": MARK_SLOTS}))
    idx = page.evaluate(WIDEST) if variant == "neural" else "1"
    page.mouse.move(*point(page, f'{tag}[data-idx="{idx}"]', along))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (f"Mark {idx}", [["Index", idx]])


@pytest.mark.parametrize("variant,selector,along", [
    ("basic", 'path[data-idx="2"]', False),
    ("bloom", 'circle[data-idx="3"]', False),
])
def test_without_slots_the_fallback_tooltip_shows(chart, variant, selector, along):
    page = chart.open(build("build_hexbin", {**POINTS, "variant": variant}))
    page.mouse.move(*point(page, selector, along))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert page.locator("#tw-tip").text_content() != ""


@pytest.mark.parametrize("variant", VARIANTS)
def test_every_variant_draws(chart, artifacts, variant):
    # Every point twice but the first four: cells of one and of more points.
    request = {**POINTS, "x": X + X[4:], "y": Y + Y[4:], "values": POINTS["values"] * 2, "variant": variant,
               "title": f"Hexbin {variant}", "x_label": "x", "y_label": "y", "min_count": 2, "gridlines": True}
    page = chart.open(build("build_hexbin", request))
    assert page.locator("svg [data-idx]").count() > 0
    page.screenshot(path=str(artifacts / f"hexbin_{variant}.png"))


def test_correlation_cell_tooltip(chart, artifacts):
    request = {"axes": ["a", "b", "c"], "series": [[1, 2, 9], [2, 4, 7], [3, 5, 8], [4, 9, 1]], "variant": "corr",
               "title": "Matrix"}
    page = chart.open(build("build_splom", request))
    page.mouse.move(*point(page, 'rect[data-idx="1"]'))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert "0.96" in page.locator("#tw-tip").text_content()
    page.screenshot(path=str(artifacts / "splom_correlation.png"))


@pytest.mark.parametrize("variant", ["basic", "density", "regression"])
def test_matrix_variants_draw(chart, artifacts, variant):
    request = {"axes": ["a", "b", "c"], "series": [[1, 2, 9], [2, 4, 7], [3, 5, 8], [4, 9, 1]], "variant": variant}
    page = chart.open(build("build_splom", request))
    assert page.locator("svg circle").count() == 24
    page.screenshot(path=str(artifacts / f"splom_{variant}.png"))


@pytest.mark.parametrize("request_,name", [
    ({}, "joint_basic"),
    ({"variant": "scatter", "marginal": "bar"}, "joint_scatter_bar"),
    ({"variant": "hexbin", "panel_variant": "outlined", "marginal": "kde"}, "joint_hexbin_outlined_kde"),
])
def test_joint_frames_load_draw_and_answer(chart, artifacts, request_, name):
    request = {"x": X * 4, "y": Y * 4, "title": "Joint", "width": 700, "height": 640, **request_}
    page = chart.open(build("build_joint", request))
    frames = page.locator("iframe")
    assert frames.count() == 3
    for i in range(3):
        frame = page.frame_locator("iframe").nth(i)
        frame.locator("svg").first.wait_for()
    box = page.locator(".tw-joint-right > div").bounding_box()
    assert (round(box["width"]), round(box["height"])) == (130, 640 - 136)
    centre = page.frame_locator(".tw-joint-panel iframe")
    centre.locator("svg [data-idx]").last.hover()
    centre.locator("#tw-tip.tw-vis").wait_for()
    chart.settle()
    page.screenshot(path=str(artifacts / f"{name}.png"))


# Cells reaching more than 3 pixels past an edge of the plot box (the box the
# axis lines draw), and of those the ones the browser still finds 2 pixels
# past that edge, through the cell's centre.
CELLS_PAST_THE_PLOT = """() => {
    const x = document.querySelector('.tw-ax-x').getBoundingClientRect();
    const y = document.querySelector('.tw-ax-y').getBoundingClientRect();
    const plot = {left: y.left, right: x.right, top: y.top, bottom: x.bottom};
    let past = 0;
    const seen = [];
    for (const cell of document.querySelectorAll('path[data-idx]')) {
        const r = cell.getBoundingClientRect(), cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const probes = [];
        if (r.top < plot.top - 3) probes.push([cx, plot.top - 2]);
        if (r.bottom > plot.bottom + 3) probes.push([cx, plot.bottom + 2]);
        if (r.left < plot.left - 3) probes.push([plot.left - 2, cy]);
        if (r.right > plot.right + 3) probes.push([plot.right + 2, cy]);
        if (probes.length) past++;
        for (const [px, py] of probes)
            if (document.elementsFromPoint(px, py).includes(cell)) seen.push(cell.getAttribute('data-idx'));
    }
    return [past, seen];
}"""


@pytest.mark.parametrize("variant", ["basic", "outlined", "spaced", "highlight", "mincnt", "nested", "log_counts",
                                     "weighted", "dotted", "marginals"])
@pytest.mark.parametrize("window", [(1400, 1000), (390, 844)])
def test_cells_end_at_the_plot_edges(chart, artifacts, variant, window):
    # Points on the corners of the data put cells across every edge of the plot.
    request = {**POINTS, "x": X + [0.3, 8.1, 0.3, 8.1], "y": Y + [0.4, 0.4, 7.4, 7.4],
               "values": POINTS["values"] + [1.0] * 4, "bins": 6, "variant": variant, "title": f"Hexbin {variant}",
               "min_count": 1}
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = chart.open(build("build_hexbin", request))
    page.screenshot(path=str(artifacts / f"hexbin_{variant}_edges_{window[0]}.png"))
    past, seen = page.evaluate(CELLS_PAST_THE_PLOT)
    assert past > 0
    assert seen == []
