"""The row charts (Gantt, dumbbell, event plot), slope charts and bullet graphs
end to end: every variant by key, alias and language prefix under every call
name, NumPy arrays through the fast call, facets, the catalogue rows, hover data
and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

GANTT = {"labels": ["Design", "Build", "Test", "Launch"], "start": [0, 5, 12, 18], "end": [6, 14, 19, 18],
         "categories": ["Plan", "Dev", "Dev", "Plan"], "color_values": [1.0, 0.6, 0.25, 0.0]}
DUMBBELL = {"labels": ["A", "B", "C", "D", "E"], "start": [20, 35, 15, 42, 28], "end": [60, 52, 38, 68, 55]}
EVENTS = {"x": [1, 2, 2.5, 4, 5, 5.5, 6, 2, 3, 7], "categories": ["A"] * 5 + ["B"] * 5}
SLOPE = {"labels": ["A", "B", "C", "D", "E"], "left": [20, 35, 15, 42, 28], "right": [35, 28, 40, 55, 22]}
BULLET = {"labels": ["Revenue", "Profit", "CSAT"], "values": [80, 65, 4.2], "targets": [90, 70, 4.5],
          "max_vals": [120, 100, 5]}

FAMILIES = {
    "gantt": (GANTT, ["build_gantt", "gantt", "broken_barh", "gantt_chart", "project_timeline", "timeline_chart"]),
    "dumbbell": (DUMBBELL, ["build_dumbbell", "dumbbell", "dumbbell_chart", "dumbbell_plot", "dumbbells"]),
    "eventplot": (EVENTS, ["build_eventplot", "eventplot", "event_plot", "raster_plot", "spike_plot"]),
    "slope": (SLOPE, ["build_slope", "slope", "slopegraph", "slope_chart", "slopes"]),
    "bullet": (BULLET, ["build_bullet", "bullet", "bullet_graph", "bullet_chart", "bullets"]),
}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def picture(page):
    return page[page.index("<svg"):page.index("</svg>")]


def catalogue(family):
    return json.loads(tarnwick._chart_variants_json())[family]


def variant_words(family):
    """(word, key) for every key and alias of the family, with language prefixes
    and a wrong-case word that falls back to the default."""
    words = []
    for row in catalogue(family)["variants"]:
        words += [(row["key"], row["key"]), ("fr_" + row["key"], row["key"]), ("en-" + row["key"], row["key"])]
        words += [(alias, row["key"]) for alias in row["aliases"]]
        words.append((row["key"].upper(), "basic"))
    return words


@pytest.mark.parametrize("family", FAMILIES)
def test_every_variant_word_under_every_name_draws_that_variant(family):
    data, names = FAMILIES[family]
    reference = {row["key"]: picture(call(names[0], {**data, "variant": row["key"]}))
                 for row in catalogue(family)["variants"]}
    assert len(set(reference.values())) == len(reference), "every variant draws its own picture"
    for name in names:
        for word, key in variant_words(family):
            assert picture(call(name, {**data, "variant": word})) == reference[key], (name, word)


def test_catalogue_rows_demos_and_parameters():
    counts = {"gantt": 3, "dumbbell": 7, "eventplot": 3, "slope": 8, "bullet": 8}
    demos = json.loads(tarnwick._params_json())
    for family, count in counts.items():
        entry = catalogue(family)
        assert entry["default"] == "basic" and len(entry["variants"]) == count
        assert sorted(demos[family]) == sorted(row["key"] for row in entry["variants"])
        required = json.loads(tarnwick._required_params_json(family))
        truly = json.loads(tarnwick._true_required_params_json(family))
        assert sorted(required) == sorted(truly) == sorted(demos[family])
        for variant in truly:
            assert set(truly[variant]) <= set(required[variant]), (family, variant)
    assert catalogue("dumbbell")["variants"][1] == {"key": "arrow", "aliases": ["directional", "delta_arrow", "flow"]}
    assert catalogue("bullet")["variants"][2] == {"key": "thermo", "aliases": ["thermometer", "vertical", "column"]}


@pytest.mark.parametrize("family", FAMILIES)
def test_facets_of_the_family_word(family):
    data, _ = FAMILIES[family]
    page = call("build_facet", {"family": family, "facet_by": ["p", "q"], **data})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2 and all("&lt;svg" in c for c in cells)


ARRAYS = [np.float64, np.float32, np.int64, np.int32]


@pytest.mark.parametrize("dtype", ARRAYS)
def test_fast_call_reads_numpy_arrays_as_lists(dtype):
    cases = [
        ("gantt", {"labels": GANTT["labels"], "categories": GANTT["categories"]},
         {"start": GANTT["start"], "end": GANTT["end"]}),
        ("dumbbell", {"labels": DUMBBELL["labels"]}, {"start": DUMBBELL["start"], "end": DUMBBELL["end"]}),
        ("eventplot", {"categories": ["A", "A", "B", "B"]}, {"x": [1, 5, 3, 9]}),
        ("slope", {"labels": SLOPE["labels"]}, {"left": SLOPE["left"], "right": SLOPE["right"]}),
        ("bullet", {"labels": BULLET["labels"], "targets": BULLET["targets"]}, {"values": [80, 65, 4]}),
    ]
    for family, lists, numbers in cases:
        arrays = {k: np.array(v, dtype=dtype) for k, v in numbers.items()}
        for variant in [row["key"] for row in catalogue(family)["variants"]]:
            fast = tarnwick._tarn_call_fast(family, "Arrays", variant=variant, **lists, **arrays)
            same = call("build_" + family, {**lists, **numbers, "variant": variant, "title": "Arrays"})
            assert re.sub(r"twp\d+", "", fast) == re.sub(r"twp\d+", "", same), (family, variant)


def test_fast_call_with_many_events():
    rng = np.random.default_rng(4)
    x = rng.normal(size=100_000)
    categories = [f"c{i % 10}" for i in range(100_000)]
    for variant in ("basic", "density", "connected"):
        page = tarnwick._tarn_call_fast("eventplot", x=x, categories=categories, variant=variant)
        assert page.count("<line data-idx=") == 100_000
        assert page.count('class="tw-yt"') == 10


def test_hover_data_follows_the_display_order():
    slots = [{"title": "first", "kv": []}, {"title": "second", "kv": []}]
    page = call("gantt", {**GANTT, "sort_order": "desc", "hover_json": json.dumps(slots)})
    assert hover_data(page) == slots
    bars = probe(page).find("rect", **{"data-idx": "0"})
    assert bars[0]["data-lbl"] == "Launch"
    assert hover_data(call("slope", SLOPE)) == []


@pytest.mark.parametrize("family", FAMILIES)
def test_bad_input_gives_the_page_of_its_rows_or_empty_text(family):
    data, names = FAMILIES[family]
    nasty = 'x</script><b a="1">' + "\u00e9" * 9
    for request in ["{", "[]", '{"labels": [1]}', {}, {"labels": []}, {"variant": "basic", "width": -1},
                    {**data, "width": 0, "height": -2147483648}, {**data, "width": 2147483647, "height": 2147483647},
                    {**data, "max_points": 18446744073709551615}, {**data, "max_points": 1},
                    {**data, "labels": [nasty] * 10, "categories": [nasty] * 10, "title": nasty,
                     "series_name_start": nasty, "left_label": nasty}]:
        page = call(names[0], request)
        assert page == "" or page.startswith("<!DOCTYPE html>"), request
        assert "</script><b" not in page and "x</script>" not in page
    big = {k: (v * 50 if isinstance(v, list) else v) for k, v in data.items()}
    assert len(call(names[0], big)) > len(call(names[0], data))
