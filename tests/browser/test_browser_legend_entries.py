"""Every family's legend in a real browser, with 1, 12, 40 and 200 entries
named in one letter or in 120: each entry stands inside the picture and its
name over no other text, as the builder wrote it and after `legend()` moved
it to each of its four places. A legend whose column the picture cannot
hold stands in columns within its room (or, moved by the page, in rows and
columns the picture grows by), its names shortened to their room with the
whole name kept as the entry's tooltip. Judged by the layout sweep's own
checks of texts and legend entries outside the picture and of texts over
texts."""
import math

import pytest

import layout_sweep as sweep
import tarnwick
from layout_sweep.checks import placed
from layout_sweep.checks.text_over_text import overlapping
from layout_sweep.hostile import long_name

WINDOW = (1400, 1000)


def short_name(i):
    # One letter each, all of them different (Latin letters past ASCII).
    return chr(0x100 + i)


NAMES = {"1-char": short_name, "120-char": long_name}


def values(n, k, seed=0):
    return [round(10 + 5 * math.sin(0.7 * i + seed) + (i * 7 + seed * 3) % 11, 2) for i in range(k)]


def series(n, names, k):
    return {"series": [values(n, k, s) for s in range(n)], "series_names": [names(s) for s in range(n)]}


def grouped(n, names):
    return per_point(n, names, lambda i: 4, "color_groups")


def per_point(n, names, each, key):
    """`each(i)` points for group i, every point named by its group under `key`."""
    groups = [names(g) for g in range(n) for _ in range(each(g))]
    return {key: groups, "values": [10 + (i * 37 % 23) + (i % 5) * 0.7 for i in range(len(groups))]}


def scatter_groups(n, names, key):
    k = max(2 * n, 10)
    return {"x": [1 + i * 0.37 % 9 for i in range(k)], "y": [2 + (i * 53 % 17) * 0.4 for i in range(k)],
            key: [names(i % n) for i in range(k)]}


# family, variant, request for n entries named by `names`.
FAMILIES = {
    "bar.grouped": ("bar", "grouped", lambda n, names: {"labels": ["Q1", "Q2", "Q3", "Q4"], **series(n, names, 4)}),
    "bar.stacked": ("bar", "stacked", lambda n, names: {"labels": ["Q1", "Q2", "Q3", "Q4"], **series(n, names, 4)}),
    "line.multi": ("line", "multi",
                   lambda n, names: {"x_labels": ["Jan", "Feb", "Mar", "Apr", "May", "Jun"], **series(n, names, 6)}),
    "stackplot.basic": ("stackplot", "basic", lambda n, names: {"x_labels": list("ABCDEFGH"), **series(n, names, 8)}),
    "area.basic": ("area", "basic", lambda n, names: {"x_labels": list("ABCDEFGH"), **series(n, names, 8)}),
    "parallel.basic": ("parallel", "basic",
                       lambda n, names: {"axes": ["Speed", "Power", "Range", "Cost"], **series(n, names, 4)}),
    "radar.basic": ("radar", "basic",
                    lambda n, names: {"axes": ["Pace", "Shot", "Pass", "Dribble", "Defend"], **series(n, names, 5)}),
    # No variant named: the plain page of points in groups.
    "scatter.plain": ("scatter", None, lambda n, names: scatter_groups(n, names, "color_groups")),
    "scatter.categorical": ("scatter", "categorical", lambda n, names: scatter_groups(n, names, "categories")),
    "bubble.categorical": ("bubble", "categorical", lambda n, names: {
        **scatter_groups(n, names, "color_groups"), "sizes": [5 + i % 7 for i in range(max(2 * n, 10))]}),
    "histogram.stacked": ("histogram", "stacked", grouped),
    "histogram.overlay": ("histogram", "overlay", grouped),
    "gantt.basic": ("gantt", "basic", lambda n, names: {
        "labels": [f"T{i}" for i in range(max(n, 2))], "start": [i % 9 for i in range(max(n, 2))],
        "end": [i % 9 + 3 for i in range(max(n, 2))], "categories": [names(i % n) for i in range(max(n, 2))]}),
    "boxplot.grouped": ("boxplot", "grouped", lambda n, names: {
        "labels": ["Q1", "Q2"], **series(n, names, 8)}),
    "boxplot.basic": ("boxplot", "basic", lambda n, names: {
        "labels": [names(i) for i in range(n)], "series": [values(n, 6, s) for s in range(n)]}),
    "kde.basic": ("kde", "basic", lambda n, names: per_point(n, names, lambda g: 6, "categories")),
    "ridgeline.basic": ("ridgeline", "basic", lambda n, names: per_point(n, names, lambda g: 6, "categories")),
    "bar.basic": ("bar", "basic", lambda n, names: {"labels": [names(i) for i in range(n)], "values": values(n, n)}),
    "funnel.grouped": ("funnel", "grouped",
                       lambda n, names: {"labels": ["Visit", "Cart", "Checkout", "Paid"], **series(n, names, 4)}),
    "treemap.voronoi": ("treemap", "voronoi", lambda n, names: {
        "labels": [f"L{i}" for i in range(max(n, 2))], "values": values(n, max(n, 2)),
        "parents": ["P" + str(i % 3) for i in range(max(n, 2))], "categories": [names(i % n) for i in range(max(n, 2))]}),
    "circle_pack.matrix": ("circle_pack", "matrix", lambda n, names: {
        "labels": [f"L{i}" for i in range(max(n, 2))], "values": values(n, max(n, 2)),
        "parents": ["P" + str(i % 3) for i in range(max(n, 2))], "categories": [names(i % n) for i in range(max(n, 2))]}),
    "scatter.dual_style": ("scatter", "dual_style", lambda n, names: {
        **scatter_groups(n, names, "categories"), "categories2": [names(i % 3) for i in range(max(2 * n, 10))]}),
    "pie.basic": ("pie", "basic", lambda n, names: {"labels": [names(i) for i in range(n)], "values": values(n, n)}),
    "pie.donut": ("pie", "donut", lambda n, names: {"labels": [names(i) for i in range(n)], "values": values(n, n)}),
    "pie.subplots": ("pie", "subplots", lambda n, names: {
        "labels": [names(i) for i in range(n)], "series": [values(n, n, s) for s in range(4)],
        "subplot_titles": ["2010", "2015", "2020", "2025"]}),
    "violin.basic": ("violin", "basic", lambda n, names: {
        "labels": [names(g) for g in range(n) for _ in range(6)],
        "values": [10 + (i * 37 % 23) * 0.5 for i in range(6 * n)]}),
}
COUNTS = [1, 12, 40, 200]
PLACES = ["left", "right", "top", "bottom"]
# Every family as built; the page's own legend, which reads any family's
# entries alike, on one family of each kind of legend.
CASES = [(key, n, names, None) for key in FAMILIES for n in COUNTS for names in NAMES] + [
    (key, n, names, place) for key in ("bar.grouped", "line.multi", "area.basic", "pie.basic", "scatter.categorical",
                                       "boxplot.basic")
    for n, names in ((40, "1-char"), (200, "120-char")) for place in PLACES]


