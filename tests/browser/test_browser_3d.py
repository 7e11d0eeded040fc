"""3D pages in Chromium, used as a person would: hover and read the tooltip,
click to pin, Escape, drag, wheel, double click, keys, a two-finger pinch, the
legend and export button shown through the configuration hook, legend rows
hiding their category, the PNG download; every drawing mode and scene drawn
without a script error. The pages run twice: with software WebGL and with
WebGL switched off, each test checking which path it got."""
import json
import math
import re
import subprocess
from pathlib import Path

import pytest

import tarnwick

WRITER = Path(__file__).resolve().parents[2] / "build" / "cpp" / "write_3d_page"

# Wraps the 2D context's drawing calls so a test can count what a frame drew.
COUNTER = """
(() => {
  const P = CanvasRenderingContext2D.prototype;
  window.__calls = {};
  window.__outlined = {};
  for (const name of ['arc', 'ellipse', 'fill', 'stroke', 'fillText', 'drawImage', 'fillRect']) {
    const f = P[name];
    P[name] = function (...a) {
      window.__calls[name] = (window.__calls[name] || 0) + 1;
      if (name === 'stroke') window.__outlined[this.strokeStyle] = (window.__outlined[this.strokeStyle] || 0) + 1;
      if (name === 'fillText') {
        (window.__texts = window.__texts || []).push(String(a[0]));
        (window.__textFill = window.__textFill || {})[String(a[0])] = this.fillStyle;
      }
      return f.apply(this, a);
    };
  }
  const G = WebGLRenderingContext.prototype, draw = G.drawArrays;
  G.drawArrays = function (mode, first, count) {
    window.__sprites = count;
    return draw.call(this, mode, first, count);
  };
})();
"""

W, H = 900, 560


# ---- the projection, as the viewer computes it --------------------------------------------

class View:
    def __init__(self, xs, ys, zs, w=W, h=H):
        self.w, self.h = w, h
        self.bounds = [(min(v), (max(v) - min(v)) or 1) for v in (xs, ys, zs)]
        self.yaw, self.pitch, self.zoom, self.pan_x, self.pan_y = 0.785, 0.6, 1.0, 0.0, 0.0

    def norm(self, p):
        return [(v - lo) / rng - 0.5 for v, (lo, rng) in zip(p, self.bounds)]

    def screen(self, p):
        """Page-pixel position of a data point, or None when it is behind the eye."""
        return self.project(self.norm(p))

    def project(self, n):
        """Page-pixel position of a point of the unit cube."""
        cy, sy, cp, sp = math.cos(self.yaw), math.sin(self.yaw), math.cos(self.pitch), math.sin(self.pitch)
        e = [self.zoom * cy * cp, self.zoom * sy * cp, self.zoom * sp]
        le = math.sqrt(sum(c * c for c in e))
        f = [-c / le for c in e]
        rl = max(math.hypot(f[1], f[0]), 1e-6)
        r = [-f[1] / rl, f[0] / rl, 0.0]
        u = [f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]]
        d = [a - b for a, b in zip(n, e)]
        dot = lambda a, b: sum(x * y for x, y in zip(a, b))
        dp = dot(d, f)
        if dp < 0.001:
            return None
        sc = 0.34 * min(self.w, self.h)
        t = math.tan(0.4)
        x = dot(d, r) / (dp * t * self.w / self.h) + self.pan_x / sc
        y = dot(d, u) / (dp * t) + self.pan_y / sc
        return self.w / 2 + x * sc, self.h / 2 - y * sc


# ---- browsers and pages -------------------------------------------------------------------

@pytest.fixture(scope="module", params=["webgl", "no-webgl"])
def gl_browser(request, launch_browser):
    if request.param == "webgl":
        context = launch_browser("--use-angle=swiftshader", "--enable-unsafe-swiftshader")
    else:
        context = launch_browser("--disable-webgl", "--disable-3d-apis")
    return request.param, context


