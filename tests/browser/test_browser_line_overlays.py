"""Overlays on line charts in a real browser: the statistics they draw come
from every value of the line, markers drawn or thinned out (above 30 points
every other marker is drawn), and the methods that name a point by its index
find it on the line and draw where it stands."""
import math

import numpy as np
import pytest

import tarnwick
from browser_pages import build

NAN = float("nan")


def line(values, **options):
    request = {"labels": [f"P{i}" for i in range(len(values))], "values": values, **options}
    return tarnwick.Chart(build("line", request))


def multi(*series):
    return tarnwick.Chart(build("build_multiline_chart", {"labels": [f"P{i}" for i in range(len(series[0]))],
                                                          "series": list(series)}))


def bars(values):
    return tarnwick.Chart(build("bar", {"labels": [f"L{i}" for i in range(len(values))], "values": values}))


RAMP = [float(i) for i in range(36)]
# Drawn markers (every other one) would average 3.88: the spike stands at a
# drawn index, the thirty zeros half thinned out.
SPIKE = [0.0] * 30 + [62.0]

# The overlay's own texts (every builder text carries a class), with where
# they stand: [content, x, y].
ADDED_TEXTS = """() => [...document.querySelectorAll('svg > text:not([class]), svg > g:not([class]) > text')]
    .map(t => [t.textContent, +t.getAttribute('x'), +t.getAttribute('y')])"""
# The plot box and the value of the tick scale at a height of the picture.
SCALE = """() => { const s = document.querySelector('svg'), [l, t, w, h] = s.getAttribute('data-tw').split(',').map(Number);
    const ticks = [...s.querySelectorAll('.tw-yt')].map(e => parseFloat(e.textContent));
    return {l, t, w, h, lo: Math.min(...ticks), hi: Math.max(...ticks)}; }"""
# Where data point i of the first line stands: its marker, else its vertex.
VERTEX = """i => { const m = document.querySelector(`svg circle[data-idx="${i}"][data-y]`);
    if (m) return [+m.getAttribute('cx'), +m.getAttribute('cy'), true];
    const p = document.querySelector('svg polyline[data-pts]').getAttribute('points').trim().split(/\\s+/)[i].split(',');
    return [+p[0], +p[1], false]; }"""


def texts(page):
    return page.evaluate(ADDED_TEXTS)


def value_at(page, y):
    s = page.evaluate(SCALE)
    return s["lo"] + (s["t"] + s["h"] - y) / s["h"] * (s["hi"] - s["lo"])


def dashed(page, dash):
    return page.eval_on_selector_all(f"svg > line[stroke-dasharray='{dash}']", "ls => ls.map(l => +l.getAttribute('y1'))")


@pytest.mark.parametrize("chart_of, call, label, value", [
    (lambda: line(RAMP, show_points=True), "mean", "\u03bc 17.50", 17.5),
    (lambda: line(RAMP, show_points=True), "median", "Med 17.50", 17.5),
    (lambda: line(SPIKE, show_points=True), "mean", "\u03bc 2.00", 2.0),
    (lambda: line(SPIKE, show_points=True), "median", "Med 0.00", 0.0),
    (lambda: line(RAMP[:30], show_points=True), "mean", "\u03bc 14.50", 14.5),
    (lambda: line(RAMP, show_points=False), "mean", "\u03bc 17.50", 17.5),
    (lambda: line([1.0, 2.0]), "mean", "\u03bc 1.50", 1.5),
    (lambda: line([4.0, 4.0, 4.0]), "mean", "\u03bc 4.00", 4.0),
    # The line draws a value that is not a number at 0, and counts it so.
    (lambda: line([1.0, NAN, 3.0, 8.0]), "mean", "\u03bc 3.00", 3.0),
    (lambda: line([float(i % 7) for i in range(3001)]), "mean", "\u03bc 3.00", 2.998),
    (lambda: multi([1.0, 2.0, 3.0], [7.0, 8.0, 9.0]), "mean", "\u03bc 5.00", 5.0),
    (lambda: bars([1.0, 3.0, 2.0, 4.0]), "mean", "\u03bc 2.50", 2.5),
])
def test_mean_and_median_of_every_value_of_the_line(chart, chart_of, call, label, value):
    page = chart.open(str(getattr(chart_of(), call)()))
    (text, _, y_text), = texts(page)
    assert text == label
    (y,) = dashed(page, "6,4" if call == "mean" else "4,3")
    assert value_at(page, y) == pytest.approx(value, abs=0.02)
    assert y_text == y - 5


def test_mean_twice_draws_the_same_line_twice(chart, artifacts):
    page = chart.open(str(line(RAMP, show_points=True).mean().mean()))
    assert [t[0] for t in texts(page)] == ["\u03bc 17.50", "\u03bc 17.50"]
    first, second = dashed(page, "6,4")
    assert first == second and value_at(page, first) == pytest.approx(17.5, abs=0.02)
    page.screenshot(path=str(artifacts / "line_mean_of_every_point.png"))


