"""The histogram family end to end: every variant by key, alias and language
prefix under every call name, the orientation rule, NumPy arrays through the
fast call, facets, the catalogue rows, the demo rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import probe

NAMES = ["build_histogram", "hist", "histogram", "histogram_family", "histogram_unified", "histograms"]
DATA = {"values": [1, 2, 2, 3, 3, 3, 4, 4, 5, 9], "color_groups": ["a", "b"] * 5}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


MARKS = {
    "normalized": 'stroke="#f59e0b"',
    "cumulative": "data-kv-Cumulative=",
    "step": 'fill-opacity="0.18"',
    "stacked": 'fill-opacity="0.85"',
    "overlay": 'stroke-opacity="0.9"',
    "horizontal": re.compile(r'data-kv-Count="\d+" x="78"'),
    "basic": "data-kv-Min=",
}


def variant_of(page):
    return [v for v, mark in MARKS.items() if (mark.search(page) if hasattr(mark, "search") else mark in page)]


WORDS = [
    ("basic", "basic"), ("simple", "basic"), ("default", "basic"), ("vertical", "basic"), ("Basic", "basic"),
    ("unknown", "basic"), ("fr_", "basic"), ("horizontal", "horizontal"), ("h", "horizontal"),
    ("barh", "horizontal"), ("hbar", "horizontal"), ("en-h", "horizontal"), ("normalized", "normalized"),
    ("probability", "normalized"), ("density", "normalized"), ("norm", "normalized"), ("pdf", "normalized"),
    ("cumulative", "cumulative"), ("cdf", "cumulative"), ("cum", "cumulative"), ("fr_cdf", "cumulative"),
    ("stacked", "stacked"), ("stack", "stacked"), ("stack_by", "stacked"), ("overlay", "overlay"),
    ("overlapping", "overlay"), ("compare", "overlay"), ("ab", "overlay"), ("en_ab", "overlay"),
    ("step", "step"), ("outline", "step"), ("stair", "step"), ("fr-stair", "step"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == [variant]


@pytest.mark.parametrize("name", ["hist", "histogram", "histograms"])
@pytest.mark.parametrize("word,variant", WORDS[::2])
def test_every_variant_through_the_fast_call(name, word, variant):
    page = tarnwick._tarn_call_fast(name, "Fast", values=np.array(DATA["values"], dtype=np.float64),
                                    color_groups=DATA["color_groups"], variant=word)
    assert variant_of(page) == [variant]


@pytest.mark.parametrize("word,expected,turned", [
    (None, "horizontal", False), ("basic", "horizontal", False), ("vertical", "horizontal", False),
    ("horizontal", "horizontal", False), ("normalized", "normalized", True), ("cumulative", "cumulative", True),
    ("stacked", "stacked", True), ("overlay", "overlay", True), ("step", "step", True),
])
def test_orientation_rule(word, expected, turned):
    request = {**DATA, "orientation": "Horizontal"}
    if word:
        request["variant"] = word
    page = call("histogram", request)
    assert variant_of(page) == [expected]
    assert ("tw-rot-wrap" in page) == turned


@pytest.mark.parametrize("word", ["basic", "horizontal", "stacked", "overlay", "step", "cdf"])
def test_deluxe_theme_draws_one_gradient_histogram(word):
    page = call("histogram", {**DATA, "variant": word, "theme": "premium", "overlay": [7, 8]})
    assert 'fill="url(#dlxhg0)"' in page and not probe(page).find("g", **{"data-legend": "1"})


def test_basic_with_a_second_series_is_an_overlay():
    page = call("histogram", {"values": [1, 2, 3, 4], "overlay": [2, 3], "series_names": ["Before", "After"]})
    legend = probe(page).find("g", **{"data-legend": "1"})
    assert [g["aria-label"] for g in legend] == ["Before", "After"]
    assert call("histogram", {"values": [1, 2, 3], "overlay": []}).count('stroke-opacity="0.9"') == 0


def test_builder_fields_that_are_also_method_names_act_once():
    request = {"values": [0, 1.5, 1.5, 1.5, 2.5, 2.5, 3.5, 3.5, 4], "bins": 4, "sort_order": "desc", "gap": 7}
    page = call("histogram", request)
    bars = probe(page).find("rect", **{"data-series": "0"})
    assert [b["data-kv-count"] for b in bars] == ["3", "3", "2", "1"]
    assert [b["data-kv-min"] for b in bars] == ["1.00", "3.00", "2.00", "0.00"]
    assert {b["width"] for b in bars} == {str(197 - 7)}  # slot 788 / 4
    assert [b["x"] for b in bars] == ["52", "249", "446", "643"]
    fast = tarnwick._tarn_call_fast("histogram", values=request["values"], bins=4, sort_order="desc", gap=7)
    strip = lambda p: re.sub(r"twp\d+", "twp", p)
    assert strip(fast) == strip(page)


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int8, np.uint16])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array([1, 2, 2, 3, 3, 3, 4], dtype=dtype)
    page = tarnwick._tarn_call_fast("histogram", "Latency", values=values)
    bars = probe(page).find("rect", **{"data-series": "0"})
    assert [b["data-kv-count"] for b in bars] == ["1", "2", "0", "3", "1"]
    assert "<title>Latency</title>" in page


def test_fast_call_values_with_nan_and_infinities_arrive_as_zero():
    values = np.array([4.0, np.nan, np.inf, -np.inf])
    page = tarnwick._tarn_call_fast("histogram", values=values)
    bars = probe(page).find("rect", **{"data-series": "0"})
    assert [b["data-kv-count"] for b in bars] == ["3", "0", "0", "0", "1"]


def test_a_million_values_through_the_fast_call():
    values = np.random.default_rng(7).normal(size=1_000_000)
    page = tarnwick._tarn_call_fast("histogram", values=values)
    counts = [int(b["data-kv-count"]) for b in probe(page).find("rect", **{"data-series": "0"})]
    assert len(counts) == 21 and sum(counts) == 1_000_000
    assert counts == np.histogram(values, bins=21)[0].tolist()


def test_facets_draw_histogram_cells():
    page = call("build_facet", {"family": "histogram", "variant": "step", "facet_by": ["p", "q"] * 5, **DATA})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("fill-opacity=&quot;0.18&quot;" in c for c in cells)
    assert call("build_facet", {"facet_by": ["p", "q"] * 5, **DATA}).count("srcdoc=") == 2


ROWS = ["basic", "cumulative", "horizontal", "normalized", "overlay", "stacked", "step"]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["histogram"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == [
        "basic", "horizontal", "normalized", "cumulative", "stacked", "overlay", "step"]
    assert list(json.loads(tarnwick._params_json("histogram"))) == ROWS
    required = json.loads(tarnwick._required_params_json("histogram"))
    truly = json.loads(tarnwick._true_required_params_json("histogram"))
    assert list(required) == ROWS and list(truly) == ROWS
    for variant in ROWS:
        assert set(truly[variant]) <= set(required[variant])
    assert truly["stacked"] == ["values", "color_groups"]
    assert "stroke_width" in required["step"] and "stroke_width" not in required["basic"]


@pytest.mark.parametrize("variant", ROWS)
def test_demo_rows_render(variant):
    kwargs = json.loads(tarnwick._params_json("histogram", variant))
    request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
    page = call("histogram", {**request, "variant": variant})
    assert variant_of(page) == [variant]
    assert "tarnwick.histogram" in tarnwick._demo("histogram", variant) or "histogram(" in tarnwick._demo(
        "histogram", variant)


BAD = [
    "{",
    "[]",
    {"values": []},
    {"values": "many"},
    {"values": [1, 2], "bins": "ten"},
    {"values": [float("nan")] * 3},
    {"values": [1e308, -1e308]},
    {"values": [7, 7, 7]},
    {"values": [7]},
    {"values": [1, 2, 3], "bins": -5},
    {"values": [1, 2, 3], "bins": 2147483647},
    {"values": [1, 2, 3], "gap": -2147483648, "stroke_width": -1e308},
    {"values": [1, 2, 3], "gap": 2147483647, "stroke_width": 1e308},
    {"values": [1, 2, 3], "width": 2147483647, "height": -2147483648},
    {"values": [1, 2, 3], "width": 0, "height": 0},
    {"values": [1, 2, 3], "color_groups": ["a"] * 10},
    {"values": [1, 2, 3], "color_groups": []},
    {"values": [1, 2, 3], "overlay": [-1e300, 1e300, 0]},
    {"values": [1, 2, 3], "color_groups": ["<b>&\"'", "\u4e2d" * 40, "x"]},
    {"values": [1, 2, 3], "hover_json": '{"not": "an array"}'},
    {"values": [1, 2, 3], "hover_json": "[1, 2"},
    {"values": [1, 2, 3], "series_names": ["only one"]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for word, _ in WORDS[::3]:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": word})
        page = tarnwick._tarn_call("histogram", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert len(page) < 400_000
        assert "<b>" not in page


def test_no_values_gives_no_page_for_every_variant_but_the_frame_of_basic_for_infinities():
    for word in ("basic", "normalized", "stacked", "overlay", "step", "cumulative", "horizontal"):
        assert "data-idx" not in call("histogram", {"values": [], "variant": word})
    # Through the request, infinities arrive as 0: a finite series.
    assert "data-idx" in call("histogram", {"values": [1, 2], "variant": "step"})
