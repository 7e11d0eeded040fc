"""What the chart methods write at the bars' ends, as a reader sees it in
Chromium: error whiskers around each value on an axis that holds them,
value labels over their bars whatever method came before or after, stacked
parts carrying their values, no value written twice, and reference lines
at one value labelled apart. One page serves every case of the module."""
import itertools

import pytest

import tarnwick
from browser_pages import build

SUBTITLE = "Ph\u1ee5 \u0111\u1ec1 d\u00e0i " * 8

# The picture as drawn: its plot box, its bars (value, box in the picture's
# units, and the furthest reach of the whiskers drawn on it), the whiskers
# standing upright with their bar, and every shown text with its box on the
# screen, those written at a bar's end (`data-tw-on`) marked with the bar.
READ = """() => {
  const svg = document.querySelector('svg');
  const shown = e => { const cs = getComputedStyle(e); return cs.display !== 'none' && cs.visibility !== 'hidden'; };
  const screen = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const lines = [...svg.querySelectorAll('line[data-tw-at]')];
  const bars = [...svg.querySelectorAll('rect[data-idx][data-v]')].map(b => {
    const own = lines.filter(l => l.getAttribute('data-tw-on') === b.getAttribute('data-idx'));
    const r = screen(b);
    return {idx: b.getAttribute('data-idx'), v: +b.getAttribute('data-v'), x: +b.getAttribute('x'),
      y: +b.getAttribute('y'), w: +b.getAttribute('width'), h: +b.getAttribute('height'), screen: r,
      reach: Math.min(r[1], ...own.map(l => l.getBoundingClientRect().top))};
  });
  return {box: svg.getAttribute('data-tw').split(',').map(Number), picture: screen(svg), bars: bars,
    lying: (svg.getAttribute('data-tw-layout') || '').split(' ')[1] === 'h',
    whiskers: lines.filter(l => l.getAttribute('x1') === l.getAttribute('x2')).map(l => ({
      on: l.getAttribute('data-tw-on'), at: l.getAttribute('data-tw-at').split(',').map(Number),
      x: +l.getAttribute('x1'), y1: +l.getAttribute('y1'), y2: +l.getAttribute('y2')})),
    caps: lines.filter(l => l.getAttribute('y1') === l.getAttribute('y2')).map(l => ({
      on: l.getAttribute('data-tw-on'), y: +l.getAttribute('y1'), w: +l.getAttribute('x2') - +l.getAttribute('x1')})),
    texts: [...svg.querySelectorAll('text')].filter(t => t.textContent.trim() && shown(t)).map(t => ({
      t: t.textContent, on: t.getAttribute('data-tw-on'), val: t.classList.contains('tw-val'), r: screen(t)}))};
}"""


@pytest.fixture
def shared(module_chart):
    return module_chart


def bars(values, **request):
    return tarnwick.Chart(build("bar", {"labels": [f"c{i}" for i in range(len(values))], "values": values,
                                        **request}))


def stacked(rows, **request):
    return tarnwick.Chart(build("bar", {"labels": [f"c{i}" for i in range(len(rows[0]))],
                                        "values": [v for row in rows for v in row],
                                        "series_names": [f"s{k}" for k in range(len(rows))], "variant": "stacked",
                                        **request}))


def overlaps(a, b):
    return a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5


def inside(r, picture):
    return picture[0] - 0.5 <= r[0] and r[2] <= picture[2] + 0.5 and picture[1] - 0.5 <= r[1] and r[3] <= picture[3] + 0.5


def scale_of(seen):
    """Where the bars stand and the pixels of one unit, from the bars themselves."""
    per = max(b["h"] / abs(b["v"]) for b in seen["bars"] if b["v"])
    ups = [b["y"] + b["h"] for b in seen["bars"] if b["v"] > 0]
    zero = max(ups) if ups else min(b["y"] for b in seen["bars"] if b["v"] < 0)
    return zero, per