BADGE_ROWS = """() => [...document.querySelectorAll('svg > g > rect[rx="7"]')].map(box => {
    const t = [...box.parentNode.querySelectorAll('text')].map(e => e.textContent);
    return t.length === 1 ? t : t.filter((_, i) => i % 2); })"""


@pytest.mark.parametrize("chart_of, call, rows", [
    (lambda: line(RAMP, show_points=True), lambda c: c.stats_badge(),
     [["36", "17.50", "17.50", "10.39", "0.00", "35.00"]]),
    (lambda: line(SPIKE, show_points=True), lambda c: c.stats_badge(),
     [["31", "2.00", "0.00", "10.95", "0.00", "62.00"]]),
    (lambda: line([2.0] + RAMP[1:35] + [3.0], show_points=True), lambda c: c.growth_badge(), [["+50.0% total"]]),
    (lambda: bars([50.0, 80.0, 75.0]), lambda c: c.growth_badge(), [["+50.0% total"]]),
])
def test_badges_read_every_value(chart, chart_of, call, rows):
    page = chart.open(str(call(chart_of())))
    assert page.evaluate(BADGE_ROWS) == rows


def band(page):
    r = page.eval_on_selector("svg > rect[opacity]", "r => [+r.getAttribute('y'), +r.getAttribute('height')]")
    return value_at(page, r[0] + r[1]), value_at(page, r[0])


@pytest.mark.parametrize("call, low, high", [
    (lambda c: c.sigma_bands(1.0), 17.5 - 10.388, 17.5 + 10.388),
    (lambda c: c.iqr_band(), 8.75, 26.25),
    (lambda c: c.percentile_band(10, 90), 3.5, 31.5),
])
def test_bands_from_every_value_of_a_thinned_line(chart, artifacts, call, low, high):
    page = chart.open(str(call(line(RAMP, show_points=True))))
    assert band(page) == pytest.approx((low, high), abs=0.1)
    # Beneath the line and its markers.
    assert page.evaluate("""() => { const kids = [...document.querySelector('svg').children];
        return kids.indexOf(document.querySelector('svg > rect[opacity]')) < kids.indexOf(document.querySelector('[data-pts]')); }""")
    page.screenshot(path=str(artifacts / "line_band.png"))


def test_differences_from_the_mean_of_every_value_stand_over_the_drawn_markers(chart):
    page = chart.open(str(line(SPIKE, show_points=True).diff_from_mean()))
    drawn = page.eval_on_selector_all("svg circle[data-idx][data-y]", "cs => cs.map(c => [+c.getAttribute('cx'), "
                                      "+c.getAttribute('cy') - +c.getAttribute('r') - 4])")
    shown = texts(page)
    assert [t[0] for t in shown] == ["-2.0"] * 15 + ["+60.0"]
    assert [t[1:] for t in shown] == drawn


PEAK = [1.0, 5.0, 2.0, 3.0]


def bubble(page):
    """The callout's text and the foot of its leader line."""
    return page.evaluate("""() => [...document.querySelectorAll('svg > g')].filter(g => g.querySelector('rect[rx="5"]'))
        .map(g => { const l = g.querySelector('line'); return [g.querySelector('text').textContent,
            +l.getAttribute('x1'), +l.getAttribute('y1') + 4]; })""")


@pytest.mark.parametrize("values, index, options", [
    (PEAK, 1, {"show_points": True}),
    (PEAK, 0, {"show_points": True}),
    (PEAK, 3, {"show_points": True}),
    (PEAK, 2, {"show_points": False}),
    (RAMP, 1, {"show_points": True}),
    (RAMP, 35, {"show_points": True}),
    (RAMP, 34, {"show_points": True}),
])
def test_a_callout_points_at_its_line_point(chart, artifacts, values, index, options):
    page = chart.open(str(line(values, **options).annotate(index, "PEAK")))
    x, y, _ = page.evaluate(VERTEX, index)
    assert bubble(page) == [["PEAK", x, y]]
    if index == 1 and len(values) == 4:
        page.screenshot(path=str(artifacts / "line_callout.png"))


@pytest.mark.parametrize("chart_of", [lambda: line(PEAK, show_points=True), lambda: line(RAMP, show_points=True),
                                      lambda: bars(PEAK)])
def test_an_index_past_the_last_point_leaves_the_page_as_it_is(chart, chart_of):
    c = chart_of()
    page = chart.open(str(c.callout(36, "none").annotate_gap(0, 36).highlight(36).event_markers([36], ["x"])))
    assert texts(page) == [] and bubble(page) == []
    assert page.evaluate("document.querySelectorAll('svg > line[stroke-dasharray=\"4,3\"], svg > g').length") == 0
    assert page.evaluate("document.querySelectorAll('svg circle:not([data-idx])').length") == 0


