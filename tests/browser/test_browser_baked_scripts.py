"""The page settings of `tarnwick.config` in a real browser: a user sets them,
wraps a chart in `Chart`, opens the page and sees the entrance stagger, the
crosshair, wheel zoom with drag panning, the download button, value labels,
rounded bars and classed tick labels, with no JavaScript error on any page."""
import json
import re

import pytest

import tarnwick

BARS = {"title": "Quarterly", "labels": ["Q1", "Q2", "Q3"], "values": [12.6, 5, 8]}
EVERYTHING = dict(animation=True, crosshair=True, zoom=True, export_button=True, text_auto=".1f",
                  bar_corner_radius=5)


@pytest.fixture(autouse=True)
def fresh_config():
    tarnwick._reset_config()
    yield
    tarnwick._reset_config()


def chart_of(request=BARS, name="build_bar", **settings):
    """The chart a user gets after `config(**settings)`."""
    tarnwick.config(**settings)
    return tarnwick.Chart(tarnwick._tarn_call(name, json.dumps(request)))


def page_of(request=BARS, name="build_bar", **settings):
    return str(chart_of(request, name, **settings).html)


def loaded(chart, html, name="chart.html"):
    """The page once loaded, without waiting for the entrance animation: for
    checks of what the scripts wrote, which does not move while bars fade in."""
    path = chart.tmp_path / name
    path.write_text(html, encoding="utf-8")
    chart.page.goto(path.as_uri())
    return chart.page


def svg_box(page):
    return page.locator("svg").first.bounding_box()


def view_box(page):
    return [float(n) for n in page.evaluate("() => document.querySelector('svg').getAttribute('viewBox')").split()]


def labels(page):
    return page.eval_on_selector_all("svg text.tw-vt", "ts => ts.map(t => t.textContent)")


# ---- entrance stagger -----------------------------------------------------

def test_marks_fade_in_one_after_another(chart):
    path = chart.tmp_path / "animated.html"
    chart_of(animation=True, animation_duration=400).save(str(path))
    page = chart.page
    page.goto(path.as_uri())
    # Right after loading, each bar runs the fade-in, 30 ms after the one before.
    running = page.evaluate(
        "() => document.getAnimations().filter(a => a.animationName === 'tw-in')"
        ".map(a => [a.effect.target.getAttribute('data-idx'), a.effect.getTiming().delay,"
        " a.effect.getTiming().duration])")
    assert running == [[str(i), 30 * i, 400] for i in range(3)]
    # Once it has run, every bar is fully visible in its place.
    chart.settle()
    assert page.eval_on_selector_all(
        "svg rect[data-idx]",
        "ms => ms.map(m => [getComputedStyle(m).opacity, new DOMMatrix(getComputedStyle(m).transform).isIdentity])"
    ) == [["1", True]] * 3


# ---- crosshair ------------------------------------------------------------

def crosshair(page):
    return page.eval_on_selector_all(
        "svg line[stroke='#6366f1']",
        "ls => ls.map(l => ({shown: getComputedStyle(l).display !== 'none',"
        " x1: +l.getAttribute('x1'), y1: +l.getAttribute('y1'),"
        " x2: +l.getAttribute('x2'), y2: +l.getAttribute('y2')}))")


def test_crosshair_lines_follow_the_pointer(chart):
    page = chart.open(page_of(crosshair=True))
    lines = crosshair(page)
    assert len(lines) == 2 and not any(line["shown"] for line in lines)

    box = svg_box(page)
    for dx, dy in [(300, 200), (120, 410)]:
        page.mouse.move(box["x"] + dx, box["y"] + dy)
        vertical, horizontal = crosshair(page)
        assert vertical == pytest.approx({"shown": True, "x1": dx, "y1": 0, "x2": dx, "y2": box["height"]})
        assert horizontal == pytest.approx({"shown": True, "x1": 0, "y1": dy, "x2": box["width"], "y2": dy})

    # Leaving the chart hides both lines.
    page.mouse.move(box["x"] + box["width"] + 40, box["y"] + box["height"] + 40)
    assert not any(line["shown"] for line in crosshair(page))


