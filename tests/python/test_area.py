"""The area and stackplot families end to end: every variant by key, alias and
language prefix under every call name, NumPy arrays through the fast call and
its canvas route, facets, the catalogue rows and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import drawn_part, hover_data, probe

AREA_NAMES = ["build_area_chart", "area", "area_chart", "area_family", "area_unified"]
STACKPLOT_NAMES = ["build_stackplot", "stackplot", "stack_plot", "stacked_area"]
MONTHS = ["Jan", "Feb", "Mar", "Apr"]
DATA = {"x_labels": MONTHS, "series": [[3, -1, 4, 2], [1, 5, 2, 3]], "series_names": ["A", "B"]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def areas(page):
    return probe(page).find("path", **{"data-series": "0"}) + probe(page).find("path", **{"data-series": "1"})


def bands(page):
    return [p for p in probe(page).find("path") if "data-idx" in p]


# What tells each area variant's page from the others: the fill, its opacity,
# the stroke and whether the edges are smooth, stepped or stacked.
def area_sign(page):
    first = areas(page)[1]  # series 0, drawn last
    stacked_top = float(areas(page)[0]["d"].split(",")[1].split(" ")[0])
    return (first["fill-opacity"], first["stroke"], " C" in first["d"], first["d"].count(" L"),
            "twAreaG0" in page, stacked_top)


AREA_SIGNS = {}


@pytest.fixture(scope="module")
def area_signs():
    if not AREA_SIGNS:
        for key in ["basic", "stacked", "percent", "spline", "step", "gradient", "ribbon", "wave"]:
            AREA_SIGNS[key] = area_sign(call("build_area_chart", {**DATA, "variant": key}))
        assert len(set(AREA_SIGNS.values())) == 8
    return AREA_SIGNS


AREA_WORDS = [
    ("basic", "basic"), ("overlay", "basic"), ("default", "basic"), ("simple", "basic"), ("Basic", "basic"),
    ("nothing", "basic"), ("stacked", "stacked"), ("stack", "stacked"), ("fr_stack", "stacked"),
    ("percent", "percent"), ("percent_stacked", "percent"), ("normalized", "percent"), ("stream100", "percent"),
    ("spline", "spline"), ("smooth", "spline"), ("curved", "spline"), ("en_curved", "spline"),
    ("step", "step"), ("stepped", "step"), ("stairs", "step"),
    ("gradient", "gradient"), ("glow", "gradient"), ("fade", "gradient"), ("en-glow", "gradient"),
    ("ribbon", "ribbon"), ("outlined", "ribbon"), ("bordered", "ribbon"), ("ggplot", "ribbon"),
    ("wave", "wave"), ("signed", "wave"), ("oscillating", "wave"), ("stackplot", "wave"), ("fr-signed", "wave"),
    ("fr_en_stack", "basic"),
]


@pytest.mark.parametrize("name", AREA_NAMES)
@pytest.mark.parametrize("word,variant", AREA_WORDS)
def test_every_area_variant_by_every_word_and_name(area_signs, name, word, variant):
    assert area_sign(call(name, {**DATA, "variant": word})) == area_signs[variant]


def test_stacked_flag_picks_the_stacked_variant_only_without_a_variant(area_signs):
    assert area_sign(call("area", {**DATA, "stacked": True})) == area_signs["stacked"]
    assert area_sign(call("area", {**DATA, "stacked": True, "variant": "basic"})) == area_signs["basic"]


STACKPLOT_SIGNS = {
    "basic": lambda p: bands(p)[0].get("fill-opacity") == "0.82",
    "streamgraph": lambda p: bands(p)[0].get("fill-opacity") == "0.88" and "stroke" not in bands(p)[0],
    "normalized": lambda p: bands(p)[0].get("fill-opacity") == "0.85",
    "radial": lambda p: bands(p)[0].get("fill-rule") == "evenodd",
    "ribbon": lambda p: bands(p)[0].get("filter") == "url(#twRibShadow0)",
}

STACKPLOT_WORDS = [
    ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("stacked", "basic"), ("Streamgraph", "basic"),
    ("streamgraph", "streamgraph"), ("stream", "streamgraph"), ("silhouette", "streamgraph"),
    ("themeriver", "streamgraph"), ("normalized", "normalized"), ("percent", "normalized"),
    ("hundred_percent", "normalized"), ("share", "normalized"), ("fr_percent", "normalized"),
    ("radial", "radial"), ("polar", "radial"), ("radar_stack", "radial"), ("circular", "radial"),
    ("en-polar", "radial"), ("fr_en_polar", "basic"), ("ribbon", "ribbon"), ("glow", "ribbon"),
    ("smooth", "ribbon"), ("flow", "ribbon"),
]


@pytest.mark.parametrize("name", STACKPLOT_NAMES)
@pytest.mark.parametrize("word,variant", STACKPLOT_WORDS)
def test_every_stackplot_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in STACKPLOT_SIGNS.items() if sign(page)] == [variant]


def test_area_page_markers_legend_and_hover():
    slots = json.dumps([{"title": "First", "kv": [["Sales", "3"]]}])
    page = call("area", {**DATA, "variant": "stacked", "hover_json": slots, "title": "T"})
    markers = probe(page).find("circle")
    assert [m["data-idx"] for m in markers] == ["0", "1", "2", "3", "4", "5", "6", "7"]
    assert [m["data-y"] for m in markers] == ["3.00", "-1.00", "4.00", "2.00", "1.00", "5.00", "2.00", "3.00"]
    assert {m["opacity"] for m in markers} == {"0"}
    assert [g["data-series"] for g in probe(page).find("g", **{"data-legend": "1"})] == ["0", "1"]
    assert hover_data(page) == [{"title": "First", "kv": [["Sales", "3"]]}]
    assert page.count('data-tw="56,42,884,386"') == 1


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array([3, 1, 4, 2], dtype=dtype)
    page = tarnwick._tarn_call_fast("area", "Arrays", labels=MONTHS, values=values, variant="stacked")
    assert [m["data-y"] for m in probe(page).find("circle")] == ["3.00", "1.00", "4.00", "2.00"]
    series = tarnwick._tarn_call_fast("stackplot", x_labels=MONTHS, series=[values, np.arange(4, dtype=dtype)])
    assert len(bands(series)) == 2
    # Above 3,000 points one series goes to the canvas route and never reaches
    # the entry, whatever the variant; at 3,000 it is the SVG page.
    long = tarnwick._tarn_call_fast("area", values=np.arange(3001, dtype=dtype), variant="stacked")
    assert "<canvas" in long and "<path data-series" not in long
    at_limit = tarnwick._tarn_call_fast("area", labels=[str(i) for i in range(3000)],
                                        values=np.arange(3000, dtype=dtype))
    assert "<canvas" not in at_limit and len(areas(at_limit)) == 1


def test_fast_call_with_not_a_number():
    values = np.array([3, np.nan, 4, 2])
    page = tarnwick._tarn_call_fast("area", x_labels=MONTHS, values=values, variant="wave")
    assert [m["data-y"] for m in probe(page).find("circle")] == ["3.00", "0.00", "4.00", "2.00"]
    assert "<canvas" in tarnwick._tarn_call_fast("area", values=np.where(np.arange(5000) % 7, 1.0, np.nan))


def test_json_route_of_a_long_series_draws_the_canvas_page_too():
    values = [float(i % 37) for i in range(3001)]
    for variant in ("basic", "spline", "step"):
        assert "<canvas" in call("area", {"values": values, "variant": variant})
    assert "<canvas" not in call("area", {"values": values, "x": list(range(3001)), "variant": "gradient"})
    assert call("area", {"values": values[:3000]}) == ""


@pytest.mark.parametrize("word,names", [("area", AREA_NAMES), ("stackplot", STACKPLOT_NAMES)])
def test_facets_of_both_families(word, names):
    page = call("build_facet", {"family": word, "facet_by": ["p", "q"], **DATA})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2
    assert all("&lt;path data-" in c for c in cells)


def test_catalogue_rows():
    variants = json.loads(tarnwick._chart_variants_json())
    assert variants["area"]["default"] == "basic"
    assert [v["key"] for v in variants["area"]["variants"]] == [
        "basic", "stacked", "percent", "spline", "step", "gradient", "ribbon", "wave"]
    assert variants["area"]["variants"][7] == {"key": "wave", "aliases": ["signed", "oscillating", "stackplot"]}
    assert variants["stackplot"]["default"] == "basic"
    assert [v["key"] for v in variants["stackplot"]["variants"]] == [
        "basic", "streamgraph", "normalized", "radial", "ribbon"]
    assert variants["stackplot"]["variants"][0] == {"key": "basic", "aliases": ["default", "classic", "stacked"]}
    for chart, count in (("area", 8), ("stackplot", 5)):
        demos = json.loads(tarnwick._params_json(chart))
        assert len(demos) == count
        required = json.loads(tarnwick._required_params_json(chart))
        truly = json.loads(tarnwick._true_required_params_json(chart))
        assert sorted(required) == sorted(demos)
        for variant, names in truly.items():
            assert set(names) <= set(required[variant]), (chart, variant)
        for variant, kwargs in demos.items():
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
            page = call(chart, {**request, "variant": variant})
            assert page.startswith("<!DOCTYPE html>") and "</svg>" in page, (chart, variant)


BAD = [
    "not json",
    "{",
    {"x_labels": [], "labels": ["a", "b"], "series": [[1, 2]]},
    {"labels": ["a", "b"], "series": [], "values": [1, 2]},
    {"x_labels": ["a"], "series": [[1]]},
    {"x_labels": ["a", "b", "c"], "series": [[1], [1, 2, 3, 4, 5], []]},
    {"x_labels": ["a", "b"], "series": [[1, 2], [3, 4]], "series_names": ["A"]},
    {"x_labels": ["a", "b"], "series": [[1, 2]], "series_names": ["A", "B", "C"]},
    {"x_labels": ["a", "b"], "series": [[0, 0], [0, 0]]},
    {"x_labels": ["a", "b"], "series": [[-5, -1], [-2, 3]]},
    {"x_labels": ["a", "b"], "series": [[1e308, 1e308], [1e308, -1e308]]},
    {"x_labels": ["a", "b", "c"], "series": [[1, 2, 3]], "max_points": 0},
    {"x_labels": ["a", "b", "c"], "series": [[1, 2, 3]], "max_points": 1},
    {"x_labels": ["a", "b", "c"], "series": [[1, 2, 3]], "max_points": 2},
    {"x_labels": ["a", "b", "c"], "series": [[1, 2, 3]], "max_points": 2 ** 64 - 1},
    {"x_labels": ["a", "b"], "series": [[1, 2]], "width": 0, "height": 0},
    {"x_labels": ["a", "b"], "series": [[1, 2]], "width": -2147483648, "height": -5},
    {"x_labels": ["a", "b"], "series": [[1, 2]], "width": 2147483647, "height": 2147483647},
    {"x_labels": ["a", "b"], "series": [[1, 2]] * 3000},
    {"x_labels": ["<b>&\"'</b>", "</script>" + "\u00e9" * 20], "series": [[1, 2], [3, 4]],
     "series_names": ["</script><i>", "\u00e9" * 5 + "\U0001F600" * 3], "title": "</script><i>",
     "x_label": "</script>", "y_label": "<&>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for name, variants in (("area", AREA_WORDS), ("stackplot", STACKPLOT_WORDS)):
        for variant in {v for _, v in variants}:
            body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
            page = tarnwick._tarn_call(name, body)
            assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page), (name, variant)
            picture = drawn_part(page)
            assert "</script><" not in picture and "<i>" not in picture and "<b>" not in picture, (name, variant)


def test_texts_are_cut_on_characters_then_escaped():
    names = ["\u00e9" * 5 + "\U0001F600" * 3, "</script>"]
    labels = ["\u00e9" * 10, "<&>"]
    page = call("area", {"x_labels": labels, "series": [[1, 2], [3, 4]], "series_names": names})
    assert probe(page).texts("text", **{"class": "tw-xt"}) == ["\u00e9" * 6, "<&>"]
    legend = [t for t in probe(page).texts("text", fill="#374151")]
    assert legend == ["\u00e9" * 5 + "\U0001F600" * 2, "</script>"]
    radial = call("stackplot", {"x_labels": labels, "series": [[1, 2], [3, 4]], "series_names": names,
                                "variant": "radial"})
    assert probe(radial).texts("text", **{"class": "tw-xt"}) == ["\u00e9" * 5, "<&>"]
    assert "&lt;/script&gt;" in radial


def test_page_grows_with_labels_times_series_and_no_more():
    def size(name, labels, series):
        return len(call(name, {"x_labels": ["x"] * labels, "series": [[1.5] * labels] * series}))
    for name in ("area", "stackplot"):
        one = size(name, 400, 2) - size(name, 200, 2)
        two = size(name, 400, 4) - size(name, 200, 4)
        assert one > 0 and abs(two - 2 * one) <= 0.05 * two, name
    # Series without values still draw a band per label, so the page stays
    # near 60 bytes per label and series.
    assert size("area", 1000, 100) < 60 * 1000 * 100 + 20000


def test_a_page_too_large_to_hold_raises_memory_error():
    request = json.dumps({"x_labels": [""] * 400_000, "series": [[]] * 400_000})
    for name in ("area", "stackplot"):
        with pytest.raises(MemoryError):
            tarnwick._tarn_call(name, request)
    # The call path is still usable afterwards.
    assert call("area", DATA).startswith("<!DOCTYPE html>")
