"""Reference lines, bands, moving statistics, fitted lines and column framing
drawn by their page scripts on real chart pages."""
import json
import re

import pytest

import tarnwick
from browser_pages import build

# Reads the page's plot rectangle and what a selector matched, in one go.
GEOMETRY = """sel => {
    const svg = document.querySelector('svg');
    const [l, t, w, h] = svg.getAttribute('data-tw').split(',').map(Number);
    const els = Array.from(svg.querySelectorAll(sel));
    const kids = Array.from(svg.children);
    const firstMark = kids.findIndex(e => e.hasAttribute('data-idx'));
    return {l, t, w, h, firstMark, items: els.map(e => ({
        at: kids.indexOf(e),
        attrs: Object.fromEntries(Array.from(e.attributes).map(a => [a.name, a.value])),
        text: e.textContent}))};
}"""


def bars(values):
    return tarnwick.Chart(build("bar", {"labels": [f"L{i}" for i in range(len(values))], "values": values}))


def scatter(x, y):
    return tarnwick.Chart(build("scatter", {"x": x, "y": y}))


def drawn(page, sel):
    """Plot rectangle and the elements matching `sel` that are not marks."""
    return page.evaluate(GEOMETRY, sel)


def num(item, name):
    return float(item["attrs"][name])


def y_of(g, v, top_value):
    return g["t"] + g["h"] - v / top_value * g["h"]


def test_lines_above_and_beneath_the_bars(chart, artifacts):
    page = chart.open(str(bars([1, 2, 3, 10]).grid_at(4, label="floor").hline(5, "#0000ff", "goal").hline(20)))
    g = drawn(page, "line[stroke='#64748b'], text[fill='#64748b'], line[stroke='#0000ff'], text[fill='#0000ff'], "
                    "line[stroke='#ef4444'], text[fill='#ef4444']")
    grid, floor, goal, goal_label, high = g["items"]
    assert grid["at"] < g["firstMark"] < floor["at"]  # the line beneath the bars, its label above
    assert num(grid, "y1") == pytest.approx(y_of(g, 4, 10)) and floor["text"] == "floor"
    assert goal["at"] > g["firstMark"] and goal["attrs"]["stroke-dasharray"] == "6,4"
    assert num(goal, "y1") == pytest.approx(y_of(g, 5, 10)) and goal_label["text"] == "goal"
    assert (num(goal, "x1"), num(goal, "x2")) == (g["l"], g["l"] + g["w"])
    # A value above the tallest bar draws above the plot; no label, no text.
    assert num(high, "y1") == pytest.approx(y_of(g, 20, 10)) and num(high, "y1") < g["t"]
    page.screenshot(path=str(artifacts / "overlay_lines.png"))


@pytest.mark.parametrize("method, label, dash", [("mean", "\u03bc 2.50", "6,4"), ("median", "Med 2.50", "4,3")])
def test_mean_and_median_are_labelled(chart, method, label, dash):
    page = chart.open(str(getattr(bars([1, 3, 2, 4]), method)()))
    g = drawn(page, f"line[stroke-dasharray='{dash}'], text[font-size='10.5']")
    line, text = g["items"]
    assert text["text"] == label
    ticks = page.eval_on_selector_all(".tw-yt", "els => els.map(e => parseFloat(e.textContent))")
    lo, hi = min(ticks), max(ticks)
    assert num(line, "y1") == pytest.approx(g["t"] + g["h"] - (2.5 - lo) / (hi - lo) * g["h"])


def test_mean_on_a_scatter_and_nothing_without_a_bar_scale(chart):
    page = chart.open(str(scatter([1, 2, 3], [2, 4, 9]).mean("#123456")))
    assert drawn(page, "text[font-size='10.5']")["items"][0]["text"] == "\u03bc 5.00"
    # Every bar zero: the bar scale has no maximum and nothing is drawn.
    page = chart.open(str(bars([0, 0]).hline(1).grid_at(1)))
    assert drawn(page, "line[stroke-dasharray='6,4'], line[stroke-opacity='0.75']")["items"] == []


def test_a_configuration_holding_inf_draws_nothing(chart):
    page = chart.open(str(bars([1, 2]).hline(float("inf"))))
    assert drawn(page, "line[stroke-dasharray='6,4']")["items"] == []
    assert len(chart.errors) == 1 and "inf is not defined" in chart.errors[0]
    chart.errors.clear()