# ---- wheel zoom, drag panning, reset ----------------------------------------

def test_wheel_zooms_around_the_pointer_and_double_click_restores(chart):
    page = chart.open(page_of(zoom=True))
    page.set_viewport_size({"width": 700, "height": 300})  # the page can now scroll
    assert view_box(page) == [0, 0, 900, 480]
    assert page.evaluate("() => document.querySelector('svg').style.cursor") == "grab"

    box = svg_box(page)
    page.mouse.move(box["x"] + 450, box["y"] + 120)
    page.mouse.wheel(0, -100)
    page.wait_for_function("() => document.querySelector('svg').getAttribute('viewBox') !== '0 0 900 480'")
    x, y, w, h = view_box(page)
    # The point under the pointer stays where it is while the view shrinks.
    px, py = 450 / box["width"] * 900, 120 / box["height"] * 480
    assert w == pytest.approx(900 * 0.88) and h == pytest.approx(480 * 0.88)
    assert x == pytest.approx(px - px * 0.88) and y == pytest.approx(py - py * 0.88)
    # The wheel over the chart zooms instead of scrolling the page.
    assert page.evaluate("() => window.scrollY") == 0

    page.mouse.wheel(0, 100)
    page.wait_for_function(f"() => document.querySelector('svg').getAttribute('viewBox').split(' ')[2] != '{w:g}'")
    assert view_box(page)[2] == pytest.approx(900 * 0.88 * 1.14)

    page.mouse.dblclick(box["x"] + 450, box["y"] + 120)
    page.wait_for_function("() => document.querySelector('svg').getAttribute('viewBox') === '0 0 900 480'")


def test_dragging_pans_the_view(chart):
    page = chart.open(page_of(zoom=True))
    box = svg_box(page)
    page.mouse.move(box["x"] + 400, box["y"] + 200)
    page.mouse.down()
    assert page.evaluate("() => document.querySelector('svg').style.cursor") == "grabbing"
    page.mouse.move(box["x"] + 490, box["y"] + 160, steps=3)
    page.mouse.up()
    x, y, w, h = view_box(page)
    assert (w, h) == (900, 480)
    assert x == pytest.approx(-90 / box["width"] * 900) and y == pytest.approx(40 / box["height"] * 480)
    assert page.evaluate("() => document.querySelector('svg').style.cursor") == "grab"


# ---- download button ------------------------------------------------------

def test_download_button_saves_the_page(chart, tmp_path):
    page = chart.open(page_of(export_button=True))
    button = page.locator("button[title='Download chart']")
    assert button.count() == 1 and button.text_content() == "\u2b07"
    # It sits in the top right corner of the page body and lights up under the pointer.
    box, body = button.bounding_box(), page.locator("body").bounding_box()
    assert (box["width"], box["height"]) == (32, 32)
    assert box["x"] + box["width"] == pytest.approx(body["x"] + body["width"] - 8)
    assert box["y"] == pytest.approx(body["y"] + 8)
    assert page.evaluate("() => document.querySelector('button').style.opacity") == "0.6"
    button.hover()
    assert page.evaluate("() => document.querySelector('button').style.opacity") == "1"

    with page.expect_download() as info:
        button.click()
    download = info.value
    assert download.suggested_filename == "chart.html"
    saved = tmp_path / "saved.html"
    download.save_as(saved)
    text = saved.read_text(encoding="utf-8")
    assert text.startswith("<!DOCTYPE html>\n<html")
    assert text.count('<rect data-idx="') == 3 and "Quarterly" in text
    # Saving opens no dialog of the page.
    assert chart.dialogs == []

    page.mouse.move(2, 400)
    assert page.evaluate("() => document.querySelector('button').style.opacity") == "0.6"


# ---- value labels ---------------------------------------------------------

