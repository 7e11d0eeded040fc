"""Grouped, stacked, proportional and radial bars from Python: the two
builders by name, alias and family word, and the eleven bar variants by key
and alias through _tarn_call and _tarn_call_fast, with lists and NumPy arrays."""
import json

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe


def call(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str)
    return page


def marks(page):
    return [a for t, a, _ in probe(page).tags if "data-idx" in a]


def plot_box(page):
    return probe(page).find("svg")[0]["data-tw"]


QUARTERS = ["Q1", "Q2", "Q3", "Q4"]
FLAT = {"labels": QUARTERS, "values": [1, 2, 3, 4, 5, 6, 7, 8], "series_names": ["A", "B"]}


# ---- the builders --------------------------------------------------------------

@pytest.mark.parametrize("name", ["build_grouped_bar", "group_bar", "grouped_bar", "grouped_bar_chart",
                                  "grouped_bars", "buildGroupedBar"])
def test_grouped_builder_names(name):
    page = call(name, FLAT)
    bars = marks(page)
    assert [b["data-lbl"] for b in bars[:2]] == ["A \u2014 Q1", "B \u2014 Q1"]
    assert bars[0]["x"] != bars[1]["x"]  # side by side
    assert plot_box(page) == "56,42,884,386"


@pytest.mark.parametrize("name", ["build_stacked_bar", "stack_bar", "stacked_bar", "stacked_bar_chart",
                                  "stacked_bars"])
def test_stacked_builder_names(name):
    bars = marks(call(name, FLAT))
    assert bars[0]["x"] == bars[1]["x"]  # piled up
    assert [b["data-v"] for b in bars] == ["1.00", "5.00", "2.00", "6.00", "3.00", "7.00", "4.00", "8.00"]


@pytest.mark.parametrize("word", ["grouped_bar", "stacked_bar"])
def test_family_words_reach_the_builders(word):
    page = call("build_facet", {"family": word, "facet_by": ["x", "x", "y", "y"], **FLAT})
    assert page.count('<iframe class="tw-facet-frame"') == 2
    assert "data-lbl=&quot;A &amp;#8212; Q1&quot;" in page


def test_builders_through_the_fast_call_with_arrays():
    page = tarnwick._tarn_call_fast("stacked_bar", "Sales", labels=QUARTERS,
                                    values=np.arange(1.0, 9.0), series_names=["A", "B"], sort_order="desc")
    assert [b["data-lbl"] for b in marks(page)][:2] == ["A \u2014 Q4", "B \u2014 Q4"]
    assert probe(page).texts("title")[0] == "Sales"


def test_builder_hover_slots_and_orientation():
    slots = [{"title": "first"}, {"title": "second"}]
    page = call("build_grouped_bar", {**FLAT, "orientation": "h", "hover_json": json.dumps(slots)})
    assert plot_box(page) == "38,120,902,322"
    assert [s["title"] for s in hover_data(page)] == ["first", "second"]
    assert "tw-rot-wrap" not in page


# ---- the bar family's variants ----------------------------------------------------

SERIES = {"labels": QUARTERS, "series": [[3, 5, 2, 6], [4, -1, 3, 2]], "series_names": ["North", "South"]}
RADIAL = {"labels": ["a", "b", "c", "d", "e"], "values": [5, 3, 8, 1, 4]}


def one(page, tag, **attrs):
    return len(probe(page).find(tag, **attrs)) >= 1


VARIANTS = [
    (SERIES, lambda p: marks(p)[0]["data-series"] == "0" and marks(p)[0]["fill-opacity"] == "0.88",
     ["grouped", "group", "fr_group"]),
    (SERIES, lambda p: marks(p)[0]["x"] == marks(p)[1]["x"] and "fill-opacity" not in marks(p)[0],
     ["stacked", "stack", "en-stacked"]),
    (SERIES, lambda p: marks(p)[0]["data-v"] == "43%", ["relative", "rel"]),
    (SERIES, lambda p: one(p, "rect", **{"data-group": "North"}) and "w=1.00" in p,
     ["marimekko", "mekko", "mosaic"]),
    (SERIES, lambda p: marks(p)[0]["data-lbl"] == "North \u2014 Q1" and marks(p)[0]["width"].isdigit(),
     ["grouped_stacked", "groupstack", "grouped-stacked"]),
    (SERIES, lambda p: marks(p)[0]["data-group"] == "North" and marks(p)[0]["data-v"] == "3.00",
     ["multicategory", "multi", "hierarchical"]),
    (RADIAL, lambda p: probe(p).tags and probe(p).find("line", **{"data-idx": "0"}),
     ["circular", "circular_basic", "radial_bar", "polar_bar"]),
    (RADIAL, lambda p: probe(p).find("line", **{"data-idx": "0"}) and "opacity" in marks(p)[0],
     ["circular_grouped", "radial_grouped", "circular_groups"]),
    (RADIAL, lambda p: "LONGUEUR = VALEUR" in p, ["spiral", "spiral_bar", "nautilus", "radial_spiral",
                                                  "growth_spiral"]),
    (RADIAL, lambda p: "origin</text>" in p, ["hedgehog", "flow_fan", "quill", "spike_flow", "relocation_fan"]),
    (RADIAL, lambda p: "isolation:isolate" in p, ["radial_flow", "capital_flow", "hierarchical_radial",
                                                  "sankey_radial", "flow_arc"]),
]


