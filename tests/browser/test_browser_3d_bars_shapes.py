"""3D bars, cone fields and voxels in Chromium, with and without WebGL: each
bar variant draws one block per entry of its block lists, the cone and voxel
pages one face per triangle, none with a script error. A screenshot per page."""
import json

import pytest

import tarnwick
from test_browser_3d import COUNTER, calls, gl_browser, open3d, reset_calls  # noqa: F401 (fixtures)

# One request per bar variant that has blocks, and the blocks it makes.
BAR_VARIANTS = [
    ("basic", {"labels": ["Jan", "Feb", "Mar", "Apr"], "values": [42, 38, 51, 47]}, 4),
    ("horizontal", {"labels": ["a", "b", "c"], "values": [5, -3, 8]}, 3),
    ("grouped", {"labels": ["Q1", "Q2", "Q3", "Q4"], "series": [[3, 5, 4, 6], [2, 4, 5, 3], [4, 2, 3, 5]]}, 12),
    ("stacked", {"labels": ["Q1", "Q2", "Q3"], "series": [[3, 5, 4], [2, 4, 5]]}, 6),
    ("relative", {"labels": ["a", "b", "c"], "series": [[3, -1, 2], [1, -2, 2], [-1, 1, 1]]}, 9),
    ("grouped_stacked", {"labels": ["a", "b"], "series": [[1, 2], [2, 1], [3, 3]],
                         "offset_groups": ["x", "y", "x"]}, 6),
    ("marimekko", {"labels": ["a", "b", "c"], "series": [[4, 1, 2], [1, 3, 2]], "widths": [3, 1, 2]}, 6),
    ("pictogram", {"labels": ["a", "b", "c"], "values": [7, 12, 4], "units_per_icon": 1,
                   "max_icons_per_column": 5}, 23),
    ("multicategory", {"labels": ["a", "b", "c", "d"], "series": [[3, 4, 2, 5], [2, 3, 4, 1]],
                       "super_categories": ["A", "A", "B", "B"]}, 8),
]


def redraw(page):
    """Counts the calls of one frame drawn anew (the reset-view key redraws)."""
    page.locator("canvas").click(position={"x": 5, "y": 5})
    reset_calls(page)
    page.keyboard.press("r")
    page.wait_for_timeout(50)


@pytest.mark.parametrize("variant, request_, blocks", BAR_VARIANTS, ids=[v[0] for v in BAR_VARIANTS])
def test_bar_variant_draws_its_blocks(open3d, artifacts, variant, request_, blocks):
    html = tarnwick._tarn_call("bar3d", json.dumps({**request_, "variant": variant, "title": f"3D bars: {variant}"}))
    assert f"var BN={blocks}," in html
    page, _ = open3d(html)
    page.wait_for_timeout(100)
    page.screenshot(path=str(artifacts / f"3d_bar3d_{variant}_{open3d.kind}.png"))
    redraw(page)
    # Every block casts one shadow ellipse and shows three faces.
    assert calls(page, "ellipse") == blocks
    assert calls(page, "fill") >= 3 * blocks


# The scenes draw on the 2D canvas only: the browser without WebGL is enough
# (in software WebGL each of their frames takes seconds).
@pytest.mark.parametrize("gl_browser", ["no-webgl"], indirect=True)
@pytest.mark.parametrize("scene", ["terrain", "tower", "radial", "podium"])
def test_bar_scenes_resample_the_blocks(open3d, artifacts, scene):
    request = {**BAR_VARIANTS[2][1], "variant": "grouped", "scene": scene, "title": f"3D bars: {scene}"}
    page, _ = open3d(tarnwick._tarn_call("bar3d", json.dumps(request)))
    page.wait_for_timeout(100)
    page.screenshot(path=str(artifacts / f"3d_bar3d_scene_{scene}_{open3d.kind}.png"))
    redraw(page)
    assert calls(page, "fill") > 3 * 12  # the scene's grid of bars, many more than the blocks


def test_bar_page_without_blocks_draws_its_frame(open3d):
    page, _ = open3d(tarnwick._tarn_call("bar3d", json.dumps({"variant": "spiral", "values": [1]})))
    redraw(page)
    assert calls(page, "ellipse") == 0 and calls(page, "fillText") > 0  # the axes and their ticks


CONES = {"x": [0, 1, 2, 0, 1, 2], "y": [0, 0, 0, 1, 1, 1], "z": [0, 0, 0, 0, 0, 0],
         "u": [1, 0, 0, 1, 1, 0], "v": [0, 1, 0, 1, 0, 1], "w": [0, 0, 1, 0, 1, 1]}
CUBES = {"x": [0, 1, 2, 0, 1], "y": [0, 0, 0, 1, 1], "z": [0, 0, 0, 0, 1]}


@pytest.mark.parametrize("name, request_, triangles", [
    ("cone", {**CONES, "cone_size": 0.6}, 6 * 24),
    ("voxels", CUBES, 5 * 12),
])
def test_shapes_draw_every_triangle(open3d, artifacts, name, request_, triangles):
    page, _ = open3d(tarnwick._tarn_call(name, json.dumps({**request_, "title": f"3D {name}"})))
    page.wait_for_timeout(100)
    page.screenshot(path=str(artifacts / f"3d_{name}_{open3d.kind}.png"))
    redraw(page)
    frame = calls(page, "fill")
    # The same page with one shape fewer draws one shape's triangles fewer.
    fewer = {k: (v[:-1] if isinstance(v, list) else v) for k, v in request_.items()}
    page, _ = open3d(tarnwick._tarn_call(name, json.dumps({**fewer, "title": f"3D {name}"})))
    redraw(page)
    assert frame - calls(page, "fill") == triangles // len(request_["x"])
