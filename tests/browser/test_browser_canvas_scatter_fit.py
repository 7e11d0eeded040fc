"""The fitted line and the correlation badge on canvas scatter pages (more than
3,000 points), checked in Chromium against NumPy: both come from the data's
exact values, which the page carries as a few sums, not from where the points
are drawn; and the labels of a canvas page whose values lie close together."""
import numpy as np
import pytest

import tarnwick

PL, PT = 56, 36  # plot box corner of every canvas page
NAN = float("nan")

# The fitted line (the caller's colour) and the badge's text on the canvas layer.
FIT = """() => { const l = document.querySelector("canvas + svg line[stroke='#00ff00']");
    return l ? ['x1', 'y1', 'x2', 'y2'].map(a => +l.getAttribute(a)) : null; }"""
BADGE = """() => [...document.querySelectorAll('canvas + svg g text')].map(t => t.textContent)"""
SIZE = "() => { const c = document.querySelector('canvas'); return [c.width, c.height]; }"


def scatter(x, y):
    return tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "Cloud", x=np.asarray(x), values=np.asarray(y)))


def cloud(n, seed, order="shuffled"):
    rng = np.random.default_rng(seed)
    x = rng.normal(3.0, 2.0, n)
    y = -0.4 * x + rng.normal(scale=1.5, size=n) + 100.0
    if order == "descending":
        x = np.sort(x)[::-1]
    return x, y


def with_gaps(x, y):
    x, y = x.copy(), y.copy()
    x[::97] = NAN
    y[5::89] = NAN
    return x, y


def value_of(place, lo, hi, size, axis):
    """The value a place of the layer stands for on the canvas's scale."""
    pw, ph = size[0] - 76, size[1] - 84
    if axis == "x":
        return lo + (place - PL - 0.5) / pw * (hi - lo)
    return lo + (PT + ph + 0.5 - place) / ph * (hi - lo)


CASES = {
    "3001 shuffled": lambda: cloud(3001, 1),
    "3001 descending": lambda: cloud(3001, 2, "descending"),
    "3001 with gaps": lambda: with_gaps(*cloud(3001, 3)),
    "1M shuffled": lambda: cloud(1_000_000, 4),
}


@pytest.mark.parametrize("data", CASES.values(), ids=CASES.keys())
def test_the_fit_and_the_badge_follow_the_exact_values(chart, artifacts, data):
    x, y = data()
    page = chart.open(str(scatter(x, y).scatter_regression("#00ff00").correlation_badge()))
    keep = np.isfinite(x) & np.isfinite(y)
    fx, fy = x[keep], y[keep]
    slope, icp = np.polyfit(fx, fy, 1)
    r = np.corrcoef(fx, fy)[0, 1]
    size = page.evaluate(SIZE)
    # The canvas's scales span every point that is a number on its axis.
    xlo, xhi = np.nanmin(x), np.nanmax(x)
    ylo, yhi = np.nanmin(y), np.nanmax(y)
    x1, y1, x2, y2 = page.evaluate(FIT)
    ends = [value_of(x1, xlo, xhi, size, "x"), value_of(x2, xlo, xhi, size, "x")]
    assert ends == pytest.approx([fx.min(), fx.max()], abs=1e-9 * (xhi - xlo))
    # A fit of the places the points are drawn at would be off by a good part
    # of a pixel; this one is exact to rounding.
    fitted = [value_of(y1, ylo, yhi, size, "y"), value_of(y2, ylo, yhi, size, "y")]
    assert fitted == pytest.approx([icp + slope * fx.min(), icp + slope * fx.max()], abs=1e-9 * (yhi - ylo))
    assert page.evaluate(BADGE) == [f"r = {r:.2f}"]
    page.screenshot(path=str(artifacts / f"canvas_scatter_fit_{len(x)}.png"))


def one_finite_point():
    x, y = np.full(3001, NAN), np.arange(3001.0)
    x[10] = 4.0
    return x, y


@pytest.mark.parametrize("data, badge", [
    # Every x the same: no line has a slope there, and nothing correlates.
    (lambda: (np.full(3001, 2.5), np.arange(3001.0)), ["r = 0.00"]),
    # One point is a number on both axes: neither a line nor a correlation.
    (one_finite_point, []),
], ids=["one x", "one point"])
def test_no_line_where_the_points_fit_none(chart, data, badge):
    page = chart.open(str(scatter(*data()).scatter_regression("#00ff00").correlation_badge()))
    assert page.evaluate(FIT) is None
    assert page.evaluate(BADGE) == badge


# ---- labels of values that lie close together ------------------------------------------

# Every text the canvas draws, with where: [text, x, y].
RECORD_TEXTS = """(() => { const put = CanvasRenderingContext2D.prototype.fillText; window.__drawn = [];
    CanvasRenderingContext2D.prototype.fillText = function (t, x, y) {
        window.__drawn.push([String(t), x, y]); return put.apply(this, arguments); }; })()"""
MEAN_LABEL = """() => [...document.querySelectorAll('canvas + svg text')].map(t => t.textContent)
    .filter(t => t.startsWith('\\u03bc'))"""


def number(text):
    """A label's number, digit grouping left out."""
    return float("".join(ch for ch in text if ch.isdigit() or ch in ".-"))


def line_canvas(values):
    return tarnwick.Chart(tarnwick._tarn_call_fast("line", "", values=np.asarray(values)))


RNG = np.random.default_rng(11)
LABEL_CASES = {
    "line near 1e-3": (line_canvas, None, 0.001 + RNG.uniform(0, 0.004, 3001)),
    "line near 1e-3, range 1e-4": (line_canvas, None, 0.001 + RNG.uniform(0, 1e-4, 3001)),
    "line near -1e-3": (line_canvas, None, -0.001 - RNG.uniform(0, 0.003, 3001)),
    "line near 1e12": (line_canvas, None, 1e12 + RNG.uniform(0, 50, 3001)),
    "scatter near 1e-3": (scatter, RNG.normal(size=4000), 0.002 + RNG.uniform(0, 0.006, 4000)),
    "scatter near -1e-3": (scatter, RNG.normal(size=4000), -0.001 - RNG.uniform(0, 0.002, 4000)),
}


@pytest.mark.parametrize("name", LABEL_CASES)
def test_close_values_are_labelled_apart_and_their_mean_reads(chart, artifacts, name):
    make, x, y = LABEL_CASES[name]
    chart.page.add_init_script(RECORD_TEXTS)
    page = chart.open(str((make(y) if x is None else make(x, y)).mean()))
    w, h = page.evaluate(SIZE)
    ph, lo, hi = h - 84, y.min(), y.max()
    step = (hi - lo) / 5
    # The y ticks stand right-aligned left of the plot box, one per fifth.
    ticks = [(t, ty) for t, tx, ty in page.evaluate("() => window.__drawn") if tx < PL]
    assert len(ticks) == 6 and len({t for t, _ in ticks}) == 6, ticks
    for text, ty in ticks:
        at = lo + (PT + ph - (ty - 3)) / ph * (hi - lo)
        assert number(text) == pytest.approx(at, abs=step / 2 + abs(at) * 1e-12), (text, at)
    (mean,) = page.evaluate(MEAN_LABEL)
    assert number(mean[2:]) == pytest.approx(y.mean(), abs=step / 2 + abs(y.mean()) * 1e-12), mean
    page.screenshot(path=str(artifacts / f"canvas_close_values_{name.replace(' ', '_').replace(',', '')}.png"))
