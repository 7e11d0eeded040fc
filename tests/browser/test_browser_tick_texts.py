"""Value ticks as a reader sees them, on the value axes of the families that
write numeric ticks, over data far from the gallery's: every tick text reads
as a number (with its k, M, B, T or exponent), the numbers run evenly along
the axis as the ticks' places do (a saturated or cut tick breaks that), no two
neighbours read alike, and no tick text leaves the picture. One browser page
serves every case."""
import math

import pytest

import tarnwick

T = tarnwick._tarn_call_fast
BIG = 2.0 ** 31


def names(n):
    return [f"c{i}" for i in range(n)]


def shrunk(v):
    return [x * 0.9 if math.isfinite(x) else x for x in v]


def candles(v):
    w = shrunk(v)
    return dict(labels=names(len(v)), open=w, close=v, high=[max(a, b) if a == a else a for a, b in zip(v, w)],
                low=[min(a, b) if a == a else a for a, b in zip(v, w)])


FAMILIES = {
    "bar": lambda v: T("bar", "t", labels=names(len(v)), values=v),
    "stacked": lambda v: T("bar", "t", labels=names(len(v)), series=[v, shrunk(v)], series_names=["a", "b"],
                           variant="stacked"),
    "grouped": lambda v: T("bar", "t", labels=names(len(v)), series=[v, shrunk(v)], series_names=["a", "b"],
                           variant="grouped"),
    "horizontal": lambda v: T("bar", "t", labels=names(len(v)), values=v, variant="horizontal"),
    "dumbbell": lambda v: T("dumbbell", "t", labels=names(len(v)), start=shrunk(v), end=v),
    "line": lambda v: T("line", "t", labels=names(len(v)), values=v),
    "area": lambda v: T("area", "t", x_labels=names(len(v)), series=[v], series_names=["a"]),
    "stacked_area": lambda v: T("area", "t", x_labels=names(len(v)), series=[v, shrunk(v)], series_names=["a", "b"],
                                variant="stacked"),
    "candlestick": lambda v: T("candlestick", "t", **candles(v)),
    "box": lambda v: T("boxplot", "t", labels=["a", "b"], series=[v, shrunk(v)]),
    "lollipop": lambda v: T("lollipop", "t", labels=names(len(v)), values=v),
    "histogram": lambda v: T("histogram", "t", values=v),
    "joint": lambda v: T("joint", "t", x=v, y=shrunk(v)),
    "scatter": lambda v: T("scatter", "t", x=v, y=shrunk(v)),
    "bubble": lambda v: T("bubble", "t", x=v, y=shrunk(v), sizes=[1.0] * len(v), labels=names(len(v))),
    "density": lambda v: T("kde", "t", values=v),
    "ridgeline": lambda v: T("ridgeline", "t", values=v + shrunk(v), categories=["a"] * len(v) + ["b"] * len(v)),
    "diverging": lambda v: T("bar", "t", labels=names(len(v)), values=v, variant="diverging"),
    "radial_stackplot": lambda v: T("stackplot", "t", x_labels=names(len(v)), series=[v, shrunk(v)],
                                    series_names=["a", "b"], variant="radial"),
}

CASES = {
    "zeros": [0.0, 0.0, 0.0],
    "ones": [1.0, -1.0, 1.0, 0.5],
    "int32_edges": [BIG + 1, BIG - 1, -(BIG + 1), -(BIG - 1)],
    "trillions": [1.2e12, 3.4e12, 9.8e11],
    "plus_minus_1e12": [-999990206550.7, 999945315256.1, 5e11, -3e11],
    "plus_minus_1e15": [1e15, -1e15, 4e14],
    "nano": [1e-9, 3e-9, 2e-9, 2.5e-9],
    "returns": [0.012, -0.003, 0.008, -0.021, 0.004, 0.011, -0.015, 0.002],
    "not_a_number": [1.0, float("nan"), 3.0, 2.0],
    "infinities": [1.0, float("inf"), 3.0, float("-inf"), 2.0],
    "all_negative": [-5.0, -3.0, -12.0, -8.0],
    "one_value": [7.0],
}

