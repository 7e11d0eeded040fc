"""The three hierarchy families end to end: icicles, treemaps and sunbursts,
every variant by key, alias and language prefix under every call name, the
lean icicle page of the fast call, NumPy arrays, facets, the catalogue rows
and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = {
    "icicle": ["build_icicle", "icicle", "icicle_chart", "icicle_family", "icicles"],
    "treemap": ["build_treemap", "treemap", "treemap_chart", "treemap_family", "treemap_unified", "treemaps"],
    "sunburst": ["build_sunburst", "sunburst", "sunburst_chart", "sunburst_family", "sunburst_unified", "sunbursts"],
}

# One request per family that every variant can draw.
DATA = {
    "icicle": {"labels": ["Company", "Eng", "Sales", "Web", "API"], "parents": ["", "Company", "Company", "Eng", "Eng"],
               "values": [0, 0, 15, 9, 10], "title": "T"},
    "treemap": {"labels": list("ABCDEFG"), "values": [40, 25, 20, 10, 5, 8, 12], "parents": ["g"] * 7,
                "comparisons": [34, 27, 15, 12, 4, 10, 9], "categories": ["x", "y"] * 3 + ["x"]},
    "sunburst": {"labels": ["Root", "A", "B", "A1", "A2", "B1", "B2"], "parents": ["", "Root", "Root", "A", "A", "B", "B"],
                 "values": [0, 40, 30, 20, 20, 15, 15]},
}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def first(page, tag):
    marks = probe(page).find(tag)
    marked = [m for m in marks if "data-idx" in m]
    return marked[0] if marked else {}


def levels_run(page, axis):
    """Whether the icicle's second level lies beyond the first along `axis`."""
    cells = {m["data-idx"]: m for m in probe(page).find("rect") if "data-idx" in m}
    return "1" in cells and float(cells["1"][axis]) > float(cells["0"][axis])


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


# What tells each variant's page from the others.
SIGNS = {
    "icicle": {
        "basic": lambda p: first(p, "rect").get("stroke") == "#fff" and levels_run(p, "y")
        and first(p, "rect").get("fill") == "#636efa",
        "gapped": lambda p: first(p, "rect").get("rx") == "3",
        "horizontal": lambda p: first(p, "rect").get("stroke") == "#fff" and levels_run(p, "x"),
        "radial": lambda p: "data-path" in first(p, "path"),
        "rank": lambda p: first(p, "rect").get("fill") == "#ef4444",
    },
    "treemap": {
        "basic": lambda p: first(p, "rect").get("rx") == "4" and not probe(p).find("rect", **{"class": "tw-val"}),
        "flat": lambda p: "data-lbl" in first(p, "rect") and "rx" not in first(p, "rect"),
        "outlined": lambda p: first(p, "rect").get("fill-opacity") == "0.18",
        "gapped": lambda p: first(p, "rect").get("rx") == "6",
        "nested": lambda p: first(p, "rect").get("stroke-width") == "1.5" and "fill-opacity" not in first(p, "rect"),
        "heat": lambda p: first(p, "rect").get("stroke") == "#0f172a",
        "mono": lambda p: first(p, "rect").get("fill-opacity") == "0.95",
        "trend": lambda p: first(p, "rect").get("rx") == "4" and bool(probe(p).find("rect", **{"class": "tw-val"})),
        "voronoi": lambda p: 'data-legend="voronoi"' in p,
    },
    "sunburst": {
        "basic": lambda p: first(p, "path").get("opacity") == "0.92" and first(p, "path").get("stroke-width") == "0.8",
        "donut": lambda p: ">TOTAL<" in p,
        "outlined": lambda p: first(p, "path").get("fill-opacity") == "0.6",
        "gapped": lambda p: first(p, "path").get("opacity") == "0.95" and "stroke" not in first(p, "path"),
        "depth_fade": lambda p: first(p, "path").get("opacity") == "1.00",
        "mono": lambda p: first(p, "path").get("opacity") == "0.95" and "stroke" in first(p, "path"),
        "zoomable": lambda p: 'id="tw-z"' in p,
    },
}