def end_texts_stand_at_their_bars(seen):
    """Every text written at a bar's end stands inside the picture, over its
    bar, just beyond its end and whiskers (or inside the bar), and on no other
    text."""
    by_idx = {b["idx"]: b for b in seen["bars"]}
    for t in seen["texts"]:
        if t["on"] is None:
            continue
        r, b = t["r"], by_idx[t["on"]]
        assert inside(r, seen["picture"]), t
        assert b["screen"][0] <= (r[0] + r[2]) / 2 <= b["screen"][2], t
        beyond = r[3] <= b["reach"] + 1 and b["reach"] - r[3] <= 30
        within = b["screen"][1] - 1 <= r[1] and r[3] <= b["screen"][3] + 1
        below = b["v"] < 0 and r[1] >= b["screen"][3] - 1 and r[1] - b["screen"][3] <= 30
        assert beyond or within or below, (t, b)
        assert not [o["t"] for o in seen["texts"] if o is not t and overlaps(r, o["r"])], t


@pytest.mark.parametrize("make, margin", [
    (lambda: bars([10, 20, 15]), 5),
    (lambda: bars([10, 20, 15]), 0),
    # A negative margin counts as its size.
    (lambda: bars([10, 20, 15]), -5),
    # Larger than every value: the axis opens below zero for the lower ends.
    (lambda: bars([3, 8, 5]), 20),
    (lambda: bars([-5, -3, 8, -12]), 2),
    (lambda: bars([-1e12, 2e12, 5e11]), 4e11),
    (lambda: tarnwick.Chart(build("bar", {"labels": ["a", "b"], "values": [4, -2, 3, 5], "series_names": ["p", "q"],
                                          "variant": "grouped"})), 1),
], ids=["basic", "zero", "negative_margin", "larger_than_every_value", "negative_bars", "trillions", "grouped"])
def test_whiskers_span_the_value_less_and_plus_the_margin(shared, artifacts, make, margin):
    page = shared.open(str(make().error_bars(margin)), name="whiskers.html")
    seen = page.evaluate(READ)
    left, top, width, height = seen["box"]
    zero, per = scale_of(seen)
    m = abs(margin)
    assert len(seen["whiskers"]) == len(seen["bars"])
    for b in seen["bars"]:
        w = [x for x in seen["whiskers"] if x["on"] == b["idx"]][0]
        # Down the picture from v + m to v - m on the bars' own scale, inside the plot.
        assert sorted(w["at"]) == pytest.approx([b["v"] - m, b["v"] + m])
        ends = sorted([w["y1"], w["y2"]])
        assert ends == pytest.approx([zero - (b["v"] + m) * per, zero - (b["v"] - m) * per], abs=1.5)
        assert top - 0.5 <= ends[0] and ends[1] <= top + height + 0.5
        assert w["x"] == pytest.approx(b["x"] + b["w"] / 2)
        # A cap 10 wide at each end (one where the margin is 0).
        caps = sorted(c["y"] for c in seen["caps"] if c["on"] == b["idx"] and c["w"] == 10)
        assert caps == pytest.approx(ends if m else ends[:1], abs=0.01)
    page.screenshot(path=str(artifacts / f"bar_whiskers_{margin:g}.png"))


def test_whiskers_on_stacked_parts_stay_inside_the_plot(shared):
    page = shared.open(str(stacked([[3, -2, 5], [4, -6, 1]]).error_bars(3)), name="stacked_whiskers.html")
    seen = page.evaluate(READ)
    left, top, width, height = seen["box"]
    assert seen["whiskers"]
    for w in seen["whiskers"]:
        assert top - 0.5 <= min(w["y1"], w["y2"]) and max(w["y1"], w["y2"]) <= top + height + 0.5


STEPS = {"value_labels": lambda c: c.value_labels(2), "error_bars": lambda c: c.error_bars(5),
         "subtitle": lambda c: c.subtitle(SUBTITLE), "legend": lambda c: c.legend("left"),
         "log_scale": lambda c: c.log_scale(), "delta_labels": lambda c: c.delta_labels()}
ORDERS = [
    ("subtitle", "error_bars", "value_labels"),
    ("value_labels", "error_bars", "subtitle"),
    ("error_bars", "legend", "value_labels", "subtitle", "log_scale"),
    ("log_scale", "value_labels", "error_bars", "subtitle", "legend"),
    ("value_labels", "log_scale", "error_bars"),
    ("legend", "value_labels", "subtitle", "error_bars"),
    ("value_labels", "delta_labels", "error_bars", "legend"),
    ("error_bars", "delta_labels", "value_labels", "log_scale"),
]


