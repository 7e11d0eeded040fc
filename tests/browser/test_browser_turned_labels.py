"""Turned x tick labels, measured as drawn in headless Chromium: at every
slant each label's turned box stays on its own side of the axis line (under
it, or over the cells where a heatmap names its columns above them), the
shown labels stay clear of one another and of the lines of a column tree,
and what is under them (the axis title) and the picture's foot make room."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

from browser_pages import SVG_OUTLINE, crosses, outline_overlap as overlap

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import demo  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

ANGLES = [-90, -60, -45, -30, 30, 45, 60, 90]

# Bars of fifteen days whose long names need room under the axis.
DAYS = {"labels": [f"2024-03-{d:02d}" for d in range(1, 16)],
        "values": [31, 35, 28, 40, 44, 38, 47, 52, 41, 45, 39, 50, 58, 49, 46],
        "title": "Visits per day", "x_label": "day", "y_label": "visits"}
# A clustered heatmap naming narrow columns above the cells, long names
# beside one-letter ones, under its column tree.
CLUSTER = {"labels": ["Gene A", "Gene B", "Gene C", "Gene D", "Gene E"],
           "col_labels": ["a", "a much longer column name", "b", "c", "another long column name", "d", "e",
                          "yet another long name", "f", "g"],
           "matrix": [[1.0, 1.2, 5.1, 5.3, 2.0, 1.1, 4.0, 2.2, 3.0, 1.5], [0.9, 1.1, 4.8, 5.0, 2.1, 1.0, 4.2, 2.0, 3.1, 1.4],
                      [5.2, 5.0, 1.1, 0.8, 3.3, 5.1, 1.0, 3.0, 2.0, 4.9], [4.9, 5.3, 0.9, 1.2, 3.1, 4.8, 1.1, 3.2, 2.2, 5.0],
                      [3.0, 3.1, 3.0, 2.9, 0.5, 3.2, 2.8, 0.7, 1.0, 3.1]],
           "variant": "cluster", "title": "Clustered"}
# Sixty bars of long names, closer than a turned name is tall at 30 degrees.
CROWDED = {"labels": [f"category {i:02d}" for i in range(1, 61)], "values": [(i * 7) % 13 + 3 for i in range(60)],
           "title": "Crowded", "x_label": "category"}
FIXTURES = {"bar_days": ("build_bar", DAYS), "heatmap_cluster_long_names": ("build_heatmap", CLUSTER),
            "bar_crowded": ("build_bar", CROWDED)}
GALLERY = ["bar_basic", "line_demo_basic", "scatter_demo_basic", "boxplot_demo_basic", "ridgeline_demo_rug",
           "heatmap_demo_cluster", "splom_demo_correlation"]


def page_of(stem):
    if stem in FIXTURES:
        builder, request = FIXTURES[stem]
    else:
        family = stem.split("_demo_")[0]
        rows = {s: (b, r) for s, b, r in [*demo.GALLERY, *demo_pages([family])]}
        builder, request = rows[stem]
    return tarnwick._tarn_call(builder, json.dumps(request))


# Per shown x tick label: its text, its turned outline (four corners in the
# picture's coordinates) and the side of the plot it names from; the axis
# line (else the cells' edge on that side), the column tree's lines (drawn
# between the names and the top), the axis title's box and the picture's
# own coordinates.
MEASURE = """() => {
""" + SVG_OUTLINE + """    const cells = Array.from(svg.querySelectorAll('rect[data-idx]')).map((r) => r.getBBox());
    const cellTop = cells.length ? Math.min(...cells.map((b) => b.y)) : null;
    const axis = svg.querySelector('.tw-ax-x');
    const labels = Array.from(svg.querySelectorAll('.tw-xt'))
        .flatMap((t) => t.localName === 'g' ? Array.from(t.querySelectorAll(':scope > text')) : [t])
        .filter((t) => getComputedStyle(t).visibility !== 'hidden' && t.getBBox().width > 0)
        .map((t) => ({text: t.textContent, poly: outline(t)}));
    const tree = cellTop === null ? [] : Array.from(svg.querySelectorAll('line'))
        .filter((l) => !l.hasAttribute('class') && Math.max(+l.getAttribute('y1'), +l.getAttribute('y2')) < cellTop)
        .map((l) => ['x1', 'y1', 'x2', 'y2'].map((a) => +l.getAttribute(a)));
    const title = svg.querySelector('.tw-xl'), header = svg.querySelector('.tw-ttl');
    const tb = title && title.getBBox(), hb = header && header.getBBox();
    const vb = svg.viewBox.baseVal;
    return {axis: axis ? +axis.getAttribute('y1') : null, cellTop, labels, tree,
            title: tb ? [tb.x, tb.y, tb.x + tb.width, tb.y + tb.height] : null,
            header: hb ? [hb.x, hb.y, hb.x + hb.width, hb.y + hb.height] : null, view: [vb.x, vb.y, vb.width, vb.height]};
}"""


@pytest.fixture(scope="module")
def pages():
    return {}


@pytest.mark.parametrize("angle", ANGLES)
@pytest.mark.parametrize("stem", [*FIXTURES, *GALLERY])
def test_turned_labels_hang_on_their_side_clear_of_each_other(chart, artifacts, pages, stem, angle):
    if stem not in pages:
        pages[stem] = page_of(stem)
    shown = chart.open(Chart(pages[stem]).rotate_labels(angle).html)
    m = shown.evaluate(MEASURE)
    assert chart.errors == []
    labels = m["labels"]
    assert len(labels) >= 2, labels
    above = m["axis"] is None
    edge = m["cellTop"] if above else m["axis"]
    for label in labels:
        ys = [y for _, y in label["poly"]]
        if above:
            assert max(ys) <= edge + 0.5, (label["text"], edge, label["poly"])
        else:
            assert min(ys) >= edge - 0.5, (label["text"], edge, label["poly"])
        # The picture holds the whole label.
        assert m["view"][1] - 0.5 <= min(ys) and max(ys) <= m["view"][1] + m["view"][3] + 0.5, (label, m["view"])
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            assert overlap(a["poly"], b["poly"]) <= 1.5, (a["text"], b["text"])
    for seg in m["tree"]:
        for label in labels:
            assert not crosses(seg, label["poly"]), (seg, label["text"])
    # Neither the axis title under the labels nor the chart's title over
    # them is drawn over a label.
    for t in [m["title"] if not above else None, m["header"]]:
        if t:
            for label in labels:
                assert overlap(label["poly"], [[t[0], t[1]], [t[2], t[1]], [t[2], t[3]], [t[0], t[3]]]) == 0, label["text"]
    if angle in (-45, 45, 90):
        shown.screenshot(path=str(artifacts / f"turned_{stem}_{angle}.png"), full_page=True)


@pytest.mark.parametrize("angle", [-45, 90])
def test_hanging_labels_grow_the_picture_down_and_move_the_axis_title(chart, angle):
    html = page_of("bar_days")
    upright = chart.open(html).evaluate(MEASURE)
    turned = chart.open(Chart(html).axis_label_angle(x_angle=angle).html).evaluate(MEASURE)
    low = max(y for label in turned["labels"] for _, y in label["poly"])
    assert turned["title"][1] >= low
    assert turned["view"][3] > upright["view"][3]
    # Upright again, nothing is moved.
    again = chart.open(Chart(html).axis_label_angle(x_angle=0).html).evaluate(MEASURE)
    assert again["view"] == upright["view"] and again["title"] == upright["title"]


def test_a_turned_page_answers_the_mouse(chart):
    shown = chart.open(Chart(page_of("bar_days")).rotate_labels(-45).html)
    bar = shown.locator("svg rect[data-idx]").nth(3)
    bar.hover()
    shown.wait_for_selector("#tw-tip.tw-vis", timeout=2000)


# Labels too close for their slant are thinned evenly: the first kept and
# every k-th after it, the others hidden; more room shows them all again.
@pytest.mark.parametrize("angle,every", [(30, 2), (-30, 2), (90, 1)])
def test_labels_too_close_for_the_slant_are_thinned_evenly(chart, angle, every):
    shown = chart.open(Chart(page_of("bar_crowded")).rotate_labels(angle).html)
    seen = shown.evaluate("""() => Array.from(document.querySelectorAll('svg .tw-xt'))
        .map((t) => getComputedStyle(t).visibility !== 'hidden')""")
    assert len(seen) == 60
    assert seen == [i % every == 0 for i in range(60)]
