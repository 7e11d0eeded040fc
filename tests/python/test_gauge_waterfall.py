"""The waterfall and gauge families end to end: every variant by key, alias
and language prefix under every call name, NumPy arrays through the fast call,
facets, the catalogue rows, the request options the page post-pass reads and
bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import drawn_part, hover_data, probe

WATERFALL_NAMES = ["build_waterfall", "waterfall", "waterfall_chart", "waterfall_family", "waterfalls"]
WATERFALL_WORDS = [
    ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("bars", "basic"), ("Basic", "basic"),
    ("fr_", "basic"), ("nonsense", "basic"),
    ("stepped", "stepped"), ("step", "stepped"), ("staircase", "stepped"), ("stairs", "stepped"),
    ("fr_stepped", "stepped"), ("FR_stepped", "basic"),
    ("lollipop", "lollipop"), ("stick", "lollipop"), ("popsicle", "lollipop"), ("lolly", "lollipop"),
    ("arrowed", "arrowed"), ("arrow", "arrowed"), ("directional", "arrowed"), ("tipped", "arrowed"),
    ("delta", "delta"), ("percent", "delta"), ("annotated", "delta"), ("pct", "delta"), ("en-pct", "delta"),
    ("horizontal", "horizontal"), ("rows", "horizontal"), ("sideways", "horizontal"), ("h", "horizontal"),
    ("trend", "trend"), ("running_total", "trend"), ("cumulative_line", "trend"), ("with_trend", "trend"),
]
DEMO = {"labels": ["Start", "Q1", "Q2", "Q3", "End"], "values": [100, 30, -15, 40, 155]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def waterfall_kind(page):
    """Which waterfall variant drew the page, from what only that variant draws."""
    p = probe(page)
    if p.find("polyline"):
        return "trend"
    if p.find("polygon"):
        return "arrowed"
    if p.find("line", **{"data-idx": "0"}):
        return "lollipop"
    if p.find("text", **{"font-weight": "700", "class": "tw-val"}):
        return "delta"
    bars = p.find("rect", **{"data-idx": "0"})
    if bars[0].get("stroke") == "#fff":
        return "stepped"
    return "horizontal" if bars[0]["y"] == "50" else "basic"


@pytest.mark.parametrize("name", WATERFALL_NAMES)
@pytest.mark.parametrize("word,variant", WATERFALL_WORDS)
def test_every_waterfall_variant_by_every_word_and_name(name, word, variant):
    assert waterfall_kind(call(name, {**DATA_WITH_TOTAL, "variant": word})) == variant


DATA_WITH_TOTAL = {"labels": ["Start", "Q1", "Q2", "Subtotal", "Q3"], "values": [100, 30, -15, 0, 40]}


def test_waterfall_page_bars_hover_and_sort():
    slots = [{"title": "First", "kv": [["Amount", "1"]]}, {"title": "Second", "kv": [["Amount", "3"]]}]
    page = call("waterfall", {"labels": ["a", "b", "c"], "values": [1, 3, 2], "sort_order": "desc",
                              "hover_json": json.dumps(slots), "title": "Bridge"})
    bars = probe(page).find("rect", **{"opacity": "0.9"})
    assert [(b["data-idx"], b["data-lbl"], b["data-y"]) for b in bars] == [
        ("0", "b", "3.00"), ("1", "c", "2.00"), ("2", "a", "1.00")]
    assert hover_data(page) == slots
    assert probe(page).texts("text", **{"font-size": "15"}) == ["Bridge"]
    assert 'data-tw=' not in page.split("<svg", 1)[1].split(">", 1)[0]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    values = np.array([100, 30, -15, 40, 155], dtype=dtype)
    for variant in ("basic", "horizontal"):
        page = tarnwick._tarn_call_fast("waterfall", "Arrays", labels=DEMO["labels"], values=values, variant=variant)
        bars = probe(page).find("rect", **{"data-idx": "2"})
        assert bars[0]["data-y"] == "-15.00" and bars[0]["fill"] == "#f43f5e"
        same = call("waterfall", {**DEMO, "variant": variant, "title": "Arrays"})
        assert re.sub(r"twp\d+", "", page) == re.sub(r"twp\d+", "", same)


def test_fast_call_with_not_a_number_draws_or_gives_empty_text():
    values = np.array([100, np.nan, 40])
    for variant in ("basic", "h", "trend"):
        page = tarnwick._tarn_call_fast("waterfall", labels=["a", "b", "c"], values=values, variant=variant)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


def test_request_options_hide_values_and_show_the_grid():
    for variant in ("basic", "delta", "horizontal", "lollipop"):
        shown = call("waterfall", {**DEMO, "variant": variant})
        assert probe(shown).find("text", **{"class": "tw-val"})
        hidden = call("waterfall", {**DEMO, "variant": variant, "no_value": True})
        assert ".tw-val{display:none!important}" in hidden and ".tw-val{display:none" not in shown, variant
        grid = call("waterfall", {**DEMO, "variant": variant, "gridlines": True})
        lines = probe(grid).find("line", **{"class": "tw-gl"})
        assert lines and all("display:none" not in l.get("style", "") for l in lines), variant
        assert all("display:none" in l.get("style", "") for l in probe(shown).find("line", **{"class": "tw-gl"}))


def test_facets():
    page = call("build_facet", {"family": "waterfall", "facet_by": ["p", "q"], **DEMO})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2


def test_catalogue_rows():
    variants = json.loads(tarnwick._chart_variants_json())
    assert variants["waterfall"]["default"] == "basic"
    assert [v["key"] for v in variants["waterfall"]["variants"]] == [
        "basic", "stepped", "lollipop", "arrowed", "delta", "horizontal", "trend"]
    assert variants["waterfall"]["variants"][6] == {
        "key": "trend", "aliases": ["running_total", "cumulative_line", "with_trend"]}
    demos = json.loads(tarnwick._params_json("waterfall"))
    assert len(demos) == 7
    required = json.loads(tarnwick._required_params_json("waterfall"))
    truly = json.loads(tarnwick._true_required_params_json("waterfall"))
    assert sorted(required) == sorted(demos) == sorted(truly)
    for variant, kwargs in demos.items():
        assert set(truly[variant]) == {"labels", "values"} <= set(required[variant])
        request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict}})
        page = call("waterfall", {**request, "variant": variant})
        assert waterfall_kind(page) == variant


BAD = [
    "not json",
    "{",
    {},
    {"labels": ["a", "b"]},
    {"values": [1, 2]},
    {"labels": ["a", "b", "c"], "values": [1]},
    {"labels": ["a", "b"], "values": [1e308, 1e308]},
    {"labels": ["a", "b"], "values": [-1e308, -1e308]},
    {"labels": ["a", "b"], "values": [0, 0]},
    {"labels": ["total", "net"], "values": [5, -5]},
    {"labels": ["a", "b"], "values": [1, 2], "width": 0, "height": 0},
    {"labels": ["a", "b"], "values": [1, 2], "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "values": [1, 2], "width": 2147483647, "height": 2147483647},
    {"labels": ["x"] * 3000, "values": [1] * 3000, "width": 2147483647, "height": 2147483647},
    {"labels": ["<b>&\"'</b>", "</script>" + "\u00e9" * 20], "values": [1, -2], "title": "</script><i>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in {v for _, v in WATERFALL_WORDS}:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("waterfall", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page), variant
        picture = drawn_part(page)
        assert "</script><" not in picture and "<i>" not in picture and "<b>" not in picture, variant


def test_labels_are_cut_on_characters_then_escaped():
    labels = ["\u00e9" * 10, "<&>", "\u00e9" * 12]
    page = call("waterfall", {"labels": labels, "values": [1, 2, 3]})
    assert probe(page).texts("text", **{"text-anchor": "middle", "font-size": "9"}) == ["\u00e9" * 5, "<&>",
                                                                                      "\u00e9" * 5]
    rows = call("waterfall", {"labels": labels, "values": [1, 2, 3], "variant": "h"})
    assert probe(rows).texts("text", **{"text-anchor": "end", "font-size": "10"}) == ["\u00e9" * 9, "<&>",
                                                                                     "\u00e9" * 9]
    assert [b["data-lbl"] for b in probe(rows).find("rect") if "data-lbl" in b] == labels


def test_many_bars_grow_the_page_linearly():
    def size(variant, n):
        return len(call("waterfall", {"labels": ["x"] * n, "values": [1.5] * n, "variant": variant}))
    for variant in ("basic", "horizontal", "trend"):
        small, large = size(variant, 1000), size(variant, 100_000)
        assert large < 110 * (small - size(variant, 1)) + 200_000, variant


GAUGE_NAMES = ["build_gauge", "gauge", "gauge_chart", "gauge_family", "gauges", "speedometer"]
GAUGE_WORDS = [
    ("basic", "basic"), ("default", "basic"), ("half", "basic"), ("classic", "basic"), ("Radial", "basic"),
    ("fr_", "basic"), ("EN_radial", "basic"), ("nonsense", "basic"),
    ("radial", "radial"), ("donut", "radial"), ("ring", "radial"), ("full", "radial"), ("en_radial", "radial"),
    ("fr-ring", "radial"),
    ("arc270", "arc270"), ("three_quarter", "arc270"), ("arc", "arc270"), ("wide", "arc270"),
    ("sleek", "sleek"), ("minimal", "sleek"), ("clean", "sleek"), ("flat", "sleek"),
    ("tick", "tick"), ("tickmarks", "tick"), ("scaled", "tick"), ("ruler", "tick"),
    ("segmented", "segmented"), ("battery", "segmented"), ("signal", "segmented"), ("chunked", "segmented"),
    ("glow", "glow"), ("neon", "glow"), ("halo", "glow"), ("luminous", "glow"),
    ("concentric", "concentric"), ("rings", "concentric"), ("target", "concentric"), ("dual", "concentric"),
    ("sparkline", "sparkline"), ("trend", "sparkline"), ("history", "sparkline"), ("with_trend", "sparkline"),
]
GAUGE_DEMO = {"value": 72, "min_val": 0, "max_val": 100, "label": "Score",
              "history": [55, 58, 60, 57, 63, 66, 64, 68, 70, 72]}


def gauge_kind(page):
    """Which gauge style drew the page, from what only that style draws."""
    p = probe(page)
    if "HISTORY" in page:
        return "sparkline"
    if p.find("filter"):
        return "glow"
    if p.find("circle", stroke="#e5e7eb"):
        return "radial"
    if p.find("text", **{"font-size": "40"}):
        return "sleek"
    if len(p.find("line", stroke="#475569")) == 21:
        return "tick"
    paths = p.find("path")
    if len(paths) == 14:
        return "segmented"
    if any("opacity" in a and a["opacity"] == "0.22" for a in paths):
        return "arc270"
    if p.find("path", stroke="#94a3b8"):
        return "concentric"
    assert p.find("circle", r="8"), page[-3000:]
    return "basic"


@pytest.mark.parametrize("name", GAUGE_NAMES)
@pytest.mark.parametrize("word,style", GAUGE_WORDS)
def test_every_gauge_style_by_every_word_and_name(name, word, style):
    assert gauge_kind(call(name, {**GAUGE_DEMO, "variant": word})) == style


@pytest.mark.parametrize("base,style", [("tick", "tick"), ("ring", "radial"), ("sparkline", "basic"),
                                        ("Glow", "basic"), ("segmented", "segmented")])
def test_the_sparkline_draws_its_base_style(base, style):
    page = call("gauge", {**GAUGE_DEMO, "variant": "sparkline", "base_style": base})
    assert gauge_kind(page.split('<rect x="22.00"')[0]) == style
    assert probe(page).texts("text", fill="#000000") == ["\u25b2 30.9%"]


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_numpy_values(dtype):
    history = np.array(GAUGE_DEMO["history"], dtype=dtype)
    page = tarnwick._tarn_call_fast("gauge", value=dtype(72), history=history, variant="sparkline", label="Score")
    assert probe(page).texts("text", **{"class": "tw-val", "font-size": "28"}) == ["72.0"]
    assert probe(page).texts("text", fill="#000000") == ["\u25b2 30.9%"]
    same = call("gauge", {"value": 72, "history": GAUGE_DEMO["history"], "variant": "sparkline", "label": "Score"})
    assert re.sub(r"twp\d+", "", page) == re.sub(r"twp\d+", "", same)


def test_fast_call_with_not_a_number_draws_or_gives_a_default_gauge():
    for kwargs in ({"value": np.float64(np.nan)}, {"value": 5.0, "history": np.array([1.0, np.nan, 3.0])},
                   {"value": 5.0, "history": np.full(100_000, np.nan)}):
        page = tarnwick._tarn_call_fast("gauge", variant="sparkline", **kwargs)
        assert page.startswith("<!DOCTYPE html>") and "</svg>" in page


def test_gauge_hover_slots_and_title():
    slots = [{"title": "Score", "kv": [["Target", "80"]]}]
    page = call("gauge", {**GAUGE_DEMO, "hover_json": json.dumps(slots), "title": "<KPI>"})
    assert hover_data(page) == slots
    assert probe(page).texts("text", **{"font-size": "15"}) == ["<KPI>"]
    assert hover_data(call("gauge", GAUGE_DEMO)) == []


def test_gauge_catalogue_rows():
    variants = json.loads(tarnwick._chart_variants_json())
    assert variants["gauge"]["default"] == "basic"
    assert [v["key"] for v in variants["gauge"]["variants"]] == [
        "basic", "radial", "arc270", "sleek", "tick", "segmented", "glow", "concentric", "sparkline"]
    demos = json.loads(tarnwick._params_json("gauge"))
    assert len(demos) == 9
    assert demos["basic"] == 'value=72, min_val=0, max_val=100, label="Score"'
    required = json.loads(tarnwick._required_params_json("gauge"))
    assert sorted(required) == sorted(demos)
    dial = ["max_val", "min_val", "value", "comparison", "w", "h", "thresholds", "title", "label", "hj"]
    for style in ("basic", "glow", "radial", "segmented"):
        assert required[style] == dial
    assert required["sleek"] == ["value", "max_val", "min_val"] + dial[3:]
    assert json.loads(tarnwick._true_required_params_json("gauge")) == {"sparkline": ["history"]}
    assert "history" in required["sparkline"]
    for style, kwargs in demos.items():
        request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict}})
        assert gauge_kind(call("gauge", {**request, "variant": style})) == style


GAUGE_BAD = [
    "not json",
    "{",
    {},
    {"value": 5, "min_val": 5, "max_val": 5},
    {"value": 5, "min_val": 10, "max_val": 0},
    {"value": 1e308, "min_val": -1e308, "max_val": 1e308},
    {"value": -1e308, "comparison": 1e308},
    {"value": 5, "history": [1e308, -1e308, 1e308]},
    {"value": 5, "history": [0, 0, 5]},
    {"value": 5, "width": 0, "height": 0},
    {"value": 5, "width": -2147483648, "height": -2147483648},
    {"value": 5, "width": 2147483647, "height": 2147483647},
    {"value": 5, "label": "<b>&\"'</b>", "title": "</script><i>", "base_style": "</script>"},
]


@pytest.mark.parametrize("request_", GAUGE_BAD, ids=range(len(GAUGE_BAD)))
def test_gauge_bad_input_gives_a_page(request_):
    for style in {s for _, s in GAUGE_WORDS}:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": style})
        page = tarnwick._tarn_call("gauge", body)
        assert page.startswith("<!DOCTYPE html>") and "</svg>" in page, style
        picture = drawn_part(page)
        assert "</script><" not in picture and "<i>" not in picture and "<b>" not in picture, style


def test_a_long_history_grows_the_page_linearly():
    def size(n):
        return len(call("gauge", {"value": 5, "variant": "sparkline", "history": [float(i % 7) for i in range(n)]}))
    small, large = size(1000) - size(10), size(100_000) - size(10)
    assert 90 * small < large < 110 * small
