"""The box-plot family end to end: every variant by key, alias and language
prefix under every call name, the orientation rule, NumPy arrays through the
fast call, facets, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_boxplot", "boxplot", "box_plot"]
# Two categories (one with an outlier at 100) or, for grouped boxes, two
# categories of two named series.
DATA = {"labels": ["a", "b"], "series": [[1, 2, 3, 4, 100], [5, 6, 7, 8, 9]], "series_names": ["s", "t"]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


# What tells each variant's page from the others.
SIGNS = {
    "basic": lambda p: 'data-kv-Outliers="1"' in p and 'fill-opacity="0.28"' in p and 'r="3.00"' in p
    and ' r="2"' not in p and "<polygon" not in p,
    "horizontal": lambda p: "<rect data-idx" in p and "data-kv-Min" not in p and "data-kv-Quantile" not in p,
    "notched": lambda p: "<polygon data-idx" in p,
    "grouped": lambda p: 'data-lbl="s"' in p and 'data-lbl="t"' in p,
    "points": lambda p: ' r="2" ' in p,
    "outliers": lambda p: 'r="4.50"' in p,
    "strip": lambda p: "data-y=" in p and ' r="3" ' in p,
    "swarm": lambda p: 'r="3.20"' in p,
    "violin": lambda p: 'fill-opacity="0.22"' in p,
    "letter_value": lambda p: "data-kv-Quantile" in p,
}

WORDS = [
    ("basic", "basic"), ("simple", "basic"), ("vertical", "basic"), ("fr_simple", "basic"), ("Basic", "basic"),
    ("horizontal", "horizontal"), ("hbox", "horizontal"), ("horiz", "horizontal"), ("h", "horizontal"),
    ("en-h", "horizontal"),
    ("notched", "notched"), ("notch", "notched"), ("ci", "notched"), ("confidence", "notched"),
    ("grouped", "grouped"), ("group", "grouped"), ("side_by_side", "grouped"), ("multi", "grouped"),
    ("points", "points"), ("all_points", "points"), ("scatter", "points"), ("raw", "points"),
    ("outliers", "outliers"), ("outlier", "outliers"), ("fliers", "outliers"), ("anomalies", "outliers"),
    ("strip", "strip"), ("jitter", "strip"), ("stripplot", "strip"), ("fr-jitter", "strip"),
    ("swarm", "swarm"), ("beeswarm", "swarm"), ("swarmplot", "swarm"),
    ("violin", "violin"), ("kde_overlay", "violin"), ("density", "violin"),
    ("letter_value", "letter_value"), ("boxen", "letter_value"), ("lv", "letter_value"),
    ("tukey", "letter_value"), ("en_lv", "letter_value"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


def test_default_and_orientation_rule():
    assert SIGNS["basic"](call("boxplot", DATA))
    lying = call("boxplot", {**DATA, "orientation": "HBar"})
    assert SIGNS["horizontal"](lying) and "tw-rot-wrap" not in lying
    turned = call("boxplot", {**DATA, "variant": "swarm", "orientation": "horizontal"})
    assert SIGNS["swarm"](turned) and "tw-rot-wrap" in turned


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array([1, 2, 3, 4, 10, 20], dtype=dtype)
    page = tarnwick._tarn_call_fast("boxplot", "Arrays", labels=["a", "a", "a", "b", "b", "b"], values=values,
                                    variant="letter_value")
    boxes = probe(page).find("rect", **{"data-idx": "1", "data-kv-quantile": "50.00"})
    assert [b["data-kv-lowerval"] for b in boxes] == ["10.00"]
    assert "<title>Arrays</title>" in page


def test_fast_call_values_with_nan_and_infinities_arrive_as_zero():
    values = np.array([1.0, np.nan, np.inf, -np.inf, 5.0])
    page = tarnwick._tarn_call_fast("boxplot", labels=["a", "a", "a", "a", "a"], values=values)
    (box,) = probe(page).find("rect", **{"data-idx": "0"})
    assert box["data-kv-n"] == "5" and box["data-kv-median"] == "0.00"


def test_fast_call_series_as_a_list_of_arrays():
    series = [np.arange(10, dtype=np.float64), np.arange(5, 15, dtype=np.float32), np.arange(3, dtype=np.int64)]
    page = tarnwick._tarn_call_fast("boxplot", labels=["x", "y", "z"], series=series, variant="swarm")
    assert [a["data-lbl"] for a in probe(page).find("circle") if "data-lbl" in a] == ["x"] * 10 + ["y"] * 10 + ["z"] * 3
    grouped = tarnwick._tarn_call_fast("boxplot", labels=["q1", "q2"], series=series, variant="grouped",
                                       series_names=["u", "v", "w"])
    assert len(probe(grouped).find("rect", **{"data-lbl": "w"})) == 2


@pytest.mark.parametrize("word", ["box", "boxplot"])
def test_facets_draw_box_plot_cells(word):
    page = call("build_facet", {"family": word, "variant": "swarm", "facet_by": ["p", "q", "p", "q"],
                                "labels": ["a", "b", "a", "b"], "values": [1, 2, 3, 4]})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("r=&quot;3.20&quot;" in c for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["boxplot"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == list(SIGNS)
    assert family["variants"][9] == {"key": "letter_value", "aliases": ["boxen", "lv", "tukey"]}
    assert "boxplot" in tarnwick._demos()
    demos = json.loads(tarnwick._params_json("boxplot"))
    assert sorted(demos) == sorted(SIGNS)
    truly = json.loads(tarnwick._true_required_params_json("boxplot"))
    required = json.loads(tarnwick._required_params_json("boxplot"))
    assert sorted(required) == sorted(SIGNS)
    assert truly["grouped"] == ["labels", "series", "series_names", "values"]
    assert set(truly) == {"basic", "grouped", "horizontal", "letter_value", "strip", "swarm", "violin"}
    for variant, names in truly.items():
        assert set(names) <= set(required[variant])
    # Variants without a truly-required row fall back to the basic one.
    assert json.loads(tarnwick._true_required_params_json("boxplot", "notched")) == ["labels", "values"]
    assert "boxen_depth" in required["letter_value"] and "show_text" in required["outliers"]


BAD = [
    "not json",
    {"labels": [], "values": [1, 2]},
    {"labels": ["a", "b"]},
    {"values": [1, 2, 3]},
    {"labels": ["a", "b", "c"], "values": [1]},
    {"labels": ["a"], "values": [1], "variant": "grouped", "series": [[], []]},
    {"labels": ["a", "a"], "values": [3, 3], "boxen_depth": 0, "variant": "lv"},
    {"labels": ["a"], "values": [3], "boxen_depth": 2 ** 64 - 1, "variant": "lv"},
    {"labels": ["a", "b"], "values": [1, 2], "jitter": -5, "variant": "points"},
    {"labels": ["a", "b"], "values": [1, 2], "jitter": 1e308, "variant": "strip"},
    {"labels": ["a", "b"], "values": [1, 2], "fill_opacity_real": -1},
    {"labels": ["a", "b"], "values": [1, 2], "width": 1, "height": 1, "variant": "swarm"},
    {"labels": ["a", "b"], "values": [1, 2], "width": -2147483648, "height": -2147483648, "variant": "grouped",
     "series": [[1, 2]]},
    {"labels": ["a", "a"], "values": [1e308, -1e308], "variant": "violin"},
    {"series": [[1, 2], [3]], "variant": "swarm"},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 40], "values": [1, 2], "variant": "horizontal"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in ([request_["variant"]] if isinstance(request_, dict) and "variant" in request_ else list(SIGNS)):
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("boxplot", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


def test_an_empty_result_takes_no_page_id():
    first = call("boxplot", {"labels": ["a"], "values": [1]})
    for request in ("{", {"labels": ["a"]}, {"values": [1]}, {"variant": "strip", "labels": [], "values": [1]}):
        assert call("boxplot", request) == ""
    second = call("boxplot", {"labels": ["a"], "values": [1], "variant": "lv"})
    assert page_id(second) == page_id(first) + 1


def test_markup_and_long_multibyte_names_are_cut_then_escaped():
    name = "<b>" + "\u00e9" * 30
    page = call("boxplot", {"labels": [name, "x"], "values": [1, 2], "hover_json": json.dumps([{"title": "slot"}])})
    label = probe(page).texts("text", **{"class": "tw-xt"})[0]
    assert label == "<b>" + "\u00e9" * 9  # 22 bytes at most, on a character boundary
    assert '&lt;b&gt;' in page and "<b>\u00e9" not in page
    assert [slot["title"] for slot in hover_data(page)] == ["slot"]