@pytest.mark.parametrize("mode, values, index, label", [
    ("max", RAMP, 35, "35"),
    ("min", RAMP, 0, "0"),
    ("max", [3.0] * 11 + [9.0] + [3.0] * 24, 11, "9"),
    ("min", [3.0] * 11 + [-4.0] + [3.0] * 24, 11, "-4"),
    ("max", PEAK, 1, "5"),
    ("max", [2.0, 2.0, 2.0], 0, "2"),
    ("min", [4.0, NAN, 1.0], 1, "0"),
])
def test_the_highest_and_lowest_line_points_are_labelled_where_they_stand(chart, artifacts, mode, values, index, label):
    c = line(values, show_points=True)
    page = chart.open(str(c.annotate_max() if mode == "max" else c.annotate_min()))
    x, y, drawn = page.evaluate(VERTEX, index)
    # The highlight's green or red, in the shade of it that reads on the plot.
    colour = "rgb(22, 128, 61)" if mode == "max" else "rgb(215, 61, 61)"
    marked = page.eval_on_selector_all("svg circle", f"""cs => cs.filter(c => c.style.getPropertyValue('fill'))
        .map(c => [+c.getAttribute('cx'), +c.getAttribute('cy'), c.hasAttribute('data-idx')])""")
    assert marked == [[x, y, drawn]]
    assert texts(page) == [[label, x, y - 4 - 8]]
    assert page.eval_on_selector_all("svg > text:not([class])", "ts => ts.map(t => t.getAttribute('fill'))") == [colour]
    if index == 11:
        page.screenshot(path=str(artifacts / f"line_annotate_{mode}.png"))


def test_a_gap_bracket_between_two_line_points(chart):
    page = chart.open(str(line(RAMP, show_points=True).annotate_gap(1, 35)))
    (x1, y1, _), (x2, y2, _) = page.evaluate(VERTEX, 1), page.evaluate(VERTEX, 35)
    sides = page.eval_on_selector_all("svg > g > line", "ls => ls.map(l => [+l.getAttribute('x1'), +l.getAttribute('y2')])")
    assert sides[:2] == [[x1, y1], [x2, y2]]
    assert [t[0] for t in texts(page)] == ["+34.00 (+3400.0%)"]


@pytest.mark.parametrize("index", [0, 1, 35])
def test_highlight_colours_the_point_and_never_the_line(chart, artifacts, index):
    page = chart.open(str(line(RAMP, show_points=True).highlight(index, "#ff0000")))
    x, y, drawn = page.evaluate(VERTEX, index)
    lit = page.evaluate("""() => [...document.querySelectorAll('svg circle, svg polyline')]
        .filter(e => getComputedStyle(e).fill === 'rgb(255, 0, 0)')
        .map(e => [e.localName, +e.getAttribute('cx'), +e.getAttribute('cy')])""")
    assert lit == [["circle", x, y]]
    assert page.eval_on_selector("svg polyline[data-pts]", "p => getComputedStyle(p).fill") == "none"
    if index == 1:
        page.screenshot(path=str(artifacts / "line_highlight.png"))


def test_event_lines_stand_at_their_line_points(chart):
    page = chart.open(str(line(RAMP, show_points=True).event_markers([0, 1, 35], ["a", "b", "c"])))
    xs = [page.evaluate(VERTEX, i)[0] for i in (0, 1, 35)]
    assert page.eval_on_selector_all("svg > line[stroke-dasharray='4,3']",
                                     "ls => ls.map(l => [+l.getAttribute('x1'), l.nextElementSibling.textContent])") \
        == [[xs[0], "a"], [xs[1], "b"], [xs[2], "c"]]


def test_rank_badges_stand_on_the_highest_line_points(chart):
    page = chart.open(str(line(RAMP, show_points=True).rank_badges(3)))
    badges = page.eval_on_selector_all("svg > g > circle[r='10']", "cs => cs.map(c => +c.getAttribute('cx'))")
    assert badges == [page.evaluate(VERTEX, i)[0] for i in (35, 34, 33)]


def test_bars_keep_their_callouts_and_extremes(chart):
    page = chart.open(str(bars([40.0, 90.0, 50.0]).callout(1, "note").annotate_min()))
    top = page.eval_on_selector("svg rect[data-idx='1']", "b => [+b.getAttribute('x') + b.getAttribute('width') / 2, "
                                "+b.getAttribute('y')]")
    assert bubble(page) == [["note", top[0], top[1]]]
    assert page.eval_on_selector("svg rect[data-idx='0']", "b => b.style.getPropertyValue('fill')") == "rgb(239, 68, 68)"
    assert not math.isnan(top[0])


# Above 3,000 values a line is drawn on a canvas; the overlays draw on a layer
# laid over it.
LONG = [float((i * 37) % 101) for i in range(3001)]


def canvas_line(values, **options):
    return tarnwick.Chart(build("build_line_chart", {"values": values, **options}))


def spline_canvas(values):
    return tarnwick.Chart(build("line", {"variant": "spline", "labels": [str(i) for i in range(len(values))],
                                         "values": values}))


