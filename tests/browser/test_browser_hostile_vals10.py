"""Values read as the values they are: a value near 1e-9 that two decimals
would write "0.00", or one past 1.8e17 where they saturate, is written in
the form of its own power of ten ("3.00e-9", "2.00e18") on the texts a
person reads beside its mark or in its card, and the marks of values near
1e-9 are drawn at their size, not pressed into nothing."""
import re

import pytest
from browser_pages import build, hover, tip
from layout_sweep import hostile

# Every text a person sees on the page, but the ticks of an axis (whose zero
# is "0.00" by right), and the boxes of the value marks.
SEEN = """(marks) => {
    const shown = e => { const b = e.getBoundingClientRect(); return b.width > 0 && b.height > 0; };
    const texts = [...document.querySelectorAll('svg text')]
        .filter(t => shown(t) && !t.closest('.tw-yt, .tw-xt') && !t.matches('.tw-yt, .tw-xt'))
        .map(t => t.textContent.trim());
    const boxes = [...document.querySelectorAll(marks)].map(e => e.getBoundingClientRect())
        .filter(b => b.width > 0 || b.height > 0);
    const reach = boxes.length ? Math.max(Math.max(...boxes.map(b => b.right)) - Math.min(...boxes.map(b => b.left)),
                                          Math.max(...boxes.map(b => b.bottom)) - Math.min(...boxes.map(b => b.top))) : 0;
    return {texts, reach};
}"""

# "0.00", "-0.00", "+0.00", alone or inside a longer text ("mean 0.00",
# "W10 (0.00)"), but not as the start of "0.005" or of "0.00e-9".
READS_ZERO = re.compile(r"(?<![\d.])[+-]?0\.00(?![\d.e])")

# Page, and the marks whose values it writes. The values of the "tiny" case
# are all near 1e-9, and none is zero.
TINY = [
    ("radar.petal.tiny", "svg path[data-idx]"),
    ("lollipop.diverging.tiny", "[data-idx]"),
    ("lollipop.cleveland.tiny", "[data-idx]"),
    ("lollipop.trend.tiny", "[data-idx]"),
    ("bar.diverging.tiny", "rect[data-idx]"),
    ("candlestick.milestone.tiny", "[data-idx]"),
    ("line.sparkline.tiny", "polyline[data-idx]"),
    ("bar.marimekko.tiny", "rect[data-idx]"),
]


@pytest.mark.parametrize("name, marks", TINY, ids=[row[0] for row in TINY])
def test_tiny_values_read_as_themselves(module_chart, name, marks):
    html, _ = hostile.build(hostile.parse_name(name))
    seen = module_chart.open(html, name="vals10.html").evaluate(SEEN, marks)
    zeros = [t for t in seen["texts"] if READS_ZERO.search(t)]
    assert zeros == [], f"{name}: texts that read as zero: {zeros[:6]}"
    assert any(re.search(r"\d\.\d\de-\d", t) for t in seen["texts"]), f"{name}: {seen['texts'][:10]}"
    # The marks stand at their size: a petal, a column of the mosaic.
    assert seen["reach"] >= 40, f"{name}: the marks reach {seen['reach']:.1f}px"


# Box plots and violins of values past 1.8e17, where two decimals saturate:
# every statistic of their cards read "184467440737095516.15".
HUGE = {"labels": ["North"] * 5 + ["South"] * 4,
        "values": [v * 1e18 for v in [1, 2, 3, 4, 100, 5, 6, 7, 9]]}


@pytest.mark.parametrize("name, request_, selector, rows", [
    ("build_boxplot", HUGE, 'rect[data-idx="0"]',
     [["median", "3.00e18"], ["q1", "2.00e18"], ["q3", "4.00e18"], ["min", "1.00e18"], ["max", "4.00e18"],
      ["mean", "2.20e19"], ["n", "5"], ["outliers", "1"]]),
    ("build_violin", {**HUGE, "variant": "mean"}, 'path[data-idx="1"]',
     [["mean", "6.75e18"], ["median", "6.50e18"], ["q1", "5.75e18"], ["q3", "7.50e18"], ["n", "4.00"]]),
])
def test_statistics_past_two_decimals_read_as_themselves(module_chart, name, request_, selector, rows):
    page = module_chart.open(build(name, request_), name="vals10.html")
    hover(page, page.locator(selector).last)
    assert tip(page)[1] == rows


# Where the bars of a flow diagram stand against its picture, and the names
# written beside them.
BARS = """() => {
    const svg = document.querySelector('svg').getBoundingClientRect();
    const bars = [...document.querySelectorAll('svg rect[data-idx]')].map(r => {
        const b = r.getBoundingClientRect();
        return {name: r.getAttribute('data-lbl'), left: b.left - svg.left, top: b.top - svg.top,
                bottom: b.bottom - svg.top};
    });
    return {height: svg.height, bars};
}"""


# Page, and the columns its links give its nodes, the left-out ones too.
SIGNS = [("sankey.basic.signs", 3), ("sankey.sorted.signs", 2), ("sankey.minimal.signs", 4)]


@pytest.mark.parametrize("name, columns", SIGNS, ids=[row[0] for row in SIGNS])
def test_nodes_of_left_out_flows_stand_in_their_columns(module_chart, name, columns):
    """A node whose every link weighs below 0 stands in its column as a node
    of no flow, inside the picture; they stacked at the first column's foot,
    the last below the picture."""
    html, _ = hostile.build(hostile.parse_name(name))
    seen = module_chart.open(html, name="vals10.html").evaluate(BARS)
    below = [b["name"] for b in seen["bars"] if b["bottom"] > seen["height"] - 4]
    assert below == [], f"{name}: bars at or past the picture's foot: {below}"
    # Not every node in the first column: the ends of the left-out links
    # keep the columns their links give them.
    lefts = {round(b["left"]) for b in seen["bars"]}
    assert len(lefts) == columns, f"{name}: bars in {sorted(lefts)}"
