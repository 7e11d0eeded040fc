"""Second axis, frame animation, quick tools and the developer panel in a
real browser, each used as a person would: clicks, keys, drags, downloads."""
import io
from datetime import date, timedelta

import pytest
from PIL import Image

import tarnwick
from browser_pages import build, centre

BAR = {"labels": ["a", "b", "c"], "values": [1, 3, 2]}
# The bar pages' plot rectangle, as their data-tw attribute gives it.
PL, PT, PW, PH = 52, 36, 828, 396


def bars(n=3, labels=None, **extra):
    values = [(i * 7) % 5 + 1 for i in range(n)]
    return tarnwick.Chart(build("bar", {"labels": labels or [f"m{i}" for i in range(n)], "values": values, **extra}))


def scatter():
    return tarnwick.Chart(build("scatter", {"x": [1, 2, 3, 4, 5, 6], "y": [1, 4, 2, 5, 3, 6]}))


def opacities(chart, selector):
    """The opacities shown once every transition has ended (the page's own
    entry animations included)."""
    chart.settle()
    return chart.page.eval_on_selector_all(selector, "els => els.map(e => getComputedStyle(e).opacity)")


# -- second axis ------------------------------------------------------------

def added(page, colour="#f59e0b"):
    """The elements the second axis appended, by kind."""
    return page.evaluate("""c => {
        const svg = document.querySelector('svg');
        // The axis's texts are in its colour, or in the readable ink the
        // library takes of its own default colour (written as rgb()).
        const own = [...svg.children].filter(e => e.getAttribute('stroke') === c || e.getAttribute('fill') === c
            || (c === '#f59e0b' && e.tagName === 'text' && /^rgb\(/.test(e.getAttribute('fill') || '')));
        const of = t => own.filter(e => e.tagName === t);
        return {lines: of('line').length, polylines: of('polyline').length + [...svg.children].filter(
                    e => e.tagName === 'polyline' && e.getAttribute('stroke') === '#fff').length,
                dots: of('circle').map(e => [+e.getAttribute('cx'), +e.getAttribute('cy')]),
                ticks: of('text').filter(e => e.getAttribute('font-size') === '10').map(e => e.textContent),
                title: of('text').filter(e => e.getAttribute('font-size') === '11').map(e => e.textContent),
                viewBox: svg.getAttribute('viewBox'), width: svg.getAttribute('width')};
    }""", colour)


def bar_centres(page):
    return page.eval_on_selector_all(
        "svg rect[data-idx]", "els => els.map(e => +e.getAttribute('x') + +e.getAttribute('width') / 2)")


@pytest.mark.parametrize("values, ticks", [
    ([5, 5, 5], ["5.0", "6.0", "7.0", "8.0", "9.0", "10.0"]),
    ([0, 0], ["0.0", "0.2", "0.4", "0.6", "0.8", "1.0"]),
    ([0, 2000, 1000], ["0.0", "400.0", "800.0", "1,200", "1,600", "2,000"]),
])
def test_secondary_axis_scale_and_points(chart, values, ticks):
    page = chart.open(str(bars().secondary_y(values)))
    drawn = added(page)
    assert drawn["ticks"] == ticks
    assert drawn["lines"] == 7 and drawn["polylines"] == 2
    lo, hi = float(ticks[0].replace(",", "")), float(ticks[-1].replace(",", ""))
    expected = [[x, PT + PH - (v - lo) / (hi - lo) * PH] for x, v in zip(bar_centres(page), values)]
    assert sum(drawn["dots"], []) == pytest.approx(sum(expected, []))
    # Without a label the picture keeps its size.
    assert drawn["title"] == [] and drawn["viewBox"] == "0 0 900 480"


