"""The scatter and ternary scatter families end to end: every variant by key,
alias and language prefix under every call name, the routing of plain
requests, facets of scatter charts, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_scatter_chart", "scatter", "scatter_chart", "scatter_family", "scatter_unified", "scatters"]
TERNARY_NAMES = ["build_scatter_ternary", "scatter_ternary", "scatterternary", "ternary", "ternary_plot",
                 "ternary_scatter"]

XY = {"x": [1, 2, 3, 4], "y": [1, 3, 2, 5]}
CATS = {"categories": ["a", "b", "a", "b"]}
# What each variant needs besides the points to show what it is.
EXTRA = {
    "basic": {}, "categorical": CATS, "symbols": CATS, "labeled": {"labels": ["p", "q", "r", "s"]},
    "regression": {}, "residual": {}, "dual_style": {**CATS, "categories2": ["u", "v", "v", "u"]},
    "continuous_hue": {"color_values": [1, 2, 3, 4]}, "facet": CATS, "sized": {"color_values": [1, 2, 3, 4]},
    "wide_form": {"series": [[1, 2, 3, 4], [4, 3, 2, 1]]}, "rug": {},
}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def svg(page):
    return page[page.index("<svg"):page.index("</svg>")]


# What tells each variant's page from the others (default 900-pixel picture).
SIGNS = {
    "basic": lambda s: 'fill-opacity="0.75"' in s and 'data-series="0" data-x' not in s,
    "categorical": lambda s: 'data-series="0" data-x' in s,
    "symbols": lambda s: '<text x="772"' in s,
    "labeled": lambda s: 'paint-order="stroke"' in s,
    "regression": lambda s: 'stroke-width="2.4"' in s,
    "residual": lambda s: "data-kv-Residual" in s,
    "dual_style": lambda s: ">HUE</text>" in s,
    "continuous_hue": lambda s: 'id="twschg"' in s,
    "facet": lambda s: 'stroke="#cbd5e1" stroke-width="1"/>' in s,
    "sized": lambda s: 'data-legend="size"' in s,
    "wide_form": lambda s: '<circle cx="768"' in s,
    "rug": lambda s: 'stroke-opacity="0.8"' in s,
}

WORDS = [
    ("basic", "basic"), ("simple", "basic"), ("default", "basic"), ("no such", "basic"), ("Basic", "basic"),
    ("categorical", "categorical"), ("grouped", "categorical"), ("groups", "categorical"),
    ("category", "categorical"),
    ("symbols", "symbols"), ("marker", "symbols"), ("markers", "symbols"), ("shape", "symbols"),
    ("shapes", "symbols"),
    ("labeled", "labeled"), ("labels", "labeled"), ("text", "labeled"), ("annotated", "labeled"),
    ("fr_labeled", "labeled"), ("fr_labels", "labeled"),
    ("regression", "regression"), ("trendline", "regression"), ("fit", "regression"), ("ols", "regression"),
    ("residual", "residual"), ("residuals", "residual"), ("residplot", "residual"),
    ("dual_style", "dual_style"), ("hue_style", "dual_style"), ("two_way", "dual_style"),
    ("continuous_hue", "continuous_hue"), ("numeric_hue", "continuous_hue"), ("colormap", "continuous_hue"),
    ("facet", "facet"), ("facets", "facet"), ("small_multiples", "facet"), ("relplot", "facet"),
    ("sized", "sized"), ("size_scale", "sized"), ("bubble_scatter", "sized"), ("magnitude_size", "sized"),
    ("wide_form", "wide_form"), ("wide", "wide_form"), ("multi_series", "wide_form"), ("columns", "wide_form"),
    ("en-wide", "wide_form"),
    ("rug", "rug"), ("rugplot", "rug"), ("marginal_ticks", "rug"), ("carpet_ticks", "rug"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**XY, **EXTRA[variant], "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(svg(page))] == [variant]


@pytest.mark.parametrize(
    "extra,variant",
    [
        ({"series": [[1, 2, 3, 4]], "categories": ["a"], "categories2": ["b"]}, "wide_form"),
        ({**CATS, "categories2": ["u"], "color_values": [1]}, "dual_style"),
        ({**CATS, "color_values": [1, 2]}, "continuous_hue"),
        ({"color_groups": ["a", "b", "a", "b"], "symbol": "square"}, "categorical"),
        ({"symbols": []}, "basic"),
        ({"categories2": ["u"], "show_regression": True}, "regression"),
    ],
)
def test_variants_chosen_by_the_data(extra, variant):
    assert [v for v, sign in SIGNS.items() if sign(svg(call("scatter", {**XY, **extra})))] == [variant]


def test_plain_requests_draw_the_fast_pages():
    fast = call("scatter", {**XY, **CATS, "labels": ["p", "q", "r", "s"], "show_regression": True})
    assert 'data-tw="56,36,' in fast and "<polyline" in fast
    # The request's categories do not reach the fast page; its colour groups do.
    assert 'data-series="1"' not in svg(fast)
    grouped = call("scatter", {**XY, "color_groups": ["a", "b", "a", "b"]})
    assert 'data-series="1"' in svg(grouped)
    n = 3001
    large = call("scatter", {"x": list(range(n)), "y": [i % 13 for i in range(n)]})
    assert "<canvas" in large


def test_facets_of_scatter_charts():
    page = call("build_facet", {"family": "scatter", "facet_by": ["left", "right", "left", "right"], **XY,
                                "variant": "categorical", **CATS})
    assert page.count("data-series=") >= 4
    assert "left" in page and "right" in page
    assert call("build_facet", {"family": "scatterternary", "x": [1], "y": [1], "z": [1]}).count("<svg") >= 1


def test_hover_slots_travel_with_the_page():
    slots = [{"title": "one", "kv": [["k", "v"]], "html": "<b>bold</b>"}]
    page = call("scatter", {**XY, "variant": "rug", "hover_json": json.dumps(slots)})
    data = hover_data(page)
    assert data[0]["title"] == "one" and data[0]["html"] == "<b>bold</b>"


TERNARY = {"x": [0.7, 0.2, 0.1], "y": [0.2, 0.6, 0.1], "z": [0.1, 0.2, 0.8], "labels": ["p", "q", "r"],
           "color_values": [1, 5, 9]}
TERNARY_SIGNS = {
    "basic": lambda s: 'stroke="#fff"' in s and 'font-size="9.5"' not in s,
    "bubble": lambda s: 'fill-opacity="0.68"' in s,
    "labeled": lambda s: 'font-size="9.5"' in s,
}
TERNARY_WORDS = [
    ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("dots", "basic"), ("Bubble", "basic"),
    ("bubble", "bubble"), ("sized", "bubble"), ("weighted", "bubble"), ("proportional", "bubble"),
    ("labeled", "labeled"), ("labelled", "labeled"), ("annotated", "labeled"), ("named", "labeled"),
    ("en_named", "labeled"),
]


@pytest.mark.parametrize("name", TERNARY_NAMES)
@pytest.mark.parametrize("word,variant", TERNARY_WORDS)
def test_every_ternary_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**TERNARY, "variant": word})
    assert [v for v, sign in TERNARY_SIGNS.items() if sign(svg(page))] == [variant]


def test_catalogue_rows():
    catalogue = json.loads(tarnwick._chart_variants_json())
    assert catalogue["scatter"]["default"] == "basic"
    assert [v["key"] for v in catalogue["scatter"]["variants"]] == list(SIGNS)
    assert catalogue["scatter"]["variants"][11] == {"key": "rug",
                                                   "aliases": ["rugplot", "marginal_ticks", "carpet_ticks"]}
    assert catalogue["scatterternary"] == {"default": "basic", "variants": [
        {"key": "basic", "aliases": ["default", "classic", "dots"]},
        {"key": "bubble", "aliases": ["sized", "weighted", "proportional"]},
        {"key": "labeled", "aliases": ["labelled", "annotated", "named"]}]}
    for family, variants in (("scatter", SIGNS), ("scatterternary", TERNARY_SIGNS)):
        assert family in tarnwick._demos()
        assert sorted(json.loads(tarnwick._params_json(family))) == sorted(variants)
        required = json.loads(tarnwick._required_params_json(family))
        assert sorted(required) == sorted(variants)


BAD = [
    "not json", "[]", "{}", '{"x":[],"y":[]}', '{"x":[1,2,3],"y":[1]}', '{"x":[1,1,1],"y":[2,2,2]}',
    '{"x":[1,2],"y":[1e999,-1e999]}', '{"x":[1,2],"y":[NaN,Infinity]}', '{"x":"no","y":[1]}',
    '{"x":[1,2],"y":[1,2],"width":-5,"height":0}', '{"x":[1,2],"y":[1,2],"width":2147483647,"height":-2147483648}',
    '{"x":[1,2],"y":[1,2],"point_size":-3,"stroke_width":1e308,"max_points":1}',
    '{"x":[1,2],"y":[1,2],"min_size":-1e300,"max_size":1e300,"color_values":[1e308,-1e308]}',
]


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("request_text", BAD)
def test_bad_input_gives_a_page_or_the_empty_text(variant, request_text):
    text = request_text
    if request_text.startswith("{") and request_text != "{}":
        text = request_text[:-1] + f',"variant":"{variant}","categories":["a","b"],"series":[[1,2]]}}'
    page = call("scatter", text)
    assert isinstance(page, str)
    if "<svg" in page:
        assert page.count("<svg") == page.count("</svg>")


@pytest.mark.parametrize("variant", ["basic", "bubble", "labeled"])
@pytest.mark.parametrize("request_text", [
    "not json", "{}", '{"x":[1],"y":[1]}', '{"x":[0],"y":[0],"z":[0]}', '{"x":[-1,2],"y":[1,-2],"z":[0,0]}',
    '{"x":[1],"y":[1],"z":[1],"width":50,"height":10,"point_size":-4}',
])
def test_ternary_bad_input(variant, request_text):
    text = request_text if not request_text.startswith("{\"") else request_text[:-1] + f',"variant":"{variant}"}}'
    page = call("ternary", text)
    assert isinstance(page, str)
    if "<svg" in page:
        assert page.count("<svg") == page.count("</svg>")


def test_many_categories_and_long_labels_stay_escaped():
    n = 3000
    cats = [f"c{i}<&>" for i in range(n)]
    label = "\u00e9" * 30 + "<script>"
    for variant in ("categorical", "symbols", "dual_style", "facet", "regression", "labeled"):
        page = call("scatter", {"x": list(range(n)), "y": [i % 11 for i in range(n)], "categories": cats,
                                "categories2": cats[::-1], "labels": [label] * n, "variant": variant})
        body = svg(page)
        assert "<script>" not in body and "c1<&>" not in body, variant
        if variant != "labeled":
            assert "c1&lt;&amp;&gt;" in body, variant
    # Labels are cut to 20 bytes on a character boundary before they are escaped.
    cut = call("scatter", {"x": [1, 2], "y": [1, 2], "labels": ["\u00e9" * 9 + "<<", "a&b"], "variant": "labeled"})
    assert probe(cut).texts("text", **{"paint-order": "stroke"}) == ["\u00e9" * 9 + "<<", "a&b"]
    assert "&lt;&lt;" in svg(cut)
    longer = call("scatter", {"x": [1], "y": [1], "labels": [label], "variant": "labeled"})
    assert probe(longer).texts("text", **{"paint-order": "stroke"}) == ["\u00e9" * 10]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    x, y = np.array([1, 2, 3], dtype=dtype), np.array([3, 1, 2], dtype=dtype)
    page = tarnwick._tarn_call_fast("scatter", "Arrays", x=x, y=y, variant="categorical", categories=["a", "b", "a"])
    assert [g["data-series"] for g in probe(page).find("g") if "data-idx" in g] == ["0", "1", "0"]
    assert "<title>Arrays</title>" in page
    dots = tarnwick._tarn_call_fast("ternary", "Arrays", x=x, y=y, z=np.ones(3, dtype=dtype), variant="bubble",
                                    color_values=[1, 2, 3])
    assert [c["r"] for c in probe(dots).find("circle") if "data-idx" in c] == ["4.00", "11.00", "18.00"]


def test_plain_requests_take_odd_sizes():
    page = call("scatter", {"x": [1, 2, 3], "y": [1, 2, 3], "sizes": [-1, 0, 1e300], "labels": ["a"]})
    assert page.count('class="tw"') == 3
