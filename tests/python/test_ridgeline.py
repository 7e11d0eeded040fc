"""The ridgeline family end to end: every variant by key, alias and language
prefix under every call name, NumPy arrays through the fast call, facets,
the catalogue rows, the demo rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_ridgeline_chart", "ridgeline", "ridgeline_chart", "ridgeline_family", "ridgelines", "joyplot",
         "joy_plot"]
DATA = {"values": [1, 2, 3, 4, 5, 2, 3, 4, 6, 8, 5, 6, 7, 7, 9], "categories": ["A"] * 5 + ["B"] * 5 + ["C"] * 5}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def strip_ids(page):
    return re.sub(r"twp\d+", "twp", page)


MARKS = {
    "quartiles": 'stroke-dasharray="3,3"',
    "mean": 'stroke-dasharray="4,3"',
    "rug": 'stroke-width="0.8" stroke-opacity="0.55"',
    "heatmap": 'fill-opacity="0.85"',
    "spaced": 'fill-opacity="0.35"',
    "lines": 'stroke-width="2.40"',
}


def variant_of(page):
    found = [v for v, mark in MARKS.items() if mark in page]
    if not found:
        return "basic" if 'fill="#ffffff"/>' in page else None
    return found[0] if len(found) == 1 else found


WORDS = [
    ("basic", "basic"), ("filled", "basic"), ("default", "basic"), ("single", "basic"), ("multi", "basic"),
    ("lines", "lines"), ("outline", "lines"), ("stroke", "lines"), ("no_fill", "lines"),
    ("quartiles", "quartiles"), ("q", "quartiles"), ("qrt", "quartiles"), ("iqr", "quartiles"),
    ("mean", "mean"), ("average", "mean"), ("avg", "mean"), ("mean_dot", "mean"), ("rug", "rug"),
    ("ticks", "rug"), ("carpet", "rug"), ("rugplot", "rug"), ("heatmap", "heatmap"), ("heat", "heatmap"),
    ("rainbow", "heatmap"), ("colored", "heatmap"), ("spaced", "spaced"), ("separated", "spaced"),
    ("no_overlap", "spaced"), ("split", "spaced"), ("en_mean", "mean"), ("fr-q", "quartiles"),
    ("Mean", "basic"), ("fr_", "basic"), ("nonsense", "basic"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == variant


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int16])
def test_fast_call_reads_numpy_arrays_like_lists(dtype):
    values = np.array(DATA["values"], dtype=dtype)
    fast = tarnwick._tarn_call_fast("ridgeline", "Highs", values=values, categories=DATA["categories"],
                                    variant="quartiles")
    plain = call("ridgeline", {"title": "Highs", **DATA, "variant": "quartiles"})
    assert strip_ids(fast) == strip_ids(plain)


def test_fast_call_nan_arrives_as_zero_and_labels_group_the_values():
    values = np.array([1.0, np.nan, 3.0, 4.0])
    fast = tarnwick._tarn_call_fast("joyplot", labels=["a", "a", "b", "b"], values=values)
    plain = call("ridgeline", {"values": [1, 0, 3, 4], "labels": ["a", "a", "b", "b"]})
    assert strip_ids(fast) == strip_ids(plain)
    assert probe(plain).texts("text", **{"font-weight": "600"}) == ["b", "a"]


def test_facets_draw_ridgeline_cells():
    page = call("build_facet", {"family": "ridgeline", "variant": "mean", "facet_by": ["p", "q"] * 7 + ["p"],
                                **DATA})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("4,3" in c for c in cells)


def test_hover_slots_belong_to_the_ridges_in_display_order():
    slots = [{"title": "top"}, {"title": "middle"}, {"title": "bottom"}]
    page = call("ridgeline", {**DATA, "hover_json": json.dumps(slots), "sort_order": "desc"})
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]
    labels = [t for t in probe(page).texts("text", **{"font-weight": "600"})]
    assert labels[-1] == "C"  # the top ridge, painted last, is the largest mean


ROWS = ["basic", "lines", "quartiles", "mean", "rug", "heatmap", "spaced"]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["ridgeline"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == ROWS
    required = json.loads(tarnwick._required_params_json("ridgeline"))
    truly = json.loads(tarnwick._true_required_params_json("ridgeline"))
    assert sorted(required) == sorted(ROWS) and sorted(truly) == sorted(ROWS)
    for variant in ROWS:
        assert set(truly[variant]) <= set(required[variant])


@pytest.mark.parametrize("variant", ROWS)
def test_demo_rows_render_their_variant(variant):
    kwargs = json.loads(tarnwick._params_json("ridgeline", variant))
    request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
    assert variant_of(call("ridgeline", {**request, "variant": variant})) == variant


BAD = [
    "{",
    "[]",
    {"values": []},
    {"values": [1, 2]},
    {"values": [1, 2], "categories": []},
    {"values": [1, 2, 3], "categories": ["a"]},
    {"values": [1], "categories": ["a", "b", "c"]},
    {"values": [5], "categories": ["a"]},
    {"values": [5, 5, 5], "categories": ["a", "a", "b"]},
    {"values": [4096, 4096], "categories": ["a", "b"]},
    {"values": [1, 2, 3], "categories": ["a"] * 3, "bandwidth": 1e-300},
    {"values": [1, 2, 3], "categories": ["a"] * 3, "bandwidth": 1e300},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "priority": 7},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "priority": "2, 1 x 18446744073709551615"},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "priority": [2] * 10_000 + [1, 10**30]},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "overlap": -1},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "overlap": 5},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "width": -2147483648, "height": 2147483647},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "width": 1, "height": 1},
    {"values": [1, 2, 3], "categories": ["a", "b", "c"], "fill_opacity": 300},
    {"values": list(range(300)), "categories": [str(i) for i in range(300)], "height": 100},
    {"values": [1, 2], "categories": ["<b>x</b>", "\u00e9\u20ac\u00f8\u20ac\u00e9\u20ac"], "title": "<i>"},
]


@pytest.mark.parametrize("request_json", BAD, ids=lambda r: (r if isinstance(r, str) else json.dumps(r))[:60])
@pytest.mark.parametrize("variant", [None, "quartiles", "rug", "heatmap"])
def test_bad_input_never_raises(request_json, variant):
    if variant and isinstance(request_json, dict):
        request_json = {**request_json, "variant": variant}
    page = call("ridgeline", request_json)
    assert isinstance(page, str)
    assert "<b>" not in page and "<i>" not in page


def test_fill_opacity_of_the_request_changes_nothing():
    assert strip_ids(call("ridgeline", {**DATA, "fill_opacity": 90})) == strip_ids(call("ridgeline", DATA))
