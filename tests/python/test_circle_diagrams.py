"""The arc diagram, chord, hive and circos families end to end: every variant
by key, alias and language prefix under every call name, NumPy arrays through
the fast call, facets, the catalogue rows, the circos figures against pandas
and NumPy, full upper-casing against Python's str.upper(), and bad input."""
import json
import re
import sys

import numpy as np
import pandas as pd
import pytest

import tarnwick
from page_probe import drawn_part, hover_data, probe


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def demo_request(chart, variant):
    """The demo row's request with its variant, as the demo snippet passes it."""
    kwargs = json.loads(tarnwick._params_json(chart))[variant]
    return {"variant": variant, **eval(f"dict({kwargs})", {"__builtins__": {"dict": dict}})}


ARC = {"labels": ["A", "B", "C", "D", "E", "F"], "edges_i": [0, 0, 1, 2, 3, 4], "edges_j": [1, 2, 3, 4, 5, 0],
       "edges_w": [3, 5, 2, 4, 6, 1]}
CHORD = {"labels": ["A", "B", "C", "D"], "matrix": [[0, 15, 3, 6], [4, 0, 9, 2], [8, 5, 0, 11], [7, 3, 4, 0]]}
HIVE = {"axes": ["Biology", "Chemistry", "Physics"], "labels": ["n1", "n2", "n3", "n4", "n5", "n6"],
        "categories": ["Biology", "Biology", "Chemistry", "Chemistry", "Physics", "Physics"],
        "values": [0.3, 0.7, 0.2, 0.9, 0.5, 0.8], "edges_i": [0, 1, 2, 4], "edges_j": [2, 3, 4, 5],
        "edges_w": [1, 2, 1.5, 0.8]}
BIPARTITE = {"labels": ["p", "q", "r"], "categories": ["g", "g", "h"], "axes": ["x", "y"],
             "edges_i": [0, 1, 2], "edges_j": [0, 1, 1]}

FAMILIES = {
    "arc_diagram": ["build_arc_diagram", "arc_chart", "arc_diagram", "arc_graph", "arc_plot", "linear_network"],
    "chord": ["build_chord", "chord", "chord_chart", "chord_diagram", "chord_plot", "chords"],
    "hive": ["build_hive", "hive", "hive_chart", "hive_graph", "hive_plot", "radial_network"],
    "circos": ["build_circos", "circos", "circos_plot", "circular_tracks", "genome_browser", "multitrack_circle"],
}


def arc_kind(page):
    p = probe(page)
    if p.find("polygon"):
        return "directed"
    paths = p.find("path")
    if paths[0]["stroke-opacity"] == "0.35":
        return "minimal"
    if paths[0]["stroke-width"] != "1.20":
        return "weighted"
    return "bilateral" if float(paths[1]["d"].split("Q")[1].split(",")[1].split()[0]) > 185 else "basic"


def chord_kind(page):
    p = probe(page)
    if p.find("tspan"):
        return "bipartite"
    if p.find("polygon"):
        return "directed"
    ribbons = [a for a in p.find("path") if "fill-opacity" in a]
    if not ribbons:
        return "arc"
    if ribbons[0]["fill-opacity"] == "0.6":
        return "ribbon"
    return "mono" if ribbons[0]["fill"] == "#6366f1" else "basic"


def hive_kind(page):
    p = probe(page)
    if p.find("polygon"):
        return "directed"
    edge = p.find("path")[0]
    if edge["stroke-opacity"] == "0.28":
        return "minimal"
    if "C" in edge["d"]:
        return "curved"
    return "weighted" if edge["stroke-width"] != "1.20" else "basic"


