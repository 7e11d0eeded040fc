"""The hexbin family end to end: every variant by key and alias under every
call name, NumPy arrays through the fast call, facets, the catalogue rows and
bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_hexbin", "hexbin", "hexbin_chart", "hexbins", "hexagonal_binning"]
RNG = np.random.default_rng(5)
X = [round(float(v), 3) for v in RNG.normal(0, 1, 60)]
Y = [round(float(v), 3) for v in RNG.normal(0, 1, 60)]
DATA = {"x": X, "y": Y, "values": [float(i % 7) for i in range(60)]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


def cells(page):
    return [p for p in probe(page).find("path") if "data-idx" in p]


VARIANTS = ["basic", "outlined", "spaced", "highlight", "mincnt", "nested", "log_counts", "weighted", "dotted",
            "marginals", "voronoi", "neural", "bloom"]
# What tells a variant's page from the others; basic, spaced and mincnt differ
# only in the size of the cells and in which cells are left out.
SIGNS = {
    "outlined": lambda p: 'stroke="#fff" stroke-width="1"/>' in p,
    "highlight": lambda p: 'fill-opacity="1.00" stroke="#fff" stroke-width="1.4"' in p,
    "nested": lambda p: ">Ones</text>" in p,
    "log_counts": lambda p: ">log scale</text>" in p,
    "weighted": lambda p: "twhbv" in p,
    "dotted": lambda p: 'stroke-dasharray="2,2"' in p,
    "marginals": lambda p: 'fill="#64748b" fill-opacity="0.65"' in p,
    "voronoi": lambda p: "twvor" in p,
    "neural": lambda p: "twmesh" in p,
    "bloom": lambda p: "DENSITY BLOOM" in p,
}


def variant_of(page, bins=20):
    found = [v for v, sign in SIGNS.items() if sign(page)]
    if found:
        return found
    d = cells(page)[0]["d"].split()
    width = float(d[1]) - float(d[10])  # right corner minus left corner: twice the drawn radius
    radius = 752 / bins / 1.5
    return ["spaced"] if abs(width - 2 * 0.72 * radius) < 0.05 else ["basic"]


WORDS = [
    ("basic", "basic"), ("default", "basic"), ("filled", "basic"), ("Basic", "basic"), ("fr_", "basic"),
    ("en-", "basic"), ("nothing", "basic"), ("outlined", "outlined"), ("stroke", "outlined"),
    ("spaced", "spaced"), ("gapped", "spaced"), ("highlight", "highlight"), ("hotspot", "highlight"),
    ("nested", "nested"), ("centroids", "nested"), ("log_counts", "log_counts"), ("log", "log_counts"),
    ("weighted", "weighted"), ("reduce_mean", "weighted"), ("dotted", "dotted"), ("magma", "dotted"),
    ("marginals", "marginals"), ("joint", "marginals"), ("voronoi", "voronoi"), ("tessellation", "voronoi"),
    ("neural", "neural"), ("fr_mesh", "neural"), ("en-mesh", "neural"), ("neural_mesh", "neural"),
    ("turbidity", "neural"), ("bloom", "bloom"), ("iso_contour", "bloom"), ("en_contour", "bloom"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == [variant]


def test_mincnt_leaves_cells_out_and_keeps_indices():
    basic = cells(call("hexbin", {**DATA, "bins": 6}))
    page = call("hexbin", {**DATA, "bins": 6, "variant": "threshold", "min_count": 3})
    kept = cells(page)
    assert [c["data-idx"] for c in kept] == [c["data-idx"] for c in basic if int(c["data-y"]) >= 3]
    assert len(kept) < len(basic)


@pytest.mark.parametrize("variant", VARIANTS)
def test_size_and_hover_reach_every_variant(variant):
    slots = [{"title": f"cell {i}"} for i in range(3)]
    page = call("hexbin", {**DATA, "variant": variant, "width": 700, "height": 480, "hover_json": json.dumps(slots)})
    assert 'viewBox="0 0 700 480"' in page
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_arrays(dtype):
    x = (np.array(X) * 10).astype(dtype)
    y = (np.array(Y) * 10).astype(dtype)
    page = tarnwick._tarn_call_fast("hexbin", "Arrays", x=x, y=y)
    expected = call("hexbin", {"title": "Arrays", "x": [float(v) for v in x], "y": [float(v) for v in y]})
    assert re.sub(r"twp\d+", "", page) == re.sub(r"twp\d+", "", expected)
    assert sum(int(c["data-y"]) for c in cells(page)) == len(X)


def test_fast_call_with_nan_arrays_counts_missing_values_as_zero():
    # A missing value in a keyword array reads as 0, as in the request text:
    # every point is binned, the missing coordinates at 0.
    x = np.array([0.5, np.nan, 1.5, 2.0])
    y = np.array([1.0, 2.0, np.nan, 3.0])
    page = tarnwick._tarn_call_fast("hexbin", x=x, y=y)
    assert sum(int(c["data-y"]) for c in cells(page)) == 4
    zeros = tarnwick._tarn_call_fast("hexbin", x=np.nan_to_num(x), y=np.nan_to_num(y))
    assert cells(page) == cells(zeros)


def test_facets_draw_hexbin_cells():
    page = call("build_facet", {"family": "hexbin", "variant": "outlined", "facet_by": ["p"] * 30 + ["q"] * 30,
                                "x": X, "y": Y})
    frames = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(frames) == 2
    for f in frames:
        assert variant_of(f) == ["outlined"]
        assert sum(int(c["data-y"]) for c in cells(f)) == 30


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["hexbin"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == VARIANTS
    assert family["variants"][11] == {"key": "neural", "aliases": ["mesh", "turbidity", "particle_mesh",
                                                                    "neural_mesh"]}
    assert sorted(json.loads(tarnwick._params_json("hexbin"))) == sorted(VARIANTS)
    truly = json.loads(tarnwick._true_required_params_json("hexbin"))
    assert sorted(truly) == sorted(VARIANTS)


@pytest.mark.parametrize("variant", VARIANTS)
def test_every_demo_renders_its_variant(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('hexbin', variant))})")
    page = tarnwick._tarn_call_fast("hexbin", "Demo", variant=variant, **kwargs)
    expected = "basic" if variant == "mincnt" else variant
    assert variant_of(page, kwargs.get("bins", 20)) == [expected]
    assert "data-idx" in page


BAD = [
    "not json",
    {},
    {"x": [], "y": []},
    {"x": [1, 2, 3], "y": [1]},
    {"x": [4] * 50, "y": [4] * 50},
    {"x": [1e300, -1e300, 0], "y": [-1e300, 1e300, 5]},
    {"x": [1.7e308, -1.7e308], "y": [1, 2]},
    {"x": [1, 2], "y": [1, 2], "bins": 0},
    {"x": [1, 2], "y": [1, 2], "bins": -5},
    {"x": [1, 2], "y": [1, 2], "bins": 2147483647},
    {"x": [1, 2], "y": [1, 2], "min_count": -4},
    {"x": [1, 2], "y": [1, 2], "min_count": 1000},
    {"x": [1, 2, 3], "y": [1, 2, 3], "values": [1]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "values": [1, 2, 3, 4, 5]},
    {"x": [1, 1, 2], "y": [1, 1, 2], "values": [0, -3, 2]},
    {"x": [1, 2], "y": [1, 2], "width": 1, "height": 1},
    {"x": [1, 2], "y": [1, 2], "width": -2147483648, "height": -2147483648},
    {"x": [1, 2], "y": [1, 2], "width": 20000, "height": 300},
    {"x": [1, 2], "y": [1, 2], "title": "</script><b>&\"'", "x_label": "<i>", "y_label": "</svg>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in VARIANTS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("hexbin", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<b>&" not in page and "<i>" not in page


def test_an_empty_result_takes_no_page_id_but_weighted_without_values_does():
    first = call("hexbin", {"x": [1], "y": [1]})
    for variant in ("basic", "voronoi", "neural", "bloom", "weighted", "marginals"):
        assert call("hexbin", {"x": [], "y": [1], "variant": variant}) == ""
    second = call("hexbin", {"x": [1], "y": [1]})
    assert page_id(second) == page_id(first) + 1
    assert call("hexbin", {"x": [1], "y": [1], "variant": "weighted"}) == ""
    third = call("hexbin", {"x": [1], "y": [1]})
    assert page_id(third) == page_id(second) + 2
