"""What a header text runs into, by the header kit's one rule (the title's
fitting and the subtitle's band both take it): a text by its box, a shape
only where it paints into the header text's box, what the text overlapped
where it was drawn forgiven, and, where something higher stands in the way
of the first lift, a lift above all that shares the text's columns."""
import math

import pytest

import tarnwick
from browser_pages import build

PAD = 2

# A picture of its own with a title and the neighbours of one case, laid
# relative to the title's box q ([x0, y0, x1, y1]); the kit's survey of the
# header and its fit: what the title at q runs into, how far it goes up, and
# how far it must go to stand above all in its columns.
FIT = """([shapes, forgive, pad]) => {
    const NS = 'http://www.w3.org/2000/svg', kit = window.__twKit__;
    const svg = document.createElementNS(NS, 'svg');
    svg.setAttribute('viewBox', '0 0 400 300');
    svg.setAttribute('width', '400');
    svg.setAttribute('height', '300');
    document.body.appendChild(svg);
    const t = document.createElementNS(NS, 'text');
    t.setAttribute('class', 'tw-ttl');
    t.setAttribute('x', '200');
    t.setAttribute('y', '60');
    t.setAttribute('text-anchor', 'middle');
    t.setAttribute('font-size', '16');
    t.textContent = 'Header text';
    svg.appendChild(t);
    const b = t.getBBox(), q = [b.x, b.y, b.x + b.width, b.y + b.height];
    shapes.forEach(([tag, attrs, text]) => {
        const el = document.createElementNS(NS, tag);
        Object.entries(attrs).forEach(([k, v]) => el.setAttribute(k, String(v).replace(/\\{([^}]*)\\}/g,
            (_, e) => Function('q', 'return ' + e)(q))));
        if (text) el.textContent = text;
        svg.appendChild(el);
    });
    const header = kit.twHeader(svg), view = [0, 0, 400, 300];
    const survey = kit.twHeaderSurvey(svg, view, header, {reach: q[3] + 200});
    const fit = kit.twHeaderFit(svg, survey, forgive ? q : null, pad);
    const out = {q: q, hits: fit.hits(q).length, lift: fit.lift(q), over: fit.over(q)};
    svg.remove();
    return out;
}"""

RECT = {"fill": "#345"}


# A rectangle under the title's middle whose top reaches `{...}` into it.
def rect_top(top):
    return ("rect", {**RECT, "x": "{q[0] + 20}", "y": top, "width": "30", "height": "80"})


# A stroke of a V on each side of the title: its box covers the title's, its
# paint stands clear of it.
VEES = ("path", {"fill": "none", "stroke": "#345", "stroke-width": "1",
                 "d": "M{q[0]-40},{q[3]+60} L{q[0]-30},{q[1]-20} L{q[0]-20},{q[3]+60} "
                      "M{q[2]+20},{q[3]+60} L{q[2]+30},{q[1]-20} L{q[2]+40},{q[3]+60}"})
LABEL = ("text", {"x": "{q[0] + 10}", "y": "{q[3] + 8}", "font-size": "12"}, "label")


@pytest.fixture(scope="module")
def kit_page(module_chart):
    bars = build("build_bar", {"title": "Sold", "labels": ["a", "b"], "values": [3, 5]})
    return module_chart.open(str(tarnwick.Chart(bars).subtitle("with the header kit")))


def run(page, shapes, forgive=False):
    return page.evaluate(FIT, [shapes, forgive, PAD])


# The neighbours, whether the title's box is where it was drawn, how many it
# runs into and its lift (a function of its box q).
@pytest.mark.parametrize("shapes, forgive, hits, lift", [
    # A rectangle 4 units into the title from below: the title goes up by
    # those and the pad.
    ([rect_top("{q[3] - 4}")], False, 1, lambda q: math.ceil(4 + PAD)),
    # One standing clear below the pad: nothing to clear.
    ([rect_top("{q[3] + 3}")], False, 0, lambda q: 0),
    # A line's box over the title is not the line: no lift, though it stands
    # in the title's columns.
    ([VEES], False, 0, lambda q: 0),
    # The rectangle and, a few units above the title, a bar the first lift
    # would run into: the title goes above all in its columns (the V's top).
    ([rect_top("{q[3] - 4}"), ("rect", {**RECT, "x": "{q[0] + 40}", "y": "{q[1] - 7}", "width": "10",
                                        "height": "2"}), VEES], False, 1, lambda q: math.ceil(q[3] - q[1] + 20 + PAD)),
], ids=["rect-from-below", "rect-clear", "line-box-only", "higher-in-the-way"])
def test_shapes_by_what_they_paint(kit_page, shapes, forgive, hits, lift):
    got = run(kit_page, shapes, forgive)
    assert got["hits"] == hits
    assert got["lift"] == lift(got["q"])


def test_the_column_measure_counts_boxes(kit_page):
    """`over` is what a band above all of the drawing under the text needs:
    the V's box counts there."""
    got = run(kit_page, [VEES])
    q = got["q"]
    assert got["over"] == pytest.approx(q[3] - q[1] + 20 + PAD, abs=1e-6)


@pytest.mark.parametrize("forgive, hits", [(False, 1), (True, 0)], ids=["new", "as-drawn"])
def test_a_text_reaching_in_is_forgiven_only_as_drawn(kit_page, forgive, hits):
    """A label whose box reaches into the title's: a new title clears it, the
    title where it was drawn keeps its place."""
    got = run(kit_page, [LABEL], forgive)
    assert got["hits"] == hits
    assert (got["lift"] > 0) == bool(hits)