@pytest.mark.parametrize("title", [None, "Sales by region"], ids=["untitled", "titled"])
@pytest.mark.parametrize("order", ORDERS, ids=["-".join(o) for o in ORDERS])
def test_value_labels_stand_over_their_bars_in_any_order(shared, artifacts, order, title):
    c = bars([10, 20, 15], **({"title": title} if title else {}))
    for step in order:
        c = STEPS[step](c)
    page = shared.open(str(c), name="order.html")
    seen = page.evaluate(READ)
    labels = [t for t in seen["texts"] if t["on"] is not None]
    assert sorted(t["t"] for t in labels if "." in t["t"] and "%" not in t["t"]) == ["10.00", "15.00", "20.00"]
    end_texts_stand_at_their_bars(seen)
    page.screenshot(path=str(artifacts / f"bar_end_order_{'-'.join(order)}_{bool(title)}.png"))


@pytest.mark.parametrize("moved", [False, True], ids=["as_built", "legend_left_first"])
def test_stacked_parts_carry_their_values(shared, artifacts, moved):
    # The thin parts (1 of 40) carry theirs beside them, clear of each other;
    # a legend moved to the left first moves the bars, and the labels with them.
    c = stacked([[20, 30, 1], [15, 1, 1], [10, 10, 30]], legend_position="right")
    page = shared.open(str((c.legend("left") if moved else c).value_labels(1)), name="stacked.html")
    seen = page.evaluate(READ)
    by_idx = {b["idx"]: b for b in seen["bars"]}
    labels = [t for t in seen["texts"] if t["on"] is not None]
    assert sorted(float(t["t"]) for t in labels) == sorted([20, 30, 15, 10, 10, 30, 1, 1, 1, 1])[-len(labels):]
    for t in labels:
        r, b = t["r"], by_idx[t["on"]]
        if b["h"] >= 14:
            # In the middle of its part.
            assert b["screen"][0] <= r[0] and r[2] <= b["screen"][2] and b["screen"][1] <= r[1] and r[3] <= b["screen"][3]
            assert (r[0] + r[2]) / 2 == pytest.approx((b["screen"][0] + b["screen"][2]) / 2, abs=1.5)
        else:
            assert r[0] >= b["screen"][2]
        assert inside(r, seen["picture"])
        assert not [o["t"] for o in seen["texts"] if o is not t and overlaps(r, o["r"])], t
    page.screenshot(path=str(artifacts / f"bar_end_stacked_values_{moved}.png"))


def test_a_page_that_shows_its_values_gets_them_once(shared):
    page = shared.open(str(bars([10, 20, 15], show_values=True).value_labels(2)), name="shown.html")
    seen = page.evaluate(READ)
    assert [t["t"] for t in seen["texts"] if t["val"]] == ["10.00", "20.00", "15.00"]
    assert not [t for t in seen["texts"] if t["on"] is not None]


@pytest.mark.parametrize("first, second", list(itertools.permutations(["mean", "hline"])))
def test_reference_lines_at_one_value_are_labelled_apart(shared, first, second):
    calls = {"mean": lambda c: c.mean(), "hline": lambda c: c.hline(15, "#0f766e", "target")}
    c = bars([10, 20, 15])
    for step in (first, second):
        c = calls[step](c)
    page = shared.open(str(c), name="reference.html")
    labels = page.evaluate("""() => [...document.querySelectorAll('text[data-tw-ref]')].map(t => {
        const r = t.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })""")
    assert len(labels) == 2
    assert not overlaps(*labels)


# ---- lying bars, axes below zero, texts clear of the names -------------------
def lying(values, **request):
    return bars(values, orientation="h", **request)


def lying_series(rows, variant, **request):
    return tarnwick.Chart(build("bar", {"labels": [f"c{i}" for i in range(len(rows[0]))],
                                        "values": [v for row in rows for v in row],
                                        "series_names": [f"s{k}" for k in range(len(rows))], "variant": variant,
                                        "orientation": "h", **request}))