@pytest.fixture
def open3d(chart_in, gl_browser):
    """open3d(html) -> (page, has_webgl): the page opened with the draw counter."""
    kind, context = gl_browser

    def open_page(html, name="chart3d.html"):
        holder = chart_in(context)
        holder.page.add_init_script(COUNTER)
        page = holder.open(html, name)
        webgl = page.evaluate("() => !!document.createElement('canvas').getContext('webgl')")
        if kind == "no-webgl":
            assert not webgl
        return page, webgl

    open_page.kind = kind
    return open_page


def scatter(**request):
    return tarnwick._tarn_call("build_scatter3d_chart", json.dumps(request))


def write_page(mode, scene="default", extra="", theme=None, **request):
    if not WRITER.exists():
        pytest.skip(f"needs the page writer program {WRITER} (built by the C++ build)")
    out = subprocess.run([str(WRITER), str(mode), scene, extra, *([theme] if theme else [])], input=json.dumps(request).encode(),
                         capture_output=True, check=True)
    return out.stdout.decode()


def origin(page):
    box = page.locator(".c3w").bounding_box()
    return box["x"], box["y"]


def at(page, xy):
    ox, oy = origin(page)
    return ox + xy[0], oy + xy[1]


def tip_class(page):
    return page.evaluate("() => document.querySelector('.c3t').className")


def tip_text(page):
    return page.evaluate("() => document.querySelector('.c3t').textContent")


def calls(page, name):
    return page.evaluate(f"() => window.__calls['{name}'] || 0")


def reset_calls(page):
    page.evaluate("() => { window.__calls = {}; window.__outlined = {}; window.__texts = []; }")


def configure(page, options):
    page.evaluate("(o) => window[Object.keys(window).find(k => k.startsWith('__tw3dCfg_'))](o)", options)


# Five points far apart, in three labelled categories.
PTS = dict(x=[0, 10, 0, 10, 5], y=[0, 0, 10, 10, 5], z=[0, 3, 6, 9, 4.5],
           color_values=[0, 1, 2, 1, 0], color_labels=["north", "south", "east"],
           x_label="east-west", y_label="north-south", z_label="height")


def coords(i):
    return PTS["x"][i], PTS["y"][i], PTS["z"][i]


def hover(page, view, i):
    page.mouse.move(*at(page, view.screen(coords(i))))


def drag(page, start, dx, dy, shift=False):
    """A press, a move in small steps and a last still move (so no inertia is left), a release."""
    x, y = at(page, start)
    page.mouse.move(x, y)
    if shift:
        page.keyboard.down("Shift")
    page.mouse.down()
    page.mouse.move(x + dx, y + dy, steps=8)
    page.mouse.move(x + dx, y + dy)
    page.mouse.up()
    if shift:
        page.keyboard.up("Shift")


# ---- scatter: the two paths ---------------------------------------------------------------

def test_scatter_path_and_tooltip(open3d):
    page, webgl = open3d(scatter(**PTS))
    view = View(PTS["x"], PTS["y"], PTS["z"])
    hover(page, view, 3)
    page.wait_for_timeout(50)
    # Sprites drawn through WebGL are copied over, and hovered as the drawn
    # points are.
    assert (calls(page, "drawImage") >= 1) == webgl
    assert tip_class(page) == "c3t v"
    assert tip_text(page) == "southeast-west: 10.000north-south: 10.000height: 9.000"


def test_tooltip_follows_turn_zoom_and_pan(open3d):
    page, _ = open3d(scatter(**PTS))
    view = View(PTS["x"], PTS["y"], PTS["z"])
    drag(page, (60, 60), 50, 20)
    view.yaw += 0.008 * 50
    view.pitch += 0.008 * 20
    hover(page, view, 1)
    assert tip_class(page) == "c3t v" and tip_text(page).startswith("south")
    page.mouse.wheel(0, 100)
    page.wait_for_timeout(50)
    view.zoom *= 1.08
    hover(page, view, 2)
    assert tip_text(page).startswith("east")
    drag(page, (40, 500), 30, -20, shift=True)
    view.pan_x += 30
    view.pan_y += -20
    hover(page, view, 4)
    assert tip_class(page) == "c3t v" and tip_text(page).startswith("north")
    # A double click brings the first view back.
    page.mouse.dblclick(*at(page, (40, 40)))
    hover(page, View(PTS["x"], PTS["y"], PTS["z"]), 0)
    assert tip_text(page).startswith("north") and "0.000" in tip_text(page)


