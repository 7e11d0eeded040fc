"""The web plot end to end: both variants by key, alias and language prefix
under every call name, NumPy x, y and sizes through the fast call, facets, the
catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_plot_web", "plot_web", "plotweb", "web_plot", "web_chart", "carbon_web", "flow_web"]
DATA = {"x": [12, 25, 40, 55, 70, 85], "y": [18, 42, 28, 55, 38, 72], "labels": list("ABCDEF"),
        "categories": ["G1", "G1", "G2", "G2", "G3", "G3"]}

SIGNS = {
    "scatter": lambda p: "OPTIMAL" in p and "pw-glow" not in p,
    "radial": lambda p: 'filter id="pw-glow"' in p and "OPTIMAL" not in p,
}

WORDS = [
    ("scatter", "scatter"), ("web", "scatter"), ("connected", "scatter"), ("default", "scatter"),
    ("flow", "scatter"), ("fr_scatter", "scatter"), ("en-default", "scatter"), ("", "scatter"),
    ("Radial", "scatter"), ("polar", "scatter"), ("fr", "scatter"),
    ("radial", "radial"), ("solar", "radial"), ("stellar", "radial"), ("mandala", "radial"), ("spider", "radial"),
    ("fr_radial", "radial"), ("fr_mandala", "radial"), ("en-solar", "radial"), ("en_spider", "radial"),
]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def markers(page):
    return [c for c in probe(page).find("circle") if "data-idx" in c]


def without_page_number(page):
    return re.sub(r"twp\d+", "", page)


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]
    assert [c["data-idx"] for c in markers(page)] == [str(k) for k in range(6)]


@pytest.mark.parametrize("variant", list(SIGNS))
def test_cards_and_size(variant):
    page = call("plot_web", {**DATA, "variant": variant, "height": 400, "sizes": [1, 2, 3, 4, 5, 6],
                             "z_label": "Traffic", "x_label": "Latency <ms>"})
    (root,) = probe(page).find("svg", id="pw")
    assert (root["width"], root["height"], root.get("viewbox")) == ("1440", "400", "0 0 1440 400")
    slots = hover_data(page)
    assert [s["title"] for s in slots] == DATA["labels"]
    assert all(s["kv"] == [] for s in slots)
    card = slots[3]["html"]
    assert card.startswith('<div class="pw-ap" style="background:#ef553b22;color:#ef553b;border:1px solid #ef553b44">'
                           "G2</div>")
    assert "<span>Latency &lt;ms&gt;</span>" in card and "<span>Traffic</span>" in card
    assert re.findall(r"width:(\d+)%", card) == ["58", "68", "60"]
    assert ("pw-rt" in card) == (variant == "scatter")


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64])
def test_fast_call_arrays_draw_as_lists(variant, dtype):
    sizes = [3, 8, 5, 9, 2, 7]
    lists = tarnwick._tarn_call_fast("plot_web", "T", x=DATA["x"], y=DATA["y"], sizes=sizes, labels=DATA["labels"],
                                     categories=DATA["categories"], variant=variant)
    arrays = tarnwick._tarn_call_fast("plot_web", "T", x=np.array(DATA["x"], dtype=dtype),
                                      y=np.array(DATA["y"], dtype=dtype), sizes=np.array(sizes, dtype=dtype),
                                      labels=DATA["labels"], categories=DATA["categories"], variant=variant)
    assert without_page_number(arrays) == without_page_number(lists)
    assert len(markers(arrays)) == 6


def test_facets_draw_web_cells():
    page = call("build_facet", {"family": "plot_web", "variant": "radial", "facet_by": ["p"] * 3 + ["q"] * 3, **DATA})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2 and all('filter id="pw-glow"' in c and "data-idx" in c for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["plot_web"]
    assert family == {"default": "scatter", "variants": [
        {"key": "scatter", "aliases": ["web", "connected", "default", "flow"]},
        {"key": "radial", "aliases": ["solar", "stellar", "mandala", "spider"]}]}
    assert sorted(json.loads(tarnwick._params_json("plot_web"))) == ["radial", "scatter"]
    required = json.loads(tarnwick._required_params_json("plot_web"))
    truly = json.loads(tarnwick._true_required_params_json("plot_web"))
    assert sorted(required) == sorted(truly) == ["radial", "scatter"]
    for variant, names in truly.items():
        assert "groups" in names and set(names) <= set(required[variant])
        assert {"categories", "color_groups", "groups"} <= set(required[variant])


@pytest.mark.parametrize("variant", list(SIGNS))
def test_every_demo_renders(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('plot_web', variant))})")
    page = tarnwick._tarn_call_fast("plot_web", "Demo", **kwargs)
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]
    assert len(markers(page)) == len(kwargs["x"])
    assert tarnwick._demo("plot_web", variant).startswith("import tarnwick as tw\n\nc = tw.plot_web(\n")


BAD = [
    "not json",
    {},
    {"x": [1, 2], "y": [1, 2], "categories": ["a", "b"]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "labels": ["a", "b", "c"], "categories": [], "color_groups": ["p", "q", "r"]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "labels": ["a", "b", "c"], "sizes": [1]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "labels": ["a", "b", "c"], "min_size": 1e308, "max_size": -1e308},
    {"x": [1, 2, 3], "y": [1, 2, 3], "labels": ["a", "b", "c"], "min_size": -1e308, "max_size": 1e308,
     "sizes": [1, 2, 3]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "labels": ["a", "b", "c"], "categories": ["a", "b", "c"]},
    {"x": [0, -1, 5], "y": [1, 2, 3], "labels": ["a", "b", "c"], "log_scale": True},
    {"x": [1], "y": [1], "labels": ["a"], "width": 0, "height": -1},
    {"x": [1], "y": [1], "labels": ["a"], "width": -2147483648, "height": 2147483647},
    {"x": [1e308, -1e308], "y": [0, 0], "labels": ["a", "b"]},
    {"x": [1, 2], "y": [3, 4], "labels": ["</script>", "\u00e9" * 50], "categories": ["<s>&\"'", "</script>_x"],
     "title": "<i>x</i>", "x_label": "<b>", "y_label": "\"q\"", "z_label": "</script>", "sizes": [1, 2]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = call("plot_web", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<s>" not in page and "<i>x" not in page and "<b>" not in page
        if page:
            for slot in hover_data(page):
                assert "<s>" not in slot["html"] and "</script>" not in slot["html"]


def test_every_point_its_own_group():
    n = 3000
    # One peak only, so the radial web stays small (the links among many peaks
    # are covered by the C++ tests).
    request = {"x": list(range(n)), "y": [0] * (n - 1) + [1], "labels": [f"p{k}" for k in range(n)],
               "categories": [f"g{k}" for k in range(n)]}
    for variant in SIGNS:
        page = call("plot_web", {**request, "variant": variant})
        assert len(markers(page)) == n and len(hover_data(page)) == n
