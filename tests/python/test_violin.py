"""The violin family end to end: every variant by key, alias and language
prefix under every call name, the orientation rule, NumPy arrays through the
fast call, facets, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import probe

NAMES = ["build_violin", "violin", "violin_chart", "violin_family", "violin_unified", "violins"]
DATA = {"labels": ["a", "a", "a", "b", "b", "b"], "values": [1, 2, 4, 3, 5, 6]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


MARKS = {
    "box": 'fill="#1a202c" fill-opacity="0.85"',
    "quartile": 'stroke-dasharray="4 3"',
    "mean": "#facc15",
    "points": 'r="1.80"',
    "strip": 'r="3.4"',
    "horizontal": 'stroke-linecap="round"',
    "split": ">a | b</text>",
    "half": 'stroke-dasharray="5 3"',
}


def variant_of(page):
    found = [v for v, mark in MARKS.items() if mark in page]
    if not found and "<path data-idx" in page:
        return ["basic"]
    return found


WORDS = [
    ("basic", "basic"), ("simple", "basic"), ("kde", "basic"), ("density", "basic"), ("fr_kde", "basic"),
    ("box", "box"), ("with_box", "box"), ("default", "box"), ("vertical", "box"), ("Half", "box"),
    ("fr_en_half", "box"), ("quartile", "quartile"), ("quartiles", "quartile"), ("lines", "quartile"),
    ("iqr", "quartile"), ("mean", "mean"), ("meanline", "mean"), ("average", "mean"), ("with_mean", "mean"),
    ("points", "points"), ("with_points", "points"), ("raw", "points"), ("all_points", "points"),
    ("strip", "strip"), ("swarm", "strip"), ("jitter", "strip"), ("stripplot", "strip"),
    ("horizontal", "horizontal"), ("horiz", "horizontal"), ("h", "horizontal"), ("rotated", "horizontal"),
    ("split", "split"), ("paired", "split"), ("back_to_back", "split"), ("mirror", "split"),
    ("half", "half"), ("asymmetric", "half"), ("one_sided", "half"), ("single", "half"), ("en-half", "half"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == [variant]


@pytest.mark.parametrize("word,expected,turned", [
    (None, "horizontal", False), ("basic", "horizontal", False), ("quartile", "horizontal", False),
    ("mean", "horizontal", False), ("vertical", "horizontal", False),
    ("points", "points", True), ("strip", "strip", True), ("split", "split", True), ("half", "half", True),
])
def test_orientation_rule(word, expected, turned):
    request = {**DATA, "orientation": "BARH"}
    if word:
        request["variant"] = word
    page = call("violin", request)
    assert variant_of(page) == [expected]
    assert ("tw-rot-wrap" in page) == turned


def test_default_is_the_box_variant():
    assert variant_of(call("violin", DATA)) == ["box"]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.uint8])
def test_fast_call_reads_numpy_arrays(dtype):
    page = tarnwick._tarn_call_fast("violin", "Arrays", labels=DATA["labels"],
                                    values=np.array(DATA["values"], dtype=dtype), variant="mean")
    outlines = probe(page).find("path", **{"data-lbl": "b"})
    assert [o["data-kv-mean"] for o in outlines] == ["4.67"]
    assert variant_of(page) == ["mean"]


def test_fast_call_values_with_nan_and_infinities_arrive_as_zero():
    values = np.array([1.0, np.nan, np.inf, -np.inf])
    page = tarnwick._tarn_call_fast("violin", labels=["a"] * 4, values=values, variant="basic")
    (outline,) = probe(page).find("path", **{"data-idx": "0"})
    assert outline["data-kv-n"] == "4.00" and outline["data-kv-median"] == "0.00"


def test_facets_draw_violin_cells():
    page = call("build_facet", {"family": "violin", "variant": "half", "facet_by": ["p", "q"] * 3, **DATA})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("stroke-dasharray=&quot;5 3&quot;" in c for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["violin"]
    assert family["default"] == "box"
    assert [v["key"] for v in family["variants"]] == [
        "basic", "box", "quartile", "mean", "points", "strip", "horizontal", "split", "half"]
    rows = ["basic", "box", "half", "horizontal", "mean", "points", "quartile", "split", "strip", "with_box"]
    assert list(json.loads(tarnwick._params_json("violin"))) == rows
    required = json.loads(tarnwick._required_params_json("violin"))
    truly = json.loads(tarnwick._true_required_params_json("violin"))
    assert list(required) == rows and list(truly) == rows
    for variant in rows:
        assert truly[variant] == ["labels", "values"]
        assert {"labels", "values", "bandwidth"} <= set(required[variant])
    assert "jitter" in required["points"] and "jitter" not in required["box"]


BAD = [
    "{",
    {"labels": [], "values": [1]},
    {"labels": ["a", "b"]},
    {"labels": ["a", "b", "c"], "values": [1]},
    {"labels": ["a", "a", "a"], "values": [7, 7, 7]},
    {"labels": ["a"], "values": [7]},
    {"labels": ["a", "b"], "values": [1, 2], "bandwidth": 0},
    {"labels": ["a", "b"], "values": [1, 2], "bandwidth": -3},
    {"labels": ["a", "b"], "values": [1, 2], "jitter": -1e308},
    {"labels": ["a", "b"], "values": [1, 2], "fill_opacity_real": -0.5},
    {"labels": ["a", "b"], "values": [1, 2], "width": 3, "height": -7},
    {"labels": ["a", "a"], "values": [1e308, -1e308]},
    {"labels": ["<i>&\"'</i>", "\u4e2d" * 50], "values": [1, 2]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for word, _ in WORDS[::4]:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": word})
        page = tarnwick._tarn_call("violin", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


def test_an_empty_result_takes_no_page_id():
    first = call("violin", DATA)
    for request in ("[", {"values": [1, 2]}, {"labels": ["a"], "values": []}, {"labels": ["a"], "variant": "h"}):
        assert call("violin", request) == ""
    assert page_id(call("violin", {**DATA, "variant": "h"})) == page_id(first) + 1


def test_long_multibyte_names_are_cut_on_a_character_boundary():
    page = call("violin", {"labels": ["\u4e2d" * 10, "x"], "values": [1, 2]})
    assert probe(page).texts("text", **{"class": "tw-xt"})[0] == "\u4e2d" * 4  # 12 of 14 bytes
    assert probe(page).find("path", **{"data-idx": "0"})[0]["data-lbl"] == "\u4e2d" * 10