# Per frame of the page: each value axis (an svg's `tw-xt` or `tw-yt` texts,
# when they are numbers) with its texts, their places along the axis, whether
# each lies inside its picture.
AXES = """() => {
  const out = [];
  document.querySelectorAll('svg').forEach((svg) => {
    const box = svg.getBoundingClientRect();
    for (const [cls, along] of [['tw-xt', 'x'], ['tw-yt', 'y']]) {
      const texts = Array.from(svg.querySelectorAll('text.' + cls))
        .filter((t) => t.closest('svg') === svg && getComputedStyle(t).display !== 'none');
      if (texts.length < 2 || !/^-?[0-9]/.test(texts[0].textContent.trim())) continue;
      out.push(texts.map((t) => {
        const r = t.getBoundingClientRect();
        return {text: t.textContent.trim(), at: along === 'x' ? r.left + r.width / 2 : r.top + r.height / 2,
                inside: r.left >= box.left - 0.5 && r.right <= box.right + 0.5 &&
                        r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5};
      }));
    }
  });
  return out;
}"""

SCALES = {"k": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}


def read(text):
    """The number a tick text reads as, or None."""
    body, scale = text, 1.0
    if text[-1:] in SCALES:
        body, scale = text[:-1], SCALES[text[-1]]
    try:
        return float(body) * scale
    except ValueError:
        return None


@pytest.fixture(scope="module")
def tick_page(browser_context):
    """One browser page for every case, with the errors each page reported."""
    page = browser_context.new_page()
    errors = []
    page.on("console", lambda msg: msg.type == "error" and errors.append(f"console: {msg.text}"))
    page.on("pageerror", lambda exc: errors.append(f"page error: {exc}"))
    yield page, errors
    page.close()


def value_axes(tick_page, html):
    page, errors = tick_page
    errors.clear()
    page.set_content(html, wait_until="load")
    page.wait_for_function("() => document.getAnimations().every(a => a.playState !== 'running')")
    axes = [axis for frame in page.frames for axis in frame.evaluate(AXES)]
    assert errors == [], errors
    return axes


# A line or an area of one point draws no plot.
# A wheel of one spoke has no rings either.
NO_PLOT = {("line", "one_value"), ("area", "one_value"), ("stacked_area", "one_value"), ("radial_stackplot", "one_value")}


@pytest.mark.parametrize("case", CASES)
@pytest.mark.parametrize("family", FAMILIES)
def test_value_ticks_read_their_values_apart_inside_the_picture(tick_page, family, case):
    axes = value_axes(tick_page, FAMILIES[family](CASES[case]))
    if (family, case) in NO_PLOT:
        assert axes == []
        return
    assert axes, "the page shows no value axis"
    for axis in axes:
        read_apart_inside(axis, linear=True)


def read_apart_inside(axis, linear):
    texts = [t["text"] for t in axis]
    values = [read(t) for t in texts]
    assert None not in values, texts
    assert all(t["inside"] for t in axis), texts
    assert all(a != b for a, b in zip(texts, texts[1:])), texts
    first, last = axis[0], axis[-1]
    span = last["at"] - first["at"]
    step = abs(values[-1] - values[0]) / (len(values) - 1)
    assert span != 0 and step > 0, texts
    if not linear:
        # A logarithmic axis: the values rise (or fall) one way along it.
        rises = [b > a for a, b in zip(values, values[1:])]
        assert all(rises) or not any(rises), texts
        return
    # The numbers run evenly along the axis, as the ticks stand: a tick held
    # at a limit, cut short or missing its sign falls off the line.
    for tick, v in zip(axis, values):
        expected = values[0] + (values[-1] - values[0]) * (tick["at"] - first["at"]) / span
        assert abs(v - expected) <= step, (texts, tick["text"])


# Methods that write the value ticks again in the page: the logarithmic scale
# of counts from 5 to 1167, bars turned on their side (flip) and bars laid out
# again once a legend entry hides one of them (the series "y", the legend's
# second entry, is the middle bar). Each: the page, whether the axis is linear, and the
# range the ticks must stay within (None: not checked).
def grouped(values):
    return T("bar", "t", labels=names(3), values=values, color_groups=["x", "y", "x"], legend_position="right")