def test_click_pins_and_escape_unpins(open3d):
    page, _ = open3d(scatter(**PTS))
    view = View(PTS["x"], PTS["y"], PTS["z"])
    x, y = at(page, view.screen(coords(2)))
    page.mouse.click(x, y)
    assert tip_class(page) == "c3t v p"
    page.mouse.move(*at(page, (20, 20)))
    assert tip_class(page) == "c3t v p"  # stays while pinned
    page.keyboard.press("Escape")
    assert tip_class(page) == "c3t"
    # 3 px of movement is still a click; 4 px is a turn and pins nothing.
    drag(page, view.screen(coords(2)), 3, 0)
    assert tip_class(page) == "c3t v p"
    page.mouse.click(*at(page, (20, 300)))
    assert tip_class(page) == "c3t"
    drag(page, view.screen(coords(4)), 4, 0)
    assert "p" not in tip_class(page).split()


def test_keys_zoom_reset_and_auto_rotation(open3d):
    page, _ = open3d(scatter(**PTS))
    view = View(PTS["x"], PTS["y"], PTS["z"])
    page.locator(".c3w").hover()
    page.keyboard.press("=")
    view.zoom *= 1.1
    hover(page, view, 3)
    assert tip_text(page).startswith("south")
    page.keyboard.down("ArrowLeft")
    page.wait_for_timeout(200)
    page.keyboard.up("ArrowLeft")
    page.keyboard.press("r")
    hover(page, View(PTS["x"], PTS["y"], PTS["z"]), 1)
    assert tip_text(page).startswith("south")
    reset_calls(page)
    page.keyboard.press(" ")
    page.wait_for_timeout(100)
    assert "\u27f3 auto" in page.evaluate("() => window.__texts")
    assert page.evaluate("() => window.scrollY") == 0
    page.keyboard.press(" ")


def test_two_finger_pinch_zooms(open3d):
    page, _ = open3d(scatter(**PTS))
    ox, oy = origin(page)
    page.evaluate("""([ox, oy]) => {
      const el = document.querySelector('.c3w');
      const t = (id, x, y) => new Touch({identifier: id, target: el, clientX: ox + x, clientY: oy + y});
      const send = (type, list) => el.dispatchEvent(new TouchEvent(type, {touches: list, changedTouches: list,
                                                                    cancelable: true, bubbles: true}));
      send('touchstart', [t(1, 350, 280), t(2, 550, 280)]);
      send('touchmove', [t(1, 400, 280), t(2, 500, 280)]);
      send('touchend', []);
    }""", [ox, oy])
    view = View(PTS["x"], PTS["y"], PTS["z"])
    view.zoom = 2.0  # fingers drawn to half their distance: the eye goes twice as far
    hover(page, view, 3)
    assert tip_text(page).startswith("south")


def test_legend_export_and_hidden_category(open3d, artifacts):
    page, webgl = open3d(scatter(title="Five points", **PTS))
    assert not page.locator(".c3x").is_visible()
    configure(page, {"legend": True, "exportBtn": True, "titleColor": "#ff0000"})
    assert page.locator(".c3x").is_visible()
    page.screenshot(path=str(artifacts / f"3d_legend_{open3d.kind}.png"))
    reset_calls(page)
    # Row 1 ("south") of the legend at the right: click it, its points go.
    page.mouse.click(*at(page, (W - 150 + 30, 36 + 7 + 22)))
    view = View(PTS["x"], PTS["y"], PTS["z"])
    if webgl:  # the sprites are rebuilt from the points still visible
        assert page.evaluate("() => window.__sprites") == 3
    hover(page, view, 1)
    assert tip_class(page) == "c3t"
    hover(page, view, 0)
    assert tip_text(page).startswith("north")
    page.mouse.click(*at(page, (W - 150 + 30, 36 + 7 + 22)))
    if webgl:
        assert page.evaluate("() => window.__sprites") == 5
    hover(page, view, 1)
    assert tip_text(page).startswith("south")
    with page.expect_download() as download:
        page.locator(".c3x").click()
    assert download.value.suggested_filename == "Five points.png"