# Every key and alias, a few behind language prefixes, and words that match nothing.
WORDS = {
    "icicle": [
        ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("layers", "basic"), ("fr-layers", "basic"),
        ("fr_", "basic"), ("Basic", "basic"), ("xx_gapped", "basic"),
        ("gapped", "gapped"), ("spaced", "gapped"), ("isolated", "gapped"), ("en_padded", "gapped"),
        ("horizontal", "horizontal"), ("h", "horizontal"), ("sideways", "horizontal"), ("left_to_right", "horizontal"),
        ("radial", "radial"), ("sunburst", "radial"), ("polar", "radial"), ("mandala", "radial"),
        ("rank", "rank"), ("percentile", "rank"), ("peer_rank", "rank"), ("standing", "rank"), ("fr-rank", "rank"),
    ],
    "treemap": [
        ("basic", "basic"), ("default", "basic"), ("fr_basic", "basic"), ("en-classic", "basic"), ("rounded", "basic"),
        ("fr_", "basic"), ("Flat", "basic"), ("xx_flat", "basic"),
        ("flat", "flat"), ("mosaic", "flat"), ("edge", "flat"), ("tiled", "flat"), ("en_flat", "flat"),
        ("outlined", "outlined"), ("outline", "outlined"), ("stroke", "outlined"), ("wireframe", "outlined"),
        ("gapped", "gapped"), ("spaced", "gapped"), ("isolated", "gapped"), ("padded", "gapped"),
        ("nested", "nested"), ("grouped", "nested"), ("framed", "nested"), ("parent", "nested"),
        ("heat", "heat"), ("ramp", "heat"), ("magnitude", "heat"), ("intensity", "heat"),
        ("mono", "mono"), ("monochrome", "mono"), ("single", "mono"), ("uniform", "mono"),
        ("trend", "trend"), ("change", "trend"), ("delta", "trend"), ("yoy", "trend"),
        ("voronoi", "voronoi"), ("voronoi_treemap", "voronoi"), ("organic", "voronoi"), ("polygon_treemap", "voronoi"),
        ("power_diagram", "voronoi"),
    ],
    "sunburst": [
        ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("ring", "basic"), ("Donut", "basic"),
        ("donut", "donut"), ("hole", "donut"), ("ring_hole", "donut"), ("donut_ring", "donut"), ("fr_donut", "donut"),
        ("outlined", "outlined"), ("outline", "outlined"), ("stroke", "outlined"), ("wireframe", "outlined"),
        ("gapped", "gapped"), ("spaced", "gapped"), ("isolated", "gapped"), ("petals", "gapped"),
        ("depth_fade", "depth_fade"), ("fade", "depth_fade"), ("fading", "depth_fade"), ("depth", "depth_fade"),
        ("mono", "mono"), ("monochrome", "mono"), ("single", "mono"), ("uniform", "mono"),
        ("zoomable", "zoomable"), ("zoom", "zoomable"), ("animated", "zoomable"), ("interactive", "zoomable"),
        ("drill", "zoomable"), ("en-drill", "zoomable"),
    ],
}

CASES = [(family, name, word, variant) for family in NAMES for name in NAMES[family]
         for word, variant in WORDS[family]]


@pytest.mark.parametrize("family,name,word,variant", CASES)
def test_every_variant_by_every_word_and_name(family, name, word, variant):
    page = call(name, {**DATA[family], "variant": word})
    assert [v for v, sign in SIGNS[family].items() if sign(page)] == [variant]


KEYS = [(family, key) for family in NAMES for key in SIGNS[family]]


@pytest.mark.parametrize("family,key", KEYS)
def test_every_variant_through_the_fast_call_and_facets(family, key):
    data = {k: v for k, v in DATA[family].items() if k != "values"}
    page = tarnwick._tarn_call_fast(family, data.pop("title", ""), values=np.array(DATA[family]["values"], float),
                                    variant=key, **data)
    assert [v for v, sign in SIGNS[family].items() if sign(page)] == [key]
    facet = call("build_facet", {"family": family, "variant": key, "facet_by": ["p"] * len(DATA[family]["labels"]),
                                 **DATA[family]})
    (cell,) = re.findall(r'srcdoc="([^"]*)"', facet)
    assert [v for v, sign in SIGNS[family].items() if sign(html.unescape(cell))] == [key]