def test_value_bands(chart, artifacts):
    page = chart.open(str(bars([1, 2, 3, 4]).iqr_band("#00ff00").reference_band(3, 1, "#ff0000", 0.3)))
    g = drawn(page, "rect[fill='#00ff00'], rect[fill='#ff0000']")
    iqr, ref = g["items"]  # each placed right before the first bar
    assert iqr["at"] < ref["at"] < g["firstMark"]
    assert num(iqr, "y") == pytest.approx(y_of(g, 3.25, 4))
    assert num(iqr, "height") == pytest.approx(1.5 / 4 * g["h"])
    assert num(ref, "y") == pytest.approx(y_of(g, 3, 4)) and num(ref, "height") == pytest.approx(g["h"] / 2)
    assert (num(ref, "x"), num(ref, "width"), ref["attrs"]["opacity"]) == (g["l"], g["w"], "0.3")
    page.screenshot(path=str(artifacts / "overlay_bands.png"))


def test_percentile_and_sigma_bands(chart):
    page = chart.open(str(bars(list(range(101))).percentile_band(5, 95, "#00ff00")))
    g = drawn(page, "rect[fill='#00ff00']")
    band = g["items"][0]
    assert num(band, "y") == pytest.approx(y_of(g, 95, 100))
    assert num(band, "height") == pytest.approx(0.9 * g["h"])
    page = chart.open(str(bars([5, 5, 5]).sigma_bands(2, "#00ff00")))
    g = drawn(page, "rect[fill='#00ff00'], line[stroke='#00ff00']")
    band, mean = g["items"]
    assert num(band, "height") == 0 and band["at"] < g["firstMark"] < mean["at"]


def test_highlight_range_spans_the_chosen_bars(chart):
    page = chart.open(str(bars([1, 2, 3, 4, 5]).highlight_range(3, 1, "#00ff00")))
    marks = page.eval_on_selector_all("rect[data-idx]",
                                      "els => els.map(e => [+e.getAttribute('x'), +e.getAttribute('width')])")
    band = drawn(page, "rect[fill='#00ff00']")["items"][0]
    assert num(band, "x") == marks[1][0] - 4
    assert num(band, "width") == pytest.approx(marks[3][0] + marks[3][1] - marks[1][0] + 8)
    page = chart.open(str(bars([1, 2]).highlight_range(9, 12, "#00ff00")))
    assert drawn(page, "rect[fill='#00ff00']")["items"] == []


def test_rolling_band_and_area_under_a_line(chart, artifacts):
    page = chart.open(str(bars([2, 4, 2, 4]).rolling_std_band(1, "#00ff00")))
    g = drawn(page, "polygon[fill='#00ff00']")
    pts = [tuple(map(float, p.split(","))) for p in g["items"][0]["attrs"]["points"].split(" ")]
    # Window 1: no spread, the envelope runs through the values and back.
    assert [round(y, 6) for _, y in pts] == [round(y_of(g, v, 4), 6) for v in (2, 4, 2, 4, 4, 2, 4, 2)]
    line = tarnwick.Chart(build("line", {"labels": ["a", "b", "c"], "values": [3, 5, 4]}))
    page = chart.open(str(line.fill_between("#00ff00", 0.4)))
    g = drawn(page, "polygon[fill='#00ff00'], polyline")
    area, curve = g["items"][:2]
    assert area["at"] == curve["at"] - 1
    base = g["t"] + g["h"]
    assert area["attrs"]["points"].endswith(f"{curve['attrs']['points'].split()[-1].split(',')[0]},{base:g} "
                                            f"{curve['attrs']['points'].split()[0].split(',')[0]},{base:g}")
    page.screenshot(path=str(artifacts / "overlay_fill_between.png"))


def points(item):
    return [tuple(map(float, p.split(","))) for p in item["attrs"]["points"].split(" ")]


def test_moving_lines(chart, artifacts):
    page = chart.open(str(bars([1, 100, 2]).rolling_median(3, "#00ff00").moving_average(2, "#0000ff")))
    g = drawn(page, "polyline[stroke='#00ff00'], polyline[stroke='#0000ff'], polyline[stroke='#fff']")
    halo, median, halo2, mean = g["items"]
    assert halo["attrs"]["points"] == median["attrs"]["points"] and median["attrs"]["stroke-dasharray"] == "4,3"
    assert [y for _, y in points(median)] == pytest.approx([y_of(g, v, 100) for v in (1, 50.5, 2)])
    assert [y for _, y in points(mean)] == pytest.approx([y_of(g, v, 100) for v in (1, 50.5, 51)])
    assert mean["at"] > median["at"]