KIND = {"arc_diagram": (arc_kind, ARC), "chord": (chord_kind, CHORD), "hive": (hive_kind, HIVE)}
WORDS = {
    "arc_diagram": [("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("bilateral", "bilateral"),
                    ("both", "bilateral"), ("dual", "bilateral"), ("fr_bilateral", "bilateral"),
                    ("en-both", "bilateral"), ("Bilateral", "basic"), ("weighted", "weighted"), ("width", "weighted"),
                    ("value", "weighted"), ("minimal", "minimal"), ("thin", "minimal"), ("clean", "minimal"),
                    ("directed", "directed"), ("arrows", "directed"), ("flow", "directed"),
                    ("dependency", "directed"), ("zz", "basic")],
    "chord": [("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("ribbon", "ribbon"),
              ("wide", "ribbon"), ("thick", "ribbon"), ("arc", "arc"), ("ring", "arc"), ("outer", "arc"),
              ("en_arc", "arc"), ("fr-ring", "arc"), ("Arc", "basic"), ("mono", "mono"), ("monochrome", "mono"),
              ("single", "mono"), ("directed", "directed"), ("asymmetric", "directed"),
              ("flow_direction", "directed"), ("arrows", "directed"), ("bipartite", "bipartite"),
              ("impact_map", "bipartite"), ("influence_map", "bipartite"), ("attribute_flow", "bipartite"),
              ("grouped_chord", "bipartite"), ("en_bipartite", "bipartite"), ("nonsense", "basic")],
    "hive": [("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("curved", "curved"),
             ("smooth", "curved"), ("bezier", "curved"), ("fr_curved", "curved"), ("Curved", "basic"),
             ("weighted", "weighted"), ("width", "weighted"), ("value", "weighted"), ("minimal", "minimal"),
             ("thin", "minimal"), ("clean", "minimal"), ("directed", "directed"), ("arrows", "directed"),
             ("flow", "directed"), ("dependency", "directed"), ("cu", "basic")],
}


@pytest.mark.parametrize("family", ["arc_diagram", "chord", "hive"])
def test_every_variant_by_every_word_and_name(family):
    kind, data = KIND[family]
    for name in FAMILIES[family]:
        for word, variant in WORDS[family]:
            request = {**(BIPARTITE if variant == "bipartite" else data), "variant": word}
            assert kind(call(name, request)) == variant, (name, word)
            fast = tarnwick._tarn_call_fast(name, **request)
            assert kind(fast) == variant, (name, word)


def test_circos_every_name_and_word_draws_the_same_page():
    request = demo_request("circos", "basic")
    pages = set()
    for name in FAMILIES["circos"]:
        for word in ("basic", "genome_browser", "multitrack", "nonsense", None):
            body = {**request, "variant": word} if word else request
            pages.add(re.sub(r"twp\d+", "", call(name, body)))
    assert len(pages) == 1
    assert probe(pages.pop()).find("circle", r="3.4")


def strip_ids(page):
    return re.sub(r"twp\d+", "", page)


@pytest.mark.parametrize("dtype", [np.int64, np.int32])
def test_fast_call_reads_numpy_arrays(dtype):
    for family in ("arc_diagram", "hive"):
        kind, data = KIND[family]
        arrays = {k: np.array(data[k], dtype=dtype) for k in ("edges_i", "edges_j")}
        arrays["edges_w"] = np.array(data["edges_w"], dtype=np.float64)
        rest = {k: v for k, v in data.items() if k not in arrays}
        page = tarnwick._tarn_call_fast(family, "Arrays", variant="weighted", **rest, **arrays)
        same = call(family, {**data, "variant": "weighted", "title": "Arrays"})
        assert strip_ids(page) == strip_ids(same), family
    matrix = np.array(CHORD["matrix"], dtype=np.float64 if dtype == np.int64 else dtype)
    page = tarnwick._tarn_call_fast("chord", "Arrays", labels=CHORD["labels"], matrix=matrix, variant="directed")
    assert strip_ids(page) == strip_ids(call("chord", {**CHORD, "variant": "directed", "title": "Arrays"}))


def test_float_index_arrays_make_the_request_unreadable():
    for family in ("arc_diagram", "hive"):
        data = KIND[family][1]
        page = tarnwick._tarn_call_fast(family, labels=data["labels"],
                                        **{k: v for k, v in data.items() if k not in ("labels", "edges_i")},
                                        edges_i=np.array(data["edges_i"], dtype=np.float64) + 0.5)
        assert page == "", family


def test_facets():
    for family, data in (("arc_diagram", ARC), ("chord", CHORD), ("hive", HIVE)):
        page = call("build_facet", {"family": family, "facet_by": ["p", "q"], **data})
        assert len(re.findall(r'srcdoc="([^"]*)"', page)) == 2, family


VARIANT_KEYS = {
    "arc_diagram": ["basic", "bilateral", "weighted", "minimal", "directed"],
    "chord": ["basic", "ribbon", "arc", "mono", "directed", "bipartite"],
    "hive": ["basic", "curved", "weighted", "minimal", "directed"],
    "circos": ["basic"],
}


def test_catalogue_rows():
    variants = json.loads(tarnwick._chart_variants_json())
    for family, keys in VARIANT_KEYS.items():
        assert variants[family]["default"] == "basic"
        assert [v["key"] for v in variants[family]["variants"]] == keys
    assert variants["circos"]["variants"][0]["aliases"] == [
        "default", "classic", "multitrack", "genome_browser", "circular_tracks"]
    assert variants["chord"]["variants"][5]["aliases"] == [
        "impact_map", "influence_map", "attribute_flow", "grouped_chord"]
    assert variants["hive"]["variants"][4]["aliases"] == ["arrows", "flow", "dependency"]
    for family, keys in VARIANT_KEYS.items():
        demos = json.loads(tarnwick._params_json(family))
        required = json.loads(tarnwick._required_params_json(family))
        truly = json.loads(tarnwick._true_required_params_json(family))
        assert sorted(demos) == sorted(required) == sorted(truly) == sorted(keys), family
        for variant in keys:
            assert set(truly[variant]) <= set(required[variant]), (family, variant)
            page = call("build_" + family, demo_request(family, variant))
            assert page.startswith("<!DOCTYPE html>"), (family, variant)
            if family in KIND:
                assert KIND[family][0](page) == variant
    assert json.loads(tarnwick._required_params_json("circos"))["basic"] == [
        "labels", "w", "h", "categories", "axes", "matrix", "bar_series", "edges_i", "edges_j", "title", "pal"]
    bipartite = demo_request("chord", "bipartite")
    assert (len(bipartite["labels"]), len(bipartite["axes"]), len(bipartite["edges_i"])) == (25, 7, 34)
    circos = demo_request("circos", "basic")
    assert (len(circos["labels"]), len(circos["axes"]), len(circos["matrix"]), len(circos["edges_i"])) == (30, 6, 30, 21)


def test_circos_figures_against_pandas_and_numpy():
    request = demo_request("circos", "basic")
    page = call("circos", request)
    slots = hover_data(page)
    labels, axes, matrix = request["labels"], request["axes"], np.array(request["matrix"], dtype=float)
    plays = pd.Series(request["series"][0], index=labels)
    n, clusters, series = len(labels), 5, 2
    assert len(slots) == n + clusters + n + series * n + n + n + len(axes) * n + len(request["edges_i"])
    ranks = plays.rank(method="first", ascending=False).astype(int)
    rank_base = (3 + series) * n + clusters
    for i, label in enumerate(labels):
        assert slots[rank_base + i] == {"title": label, "kv": [["Play Rank", f"#{ranks[label]} of {n}"]]}
        positions = np.arange(len(axes))
        mean = np.average(positions, weights=matrix[i])
        spread = np.sqrt(np.average((positions - mean) ** 2, weights=matrix[i]))
        profile = dict(slots[n + clusters + i]["kv"])
        assert profile["Age Spread (std dev)"] == f"{spread:.2f}"
        assert profile["Skews Toward"] == axes[int(np.floor(mean + 0.5))]
    ratio_base = (2 + series) * n + clusters
    listeners = request["series"][1]
    assert [s["kv"][0][1] for s in slots[ratio_base:ratio_base + n]] == [
        f"{p / max(q, 1e-9):.2f}" for p, q in zip(request["series"][0], listeners)]
    # Every mark's data-idx points at a record.
    ids = [int(m) for m in re.findall(r'data-idx="(\d+)"', drawn_part(page))]
    assert ids and max(ids) < len(slots)


def test_upper_casing_follows_python_for_every_code_point():
    """The circos key panel writes each series name upper-cased: one page with
    every code point spread over the series names."""
    points = [cp for cp in range(0x20, sys.maxunicode + 1) if not 0xD800 <= cp <= 0xDFFF]
    chunk = 4096
    names = ["".join(map(chr, points[k:k + chunk])) for k in range(0, len(points), chunk)]
    page = call("circos", {"labels": ["x"], "series": [[1]] * len(names), "series_names": names,
                           "palette": [0]})
    titles = probe(page).texts("text", **{"font-size": "10.5", "font-weight": "800"})
    uppers = titles[4:4 + len(names)]
    for name, upper in zip(names, uppers):
        if upper != name.upper():
            wrong = next(c for c in name if c.upper() not in upper)
            pytest.fail(f"U+{ord(wrong):04X} upper-cases to {wrong.upper()!r}")
    assert len(uppers) == len(names)


def test_bipartite_hover_records():
    page = call("chord", {**BIPARTITE, "variant": "bipartite", "hover_json": '[{"title":"ignored"}]'})
    assert hover_data(page) == [
        {"title": "p", "kv": [["Group", "g"]]}, {"title": "q", "kv": [["Group", "g"]]},
        {"title": "r", "kv": [["Group", "h"]]}, {"title": "x", "kv": [["Linked items", "1"]]},
        {"title": "y", "kv": [["Linked items", "2"]]}]


def test_hover_json_reaches_ring_and_line_marks():
    slots = [{"title": "first", "kv": [["k", "v"]]}]
    for family, data in (("arc_diagram", ARC), ("chord", CHORD), ("hive", HIVE)):
        assert hover_data(call(family, {**data, "hover_json": json.dumps(slots)})) == slots, family


BAD = [
    "not json",
    "{",
    {},
    {"labels": ["a", "b"]},
    {"axes": ["x", "y"]},
    {"matrix": [[1, 2], [3, 4]]},
    {"labels": ["a", "b"], "matrix": [[0, 0], [0, 0]]},
    {"labels": ["a", "b"], "matrix": [[-1, 2], [3, -4]], "axes": ["x"], "categories": ["x", "x"]},
    {"labels": ["a", "b"], "matrix": [[1e308, 1e308], [1e308, 1e308]], "series": [[1e308, 1], [1e308, 1]]},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2, 3, 4, 5, 6], []], "axes": ["x"], "categories": ["x"]},
    {"labels": ["a", "b"], "axes": ["x", "x"], "categories": ["x", "x", "y", "x"],
     "edges_i": [0, -1, 2, 2147483647, 1, 0], "edges_j": [1, 1, 0, 0, 1], "edges_w": [1, -2]},
    {"labels": ["a", "b"], "edges_i": [0, 1], "edges_j": [1, 0], "edges_w": []},
    {"labels": ["a"] * 3, "axes": ["x"] * 3, "series": [[1, 2]], "series_names": ["s", "t"]},
    {"labels": ["a", "b"], "series": [[1, 2], [3, 4]]},
    {"labels": ["a", "b"], "matrix": [[1, 2], [2, 1]], "axes": ["x", "y"], "width": 0, "height": 0},
    {"labels": ["a", "b"], "matrix": [[1, 2], [2, 1]], "axes": ["x"], "width": 30, "height": 30},
    {"labels": ["a", "b"], "matrix": [[1, 2], [2, 1]], "axes": ["x"], "width": 100, "height": 100},
    {"labels": ["a", "b"], "matrix": [[1, 2], [2, 1]], "axes": ["x"], "categories": ["x"],
     "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "matrix": [[1, 2], [2, 1]], "axes": ["x"], "categories": ["x"],
     "width": 2147483647, "height": 2147483647},
    {"labels": ["a"] * 3, "axes": [f"ax{i}" for i in range(20000)], "categories": ["ax1"] * 3,
     "matrix": [[1] * 5] * 3},
    {"labels": ["a"] * 3, "categories": [f"c{i}" for i in range(20000)], "axes": ["c1", "c2"]},
    {"labels": ["<b>&\"'</b>", "</script>" + "\u00e9" * 20], "axes": ["</script><i>", "a b c d"],
     "categories": ["<b>", "\u00df"], "matrix": [[1, 2], [2, 1]], "title": "</script><i>",
     "series": [[1, 2]], "series_names": ["<b>"], "edges_i": [0], "edges_j": [1]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for family, words in (("arc_diagram", VARIANT_KEYS["arc_diagram"]), ("chord", VARIANT_KEYS["chord"]),
                          ("hive", VARIANT_KEYS["hive"]), ("circos", ["basic"])):
        for variant in words:
            body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
            page = tarnwick._tarn_call("build_" + family, body)
            assert page == "" or (page.startswith("<!DOCTYPE html>") and page.count("</svg>") == 1), (family, variant)
            picture = drawn_part(page)
            assert "</script><" not in picture and "<i>" not in picture and "<b>" not in picture, (family, variant)


def test_empty_requests_give_empty_text():
    for family in ("arc_diagram", "chord", "hive", "circos"):
        assert call("build_" + family, "{}") == ""
    assert call("chord", {"labels": ["a"], "variant": "bipartite"}) == ""



def test_a_ring_with_nothing_flowing_still_names_its_groups():
    page = call("chord", {"labels": ["a", "b"], "matrix": [[0, 0], [0, 0]]})
    picture = drawn_part(page)
    assert picture.count("data-idx=") == 2 and "fill-opacity=" not in picture
    assert ">a</text>" in picture and ">b</text>" in picture