@pytest.mark.parametrize("family", list(NAMES))
def test_no_variant_is_basic_and_sizes_default_each_on_its_own(family):
    defaults = {"icicle": (760, 520), "treemap": (1100, 520), "sunburst": (700, 700)}[family]
    page = call(family, DATA[family])
    assert SIGNS[family]["basic"](page)
    svg = probe(page).find("svg")[0]
    assert (svg["width"], svg["height"]) == tuple(map(str, defaults))
    svg = probe(call(family, {**DATA[family], "width": 800})).find("svg")[0]
    assert (svg["width"], svg["height"]) == ("800", str(defaults[1]))


def hierarchy(n):
    labels = [f"n{i}" for i in range(n)]
    parents = [""] + [f"n{(i - 1) // 3}" for i in range(1, n)]
    return labels, parents


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64])
def test_fast_call_gives_the_lean_icicle_page_above_500_values(dtype):
    labels, parents = hierarchy(501)
    page = tarnwick._tarn_call_fast("icicle", "Big", labels=labels, parents=parents,
                                    values=np.arange(501, dtype=dtype))
    cells = probe(page).find("rect", **{"class": "cell"})
    assert cells and set(cells[0]) == {"class", "data-idx", "x", "y", "width", "height", "fill", "stroke",
                                       "stroke-width"}
    assert re.search(r"window\['tw_apply_\d+'\]\(Array\.from", page) and "data-path" not in page
    small = tarnwick._tarn_call_fast("icicle", "Small", labels=labels[:500], parents=parents[:500],
                                     values=np.arange(500, dtype=dtype))
    assert "data-path" in small and 'class="cell"' not in small
    # Parents shorter than the values: the request route draws the page.
    short = tarnwick._tarn_call_fast("icicle", labels=labels, parents=parents[:500], values=np.arange(501.0))
    assert 'class="cell"' not in short and "data-path" in short


@pytest.mark.parametrize("family", ["treemap", "sunburst"])
def test_fast_call_reads_numpy_arrays_for_the_other_families(family):
    labels, parents = hierarchy(600)
    page = tarnwick._tarn_call_fast(family, "Arrays", labels=labels, parents=parents,
                                    values=np.linspace(1, 2, 600, dtype=np.float32))
    assert "<title>Arrays</title>" in page and len(probe(page).find("path" if family == "sunburst" else "rect")) > 100


@pytest.mark.parametrize("family", list(NAMES))
def test_facets_draw_hierarchy_cells(family):
    request = {"family": family, "facet_by": ["p", "p", "p", "p", "p", "p", "p"][:len(DATA[family]["labels"])],
               **DATA[family]}
    cells = re.findall(r'srcdoc="([^"]*)"', call("build_facet", request))
    assert len(cells) == 1 and "data-idx=&quot;0&quot;" in cells[0]


def test_catalogue_rows():
    catalogue = json.loads(tarnwick._chart_variants_json())
    assert "icicle" in tarnwick._demos() and "treemap" in tarnwick._demos() and "sunburst" in tarnwick._demos()
    for family in NAMES:
        assert catalogue[family]["default"] == "basic"
        assert [v["key"] for v in catalogue[family]["variants"]] == list(SIGNS[family])
        demos = json.loads(tarnwick._params_json(family))
        assert sorted(demos) == sorted(SIGNS[family])
        truly = json.loads(tarnwick._true_required_params_json(family))
        required = json.loads(tarnwick._required_params_json(family))
        assert sorted(required) == sorted(SIGNS[family])
        for variant, names in truly.items():
            assert set(names) <= set(required[variant])
    assert catalogue["treemap"]["variants"][8] == {
        "key": "voronoi", "aliases": ["voronoi_treemap", "organic", "polygon_treemap", "power_diagram"]}
    assert catalogue["sunburst"]["variants"][6]["aliases"] == ["zoom", "animated", "interactive", "drill"]


@pytest.mark.parametrize("family", list(NAMES))
def test_every_demo_row_draws_marks(family):
    for variant, kwargs in json.loads(tarnwick._params_json(family)).items():
        request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True}})
        page = call(family, {**request, "variant": variant})
        assert 'data-idx="0"' in page or (variant == "zoomable" and 'id="tw-z"' in page), variant