@pytest.mark.parametrize("n_values, n_bars, points", [(5, 3, 3), (3, 5, 3), (0, 3, 0)])
def test_secondary_axis_pairs_values_with_marks(chart, n_values, n_bars, points):
    page = chart.open(str(bars(n_bars).secondary_y(list(range(1, n_values + 1)))))
    drawn = added(page)
    assert len(drawn["dots"]) == points
    assert drawn["lines"] == (7 if n_values else 0)


def test_secondary_axis_title_widens_the_picture_and_two_calls_draw_two_series(chart, artifacts):
    page = chart.open(str(bars().secondary_y([1, 2, 3], label="Rate <b>").secondary_y([3, 1, 2], color="red")))
    first, second = added(page), added(page, "red")
    assert first["title"] == ["Rate <b>"] and second["title"] == []
    assert first["viewBox"] == f"0 0 {PL + PW + 60} 480" and first["width"] == str(PL + PW + 60)
    assert len(first["dots"]) == len(second["dots"]) == 3
    axis_x = page.eval_on_selector_all("svg > line[stroke-width='1.5']", "els => els.map(e => e.getAttribute('x1'))")
    assert axis_x == [str(PL + PW)] * 2
    page.screenshot(path=str(artifacts / "chart_tools_secondary_axis.png"))


@pytest.mark.parametrize("view_box, widened", [("0 0 800 460", "0 0 810 460"), ("0 0 900 460", "0 0 900 460")])
def test_secondary_axis_title_widens_only_a_narrow_picture(chart, view_box, widened):
    # Without a plot rectangle the script takes 50, 36, 700, 360: the title needs 810 units.
    page_text = str(bars()).replace(f' viewBox="0 0 900 480" data-tw="{PL},{PT},{PW},{PH}"', f' viewBox="{view_box}"')
    page = chart.open(str(tarnwick.Chart(page_text).secondary_y([1, 2, 3], label="Rate")))
    assert page.get_attribute("svg", "viewBox") == widened
    assert page.get_attribute("svg", "width") == ("810" if widened != view_box else "900")


def test_secondary_axis_without_marks_draws_the_axis_only(chart):
    page = chart.open(str(tarnwick.Chart('<html><body><svg width="900" height="480" viewBox="0 0 800 480">'
                                         '</svg></body></html>').secondary_y([1, 2], label="Rate")))
    drawn = added(page)
    assert drawn["lines"] == 7 and drawn["polylines"] == 0 and drawn["title"] == []
    assert drawn["viewBox"] == "0 0 800 480"


def test_secondary_axis_on_a_page_without_svg(chart):
    page = chart.open(str(tarnwick.Chart("<html><body><p>text</p></body></html>").y2([1, 2], label="x")))
    assert page.locator("svg").count() == 0


# -- frame animation ----------------------------------------------------------

def heights(page):
    return page.eval_on_selector_all("svg rect[data-idx][data-v]", "els => els.map(e => +e.getAttribute('height'))")


def frame_label(page):
    return page.locator("button[title='Next frame'] ~ span").text_content()


def test_frames_step_slide_and_play(chart, artifacts):
    frames = [[1, 2, 3], [3, 2, 1], [2, 1.5]]
    page = chart.open(str(bars().frames(frames, speed_ms=200, labels=["start", ""])))
    rendered = heights(page)
    assert frame_label(page) == "start"
    page.click("button[title='Next frame']")
    assert heights(page) == pytest.approx([PH, PH * 2 / 3, PH / 3])
    assert frame_label(page) == "Frame 2/3"
    assert page.eval_on_selector_all("svg .tw-yt", "els => els.map(e => e.textContent)")[-1] == "3.0"
    # Back twice from the second frame: the first, then the last, whose two
    # values leave the third mark where it stood.
    page.click("button[title='Previous frame']")
    page.click("button[title='Previous frame']")
    assert frame_label(page) == "Frame 3/3"
    assert heights(page) == pytest.approx([PH * 2 / 3, PH / 2, PH])
    assert page.get_attribute("svg rect[data-idx='1']", "data-v") == "1.5"
    slider = page.locator("input[type=range]")
    slider.focus()
    page.keyboard.press("Home")
    assert frame_label(page) == "start" and slider.input_value() == "0"
    page.click("button[title='Play / Pause']")
    assert page.text_content("button[title='Play / Pause']") == "\u23f8"
    page.wait_for_function("document.querySelector('input[type=range]').value === '1'")
    page.click("button[title='Play / Pause']")
    assert page.text_content("button[title='Play / Pause']") == "\u25b6"
    page.screenshot(path=str(artifacts / "chart_tools_frames.png"))
    assert rendered != heights(page)


