"""Methods that style the chart's wrapper, place the colour bar on the chart,
and a dark background under definitions other methods added, checked by what
the browser computes after the page script has run."""
import io

import pytest
from PIL import Image

import tarnwick
from browser_pages import build

BAR = {"labels": ["a", "b", "c", "d"], "values": [1, 2, 3, 10]}


def bar_chart():
    return tarnwick.Chart(build("bar", BAR))


def wrapper_style(page, *props):
    return page.evaluate("""(props) => {
        const wrap = document.querySelector('svg').closest('div');
        const style = getComputedStyle(wrap);
        return props.map(p => style.getPropertyValue(p));
    }""", list(props))


@pytest.mark.parametrize("calls, props, expected", [
    ([("set_padding", (30,))], ["padding-top", "padding-left"], ["30px", "30px"]),
    ([("border_radius", (40,))], ["border-top-left-radius"], ["40px"]),
    ([("set_margin", (20,))], ["margin-top", "padding-top"], ["0px", "0px"]),
    ([("void_bg", ())], ["background-color"], ["rgb(7, 9, 15)"]),
    ([("set_padding", (12,)), ("border_radius", (24,))], ["padding-top", "border-top-left-radius"], ["12px", "24px"]),
    ([("border_radius", (24,)), ("set_padding", (12,))], ["padding-top", "border-top-left-radius"], ["12px", "24px"]),
])
def test_wrapper_styles_reach_the_wrapper_after_the_page_script(chart, calls, props, expected):
    c = bar_chart()
    for name, args in calls:
        c = getattr(c, name)(*args)
    page = chart.open(str(c))
    assert page.evaluate("document.querySelector('[id^=\"twp\"]')") is None  # the script took the id away
    assert wrapper_style(page, *props) == expected


def test_wrapper_styles_inside_embedded_frames(chart):
    page = chart.open(str(bar_chart().hstack(bar_chart()).set_padding(30).border_radius(40)))
    frames = [f for f in page.frames if f != page.main_frame]
    assert len(frames) == 2
    for frame in frames:
        frame.wait_for_function("document.querySelector('svg') !== null")
        assert wrapper_style(frame, "padding-top", "border-top-left-radius") == ["30px", "40px"]


def boxes(page):
    return page.evaluate("""() => {
        const strip = [...document.querySelectorAll('div')].find(d => d.style.zIndex === '50');
        const svg = document.querySelector('svg');
        const r = b => { const x = b.getBoundingClientRect(); return [x.left, x.top, x.right, x.bottom]; };
        return [r(strip), r(svg)];
    }""")


@pytest.mark.parametrize("size", [{"width": 1100, "height": 1000}, {"width": 1600, "height": 700}])
@pytest.mark.parametrize("method", ["colorbar", "heatify"])
def test_colour_bar_stands_on_the_chart(chart, size, method):
    chart.page.set_viewport_size(size)
    page = chart.open(str(getattr(bar_chart(), method)("right")))
    strip, svg = boxes(page)
    assert svg[0] <= strip[0] and strip[2] <= svg[2] and svg[1] <= strip[1] and strip[3] <= svg[3]
    # Its stated offset is measured from the chart's right edge.
    assert abs((svg[2] - strip[2]) - 10) < 1.5


def test_colour_bar_from_the_request_option(chart):
    page = chart.open(build("bar", {**BAR, "colorbar_position": "left"}))
    strip, svg = boxes(page)
    assert abs((strip[0] - svg[0]) - 10) < 1.5


def test_colour_bar_in_a_notebook_style_frame(chart):
    html = str(bar_chart().colorbar("bottom"))
    srcdoc = html.replace("&", "&amp;").replace('"', "&quot;")
    host = f'<html><body style="margin:0"><iframe style="width:980px;height:620px;border:0" srcdoc="{srcdoc}"></iframe></body></html>'
    page = chart.open(host, name="host.html")
    frame = page.frames[-1]
    frame.wait_for_function("document.querySelector('svg') !== null")
    strip, svg = boxes(frame)
    assert svg[1] <= strip[1] and strip[3] <= svg[3] and abs((svg[3] - strip[3]) - 10) < 1.5


def wide_value_pages():
    """A 2D and a 3D page whose value labels are long texts (-1234.50, 25000.25)."""
    bar = build("bar", {"labels": ["a", "b", "c"], "values": [-1234.5, 300, 25000.25]})
    scatter3d = build("build_scatter3d_chart", {"x": [0, 10, 5], "y": [0, 10, 5], "z": [-1234.5, 300, 25000.25]})
    return {"2d": bar, "3d": scatter3d}


# The labels are the strip's whole message: at every edge they stand wholly
# inside the box that clips the strip (the chart's wrapper, the 3D container).
@pytest.mark.parametrize("kind", ["2d", "3d"])
@pytest.mark.parametrize("method", ["colorbar", "heatify"])
@pytest.mark.parametrize("position", ["right", "left", "top", "bottom"])
def test_colour_bar_labels_stay_inside_the_chart(chart, artifacts, kind, method, position):
    page = chart.open(str(getattr(tarnwick.Chart(wide_value_pages()[kind]), method)(position)))
    clip, labels = page.evaluate("""() => {
        const strip = [...document.querySelectorAll('div')].find(d => d.style.zIndex === '50');
        const wrap = strip.offsetParent, r = wrap.getBoundingClientRect();
        const left = r.left + wrap.clientLeft, top = r.top + wrap.clientTop;
        return [[left, top, left + wrap.clientWidth, top + wrap.clientHeight],
                [...strip.querySelectorAll('span')].map(s => {
                    const b = s.getBoundingClientRect();
                    return [b.left, b.top, b.right, b.bottom, s.textContent];
                })];
    }""")
    assert [text for *_, text in labels] == ["-1234.50", "25000.25"]
    for x0, y0, x1, y1, text in labels:
        assert clip[0] <= x0 and x1 <= clip[2] and clip[1] <= y0 and y1 <= clip[3], (text, [x0, y0, x1, y1], clip)
    if method == "colorbar":
        page.screenshot(path=str(artifacts / f"colour_bar_labels_{kind}_{position}.png"))


@pytest.mark.parametrize("first", ["glow", "neon_bloom", "pattern_overlay", None])
def test_dark_background_under_added_definitions(chart, first):
    c = bar_chart()
    if first:
        c = getattr(c, first)()
    page = chart.open(str(c.void_bg()))
    # A corner of the plot shows the dark background, not the page's white one.
    colour = page.evaluate("""() => {
        const bg = document.querySelector('svg > rect.tw-bg');
        return getComputedStyle(bg).fill;
    }""")
    assert colour == "rgb(7, 9, 15)"
    # What a person sees at the plot's top-left corner: dark, not white.
    svg = page.locator("svg").first
    picture = Image.open(io.BytesIO(svg.screenshot())).convert("RGB")
    corner = [picture.getpixel((x, y)) for x in (70, 80, 90) for y in (50, 60, 70)]
    assert sum(1 for r, g, b in corner if r + g + b < 120) >= 7, corner
