"""The choropleth, the bubble map and the globe from Python: names and aliases,
NumPy arrays, the lookup's upper-casing against Python's own, bad input."""
import json
import re
import sys
from pathlib import Path

import numpy as np
import pytest

import tarnwick

WORLD_SVG = Path(__file__).resolve().parents[2] / "src/services/plot/map/world_map.svg"
MAP_IDS = set(re.findall(r'id="([A-Z]{2})"', WORLD_SVG.read_text(encoding="utf-8")))

CHARTS = [
    ("build_choropleth", ["choropleth", "choropleth_chart", "choropleth_map", "choropleths", "geo_map"], "svg"),
    ("build_bubble_map", ["bubble_map", "bubble_map_chart", "bubblemap", "geo_bubble", "geo_bubble_map"], "svg"),
    ("build_globe3d_chart", ["globe", "globe3d", "globe3d_chart", "globe_3d"], "c3w"),
]


def call(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))


def painted(page):
    """The label indices that paint a country."""
    return sorted({int(i) for i in re.findall(r'data-idx="(\d+)"', page)})


@pytest.mark.parametrize("name, aliases, marker", CHARTS)
def test_names_aliases_and_demos(name, aliases, marker):
    chart = aliases[0]
    # The globe has demo and parameter rows in the catalogues; the world maps
    # have none (the demo script draws their pages).
    listed = json.loads(tarnwick._params_json(chart, "basic"))
    assert (listed is not None) == (chart == "globe")
    assert bool(json.loads(tarnwick._required_params_json(chart, "basic"))) == (chart == "globe")
    kwargs = eval(f"dict({listed})") if listed else {"labels": ["FR", "Germany", "jp"], "values": [67.8, 84.4, 124.5]}
    kwargs.pop("title", None)
    pages = {tarnwick._tarn_call_fast(a, "Demo", **kwargs) for a in [name] + aliases}
    assert all(marker in p for p in pages)
    assert len({re.sub(r"(c3d|twp)\d+", r"\1", p) for p in pages}) == 1


@pytest.mark.parametrize("name", ["choropleth", "bubble_map"])
def test_numpy_values_as_lists_do(name):
    labels = ["FR", "DE", "Atlantis"]
    listed = tarnwick._tarn_call_fast(name, "T", labels=labels, values=[1.0, 2.0, 3.0])
    arrays = tarnwick._tarn_call_fast(name, "T", labels=labels, values=np.array([1, 2, 3], dtype=np.float32))
    assert re.sub(r"twp\d+", "", listed) == re.sub(r"twp\d+", "", arrays)
    assert painted(listed) == [0, 1]
    nan = tarnwick._tarn_call_fast(name, "T", labels=labels, values=np.array([np.nan, 2, 3]))
    assert painted(nan) == [0, 1]


def test_globe_numpy_arrays():
    lats = np.array([10.0, 20.0, np.nan])
    html = tarnwick._tarn_call_fast("globe", "G", lats=lats, lons=np.array([1, 2, 3], dtype=np.int64),
                                    values=np.array([5.0, 6.0, 7.0]))
    assert "M=15" in html and "X=[1.00,2.00,3.00]" in html and "CL=['Point 1','Point 2','Point 3']" in html


def folds_to_ascii():
    """Every non-ASCII character whose full upper case (Python's str.upper) is ASCII."""
    found = {}
    for cp in range(0x80, sys.maxunicode + 1):
        c = chr(cp)
        if 0xD800 <= cp <= 0xDFFF:
            continue
        up = c.upper()
        if up.isascii():
            found[c] = up
    return found


def test_upper_casing_matches_python():
    folds = folds_to_ascii()
    assert set(folds) == set("ßıſﬀﬁﬂﬃﬄﬅﬆ")
    # Each character, with an ASCII letter where its upper case is a single one,
    # finds the country whose code that upper case spells, and only then.
    for c, up in folds.items():
        for pad in ([""] if len(up) >= 2 else ["E", "T", "S"]):
            code = up + pad
            page = call("choropleth", labels=[c + pad.lower()], values=[1])
            assert (painted(page) == [0]) == (code in MAP_IDS), (c, code)


@pytest.mark.parametrize("label, found", [
    ("us", True), ("US", True), ("Us", True), ("united states", True), ("fr", True), ("France", True),
    ("USA", False), (" US", False), ("CÔTE D'IVOIRE", False), ("côte d'ivoire", True), ("ß", True),
    ("Singapore", False), ("", False), ("\udcff", False),
])
def test_labels_find_their_country(label, found):
    page = tarnwick._tarn_call_fast("choropleth", "T", labels=[label], values=[1])
    assert (painted(page) == [0]) is found


@pytest.mark.parametrize("name", ["choropleth", "bubble_map", "globe"])
@pytest.mark.parametrize("body", [
    "{", "[]", '{"labels": ["FR"], "values": "x"}', '{"lats": [1], "lons": [2], "values": [1e400]}',
    '{"labels": ["</script><script>alert(1)</script>", "\\"quoted\\""], "values": [1, 2]}',
    '{"labels": ["FR"], "values": [1], "width": -5, "height": 0}',
    '{"lats": [1, 2], "lons": [3], "values": [1, 2], "point_labels": ["</script>", "a\'b"]}',
])
def test_bad_input_gives_a_page_or_nothing(name, body):
    page = tarnwick._tarn_call(name, body)
    assert isinstance(page, str)
    assert "<script>alert(1)" not in page
    if "c3w" in page:
        assert "</script>', " not in page


def test_invalid_utf8_label():
    page = tarnwick._tarn_call("bubble_map", b'{"labels": ["\xff\xfeFR", "FR"], "values": [1, 2]}'.decode("latin-1"))
    assert painted(page) == [1]


def test_a_million_labels():
    labels = ["FR"] + ["nowhere"] * 999_999
    page = tarnwick._tarn_call_fast("bubble_map", "T", labels=labels, values=np.ones(len(labels)))
    assert painted(page) == [0]
    assert len(page) < 100_000_000


def test_choropleth_not_a_number_values():
    page = tarnwick._tarn_call_fast("choropleth", "T", labels=["FR", "DE", "IT"],
                                    values=np.array([np.nan, 7.0, 5.0]))
    fills = {int(i): f for f, i in re.findall(r'fill="(rgb\([^"]*\))"[^>]*data-idx="(\d+)"', page)}
    # The missing value at the bottom of the scale, the others on it.
    assert fills == {0: "rgb(0,0,255)", 1: "rgb(255,0,0)", 2: "rgb(236,145,0)"}