@pytest.mark.parametrize("make", [
    lambda: bars().frames([[1, 2, 3]]),
    lambda: bars().frames([[0, -1], [-2, 0]]),
    lambda: scatter().frames([[1, 2], [2, 1]]),
    lambda: tarnwick.Chart("<html><body></body></html>").frames([[1], [2]]),
])
def test_frames_without_something_to_animate_add_no_controls(chart, make):
    page = chart.open(str(make()))
    assert page.locator("button[title='Play / Pause']").count() == 0


def test_frames_second_call_and_negative_values(chart):
    page = chart.open(str(bars().frames([[1, 2, 3], [4, -1, 2]], 60).frames([[9, 9, 9], [9, 9, 9]])))
    assert page.locator("button[title='Play / Pause']").count() == 1
    page.click("button[title='Next frame']")
    assert heights(page) == pytest.approx([PH, 1, PH / 2])


# -- quick tools ----------------------------------------------------------------

def download(page, click):
    with page.expect_download() as caught:
        click()
    got = caught.value
    return got.suggested_filename, Image.open(io.BytesIO(open(got.path(), "rb").read()))


@pytest.mark.parametrize("html, size", [
    # A picture with no background of its own comes out on white.
    ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><circle cx="20" cy="20" r="10"/></svg>',
     (200, 100)),
    ('<svg width="200" height="100" style="display:none"><circle cx="20" cy="20" r="10"/></svg>', (800, 600)),
])
def test_png_button_downloads_the_picture_on_white(chart, html, size):
    page = chart.open(str(tarnwick.Chart(f"<html><body>{html}</body></html>").png_button()))
    button = page.locator("button[title='Download PNG']")
    button.hover()
    assert button.evaluate("b => b.style.opacity") == "1"
    name, image = download(page, button.click)
    assert name == "chart.png" and image.size == size
    rgba = image.convert("RGBA")
    assert rgba.getpixel((size[0] - 1, size[1] - 1)) == (255, 255, 255, 255)
    if size == (200, 100):
        assert rgba.getpixel((20, 20))[:3] == (0, 0, 0)


def test_png_button_without_a_picture_downloads_nothing(chart):
    page = chart.open(str(tarnwick.Chart('<html><body><div class="chart-container">text</div></body></html>').png_button()))
    downloads = []
    page.on("download", downloads.append)
    page.click(".chart-container button[title='Download PNG']")
    page.wait_for_timeout(300)
    assert downloads == []
    assert page.eval_on_selector(".chart-container", "c => c.style.position") == "relative"


def test_png_button_of_a_library_chart(chart, artifacts):
    page = chart.open(str(bars(5).download_png().png_download()))
    assert page.locator("button[title='Download PNG']").count() == 1
    name, image = download(page, lambda: page.click("button[title='Download PNG']"))
    assert name == "chart.png" and image.size == (900, 480)
    # The page's white background rectangle, not the bare picture's default black.
    assert image.convert("RGB").getpixel((5, 5)) == (255, 255, 255)
    image.save(artifacts / "chart_tools_png_export.png")


def shift_drag(page, start, end):
    page.keyboard.down("Shift")
    page.mouse.move(*start)
    page.mouse.down()
    page.mouse.move(*end, steps=4)
    page.mouse.up()
    page.keyboard.up("Shift")


