"""The orbit chart end to end: every variant by key, alias and language prefix
under every call name, NumPy matrices through the fast call, facets, the
catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_orbita", "orbita", "orbit", "orbit_chart", "orbital", "concentric", "multi_orbit"]
DATA = {"series_names": ["2021", "2022", "2023"], "labels": ["Q1", "Q2", "Q3", "Q4"],
        "matrix": [[0.4, 0.7, 0.5, 0.8], [0.6, 0.3, 0.9, 0.5], [0.8, 0.6, 0.4, 0.7]]}


def points(page):
    return [c for c in probe(page).find("circle") if "data-idx" in c]


SIGNS = {
    "classic": lambda p: "stroke-dasharray" in p and {c["r"] for c in points(p)} == {"4.50"}
    and all(c["fill"] in ("#636efa", "#ef553b", "#00cc96") for c in points(p)) and "<path" not in p.split("<svg")[1]
    and "<defs>" not in p,
    "bubble": lambda p: len({c["r"] for c in points(p)}) > 1,
    "trail": lambda p: 'stroke-opacity="0.6" d="M' in p,
    "glow": lambda p: "<defs><filter" in p,
    "minimal": lambda p: "stroke-dasharray" not in p.split("<svg")[1],
    "delta": lambda p: "#22c55e" in p,
}

WORDS = [
    ("classic", "classic"), ("default", "classic"), ("basic", "classic"), ("fr_classic", "classic"),
    ("en-default", "classic"), ("Bubble", "classic"), ("fr", "classic"), ("fr_", "classic"), ("", "classic"),
    ("bubble", "bubble"), ("sized", "bubble"), ("area", "bubble"), ("trail", "trail"), ("line", "trail"),
    ("connected", "trail"), ("glow", "glow"), ("en_neon", "glow"), ("fr-light", "glow"),
    ("minimal", "minimal"), ("thin", "minimal"), ("clean", "minimal"),
    ("delta", "delta"), ("change", "delta"), ("trend", "delta"), ("momentum", "delta"),
]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


@pytest.mark.parametrize("variant", list(SIGNS))
def test_size_and_hover_reach_every_variant(variant):
    slots = [{"title": f"point {k}"} for k in range(12)]
    page = call("orbita", {**DATA, "variant": variant, "height": 400, "hover_json": json.dumps(slots)})
    (root,) = probe(page).find("svg")
    assert (root["width"], root["height"], "viewBox" in root) == ("580", "400", False)
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]
    assert [c["data-idx"] for c in points(page)] == [str(k) for k in range(12)]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64])
def test_fast_call_matrix_arrays_draw_as_lists(dtype):
    matrix = [[4, 7, 5, 8], [6, 3, 9, 5], [8, 6, 4, 7]]
    for variant in SIGNS:
        lists = tarnwick._tarn_call_fast("orbita", "T", series_names=DATA["series_names"], labels=DATA["labels"],
                                         matrix=matrix, variant=variant)
        arrays = tarnwick._tarn_call_fast("orbita", "T", series_names=DATA["series_names"], labels=DATA["labels"],
                                          matrix=np.array(matrix, dtype=dtype), variant=variant)
        assert re.sub(r"twp\d+", "", arrays) == re.sub(r"twp\d+", "", lists)


def test_facets_draw_orbit_cells():
    page = call("build_facet", {"family": "orbita", "variant": "trail", "facet_by": ["p"] * 2 + ["q"] * 2,
                                "series_names": ["a", "b"], "labels": ["x", "y", "z", "w"],
                                "matrix": [[1, 2], [3, 4], [5, 6], [7, 8]]})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2 and all("data-idx" in c for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["orbita"]
    assert family["default"] == "classic"
    assert [v["key"] for v in family["variants"]] == list(SIGNS)
    assert family["variants"][5] == {"key": "delta", "aliases": ["change", "trend", "momentum"]}
    assert sorted(json.loads(tarnwick._params_json("orbita"))) == sorted(list(SIGNS) + ["basic"])
    required = json.loads(tarnwick._required_params_json("orbita"))
    truly = json.loads(tarnwick._true_required_params_json("orbita"))
    assert sorted(required) == sorted(truly)
    for variant, names in truly.items():
        assert names == ["series_names", "labels", "matrix"] and set(names) <= set(required[variant])


@pytest.mark.parametrize("variant", list(SIGNS) + ["basic"])
def test_every_demo_renders(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('orbita', variant))})")
    page = tarnwick._tarn_call_fast("orbita", "Demo", **kwargs)
    assert [v for v, sign in SIGNS.items() if sign(page)] == ["classic" if variant == "basic" else variant]
    assert tarnwick._demo("orbita", variant).startswith("import tarnwick as tw\n\nc = tw.orbita(\n")


BAD = [
    "not json",
    {},
    {"labels": ["a"], "matrix": [[1]]},
    {"series_names": ["s"], "matrix": [[1]]},
    {"series_names": ["s", "t"], "labels": ["a", "b"], "matrix": [[1, 2], [3]]},
    {"series_names": ["s", "t"], "labels": ["a", "b", "c"], "matrix": [[1, 2], [3, 4, 5, 6]]},
    {"series_names": ["s"], "labels": ["a", "b"], "matrix": [[0, 0]]},
    {"series_names": ["s", "t"], "labels": ["a", "b"], "matrix": [[-1, -2], [-3, -4]]},
    {"series_names": ["s"], "labels": ["a", "b"], "matrix": [[1e308, -1e308]]},
    {"series_names": ["s"], "labels": ["a"], "matrix": [[1]], "width": -2147483648, "height": 0},
    {"series_names": ["s"], "labels": ["a"], "matrix": [[1]], "width": 2147483647, "height": 2147483647},
    {"series_names": ["<s>&\"'"], "labels": ["</script>", "\u00e9" * 200], "matrix": [[1, 2]], "title": "<i>x</i>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("orbita", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<s>" not in page and "<i>x" not in page