def test_cumulative_and_trend_lines(chart, artifacts):
    page = chart.open(str(bars([1, 3]).cumulative_line("#00ff00").trendline("#0000ff", 3.5)))
    g = drawn(page, "polyline[stroke='#00ff00'], circle[fill='#00ff00'], line[stroke='#0000ff']")
    cum, dot1, dot2, trend = g["items"]
    assert [y for _, y in points(cum)] == pytest.approx([y_of(g, 1, 4), g["t"]])
    assert (num(dot2, "cy"), dot2["attrs"]["r"]) == (pytest.approx(g["t"]), "3")
    assert (num(trend, "y1"), num(trend, "y2")) == (pytest.approx(y_of(g, 1, 3)), pytest.approx(g["t"]))
    assert trend["attrs"]["stroke-width"] == "3.5"


def test_regression_through_a_scatter(chart, artifacts):
    # The first and last points share their y: the second point calibrates y.
    page = chart.open(str(scatter([1, 2, 3, 4], [2, 4, 6, 2]).scatter_regression("#00ff00")))
    line = drawn(page, "line[stroke='#00ff00']")["items"][0]
    px = page.eval_on_selector_all("circle[data-idx]",
                                   "els => els.map(e => [+e.getAttribute('cx'), +e.getAttribute('cy')])")
    slope, icp = 0.2, 3.0  # least squares of y on x
    ky = (px[1][1] - px[0][1]) / 2
    assert num(line, "x1") == pytest.approx(px[0][0]) and num(line, "x2") == pytest.approx(px[3][0])
    assert num(line, "y1") == pytest.approx(px[0][1] + ky * (slope + icp - 2))
    assert num(line, "y2") == pytest.approx(px[0][1] + ky * (4 * slope + icp - 2))
    page.screenshot(path=str(artifacts / "overlay_regression.png"))


def least_squares(us, vs):
    n = len(us)
    mu, mv = sum(us) / n, sum(vs) / n
    slope = sum((u - mu) * (v - mv) for u, v in zip(us, vs)) / sum((u - mu) ** 2 for u in us)
    return slope, mv - slope * mu


NAN = float("nan")


@pytest.mark.parametrize("x, y", [
    # The ends are not the first and the last point (values as the page
    # writes them, to two decimals).
    ([35652.0, 32737.4, 37587.5, 35655.9], [3.22, 3.15, 3.04, 3.15]),
    ([3, 1, 3, 2, 1], [6, 1, 5, 4, 2]),  # ties at both ends
    ([5, 4, 3, 2, 1], [1, 3, 2, 5, 4]),  # falling x
    ([1, NAN, 3, 2], [1, 2, 3, 5]),  # the point the page draws for a missing x takes part as drawn
])
def test_regression_spans_the_points_in_any_order(chart, artifacts, x, y):
    page = chart.open(str(scatter(x, y).scatter_regression("#00ff00")))
    line = drawn(page, "line[stroke='#00ff00']")["items"][0]
    pts = page.eval_on_selector_all("circle[data-idx]", "els => els.map(e => ['data-x', 'data-y', 'cx', 'cy'].map("
                                    "a => +e.getAttribute(a)))")
    vx, vy, px, py = zip(*pts)
    assert (num(line, "x1"), num(line, "x2")) == (min(px), max(px))
    # Its ends stand at the fitted values of the smallest and the largest x, on
    # the picture's scale (read from all the points, to their whole pixels).
    slope, icp = least_squares(vx, vy)
    ky, oy = least_squares(vy, py)
    assert num(line, "y1") == pytest.approx(ky * (slope * min(vx) + icp) + oy, abs=1)
    assert num(line, "y2") == pytest.approx(ky * (slope * max(vx) + icp) + oy, abs=1)
    if x[0] == 35652.0:
        page.screenshot(path=str(artifacts / "overlay_regression_any_order.png"))


@pytest.mark.parametrize("x, y", [([2, 2, 2], [1, 5, 3]), ([4], [7])])
def test_no_regression_without_a_spread_of_x(chart, x, y):
    page = chart.open(str(scatter(x, y).scatter_regression("#00ff00")))
    assert page.locator("line[stroke='#00ff00']").count() == 0