def point_box(page, i):
    return centre(page.locator(f"svg circle[data-idx='{i}']"))


def test_lasso_selects_dims_and_clears(chart, artifacts):
    page = chart.open(str(scatter().lasso().box_select()))
    points = "svg circle[data-idx]"
    (x0, y0), (x1, y1) = point_box(page, 0), point_box(page, 2)
    shift_drag(page, (min(x0, x1) - 8, min(y0, y1) - 8), (max(x0, x1) + 8, max(y0, y1) + 8))
    shown = opacities(chart, points)
    assert [i for i, o in enumerate(shown) if o == "1"] == [0, 2] and shown.count("0.12") == 4
    chart.settle()
    page.screenshot(path=str(artifacts / "chart_tools_lasso.png"))
    # A tiny Shift-drag clears the selection.
    shift_drag(page, (x0 + 40, y0 - 40), (x0 + 42, y0 - 38))
    assert opacities(chart, points) == ["1"] * 6
    # A rectangle around no point shows every point.
    shift_drag(page, (x0 + 1, y0 - 60), (x0 + 15, y0 - 45))
    assert opacities(chart, points) == ["1"] * 6


@pytest.mark.parametrize("make", [lambda: bars(4).lasso(), lambda: tarnwick.Chart(
    build("scatter", {"x": [1], "y": [1]})).lasso()])
def test_lasso_needs_two_points(chart, make):
    page = chart.open(str(make()))
    shift_drag(page, (100, 50), (600, 400))
    assert page.locator("svg rect[stroke-dasharray='5,3']").count() == 0


def test_range_slider_filters_by_index_and_handles_cross(chart, artifacts):
    page = chart.open(str(bars(6).range_slider().time_slider()))
    low, high = page.locator("input[type=range]").nth(0), page.locator("input[type=range]").nth(1)
    label = page.locator("input[type=range] + span")
    assert page.locator("input[type=range]").count() == 2 and label.text_content() == "0\u20135"
    low.focus()
    page.keyboard.press("ArrowRight")
    page.keyboard.press("ArrowRight")
    high.focus()
    page.keyboard.press("ArrowLeft")
    assert label.text_content() == "2\u20134"
    assert opacities(chart, "svg rect[data-idx]") == ["0.06", "0.06", "1", "1", "1", "0.06"]
    assert opacities(chart, "svg .tw-xt") == ["0.12", "0.12", "1", "1", "1", "0.12"]
    chart.settle()
    page.screenshot(path=str(artifacts / "chart_tools_range_slider.png"))
    # The low handle dragged past the high one: smaller value first.
    low.focus()
    page.keyboard.press("End")
    assert label.text_content() == "4\u20135"
    assert opacities(chart, "svg rect[data-idx]") == ["0.06"] * 4 + ["1", "1"]


@pytest.mark.parametrize("make", [lambda: bars(2).range_slider().range_buttons(),
                                  lambda: tarnwick.Chart("<html><body></body></html>").slider().quick_range()])
def test_range_tools_need_three_marks(chart, make):
    page = chart.open(str(make()))
    assert page.locator("input[type=range]").count() == 0 and page.locator("button").count() == 0


def shown_indices(chart):
    return [i for i, o in enumerate(opacities(chart, "svg rect[data-idx]")) if o == "1"]


def test_range_buttons_without_dates(chart):
    page = chart.open(str(bars(13).range_buttons()))
    assert page.locator("button").all_text_contents() == ["1M", "6M", "YTD", "1Y", "All"]
    assert page.get_attribute("text=All", "data-act") == "1" and len(shown_indices(chart)) == 13
    for button, first in [("1M", 11), ("6M", 6), ("YTD", 0), ("1Y", 0), ("1M", 11), ("All", 0)]:
        page.click(f"button:text-is('{button}')")
        assert shown_indices(chart) == list(range(first, 13)), button
        assert page.eval_on_selector_all("button", "els => els.map(e => e.dataset.act)").count("1") == 1
    page.click("button:text-is('1M')")
    assert opacities(chart, "svg .tw-xt")[10:] == ["0.12", "1", "1"]
    assert page.locator("button:text-is('1M')").evaluate("b => b.style.background") == "rgb(79, 70, 229)"


