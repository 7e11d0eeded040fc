"""The fast canvas pages in Chromium, used as a person would: the canvas point
page (hover, wheel zoom, drag, reset, touch, live delta), the canvas scatter
page (tooltip rule, legend, colours), the compact bar page and its hook, the
hover grid on its own, and the firehose stream with and without WebGL2."""
import base64
import re
import struct

import numpy as np
import pytest

import tarnwick

call_fast = tarnwick._tarn_call_fast

PL, PT = 56, 36  # plot box corner of every canvas page


@pytest.fixture(scope="module")
def en_us(launch_browser):
    # The canvas tooltip formats numbers with toLocaleString.
    return launch_browser("--disable-gpu", "--lang=en-US", locale="en-US")


@pytest.fixture
def canvas_chart(chart_in, en_us):
    return chart_in(en_us)


@pytest.fixture
def still_canvas_chart(still_chart_in):
    """A canvas page whose clock the test moves (see `still_chart_in`)."""
    return still_chart_in("--lang=en-US", locale="en-US")


def page_id(html, prefix):
    return re.search(prefix + r"(\d+)", html).group(1)


def b64_of(fmt, values):
    return base64.b64encode(struct.pack("<%d%s" % (len(values), fmt), *values)).decode()


def canvas_image(page):
    return page.evaluate("() => document.querySelector('canvas').toDataURL()")


def canvas_origin(page):
    box = page.locator("canvas").first.bounding_box()
    return box["x"], box["y"]


def tip(page):
    """Text and opacity (as set by the page; it fades in) of the tooltip element."""
    return page.evaluate(
        "() => { const t = document.querySelector('[id^=twtip]');"
        " return [t.textContent, t.style.opacity]; }")


def wait_tip(page, shown):
    page.wait_for_function(
        "(shown) => document.querySelector('[id^=twtip]').style.opacity === (shown ? '1' : '0')", arg=shown)


# ---- canvas point page ---------------------------------------------------------------------

# 3,000 points piled on the origin, one at the far corner (which sets the
# extents to 100 x 50) and one alone in the middle of the plot, index 3001:
# it packs to pixel (412, 208) of the 824 x 416 plot.
LONELY = 3001


def line_page():
    x = np.zeros(3002)
    y = np.zeros(3002)
    x[3000], y[3000] = 100.0, 50.0
    x[LONELY], y[LONELY] = 50.0, 25.0
    return call_fast("build_line_chart", "Points", x=x, values=y)


def open_line(canvas_chart):
    html = line_page()
    page = canvas_chart.open(html)
    return page, html


def test_hover_shows_the_nearest_point_and_hides_outside(canvas_chart):
    page, _ = open_line(canvas_chart)
    ox, oy = canvas_origin(page)
    page.mouse.move(ox + PL + 415, oy + PT + 205)
    wait_tip(page, True)
    assert tip(page)[0] == "50, 25"
    # Values of 1000 and more come with the browser's digit grouping.
    page.mouse.move(ox + 20, oy + PT + 100)  # left of the plot box
    wait_tip(page, False)


def test_wheel_zoom_stops_at_both_limits_and_double_click_restores(canvas_chart):
    page, _ = open_line(canvas_chart)
    ox, oy = canvas_origin(page)
    start = canvas_image(page)
    page.mouse.move(ox + PL + 300, oy + PT + 200)
    for _ in range(40):  # 1.18^40 is far beyond 200
        page.mouse.wheel(0, -100)
    at_limit = canvas_image(page)
    assert at_limit != start
    page.mouse.wheel(0, -100)
    assert canvas_image(page) == at_limit  # held at 200x
    for _ in range(80):
        page.mouse.wheel(0, 100)
    assert canvas_image(page) == start  # held at 1x, where it started
    page.mouse.wheel(0, -100)
    page.mouse.dblclick(ox + PL + 10, oy + PT + 10)
    assert canvas_image(page) == start


def test_zoomed_hover_finds_the_point_where_it_is_drawn(canvas_chart):
    page, _ = open_line(canvas_chart)
    ox, oy = canvas_origin(page)
    mx, my = PL + 200, PT + 100
    page.mouse.move(ox + mx, oy + my)
    page.mouse.wheel(0, -100)  # one step: scale 1.18 about the pointer
    scale = 1.18
    off_x = mx - PL - (mx - PL) * scale
    off_y = my - PT - (my - PT) * scale
    sx = PL + off_x + 412 * scale
    sy = PT + off_y + 208 * scale
    page.mouse.move(ox + sx + 1, oy + sy + 1)
    wait_tip(page, True)
    assert tip(page)[0] == "50, 25"


