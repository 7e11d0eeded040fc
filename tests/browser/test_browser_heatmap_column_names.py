"""A heatmap's column names as drawn in headless Chromium: each name ends over
its column's middle and rises to the left from there, so the whole name stands
above the grid's top edge, clear of its neighbours, of the column tree of a
clustered page and of the title, on every variant that names its columns over
the grid, with the gallery's names and with long ones beside short ones."""
import sys
from pathlib import Path

import pytest

from browser_pages import SVG_OUTLINE, build, crosses, outline_overlap
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
from demo_rows import demo_pages  # noqa: E402

VARIANTS = ["annotated", "basic", "categorical", "cluster", "confusion", "contour", "correlation", "density",
            "discrete", "log", "temporal", "unequal"]
GALLERY = {stem: request for stem, _, request in demo_pages(["heatmap"])}
# Names as long as a column name is drawn, beside one-letter ones.
LONG = ["Northern plain", "b", "Southwest zone", "Coastal strip", "e", "Eastern ridges", "Upland valley"]

# Per column name: its text and its outline (four corners in the picture's
# coordinates); the grid's top edge (the cells as written, whatever an
# entrance animation does to them), the column tree's lines, the title's box
# and the picture's own coordinates.
MEASURE = """() => {
""" + SVG_OUTLINE + """    const top = Math.min(...Array.from(svg.querySelectorAll('rect[data-idx]')).map((r) => +r.getAttribute('y')));
    const names = Array.from(svg.querySelectorAll('text.tw-xt[transform]'))
        .map((t) => ({text: t.textContent, poly: outline(t), x: +t.getAttribute('x')}));
    const tree = Array.from(svg.querySelectorAll('line'))
        .filter((l) => !l.hasAttribute('class') && Math.max(+l.getAttribute('y1'), +l.getAttribute('y2')) < top)
        .map((l) => ['x1', 'y1', 'x2', 'y2'].map((a) => +l.getAttribute(a)));
    const h = svg.querySelector('.tw-ttl'), hb = h && h.getBBox();
    const vb = svg.viewBox.baseVal;
    return {top, names, tree, title: hb ? [hb.x, hb.y, hb.x + hb.width, hb.y + hb.height] : null,
            view: [vb.x, vb.y, vb.width, vb.height]};
}"""


def request_of(variant, names):
    request = dict(GALLERY[f"heatmap_demo_{variant}"])
    if names == "long":
        request["col_labels"] = LONG[:len(request["col_labels"])]
    return request


@pytest.mark.parametrize("names", ["gallery", "long"])
@pytest.mark.parametrize("variant", VARIANTS)
def test_column_names_rise_above_the_grid_clear_of_each_other_and_the_tree(chart, artifacts, variant, names):
    request = request_of(variant, names)
    m = chart.open(build("build_heatmap", request)).evaluate(MEASURE)
    shown = m["names"]
    # Every name is drawn (the clustered page in its tree's order).
    assert sorted(n["text"] for n in shown) == sorted(request["col_labels"])
    for n in shown:
        xs, ys = [x for x, _ in n["poly"]], [y for _, y in n["poly"]]
        # Wholly above the cells, and within the picture.
        assert max(ys) <= m["top"], (n["text"], m["top"], n["poly"])
        assert min(ys) >= m["view"][1] - 0.5, (n["text"], n["poly"])
        # It ends over its column's middle and reaches away to the left.
        assert max(xs) <= n["x"] + 10 and min(xs) < n["x"], (n["text"], n["x"], n["poly"])
    for i, a in enumerate(shown):
        for b in shown[i + 1:]:
            assert outline_overlap(a["poly"], b["poly"]) <= 0.5, (a["text"], b["text"])
        for seg in m["tree"]:
            assert not crosses(seg, a["poly"]), (seg, a["text"])
        if m["title"]:
            t = m["title"]
            assert outline_overlap(a["poly"], [[t[0], t[1]], [t[2], t[1]], [t[2], t[3]], [t[0], t[3]]]) == 0, a["text"]
    if variant == "cluster":
        assert len(m["tree"]) >= 3
    if names == "long":
        chart.page.screenshot(path=str(artifacts / f"heatmap_{variant}_long_column_names.png"))