def test_forecast_rescales_bars_and_ticks(chart, artifacts):
    page = chart.open(str(bars([1, 2, 3, 4, 5]).forecast_line(3, "#00ff00")))
    g = drawn(page, "polyline[stroke='#00ff00'], circle[fill='#00ff00']")
    top = 1.08 * 8
    heights = page.eval_on_selector_all("rect[data-idx]", "els => els.map(e => +e.getAttribute('height'))")
    assert heights == pytest.approx([v / top * g["h"] for v in (1, 2, 3, 4, 5)])
    ticks = page.eval_on_selector_all(".tw-yt", "els => els.map(e => e.textContent)")
    assert ticks[0] == "0.00" and ticks[-1] == "8.64"
    line, *dots = g["items"]
    assert len(dots) == 3 and [y for _, y in points(line)][1:] == pytest.approx([y_of(g, v, top) for v in (6, 7, 8)])
    page.screenshot(path=str(artifacts / "overlay_forecast.png"))
    # A falling trend leaves the bars as they were.
    before = bars([5, 4, 3])
    page = chart.open(str(before.forecast_line()))
    assert page.eval_on_selector_all(".tw-yt", "els => els.map(e => e.textContent)")[-1] == "5.00"
    # A huge period count draws a bounded number of points instead of stalling the page.
    page = chart.open(str(before.forecast_line(2**63, "#00ff00")))
    assert page.locator("circle[fill='#00ff00']").count() == 10_000


def test_overlay_in_an_embedded_chart(chart):
    inner = build("bar", {"labels": ["a", "b"], "values": [1, 3]})
    escaped = inner.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")
    outer = f'<html><head></head><body><iframe srcdoc="{escaped}" width="950" height="520"></iframe></body></html>'
    page = chart.open(str(tarnwick.Chart(outer).median("#00ff00")))
    frame = page.frames[1]
    # The line keeps the caller's colour; its label, which would not read in
    # that light green on white, is the same green darkened until it does.
    frame.wait_for_selector("line[stroke='#00ff00']", state="attached")
    label = frame.wait_for_selector("text[data-tw-add]")
    assert label.text_content() == "Med 2.00"
    red, green, blue = map(float, re.findall(r"[\d.]+", label.get_attribute("fill")))
    assert red == blue == 0 and 0 < green < 255


HEAT = {"labels": ["North", "South", "East", "West"], "col_labels": ["Jan", "Feb", "Mar", "Apr", "May"],
        "matrix": [[3, 4, 5, 6, 7], [2, 3, 4, 5, 6], [1, 2, 3, 4, 5], [3, 4, 4, 6, 6]]}

# The latest frame drawn on the chart, which follows the zoom panel's copy.
FRAME = """() => {
    const g = Array.from(document.querySelectorAll('svg')[1].querySelectorAll(':scope > g')).pop();
    const r = g.querySelector('rect[stroke-width="2"]');
    return [+r.getAttribute('x'), +r.getAttribute('y'), +r.getAttribute('width'), +r.getAttribute('height'),
            g.querySelectorAll('line[opacity="0.3"]').length];
}"""


def cell(page, col, row):
    return page.eval_on_selector(f"svg rect[data-c='{col}'][data-r='{row}']",
                                 "e => ['x', 'y', 'width', 'height'].map(a => +e.getAttribute(a))")


