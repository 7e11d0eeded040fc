"""The pulse family end to end: every variant by key, alias and language prefix
under every call name, NumPy arrays through the fast call, facets, the
catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_pulse", "pulse", "pulse_chart", "clock_chart", "radial_bar", "radial_rhythm", "rhythm"]
DATA = {"labels": ["a", "b", "c", "d"], "values": [3, 1, 4, 2]}

SIGNS = {
    "radial": lambda p: 'fill-opacity="0.60"' in p,
    "wave": lambda p: 'fill-opacity="0.25"' in p,
    "dot": lambda p: 'stroke-opacity="0.35"' in p,
    "filled": lambda p: 'fill-opacity="0.92"' in p,
    "outlined": lambda p: 'stroke-width="1.6" data-idx=' in p,
}

WORDS = [
    ("radial", "radial"), ("default", "radial"), ("classic", "radial"), ("fr_radial", "radial"), ("", "radial"),
    ("Wave", "radial"), ("fr_", "radial"), ("fr", "radial"), ("nothing", "radial"),
    ("wave", "wave"), ("sine", "wave"), ("smooth", "wave"), ("en_wave", "wave"), ("fr-sine", "wave"),
    ("en-smooth", "wave"), ("dot", "dot"), ("scatter", "dot"), ("bubble", "dot"),
    ("filled", "filled"), ("area", "filled"), ("solid", "filled"),
    ("outlined", "outlined"), ("outline", "outlined"), ("stroke", "outlined"), ("clean", "outlined"),
]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


@pytest.mark.parametrize("variant", list(SIGNS))
def test_size_and_hover_reach_every_variant(variant):
    slots = [{"title": f"item {i}"} for i in range(4)]
    page = call("pulse", {**DATA, "variant": variant, "width": 800, "hover_json": json.dumps(slots)})
    (root,) = probe(page).find("svg")
    # Its own size as its viewBox (the page probe reads attribute names in
    # lower case), so that a narrower window scales it in.
    assert (root["width"], root["height"], root.get("viewbox")) == ("800", "560", "0 0 800 560")
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_arrays_draw_as_lists(variant, dtype):
    values = [3, 1, 4, 2]
    lists = tarnwick._tarn_call_fast("pulse", "T", labels=DATA["labels"], values=values, variant=variant)
    arrays = tarnwick._tarn_call_fast("pulse", "T", labels=DATA["labels"], values=np.array(values, dtype=dtype),
                                      variant=variant)
    assert re.sub(r"twp\d+", "", arrays) == re.sub(r"twp\d+", "", lists)
    assert SIGNS[variant](arrays)


@pytest.mark.parametrize("variant", list(SIGNS))
def test_facets_draw_pulse_cells(variant):
    page = call("build_facet", {"family": "pulse", "variant": variant, "facet_by": ["p"] * 3 + ["q"] * 3,
                                "labels": list("abcdef"), "values": [1, 2, 3, 4, 5, 6]})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2
    for c in cells:
        assert [v for v, sign in SIGNS.items() if sign(c)] == [variant]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["pulse"]
    assert family["default"] == "radial"
    assert [v["key"] for v in family["variants"]] == ["radial", "wave", "dot", "filled", "outlined"]
    assert family["variants"][4] == {"key": "outlined", "aliases": ["outline", "stroke", "clean"]}
    assert sorted(json.loads(tarnwick._params_json("pulse"))) == sorted(SIGNS)
    required = json.loads(tarnwick._required_params_json("pulse"))
    truly = json.loads(tarnwick._true_required_params_json("pulse"))
    assert sorted(required) == sorted(truly) == sorted(SIGNS)
    for variant, names in truly.items():
        assert names == ["labels", "values"] and set(names) <= set(required[variant])


@pytest.mark.parametrize("variant", list(SIGNS))
def test_every_demo_renders_its_variant(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('pulse', variant))})")
    page = tarnwick._tarn_call_fast("pulse", "Demo", **kwargs)
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]
    assert tarnwick._demo("pulse", variant).startswith("import tarnwick as tw\n\nc = tw.pulse(\n")


BAD = [
    "not json",
    {},
    {"labels": ["a", "b"]},
    {"values": [1, 2, 3]},
    {"values": [5]},
    {"values": [0, 0, 0]},
    {"values": [-1, -2, -3]},
    {"values": [2, 2, 2]},
    {"values": [1e308, -1e308, 1e308]},
    {"values": [1, 2], "width": 0, "height": 0},
    {"values": [1, 2], "width": -1, "height": -2147483648},
    {"values": [1, 2], "width": 2147483647, "height": 2147483647},
    {"values": [1, 2], "width": 2147483648},
    {"values": [1, 2], "hover_json": "[1, 2"},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 300, "</script>"], "values": [1, 2, 3], "title": "<i>\u00e9</i>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("pulse", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<b>" not in page and "<i>\u00e9" not in page and "</script>\"" not in page


def test_empty_results_take_no_page_id():
    first = call("pulse", DATA)
    for variant in SIGNS:
        assert call("pulse", {"variant": variant}) == ""
    assert call("pulse", {"labels": ["a"], "variant": "dot"}) == ""
    assert page_id(call("pulse", DATA)) == page_id(first) + 1