# Where the canvas draws point i of a line of n values from lo to hi.
def canvas_place(i, v, n, lo, hi, width=900, height=480):
    pw, ph = width - 76, height - 84
    return 56 + i / (n - 1) * pw, 36 + ph - (v - lo) / (hi - lo) * ph


# The line's colour within two pixels of a point of the canvas.
LINE_NEAR = """([x, y]) => { const c = document.querySelector('canvas'), d = c.getContext('2d')
    .getImageData(Math.round(x) - 2, Math.round(y) - 2, 5, 5).data;
    for (let k = 0; k < d.length; k += 4) if (d[k] < 140 && d[k + 2] > 200) return true;
    return false; }"""


def fast_line(values):
    """The page of values handed over as an array, through the fast path."""
    return tarnwick.Chart(tarnwick._tarn_call_fast("line", "", values=np.array(values)))


@pytest.mark.parametrize("chart_of", [lambda: canvas_line(LONG), lambda: spline_canvas(LONG), lambda: fast_line(LONG)])
def test_statistics_of_every_point_of_a_canvas_line(chart, artifacts, chart_of):
    mean = sum(LONG) / len(LONG)
    page = chart.open(str(chart_of().mean().stats_badge()))
    assert page.locator("canvas").count() == 1
    shown = [t[0] for t in texts(page)]
    assert shown[0] == f"\u03bc {mean:.2f}"
    assert page.evaluate(BADGE_ROWS) == [["3001", f"{mean:.2f}", "50.00", "29.16", "0.00", "100.00"]]
    (y,) = dashed(page, "6,4")
    size = page.evaluate("() => { const c = document.querySelector('canvas'); return [c.width, c.height]; }")
    assert y == pytest.approx(canvas_place(0, mean, 3001, 0, 100, *size)[1], abs=0.01)
    page.screenshot(path=str(artifacts / "canvas_line_mean.png"))


def test_a_callout_on_a_canvas_line_stands_on_the_drawn_line(chart, artifacts):
    page = chart.open(str(canvas_line(LONG).annotate(1500, "HERE").annotate_max()))
    x, y = canvas_place(1500, LONG[1500], 3001, 0, 100)
    ((text, foot_x, foot_y),) = bubble(page)
    assert (text, foot_x, foot_y) == ("HERE", pytest.approx(x), pytest.approx(y))
    assert page.evaluate(LINE_NEAR, [foot_x, foot_y])
    top = LONG.index(100.0)
    assert [t for t in texts(page) if t[0] == "100"] == [["100", pytest.approx(canvas_place(top, 100, 3001, 0, 100)[0]),
                                                          pytest.approx(36 - 4 - 8)]]
    page.screenshot(path=str(artifacts / "canvas_line_callout.png"))


def test_zooming_the_canvas_hides_the_overlays_until_the_view_is_reset(chart):
    page = chart.open(str(canvas_line(LONG).mean()))
    layer = "() => getComputedStyle(document.querySelector('canvas + svg')).visibility"
    assert page.evaluate(layer) == "visible"
    box = page.locator("canvas").bounding_box()
    page.mouse.move(box["x"] + 400, box["y"] + 200)
    page.mouse.wheel(0, -200)
    page.wait_for_function(f"() => ({layer})() === 'hidden'")
    page.mouse.dblclick(box["x"] + 400, box["y"] + 200)
    assert page.evaluate(layer) == "visible"


def test_a_canvas_of_equal_values_has_its_mean_at_the_bottom(chart):
    page = chart.open(str(canvas_line([7.0] * 3001).mean()))
    assert [t[0] for t in texts(page)] == ["\u03bc 7.00"]
    assert dashed(page, "6,4") == [36 + 396]


# Lines of more than 3,000 values whose overlays must read every digit: values
# near 0.001 (a two-decimal copy would keep a handful of them), near 1e12
# (more digits than a float32 keeps), and negative ones with gaps.
SMALL = [0.001 + ((i * 37) % 101) * 1e-6 for i in range(3001)]
HUGE = [1e12 + ((i * 37) % 101) * 0.5 for i in range(3001)]
GAPPY = [NAN if i % 500 == 7 else -50.0 + (i * 13) % 41 for i in range(3001)]
# Values given with six decimals, and values that are exactly float32 ones.
ROUNDED = [round(v, 6) for v in SMALL]
SINGLE = [float(np.float32(v)) for v in SMALL]


def finite(values):
    return [v for v in values if v == v]


# The overlays' layer over the canvas: the values it carries and the canvas size.
LAYER = """() => { const c = document.querySelector('canvas'), l = document.querySelector('canvas + svg');
    return {size: [c.width, c.height], vs: l.querySelector('polyline').getAttribute('data-pts').split(',').map(Number)}; }"""


def scatter_canvas(x, y):
    return tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "Cloud", x=np.array(x), values=np.array(y)))