def test_export_name_without_title(open3d):
    page, _ = open3d(scatter(**PTS))
    configure(page, {"exportBtn": True})
    with page.expect_download() as download:
        page.locator(".c3x").click()
    assert download.value.suggested_filename == "tarn-chart-3d.png"


@pytest.mark.parametrize("background, corner", [("#ffffff", [255, 255, 255, 255]), (None, [0, 0, 0, 0]),
                                                 ("#0e1117", None)])
def test_backgrounds(open3d, background, corner):
    request = dict(PTS, **({"background": background} if background else {}))
    page, _ = open3d(scatter(**request))
    pixel = page.evaluate("() => Array.from(document.querySelector('canvas').getContext('2d')"
                          ".getImageData(1, 1, 1, 1).data)")
    if corner is None:  # the dark gradient
        assert pixel[3] == 255 and max(pixel[:3]) < 40
    else:
        assert pixel == corner


def test_hostile_texts_stay_text(open3d):
    labels = ["<img src=x onerror=alert(1)>", "</script><b>bold</b>", "it's \"quoted\"\nline"]
    page, _ = open3d(scatter(title="</script><i>t</i>", **dict(PTS, color_labels=labels,
                                                                x_label="<b>x</b>")))
    assert page.evaluate("() => document.querySelectorAll('.c3t img, .c3t i, .c3t b b').length") == 0
    hover(page, View(PTS["x"], PTS["y"], PTS["z"]), 0)
    assert tip_text(page).startswith("<img src=x onerror=alert(1)><b>x</b>:")


# ---- every mode and scene -----------------------------------------------------------------

GRID = [(i, j) for i in range(5) for j in range(4)]
SURFACE = dict(x=[i for i, _ in GRID], y=[j for _, j in GRID], z=[(i * j) % 7 + 1 for i, j in GRID],
               color_values=[i % 3 for i, _ in GRID], color_labels=["a", "b", "c"])


OHLC = dict(x=[10, 14, 8, 12, 12, 13, 9, 9.5, 9.5, 15, 9, 14], y=[0] * 12, z=[0] * 12)
RINGS = dict(x=list(range(9)), y=[0, 0, 0, 1, 1, 1, 2, 2, 2], z=[3, 2, 1, 2, 2, 1, 1, 1, 1], color_values=list(range(9)))
GLOBE = dict(x=[0, 30, -60, 100], y=[0, 45, -20, 10], z=[1, 5, 3, 8])
MAP = "var MAP=[[2000,2000,4000,2000,4000,5000,2000,5000],[1,2]];"
MESH = "var TI=[0,1,4,1,5,4,1,2,5,99,0,1];"


@pytest.mark.parametrize("mode, extra, request_", [
    (0, "", SURFACE),
    (1, "", SURFACE),
    (2, "", SURFACE),
    (3, "var RG=0.5;", SURFACE),
    (4, "", SURFACE),
    (5, "", SURFACE),
    (6, "", SURFACE),
    (7, "", SURFACE),
    (8, "", SURFACE),
    (9, "", SURFACE),
    (10, "", OHLC),
    (11, "", SURFACE),
    (12, "", SURFACE),
    (13, "", RINGS),
    (14, "", SURFACE),
    (15, MAP, GLOBE),
    (15, "", GLOBE),
    (16, "var S=[0,0.5,1,0.2];", SURFACE),
    (17, MESH, SURFACE),
    (17, MESH + "var WIRE=true;", SURFACE),
    (42, "", SURFACE),  # an unknown mode draws the frame only
])
def test_every_mode_draws_without_error(open3d, artifacts, mode, extra, request_):
    page, webgl = open3d(write_page(mode, "default", extra, **request_))
    page.screenshot(path=str(artifacts / f"3d_mode{mode}_{open3d.kind}_{len(extra)}.png"))
    axes = calls(page, "fillText") > 6  # tick labels and axis titles besides the help line
    assert axes == (mode not in (7, 12, 13, 15))