def test_drag_pans_and_double_click_restores(canvas_chart):
    page, _ = open_line(canvas_chart)
    ox, oy = canvas_origin(page)
    start = canvas_image(page)
    page.mouse.move(ox + 400, oy + 200)
    page.mouse.down()
    page.mouse.move(ox + 480, oy + 260, steps=4)
    page.mouse.up()
    panned = canvas_image(page)
    assert panned != start
    assert tip(page)[1] == "0"
    page.mouse.dblclick(ox + 300, oy + 300)
    assert canvas_image(page) == start


def test_live_delta_moves_a_point_and_the_next_hover_finds_it(canvas_chart):
    page, html = open_line(canvas_chart)
    ox, oy = canvas_origin(page)
    before = canvas_image(page)
    pid = page_id(html, "twcv")
    # Point LONELY to pixel (206, 104): 25 along x, 37.5 up.
    page.evaluate("([name, i, p]) => window[name](i, p)",
                  [f"tw_push_{pid}", b64_of("I", [LONELY]), b64_of("h", [206, 104])])
    assert canvas_image(page) != before
    page.mouse.move(ox + PL + 207, oy + PT + 103)
    wait_tip(page, True)
    assert tip(page)[0] == "25, 37.5"
    # Nothing is left where the point was.
    page.mouse.move(ox + PL + 412, oy + PT + 208)
    page.wait_for_function("() => !document.querySelector('[id^=twtip]').textContent.startsWith('50,')")


def touch(cdp, kind, points):
    cdp.send("Input.dispatchTouchEvent", {
        "type": kind,
        "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)],
    })


def test_pinch_zooms_and_double_tap_restores(still_canvas_chart):
    page, _ = open_line(still_canvas_chart)
    ox, oy = canvas_origin(page)
    cdp = page.context.new_cdp_session(page)
    cdp.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    start = canvas_image(page)
    cx, cy = ox + PL + 300, oy + PT + 200
    touch(cdp, "touchStart", [(cx - 20, cy), (cx + 20, cy)])
    for spread in (40, 60, 80):
        touch(cdp, "touchMove", [(cx - spread, cy), (cx + spread, cy)])
    touch(cdp, "touchEnd", [])
    assert canvas_image(page) != start
    # Two taps 100 ms apart, by the page's clock: a double tap.
    touch(cdp, "touchStart", [(cx, cy)])
    touch(cdp, "touchEnd", [])
    page.clock.run_for(100)
    touch(cdp, "touchStart", [(cx, cy)])
    touch(cdp, "touchEnd", [])
    assert canvas_image(page) == start
    # A single tap on a point, well after the last one, shows its values.
    page.clock.run_for(400)
    touch(cdp, "touchStart", [(ox + PL + 413, oy + PT + 209)])
    touch(cdp, "touchEnd", [])
    wait_tip(page, True)
    assert tip(page)[0] == "50, 25"


def test_taps_further_apart_than_a_double_tap_do_not_restore(still_canvas_chart):
    page, _ = open_line(still_canvas_chart)
    ox, oy = canvas_origin(page)
    cdp = page.context.new_cdp_session(page)
    cdp.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.mouse.move(ox + PL + 300, oy + PT + 200)
    page.mouse.wheel(0, -100)
    zoomed = canvas_image(page)
    for _ in range(2):
        touch(cdp, "touchStart", [(ox + PL + 300, oy + PT + 200)])
        touch(cdp, "touchEnd", [])
        page.clock.run_for(400)
    assert canvas_image(page) == zoomed


# ---- canvas scatter page ----------------------------------------------------------------

def scatter_page(**kw):
    # Extents 0..100 on both axes; the point (50, 50) packs to (412, 208) of
    # the 824 x 416 plot; the rest pile up on the origin.
    x = np.zeros(3003)
    y = np.zeros(3003)
    x[1], y[1] = 100.0, 100.0
    x[2], y[2] = 50.0, 50.0
    return call_fast("scatter", "S", x=x, values=y, **kw)


