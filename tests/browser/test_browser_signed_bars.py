"""Bars of any sign as a reader sees them in Chromium: plain, grouped and
stacked bars, standing and lying, with values below zero hang from a zero
line inside the plot, every value drawn on its own side of it in one
proportion, their value labels inside the picture and clear of the other
texts. One page serves every case of the module."""
from pathlib import Path

import pytest

import tarnwick
from browser_pages import build

RANGE_TABLE = Path(__file__).resolve().parents[1] / "data" / "bar_ranges.tsv"

# What the page shows: the plot box, the zero line (the plot's bottom or left
# edge when none is drawn), each bar's value and box, and the boxes of the
# texts it writes (value labels, ticks, category names) with the picture's.
READ = """() => {
  const svg = document.querySelector('svg');
  const box = (svg.getAttribute('data-tw') || '').split(',').map(Number);
  const z = svg.querySelector('line.tw-ax-zero');
  const rect = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const texts = sel => [...svg.querySelectorAll(sel)].filter(t => t.textContent.trim())
    .map(t => ({t: t.textContent, r: rect(t)}));
  return {
    box: box, zero: z ? [+z.getAttribute('x1'), +z.getAttribute('y1')] : null,
    bars: [...svg.querySelectorAll('rect[data-idx][data-v]')].map(b => ({v: +b.getAttribute('data-v'),
      x: +b.getAttribute('x'), y: +b.getAttribute('y'), w: +b.getAttribute('width'), h: +b.getAttribute('height')})),
    values: texts('.tw-val'), others: texts('text:not(.tw-val)'), picture: rect(svg)};
}"""


@pytest.fixture
def shared(module_chart):
    return module_chart


def overlaps(a, b):
    return a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5


def series(values, names):
    return {"values": [v for row in values for v in row], "series_names": names}


CASES = {
    "mixed": ("bar", {"labels": list("abcd"), "values": [-5, -3, 8, -12]}, "v"),
    "mixed_lying": ("bar", {"labels": list("abcd"), "values": [-5, -3, 8, -12], "orientation": "h"}, "h"),
    "all_negative": ("bar", {"labels": list("abc"), "values": [-1, -3, -2]}, "v"),
    "all_negative_lying": ("bar", {"labels": list("abc"), "values": [-1, -3000, -2], "orientation": "h"}, "h"),
    "trillions": ("bar", {"labels": list("abc"), "values": [-1e12, 2e12, 5e11]}, "v"),
    "small_loss": ("bar", {"labels": list("abc"), "values": [1500, -0.5, 12345.678]}, "v"),
    "stacked": ("bar", {"labels": list("abc"), **series([[3, -2, 5], [4, -6, 1]], ["p", "q"]),
                        "variant": "stacked"}, "v"),
    "stacked_lying": ("bar", {"labels": list("abc"), **series([[3, -2, 5], [4, -6, 1]], ["p", "q"]),
                              "variant": "stacked", "orientation": "h"}, "h"),
    "grouped": ("bar", {"labels": list("abc"), **series([[3, -2, 5], [4, -6, 1]], ["p", "q"]),
                        "variant": "grouped"}, "v"),
    "grouped_lying": ("bar", {"labels": list("abc"), **series([[3, -2, 5], [4, -6, 1]], ["p", "q"]),
                              "variant": "grouped", "orientation": "h"}, "h"),
    "stacked_builder": ("build_stacked_bar", {"labels": ["x", "y"], "values": [2, -3, -1, 4],
                                              "series_names": ["p", "q"]}, "v"),
}


@pytest.mark.parametrize("show_values", [False, True], ids=["plain", "values"])
@pytest.mark.parametrize("name", list(CASES))
def test_every_value_is_drawn_on_its_side_of_zero(shared, artifacts, name, show_values):
    builder, request, way = CASES[name]
    page = shared.open(build(builder, {**request, "show_values": show_values}), name=f"{name}.html")
    seen = page.evaluate(READ)
    left, top, width, height = seen["box"]
    hz = way == "h"
    # The zero line stands inside the plot; without one the bars stand on its edge.
    zero = (seen["zero"][0] if hz else seen["zero"][1]) if seen["zero"] else (left if hz else top + height)
    assert (left if hz else top) - 0.5 <= zero <= (left + width if hz else top + height) + 0.5
    stacked = "stacked" in name
    per = []
    for b in seen["bars"]:
        lo, hi = (b["x"], b["x"] + b["w"]) if hz else (b["y"], b["y"] + b["h"])
        length = hi - lo
        # Every bar inside the plot along the value axis.
        assert (left if hz else top) - 0.5 <= lo and hi <= (left + width if hz else top + height) + 0.5, b
        if b["v"] == 0:
            continue
        assert length > 0, b
        up = b["v"] > 0
        if hz:
            assert (lo >= zero - 0.5) if up else (hi <= zero + 0.5), b
            if not stacked:
                assert abs((lo if up else hi) - zero) <= 1, b
        else:
            assert (hi <= zero + 0.5) if up else (lo >= zero - 0.5), b
            if not stacked:
                assert abs((hi if up else lo) - zero) <= 1, b
        if length > 4:
            per.append(length / abs(b["v"]))
    # One proportion for every value: the axis holds them all.
    assert max(per) / min(per) < 1.1, per
    picture = seen["picture"]
    for label in seen["values"]:
        r = label["r"]
        assert picture[0] <= r[0] and r[2] <= picture[2] and picture[1] <= r[1] and r[3] <= picture[3], label
        assert not [o["t"] for o in seen["others"] if overlaps(r, o["r"])], label
    if show_values and name in ("mixed", "mixed_lying", "grouped"):
        # A label for each bar long enough to carry one, the negative ones included.
        assert any(label["t"].startswith("-") for label in seen["values"])
    page.screenshot(path=str(artifacts / f"signed_bars_{name}_{'values' if show_values else 'plain'}.png"))


def test_a_page_of_positive_bars_draws_no_zero_line(shared):
    page = shared.open(str(tarnwick.Chart(build("bar", {"labels": list("ab"), "values": [1, 2]}))))
    assert page.evaluate(READ)["zero"] is None


def range_cases():
    cases = []
    for line in RANGE_TABLE.read_text(encoding="utf-8").splitlines():
        if "\t" in line:
            given, axis = line.split("\t", 1)
            least, most, top, intervals = given.split()
            cases.append(([float(least), float(most), float(top), int(intervals)], [float(p) for p in axis.split()]))
    return cases


def test_the_page_scripts_lay_an_axis_out_by_the_builders_rule(shared):
    # The picture kit's copy of the rule (twBarRange), by which the scripts
    # widen an axis below zero, answers the table the builders' rule answers.
    cases = range_cases()
    page = shared.open(str(tarnwick.Chart(build("bar", {"labels": list("ab"), "values": [1, -2]})).error_bars(1)))
    got = page.evaluate("""cases => cases.map(c => {
        const r = window.__twKit__.twBarRange(c[0] === null ? NaN : c[0], c[1], c[2], c[3]);
        return [r.lo, r.hi]; })""", [[None if a != a else a for a in given] for given, _ in cases])
    assert got == [pytest.approx(axis, rel=1e-12) for _, axis in cases]