@pytest.mark.parametrize("text_auto, values, expected", [
    (True, [12.6, 5, 8], ["12.6", "5", "8"]),
    (".1f", [12.6, 5, 8], ["12.6", "5.0", "8.0"]),
    (".1%", [0.25, 0.5, 0.75], ["25.0%", "50.0%", "75.0%"]),
    (".2s", [1234567, 2500, 999], ["1.23M", "2.50K", "999.00"]),
    (".3x", [12.6, 5, 8], ["12.6", "5", "8"]),
])
def test_value_labels_use_the_configured_format(chart, text_auto, values, expected):
    page = loaded(chart, page_of({**BARS, "values": values}, text_auto=text_auto))
    assert labels(page) == expected


def test_value_labels_sit_inside_tall_bars_and_above_short_ones(chart):
    # Forty narrow bars: the first tall, the second too short to hold a 14 px label.
    request = {"labels": [f"c{i}" for i in range(40)], "values": [100, 4.5] + [50] * 38}
    page = chart.open(page_of(request, text_auto=True, text_font_color="#ff0000", text_font_size=14))
    tall, short = (page.locator("svg rect[data-idx]").nth(i).bounding_box() for i in range(2))
    label_tall, label_short = (page.locator("svg text.tw-vt").nth(i).bounding_box() for i in range(2))
    assert tall["y"] < label_tall["y"] and label_tall["y"] + label_tall["height"] < tall["y"] + tall["height"]
    assert label_short["y"] + label_short["height"] < short["y"]
    for label, bar in [(label_tall, tall), (label_short, short)]:
        assert label["x"] + label["width"] / 2 == pytest.approx(bar["x"] + bar["width"] / 2, abs=1)
    looks = page.eval_on_selector_all(
        "svg text.tw-vt", "ts => ts.map(t => [t.textContent, getComputedStyle(t).fill, t.getAttribute('font-size')])")
    assert looks[:3] == [["100", "rgb(255, 0, 0)", "14"], ["4.5", "rgb(255, 0, 0)", "14"],
                         ["50", "rgb(255, 0, 0)", "14"]]


def test_value_labels_follow_the_end_of_horizontal_bars_and_turn(chart):
    page = loaded(chart, page_of({**BARS, "variant": "horizontal"}, text_position="outside", text_angle=-30))
    for i in range(3):
        bar = page.locator("svg rect[data-idx]").nth(i)
        label = page.locator("svg text.tw-vt").nth(i)
        bar_box = bar.evaluate("b => { const r = b.getBBox(); return {x: r.x, width: r.width}; }")
        assert label.get_attribute("text-anchor") == "start"
        assert float(label.get_attribute("x")) == pytest.approx(bar_box["x"] + bar_box["width"] + 6)
        # Turned about its anchor, in the form every page script writes a turn in.
        assert label.get_attribute("transform") == f"rotate(-30,{label.get_attribute('x')},{label.get_attribute('y')})"
        assert label.text_content() == ["12.6", "5", "8"][i]


def test_labels_wider_than_their_bar_are_hidden_in_hide_mode(chart):
    request = {"labels": [f"c{i}" for i in range(40)], "values": [123456.5 + i for i in range(40)]}
    page = loaded(chart, page_of(request, text_auto=".2f", text_position="inside",
                                 uniform_text_min_size=8, uniform_text_mode="hide"))
    shown = page.eval_on_selector_all("svg text.tw-vt", "ts => ts.map(t => getComputedStyle(t).display !== 'none')")
    assert len(shown) == 40 and not any(shown)

    # Same settings, wide bars: every label fits and stays.
    page = loaded(chart, page_of({**BARS, "values": [1, 2, 3]}), name="wide.html")
    shown = page.eval_on_selector_all("svg text.tw-vt", "ts => ts.map(t => getComputedStyle(t).display !== 'none')")
    assert shown == [True] * 3


# The page as built and the text methods draw their value labels by one
# script: the same settings give the same labels, each text, place, anchor and
# turn alike, on vertical and horizontal bars.
LABEL_LOOKS = """() => [...document.querySelectorAll('svg text.tw-vt')].map(t =>
    [t.textContent, t.getAttribute('x'), t.getAttribute('y'), t.getAttribute('text-anchor'),
     t.getAttribute('transform'), t.getAttribute('font-size'), t.getAttribute('fill')])"""