REWRITTEN = {
    "log_histogram": (lambda: tarnwick.Chart(T("histogram", "t", values=[0] * 1167 + [1] * 280 + [2] * 69 + [3] * 5,
                                               bins=4)).log_scale(), False, None),
    "flipped_trillions": (lambda: tarnwick.Chart(T("bar", "t", labels=names(3), values=CASES["trillions"])).flip(),
                          True, (0, 3.4e12)),
    "flipped_thousands": (lambda: tarnwick.Chart(T("bar", "t", labels=names(3), values=[1500.5, 800, 2200])).flip(),
                          True, (0, 2200)),
    "legend_trillions": (lambda: tarnwick.Chart(grouped([1.2e12, 3.4e12, 9.8e11])).legend("right"), True,
                         (0, 1.2e12)),
    "legend_negative": (lambda: tarnwick.Chart(grouped([-5e11, 8, -1.2e12])).legend("right"), True, (-1.2e12, 0)),
    # Laid out again by the builders' rule: 0 on a tick, one step of 303.125
    # below it, as the builder draws -5 and 1212.5.
    "legend_mixed_signs": (lambda: tarnwick.Chart(grouped([-5, 30, 1212.5])).legend("right"), True,
                           (-303.125, 1212.5)),
}


def one_form(texts):
    """The decimals and the unit of each tick text but a scaled "0": one of
    each for the whole axis."""
    forms = {(len(t.rstrip("kMBT").split("e")[0].partition(".")[2]), t[-1] if t[-1] in SCALES else
              "e" + t.split("e")[1] if "e" in t else "") for t in texts if t != "0"}
    return len(forms) == 1


@pytest.mark.parametrize("name", REWRITTEN)
def test_ticks_written_again_by_a_method_keep_one_form(tick_page, name):
    build, linear, within = REWRITTEN[name]
    html = str(build())
    if name.startswith("legend"):
        page, errors = tick_page
        value_axes(tick_page, html)
        page.locator('.tw-leg-grp g[data-leg-se="1"] text').click()
        # The bar leaves the layout 250 ms after the click; the ticks follow.
        page.wait_for_timeout(450)
        page.wait_for_function("() => document.getAnimations().every(a => a.playState !== 'running')")
        axes = [axis for axis in page.evaluate(AXES)]
        assert errors == [], errors
    else:
        axes = value_axes(tick_page, html)
    assert axes
    for axis in axes:
        texts = [t["text"] for t in axis]
        read_apart_inside(axis, linear)
        assert one_form(texts), texts
        if within:
            # Within the values shown, give or take the rounding of a tick.
            lo, hi = within
            assert all(lo - (hi - lo) / 100 <= read(t) <= hi + (hi - lo) / 100 for t in texts), texts


# The page's tick rule is the builders' one: on the value axis a bar builder
# drew from zero, the kit's rule (which the methods that write ticks again
# take) writes each tick as the builder wrote it.
BUILT_AXES = {
    "small": [3, 5, 2], "thousands": [1500.5, 800, 2200], "hundredths": [0.03, 0.012, 0.021],
    "below_a_million": [900000, 5, 3], "above_int32": [2147483648.0, 1, 2], "trillions": [1.2e12, 3.4e12, 9.8e11],
    "quadrillions": [1e15, 1, 2], "tiny_steps": [0.0004, 0.0001, 0.0002],
}


@pytest.mark.parametrize("case", BUILT_AXES)
def test_the_page_tick_rule_writes_as_the_builders_do(tick_page, case):
    values = BUILT_AXES[case]
    axes = value_axes(tick_page, str(tarnwick.Chart(T("bar", "t", labels=names(3), values=values)).legend("right")))
    built = [t["text"] for t in axes[0]]
    page, _ = tick_page
    top, n = read(built[-1]), len(built)
    again = page.evaluate("([top, n]) => { const text = window.__twKit__.twTicks(0, top, top / (n - 1));"
                          " return Array.from({length: n}, (_, j) => text(j * top / (n - 1))); }", [top, n])
    assert again == built
