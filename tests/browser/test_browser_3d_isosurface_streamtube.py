"""Isosurface and stream-tube pages in Chromium, with and without WebGL: the
demo pages draw without a script error, and every triangle of the mesh is
filled in a frame (counted against the same page without triangles). A
screenshot per page."""
import json
import re

import numpy as np
import pytest

import tarnwick
from test_browser_3d import COUNTER, gl_browser  # noqa: F401 (fixtures)

# Counts the filled paths of three points (the mesh page's triangles).
TRIANGLES = """
(() => {
  const P = CanvasRenderingContext2D.prototype;
  const begin = P.beginPath, move = P.moveTo, line = P.lineTo, fill = P.fill;
  let points = 0;
  window.__triangles = 0;
  P.beginPath = function (...a) { points = 0; return begin.apply(this, a); };
  P.moveTo = function (...a) { points += 1; return move.apply(this, a); };
  P.lineTo = function (...a) { points += 1; return line.apply(this, a); };
  P.fill = function (...a) { if (points === 3) window.__triangles += 1; return fill.apply(this, a); };
})();
"""


def demo(chart):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json(chart, 'basic'))})")
    return tarnwick._tarn_call(chart, json.dumps({**kwargs, "title": f"{chart} demo"}))


def torus():
    axis = np.linspace(-1.6, 1.6, 24)
    gx, gy, gz = np.meshgrid(axis, axis, axis, indexing="ij")
    # Higher inside: the triangles face outwards, towards the light.
    field = 0.16 - (np.sqrt(gx ** 2 + gy ** 2) - 1.0) ** 2 - gz ** 2
    return tarnwick._tarn_call_fast("isosurface", "Torus", x=axis, y=axis, z=axis, field=field.ravel(order="F"))


PAGES = {"isosurface": lambda: demo("isosurface"), "streamtube": lambda: demo("streamtube"), "torus": torus}


@pytest.fixture
def open_counted(chart_in, gl_browser):
    """open_counted(html) -> (page, triangles filled per frame)."""
    kind, context = gl_browser

    def open_page(html):
        holder = chart_in(context)
        holder.page.add_init_script(COUNTER)
        holder.page.add_init_script(TRIANGLES)
        page = holder.open(html, "mesh3d.html")
        page.wait_for_timeout(100)
        frames = sum(t.startswith("drag") for t in page.evaluate("() => window.__texts"))
        assert frames >= 1
        return page, page.evaluate("() => window.__triangles") / frames

    open_page.kind = kind
    return open_page


@pytest.mark.parametrize("name", PAGES)
def test_every_triangle_is_filled(open_counted, artifacts, name):
    html = PAGES[name]()
    triangles = re.search(r"var TI=\[([^\]]*)\]", html).group(1).count(",") // 3 + 1
    page, drawn = open_counted(html)
    page.screenshot(path=str(artifacts / f"3d_{name}_{open_counted.kind}.png"))
    _, bare = open_counted(re.sub(r"var TI=\[[^\]]*\]", "var TI=[]", html))
    assert drawn - bare == triangles > 100