def picked_title(page, xy):
    page.mouse.move(*at(page, xy))
    return tip_text(page) if tip_class(page) == "c3t v" else None


def test_mode_edge_cases(open3d):
    # One visible point on a line draws no segment yet can be hovered.
    page, _ = open3d(write_page(2, "default", "", x=[1], y=[2], z=[3]))
    assert calls(page, "stroke") == page.evaluate("() => Object.values(window.__outlined).reduce((a, b) => a + b, 0)")
    assert picked_title(page, View([1], [2], [3]).screen((1, 2, 3))) == "Point 1: 1.000: 2.000Z: 3.000"
    # A pie whose values are all zero draws no slice; with six values, candles count whole quadruples.
    page, _ = open3d(write_page(7, "default", "", x=[1, 2], y=[1, 2], z=[0, 0]))
    assert page.evaluate("() => window.__outlined['rgba(255, 255, 255, 0.15)'] || 0") == 0
    page, _ = open3d(write_page(10, "default", "", x=[10, 14, 8, 12, 5, 6], y=[0] * 6, z=[0] * 6))
    assert page.evaluate("() => window.__outlined['rgba(255, 255, 255, 0.1)']") == 1


def test_candle_tooltip_describes_its_first_value(open3d):
    # Candle 1 of three stands at x = 0; its body top is its open, 12, on X's own scale (8 to 15).
    page, _ = open3d(write_page(10, "default", "", **OHLC))
    view = View(OHLC["x"], OHLC["y"], OHLC["z"])
    top = view.project((0, 0, -0.5 + 0.7 * (12 - 8) / 7))
    assert picked_title(page, top) == "Point 5: 12.000: 0.000Z: 0.000"


def test_ribbon_tooltip_describes_the_middle_point(open3d):
    # Mode 5 with one group of three points: its pick stands for the middle point (x = 1).
    request = dict(x=[0, 1, 2], y=[0, 0, 0], z=[1, 3, 2])
    page, _ = open3d(write_page(5, "default", "", **request))
    view = View(request["x"], request["y"], request["z"])
    # The front curve of the single ribbon lies 0.14 in front of the group's y (thickness 0.28).
    assert picked_title(page, view.project((0, -0.5 + 0.14, 0.5))) == "Point 2: 1.000: 0.000Z: 3.000"


@pytest.mark.parametrize("request_", [
    dict(x=[1, 1, 1], y=[2, 2, 2], z=[3, 3, 3]),  # all coordinates equal
    dict(x=[1], y=[2], z=[3]),                    # one point
    dict(x=[1, 2], y=[2, 3], z=[3, 4], color_labels=[]),
])
@pytest.mark.parametrize("mode", [*range(18), 99])
def test_degenerate_data_draws_without_error(open3d, mode, request_):
    open3d(write_page(mode, "default", "", **request_))


@pytest.mark.parametrize("width, height", [(0, 0), (-100, -50), (900, 0), (1, 1), (100000, 560)])
def test_odd_page_sizes_draw_without_error(open3d, width, height):
    for mode in (0, 7, 12, 13, 15):
        open3d(write_page(mode, "default", "", x=[1, 2, 3], y=[1, 2, 3], z=[1, 2, 3], width=width, height=height,
                          background="#0e1117"))