# A style's turn keeps each name at its column: by its middle where turned
# names have room, else by its end nearest the cells; still wholly above
# them, clear of each other and of the tree.
@pytest.mark.parametrize("turn", ["rotate_labels(45)", "axis_label_angle(x_angle=-30)"])
@pytest.mark.parametrize("variant", ["categorical", "correlation", "cluster", "temporal"])
def test_a_turn_of_the_style_keeps_each_name_at_its_column(chart, artifacts, variant, turn):
    page = Chart(build("build_heatmap", request_of(variant, "gallery")))
    method, arg = turn.rstrip(")").split("(")
    page = getattr(page, method)(**({"x_angle": -30} if "=" in arg else {"angle": int(arg)}))
    m = chart.open(page.html).evaluate(MEASURE)
    assert len(m["names"]) >= 3
    for n in m["names"]:
        poly = n["poly"]
        ys = [y for _, y in poly]
        assert max(ys) <= m["top"] + 0.5, (n["text"], m["top"], poly)
        middle = sum(x for x, _ in poly) / 4
        # The short side of the name's box nearest the cells.
        near = max([(poly[0], poly[3]), (poly[1], poly[2])], key=lambda side: side[0][1] + side[1][1])
        end = (near[0][0] + near[1][0]) / 2
        assert min(abs(middle - n["x"]), abs(end - n["x"])) <= 3, (n["text"], n["x"], middle, end)
    for i, a in enumerate(m["names"]):
        for b in m["names"][i + 1:]:
            assert outline_overlap(a["poly"], b["poly"]) <= 1.5, (a["text"], b["text"])
        for seg in m["tree"]:
            assert not crosses(seg, a["poly"]), (seg, a["text"])
    chart.page.screenshot(path=str(artifacts / f"heatmap_{variant}_{method}.png"))


# The marginal page: names hang under the grid (its totals' bars stand above
# it), each ending under its column's middle, clear of the cells, of each
# other and within the picture.
MARGINAL = """() => {
""" + SVG_OUTLINE + """    const cells = Array.from(svg.querySelectorAll('rect[data-idx]'));
    const bottom = Math.max(...cells.map((r) => +r.getAttribute('y') + +r.getAttribute('height')));
    const names = Array.from(svg.querySelectorAll('text[transform]'))
        .map((t) => ({text: t.textContent, poly: outline(t), x: +t.getAttribute('x')}));
    const vb = svg.viewBox.baseVal;
    return {bottom, names, view: [vb.x, vb.y, vb.width, vb.height]};
}"""


@pytest.mark.parametrize("names", ["gallery", "long"])
def test_marginal_names_hang_under_the_grid(chart, artifacts, names):
    request = dict(GALLERY["heatmap_demo_marginal"])
    if names == "long":
        request["col_labels"] = LONG[:len(request["col_labels"])]
    m = chart.open(build("build_heatmap", request)).evaluate(MARGINAL)
    shown = m["names"]
    # Names are cut to twelve bytes here.
    assert sorted(n["text"] for n in shown) == sorted(name[:12] for name in request["col_labels"])
    vx, vy, vw, vh = m["view"]
    for n in shown:
        xs, ys = [x for x, _ in n["poly"]], [y for _, y in n["poly"]]
        assert min(ys) >= m["bottom"], (n["text"], m["bottom"], n["poly"])
        assert abs(max(xs) - n["x"]) <= 8, (n["text"], n["x"], xs)
        assert vx <= min(xs) and max(xs) <= vx + vw and max(ys) <= vy + vh, (n["text"], m["view"], n["poly"])
    for i, a in enumerate(shown):
        for b in shown[i + 1:]:
            assert outline_overlap(a["poly"], b["poly"]) <= 0.5, (a["text"], b["text"])
