"""The Sankey family end to end: every variant by key, alias and language
prefix under every call name, NumPy arrays through the fast call, facets,
the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_sankey", "sankey", "sankey_chart", "sankey_diagram", "sankeys", "flow_chart"]
# A hub sending to three destinations whose labels the beacon can read, the
# heaviest one second so the sorted column differs from node order.
DATA = {"labels": ["HUB", "AAA 06:00", "BBB 18:30", "CCC 09:15"], "edges_i": [0, 0, 0], "edges_j": [1, 2, 3],
        "edges_w": [100, 200, 50]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


def columns(page, width, sorted_):
    bars = [r for r in probe(page).find("rect", width=width, rx="2")]
    if not bars or 'fill-opacity="0.45"' not in page:
        return False
    tops = [float(b["y"]) for b in bars]
    return (len(tops) > 2 and tops[2] < tops[1]) == sorted_


# What tells each variant's page from the others.
SIGNS = {
    "basic": lambda p: columns(p, "18", False),
    "gapped": lambda p: columns(p, "22", False),
    "ribbon": lambda p: columns(p, "26", False),
    "minimal": lambda p: 'stroke-width="1.5" d="M' in p,
    "sorted": lambda p: columns(p, "18", True),
    "hourglass": lambda p: "dominant-baseline" in p,
    "matrix": lambda p: "% of total" in p,
    "beacon": lambda p: "DESTINATIONS" in p,
}

WORDS = [
    ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("Basic", "basic"), ("fr_", "basic"),
    ("nothing", "basic"), ("gapped", "gapped"), ("spaced", "gapped"), ("separated", "gapped"),
    ("ribbon", "ribbon"), ("wide", "ribbon"), ("thick", "ribbon"), ("fr_ribbon", "ribbon"), ("en-wide", "ribbon"),
    ("fr-thick", "ribbon"), ("en_ribbon", "ribbon"), ("Ribbon", "basic"),
    ("minimal", "minimal"), ("thin", "minimal"), ("outline", "minimal"),
    ("sorted", "sorted"), ("reordered", "sorted"), ("by_flow", "sorted"), ("ranked", "sorted"),
    ("hourglass", "hourglass"), ("radiant_flow", "hourglass"), ("nutrient_flow", "hourglass"),
    ("braided", "hourglass"), ("flow_bloom", "hourglass"),
    ("matrix", "matrix"), ("mosaic", "matrix"), ("dot_matrix", "matrix"), ("grid_flow", "matrix"),
    ("big_data", "matrix"), ("en_big_data", "matrix"),
    ("beacon", "beacon"), ("flight_radar", "beacon"), ("route_wheel", "beacon"), ("departure_board", "beacon"),
    ("hub_wheel", "beacon"), ("fr-hub_wheel", "beacon"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


def test_default_variant_and_page():
    page = call("sankey", {"labels": ["A", "B"], "edges_i": [0], "edges_j": [1]})
    assert SIGNS["basic"](page)
    assert 'width="900" height="520"' in page
    (ribbon,) = probe(page).find("path", **{"data-src": "0"})
    # The ribbon is a mark of its own, numbered after the two nodes, whose
    # card holds its weight (1 when the request gives none); the page names
    # it by the names its two nodes carry.
    assert ribbon["data-tgt"] == "1" and ribbon["data-idx"] == "2"
    assert "data-lbl" not in ribbon and ribbon["data-kv-weight"] == "1"


@pytest.mark.parametrize("variant", list(SIGNS))
def test_size_and_hover_reach_every_variant(variant):
    slots = [{"title": f"node {i}"} for i in range(4)]
    page = call("sankey", {**DATA, "variant": variant, "width": 640, "height": 480, "hover_json": json.dumps(slots)})
    assert 'viewBox="0 0 640 480"' in page
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]


@pytest.mark.parametrize("int_type", [np.int64, np.int32, np.int16, np.uint8])
def test_fast_call_reads_integer_arrays(int_type):
    page = tarnwick._tarn_call_fast("sankey", "Arrays", labels=DATA["labels"],
                                    edges_i=np.array(DATA["edges_i"], dtype=int_type),
                                    edges_j=np.array(DATA["edges_j"], dtype=int_type),
                                    edges_w=np.array(DATA["edges_w"], dtype=np.float64), variant="matrix")
    assert SIGNS["matrix"](page) and "<title>Arrays</title>" in page
    assert [c["data-idx"] for c in probe(page).find("circle") if "data-idx" in c] == ["0", "1", "2", "3"]


def test_fast_call_float_indices_make_the_request_unreadable(capfd):
    page = tarnwick._tarn_call_fast("sankey", labels=["A", "B"], edges_i=np.array([0.0]), edges_j=np.array([1]))
    assert page == ""
    err = capfd.readouterr().err
    assert err.count("\n") == 1 and "using defaults" in err


@pytest.mark.parametrize("variant", list(SIGNS))
def test_facets_draw_sankey_cells(variant):
    cell = {"labels": ["HUB", "AAA 06:00", "BBB 07:00"], "edges_i": [0, 0, 0], "edges_j": [1, 2, 1],
            "edges_w": [1, 5, 1]}
    page = call("build_facet", {"family": "sankey", "variant": variant, "facet_by": ["p"] * 3 + ["q"] * 3,
                                **{key: values * 2 for key, values in cell.items()}})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2
    for c in cells:
        assert [v for v, sign in SIGNS.items() if sign(c)] == [variant]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["sankey"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == ["basic", "gapped", "ribbon", "minimal", "sorted", "hourglass",
                                                      "matrix", "beacon"]
    assert family["variants"][7] == {"key": "beacon", "aliases": ["flight_radar", "route_wheel", "departure_board",
                                                                  "hub_wheel"]}
    assert "sankey" in tarnwick._demos()
    demos = json.loads(tarnwick._params_json("sankey"))
    assert sorted(demos) == sorted(SIGNS)
    required = json.loads(tarnwick._required_params_json("sankey"))
    truly = json.loads(tarnwick._true_required_params_json("sankey"))
    assert sorted(required) == sorted(set(SIGNS) - {"sorted"})
    assert sorted(truly) == sorted(required)
    for variant, names in truly.items():
        assert set(names) <= set(required[variant])
    # The sorted variant has no row of its own: the basic one answers.
    assert json.loads(tarnwick._required_params_json("sankey", "sorted")) == required["basic"]


@pytest.mark.parametrize("variant", list(SIGNS))
def test_every_demo_renders_its_variant(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('sankey', variant))})")
    page = tarnwick._tarn_call_fast("sankey", "Demo", **kwargs)
    assert "data-idx" in page and "</svg>" in page
    snippet = tarnwick._demo("sankey", variant)
    assert snippet.startswith("import tarnwick as tw\n\nc = tw.sankey(\n")


BAD = [
    "not json",
    {"edges_i": [0], "edges_j": [1]},
    {"labels": ["a", "b"]},
    {"labels": ["a", "b"], "edges_i": [0, 1, 0], "edges_j": [1], "edges_w": [1, 2]},
    {"labels": ["a", "b"], "edges_i": [0, 0], "edges_j": [1, 1], "edges_w": []},
    {"labels": ["a", "b"], "edges_i": [0, 0], "edges_j": [1, 1], "edges_w": [3]},
    {"labels": ["a", "b"], "edges_i": [-1, 2, 2147483647, -2147483648], "edges_j": [1, 0, 0, 1]},
    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [0, 1]},
    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [1, 0]},
    {"labels": ["a", "b", "c"], "edges_i": [0, 1, 2], "edges_j": [1, 2, 1]},
    {"labels": ["a", "b", "c"], "edges_i": [0, 0], "edges_j": [1, 2], "edges_w": [0, 0]},
    {"labels": ["a", "b", "c"], "edges_i": [0, 0], "edges_j": [1, 2], "edges_w": [-5, -3]},
    {"labels": ["a", "b", "c"], "edges_i": [0, 0], "edges_j": [1, 2], "edges_w": [7, 7]},
    {"labels": ["a", "b", "c"], "edges_i": [0, 0], "edges_j": [1, 2], "edges_w": [1e308, 1e308]},
    {"labels": ["solo"], "edges_i": [0], "edges_j": [0]},
    {"labels": ["HUB", "X", "Y Z  25:00", "W -1:30", "V 7:3:0", "U ", "T  7"], "edges_i": [0] * 6,
     "edges_j": [1, 2, 3, 4, 5, 6]},
    {"labels": ["a", "b"], "edges_i": [0], "edges_j": [1], "width": 1, "height": 1},
    {"labels": ["a", "b"], "edges_i": [0], "edges_j": [1], "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "edges_i": [0], "edges_j": [1], "width": 2147483647, "height": 2147483647},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 400 + " 08:00"], "edges_i": [0], "edges_j": [1]},
    {"labels": [str(i) for i in range(1000)], "edges_i": list(range(999)), "edges_j": list(range(1, 1000))},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("sankey", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


def test_markup_and_long_multibyte_labels_are_escaped_whole():
    name = "<b>" + "\u00e9" * 400
    for variant in SIGNS:
        page = call("sankey", {"labels": ["o&o", name + " 08:00", "x 09:00"], "edges_i": [0, 0], "edges_j": [1, 2],
                               "variant": variant})
        assert "&lt;b&gt;" + "\u00e9" * 400 in page and "<b>\u00e9" not in page, variant


def test_an_empty_result_takes_no_page_id():
    first = call("sankey", {"labels": ["a", "b"], "edges_i": [0], "edges_j": [1]})
    for request in ("{", {"labels": ["a"]}, {"edges_i": [0], "edges_j": [1]},
                    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [1, 0], "variant": "matrix"},
                    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [1, 0], "variant": "beacon"},
                    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [1, 0], "variant": "hourglass"}):
        assert call("sankey", request) == ""
    second = call("sankey", {"labels": ["a", "b"], "edges_i": [0], "edges_j": [1], "variant": "matrix"})
    assert page_id(second) == page_id(first) + 1
