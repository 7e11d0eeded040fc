"""The bubble family end to end: every variant by key, alias and language
prefix under every call name, the two theme renderers, NumPy arrays and the
canvas route of the fast call, facets, the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_bubble", "bubble", "bubble_family", "bubble_unified", "bubbles"]
# Four points on two categories, with the column and row categories the split
# and radial-rows drawings read.
PLAIN = {"x": [1, 2, 3, 4], "y": [4, 1, 3, 2], "sizes": [10, -20, 30, 40], "labels": ["p", "q", "r", "s"]}
GROUPED = {**PLAIN, "categories": ["before", "after", "before", "after"], "x_categories": ["c", "d", "c", "d"],
           "y_categories": ["m", "m", "n", "n"]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


def marks(page):
    return [c for c in probe(page).find("circle") if "data-idx" in c]


# What tells each drawing's page from the others.
SIGNS = {
    "basic": lambda p: bool(marks(p)) and all(c.get("fill-opacity") == "0.6" and "data-series" not in c
                                              and "data-s" not in c for c in marks(p)),
    "categorical": lambda p: bool(marks(p)) and all("data-series" in c for c in marks(p)),
    # Names on halos; the radial rows' names stand on halos too where its
    # bubbles reach over them, and its size key tells it apart.
    "labeled": lambda p: 'paint-order="stroke"' in p and ">SIZE</text>" not in p,
    "outlined": lambda p: bool(marks(p)) and all(c.get("fill") == "none" for c in marks(p)),
    "negative": lambda p: bool(marks(p)) and all("data-s" in c for c in marks(p)),
    "split": lambda p: bool(probe(p).find("path", **{"data-idx": "0"})),
    "burst": lambda p: 'id="twZone"' in p,
    "radial_rows": lambda p: ">SIZE</text>" in p,
    "deluxe": lambda p: 'id="irdsf"' in p,
    "plasma": lambda p: 'id="plscore"' in p,
}

WORDS = [
    ("basic", "basic"), ("simple", "basic"), ("Basic", "basic"), ("fr_", "basic"), ("nothing", "basic"),
    ("categorical", "categorical"), ("grouped", "categorical"), ("groups", "categorical"),
    ("category", "categorical"), ("en_grouped", "categorical"),
    ("labeled", "labeled"), ("labels", "labeled"), ("fr_labels", "labeled"), ("text", "labeled"),
    ("annotated", "labeled"),
    ("outlined", "outlined"), ("hollow", "outlined"), ("ring", "outlined"), ("en-ring", "outlined"),
    ("open", "outlined"),
    ("negative", "negative"), ("signed", "negative"), ("diverging", "negative"), ("fr-signed", "negative"),
    ("split", "split"), ("half", "split"), ("binary", "split"), ("categorical_split", "split"),
    ("burst", "burst"), ("radial_burst", "burst"), ("spiral", "burst"), ("transition", "burst"),
    ("topic_burst", "burst"),
    ("radial_rows", "radial_rows"), ("polar_rows", "radial_rows"), ("circular_timeline", "radial_rows"),
    ("record_wheel", "radial_rows"), ("fastest", "radial_rows"), ("en_fastest", "radial_rows"),
]


def request_for(word, variant):
    # Basic points that carry categories are drawn as categorical ones.
    return {**(PLAIN if variant in ("basic", "labeled", "outlined", "negative") else GROUPED), "variant": word}


def drawn(page):
    return [v for v, sign in SIGNS.items() if sign(page)]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert drawn(call(name, request_for(word, variant))) == [variant]


@pytest.mark.parametrize("theme,drawing", [("deluxe", "deluxe"), ("dark", "deluxe"), ("fr_premium", "deluxe"),
                                           ("prism", "plasma"), ("crystal", "plasma"), ("rainbow", "plasma")])
@pytest.mark.parametrize("variant", ["basic", "split", "burst", "radial_rows"])
def test_theme_renderers_take_every_variant(theme, drawing, variant):
    page = call("bubble", {**GROUPED, "variant": variant, "theme": theme})
    assert drawn(page) == [drawing]
    # One group per point, slot i for the group of data-idx i.
    assert sorted(g["data-idx"] for g in probe(page).find("g") if "data-idx" in g) == ["0", "1", "2", "3"]


def test_basic_with_categories_is_categorical_with_a_legend():
    page = call("bubble", GROUPED)
    assert drawn(page) == ["categorical"]
    assert [g["aria-label"] for g in probe(page).find("g", **{"data-legend": "1"})] == ["before", "after"]


@pytest.mark.parametrize("variant", ["basic", "labeled", "outlined", "negative", "categorical"])
def test_size_title_and_hover_reach_the_axis_drawings(variant):
    slots = [{"title": f"point {i}", "kv": [["k", str(i)]]} for i in range(4)]
    page = call("bubble", {**PLAIN, "variant": variant, "title": "Income & age", "width": 640, "height": 480,
                           "hover_json": json.dumps(slots)})
    assert 'viewBox="0 0 640 480"' in page and "<title>Income &amp; age</title>" in page
    assert [s["title"] for s in hover_data(page)] == [s["title"] for s in slots]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32, np.uint8])
def test_fast_call_reads_numpy_arrays(dtype):
    x = np.array([1, 2, 3, 4], dtype=dtype)
    page = tarnwick._tarn_call_fast("bubble", "Arrays", x=x, y=np.array([4, 1, 3, 2], dtype=dtype),
                                    sizes=np.array([1, 2, 3, 4], dtype=dtype), variant="negative")
    assert drawn(page) == ["negative"] and "<title>Arrays</title>" in page
    assert sorted(c["data-s"] for c in marks(page)) == ["1.00", "2.00", "3.00", "4.00"]


def test_fast_call_with_lists_matches_the_request_call():
    fast = tarnwick._tarn_call_fast("bubble", "", **{**GROUPED, "variant": "burst"})
    slow = call("bubble", {**GROUPED, "variant": "burst"})
    assert re.sub(r"twp\d+", "twp", fast) == re.sub(r"twp\d+", "twp", slow)


@pytest.mark.parametrize("n,canvas", [(3000, False), (3001, True)])
def test_fast_call_takes_the_canvas_page_above_3000_points(n, canvas):
    rng = np.random.default_rng(7)
    x = rng.normal(size=n)
    y = rng.normal(size=n).astype(np.float32)
    sizes = rng.integers(1, 50, size=n)
    page = tarnwick._tarn_call_fast("bubble", "Many", x=x, y=y, sizes=sizes)
    assert ("<canvas" in page) == canvas
    assert (len(marks(page)) == n) == (not canvas)


def test_nan_arrays():
    # Above the threshold the canvas page reads the arrays themselves and
    # skips NaN points.
    x = np.arange(4000.0)
    x[::7] = np.nan
    page = tarnwick._tarn_call_fast("bubble", x=x, y=np.arange(4000.0), sizes=np.full(4000, np.nan))
    assert "<canvas" in page
    # At or below it the numbers travel as a request text, where NaN has no
    # form yet: the request is reported unreadable and the page is empty; a
    # route that hands the arrays over whole draws the bubbles instead.
    small = tarnwick._tarn_call_fast("bubble", x=np.array([1.0, np.nan]), y=np.ones(2), sizes=np.ones(2))
    assert small == "" or len(marks(small)) == 2


@pytest.mark.parametrize("variant", ["basic", "categorical", "labeled", "outlined", "negative", "split", "burst",
                                     "radial_rows"])
def test_facets_draw_bubble_cells(variant):
    data = request_for(variant, variant)
    data = {k: v * 2 for k, v in data.items() if isinstance(v, list)}
    page = call("build_facet", {"family": "bubble", "variant": variant, "facet_by": ["p"] * 4 + ["q"] * 4, **data})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2
    for c in cells:
        assert drawn(c) == [variant]


VARIANTS = ["basic", "categorical", "labeled", "outlined", "negative", "split", "burst", "radial_rows"]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["bubble"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == VARIANTS
    assert family["variants"][6] == {"key": "burst", "aliases": ["radial_burst", "spiral", "transition",
                                                                  "topic_burst"]}
    assert "bubble" in tarnwick._demos()
    assert sorted(json.loads(tarnwick._params_json("bubble"))) == sorted(VARIANTS)
    required = json.loads(tarnwick._required_params_json("bubble"))
    truly = json.loads(tarnwick._true_required_params_json("bubble"))
    assert sorted(required) == sorted(truly) == sorted(VARIANTS)
    for variant, names in truly.items():
        assert set(names) <= set(required[variant]), variant


@pytest.mark.parametrize("variant", VARIANTS)
def test_every_demo_renders_its_variant(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('bubble', variant))})")
    page = tarnwick._tarn_call_fast("bubble", "Demo", **kwargs)
    assert drawn(page) == [variant]
    assert tarnwick._demo("bubble", variant).startswith("import tarnwick as tw\n\nc = tw.bubble(\n")


NASTY = "<b>\"q\"&'" + "\u00e9" * 10
BAD = [
    "not json",
    "{",
    {},
    {"x": [1, 2], "y": [1, 2]},
    {"x": [], "y": [], "sizes": []},
    {"x": [1, 2, 3], "y": [1], "sizes": [1, 2]},
    {"x": [5], "y": [5], "sizes": [5]},
    {"x": [2, 2, 2], "y": [3, 3, 3], "sizes": [1, 1, 1]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [0, -4, "NaN"]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "min_size": 30, "max_size": 2},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "max_points": 0},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "max_points": 1},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "max_points": 2},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "max_points": 18446744073709551615},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "categories": ["a", "a"]},
    {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [1, 2, 3], "categories": ["a", "b", "c"], "x_categories": ["q"],
     "y_categories": ["r"]},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "theme": "no such theme"},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "width": 0, "height": 0},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "width": -50, "height": -50},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "width": 150, "height": 100},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "width": 2147483647, "height": 2147483647},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "width": -2147483648, "height": -2147483648},
    {"x": [1e308, -1e308], "y": [1e308, -1e308], "sizes": [1e308, -1e308]},
    {"x": [1, 2], "y": [1, 2], "sizes": [1, 2], "labels": [NASTY, NASTY], "categories": [NASTY, "b"],
     "x_categories": [NASTY, NASTY], "y_categories": [NASTY, "r"], "title": NASTY},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in VARIANTS:
        for theme in ("none", "deluxe", "prism"):
            body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant,
                                                                           "theme": theme})
            page = call("bubble", body)
            assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page), (variant, theme)
            assert "<b>" not in page and "\"q\"&'" not in page


def test_markup_in_texts_is_cut_on_a_character_boundary_then_escaped():
    # 17 bytes then a two-byte letter: the 18-byte cut keeps the 17 bytes.
    page = call("bubble", {**PLAIN, "variant": "labeled", "labels": ["abcdefghijklmno<&\u00e9", "", "", ""]})
    assert probe(page).texts("text", **{"paint-order": "stroke"}) == ["abcdefghijklmno<&"]
    assert ">abcdefghijklmno&lt;&amp;</text>" in page


def test_an_empty_result_takes_no_page_id():
    first = call("bubble", PLAIN)
    for request in ("{", {"x": [1], "y": [1]}, {**PLAIN, "sizes": []}, {**PLAIN, "variant": "burst"},
                    {**PLAIN, "theme": "deluxe", "sizes": []}, {**PLAIN, "variant": "split"}):
        assert call("bubble", request) == ""
    second = call("bubble", PLAIN)
    assert page_id(second) == page_id(first) + 1


@pytest.mark.parametrize("scale, figures", [
    (1, ["8", "16", "24", "32", "40"]),
    # Sizes beyond the 32-bit range keep their value in the short form (each
    # figure of the key read the saturated "2147483647").
    (1e12, ["8.00T", "16.00T", "24.00T", "32.00T", "40.00T"]),
])
def test_split_size_key_figures_hold_their_values(scale, figures):
    page = tarnwick._tarn_call_fast("bubble", "t", **{**GROUPED, "sizes": [4 * scale, 20 * scale, 30 * scale,
                                                                         40 * scale]}, variant="split")
    key = re.findall(r'font-size="10" font-weight="700" fill="#[0-9a-f]{6}">([^<]*)</text>', page)
    assert key == figures
