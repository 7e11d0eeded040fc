"""The pie and funnel families end to end: every variant by key, alias and
language prefix under every call name, the fixed-variant entries, NumPy arrays
through the fast call, facets, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

PIE_NAMES = ["build_pie", "pie", "pies", "pie_family", "pie_unified", "concentric_pie", "half_pie", "semi_pie",
             "kpi_pie", "kpi_donut", "nested_pie", "pattern_pie"]
FUNNEL_NAMES = ["build_funnel", "funnel", "funnel_chart", "funnel_family", "funnel_unified", "funnels"]

PIE_DATA = {"labels": ["a", "b", "c"], "values": [3, 2, 1], "series": [[1, 2, 3], [1, 1, 1]],
            "secondary_values": [1, 1]}
FUNNEL_DATA = {"labels": ["x", "y", "z"], "values": [9, 5, 2], "series": [[4, 3], [2, 1]],
               "category_series": [["p", "q"], ["p", "q"]]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def slices(page):
    return [a for a in probe(page).find("path") if "data-kv-part" in a]


def arc_radii(d):
    return [float(r) for r in re.findall(r"A([-\d.]+),", d)]


def pie_kind(page):
    """Which pie variant drew the page, from what only that variant draws."""
    p = probe(page)
    if len(p.find("rect", **{"rx": "2"})) >= 100:
        return "waffle"
    if p.find("circle", **{"class": "tw-gl"}):
        return "nightingale"
    parts = [a for a in p.find("path") if "data-kv-part" in a]
    if len(parts) == 5:
        return "nested"
    if len(parts) == 6:
        outer = {arc_radii(a["d"])[0] for a in parts}
        return "proportional" if len(outer) == 2 else "subplots"
    assert len(parts) == 3, page[-2000:]
    if p.find("pattern"):
        return "pattern"
    radii = arc_radii(parts[0]["d"])
    if len(radii) == 1:  # wedges: pulled or not
        return "exploded" if parts[0]["d"].split(" ")[0] != parts[1]["d"].split(" ")[0] else "basic"
    hole = round(radii[1] / radii[0], 2)
    return {0.55: "donut", 0.45: "semi", 0.62: "kpi"}[hole]


PIE_WORDS = [
    ("basic", "basic"), ("pie", "basic"), ("Donut", "basic"), ("fr_", "basic"), ("unknown", "basic"),
    ("donut", "donut"), ("ring", "donut"), ("hole", "donut"), ("fr_donut", "donut"), ("en-ring", "donut"),
    ("exploded", "exploded"), ("pulled", "exploded"), ("pull", "exploded"), ("explode", "exploded"),
    ("subplots", "subplots"), ("grid", "subplots"), ("facet", "subplots"), ("multi", "subplots"),
    ("proportional", "proportional"), ("scaled", "proportional"), ("scalegroup", "proportional"),
    ("area_proportional", "proportional"),
    ("semi", "semi"), ("semicircle", "semi"), ("half", "semi"), ("halfpie", "semi"), ("half_pie", "semi"),
    ("kpi", "kpi"), ("center", "kpi"), ("centered", "kpi"), ("indicator", "kpi"), ("donut_kpi", "kpi"),
    ("metric", "kpi"),
    ("nested", "nested"), ("concentric", "nested"), ("rings", "nested"), ("double_ring", "nested"),
    ("multi_ring", "nested"),
    ("pattern", "pattern"), ("patterned", "pattern"), ("textured", "pattern"), ("hatched", "pattern"),
    ("nightingale", "nightingale"), ("rose", "nightingale"), ("coxcomb", "nightingale"),
    ("polar_area", "nightingale"), ("en_rose", "nightingale"),
    ("waffle", "waffle"), ("square", "waffle"), ("pie_square", "waffle"), ("grid_pie", "waffle"),
    ("squarepie", "waffle"),
]


@pytest.mark.parametrize("name", PIE_NAMES)
@pytest.mark.parametrize("word,variant", PIE_WORDS)
def test_every_pie_variant_by_every_word_and_name(name, word, variant):
    assert pie_kind(call(name, {**PIE_DATA, "variant": word})) == variant


@pytest.mark.parametrize("name,variant", [
    ("build_pie_chart", "basic"), ("pie_chart", "basic"), ("basic_pie", "basic"), ("pie_chart_legacy", "basic"),
    ("build_donut_chart", "donut"), ("donut", "donut"), ("donut_chart", "donut")])
def test_fixed_variant_entries(name, variant):
    assert pie_kind(call(name, {**PIE_DATA, "variant": "semi", "inner_radius_ratio": 0.45})) == (
        "basic" if variant == "basic" else "semi")  # the donut keeps the request's hole
    assert pie_kind(call(name, {**PIE_DATA, "variant": "waffle"})) == variant


def test_an_alias_chooses_the_builder_only():
    assert pie_kind(call("kpi_pie", PIE_DATA)) == "basic"
    assert pie_kind(call("half_pie", PIE_DATA)) == "basic"


def funnel_kind(page):
    """Which funnel variant drew the page, from what only that variant draws."""
    p = probe(page)
    if p.find("path", stroke="#fff"):
        return "compare"
    marks = [a for t, a, _ in p.tags if "data-idx" in a]
    if "data-group" in marks[0]:
        return "grouped"
    if p.find("rect", rx="3"):
        return "stepped"
    if " Q " in marks[0]["d"]:
        return "rounded"
    if marks[0]["d"].count(" L ") == 5:
        return "chevron"
    if p.find("text", fill="#dc2626"):
        return "conversion"
    if marks[0]["data-idx"] == "2":
        return "inverted"
    return "pyramid" if marks[0]["opacity"] == "0.92" else "basic"


FUNNEL_WORDS = [
    ("basic", "basic"), ("default", "basic"), ("trapezoid", "basic"), ("classic", "basic"), ("Stepped", "basic"),
    ("stepped", "stepped"), ("bar", "stepped"), ("rect", "stepped"), ("rectangle", "stepped"),
    ("fr_stepped", "stepped"), ("en-rect", "stepped"),
    ("rounded", "rounded"), ("round", "rounded"), ("pill", "rounded"), ("smooth", "rounded"),
    ("chevron", "chevron"), ("arrow", "chevron"), ("pipeline", "chevron"), ("pointer", "chevron"),
    ("pyramid", "pyramid"), ("triangle", "pyramid"), ("cone", "pyramid"), ("point", "pyramid"),
    ("inverted", "inverted"), ("inverse", "inverted"), ("reverse", "inverted"), ("upside_down", "inverted"),
    ("conversion", "conversion"), ("dropoff", "conversion"), ("rate", "conversion"), ("steps", "conversion"),
    ("compare", "compare"), ("multi", "compare"), ("side_by_side", "compare"), ("funnels", "compare"),
    ("grouped", "grouped"), ("colored", "grouped"), ("by_color", "grouped"), ("shared_stages", "grouped"),
]


@pytest.mark.parametrize("name", FUNNEL_NAMES)
@pytest.mark.parametrize("word,variant", FUNNEL_WORDS)
def test_every_funnel_variant_by_every_word_and_name(name, word, variant):
    request = dict(FUNNEL_DATA, variant=word)
    if variant != "compare" and variant != "basic":
        request.pop("category_series")
    if variant == "basic":  # two series would send the basic funnel to the multi-series renderers
        request.pop("series")
    assert funnel_kind(call(name, request)) == variant


def test_basic_funnel_with_series_goes_to_the_multi_series_renderers():
    assert funnel_kind(call("funnel", FUNNEL_DATA)) == "compare"
    assert funnel_kind(call("funnel", {k: v for k, v in FUNNEL_DATA.items() if k != "category_series"})) == "grouped"


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array([40, 25, 20, 10, 5], dtype=dtype)
    for name in ("pie", "donut"):
        page = tarnwick._tarn_call_fast(name, "Arrays", labels=list("ABCDE"), values=values)
        assert [a["data-kv-part"] for a in slices(page)] == ["40.00%", "25.00%", "20.00%", "10.00%", "5.00%"]
        assert "<title>Arrays</title>" in page
    page = tarnwick._tarn_call_fast("funnel", labels=list("ABCDE"), values=values, variant="conversion")
    assert probe(page).texts("text", fill="#dc2626")[0] == "\u2193 37.50%"


def test_fast_call_nan_and_negative_values():
    values = np.array([30.0, np.nan, -10.0])
    page = tarnwick._tarn_call_fast("pie", labels=["a", "b", "c"], values=values)
    # NaN arrives as 0; the negative value is drawn as it is.
    assert [a["data-kv-part"] for a in slices(page)] == ["150.00%", "0.00%", "-50.00%"]
    funnel = tarnwick._tarn_call_fast("funnel", labels=["a", "b", "c"], values=values)
    assert probe(funnel).texts("text", **{"text-anchor": "end"}) == ["100.00%", "0.00%", "-33.33%"]


def test_fast_call_series_as_a_list_of_arrays():
    series = [np.array([3, 1], dtype=np.int64), np.array([1.5, 1.5], dtype=np.float32), np.array([2.0, 6.0])]
    page = tarnwick._tarn_call_fast("pie", labels=["u", "v"], series=series, variant="subplots")
    assert len(slices(page)) == 6
    grouped = tarnwick._tarn_call_fast("funnel", labels=["s1", "s2"], series=series, variant="grouped",
                                       series_names=["i", "f", "d"])
    assert [a["data-v"] for a in probe(grouped).find("path") if "data-v" in a] == [
        "3.00", "1.50", "2.00", "1.00", "1.50", "6.00"]


@pytest.mark.parametrize("word,variant,mark", [
    ("pie", None, "data-kv-Part"), ("pie", "rose", "class=&quot;tw-gl&quot;"), ("pie", "grid_pie", "data-kv-pct"),
    ("donut", None, "stroke-width=&quot;1.5&quot;"), ("funnel", None, "opacity=&quot;0.9&quot;"),
    ("funnel", "rect", "rx=&quot;3&quot;")])
def test_facets_draw_pie_and_funnel_cells(word, variant, mark):
    request = {"family": word, "facet_by": ["p", "q", "p", "q"], "labels": ["a", "b", "c", "d"], "values": [1, 2, 3, 4]}
    if variant:
        request["variant"] = variant
    cells = re.findall(r'srcdoc="([^"]*)"', call("build_facet", request))
    assert len(cells) == 2 and all(mark in c for c in cells)


def test_catalogue_rows():
    families = json.loads(tarnwick._chart_variants_json())
    pie, funnel = families["pie"], families["funnel"]
    assert pie["default"] == "basic" and funnel["default"] == "basic"
    assert [v["key"] for v in pie["variants"]] == ["basic", "donut", "exploded", "subplots", "proportional", "semi",
                                                  "kpi", "nested", "pattern", "nightingale", "waffle"]
    assert pie["variants"][10] == {"key": "waffle", "aliases": ["square", "pie_square", "grid_pie", "squarepie"]}
    assert [v["key"] for v in funnel["variants"]] == ["basic", "stepped", "rounded", "chevron", "pyramid",
                                                     "inverted", "conversion", "compare", "grouped"]
    assert funnel["variants"][6]["aliases"] == ["dropoff", "rate", "steps"]
    for family, count in (("pie", 11), ("funnel", 9)):
        assert family in tarnwick._demos()
        demos = json.loads(tarnwick._params_json(family))
        required = json.loads(tarnwick._required_params_json(family))
        truly = json.loads(tarnwick._true_required_params_json(family))
        assert len(demos) == count and sorted(required) == sorted(demos)
        for variant, names in truly.items():
            assert set(names) <= set(required[variant])
    assert "secondary_values" in json.loads(tarnwick._required_params_json("pie", "nested"))


@pytest.mark.parametrize("family", ["pie", "funnel"])
def test_every_demo_renders_its_variant(family):
    for variant, kwargs in json.loads(tarnwick._params_json(family)).items():
        snippet = tarnwick._demo(family, variant)
        assert snippet.startswith("import tarnwick as tw") and kwargs.split("=")[0] in snippet
        request = eval(f"dict({kwargs})", {"True": True, "False": False})
        request.setdefault("variant", variant)
        page = tarnwick._tarn_call(family, json.dumps(request))
        assert "</svg>" in page, (family, variant)


PIE_BAD = [
    "not json", "{", "[]", "[1, 2]", {}, {"labels": [], "values": [1, 2]}, {"labels": ["a", "b"]}, {"values": [1, 2]},
    {"labels": ["a", "b"], "values": [0, 0]}, {"labels": ["a", "b"], "values": [-3, 1]},
    {"labels": ["a"], "values": [5]}, {"labels": ["a", "b"], "values": [1e308, 1e308]},
    {"labels": ["a", "b", "c"], "values": [1e308, -1e308, 1e-300]},
    {"labels": [str(i) for i in range(150)], "values": [1] * 150},
    {"labels": ["a", "b"], "values": [1, 2], "pull": [-5, 99]},
    {"labels": ["a", "b"], "values": [1, 2], "inner_radius_ratio": 7},
    {"labels": ["a", "b"], "values": [1, 2], "inner_radius_ratio": -7},
    {"labels": ["a", "b"], "values": [1, 2], "min_label_frac": 0},
    {"labels": ["a", "b"], "values": [1, 2], "pattern": "no such hatch"},
    {"labels": ["a"], "series": [[1], [2]], "subplot_cols": 0},
    {"labels": ["a"], "series": [[1], [2]], "subplot_cols": 2 ** 64 - 1},
    {"series": [[], []]}, {"series": []},
    {"labels": ["a", "b"], "values": [1, 2], "width": 1, "height": 1},
    {"labels": ["a", "b"], "values": [1, 2], "width": -2147483648, "height": -2147483648},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 40], "values": [1, 2], "center_text": "<i>", "title": "</svg>"},
]


@pytest.mark.parametrize("request_", PIE_BAD, ids=range(len(PIE_BAD)))
def test_pie_bad_input_gives_a_page(request_):
    for variant in sorted({v for _, v in PIE_WORDS}):
        body = json.dumps({**request_, "variant": variant}) if isinstance(request_, dict) else request_
        page = tarnwick._tarn_call("pie", body)
        assert page.startswith("<!DOCTYPE html>") and page.rstrip().endswith("</html>")
        assert "<b>" not in page.split("<body")[1] and "<i>" not in page


FUNNEL_BAD = [
    "not json", {}, {"labels": [], "values": [1, 2]}, {"labels": ["a", "b"]},
    {"labels": ["a", "b"], "values": [float("1e308"), -1e308]},
    {"labels": ["a"] * 500, "values": list(range(500)), "height": 100},
    {"series": [[], [1]], "category_series": []}, {"series": [[1, 2]], "category_series": [[]]},
    {"labels": ["a"], "series": [[1], [2]], "text_info": "bogus+"}, {"series": [[1], [2]], "text_info": ""},
    {"labels": ["a", "b"], "values": [1, 2], "width": 1, "height": 1},
    {"labels": ["a", "b"], "values": [1, 2], "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "values": [1, 2], "width": 2147483647, "height": 2147483647},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 40], "values": [1, 2], "series_names": ["<b>"], "title": "</svg>"},
]


@pytest.mark.parametrize("request_", FUNNEL_BAD, ids=range(len(FUNNEL_BAD)))
def test_funnel_bad_input_gives_a_page_or_empty_text(request_):
    for _, variant in FUNNEL_WORDS[::4]:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("funnel", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<b>" not in page.split("<body")[-1]


def test_hover_slots_follow_data_idx_not_the_sort():
    slots = json.dumps([{"title": "first"}, {"title": "second"}])
    page = call("pie", {"labels": ["a", "b"], "values": [1, 5], "sort_order": "desc", "hover_json": slots})
    assert [s["title"] for s in hover_data(page)] == ["first", "second"]
    assert [a["data-lbl"] for a in slices(page)] == ["b", "a"]