def scatter_place(i, x, y, width, height):
    """The middle of the square the canvas scatter draws for point i."""
    pw, ph = width - 76, height - 84
    x0, y0 = min(x), min(y)
    px = int((x[i] - x0) * (pw / (max(x) - x0)))
    py = int(ph - (y[i] - y0) * (ph / (max(y) - y0)))
    return 56 + px + 1, 36 + py + 1


CLOUD_X = [((i * 7919) % 1000) / 10.0 for i in range(4000)]
CLOUD_Y = [0.5 * x + ((i * 104729) % 97) - 20.0 for i, x in enumerate(CLOUD_X)]


@pytest.mark.parametrize("chart_of, values", [
    (lambda: canvas_line(SMALL), SMALL),
    (lambda: fast_line(HUGE), HUGE),
    (lambda: fast_line(GAPPY), GAPPY),
    (lambda: spline_canvas(SMALL), SMALL),
    (lambda: fast_line(ROUNDED), ROUNDED),
    (lambda: fast_line(SINGLE), SINGLE),
], ids=["small", "huge", "negative-nan", "spline-small", "six-decimals", "float32"])
def test_methods_on_a_canvas_line_read_every_digit_and_draw_where_the_value_is(chart, artifacts, chart_of, values):
    known = finite(values)
    lo, hi, mean = min(known), max(known), sum(known) / len(known)
    ref, at = (lo + hi) / 2, 1234
    page = chart.open(str(chart_of().mean().hline(ref, label="REF").annotate(at, "HERE")))
    layer = page.evaluate(LAYER)
    # The overlays read the values as given, a gap as a gap.
    assert [v for v in layer["vs"] if v == v] == known and len(layer["vs"]) == len(values)
    n, size = len(values), layer["size"]
    (mean_y,) = [t[2] for t in texts(page) if t[0].startswith("\u03bc")]
    (ref_y,) = [t[2] for t in texts(page) if t[0] == "REF"]
    assert mean_y + 5 == pytest.approx(canvas_place(0, mean, n, lo, hi, *size)[1], abs=0.01)
    # Over its line, or under it where the mean's label stands over it.
    ref_line = canvas_place(0, ref, n, lo, hi, *size)[1]
    assert ref_y + 6 == pytest.approx(ref_line, abs=0.01) or ref_y - 14 == pytest.approx(ref_line, abs=0.01)
    boxes = page.evaluate("""() => [...document.querySelectorAll('text[data-tw-ref]')].map(t => {
        const b = t.getBBox(); return [b.x, b.y, b.x + b.width, b.y + b.height]; })""")
    assert len(boxes) == 2
    a, b = boxes
    assert not (a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3])
    ((_, foot_x, foot_y),) = bubble(page)
    assert (foot_x, foot_y) == pytest.approx(canvas_place(at, values[at], n, lo, hi, *size))
    assert page.evaluate(LINE_NEAR, [foot_x, foot_y])


def test_methods_on_a_canvas_scatter_draw_where_the_values_are(chart, artifacts):
    lo, hi = min(CLOUD_Y), max(CLOUD_Y)
    mean, at = sum(CLOUD_Y) / len(CLOUD_Y), 321
    page = chart.open(str(scatter_canvas(CLOUD_X, CLOUD_Y).mean().hline(10.0, label="REF").annotate(at, "HERE")
                          .moving_average(5)))
    width, height = page.evaluate("() => { const c = document.querySelector('canvas'); return [c.width, c.height]; }")
    plot_h = height - 84
    place = lambda v: 36 + plot_h - (v - lo) / (hi - lo) * plot_h
    (mean_label,) = [t for t in texts(page) if t[0].startswith("\u03bc")]
    # Each value is read back from where its point is drawn: within a pixel.
    assert mean_label[0] == f"\u03bc {mean:.2f}"
    assert mean_label[2] + 5 == pytest.approx(place(mean), abs=1)
    (ref_label,) = [t for t in texts(page) if t[0] == "REF"]
    assert ref_label[2] + 6 == pytest.approx(place(10.0), abs=0.01)
    ((_, foot_x, foot_y),) = bubble(page)
    assert (foot_x, foot_y) == scatter_place(at, CLOUD_X, CLOUD_Y, width, height)
    assert page.evaluate(LINE_NEAR, [foot_x, foot_y])
    # No line joins the points of a scatter: a moving average has none to follow.
    assert page.locator("canvas + svg > polyline:not([data-tw-carrier])").count() == 0
    page.screenshot(path=str(artifacts / "canvas_scatter_methods.png"))


def test_a_million_point_canvas_line_draws_its_mean(chart, artifacts):
    values = np.cumsum(np.random.default_rng(7).normal(0, 1, 1_000_000))
    page = chart.open(str(fast_line(values).mean()))
    (y,) = dashed(page, "6,4")
    size = page.evaluate("() => { const c = document.querySelector('canvas'); return [c.width, c.height]; }")
    assert y == pytest.approx(canvas_place(0, values.mean(), len(values), values.min(), values.max(), *size)[1],
                              abs=0.01)
    page.screenshot(path=str(artifacts / "canvas_line_million_mean.png"))


