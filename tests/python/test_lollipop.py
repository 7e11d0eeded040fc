"""The lollipop family end to end: every variant by key, alias and language
prefix under every call name, NumPy arrays through the fast call, down-sampling,
facets, the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_lollipop_chart", "lollipop", "lollipop_chart", "lollipop_family", "lollipop_unified", "lollipops"]
DATA = {"labels": ["A", "A", "B", "C", "D"], "values": [24, 38, -17, 42, 29],
        "color_groups": ["x", "y", "x", "y", "x"]}

# What tells each variant's page from the others.
SIGNS = {
    "basic": lambda p: 'stroke-width="1.8"/>' in p,
    "cleveland": lambda p: 'stroke="#e5e7eb" stroke-width="0.8"' in p,
    "diverging": lambda p: ">mean " in p,
    "circular": lambda p: 'stroke-width="2.4" stroke-linecap="round"' in p,
    "office": lambda p: 'opacity="0.04"' in p or 'stroke-width="1.6" opacity="0.7"' in p,
    "conditional_color": lambda p: 'stroke-width="2.2" stroke-opacity="0.6"' in p,
    "trend": lambda p: "tw-lollipop-arrowhead" in p,
    "custom": lambda p: 'stroke="#ffffff" stroke-width="1.6"' in p,
    "duel": lambda p: "busiest fixture on record" in p,
}

# Keys, aliases and language prefixes of every variant.
ALIASES = {
    "basic": ["default", "classic", "vertical", "Basic", "fr_", "nothing"],
    "cleveland": ["horizontal", "h", "row", "fr_cleveland", "en_h"],
    "diverging": ["div", "signed", "delta", "en-div"],
    "circular": ["polar", "radial", "round", "fr-round"],
    "office": ["grouped", "season", "panel"],
    "conditional_color": ["conditional", "threshold_color"],
    "trend": ["colormap", "arrow", "annotated"],
    "custom": ["diamond", "styled"],
    "duel": ["head_to_head", "versus", "rivalry", "radial_diverging"],
}
WORDS = [(key, key) for key in ALIASES] + [(a, key) for key, names in ALIASES.items() for a in names]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def variant_of(page):
    return [v for v, sign in SIGNS.items() if sign(page)]


def same_page(a, b):
    return re.sub(r"twp\d+", "twp", a) == re.sub(r"twp\d+", "twp", b)


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == [variant]


def test_horizontal_orientation_without_variant_is_cleveland():
    assert variant_of(call("lollipop", {**DATA, "orientation": "HBar"})) == ["cleveland"]
    assert variant_of(call("lollipop", {**DATA, "orientation": "hbar", "variant": "basic"})) == ["basic"]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_arrays_as_the_list(dtype):
    values = [24, 38, 17, 42, 29]
    listed = tarnwick._tarn_call_fast("lollipop", "Arrays", labels=DATA["labels"], values=values)
    arrayed = tarnwick._tarn_call_fast("lollipop", "Arrays", labels=DATA["labels"], values=np.array(values, dtype=dtype))
    assert "<title>Arrays</title>" in listed and same_page(listed, arrayed)


def test_a_million_values_keep_max_points_marks():
    values = np.sin(np.arange(1_000_000) / 5000.0) * 100
    labels = [str(i) for i in range(1_000_000)]
    page = tarnwick._tarn_call_fast("lollipop", labels=labels, values=values, max_points=1000)
    dots = [c for c in probe(page).find("circle") if "data-idx" in c]
    assert len(dots) == 1000
    assert dots[0]["data-lbl"] == "0" and dots[-1]["data-lbl"] == "999999"


def test_hover_slots_follow_the_drawing_order():
    slots = [{"title": f"slot {i}"} for i in range(5)]
    page = call("lollipop", {**DATA, "sort_order": "desc", "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]
    first = [c for c in probe(page).find("circle") if c.get("data-idx") == "0"][0]
    assert first["data-y"] == "42.00"


@pytest.mark.parametrize("variant", list(SIGNS))
def test_facets_draw_lollipop_cells(variant):
    page = call("build_facet", {"family": "lollipop", "variant": variant, "facet_by": ["p"] * 5 + ["q"] * 5,
                                **{k: v * 2 for k, v in DATA.items()}})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2 and all(variant_of(c) == [variant] for c in cells)


@pytest.mark.parametrize("variant", list(SIGNS))
def test_size_and_hover_reach_every_variant(variant):
    slots = [{"title": f"mark {i}"} for i in range(5)]
    page = call("lollipop", {**DATA, "variant": variant, "width": 640, "height": 400, "hover_json": json.dumps(slots)})
    assert 'viewBox="0 0 640 400"' in page
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]
    idx = sorted({int(m["data-idx"]) for m in probe(page).find("circle") + probe(page).find("line") if "data-idx" in m})
    assert idx == list(range(5))


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["lollipop"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == list(ALIASES)
    assert family["variants"][8]["aliases"] == ["head_to_head", "versus", "rivalry", "radial_diverging"]
    assert "lollipop" in tarnwick._demos()
    demos = json.loads(tarnwick._params_json("lollipop"))
    assert sorted(demos) == sorted(ALIASES)
    truly = json.loads(tarnwick._true_required_params_json("lollipop"))
    assert truly["basic"] == ["labels", "values", "color_groups"]


@pytest.mark.parametrize("variant", list(ALIASES))
def test_every_demo_renders(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('lollipop', variant))})")
    page = tarnwick._tarn_call_fast("lollipop", kwargs.pop("title", "Demo"), **kwargs)
    assert "data-idx" in page and "</svg>" in page
    assert variant_of(page) == [variant]


def words(n, prefix="w"):
    return [f"{prefix}{i}" for i in range(n)]


BAD = [
    "not json",
    {"values": [1, 2]},
    {"labels": ["a", "b"]},
    {"labels": [], "values": []},
    {"labels": words(5), "values": [1, 2, 3]},
    {"labels": words(3), "values": list(range(1000))},
    {"labels": words(3), "values": [1, 2, 3], "color_groups": ["a", "b"]},
    {"labels": words(50), "values": list(range(50)), "max_points": 0},
    {"labels": words(50), "values": list(range(50)), "max_points": 1},
    {"labels": words(50), "values": list(range(50)), "max_points": 2},
    {"labels": words(50), "values": list(range(50)), "max_points": 3},
    {"labels": words(50), "values": list(range(50)), "max_points": 2**64 - 1},
    {"labels": words(4), "values": [0, 0, 0, 0]},
    {"labels": words(4), "values": [3, 3, 3, 3]},
    {"labels": words(4), "values": [-1, -5, -3, -2]},
    {"labels": words(4), "values": [0.1, -0.4, 0.9, 0.2]},
    {"labels": words(4), "values": [1e308, -1e308, 1e308, 0]},
    {"labels": ["one"], "values": [7]},
    {"labels": words(10000), "values": list(range(10000)), "color_groups": words(10000, "g")},
    {"labels": words(5), "values": [1, 2, 3, 4, 5], "width": 0, "height": 0},
    {"labels": words(5), "values": [1, 2, 3, 4, 5], "width": -1, "height": -1},
    {"labels": words(5), "values": [1, 2, 3, 4, 5], "width": -2**31, "height": -2**31},
    {"labels": words(5), "values": [1, 2, 3, 4, 5], "width": 2**31 - 1, "height": 2**31 - 1},
    {"labels": ["<b>&\"'", "</script>", "\u00e9" * 9, "a" + "\u00e9" * 9, "\u20ac" * 7],
     "values": [1, 2, 3, 4, 5], "color_groups": ["<i>", "</script>", "\u00e9" * 9, "\u20ac" * 7, "'\""]},
] + [{"labels": words(6), "values": [5, 1, 4, 2, 6, 3], "sort_order": s}
     for s in ["asc", "ascending", "desc", "descending", "alpha", "alphabetical", "alpha_desc", "none", "", "odd"]]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in ALIASES:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("lollipop", body)
        assert page.startswith("<style>") or page.startswith("<!DOCTYPE html>") or page == "", variant
        if isinstance(request_, dict) and request_.get("labels") and request_.get("values"):
            assert "</svg>" in page and "<script>alert" not in page
            assert "</script>\"" not in page and "<b>" not in page.split("<svg", 1)[1].split("</svg>")[0]


@pytest.mark.parametrize("values, texts", [
    # Minutes as they are: the dial's figures and the earliest goal's callout.
    ([12, 45, 78], ["0", "39", "78", "12' - A"]),
    # Beyond the 32-bit range they keep their size and sign in the short form
    # (the callout read "-2147483648'" and the dial "-42500000000000").
    ([-4.25e13, 3e12, 4.25e13], ["-42.50T", "0", "42.50T", "-42.50T' - A"]),
])
def test_duel_figures_hold_their_values(values, texts):
    page = tarnwick._tarn_call_fast("lollipop", "t", labels=["A", "B", "C"], values=values, variant="duel")
    shown = [html.unescape(t) for t in re.findall(r'font-weight="700" fill="#[0-9a-f]+">([^<]*)</text>', page)]
    for text in texts:
        assert text in shown, (text, shown)