def daily(last, days):
    end = date.fromisoformat(last)
    return [(end - timedelta(days=days - 1 - k)).isoformat() for k in range(days)]


@pytest.mark.parametrize("labels, expected", [
    (daily("2024-03-15", 100), {"1M": "2024-02-14", "6M": "2023-12-07", "YTD": "2024-01-01", "1Y": "2023-12-07"}),
    (daily("2023-03-15", 40), {"1M": "2023-02-13", "YTD": "2023-02-04", "All": "2023-02-04"}),
    # Dates in local time, read by the browser's own date parser.
    ([date.fromisoformat(d).strftime("%b %d, %Y") for d in daily("2024-03-15", 100)],
     {"1M": "Feb 14, 2024", "YTD": "Jan 01, 2024"}),
    # Dates that run backwards fall back to index windows.
    (daily("2024-03-15", 13)[::-1], {"1M": "2024-03-04", "6M": "2024-03-09"}),
])
def test_range_buttons_with_dates(browser_context, chart, labels, expected):
    # The browser's clock runs in New York time, so local dates differ from UTC ones.
    browser_context.new_cdp_session(chart.page).send("Emulation.setTimezoneOverride",
                                                     {"timezoneId": "America/New_York"})
    page = chart.open(str(bars(len(labels), labels=labels).range_buttons()))
    assert page.evaluate("new Date(2024, 0, 1).getTimezoneOffset()") == 300
    for button, first in expected.items():
        page.click(f"button:text-is('{button}')")
        shown = shown_indices(chart)
        assert labels[shown[0]] == first and shown[-1] == len(labels) - 1, button


# -- developer panel -------------------------------------------------------------

def code(page):
    return page.locator("pre").text_content()


def drag(page, locator, dx, dy):
    x, y = centre(locator)
    page.mouse.move(x, y)
    page.mouse.down()
    page.mouse.move(x + dx / 2, y + dy / 2)
    page.mouse.move(x + dx, y + dy)
    page.mouse.up()


def tab(page, name):
    page.click(f"button:text-is('{name}')")


def line_chart():
    return tarnwick.Chart(build("line", {"x_labels": ["Jan", "Feb", "Mar"], "series": [[1, 3, 2], [2, 1, 3]],
                                         "series_names": ["North", "South"], "title": "Sales",
                                         "variant": "multi"}))


def test_dev_panel_moves_legend_and_title(chart, artifacts):
    page = chart.open(str(line_chart().dev().devmode()))
    assert page.locator("text=DEV MODE").count() == 1
    assert code(page) == "# move elements to generate code"
    # The picture is drawn at its own size here, so one pixel is one unit.
    looks = "() => [...document.querySelectorAll('svg [style]')].map(e => e.getAttribute('style')).join('|')"
    before = page.evaluate(looks)
    drag(page, page.locator("svg g[data-legend]").first, 12, -8)
    # The press that ends the drag toggles no series.
    assert page.evaluate(looks).replace("cursor: move;", "") == before.replace("cursor: move;", "")
    assert code(page) == "chart\n    .legend_offset(12, -8)\n    .dev()"
    assert page.locator("div[style*='white-space: pre']").first.text_content() == "legend  dx=12  dy=-8"
    drag(page, page.locator("svg .tw-ttl"), -5, 20)
    assert code(page) == "chart\n    .legend_offset(12, -8)\n    .title_offset(-5, 20)\n    .dev()"
    assert page.locator("svg .tw-ttl").evaluate("t => t.parentNode.getAttribute('transform')") == "translate(-5,20)"
    page.screenshot(path=str(artifacts / "chart_tools_dev_move.png"))
    # The panel itself moves by its header and closes with its button.
    header = page.locator("text=DEV MODE")
    drag(page, header, -300, -200)
    panel = page.locator("div[style*='z-index: 99999']")
    assert panel.evaluate("p => p.style.bottom") == "auto"
    page.click("button:text-is('x')")
    assert panel.evaluate("p => p.style.display") == "none"