@pytest.mark.parametrize("away,shown", [(20, True), (21, False)])
def test_scatter_tooltip_within_20_pixels(still_canvas_chart, away, shown):
    page = still_canvas_chart.open(scatter_page())
    ox, oy = canvas_origin(page)
    page.mouse.move(ox + PL + 412 + away, oy + PT + 208)
    page.clock.run_for(100)  # the tooltip waits 60 ms for the pointer to rest
    text, opacity = tip(page)
    assert opacity == ("1" if shown else "0")
    if shown:
        assert text == "x: 50.00\u00a0\u00a0y: 50.00"


def test_scatter_tooltip_stays_hidden_once_the_pointer_left(still_canvas_chart):
    # A pending tooltip must not appear after the pointer has left the plot
    # or the canvas within its 60 ms wait.
    page = still_canvas_chart.open(scatter_page())
    ox, oy = canvas_origin(page)
    for away in ((ox + 10, oy + PT + 208), (ox + PL + 412, oy + 700)):
        page.mouse.move(ox + PL + 412, oy + PT + 208)
        page.mouse.move(*away)
        page.clock.run_for(100)
        assert tip(page)[1] == "0"


def test_scatter_tooltip_turns_left_at_the_right_edge(canvas_chart):
    page = canvas_chart.open(scatter_page())
    ox, oy = canvas_origin(page)
    page.mouse.move(ox + PL + 412, oy + PT + 208)
    wait_tip(page, True)
    assert page.evaluate("() => document.querySelector('[id^=twtip]').style.left") == f"{PL + 412 + 12}px"
    page.mouse.move(ox + PL + 824 - 2, oy + PT + 2)  # the corner point (100, 100)
    page.wait_for_function("() => document.querySelector('[id^=twtip]').style.left === '710px'")
    assert page.evaluate("() => document.querySelector('[id^=twtip]').style.top") == "8px"


def pixel(page, x, y):
    return page.evaluate(
        "([x, y]) => Array.from(document.querySelector('canvas').getContext('2d')"
        ".getImageData(x, y, 1, 1).data.slice(0, 3))", [x, y])


GROUP_COLOURS = {"a": [0x63, 0x6E, 0xFA], "b": [0xEF, 0x55, 0x3B], "c": [0x00, 0xCC, 0x96]}


def grouped_page():
    # Three groups far apart; grouped plots are 654 wide (the legend keeps 170).
    # Group a at (10, 10), b at (50, 50), c at (90, 90); extents 0..100.
    n = 3003
    x = np.zeros(n)
    y = np.zeros(n)
    names = ["a"] * n
    x[1], y[1], names[1] = 100.0, 100.0, "a"
    for i, (v, g) in enumerate([(10.0, "a"), (50.0, "b"), (90.0, "c")]):
        x[2 + i] = y[2 + i] = v
        names[2 + i] = g
    return call_fast("scatter", "G", x=x, values=y, categories=names)


def spot(v):
    """Canvas position of the point (v, v) on the grouped page (plot 654 x 416)."""
    return PL + int(v * 654 / 100), PT + int(416 - v * 416 / 100)


def test_legend_toggles_groups_and_every_group_keeps_its_colour(still_canvas_chart):
    html = grouped_page()
    page = still_canvas_chart.open(html)
    ox, oy = canvas_origin(page)
    spots = {"a": spot(10), "b": spot(50), "c": spot(90)}
    for g, (px, py) in spots.items():
        assert pixel(page, px, py) == GROUP_COLOURS[g]
    # A hover builds the hover grid; later repaints must still find the colours.
    page.mouse.move(ox + spots["b"][0], oy + spots["b"][1])
    page.clock.run_for(100)  # past the pointer's rest
    wait_tip(page, True)
    assert tip(page)[0].endswith("b")  # the group name, as text
    legend_b = (654 + 70, 44 + 22 + 9)  # inside the second hit box
    page.mouse.click(ox + legend_b[0], oy + legend_b[1])
    assert pixel(page, *spots["b"]) == [255, 255, 255]
    page.mouse.move(ox + spots["b"][0], oy + spots["b"][1] + 1)
    page.clock.run_for(100)
    assert tip(page)[1] == "0"  # a hidden group is not found either
    page.mouse.click(ox + legend_b[0], oy + legend_b[1])
    for g, (px, py) in spots.items():
        assert pixel(page, px, py) == GROUP_COLOURS[g]
    # A live update moves a point of the first group; every group keeps its colour.
    pid = page_id(html, "twcv")
    page.evaluate("([name, i, p]) => window[name](i, p)", [f"tw_push_{pid}", b64_of("I", [0]), b64_of("h", [300, 300])])
    assert pixel(page, PL + 300, PT + 300) == GROUP_COLOURS["a"]
    for g, (px, py) in spots.items():
        assert pixel(page, px, py) == GROUP_COLOURS[g]


