"""Line charts in a real browser: tooltips from the marks of the multi-series,
band and connected-scatter pages, a legend entry of the multi-series page
hiding its series and rescaling the others, the legend method naming the
lines of every page of several lines and hiding a whole line, the sparkline and stepped pages
under the mouse, and a long spline on the canvas page."""
import pytest
import tarnwick

from browser_pages import build, centre, tip

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]


def hover(page, x, y):
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")


def svg_point(page, x, y):
    """Page coordinates of the picture's point (x, y)."""
    return page.evaluate(
        "([x, y]) => { const s = document.querySelector('svg'), p = s.createSVGPoint(); p.x = x; p.y = y;"
        " const q = p.matrixTransform(s.getScreenCTM()); return [q.x, q.y]; }", [x, y])


MULTI = {"labels": MONTHS, "series": [[12, 19, 15, 22, 28, 24], [8, 14, 18, 16, 22, 20]],
         "series_names": ["North", "South"]}
BAND = {"variant": "band", "x_labels": MONTHS, "series": [[10, 12, 11, 14, 16, 15], [18, 22, 21, 26, 29, 28]],
        "series_names": ["Forecast low", "Forecast high"]}
CONNECTED = {"variant": "connected_scatter", "x_labels": MONTHS, "series": MULTI["series"],
             "series_names": ["North", "South"], "show_points": True, "legend_position": "right"}


@pytest.mark.parametrize("name,request_,selector,title,rows", [
    ("build_multiline_chart", MULTI, 'circle[data-idx="8"]', "South", [["Valeur", "18.00"]]),
    ("build_multiline_chart", {**MULTI, "hover_json": '[{"title":"first"},{"title":"second","kv":[["k","v"]]}]'},
     'circle[data-idx="1"]', "second", [["k", "v"]]),
    ("build_line", BAND, 'circle[data-idx="2"]', "Forecast", [["X", "Mar"], ["Valeur", "16.00"]]),
    ("build_line", CONNECTED, "circle >> nth=7", "Point 2", []),
])
def test_hovering_a_marker_shows_its_tooltip(chart, artifacts, name, request_, selector, title, rows):
    page = chart.open(build(name, request_))
    hover(page, *centre(page.locator(selector)))
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"line_{request_.get('variant', 'multi')}_tooltip.png"))