# What a lying page shows: its bars, every line drawn at a bar with the values
# it stands for, the value ticks and the zero line.
READ_LINES = """() => {
  const svg = document.querySelector('svg'), z = svg.querySelector('line.tw-ax-zero');
  const n = (e, a) => +e.getAttribute(a);
  return {box: svg.getAttribute('data-tw').split(',').map(Number),
    bars: [...svg.querySelectorAll('rect[data-idx][data-v]')].map(b => ({idx: b.getAttribute('data-idx'),
      v: n(b, 'data-v'), x: n(b, 'x'), y: n(b, 'y'), w: n(b, 'width'), h: n(b, 'height')})),
    lines: [...svg.querySelectorAll('line[data-tw-at]')].map(l => ({on: l.getAttribute('data-tw-on'),
      at: l.getAttribute('data-tw-at').split(',').map(Number), x1: n(l, 'x1'), y1: n(l, 'y1'), x2: n(l, 'x2'),
      y2: n(l, 'y2')})),
    zero: z ? (z.getAttribute('x1') === z.getAttribute('x2') ? n(z, 'x1') : n(z, 'y1')) : null,
    xticks: [...svg.querySelectorAll('.tw-xt')].map(t => [t.textContent, n(t, 'x')]),
    yticks: [...svg.querySelectorAll('.tw-yt')].map(t => [t.textContent, n(t, 'y')])};
}"""


def lying_scale(seen):
    """Where 0 stands across the plot and the pixels of one unit, from the lying bars."""
    longest = max((b for b in seen["bars"] if b["v"]), key=lambda b: b["w"])
    per = longest["w"] / abs(longest["v"])
    rights = [b["x"] for b in seen["bars"] if b["v"] > 0]
    zero = min(rights) if rights else max(b["x"] + b["w"] for b in seen["bars"] if b["v"] < 0)
    return zero, per


@pytest.mark.parametrize("make, margin", [
    (lambda: lying([10, 20, 15]), 5),
    (lambda: lying([-5, -3, 8, -12]), 2),
    (lambda: lying([-1, -3000, -2]), 500),
    (lambda: lying([-1e12, 2e12, 5e11]), 4e11),
    (lambda: lying([3, 8, 5]), 0),
    (lambda: lying_series([[3, -2, 5], [4, -6, 1]], "grouped"), 1),
], ids=["positive", "mixed", "all_negative", "trillions", "zero_margin", "grouped"])
def test_lying_bars_get_whiskers_across_from_the_value_less_to_plus_the_margin(shared, artifacts, make, margin):
    page = shared.open(str(make().error_bars(margin)), name="lying_whiskers.html")
    seen = page.evaluate(READ_LINES)
    left, top, width, height = seen["box"]
    zero, per = lying_scale(seen)
    for b in seen["bars"]:
        own = [ln for ln in seen["lines"] if ln["on"] == b["idx"]]
        middle = b["y"] + b["h"] / 2
        # Across the bar's middle from v - m to v + m, on the bars' own scale:
        # the axis holds every whisker, none is cut at the plot's edge.
        span = [ln for ln in own if ln["y1"] == ln["y2"] == pytest.approx(middle)]
        assert len(span) == 1, own
        assert sorted(span[0]["at"]) == pytest.approx([b["v"] - margin, b["v"] + margin])
        ends = sorted([span[0]["x1"], span[0]["x2"]])
        assert ends == pytest.approx([zero + (b["v"] - margin) * per, zero + (b["v"] + margin) * per], abs=1.5)
        assert left - 0.5 <= ends[0] and ends[1] <= left + width + 0.5
        # An upright cap 10 high at each end (one where the margin is 0).
        caps = sorted(ln["x1"] for ln in own if ln["x1"] == ln["x2"] and abs(ln["y2"] - ln["y1"]) == 10)
        assert caps == pytest.approx(ends if margin else ends[:1], abs=0.01)
    page.screenshot(path=str(artifacts / f"lying_whiskers_{margin:g}.png"))


