"""The line family, the multi-series chart and the generic plot entry end to
end: every variant by key and alias under every call name, facets, the fast
call with NumPy arrays, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import drawn_part, hover_data, probe

LINE_NAMES = ["build_line", "line", "line_chart", "line_family", "line_unified", "lines_family", "lines_unified"]
MULTILINE_NAMES = ["build_multiline_chart", "multi_line", "multi_line_chart", "multiline", "multiline_chart",
                   "multiline_family", "multilines"]
PLOT_NAMES = ["plot_chart", "plot", "chart", "draw", "render"]

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]
SALES = [12, 19, 15, 22, 28, 24]
# Enough for every variant: a single series with its labels, and two series
# (one band) over the same labels.
DATA = {"labels": MONTHS, "values": SALES, "x_labels": MONTHS,
        "series": [[10, 12, 11, 14, 16, 15], [18, 22, 21, 26, 29, 28]],
        "series_names": ["Range low", "Range high"]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


# What tells each variant's page from the others.
SIGNS = {
    "basic": lambda p: re.search(r'<polyline data-idx="0" data-pts="[^"]*" fill="none" stroke="#[0-9a-f]{6}" '
                                 r'stroke-width="2" ', p) is not None,
    "multi": lambda p: '<polyline data-series="1"' in p,
    "stepped": lambda p: 'stroke-linejoin="miter"' in p,
    "spline": lambda p: re.search(r'<path data-idx="0"[^>]* d="M ', p) is not None,
    "filled": lambda p: "fill-opacity=\"0.30\"" in p,
    "sparkline": lambda p: 'rx="4"' in p and "data-tw=" not in p,
    "dashed": lambda p: "stroke-dasharray=\"8,4\"" in p,
    "connected_scatter": lambda p: 'stroke-opacity="0.7"' in p,
    "gapped": lambda p: re.search(r'<polyline data-idx="1"(?: data-pts="[^"]*")? fill="none" stroke="#ef553b" '
                                  r'stroke-width="2.00" '
                                  r'stroke-linecap="round" stroke-linejoin="round" points', p) is not None
    and "fill-opacity" not in p and "data-tw=" in p,
    "band": lambda p: 'stroke-dasharray="3,3"' in p,
}

WORDS = [
    ("basic", "basic"), ("Basic", "basic"), ("nothing", "basic"),
    ("multi", "multi"), ("multiline", "multi"), ("multiple", "multi"),
    ("stepped", "stepped"), ("step", "stepped"), ("hv", "stepped"), ("vh", "stepped"), ("hvh", "stepped"),
    ("vhv", "stepped"),
    ("spline", "spline"), ("smooth", "spline"), ("curved", "spline"), ("fr_smooth", "spline"),
    ("filled", "filled"), ("area", "filled"), ("fill", "filled"),
    ("sparkline", "sparkline"), ("spark", "sparkline"), ("tiny", "sparkline"),
    ("dashed", "dashed"), ("dotted", "dashed"), ("styled", "dashed"),
    ("connected_scatter", "connected_scatter"), ("markers", "connected_scatter"),
    ("lines+markers", "connected_scatter"),
    ("gapped", "gapped"), ("gaps", "gapped"), ("missing", "gapped"), ("en-gaps", "gapped"),
    ("band", "band"), ("confidence_band", "band"), ("forecast", "band"), ("range_band", "band"),
]


@pytest.mark.parametrize("name", LINE_NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


def test_hover_slots_only_where_the_page_embeds_them():
    slots = json.dumps([{"title": "first"}, {"title": "second"}])
    for variant in SIGNS:
        page = call("line", {**DATA, "variant": variant, "hover_json": slots})
        embedded = [s["title"] for s in hover_data(page)]
        assert embedded == (["first", "second"] if variant in ("basic", "multi", "band") else []), variant


@pytest.mark.parametrize("name", MULTILINE_NAMES)
def test_every_multiline_name(name):
    page = call(name, {"labels": MONTHS, "series": [SALES, [8, 14, 18, 16, 22, 20]], "series_names": ["A", "B"]})
    assert [a["aria-label"] for a in probe(page).find("g", **{"data-legend": "1"})] == ["A", "B"]
    assert probe(page).find("svg")[0]["width"] == "1100"


@pytest.mark.parametrize("name", PLOT_NAMES)
def test_every_plot_name_draws_the_line_route(name):
    page = call(name, {"x": [1, 2, 3], "y": [4, 6, 5], "title": "Plotted"})
    (line,) = probe(page).find("polyline")
    assert line["data-pts"] == "4.00,6.00,5.00"
    assert [t for t in probe(page).texts("text", **{"class": "tw-xt"})] == ["1", "2", "3"]
    assert "<title>Plotted</title>" in page


def test_plot_scatter_route_draws_the_scatter_family_page():
    page = call("plot", {"x": [1, 2, 3], "y": [4, 6, 5], "kind": "scatter", "title": "Points"})
    assert len(probe(page).find("circle")) == 3 and not probe(page).find("polyline")
    assert "<title>Points</title>" in page


def test_plot_keeps_its_own_request_and_the_dispatcher_applies_method_keys_after():
    plain = call("plot", {"x": [5, 1, 4]})
    assert [t for t in probe(plain).texts("text", **{"class": "tw-xt"})] == ["0", "1", "2"]
    assert call("plot", "not json").startswith("<") or call("plot", "not json") == ""


def test_long_spline_and_long_line_reach_the_canvas():
    values = [float(i % 37) for i in range(5000)]
    assert "<canvas" in call("line", {"variant": "spline", "values": values})
    assert "<canvas" in call("line", {"variant": "connected_scatter", "values": values})
    svg = call("line", {"variant": "connected_scatter", "values": values, "labels": ["x"] * 5000,
                        "show_points": True})
    assert "<canvas" not in svg and len(probe(svg).find("circle")) == 385
    assert "<canvas" not in call("line", {"variant": "filled", "values": values, "labels": ["x"] * 5000})


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array(SALES, dtype=dtype)
    page = tarnwick._tarn_call_fast("line", "Arrays", labels=MONTHS, values=values, variant="dashed")
    (line,) = probe(page).find("polyline", **{"data-idx": "0"})
    assert line["points"] == "56,262 224,166 393,221 562,124 731,42 900,97"
    long = tarnwick._tarn_call_fast("line", values=np.arange(4000, dtype=dtype))
    assert "<canvas" in long


def test_fast_call_series_and_plot_numbers_as_numpy_arrays():
    page = tarnwick._tarn_call_fast("multiline", labels=["a", "b", "c"], series_names=["u", "v"],
                                    series=[np.array([1, 2, 3], dtype=np.float32), np.arange(3)])
    assert [p["data-pts"] for p in probe(page).find("polyline")] == ["1.00,2.00,3.00", "0.00,1.00,2.00"]
    plotted = tarnwick._tarn_call_fast("plot", x=np.array([1.5, 2, 3]), y=np.array([3, 1, 2]))
    assert probe(plotted).texts("text", **{"class": "tw-xt"}) == ["1.5", "2", "3"]


@pytest.mark.parametrize("word", ["line", "lineplot", "multiline"])
def test_facets_of_line_charts(word):
    # Lists of one entry per facet row are cut to each cell's rows.
    data = {"series": [[1, 2], [3, 4]]} if word == "multiline" else {"values": [1, 2, 3, 4], "variant": "dashed"}
    page = call("build_facet", {"family": word, "facet_by": ["p", "q", "p", "q"], "labels": MONTHS[:4], **data})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("&lt;polyline" in c for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["line"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == list(SIGNS)
    assert family["variants"][7] == {"key": "connected_scatter", "aliases": ["markers", "lines+markers"]}
    assert family["variants"][0] == {"key": "basic", "aliases": []}
    assert "line" in tarnwick._demos()
    assert sorted(json.loads(tarnwick._params_json("line"))) == sorted(SIGNS)
    required = json.loads(tarnwick._required_params_json("line"))
    truly = json.loads(tarnwick._true_required_params_json("line"))
    assert sorted(required) == sorted(SIGNS)
    for variant, names in truly.items():
        assert set(names) <= set(required[variant]), variant


BAD = [
    "not json",
    "{",
    {"labels": [], "values": []},
    {"labels": ["a"], "values": [1]},
    {"labels": ["a", "b"]},
    {"values": [1, 2, 3]},
    {"labels": ["a", "b", "c"], "values": [1]},
    {"series": [[], [1]], "x_labels": ["a", "b"]},
    {"series": [[1, 2], [3]]},
    {"labels": ["a", "b"], "values": [1e308, -1e308], "series": [[1e308, -1e308], [-1e308, 1e308]],
     "x_labels": ["a", "b"]},
    {"labels": ["a", "b"], "values": [1, 2], "width": -2147483648, "height": 2147483647},
    {"labels": ["a", "b"], "values": [1, 2], "width": 0, "height": 0},
    {"labels": ["a", "b"], "values": [1, 2], "spark_cols": 2 ** 64 - 1, "spark_cell_w": 2147483647},
    {"labels": ["a", "b"], "values": [1, 2], "max_points": 2 ** 64 - 1},
    {"labels": ["a", "b"], "values": [1, 2], "max_points": 1},
    {"labels": ["a", "b"], "values": [1, 2], "marker_size": -2147483648, "show_points": True,
     "stroke_width": 1e308, "spline_tension": -1e308, "gap_threshold": -1e308, "fill_opacity_f": 1e308},
    {"labels": ["<b>&\"'</b>", "</script>" + "\u00e9" * 20], "values": [1, 2], "title": "</script><i>",
     "x_labels": ["&", "\u00e9" * 10], "series": [[1, 2], [3, 4]], "series_names": ["</script>", "\u00e9 low"]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("line", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and ("</svg>" in page or "<canvas" in page))
        assert "</script><" not in drawn_part(page), variant
    for name in ("multiline", "plot"):
        page = tarnwick._tarn_call(name, request_ if isinstance(request_, str) else json.dumps(request_))
        assert page == "" or page.startswith("<!DOCTYPE html>")


def test_an_empty_result_takes_no_page_id():
    first = call("line", {"variant": "dashed", "labels": ["a", "b"], "values": [1, 2]})
    for variant in ("dashed", "spline", "stepped", "band", "multi", "filled"):
        assert call("line", {"variant": variant, "labels": ["a"], "values": [1]}) == ""
    assert call("line", {"variant": "sparkline", "labels": ["a"]}) == ""
    assert call("multiline", {"labels": ["a"], "series": [[1]]}) == ""
    second = call("line", {"variant": "gapped", "labels": ["a", "b"], "values": [1, 2]})
    assert page_id(second) == page_id(first) + 1


def test_texts_are_cut_on_characters_then_escaped():
    page = call("line", {"variant": "band", "x_labels": ["<&>" + "\u00e9" * 10], "series": [[1], [2]],
                         "series_names": ["a&b low"]})
    (marker,) = probe(page).find("circle")
    assert marker["data-x"] == "<&>" + "\u00e9" * 6 and marker["data-lbl"] == "a&b"
    assert probe(page).texts("text", **{"class": "tw-xt"}) == ["<&>" + "\u00e9" * 4]
    assert "&lt;&amp;&gt;" in page and "<&>" not in drawn_part(page)


def test_svg_pages_grow_linearly_with_their_input():
    def size(variant, n):
        values = [float(i % 13) for i in range(n)]
        return len(call("line", {"variant": variant, "values": values, "labels": ["x"] * n,
                                 "x_labels": ["x"] * n, "series": [values, values]}))
    for variant in ("filled", "sparkline", "stepped", "band"):
        small, large = size(variant, 2000) - size(variant, 1000), size(variant, 4000) - size(variant, 3000)
        assert abs(large - small) <= 0.05 * small + 200, variant
