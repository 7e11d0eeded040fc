"""The plot box a picture states (`data-tw`), read in the browser by the
picture kit (twPlotBox, which the layout methods use) and by the overlays'
kit (plotRect) alike, by the same table of cases the C++ reader of a page is
held to (tests/data/plot_boxes.tsv): a box at 0 or left of the picture is a
place, a width or height of 0 or below, a piece that is no number (NaN,
a unit) and a missing attribute or piece state no box."""
from pathlib import Path

import tarnwick
from browser_pages import build

BOX_TABLE = Path(__file__).resolve().parents[1] / "data" / "plot_boxes.tsv"


def box_cases():
    cases = []
    for line in BOX_TABLE.read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or "\t" not in line:
            continue
        value, box = line.split("\t", 1)
        cases.append((None if value == "(absent)" else value,
                      None if box == "none" else [float(p) for p in box.split(",")]))
    return cases


# Both kits read the first picture's attribute as it stands when asked; the
# overlay hands its reader out bound to that picture.
READ = """cases => cases.map(value => {
    const svg = document.querySelector('svg'), K = window.__twKit__;
    if (value === null) svg.removeAttribute('data-tw'); else svg.setAttribute('data-tw', value);
    const box = b => b ? [b.l, b.t, b.w, b.h] : null;
    return [box(K.twPlotBox(svg)), box(K.overlay().plotRect())];
})"""


def test_both_kits_read_the_plot_box_by_the_one_rule(chart):
    cases = box_cases()
    page = chart.open(str(tarnwick.Chart(build("build_bar", {"title": "Sold", "labels": ["a", "b", "c"],
                                                             "values": [3, 1, 2]})).mean().margin(10)))
    answers = page.evaluate(READ, [value for value, _ in cases])
    assert [(value, kit, overlay) for (value, _), (kit, overlay) in zip(cases, answers)] == \
        [(value, box, box) for value, box in cases]