def test_group_names_reach_the_tooltip_as_text(canvas_chart):
    n = 3003
    x = np.zeros(n)
    x[1] = 100.0
    x[2] = 50.0
    name = "<i>it</i>&amp;"
    page = canvas_chart.open(call_fast("scatter", x=x, values=x, categories=["a", "a", name] + ["a"] * (n - 3)))
    ox, oy = canvas_origin(page)
    page.mouse.move(ox + spot(50)[0], oy + spot(50)[1])
    wait_tip(page, True)
    assert tip(page)[0].endswith(name)
    assert page.evaluate("() => document.querySelector('[id^=twtip] i')") is None


def test_click_between_legend_boxes_does_nothing(canvas_chart):
    page = canvas_chart.open(grouped_page())
    ox, oy = canvas_origin(page)
    before = canvas_image(page)
    page.mouse.click(ox + 654 + 70, oy + 44 + 18 + 2)  # the 4-pixel gap below the first box
    page.mouse.click(ox + 654 + 219, oy + 50)          # right of the boxes
    assert canvas_image(page) == before


# ---- compact bar page ------------------------------------------------------------------

def test_bar_lengths_from_the_packed_series_and_the_hook(canvas_chart):
    values = np.arange(600.0)
    html = call_fast("bar", "B", labels=[f"b{i}" for i in range(600)], values=values)
    page = canvas_chart.open(html)
    heights = page.evaluate("() => Array.from(document.querySelectorAll('rect.bar'), r => +r.getAttribute('height'))")
    ys = page.evaluate("() => Array.from(document.querySelectorAll('rect.bar'), r => +r.getAttribute('y'))")
    assert heights == [int(v * (416 / 599)) for v in values]
    assert ys == [452 - h for h in heights]
    pid = page_id(html, "twbarsvg")
    page.evaluate("(name) => window[name]([5, 9999], [100, 7])", f"tw_apply_{pid}")
    bar5 = page.evaluate("() => { const r = document.querySelectorAll('rect.bar')[5];"
                         " return [r.getAttribute('height'), r.getAttribute('y')]; }")
    assert bar5 == ["100", "352"]


# ---- the hover grid alone -----------------------------------------------------------------

def grid_text(html):
    """The grid text of a canvas point page (point i at PTS[2i], PTS[2i+1])."""
    start = html.index("var GC=Math.min(1024")
    return html[start:html.index("return bi;}", start) + len("return bi;}")]


GRID_TEXT = None


def grid_page(points, pw=100, ph=100):
    global GRID_TEXT
    if GRID_TEXT is None:
        GRID_TEXT = grid_text(line_page())
    flat = ",".join(str(v) for p in points for v in p)
    return (f"<!DOCTYPE html><html><body><script>var N={len(points)},pW={pw},pH={ph};"
            f"var PTS=new Int16Array([{flat}]);{GRID_TEXT}</script></body></html>")


def nearest_by_hand(points, q):
    d = [(x - q[0]) ** 2 + (y - q[1]) ** 2 for x, y in points]
    return d.index(min(d))


SPREAD = [(10, 10), (90, 90), (40, 60), (75, 20), (20, 85), (55, 45), (5, 95), (99, 2), (33, 33)]
FAR = [(1e6, -1e6), (-1e6, 1e6), (-1e6, -1e6), (1e6, 1e6), (50, -1e7), (-3, 40), (250, 60)]


def test_grid_answers_far_queries_like_a_full_scan(canvas_chart):
    page = canvas_chart.open(grid_page(SPREAD))
    got = page.evaluate("(qs) => qs.map(q => nearest(q[0], q[1]))", [list(q) for q in FAR])
    assert got == [nearest_by_hand(SPREAD, q) for q in FAR]


# Eight points make a 2 x 2 grid of 50-pixel cells. Two points equally near the
# query (50, 50): the one in the query's own cell (the bottom right) is met
# first and wins, whatever its index.
FILLER = [(99, 1)] * 6