# Outlines of one bar: three faces of a cuboid, two of a tower.
@pytest.mark.parametrize("scene, mode, outline, bars", [
    ("terrain", 0, "rgba(0, 0, 0, 0.18)", 784),
    ("terrain", 7, "rgba(0, 0, 0, 0.18)", 784),
    ("tower", 2, "rgba(0, 0, 0, 0.15)", 225),
    ("radial", 1, "rgba(0, 0, 0, 0.18)", 432),
    ("podium", 4, "rgba(0, 0, 0, 0.18)", 676),
])
def test_scenes_draw_their_grid_and_no_tooltip(open3d, artifacts, scene, mode, outline, bars):
    page, _ = open3d(write_page(mode, scene, "", **SURFACE))
    page.screenshot(path=str(artifacts / f"3d_scene_{scene}_mode{mode}_{open3d.kind}.png"))
    faces = 2 if scene == "tower" else 3
    assert page.evaluate(f"() => window.__outlined['{outline}']") == faces * bars
    view = View(SURFACE["x"], SURFACE["y"], SURFACE["z"])
    page.mouse.move(*at(page, view.screen((2, 2, SURFACE["z"][10]))))
    assert tip_class(page) == "c3t"


def test_bar_blocks_replace_the_mode(open3d, artifacts):
    extra = ("var BN=3,BX=[0,1,2],BY=[0,0,1],BZ0=[0,0,0],BZ1=[1,2,3],BHW=[0.3,0.3,0.3],"
             "BHD=[0.3,0.3,0.3],BCI=[0,1,2];")
    page, _ = open3d(write_page(0, "default", extra, **SURFACE))
    page.screenshot(path=str(artifacts / f"3d_bar_blocks_{open3d.kind}.png"))
    assert page.evaluate("() => window.__outlined['rgba(0, 0, 0, 0.18)']") == 3 * 3
    assert calls(page, "drawImage") == 0
    page, _ = open3d(write_page(0, "terrain", extra, **SURFACE))
    assert page.evaluate("() => window.__outlined['rgba(0, 0, 0, 0.18)']") == 3 * 784


def test_extra_declarations_reach_the_frame(open3d):
    # The extra declarations come before the viewer, yet their handlers can change RG and call R.
    extra = "var RG=1;window.__slide=function(v){RG=v;R();};"
    page, _ = open3d(write_page(3, "default", extra, **SURFACE))
    reset_calls(page)
    page.evaluate("() => window.__slide(2)")
    assert calls(page, "fillText") > 0


@pytest.mark.parametrize("theme", ["deluxe", "cosmic"])
def test_chart_theme_on_a_3d_page(open3d, artifacts, theme):
    page, _ = open3d(write_page(1, "default", "", theme, **SURFACE))
    page.screenshot(path=str(artifacts / f"3d_theme_{theme}_{open3d.kind}.png"))
    styles = page.evaluate("() => { const w = document.querySelector('.c3w'); const c = w.querySelector('canvas');"
                           " return [getComputedStyle(w).boxShadow, getComputedStyle(c).filter]; }")
    assert styles[0] != "none" and styles[1] != "none"


def test_pitch_and_zoom_stay_within_their_limits(open3d):
    page, _ = open3d(scatter(**PTS))
    page.mouse.move(*at(page, (450, 280)))
    for _ in range(60):
        page.mouse.wheel(0, 100)
    drag(page, (450, 100), 0, 400)  # 3.2 rad of pitch asked for
    page.wait_for_timeout(50)
    view = View(PTS["x"], PTS["y"], PTS["z"])
    view.zoom, view.pitch = 5.0, 1.47
    hover(page, view, 3)
    assert tip_text(page).startswith("south")


# ---- request options and chart methods on pages of the scatter builder ----------------------

LEGEND_ROW_SOUTH = (W - 150 + 30, 36 + 7 + 22)


