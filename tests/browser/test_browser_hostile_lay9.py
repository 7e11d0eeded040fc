"""Hostile data on pictograms, circle packs, box plots and violins, judged
by the layout sweep's own checks as a person sees them: many pictogram
groups stand in rows a window shows at a readable scale, with the key clear
of the names; every disc inside its picture; values near 1e-9 spread along
an axis of their own range."""
import json

import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

import tarnwick

TEXTS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window, checks", [
    # Two hundred groups of icons: a row 12,720 px wide was shown at 3 % in a
    # phone, the key written over the first names.
    ("bar.pictogram.many_200", PHONE, TEXTS + ["value_mark"]),
    # Rows of groups whose names are each shortened to their group's room:
    # forty mixed names, and groups of a thousand icons with long names.
    ("bar.pictogram.mixed_40", PHONE, TEXTS),
    ("bar.pictogram.huge_signs_long", PHONE, TEXTS),
    # A group's name between the children packed about it, their discs over
    # its ends: under a dark ground no ink read over both (1.97 : 1).
    ("circle_pack.basic.ties+dark_bg+value_labels+legend_right", MIDDLE, ["contrast", "text_over_text"]),
    ("circle_pack.basic.ties", PHONE, ["contrast", "text_over_text"]),
])
def test_hostile_pages_read_whole(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


def _pictogram(groups):
    return tarnwick._tarn_call("build_bar", json.dumps({
        "variant": "pictogram", "unit_description": "crates",
        "labels": [f"C{i + 1:03d}" for i in range(groups)],
        "values": [i % 7 + 1 for i in range(groups)]}))


def test_many_pictogram_groups_scroll_down_to_the_key(chart):
    """The rows of many groups grow the picture downward; the window
    scrolls, by the wheel, to the last row's names and the key under them,
    each drawn at a size that reads."""
    chart.page.set_viewport_size({"width": WIDE[0], "height": WIDE[1]})
    chart.open(_pictogram(200))
    key = chart.page.locator("text:text-is('Each icon = 1.00 crates')")
    last = chart.page.locator("text:text-is('C200')")
    assert key.bounding_box()["y"] > WIDE[1], "the rows should reach past the window's foot"
    chart.page.mouse.move(WIDE[0] / 2, WIDE[1] / 2)
    for _ in range(40):
        chart.page.mouse.wheel(0, 400)
    chart.page.wait_for_timeout(200)
    for text in (key, last):
        box = text.bounding_box()
        assert 0 <= box["y"] and box["y"] + box["height"] <= WIDE[1], box
        assert box["height"] >= 6, f"a text drawn {box['height']:.1f} px high does not read"
    assert key.bounding_box()["y"] >= last.bounding_box()["y"] + last.bounding_box()["height"]


def _hostile(name):
    from layout_sweep import hostile
    html, _ = hostile.build(hostile.parse_name(name))
    return html


def _marks_outside(chart, selector):
    """The marks `selector` picks whose drawn box (outline and all) reaches
    past their picture's, as the window shows them."""
    return chart.page.evaluate("""(sel) => {
        const svg = document.querySelector('svg'), p = svg.getBoundingClientRect();
        return Array.from(svg.querySelectorAll(sel)).map((m) => {
            const b = m.getBoundingClientRect(), w = (parseFloat(m.getAttribute('stroke-width')) || 0) / 2
                * p.width / (svg.viewBox.baseVal.width || p.width);
            return [m.getAttribute('data-idx'), b.left - w - p.left, p.right - b.right - w,
                    b.top - w - p.top, p.bottom - b.bottom - w];
        }).filter((e) => e.slice(1).some((d) => d < -0.5));
    }""", selector)


# A ring of discs whose largest stands off the middle reached past the
# picture's edge (130 px on mixed signs at 700 x 700).
@pytest.mark.parametrize("page, window", [
    ("circle_pack.flat.signs", WIDE),
    ("circle_pack.flat.huge", PHONE),
    ("circle_pack.flat.huge_signs_long", MIDDLE),
])
def test_every_disc_of_a_flat_pack_stands_inside(chart, page, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    chart.open(_hostile(page))
    assert _marks_outside(chart, "circle[data-idx]") == []


# Values near 1e-9 under a value axis padded by a unit drew every box and
# violin as a flat line at one tick; values near 1e12 drew a box plot's
# density outlines at no width.
@pytest.mark.parametrize("page, marks, along, window", [
    ("boxplot.basic.tiny", "rect[data-idx]", "height", MIDDLE),
    ("boxplot.horizontal.tiny", "rect[data-idx]", "width", PHONE),
    # A violin's inner box of quartiles.
    ("violin.box.tiny", "rect[rx='2'][fill-opacity='0.85']", "height", WIDE),
    # Density outlines across their band.
    ("boxplot.violin.huge", "path[fill-opacity='0.22']", "width", WIDE),
])
def test_values_far_from_one_keep_their_spread(chart, page, marks, along, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    chart.open(_hostile(page))
    sizes = chart.page.evaluate("""(sel) => Array.from(document.querySelectorAll(sel)).map(
        (m) => m.getBoundingClientRect().toJSON())""", marks)
    assert sizes
    picture = chart.page.locator("svg").first.bounding_box()
    # Each box or outline spreads over more than a twentieth of the picture,
    # as a person sees it. (The outlines' shapes are held to those of the
    # same values at their everyday size by the page tests.)
    thin = [s[along] for s in sizes if s[along] < 0.05 * picture[along]]
    assert thin == [], f"{len(thin)} of {len(sizes)} drawn flat: {thin[:3]}"
