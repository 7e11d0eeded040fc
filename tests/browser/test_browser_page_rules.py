"""The page rules every page script shares, each with one home in the picture
kit, held in the browser to the table of cases the C++ side answers as well
(tests/data/): what draws nothing (undrawn_tags.tsv), what a bar is
(bars_rule.tsv), the rotation as written (rotations.tsv) and the short form of
a value axis's ticks (tick_texts.tsv). The pages open once,
in one browser page; tests/source/check_rule_copies.py finds a script that
keeps a copy of a rule of its own."""
import json
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build

DATA = Path(__file__).resolve().parents[1] / "data"


def table(name, columns):
    """The lines of a table of cases, each split at its tabs into `columns`
    texts (a line without a tab is a comment)."""
    rows = []
    for line in (DATA / name).read_text(encoding="utf-8").splitlines():
        if "\t" not in line:
            continue
        row = line.split("\t")
        assert len(row) == columns, f"{name}: {line!r}"
        rows.append(row)
    return rows


@pytest.fixture(scope="module")
def kit_page(module_chart):
    """A page of bars with an overlay, which brings every section the rules
    live in."""
    page = build("build_bar", {"title": "Sold", "labels": ["a", "b", "c"], "values": [3, 1, 2]})
    return module_chart.open(str(tarnwick.Chart(page).mean()))


# Each tag, and a rectangle inside it, judged by the kit: a tag that draws
# nothing hides what stands inside it as well.
UNDRAWN = """tags => tags.map(tag => {
    const svg = document.querySelector('svg'), NS = 'http://www.w3.org/2000/svg', K = window.__twKit__;
    const el = document.createElementNS(NS, tag), inner = document.createElementNS(NS, 'rect');
    el.appendChild(inner);
    svg.appendChild(el);
    const said = [K.twUndrawn(el), K.twInUndrawn(el), K.twInUndrawn(inner)];
    el.remove();
    return said;
})"""


def test_what_draws_nothing_is_the_tables(kit_page):
    rows = table("undrawn_tags.tsv", 2)
    said = kit_page.evaluate(UNDRAWN, [tag for tag, _ in rows])
    assert [(tag, s) for (tag, _), s in zip(rows, said)] == \
        [(tag, [answer == "nothing"] * 3) for tag, answer in rows]


# Each element as a builder writes it (read by the page's own parser), judged
# by the kit's rule of each kind.
KINDS = ["bar", "value", "histogram", "mark"]
BARS = """([elements, kinds]) => elements.map(markup => {
    const svg = document.querySelector('svg'), K = window.__twKit__;
    svg.insertAdjacentHTML('beforeend', markup);
    const el = svg.lastElementChild, said = kinds.filter(kind => el.matches(K.twBarRule(kind)));
    el.remove();
    return said.length ? said.join(' ') : 'none';
})"""


def test_what_a_bar_is_is_the_tables(kit_page):
    rows = table("bars_rule.tsv", 2)
    said = kit_page.evaluate(BARS, [[element for element, _ in rows], KINDS])
    assert list(zip([element for element, _ in rows], said)) == [tuple(row) for row in rows]
    assert kit_page.evaluate("() => window.__twKit__.twBarRule() === window.__twKit__.twBarRule('bar')")


# The rows of the page forms, written by the kit's writers: about a centre,
# about the origin, and as a style's turn.
TURNS = """rows => rows.map(([degrees, x, y, form]) => {
    const K = window.__twKit__;
    return form === 'page' ? K.twRotate(Number(degrees), Number(x), Number(y))
        : form === 'page-origin' ? K.twRotate(Number(degrees)) : K.twRotateStyle(Number(degrees));
})"""


def test_the_rotation_is_written_as_the_table_says(kit_page):
    rows = [(line.split(), text) for line, text in table("rotations.tsv", 2) if " page" in line]
    assert {turn[3] for turn, _ in rows} == {"page", "page-origin", "page-style"}
    assert kit_page.evaluate(TURNS, [turn for turn, _ in rows]) == [text for _, text in rows]


# Each tick by the kit's writer of its axis's ticks.
TICKS = """rows => rows.map(([first, last, step, value]) => window.__twKit__.twTicks(first, last, step)(value))"""


def test_the_ticks_read_as_the_table_writes_them(kit_page):
    rows = table("tick_texts.tsv", 2)
    said = kit_page.evaluate(TICKS, [[float(n) for n in given.split()] for given, _ in rows])
    assert list(zip([given for given, _ in rows], said)) == [tuple(row) for row in rows]