def test_request_options_reach_the_viewer(open3d, artifacts):
    page, webgl = open3d(scatter(title="Five points", legend_position="right", title_color="#ff0000",
                                 export_button=True, **PTS))
    page.screenshot(path=str(artifacts / f"3d_request_options_{open3d.kind}.png"))
    assert page.evaluate("() => window.__textFill['Five points']") == "#ff0000"
    assert page.evaluate("() => window.__texts").count("south") >= 1  # a legend row
    view = View(PTS["x"], PTS["y"], PTS["z"])
    page.mouse.click(*at(page, LEGEND_ROW_SOUTH))
    if webgl:
        assert page.evaluate("() => window.__sprites") == 3
    hover(page, view, 1)
    assert tip_class(page) == "c3t"
    hover(page, view, 3)
    assert tip_class(page) == "c3t"
    hover(page, view, 0)
    assert tip_text(page).startswith("north")
    with page.expect_download() as download:
        page.locator(".c3x").click()
    assert download.value.suggested_filename == "Five points.png"


def test_without_options_the_viewer_keeps_its_defaults(open3d):
    page, _ = open3d(scatter(title="Five points", **PTS))
    assert page.evaluate("() => window.__textFill['Five points']") == "#ffffff"
    assert "south" not in page.evaluate("() => window.__texts")
    assert not page.locator(".c3x").is_visible()


def test_title_colour_method(open3d):
    page, _ = open3d(str(tarnwick.Chart(scatter(title="Five points", **PTS)).title_color("#00ff00")))
    assert page.evaluate("() => window.__textFill['Five points']") == "#00ff00"


@pytest.mark.parametrize("how, yaw, pitch", [
    (lambda: str(tarnwick.Chart(scatter(**PTS)).orient3d("top")), 0.785, 1.48),
    (lambda: str(tarnwick.Chart(scatter(**PTS)).tilt3d("front")), 0.05, 0.18),
    (lambda: scatter(orientation3d="horizontal", **PTS), 0.785, 0.08),
    (lambda: scatter(orientation3d="fr_flat", **PTS), 0.05, 0.18),
])
def test_orientation_turns_the_camera(open3d, how, yaw, pitch):
    page, _ = open3d(how())
    view = View(PTS["x"], PTS["y"], PTS["z"])
    view.yaw, view.pitch = yaw, pitch
    # Every point the projection puts inside the picture shows its own tooltip there.
    shown = [i for i in range(5) if (xy := view.screen(coords(i))) and 0 < xy[0] < W and 0 < xy[1] < H]
    assert len(shown) >= 4
    for i in shown:
        hover(page, view, i)
        name = PTS["color_labels"][PTS["color_values"][i]]
        assert tip_class(page) == "c3t v" and tip_text(page).startswith(name + "east-west: " + f"{coords(i)[0]:.3f}")


COLOUR_BAR = "div[style*='0 0 0 1px rgba(255,255,255,.15);z-index:50']"


@pytest.mark.parametrize("how, side", [
    (lambda: scatter(scene="terrain", **PTS), "right"),
    (lambda: scatter(scene="mountain", colorbar_position="left", **PTS), "left"),
    (lambda: scatter(colorbar_position="bottom", **PTS), "bottom"),
    (lambda: str(tarnwick.Chart(scatter(**PTS)).colorbar("top")), "top"),
    (lambda: str(tarnwick.Chart(scatter(scene="terrain", **PTS)).colorbar("top")), "right"),  # one strip a page
    (lambda: scatter(**PTS), None),
    (lambda: scatter(scene="tower", **PTS), None),
])
def test_colour_bar_on_a_3d_page(open3d, artifacts, how, side):
    page, _ = open3d(how())
    strip = page.locator(COLOUR_BAR)
    if side is None:
        assert strip.count() == 0
        return
    assert strip.count() == 1
    page.screenshot(path=str(artifacts / f"3d_colour_bar_{side}_{open3d.kind}.png"))
    box, frame = strip.bounding_box(), page.locator(".c3w").bounding_box()
    centre = (box["x"] + box["width"] / 2 - frame["x"], box["y"] + box["height"] / 2 - frame["y"])
    near = {"right": centre[0] > W - 40, "left": centre[0] < 40, "top": centre[1] < 40, "bottom": centre[1] > H - 40}
    assert near[side], (side, centre)
    assert strip.inner_text().split() in (["0.00", "9.00"], ["9.00", "0.00"])