def vertices(page, sel):
    return page.eval_on_selector(sel, "e => e.getAttribute('points').trim().split(/\\s+/).map(p => p.split(',').map(Number))")


def test_moving_statistics_and_the_trend_follow_every_point_of_the_line(chart, artifacts):
    page = chart.open(str(line(RAMP, show_points=True).moving_average(3, "#ff0000").rolling_std_band(3)
                          .trendline("#00ff00")))
    line_at = [page.evaluate(VERTEX, i)[:2] for i in range(36)]
    s = page.evaluate(SCALE)
    average = vertices(page, "svg > polyline[stroke='#ff0000']")
    # The trailing mean of a ramp is one below it once the window is full.
    assert [p[0] for p in average] == [p[0] for p in line_at]
    assert [value_at(page, p[1]) for p in average] == pytest.approx([0, 0.5] + [i - 1.0 for i in range(2, 36)])
    envelope = vertices(page, "svg > polygon")
    assert len(envelope) == 72 and [p[0] for p in envelope[:36]] == [p[0] for p in line_at]
    trend = page.eval_on_selector("svg > line[stroke='#00ff00']", "l => ['x1', 'y1', 'x2', 'y2'].map(a => +l.getAttribute(a))")
    assert trend == pytest.approx([line_at[0][0], s["t"] + s["h"], line_at[35][0], s["t"]])
    page.screenshot(path=str(artifacts / "line_moving_statistics.png"))


def test_an_index_range_shades_its_line_points(chart):
    page = chart.open(str(line(RAMP, show_points=True).highlight_range(1, 4)))
    x1, x4 = page.evaluate(VERTEX, 1)[0], page.evaluate(VERTEX, 4)[0]
    shade = page.eval_on_selector("svg > rect[opacity]", "r => [+r.getAttribute('x'), +r.getAttribute('width')]")
    assert shade == [x1 - 4, x4 - x1 + 8]


def test_points_of_a_multi_series_line_are_numbered_series_after_series(chart):
    # Three points a line: the second line's second point is data index 4.
    page = chart.open(str(multi([1.0, 2.0, 3.0], [7.0, 9.0, 8.0]).annotate(4, "B1").annotate_max()))
    marker = page.eval_on_selector("svg circle[data-idx='4']", "c => [+c.getAttribute('cx'), +c.getAttribute('cy')]")
    assert bubble(page) == [["B1", *marker]]
    assert [t[0] for t in texts(page)] == ["B1", "9"]


def test_a_line_of_one_point_has_no_page_and_the_methods_add_none():
    page = tarnwick._tarn_call("line", '{"labels": ["a"], "values": [3.0], "show_points": true}')
    assert page == ""
    assert str(tarnwick.Chart(page).mean().annotate(0, "x").annotate_max().highlight(0)) == ""


ZIGZAG = [1.0, 4.0, 2.0, 5.0, 3.0, 6.0]


def variant(name, values=ZIGZAG):
    labels = [f"P{i}" for i in range(len(values))]
    return tarnwick.Chart(build("line", {"variant": name, "labels": labels, "x_labels": labels, "values": values,
                                         "show_points": True}))


# Where point i stands: the markers of these lines carry no index, point i is
# the i-th circle; a line without markers has it at its vertex.
CIRCLE = """i => { const c = document.querySelectorAll('svg circle')[i];
    if (c) return [+c.getAttribute('cx'), +c.getAttribute('cy')];
    return document.querySelector('[data-pts]').getAttribute('points').split(' ')[i].split(',').map(Number); }"""


@pytest.mark.parametrize("name", ["stepped", "spline", "filled", "dashed", "connected_scatter"])
def test_line_variants_draw_their_statistics_and_callouts(chart, artifacts, name):
    page = chart.open(str(variant(name).mean().annotate(3, "TOP")))
    assert [t[0] for t in texts(page)] == ["\u03bc 3.50", "TOP"]
    (y,) = dashed(page, "6,4")
    assert value_at(page, y) == pytest.approx(3.5, abs=0.02)
    # The bubble points at the point, within the pixel the line rounds its
    # places to.
    ((_, x, foot),) = bubble(page)
    mx, my = page.evaluate(CIRCLE, 3)
    assert (x, foot) == (pytest.approx(mx, abs=1), pytest.approx(my, abs=1))
    if name == "stepped":
        page.screenshot(path=str(artifacts / "line_stepped_mean_callout.png"))


# Dimmed: the points not kept; desaturated: the points listed.
@pytest.mark.parametrize("call, style, value, points", [
    (lambda c: c.dim_others([0, 2], 0.2), "opacity", "0.2", ["1", "3"]),
    (lambda c: c.desaturate([0, 2], 0), "filter", "saturate(0)", ["0", "2"]),
])
def test_index_lists_name_the_points_and_never_the_line(chart, call, style, value, points):
    page = chart.open(str(call(line(PEAK, show_points=True))))
    marks = page.eval_on_selector_all("svg [data-idx]", f"""es => es.map(e => [e.localName, e.getAttribute('data-idx'),
        e.style['{style}']])""")
    assert [m[1] for m in marks if m[0] == "circle" and m[2] == value] == points
    assert [m for m in marks if m[0] == "polyline"] == [["polyline", "0", ""]]


