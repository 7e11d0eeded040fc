"""The density family end to end: every variant by key, alias and language
prefix under every call name, NumPy arrays through the fast call, facets,
the catalogue rows, the demo rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_kde_chart", "kde", "kde_chart", "kde_family", "kdes", "density", "density_plot"]
DATA = {"x": [1, 2, 2, 3, 5, 6, 6, 7], "y": [3, 1, 2, 2, 5, 4, 6, 5], "categories": ["a", "b"] * 4, "y_label": ""}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def strip_ids(page):
    return re.sub(r"twp\d+", "twp", page)


# A piece each variant's page alone holds (basic and normalized share the
# areas; normalized titles its empty y axis).
MARKS = {
    "area": 'fill-opacity="0.20"/><polyline',
    "pdf": ">Density (PDF)<",
    "outline": 'stroke-linecap="round"',
    "stepped": 'stroke-linejoin="miter"',
    "rug": 'stroke-opacity="0.55">',
    "histogram": 'rx="1"/>',
    "cumulative": 'stroke="#0b0b18"',
    "contour": 'fill-opacity="0.55"/>',
    "levels": 'fill-opacity="0.6"/>',
    "stack": ">Density (stacked)<",
    "fill": ">Share (%)<",
}
VARIANT_MARKS = {"basic": ["area"], "normalized": ["area", "pdf"]}


def variant_of(page):
    found = [m for m, text in MARKS.items() if text in page]
    for variant, marks in VARIANT_MARKS.items():
        if found == marks:
            return variant
    return found[0] if len(found) == 1 else found


WORDS = [
    ("basic", "basic"), ("filled", "basic"), ("default", "basic"), ("single", "basic"), ("multi", "basic"),
    ("outline", "outline"), ("line", "outline"), ("stroke", "outline"), ("compare", "outline"),
    ("no_fill", "outline"), ("stepped", "stepped"), ("step", "stepped"), ("stair", "stepped"),
    ("stairs", "stepped"), ("rug", "rug"), ("carpet", "rug"), ("ticks", "rug"), ("rugplot", "rug"),
    ("histogram", "histogram"), ("hist", "histogram"), ("with_hist", "histogram"), ("kdehist", "histogram"),
    ("distplot", "histogram"), ("normalized", "normalized"), ("pdf", "normalized"), ("norm", "normalized"),
    ("density", "normalized"), ("cumulative", "cumulative"), ("cdf", "cumulative"), ("cum", "cumulative"),
    ("contour", "contour"), ("bivariate", "contour"), ("kde2d", "contour"), ("joint_density", "contour"),
    ("smooth", "contour"), ("levels", "levels"), ("bands", "levels"), ("iso_bands", "levels"),
    ("ring_contour", "levels"), ("banded", "levels"), ("stack", "stack"), ("stacked", "stack"),
    ("layered_stack", "stack"), ("fill", "fill"), ("stack100", "fill"), ("percent_stack", "fill"),
    ("filled_stack", "fill"), ("fr_pdf", "normalized"), ("en-cdf", "cumulative"), ("en_kde2d", "contour"),
    ("PDF", "basic"), ("en-", "basic"), ("nonsense", "basic"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == variant


def test_without_a_variant_the_basic_page():
    assert variant_of(call("kde", {k: v for k, v in DATA.items()})) == "basic"


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int8, np.uint16])
@pytest.mark.parametrize("variant", ["basic", "histogram", "levels"])
def test_fast_call_reads_numpy_arrays_like_lists(dtype, variant):
    x = np.array(DATA["x"], dtype=dtype)
    y = np.array(DATA["y"], dtype=dtype)
    fast = tarnwick._tarn_call_fast("kde", "Waits", x=x, y=y, categories=DATA["categories"], variant=variant)
    plain = call("kde", {"title": "Waits", "x": DATA["x"], "y": DATA["y"], "categories": DATA["categories"],
                         "variant": variant})
    assert strip_ids(fast) == strip_ids(plain)
    assert "<title>Waits</title>" in fast


def test_fast_call_values_and_nan_arrive_as_zero():
    values = np.array([4.0, np.nan, 1.0, np.inf])
    fast = tarnwick._tarn_call_fast("density", values=values, variant="rug")
    assert strip_ids(fast) == strip_ids(call("kde", {"values": [4, 0, 1, 0], "variant": "rug"}))
    assert tarnwick._tarn_call_fast("kde", values=np.array([], dtype=np.float32)) == call("kde", {"values": []})


def test_long_series_are_estimated_from_a_bounded_sample():
    values = np.random.default_rng(3).normal(size=200_000)
    page = tarnwick._tarn_call_fast("kde", values=values, variant="rug")
    p = probe(page)
    # At most 200 rug ticks and 80 curve points, whatever the length.
    assert len([line for line in p.find("line") if "stroke" not in line]) == 200
    points = p.find("polyline")[0]["points"].split()
    assert len(points) == 80


@pytest.mark.parametrize("family", ["kde", "density"])
def test_facets_draw_density_cells(family):
    page = call("build_facet", {"family": family, "variant": "cdf", "facet_by": ["p", "q"] * 4, **DATA})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("#0b0b18" in c for c in cells)


def test_hover_slots_reach_the_series_groups():
    slots = [{"title": "Morning"}, {"title": "Evening"}]
    page = call("kde", {**DATA, "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]
    assert [g["data-idx"] for g in probe(page).find("g") if "data-idx" in g] == ["0", "1"]


ROWS = ["basic", "outline", "stepped", "rug", "histogram", "normalized", "cumulative", "contour", "levels", "stack",
        "fill"]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["kde"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == ROWS
    assert family["variants"][5]["aliases"] == ["pdf", "norm", "density"]
    required = json.loads(tarnwick._required_params_json("kde"))
    truly = json.loads(tarnwick._true_required_params_json("kde"))
    assert sorted(required) == sorted(ROWS) and sorted(truly) == sorted(ROWS)
    for variant in ROWS:
        assert set(truly[variant]) <= set(required[variant])
    assert "bins" in required["histogram"] and "bins" not in required["basic"]


@pytest.mark.parametrize("variant", ROWS)
def test_demo_rows_render_their_variant(variant):
    kwargs = json.loads(tarnwick._params_json("kde", variant))
    request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
    page = call("kde", {**request, "variant": variant, "y_label": ""})
    assert variant_of(page) == variant
    assert "tw.kde(" in tarnwick._demo("kde", variant)


BAD = [
    "{",
    "[]",
    "null",
    {"values": []},
    {"values": "many"},
    {"values": [1, 2], "categories": []},
    {"values": [1, 2, 3], "categories": ["a"]},
    {"values": [1, 2], "categories": ["a", "b", "c"]},
    {"x": [1, 2, 3], "y": [1], "variant": "levels"},
    {"x": [1, 2, 3], "y": [1, 2, 3, 4], "categories": ["a", "b", "a"], "variant": "contour"},
    {"values": [7]},
    {"values": [7, 7, 7]},
    {"values": [4096, 4096]},
    {"x": [1e7, 1e7], "y": [1, 2], "variant": "levels"},
    {"values": [1, 2, 3], "bandwidth": 0},
    {"values": [1, 2, 3], "bandwidth": -4},
    {"values": [1, 2, 3], "bandwidth": 1e-300},
    {"values": [1, 2, 3], "bandwidth": 1e300},
    {"x": [1, 2, 3], "y": [3, 2, 1], "bandwidth": 1e-300, "variant": "levels"},
    {"x": [1, 2, 3], "y": [3, 2, 1], "bandwidth": 1e300, "variant": "contour"},
    {"values": [1, 2, 3], "bins": -5, "variant": "histogram"},
    {"values": [1, 2, 3], "bins": 2147483647, "variant": "histogram"},
    {"values": [1, 2, 3], "fill_opacity": 300},
    {"values": list(range(13)), "categories": [str(i) for i in range(13)], "variant": "rug"},
    {"values": [1, 2, 3], "width": 1, "height": 1},
    {"values": [1, 2, 3], "width": -2147483648, "height": 2147483647, "variant": "stack"},
    {"values": [1, 2, 3], "width": 2147483647, "height": -2147483648, "variant": "fill"},
    {"values": [1e308, -1e308], "variant": "cumulative"},
    {"values": [1, 2], "categories": ["<b>x</b>", "\u00e9\u20ac\u00f8\u20ac\u00e9\u20ac"], "title": "<i>"},
]


@pytest.mark.parametrize("request_json", BAD, ids=lambda r: (r if isinstance(r, str) else json.dumps(r))[:60])
@pytest.mark.parametrize("variant", [None, "histogram", "levels"])
def test_bad_input_never_raises(request_json, variant):
    if variant and isinstance(request_json, dict):
        request_json = {**request_json, "variant": request_json.get("variant", variant)}
    page = call("kde", request_json)
    assert isinstance(page, str)
    assert "<b>" not in page and "<i>" not in page


def test_empty_results_take_no_page_id():
    first = call("kde", {"values": [1]})
    call("kde", {"values": []})
    call("kde", {"values": [1], "categories": []})
    second = call("kde", {"values": [1]})
    ids = [int(re.search(r"twp(\d+)", p).group(1)) for p in (first, second)]
    assert ids[1] == ids[0] + 1