@pytest.mark.parametrize(
    "points,query,expected",
    [
        ([], (5, 5), -1),
        ([(10, 10)], (50, 50), 0),
        ([(40, 40), (60, 60)] + FILLER, (50, 50), 1),
        ([(60, 60), (40, 40)] + FILLER, (50, 50), 0),
        ([(30, 50), (70, 50)], (50, 50), 0),  # one cell: the lower index
    ],
)
def test_grid_queries_and_ties(canvas_chart, points, query, expected):
    page = canvas_chart.open(grid_page(points))
    assert page.evaluate("([x, y]) => nearest(x, y)", list(query)) == expected


def test_grid_is_built_on_demand_and_a_skip_test_can_exclude_everything(canvas_chart):
    page = canvas_chart.open(grid_page([]))
    assert page.evaluate("() => [nearest(1, 1), GS === null]") == [-1, True]
    skip_all = grid_page([(10, 10), (20, 20)]).replace("var dx=(", "if(true)continue;var dx=(", 1)
    page = canvas_chart.open(skip_all, "skip.html")
    assert page.evaluate("() => nearest(10, 10)") == -1
    # After a point moves to another cell, marking the grid dirty rebuilds it
    # for the next query, which finds the point in its new cell.
    page = canvas_chart.open(grid_page([(10, 10), (90, 90)] + FILLER), "moved.html")
    assert page.evaluate("() => nearest(12, 12)") == 0
    assert page.evaluate("() => { PTS[0] = 95; PTS[1] = 95; GDIRTY = 1; return nearest(96, 96); }") == 0


# ---- firehose ------------------------------------------------------------------------------

@pytest.fixture(scope="module")
def swiftshader(launch_browser):
    return launch_browser("--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--lang=en-US")


@pytest.fixture(scope="module")
def no_webgl(launch_browser):
    return launch_browser("--disable-gpu", "--disable-3d-apis")


def firehose_page():
    return tarnwick._tarn_call("firehose", '{"title":"Stream","capacity":2000,"gridlines":true}')


def assert_fallback(page, pid):
    assert page.locator(f"#twfhlive{pid}").text_content() == "WebGL2 unavailable"
    assert page.evaluate(f"() => [typeof window['tw_push_{pid}'], typeof window['tw_apply_{pid}']]") == [
        "undefined", "undefined"]
    # The 2D frame is drawn: the axis colour at the plot's bottom left corner.
    frame = page.evaluate(f"() => Array.from(document.getElementById('twfhbg{pid}').getContext('2d')"
                          f".getImageData({PL}, {PT + 100}, 1, 1).data.slice(0, 3))")
    assert frame != [255, 255, 255]


def test_firehose_without_webgl2_shows_its_fallback(chart_in, no_webgl):
    html = firehose_page()
    page = chart_in(no_webgl).open(html)
    assert_fallback(page, page_id(html, "twfhbg"))


def test_firehose_draws_pushed_samples(chart_in, swiftshader):
    html = firehose_page()
    pid = page_id(html, "twfhbg")
    page = chart_in(swiftshader).open(html)
    if not page.evaluate("() => !!document.createElement('canvas').getContext('webgl2')"):
        assert_fallback(page, pid)
        pytest.skip("this Chromium offers no WebGL2 even with SwiftShader; the fallback page was checked")
    # 3,000 samples into 2,000 slots, every one half way up the 216-pixel plot.
    page.evaluate("([name, i, v]) => window[name](i, v)",
                  [f"tw_push_{pid}", b64_of("I", list(range(3000))), b64_of("h", [108] * 3000)])
    page.wait_for_function(f"() => document.getElementById('twfhlive{pid}').textContent === 'n=3000'")
    # Read the drawn frame right after the page's own frame callback.
    drawn = page.evaluate(f"""() => new Promise(done => requestAnimationFrame(() => {{
        const gl = document.getElementById('twfhgl{pid}').getContext('webgl2');
        const px = new Uint8Array(4 * 40);
        gl.readPixels(56 + 400, 300 - 36 - 108 - 20, 1, 40, gl.RGBA, gl.UNSIGNED_BYTE, px);
        done(Array.from(px));
    }}))""")
    alphas = drawn[3::4]
    assert max(alphas) > 0, "no line drawn in the column at the middle of the plot"
    row = alphas.index(max(alphas))
    assert abs(row - 20) <= 2  # at half height