def test_a_broken_line_reads_every_value_and_places_a_point_of_a_later_piece(chart):
    labels = [f"P{i}" for i in range(8)]
    page = chart.open(str(tarnwick.Chart(build("line", {"variant": "gapped", "labels": labels, "x_labels": labels,
                                                         "values": [12, 19, 15, 22, 86, 79, 18, 24],
                                                         "gap_threshold": 30})).mean().annotate(4, "JUMP")))
    assert [t[0] for t in texts(page)] == ["\u03bc 34.38", "JUMP"]
    # Point 4 opens the second piece of the line.
    start = page.eval_on_selector_all("svg polyline[data-idx]", "ps => ps[1].getAttribute('points').split(' ')[0]")
    ((_, x, foot),) = bubble(page)
    assert (x, foot) == tuple(pytest.approx(float(v), abs=1) for v in start.split(","))


# Above 3,000 values from 50 to 150: the canvas draws them on that scale, not
# on one from 0.
RAISED = [50.0 + v for v in LONG]


def reference_marks(page):
    """The reference line, the grid line and the band the methods drew: their
    heights and their labels with where they stand."""
    return page.evaluate("""() => { const L = document.querySelector('svg'), ys = s => [...L.querySelectorAll(s)]
        .map(e => +e.getAttribute('y1'));
        const b = L.querySelector('rect[opacity]'), t = [...L.querySelectorAll('text')];
        return {hline: ys("line[stroke-dasharray='6,4']"), grid: ys("line[stroke-opacity='0.75']"),
                band: b ? [+b.getAttribute('y'), +b.getAttribute('y') + +b.getAttribute('height')] : null,
                texts: t.map(e => [e.textContent, +e.getAttribute('y')])}; }""")


@pytest.mark.parametrize("chart_of", [lambda: canvas_line(RAISED), lambda: spline_canvas(RAISED),
                                      lambda: fast_line(RAISED)])
def test_reference_lines_on_a_canvas_stand_on_its_value_scale(chart, artifacts, chart_of):
    page = chart.open(str(chart_of().hline(100, label="REF").grid_at(75, label="floor").reference_band(60, 90)))
    size = page.evaluate("() => { const c = document.querySelector('canvas'); return [c.width, c.height]; }")
    def y(v):
        return canvas_place(0, v, 3001, 50, 150, *size)[1]
    drawn = reference_marks(page)
    assert drawn["hline"] == [pytest.approx(y(100))]
    assert drawn["grid"] == [pytest.approx(y(75))]
    assert drawn["band"] == [pytest.approx(y(90)), pytest.approx(y(60))]
    assert drawn["texts"] == [["REF", pytest.approx(y(100) - 6)], ["floor", pytest.approx(y(75) - 4)]]
    # The canvas draws its line through the reference line where it reaches 100.
    at = RAISED.index(100.0)
    assert page.evaluate(LINE_NEAR, list(canvas_place(at, 100, 3001, 50, 150, *size)))
    page.screenshot(path=str(artifacts / "canvas_line_reference_lines.png"))


def test_reference_lines_on_a_line_page_stand_on_its_tick_scale(chart):
    page = chart.open(str(line(RAMP, show_points=True).hline(20, label="REF").grid_at(5).reference_band(10, 30)))
    drawn = reference_marks(page)
    assert [value_at(page, y) for y in drawn["hline"] + drawn["grid"]] == [pytest.approx(20), pytest.approx(5)]
    assert [value_at(page, y) for y in drawn["band"]] == [pytest.approx(30), pytest.approx(10)]


def series_variant(name, *series):
    return tarnwick.Chart(build("line", {"variant": name, "x_labels": [f"P{i}" for i in range(len(series[0]))],
                                         "series": list(series)}))


SECOND = [2.0 * v for v in RAMP]


@pytest.mark.parametrize("name", ["dashed", "connected_scatter", "filled", "gapped"])
def test_a_variant_of_several_series_takes_the_overlays_on_every_value(chart, artifacts, name):
    page = chart.open(str(series_variant(name, RAMP, SECOND).mean().annotate(36 + 20, "PEAK")))
    assert [t[0] for t in texts(page) if t[0].startswith("\u03bc")] == ["\u03bc 26.25"]
    (y,) = dashed(page, "6,4")
    assert value_at(page, y) == pytest.approx(26.25, abs=0.02)
    # Point 20 of the second series, where its line draws it.
    x, y = page.eval_on_selector_all("svg polyline", "ls => ls[1].getAttribute('points').trim().split(/\\s+/)[20]"
                                     ".split(',').map(Number)")
    (label, foot_x, foot_y), = bubble(page)
    assert label == "PEAK" and foot_x == pytest.approx(x, abs=1) and foot_y == pytest.approx(y, abs=1)
    if name == "filled":
        page.screenshot(path=str(artifacts / "line_series_variant_overlays.png"))