# The panel opens in the window's corner where that leaves the chart's card
# clear; in a window too small for that it opens folded to its header, over
# none of the card, and unfolds when asked.
@pytest.mark.parametrize("window, folded", [((1280, 800), False), ((600, 500), True)])
def test_dev_panel_leaves_the_chart_clear(chart, window, folded):
    page = chart.open(str(bars(4).dev()))
    page.set_viewport_size({"width": window[0], "height": window[1]})
    page.reload()
    card = page.locator("svg").first.locator("xpath=..").bounding_box()
    panel = page.locator("div[style*='z-index: 99999']").bounding_box()
    apart = (panel["y"] >= card["y"] + card["height"] or panel["x"] >= card["x"] + card["width"] or
             card["y"] >= panel["y"] + panel["height"] or card["x"] >= panel["x"] + panel["width"])
    assert apart and page.locator("button:text-is('MOVE')").is_visible() != folded
    assert page.locator("button[title='Expand']").count() == int(folded)
    if folded:
        page.click("button[title='Expand']")
        assert page.locator("button:text-is('MOVE')").is_visible()
        page.click("button[title='Collapse']")
        assert not page.locator("button:text-is('MOVE')").is_visible()


def test_dev_panel_rotates_scales_and_styles(chart, artifacts):
    page = chart.open(str(bars(4).dev()))
    tab(page, "ROTATE")
    page.locator("input[type=number]").nth(0).fill("45")
    page.locator("input[type=range]").nth(1).focus()
    page.keyboard.press("ArrowLeft")
    first_x = page.locator("svg .tw-xt").first
    assert first_x.get_attribute("text-anchor") == "end"
    assert first_x.get_attribute("transform").startswith("rotate(45,")
    assert page.locator("svg .tw-yt").first.get_attribute("text-anchor") == "middle"
    tab(page, "SCALE")
    bar = page.locator("svg rect[data-idx='1']")
    start = float(bar.get_attribute("height"))
    drag(page, bar, 0, -40)
    assert float(bar.get_attribute("height")) == pytest.approx(start + 40)
    factor = (start + 40) / start
    assert page.locator("span:text-matches('^m1: x')").text_content() == f"m1: x{factor:.2f}"
    assert f".bar_scale([1.000, {factor:.3f}, 1.000, 1.000])" in code(page)
    # Never below two units, and bottom edges stay put.
    bottom = float(bar.get_attribute("y")) + float(bar.get_attribute("height"))
    drag(page, bar, 0, 900)
    assert float(bar.get_attribute("height")) == 2
    assert float(bar.get_attribute("y")) + 2 == pytest.approx(bottom)
    page.click("button:text-is('Reset all') >> visible=true")
    assert float(bar.get_attribute("height")) == start and ".bar_scale" not in code(page)
    assert page.locator("span:text-is('no overrides') >> visible=true").count() == 1
    tab(page, "STYLE")
    page.locator("input[type=number] >> visible=true").nth(0).fill("16")
    page.locator("input[type=number] >> visible=true").nth(1).fill("0.5")
    assert page.evaluate("[...document.head.querySelectorAll('style')].pop().textContent") == \
        "svg text{font-size:16px!important}"
    assert set(opacities(chart, "svg [data-idx]")) == {"0.5"}
    assert code(page) == ("chart\n    .x_labels_rotation(45)\n    .y_labels_rotation(-1)\n"
                          "    .set_font_size(16)\n    .set_opacity(0.5)\n    .dev()")
    page.screenshot(path=str(artifacts / "chart_tools_dev_style.png"))