CONFIG_OF_TEXT_AUTO = {"format": "text_auto", "position": "text_position", "angle": "text_angle",
                      "font_size": "text_font_size", "color": "text_font_color"}


@pytest.mark.parametrize("variant, settings", [
    ("vertical", dict(format=".1f")),
    ("vertical", dict(format=".2s", position="inside", font_size=14, color="#b91c1c")),
    ("vertical", dict(format="", position="outside", angle=-30)),
    ("horizontal", dict(format=".0%", position="outside", angle=45)),
], ids=["format", "inside", "turned", "horizontal"])
def test_value_labels_alike_from_the_page_and_from_the_methods(chart, variant, settings):
    request = {**BARS, "variant": variant, "values": [1234.5, -0.25, 0.75]}
    config = {CONFIG_OF_TEXT_AUTO[k]: v for k, v in settings.items()}
    baked = loaded(chart, page_of(request, **config), name="baked.html").evaluate(LABEL_LOOKS)
    tarnwick._reset_config()
    method = loaded(chart, str(chart_of(request).text_auto(**settings).html), name="method.html").evaluate(LABEL_LOOKS)
    assert len(baked) == 3 and baked == method


# ---- rounded bars ---------------------------------------------------------

@pytest.mark.parametrize("radius, expected", [
    (6, lambda w, h: 6),
    (2.5, lambda w, h: 2.5),
    ("20%", lambda w, h: min(w, h) * 0.2),
])
def test_bars_get_rounded_corners(chart, radius, expected):
    page = loaded(chart, page_of(bar_corner_radius=radius))
    bars = page.eval_on_selector_all(
        "svg rect[data-idx]",
        "rs => rs.map(r => [r.getBBox().width, r.getBBox().height, r.rx.baseVal.value, r.ry.baseVal.value])")
    assert len(bars) == 3
    for w, h, rx, ry in bars:
        assert rx == pytest.approx(expected(w, h)) and ry == rx


@pytest.mark.parametrize("radius", ["abc", -3, "-20%"])
def test_an_unusable_radius_keeps_the_bars_as_drawn(chart, radius):
    html = page_of(bar_corner_radius=radius)
    drawn = re.findall(r'<rect data-idx="[^"]*"[^>]*? rx="([^"]*)"', html)
    page = loaded(chart, html)
    assert page.eval_on_selector_all("svg rect[data-idx]", "rs => rs.map(r => r.getAttribute('rx'))") == drawn


# ---- axis-tick classifier -------------------------------------------------

def test_category_labels_left_of_the_plot_become_y_ticks(chart):
    page = loaded(chart, page_of({**BARS, "values": [12.6, -5, 8], "variant": "diverging"}))
    classes = page.eval_on_selector_all(
        "svg text", "ts => Object.fromEntries(ts.map(t => [t.textContent, t.getAttribute('class')]))")
    assert [classes[c] for c in ["Q1", "Q2", "Q3"]] == ["tw-yt"] * 3
    # Value labels drawn on the bars are no ticks, and classed axis labels keep their class.
    assert [classes[v] for v in ["12.60", "-5.00", "8.00"]] == [None] * 3
    assert classes["Quarterly"] == "tw-ttl" and classes["14.36"] == "tw-xt"


TICK_PAGE = """<!DOCTYPE html><html><head><title>ticks</title></head><body>
<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" data-tw="50,20,300,200">
<text x="100" y="248">x30</text><text x="100" y="251">x31</text><text x="346" y="225">x-right</text>
<text x="0" y="120">y-left</text><text x="40" y="230" text-anchor="end">y-end</text>
<text x="100" y="225" class="keep">kept</text><text x="100" y="225" data-series="0">series</text>
<text x="200" y="120">inside</text></svg></body></html>"""


def test_tick_classes_follow_the_plot_rectangle(chart):
    page = loaded(chart, str(tarnwick.Chart(TICK_PAGE)))
    classes = page.eval_on_selector_all(
        "svg text", "ts => Object.fromEntries(ts.map(t => [t.textContent, t.getAttribute('class')]))")
    assert classes == {"x30": "tw-xt", "x31": None, "x-right": "tw-xt", "y-left": "tw-yt", "y-end": "tw-yt",
                       "kept": "keep", "series": None, "inside": None}