@pytest.mark.parametrize("data,check,word", [(d, c, w) for d, c, words in VARIANTS for w in words])
def test_variant_words_and_aliases(data, check, word):
    assert check(call("build_bar", {**data, "variant": word}))


@pytest.mark.parametrize("data,check,word", [(d, c, words[0]) for d, c, words in VARIANTS])
@pytest.mark.parametrize("as_array", [False, True])
def test_variants_through_the_fast_call(data, check, word, as_array):
    kwargs = dict(data)
    if "values" in kwargs and as_array:
        kwargs["values"] = np.asarray(kwargs["values"], dtype=float)
    if "series" in kwargs:
        # The fast call takes the series' values flat, one run per name.
        flat = [v for row in kwargs.pop("series") for v in row]
        kwargs["values"] = np.asarray(flat, dtype=float) if as_array else flat
    page = tarnwick._tarn_call_fast("bar", "T", variant=word, **kwargs)
    assert check(page)


def test_hedgehog_tooltips_are_its_own():
    page = call("build_bar", {**RADIAL, "variant": "hedgehog", "hover_json": json.dumps([{"title": "ignored"}])})
    assert hover_data(page)[0] == {"title": "a", "kv": [["Delta", "5.0"]]}


@pytest.mark.parametrize("variant,slots_kept", [("relative", True), ("grouped_stacked", True), ("marimekko", False),
                                                ("multicategory", False), ("spiral", True), ("radial_flow", True),
                                                ("circular", True)])
def test_which_pages_carry_the_request_slots(variant, slots_kept):
    data = RADIAL if variant in ("spiral", "radial_flow", "circular") else SERIES
    page = call("build_bar", {**data, "variant": variant, "hover_json": json.dumps([{"title": "mine"}])})
    assert ([s["title"] for s in hover_data(page)] == ["mine"]) == slots_kept


@pytest.mark.parametrize("variant", ["relative", "marimekko", "grouped_stacked", "multicategory", "circular",
                                     "spiral", "hedgehog", "radial_flow"])
def test_horizontal_requests_turn_the_other_pages(variant):
    data = RADIAL if variant in ("circular", "spiral", "hedgehog", "radial_flow") else SERIES
    assert "tw-rot-wrap" in call("build_bar", {**data, "variant": variant, "orientation": "h"})


@pytest.mark.parametrize("variant", [w for _, _, words in VARIANTS for w in words[:1]])
@pytest.mark.parametrize("request_", [{}, {"labels": ["a"]}, {"values": [1]}, {"labels": [], "series": []},
                                      {"labels": ["a", "b"], "values": [float("nan"), 1e308], "series": [[]],
                                       "widths": [0], "offset_groups": [], "super_categories": ["x"] * 5,
                                       "color_groups": ["g"], "bar_gap": -3, "bargroup_gap": 7,
                                       "width": -5, "height": 2**31 - 1}])
def test_bad_input_gives_a_page_or_nothing(variant, request_):
    page = call("build_bar", {**request_, "variant": variant})
    assert page == "" or page.startswith("<")


def test_labels_with_markup_and_multibyte_text():
    label = "<b>\u00e9t\u00e9 &amp; \u65e5\u672c\u8a9e</b>" * 2
    for variant in [w for _, _, words in VARIANTS for w in words[:1]]:
        page = call("build_bar", {"labels": [label, "x"], "values": [1, 2], "series": [[1, 2]],
                                  "super_categories": [label], "offset_groups": [label], "variant": variant})
        assert "<b>" not in page.split("<svg", 1)[1].split("</svg>", 1)[0], variant
        page.encode("utf-8")  # no cut inside a character