def pick_colour(page, index, colour):
    page.click(f"svg rect[data-idx='{index}']")
    page.locator("input[type=color][style*='-9999px']").evaluate(
        "(i, c) => { i.value = c; i.dispatchEvent(new Event('input')); }", colour)


def test_dev_panel_colours_background_and_copy(chart):
    chart.page.add_init_script("""navigator.clipboard.writeText = t => {
        window.__copied = t; return Promise.resolve(); };""")
    page = chart.open(str(bars(12).dev().inspector()))
    tab(page, "COLOR")
    pick_colour(page, 10, "#ff0000")
    pick_colour(page, 2, "#00ff00")
    assert page.locator("svg rect[data-idx='10']").evaluate("r => r.style.getPropertyPriority('fill')") == "important"
    assert page.locator("span:text-is('#10')").count() == 1
    tab(page, "BG")
    page.locator("div > input[type=color]").evaluate(
        "i => { i.value = '#123456'; i.dispatchEvent(new Event('input')); }")
    assert page.get_attribute("svg .tw-bg", "fill") == "#123456"
    expected = ("chart\n    .highlight(2, '#00ff00')\n    .highlight(10, '#ff0000')\n"
                "    .set_bg('#123456')\n    .dev()")
    assert code(page) == expected
    page.click("button:text-is('Copy Python')")
    assert page.evaluate("window.__copied") == expected
    assert page.locator("button:text-is('Copied!')").count() == 1
    page.wait_for_selector("button:text-is('Copy Python')", timeout=3000)
    page.click("button:text-is('Reset')")
    assert page.get_attribute("svg .tw-bg", "fill") == "#ffffff" and ".set_bg" not in code(page)
    tab(page, "COLOR")
    page.click("button:text-is('Reset all') >> visible=true")
    assert page.locator("svg rect[data-idx='10']").evaluate("r => r.style.fill") == ""
    assert code(page) == "# move elements to generate code"


def test_dev_panel_copies_through_a_granted_clipboard(browser_context, chart):
    browser_context.grant_permissions(["clipboard-read", "clipboard-write"])
    try:
        page = chart.open(str(bars(3).dev()))
        tab(page, "STYLE")
        page.locator("input[type=number] >> visible=true").nth(0).fill("20")
        page.click("button:text-is('Copy Python')")
        page.wait_for_selector("button:text-is('Copied!')")
        assert page.evaluate("navigator.clipboard.readText()") == "chart\n    .set_font_size(20)\n    .dev()"
    finally:
        browser_context.clear_permissions()


def test_dev_panel_without_svg_or_legend(chart):
    page = chart.open(str(tarnwick.Chart("<html><body><p>no picture</p></body></html>").dev()))
    assert page.locator("text=DEV MODE").count() == 0
    page = chart.open(str(bars(3).dev()))
    tab(page, "MOVE")
    drag(page, page.locator("svg .tw-xt").first, 30, 30)
    assert code(page) == "# move elements to generate code"


# -- composite pages ---------------------------------------------------------------

def test_tools_reach_every_chart_of_a_grid_page(chart):
    grid = bars(4).subplot([bars(5)]).range_slider().slider().png_button().dev()
    page = chart.open(str(grid))
    frames = [f for f in page.frames if f != page.main_frame]
    assert len(frames) == 2
    for frame, n in zip(frames, (4, 5)):
        frame.wait_for_selector("text=DEV MODE")
        assert frame.locator("input[type=range]").count() == 2 + 4  # the slider's two, ROTATE and STYLE's four
        assert frame.locator("button[title='Download PNG']").count() == 1
        assert frame.locator("input[type=range] + span").first.text_content() == f"0\u2013{n - 1}"