# ---- pages baked twice, pages without the elements the scripts look for -----

def test_a_page_baked_twice_behaves_once(chart):
    twice = str(tarnwick.Chart(page_of(**EVERYTHING)))
    assert twice.count("window.__twc__=1") == 2
    page = chart.open(twice)
    assert page.locator("button[title='Download chart']").count() == 1
    assert labels(page) == ["12.6", "5.0", "8.0"]
    box = svg_box(page)
    page.mouse.move(box["x"] + 300, box["y"] + 200)
    assert [line["shown"] for line in crosshair(page)] == [True, True]
    page.mouse.wheel(0, -100)
    page.wait_for_function("() => document.querySelector('svg').getAttribute('viewBox') !== '0 0 900 480'")
    assert view_box(page)[2] == pytest.approx(900 * 0.88)


BARE_PAGES = {
    "no svg": "<!DOCTYPE html><html><head></head><body><p>No chart here.</p></body></html>",
    "svg without size or plot box": "<!DOCTYPE html><html><head></head><body>"
    "<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='5'>t</text></svg></body></html>",
    "empty plot box and odd values": "<!DOCTYPE html><html><head></head><body><div class='chart-container'>"
    "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200' data-tw='0,0,0,0'>"
    "<rect data-idx='0' data-v='abc' width='10' height='10'/><circle data-idx='1' data-v='7' r='4' cx='50' cy='50'/>"
    "<text x='1' y='1' data-v='3'>t</text></svg></div></body></html>",
}


@pytest.mark.parametrize("name", list(BARE_PAGES))
def test_pages_without_chart_elements_raise_no_error(chart, name):
    tarnwick.config(**EVERYTHING, text_position="auto", text_angle=10)
    page = chart.open(str(tarnwick.Chart(BARE_PAGES[name])))
    # The button is there on every page and still saves it.
    with page.expect_download() as info:
        page.locator("button[title='Download chart']").click()
    assert info.value.suggested_filename == "chart.html"
    if page.locator("svg").count():
        if name == "svg without size or plot box":
            assert view_box(page) == [0, 0, 800, 600]
        box = svg_box(page)
        page.mouse.move(box["x"] + 20, box["y"] + 20)
        page.mouse.wheel(0, 100)
        page.mouse.dblclick(box["x"] + 20, box["y"] + 20)
        # Only finite numbers on data marks get a label.
        assert labels(page) == (["7.0"] if name == "empty plot box and odd values" else [])


def test_charts_embedded_in_a_facet_page_get_the_scripts_too(chart):
    request = {"family": "bar", "facet_by": ["north", "south", "north"], "labels": ["a", "b", "c"],
               "values": [1, 2, 3], "cols": 2}
    page = chart.open(page_of(request, name="build_facet", export_button=True, text_auto=".2f",
                              bar_corner_radius=3))
    assert page.locator("button[title='Download chart']").count() == 1
    cell = page.frame_locator("iframe.tw-facet-frame").first
    cell.locator("svg text.tw-vt").first.wait_for()
    assert cell.locator("svg text.tw-vt").all_text_contents() == ["1.00", "3.00"]
    assert cell.locator("svg rect[data-idx]").first.get_attribute("rx") == "3"
    assert cell.locator("button[title='Download chart']").count() == 1


def test_settings_cannot_break_out_of_the_page_blocks(chart):
    breakout = "</script><script>alert(1)</script>"
    page = loaded(chart, page_of(text_auto=breakout, text_position=breakout, text_font_color="red" + breakout,
                                 uniform_text_mode=breakout, bar_corner_radius=breakout + "%",
                                 font="x'</style>" + breakout))
    assert chart.dialogs == []
    # The unknown format shows the plain values; the bars are still there and labelled.
    assert labels(page) == ["12.6", "5", "8"]
    assert page.locator("svg rect[data-idx]").count() == 3