def test_a_legend_entry_hides_its_series_and_the_others_rescale(chart, artifacts):
    page = chart.open(build("build_multiline_chart", {"labels": MONTHS, "series": [[100, 90, 80, 95, 85, 99],
                                                                                     [1, 3, 2, 4, 3, 5]],
                                                       "series_names": ["Big", "Small"]}))
    ticks = "() => Array.from(document.querySelectorAll('.tw-yt')).map(t => t.textContent)"
    small_y = "() => Array.from(document.querySelectorAll('circle[data-series=\"1\"]')).map(c => c.getAttribute('cy'))"
    small_line = "() => document.querySelector('polyline[data-series=\"1\"]').getAttribute('points')"
    assert page.evaluate(ticks)[-1] == "100.00"
    before = page.evaluate(small_y)
    line_before = page.evaluate(small_line)
    page.locator('svg g[data-legend][data-series="0"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('polyline[data-series=\"0\"]')).display === 'none'")
    assert page.evaluate(ticks)[-1] == "5.00"
    after = page.evaluate(small_y)
    assert after != before and min(map(float, after)) < min(map(float, before))
    # The line moves with its markers: its points are the markers' centres.
    line_after = page.evaluate(small_line)
    assert line_after != line_before
    assert [p.split(",")[1] for p in line_after.split(" ")] == after
    chart.settle()
    page.screenshot(path=str(artifacts / "line_multi_legend_hidden.png"))
    page.locator('svg g[data-legend][data-series="0"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('polyline[data-series=\"0\"]')).display !== 'none'")
    assert page.evaluate(ticks)[-1] == "100.00"


@pytest.mark.parametrize("request_", [
    {"variant": "sparkline", "series": [[3, 5, 4, 6], [1, 2, 1, 3], [9, 7, 8, 6]],
     "series_names": ["Visits", "Sign-ups", "Churn"], "title": "Weekly"},
    {"variant": "stepped", "labels": MONTHS, "values": [12, 19, 15, 22, 28, 24], "show_points": True},
], ids=["sparkline", "stepped"])
def test_pages_without_plot_box_or_label_class_load_and_hover(chart, artifacts, request_):
    page = chart.open(build("build_line", request_))
    line = page.locator('polyline[data-idx="0"]')
    first = line.get_attribute("points").split(" ")[1].split(",")
    hover(page, *svg_point(page, float(first[0]), float(first[1])))
    assert tip(page)[0] == "Point 1"
    page.mouse.move(5, 5)
    chart.settle()
    page.screenshot(path=str(artifacts / f"line_{request_['variant']}.png"))


@pytest.fixture(scope="module")
def en_us(launch_browser):
    return launch_browser("--disable-gpu", "--lang=en-US", locale="en-US")


def test_a_long_spline_reaches_the_canvas_and_shows_a_tooltip(chart_in, en_us, artifacts):
    chart = chart_in(en_us)
    values = [float(i % 100) for i in range(5000)]
    page = chart.open(build("build_line", {"variant": "spline", "values": values, "title": "Long"}))
    assert page.locator("canvas").count() >= 1 and page.locator("svg path[data-idx]").count() == 0
    box = page.locator("canvas").first.bounding_box()
    # Near the first peak (values up to 99) at the top left of the plot; the
    # tooltip reads "x, y" of the nearest packed point.
    page.mouse.move(box["x"] + 56 + 16, box["y"] + 40)
    page.wait_for_function("() => document.querySelector('[id^=twtip]').style.opacity === '1'")
    text = page.evaluate("() => document.querySelector('[id^=twtip]').textContent")
    x, y = (float(part) for part in text.split(", "))
    assert 90 <= x <= 110 and y >= 90
    page.screenshot(path=str(artifacts / "line_spline_canvas.png"))


def test_every_variant_renders_without_script_errors(chart, artifacts):
    base = {"labels": MONTHS, "values": [12, 19, 15, 22, 28, 24], "x_labels": MONTHS,
            "series": [[10, 12, 11, 14, 16, 15], [18, 22, 21, 26, 29, 28]], "series_names": ["Low", "High"],
            "legend_position": "right", "show_points": True, "title": "Line variant"}
    for variant in ["basic", "multi", "stepped", "spline", "filled", "sparkline", "dashed", "connected_scatter",
                    "gapped", "band"]:
        page = chart.open(build("build_line", {**base, "variant": variant}), name=f"{variant}.html")
        chart.settle()
        page.screenshot(path=str(artifacts / f"line_variant_{variant}.png"))
    page = chart.open(build("plot", {"x": [1, 2, 3, 4], "y": [3, 1, 4, 1.5], "title": "Plotted"}), name="plot.html")
    page.screenshot(path=str(artifacts / "plot_chart_line.png"))


# A page of three lines drawn inline (each with its markers or its fill), as
# the variants draw them without a legend of their own.
THREE = {"x_labels": MONTHS, "series": [[12, 19, 15, 22, 28, 24], [8, 14, 18, 16, 22, 20], [3, 5, 4, 6, 5, 7]],
         "series_names": ["North", "South", "East"], "show_points": True}


def shown_lines(page):
    """The series of the marks the reader still sees (lines, markers, fills)."""
    return page.eval_on_selector_all(
        "svg [data-series]:not([data-legend])",
        "ms => [...new Set(ms.filter(m => getComputedStyle(m).display !== 'none').map(m => m.dataset.series))]")


@pytest.mark.parametrize("variant", ["dashed", "connected_scatter", "filled", "gapped"])
def test_the_legend_method_names_each_line(chart, artifacts, variant):
    page = chart.open(str(tarnwick.Chart(build("line", {**THREE, "variant": variant})).legend("bottom").legend()))
    assert page.eval_on_selector_all(".tw-leg-grp g[data-leg-se]", "gs => gs.map(g => g.textContent)") == \
        ["North", "South", "East"]
    page.locator(".tw-leg-grp g[data-leg-se]").nth(1).click()
    page.wait_for_function("() => [...document.querySelectorAll('svg [data-series=\"1\"]')]"
                           ".every(m => getComputedStyle(m).display === 'none')")
    assert shown_lines(page) == ["0", "2"]
    if variant == "connected_scatter":
        chart.settle()
        page.screenshot(path=str(artifacts / "line_legend_method.png"))