# An axis that runs below zero and widens for the whiskers takes the
# builders' rule again: round steps here, 0 on a tick, the zero line on it.
@pytest.mark.parametrize("make, hz, ticks", [
    (lambda: bars([-5, -3, 8, -12]).error_bars(2).value_labels(1), False,
     ["-15.00", "-10.00", "-5.00", "0.00", "5.00", "10.00"]),
    (lambda: bars([-5, -3, 8, -12]).value_labels(1).error_bars(2), False,
     ["-15.00", "-10.00", "-5.00", "0.00", "5.00", "10.00"]),
    (lambda: lying([-5, -3, 8, -12]).error_bars(2).value_labels(1), True,
     ["-15.00", "-10.00", "-5.00", "0.00", "5.00", "10.00"]),
    # Whiskers larger than every value open an axis of positive bars below zero.
    (lambda: bars([3, 8, 5]).error_bars(4), False, ["-3.00", "0.00", "3.00", "6.00", "9.00", "12.00"]),
    (lambda: lying_series([[3, -2, 5], [4, -6, 1]], "grouped").error_bars(1), True,
     ["-7.00", "-4.67", "-2.33", "0.00", "2.33", "4.67", "7.00"]),
    # Trillions in the builders' form, inside the picture.
    (lambda: lying([1e12, -3.4e12, 5e11]).error_bars(4e11), True, ["-4.00T", "-2.67T", "-1.33T", "0", "1.33T", "2.67T"]),
    (lambda: bars([1e12, -3.4e12, 5e11]).error_bars(4e11), False, ["-4.00T", "-2.67T", "-1.33T", "0", "1.33T", "2.67T"]),
], ids=["standing", "standing_labels_first", "lying", "opened_below_zero", "grouped_lying", "trillions_lying",
        "trillions"])
def test_an_axis_widened_below_zero_keeps_zero_on_a_tick(shared, make, hz, ticks):
    page = shared.open(str(make()), name="held_axis.html")
    seen = page.evaluate(READ_LINES)
    values = seen["xticks"] if hz else sorted(seen["yticks"], key=lambda t: -t[1])
    assert [t for t, _ in values] == ticks
    # The ticks stand where the builder put them, at whole pixels (a value
    # tick's baseline 3 below its level).
    at = dict(values)["0" if "0" in dict(values) else "0.00"]
    assert seen["zero"] == pytest.approx(at if hz else at - 3, abs=1.5)
    zero, _ = lying_scale(seen) if hz else scale_of(seen)
    assert zero == pytest.approx(seen["zero"], abs=1)


def end_texts_clear(seen):
    """Every text written at a bar's end stands inside the picture, across
    from its own bar, and on no other text (the category names, the ticks,
    the other labels)."""
    by_idx = {b["idx"]: b for b in seen["bars"]}
    for t in seen["texts"]:
        if t["on"] is None:
            continue
        r, b = t["r"], by_idx[t["on"]]["screen"]
        assert inside(r, seen["picture"]), t
        mid = ((r[1] + r[3]) / 2, b[1], b[3]) if seen["lying"] else ((r[0] + r[2]) / 2, b[0], b[2])
        assert mid[1] - 0.5 <= mid[0] <= mid[2] + 0.5, (t, b)
        assert not [o["t"] for o in seen["texts"] if o is not t and overlaps(r, o["r"])], t


HANGING = [-5, -3, 8, -12]


@pytest.mark.parametrize("make", [
    lambda: bars(HANGING).value_labels(1),
    lambda: bars(HANGING).error_bars(2).value_labels(1),
    lambda: bars(HANGING).value_labels(1).error_bars(2),
    lambda: bars(HANGING).delta_labels().value_labels(1),
    lambda: bars([-1, -3, -2]).value_labels(2).error_bars(1),
    lambda: lying(HANGING).value_labels(1),
    lambda: lying(HANGING).error_bars(2).value_labels(1),
    lambda: lying(HANGING).value_labels(1).error_bars(2).rank_labels(),
    lambda: lying([-1e12, 2e12, 5e11]).value_labels(0).pct_of_total(),
    lambda: lying_series([[3, -2, 5], [4, -6, 1]], "stacked").value_labels(1),
    lambda: bars(HANGING, labels=["Thành phố Hồ Chí Minh", "\u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd", "c", "d"])
    .error_bars(2).value_labels(1),
], ids=["hanging", "whiskers_then_labels", "labels_then_whiskers", "deltas", "all_negative", "lying",
        "lying_whiskers", "lying_labels_whiskers_ranks", "lying_trillions", "lying_stacked", "long_names"])
def test_texts_at_the_bars_ends_stand_clear_of_the_names(shared, artifacts, make):
    page = shared.open(str(make()), name="clear_of_names.html")
    seen = page.evaluate(READ)
    assert [t for t in seen["texts"] if t["on"] is not None]
    end_texts_clear(seen)
    page.screenshot(path=str(artifacts / "bar_end_clear_of_names.png"))
