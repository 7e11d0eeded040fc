"""Values near 1e-9 drawn as values, not as nothing: on the pages whose value
axis spans at least 0 to 1 by their family's rule, data a billion times
smaller than that floor fill the plot as the same data at ordinary size do,
and the axis's ticks read apart; flows of negative weight are left out of
a flow diagram, which says so, instead of being drawn thousands of pixels
past the picture."""
import math

import pytest
from layout_sweep import hostile

# How far the value marks of a page reach together along their value axis
# (x, y, the larger of the two round a centre, or the tallest mark alone, for
# bars stacked in columns), and the labels of that axis, as a person sees
# them.
MEASURE = """([marks, axis, ticks]) => {
    const boxes = [...document.querySelectorAll(marks)]
        .map(e => e.getBoundingClientRect()).filter(b => b.width > 0 || b.height > 0);
    const lo = k => Math.min(...boxes.map(b => b[k]));
    const hi = k => Math.max(...boxes.map(b => b[k]));
    const across = hi('right') - lo('left'), down = hi('bottom') - lo('top');
    const reach = axis === 'x' ? across : axis === 'y' ? down :
        axis === 'tallest' ? Math.max(...boxes.map(b => b.height)) : Math.max(across, down);
    const labels = ticks ? [...document.querySelectorAll(ticks)]
        .filter(t => t.getBoundingClientRect().width > 0).map(t => t.textContent.trim()) : [];
    return {count: boxes.length, reach, labels};
}"""

# A reach this short means the marks were pressed into their baseline (a
# bar of height 0, a flat line, every dot at the axis's start).
LEAST_REACH = 40

MARKS = "[data-idx], polyline[data-pts], path[data-series]"
ROWS = "rect[data-idx]"


def tick_number(text):
    """A tick label's number ("2.55e-8", "1.20k", "0"), or None."""
    scale = {"k": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}
    t = text.replace("\u2212", "-")
    try:
        return float(t[:-1]) * scale[t[-1]] if t and t[-1] in scale else float(t)
    except ValueError:
        return None


def measure(module_chart, name, marks, axis, ticks):
    html, _ = hostile.build(hostile.parse_name(name))
    page = module_chart.open(html, name="vals9.html")
    return page.evaluate(MEASURE, [marks, axis, ticks])


RADAR = "svg polygon:not(.tw-gl), svg path:not(.tw-gl)"

# Page, the marks that draw its values, the axis they run along, the labels
# of that axis (None where its values are rings round a web, not ticks).
SMALL = [
    # Bars of every layout with the unit's floor.
    ("bar.basic.tiny", MARKS, "y", ".tw-yt"),
    ("bar.horizontal.tiny", MARKS, "x", ".tw-xt"),
    ("bar.grouped.tiny", MARKS, "y", ".tw-yt"),
    ("bar.stacked.tiny", MARKS, "y", ".tw-yt"),
    ("bar.grouped_stacked.tiny", MARKS, "y", ".tw-yt"),
    ("bar.multicategory.tiny", MARKS, "y", ".tw-yt"),
    ("bar.basic.tiny+value_labels", MARKS, "y", ".tw-yt"),
    # Lines and stacked areas.
    ("line.basic.tiny", MARKS, "y", ".tw-yt"),
    ("line.stepped.tiny", MARKS, "y", None),
    ("line.multi.tiny", MARKS, "y", ".tw-yt"),
    ("area.stacked.tiny", MARKS, "y", ".tw-yt"),
    # Sticks standing, lying and round a ring.
    ("lollipop.basic.tiny", MARKS, "y", ".tw-yt"),
    ("lollipop.cleveland.tiny", MARKS, "x", ".tw-xt"),
    ("lollipop.circular.tiny", MARKS, "xy", None),
    # Steps, candles, dumbbells and tasks.
    ("waterfall.basic.tiny", MARKS, "y", None),
    ("waterfall.arrowed.tiny", MARKS, "y", None),
    ("candlestick.basic.tiny", MARKS, "y", ".tw-yt"),
    ("candlestick.heikin.tiny", MARKS, "y", ".tw-yt"),
    ("dumbbell.basic.tiny", MARKS, "x", ".tw-xt"),
    ("dumbbell.arrow.tiny", MARKS, "x", ".tw-xt"),
    ("gantt.basic.tiny", MARKS, "x", ".tw-xt"),
    ("gantt.milestone.tiny", MARKS, "x", ".tw-xt"),
    # Webs, and the bars of a flow diagram.
    ("radar.basic.tiny", RADAR, "xy", None),
    ("radar.band.tiny", RADAR, "xy", None),
    ("sankey.basic.tiny", ROWS, "tallest", None),
    ("sankey.sorted.tiny", ROWS, "tallest", None),
]


@pytest.mark.parametrize("name, marks, axis, ticks", SMALL, ids=[row[0] for row in SMALL])
def test_small_values_fill_the_plot(module_chart, name, marks, axis, ticks):
    seen = measure(module_chart, name, marks, axis, ticks)
    assert seen["count"] > 0, f"{name}: no marks"
    assert seen["reach"] >= LEAST_REACH, f"{name}: the marks reach {seen['reach']:.1f}px along their axis"
    if ticks:
        numbers = [tick_number(t) for t in seen["labels"]]
        assert len(numbers) >= 2 and None not in numbers, f"{name}: ticks {seen['labels']}"
        assert len(set(seen["labels"])) == len(numbers), f"{name}: ticks read alike: {seen['labels']}"
        assert all(math.isfinite(v) and abs(v) < 1e-6 for v in numbers), f"{name}: ticks {seen['labels']}"


# Where every ribbon of a flow diagram and its note stand, and what the note
# says. (Bars of nodes that only left-out links touched stand 4 px high by the
# layout's floor, stacked below the others as any node of no flow is.)
FLOWS = """() => {
    const svg = document.querySelector('svg').getBoundingClientRect();
    const outside = [...document.querySelectorAll('svg path[data-src], svg text.tw-note')]
        .map(e => [e.tagName, e.getBoundingClientRect()])
        .filter(([, b]) => b.width > 0 && (b.top < svg.top - 1 || b.bottom > svg.bottom + 1 ||
                                            b.left < svg.left - 1 || b.right > svg.right + 1))
        .map(([t, b]) => `${t} ${Math.round(b.top)}..${Math.round(b.bottom)}`);
    const note = document.querySelector('text.tw-note');
    return {outside, note: note ? note.textContent : null};
}"""


@pytest.mark.parametrize("name", ["sankey.basic.signs", "sankey.sorted.signs", "sankey.minimal.huge_signs_long"])
def test_negative_flows_are_left_out_and_said(module_chart, name):
    html, _ = hostile.build(hostile.parse_name(name))
    seen = module_chart.open(html, name="vals9.html").evaluate(FLOWS)
    assert seen["outside"] == [], f"{name}: drawn past the picture: {seen['outside'][:5]}"
    assert seen["note"] is not None and seen["note"].endswith("links left out: a weight below 0"), seen["note"]