CHAIN = 100_000
BAD = [
    "not json",
    {"labels": ["a", "b"], "values": [1, 2]},
    {"labels": ["a", "b"], "parents": ["b", "a"], "values": [1, 2]},
    {"labels": ["a", "a", "b"], "parents": ["", "a", "b"], "values": [1, 2, 3]},
    {"labels": ["r", "a", "b"], "parents": ["", "r", "zz"], "values": [float("nan"), -4, 0]},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [0, 0]},
    {"labels": ["r", "a", "b"], "parents": ["", "r"], "values": [1, 2, 3, 4]},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1, 2], "categories": ["c"], "variant": "voronoi"},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1, 2], "width": 1, "height": 1},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1, 2], "width": -2147483648, "height": -2147483648},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1e308, 1e308], "comparisons": [1e-308, 0]},
    {"labels": ["<b>&\"'</b>", "x\n</script>\u00e9" * 20], "parents": ["", "<b>&\"'</b>"], "values": [1, 2]},
    {"labels": [f"n{i}" for i in range(200)], "parents": [""] + [f"n{i - 1}" for i in range(1, 200)],
     "values": [1] * 200, "width": 60, "height": 50},
]


@pytest.mark.parametrize("family", list(NAMES))
@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(family, request_):
    variants = [request_["variant"]] if isinstance(request_, dict) and "variant" in request_ else list(SIGNS[family])
    for variant in variants:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call(family, body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


@pytest.mark.parametrize("family,variant", [("icicle", "basic"), ("icicle", "rank"), ("icicle", "radial"),
                                            ("sunburst", "basic"), ("sunburst", "zoomable"),
                                            ("treemap", "nested")])
def test_a_hundred_thousand_level_chain_is_drawn_in_bounded_work(family, variant):
    labels = [f"n{i}" for i in range(CHAIN)]
    parents = [""] + labels[:-1]
    page = call(family, {"labels": labels, "parents": parents, "values": [1] * CHAIN, "variant": variant})
    assert page.startswith("<!DOCTYPE html>") and len(page) < 200_000_000


def test_an_empty_result_takes_no_page_id():
    first_page = call("icicle", DATA["icicle"])
    for family in NAMES:
        for request in ("{", {"labels": ["a"]}, {"labels": ["a"], "parents": ["a"], "values": [-1]}):
            assert call(family, request) == ""
    second = call("sunburst", DATA["sunburst"])
    assert page_id(second) == page_id(first_page) + 1


def test_markup_in_labels_is_escaped_and_hover_slots_reach_the_page():
    name = "<b>" + "\u00e9" * 30
    hover = json.dumps([{"title": "slot"}])
    for family in NAMES:
        page = call(family, {"labels": [name, "x"], "parents": ["", name], "values": [1, 2], "hover_json": hover})
        assert "<b>\u00e9" not in page and "&lt;b&gt;" in page
        assert [slot["title"] for slot in hover_data(page)] == ["slot"]


def test_keyword_lists_of_texts_stay_texts_through_the_fast_call():
    class Weight(str):
        def __float__(self):
            return 2.0

    page = tarnwick._tarn_call_fast("treemap", labels=["a", "b"], values=[1, 2], parents=["1.5", "\u00e9<"],
                                    comparisons=[Weight("w"), 1], variant="trend")
    assert [t["data-kv-group"] for t in probe(page).find("rect") if "data-kv-group" in t] == ["1.5", "\u00e9<"]
    # A text type of its own with a number form still counts as that number.
    assert probe(page).texts("text", **{"class": "tw-val"})[0] == "\u25bc 50.0%"


def test_one_missing_value_on_the_lean_icicle_page():
    n = 700
    labels = ["root"] + [f"n{i}" for i in range(1, n)]
    parents = [""] + ["root"] * (n - 1)
    values = np.ones(n)
    values[3] = np.nan
    page = tarnwick._tarn_call_fast("build_icicle", "", labels=labels, parents=parents, values=values)
    cells = probe(page).find("rect", **{"class": "cell"})
    # Every node but the missing one has its cell, each within the picture.
    assert len(cells) == n - 1 and "3" not in {c["data-idx"] for c in cells}
    assert all(0 <= float(c["x"]) <= 900 and float(c["width"]) < 900 for c in cells)