def sparkline_cards():
    return tarnwick.Chart(build("line", {"variant": "sparkline", "series": [[1.0, 5.0, 3.0], [10.0, 20.0]],
                                         "series_names": ["a", "b"]}))


def gauge_sparkline():
    return tarnwick.Chart(build("build_gauge", {"value": 72, "min_val": 0, "max_val": 100, "label": "Score",
                                                "history": [55, 58, 60, 57, 63, 66, 64, 68, 70, 72],
                                                "base_style": "tick", "variant": "sparkline"}))


def test_sparklines_take_the_notes_on_their_points(chart, artifacts):
    # The cards carry no plot box: the mean has no place there and is not
    # drawn; a note names a point, which stands where its line draws it.
    page = chart.open(str(sparkline_cards().mean().annotate(4, "LAST")))
    assert [t[0] for t in texts(page) if t[0].startswith("\u03bc")] == []
    x, y = page.eval_on_selector_all("svg polyline", "ls => ls[1].getAttribute('points').split(' ')[1]"
                                     ".split(',').map(Number)")
    assert bubble(page) == [["LAST", x, y]]
    # Its box keeps below the picture's top edge, not below a plot it lacks.
    top = page.eval_on_selector("svg > g:not([class]) > rect", "r => +r.getAttribute('y')")
    assert 0 <= top < y
    page.screenshot(path=str(artifacts / "sparkline_overlays.png"))


# The methods drawn on the plot's box and value scale.
ON_THE_PLOT = [
    ("mean", lambda c: c.mean()),
    ("median", lambda c: c.median()),
    ("sigma_bands", lambda c: c.sigma_bands(1.0)),
    ("iqr_band", lambda c: c.iqr_band()),
    ("percentile_band", lambda c: c.percentile_band(10, 90)),
    ("hline", lambda c: c.hline(4.0, label="REF")),
    ("reference_band", lambda c: c.reference_band(2.0, 6.0)),
    ("moving_average", lambda c: c.moving_average(2)),
    ("trendline", lambda c: c.trendline()),
    ("rolling_std_band", lambda c: c.rolling_std_band(2)),
    ("fill_between", lambda c: c.fill_between()),
    ("stats_badge", lambda c: c.stats_badge()),
    ("event_markers", lambda c: c.event_markers([1], ["E"])),
]
# The picture's content, and the boxes of what a page script added to it
# (elements the builder did not write), in the picture's coordinates.
PICTURE = "() => document.querySelector('svg').innerHTML"
ADDED_BOXES = """plain => { const s = document.querySelector('svg'), seen = new Set(plain);
    return [...s.children].filter(e => !seen.has(e.outerHTML) && e.localName !== 'script')
        .map(e => { const b = e.getBBox(); return [b.x, b.y, b.x + b.width, b.y + b.height]; }); }"""
CHILDREN = "() => [...document.querySelector('svg').children].map(e => e.outerHTML)"


@pytest.mark.parametrize("make", [gauge_sparkline, sparkline_cards], ids=["gauge sparkline", "sparkline cards"])
@pytest.mark.parametrize("call", [c for _, c in ON_THE_PLOT], ids=[n for n, _ in ON_THE_PLOT])
def test_statistics_leave_a_picture_without_a_plot_box_as_it_is(chart, make, call):
    plain = chart.open(str(make())).evaluate(PICTURE)
    assert chart.open(str(call(make())), name="drawn.html").evaluate(PICTURE) == plain


PLOTTED = {"bars": lambda: bars([3.0, 5.0, 4.0, 7.0, 6.0]),
           "line": lambda: line([3.0, 5.0, 4.0, 7.0, 6.0], show_points=True)}


# The area under a line has no line to stand under on a page of bars.
@pytest.mark.parametrize("make, call", [(PLOTTED[k], c) for n, c in ON_THE_PLOT for k in PLOTTED
                                        if (n, k) != ("fill_between", "bars")],
                         ids=[f"{n}-{k}" for n, _ in ON_THE_PLOT for k in PLOTTED if (n, k) != ("fill_between", "bars")])
def test_statistics_on_a_picture_with_a_plot_box_are_drawn_inside_it(chart, make, call):
    plain = chart.open(str(make())).evaluate(CHILDREN)
    page = chart.open(str(call(make())), name="drawn.html")
    width, height = page.eval_on_selector("svg", "s => [s.viewBox.baseVal.width, s.viewBox.baseVal.height]")
    boxes = page.evaluate(ADDED_BOXES, plain)
    assert boxes
    for x1, y1, x2, y2 in boxes:
        assert 0 <= x1 <= x2 <= width and 0 <= y1 <= y2 <= height