def page(key, n, names, place=None):
    family, variant, request = FAMILIES[key]
    data = request(n, NAMES[names])
    if variant:
        data.setdefault("variant", variant)
    html = tarnwick._tarn_call_fast(family, f"{key} of {n}", **data)
    return html if place is None else str(tarnwick.Chart(html).legend(place))


def faults(browser, html, name):
    """The legend entries outside the picture, and the pairs of texts over
    each other of which one is a legend entry's name."""
    browser.open(html, name, WINDOW)
    snap = browser.snapshot()
    assert not browser.errors, browser.errors[:3]
    found = {k: v for k, v in placed.judge(snap).items() if k == "legend_outside"}
    for frame in snap:
        els = frame["els"]
        pairs = [p for p in overlapping(els) if any(els[k].get("entry") is not None for k in p)]
        if pairs:
            found.setdefault("text_over_legend", []).extend(
                f"{els[a].get('text')!r} / {els[b].get('text')!r}" for a, b in pairs[:3])
    return found


@pytest.mark.parametrize("key, n, names, place", CASES,
                         ids=[f"{k}-{n}-{names}-{place or 'as-built'}" for k, n, names, place in CASES])
def test_every_legend_entry_stands_clear_in_the_picture(browser, key, n, names, place):
    assert faults(browser, page(key, n, names, place), f"{key}-{n}") == {}


# The names of the page's legend in a column (from the marks of plain bars,
# from a builder's legend whose columns shortened them): each whole as the
# entry's label and tooltip, cut to 24 characters, the column no wider than
# such a name asks.
ENTRIES = """() => {
    const svg = document.querySelector('svg');
    const entries = [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')];
    return {width: +svg.getAttribute('viewBox').split(' ')[2],
            columns: new Set(entries.map(e => e.querySelector('.tw-leg-sw').getAttribute('x'))).size,
            entries: [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')].map(e => ({
                label: e.getAttribute('aria-label'), text: e.querySelector('.tw-leg-tx').textContent,
                tip: e.querySelector('title') ? e.querySelector('title').textContent : null}))};
}"""


@pytest.mark.parametrize("key, n", [("bar.basic", 12), ("scatter.categorical", 200)])
def test_a_column_of_long_names_is_cut_to_its_width(module_chart, key, n):
    drawn = module_chart.open(page(key, n, "120-char"), name="drawn.html").evaluate(ENTRIES)
    s = module_chart.open(page(key, n, "120-char", "right"), name="moved.html").evaluate(ENTRIES)
    assert sorted(e["label"] for e in s["entries"]) == sorted(long_name(i) for i in range(n))
    assert all(e["tip"] == e["label"] and len(e["text"]) == 24 and e["text"].endswith("\u2026")
               and e["label"].startswith(e["text"][:-1]) for e in s["entries"])
    assert s["width"] - drawn["width"] <= 236 * s["columns"]
