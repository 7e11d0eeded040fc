"""Box plots and violins of values near 1e-9 and near 1e12: the value axis
scales to the values' own range, so every box, whisker, point and density
outline is drawn where the same values at their everyday size are drawn
(values near 1e-9 were padded by a unit and drawn flat at one tick; the
density outline of values near 1e12 had no width), and the ticks and the
hover cards' figures read apart."""
import json
import re

import pytest

import tarnwick

GROUPS = {"A": [1.2, 2.4, 2.7, 3.1, 3.5, 3.8, 4.2, 5.1, 6.0, 15.0, -6.0],
          "B": [2.0, 2.8, 3.2, 3.6, 4.1, 4.5, 5.0, 5.7, 6.5],
          "C": [1.8, 2.2, 2.6, 3.0, 3.4, 3.9, 4.3, 4.9, 5.5]}

BOXPLOT = ["basic", "grouped", "horizontal", "letter_value", "notched", "outliers", "points", "strip", "swarm",
           "violin"]
VIOLIN = ["basic", "box", "quartile", "mean", "points", "strip", "horizontal", "split", "half"]

SWARM_POINT = 3.2  # a swarm point's radius
MARK = re.compile(r"<(rect|line|path|circle|polygon)\b[^>]*>")
GEOMETRY = ("x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "width", "height", "d", "points")


def page(family, variant, scale):
    labels = [name for name, values in GROUPS.items() for _ in values]
    values = [v * scale for vs in GROUPS.values() for v in vs]
    return tarnwick._tarn_call(family, json.dumps({"labels": labels, "values": values, "variant": variant}))


def geometry(html):
    """Every mark of the picture, in page order, with the numbers that place
    it."""
    svg = html[html.index("<svg"):html.rindex("</svg>")]
    marks = []
    for m in MARK.finditer(svg):
        attrs = dict(re.findall(r'\s([\w-]+)="([^"]*)"', m.group(0)))
        numbers = [float(n) for a in GEOMETRY for n in re.findall(r"-?\d+(?:\.\d+)?", attrs.get(a, ""))]
        marks.append((m.group(1), numbers))
    return marks


def apart(a, b, within=1):
    """The marks of `a` and `b` that stand more than `within` px apart (the
    place of a value computed at another scale may round the other way by a
    pixel, and a swarm's point then moves aside by up to its width)."""
    assert [kind for kind, _ in a] == [kind for kind, _ in b]
    return [(k, x, y) for (k, x), (_, y) in zip(a, b)
            if len(x) != len(y) or any(abs(p - q) > within for p, q in zip(x, y))]


def ticks(html):
    return re.findall(r'class="tw-[xy]t">([-\d.][^<]*)<', html)


@pytest.mark.parametrize("scale", [1e-9, 1e12], ids=["tiny", "huge"])
@pytest.mark.parametrize("family, variant", [("boxplot", v) for v in BOXPLOT] + [("violin", v) for v in VIOLIN])
def test_values_of_any_size_are_drawn_as_at_their_everyday_size(family, variant, scale):
    plain, scaled = page(family, variant, 1), page(family, variant, scale)
    assert apart(geometry(scaled), geometry(plain), 2 * SWARM_POINT if variant == "swarm" else 1) == []
    written = ticks(scaled)
    assert len(written) == 6 and len(set(written)) == 6, written
    # The hover cards' figures keep their digits ("0.00" for a median near 1e-9).
    figures = re.findall(r'data-kv-(?:Median|Q1|Q3|Mean|Min|Max|LowerVal|UpperVal)="([^"]*)"', scaled)
    assert not [f for f in figures if float(f) == 0], figures


@pytest.mark.parametrize("family, variant", [("boxplot", "basic"), ("violin", "box")])
def test_values_that_all_tie_keep_an_axis_about_them(family, variant):
    """No spread to show: the axis stands a unit's share about the value,
    its ticks apart, as it always has."""
    html = tarnwick._tarn_call(family, json.dumps({"labels": ["A"] * 4, "values": [3e-9] * 4, "variant": variant}))
    written = ticks(html)
    assert len(set(written)) == 6, written