def test_cadrage_frames_drags_resizes_and_steps(chart, artifacts):
    heat = tarnwick.Chart(build("heatmap", HEAT))
    page = chart.open(str(heat.cadrage(["Feb", "Apr", "Nope"], ["South", "East"])))
    feb, apr = cell(page, "Feb", "South"), cell(page, "Apr", "East")
    fx, fy, fw, fh, seps = page.evaluate(FRAME)
    assert (fx, fy) == (feb[0] - 4, feb[1] - 4)
    assert fw == pytest.approx(apr[0] + apr[2] - feb[0] + 8) and fh == pytest.approx(apr[1] + apr[3] - feb[1] + 8)
    assert seps == 1  # at Apr only: Mar lies inside the frame but is not selected
    page.screenshot(path=str(artifacts / "overlay_cadrage.png"))

    frame_js = FRAME
    page.get_by_role("button", name="\u2192").click()
    assert page.evaluate(frame_js)[0] == pytest.approx(fx + feb[2])
    page.get_by_role("button", name="\u2190").click()
    page.get_by_role("button", name="\u2191").click()
    assert page.evaluate(frame_js)[:2] == [pytest.approx(fx), pytest.approx(fy - feb[3])]
    page.get_by_role("button", name="\u2193").click()
    for _ in range(20):
        page.get_by_role("button", name="\u2190").click()
    assert page.evaluate(frame_js)[0] == 0  # never beyond the left edge

    # Dragging the frame's inside moves it (in the picture's own units: the
    # screen transform gives the scale). The panel's copy is the first svg.
    svg = page.locator("svg").nth(1)
    scale = page.evaluate("() => document.querySelectorAll('svg')[1].getScreenCTM().a")
    area = svg.locator("g rect[fill='transparent']").last
    area.scroll_into_view_if_needed()
    x, y = area.bounding_box()["x"] + 20, area.bounding_box()["y"] + 20
    before = page.evaluate(frame_js)
    page.mouse.move(x, y)
    page.mouse.down(button="right")
    page.mouse.move(x + 40, y + 10)
    page.mouse.up(button="right")
    assert page.evaluate(frame_js) == before  # other buttons start nothing
    page.mouse.move(x, y)
    page.mouse.down()
    page.mouse.move(x + 40 * scale, y + 10 * scale, steps=4)
    page.mouse.up()
    after = page.evaluate(frame_js)
    assert after[0] == pytest.approx(before[0] + 40, abs=0.5) and after[1] == pytest.approx(before[1] + 10, abs=0.5)

    # Resizing from the south-east corner stops at one cell.
    svg.locator("rect[data-handle='se']").last.scroll_into_view_if_needed()
    box = svg.locator("rect[data-handle='se']").last.bounding_box()
    nw = svg.locator("rect[data-handle='nw']").last.bounding_box()
    page.mouse.move(box["x"] + 4, box["y"] + 4)
    page.mouse.down()
    page.mouse.move(nw["x"] - 10, nw["y"] - 10, steps=3)
    page.mouse.up()
    _, _, w, h, _ = page.evaluate(frame_js)
    assert (w, h) == (pytest.approx(feb[2]), pytest.approx(feb[3]))

    # The zoom copy follows the frame; the labels toggle shows the rows.
    page.get_by_role("button", name="Labels").click()
    assert page.locator("span", has_text="South").count() == 1
    view = page.evaluate("() => document.querySelector('svg').getAttribute('viewBox')")
    assert float(view.split(" ")[1]) <= 0  # the view reaches up to the picture's top


def test_cadrage_without_a_matching_cell_adds_nothing(chart):
    heat = tarnwick.Chart(build("heatmap", HEAT))
    page = chart.open(str(heat.cadrage(["Nope"]).cadrage(["Jan"], [])))
    assert page.locator("svg").count() == 1 and page.locator("button").count() == 0


# What the overlays drew: every element of the picture that the builder did
# not (no class, no mark), as it stands.
OVERLAY_DRAWING = """() => [...document.querySelector('svg').querySelectorAll('*')]
    .filter(e => !e.hasAttribute('class') && !e.closest('[data-idx],[class],defs') && !e.hasAttribute('data-idx'))
    .map(e => e.localName + ' ' + [...e.attributes].map(a => a.name + '=' + a.value).join(' ') + ' ' +
         (e.children.length ? '' : e.textContent))"""


# A chain of overlays sends the overlay kit once; a page script of the
# caller's that defines names like the kit's helpers (before and after the
# overlays) changes nothing they draw.
def test_a_chain_of_overlays_shares_one_kit_beside_a_callers_script(chart):
    clash = ("function num(){return 0;}function plotRect(){return {l:0,t:0,w:1,h:1};}"
             "function marks(){return [];}var S=null,el=null,NS='x';")
    def chain(c):
        return c.hline(3, label="goal").mean().sigma_bands(1).callout(2, "PEAK").moving_average(2).value_labels()
    expected = chart.open(str(chain(bars([1, 3, 2, 4]))), name="expected.html").evaluate(OVERLAY_DRAWING)
    assert len(expected) > 6
    page_text = str(chain(bars([1, 3, 2, 4]).inject_js(clash)).inject_js(clash))
    assert page_text.count("/*tw-overlay-kit*/") == 1
    assert chart.open(page_text).evaluate(OVERLAY_DRAWING) == expected
