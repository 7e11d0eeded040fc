"""Circle packing and Venn diagrams end to end: every variant by key, alias
and language prefix under every call name, the fast call with NumPy arrays,
facets, the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = {
    "circle_pack": ["build_circle_pack", "bubble_pack", "circle_pack", "circle_pack_chart", "circle_packing", "pack",
                    "packed_circles"],
    "venn": ["build_venn", "euler", "overlap", "set_diagram", "venn", "venn_chart", "venn_diagram"],
}

# Labels that are at once hierarchy nodes and commits, with matrix rows.
ROOT = "feat::0::a1::2024-01-02::ann::Root"
DATA = {
    "circle_pack": {
        "labels": [ROOT, "fix::1::b2::2024-01-03::bot::A", "docs::0::c3::2024-01-04::cy::B"],
        "parents": ["", ROOT, ROOT], "values": [0, 40, 30], "categories": ["LEO", "GEO", "LEO"]},
    "venn": {"labels": ["A", "B", "C"], "values": [40, 30, 20]},
}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def marks(page):
    return [a for a in probe(page).find("circle") if "data-idx" in a]


def radii_differ(page):
    return len({m["r"] for m in marks(page)}) > 1


SIGNS = {
    "circle_pack": {
        "basic": lambda p: marks(p) and marks(p)[0].get("fill-opacity") == "0.25",
        "flat": lambda p: marks(p) and marks(p)[0].get("fill-opacity") == "0.75",
        "outlined": lambda p: marks(p) and marks(p)[0].get("stroke-width") == "2",
        "bubble": lambda p: marks(p) and marks(p)[0].get("fill-opacity") == "0.82",
        "leaf_focus": lambda p: marks(p) and marks(p)[0].get("stroke-dasharray") == "3,3",
        "swarm": lambda p: "LINES CHANGED" in p,
        "matrix": lambda p: 'data-legend="matrix"' in p,
    },
    "venn": {
        "basic": lambda p: marks(p)[0].get("fill-opacity") == "0.38" and not radii_differ(p),
        "euler": lambda p: marks(p)[0].get("fill-opacity") == "0.38" and radii_differ(p),
        "filled": lambda p: marks(p)[0].get("fill-opacity") == "0.55",
        "minimal": lambda p: marks(p)[0].get("fill") == "none",
        "exclusive": lambda p: 'mask="url(#vex0)"' in p,
    },
}

WORDS = {
    "circle_pack": [
        ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("Flat", "basic"), ("fr_en_flat", "basic"),
        ("fr_", "basic"), ("nonsense", "basic"),
        ("flat", "flat"), ("single", "flat"), ("packed", "flat"), ("fr_flat", "flat"), ("en-flat", "flat"),
        ("outlined", "outlined"), ("outline", "outlined"), ("stroke", "outlined"),
        ("bubble", "bubble"), ("bubbles", "bubble"), ("plain", "bubble"), ("en_bubble", "bubble"),
        ("leaf_focus", "leaf_focus"), ("leaves", "leaf_focus"), ("leaves_only", "leaf_focus"), ("focus", "leaf_focus"),
        ("swarm", "swarm"), ("commit_swarm", "swarm"), ("commit_history", "swarm"), ("dev_swarm", "swarm"),
        ("orca", "swarm"), ("fr-orca", "swarm"),
        ("matrix", "matrix"), ("grid", "matrix"), ("swarm_matrix", "matrix"), ("category_grid", "matrix"),
        ("space_wars", "matrix"),
    ],
    "venn": [
        ("basic", "basic"), ("default", "basic"), ("classic", "basic"), ("Euler", "basic"), ("xx_thin", "basic"),
        ("en_", "basic"), ("fr_fr_euler", "basic"),
        ("euler", "euler"), ("proportional", "euler"), ("area", "euler"), ("fr_euler", "euler"),
        ("en-proportional", "euler"),
        ("filled", "filled"), ("solid", "filled"), ("opaque", "filled"),
        ("minimal", "minimal"), ("outline", "minimal"), ("thin", "minimal"),
        ("exclusive", "exclusive"), ("unique", "exclusive"), ("distinct", "exclusive"), ("fr-unique", "exclusive"),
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
    for values in (np.array(DATA[family]["values"], float), np.array(DATA[family]["values"], np.int64),
                   np.array(DATA[family]["values"], np.float32)):
        page = tarnwick._tarn_call_fast(family, "Fast", values=values, variant=key, **data)
        assert [v for v, sign in SIGNS[family].items() if sign(page)] == [key]
    facet = call("build_facet", {"family": family, "variant": key, "facet_by": ["p"] * len(DATA[family]["labels"]),
                                 **DATA[family]})
    (cell,) = re.findall(r'srcdoc="([^"]*)"', facet)
    assert [v for v, sign in SIGNS[family].items() if sign(html.unescape(cell))] == [key]


@pytest.mark.parametrize("family,key", KEYS)
def test_values_that_are_not_finite_through_the_fast_call(family, key):
    data = {k: v for k, v in DATA[family].items() if k != "values"}
    values = np.array([np.nan, np.inf, -np.inf])
    page = tarnwick._tarn_call_fast(family, "Odd", values=values, variant=key, **data)
    assert "<title>Odd</title>" in page
    for m in marks(page):
        assert all(re.fullmatch(r"-?\d+\.\d\d", m[a]) for a in ("cx", "cy", "r") if a in m)


@pytest.mark.parametrize("family", list(NAMES))
def test_no_variant_is_basic_and_sizes_default_each_on_their_own(family):
    defaults = {"circle_pack": (700, 700), "venn": (560, 420)}[family]
    page = call(family, DATA[family])
    assert SIGNS[family]["basic"](page)
    svg = probe(page).find("svg")[0]
    assert (svg["width"], svg["height"]) == tuple(map(str, defaults))
    svg = probe(call(family, {**DATA[family], "width": 800})).find("svg")[0]
    assert (svg["width"], svg["height"]) == ("800", str(defaults[1]))


def test_swarm_and_matrix_tooltips_are_built_per_mark():
    swarm = hover_data(call("circle_pack", {**DATA["circle_pack"], "variant": "swarm"}))
    assert swarm[1]["title"] == "A"
    assert swarm[1]["kv"] == [["Type", "Fix"], ["Group", ROOT], ["Day", "2024-01-03"], ["Hash", "b2"],
                              ["Author", "bot"], ["Lines changed", "40"], ["Automated", "yes"]]
    matrix = hover_data(call("circle_pack", {**DATA["circle_pack"], "variant": "matrix", "color_values": [2001.5]}))
    assert matrix[0]["kv"][-2:] == [["Mass", "0 kg"], ["Launch", "2002"]]
    assert [k for k, _ in matrix[1]["kv"]] == ["Region", "Orbit", "Category", "Class", "Mass"]


def test_catalogue_rows():
    catalogue = json.loads(tarnwick._chart_variants_json())
    for family in NAMES:
        assert family in tarnwick._demos()
        assert catalogue[family]["default"] == "basic"
        assert [v["key"] for v in catalogue[family]["variants"]] == list(SIGNS[family])
        demos = json.loads(tarnwick._params_json(family))
        assert sorted(demos) == sorted(SIGNS[family])
        truly = json.loads(tarnwick._true_required_params_json(family))
        required = json.loads(tarnwick._required_params_json(family))
        assert sorted(required) == sorted(SIGNS[family])
        for variant, names in truly.items():
            assert set(names) <= set(required[variant])
    assert catalogue["circle_pack"]["variants"][5] == {
        "key": "swarm", "aliases": ["commit_swarm", "commit_history", "dev_swarm", "orca"]}
    assert catalogue["venn"]["variants"] == [
        {"key": "basic", "aliases": ["default", "classic"]}, {"key": "euler", "aliases": ["proportional", "area"]},
        {"key": "filled", "aliases": ["solid", "opaque"]}, {"key": "minimal", "aliases": ["outline", "thin"]},
        {"key": "exclusive", "aliases": ["unique", "distinct"]}]


@pytest.mark.parametrize("family", list(NAMES))
def test_every_demo_row_draws_marks(family):
    for variant, kwargs in json.loads(tarnwick._params_json(family)).items():
        request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True}})
        page = call(family, {**request, "variant": variant})
        assert 'data-idx="0"' in page, variant


CHAIN = 100_000
BAD = [
    "not json",
    {"labels": [], "values": []},
    {"labels": ["a", "b"], "values": [1]},
    {"labels": ["a", "a", "b"], "parents": ["", "a", "b"], "values": [1, 2, 3]},
    {"labels": ["a", "b"], "parents": ["b", "a"], "values": [1, 2]},
    {"labels": [f"n{i}" for i in range(CHAIN)], "parents": [""] + [f"n{i - 1}" for i in range(1, CHAIN)],
     "values": [1] * CHAIN},
    {"labels": ["r"] + [f"c{i}" for i in range(CHAIN)], "parents": [""] + ["r"] * CHAIN, "values": [1] * (CHAIN + 1)},
    {"labels": ["r", "a", "b"], "parents": ["", "r", "r"], "values": [0, -4, 1e300]},
    {"labels": ["a::b", "x::1::h::d::e::m::more::", "y::1::h::d::e::<script>"], "parents": ["g", "g", "h"],
     "values": [1, 2, 3]},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1, 2], "categories": ["<i>"], "width": 0, "height": -5},
    {"labels": ["r", "a"], "parents": ["", "r"], "values": [1, 2], "width": -2147483648, "height": 2147483647},
    {"labels": ["<b>&\"'</b>", "x\n</script>\u00e9" * 20], "parents": ["", "<b>&\"'</b>"], "values": [1, 2],
     "title": "<script>alert(1)</script>", "categories": ["\u00df", "<o>"], "symbols": ["\u00df", "<s>"]},
]


@pytest.mark.parametrize("family", list(NAMES))
@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_nothing(family, request_):
    for variant in SIGNS[family]:
        req = request_ if isinstance(request_, str) else {**request_, "variant": variant}
        if variant == "bubble" and not isinstance(req, str) and len(req.get("labels", [])) > 20_000:
            continue  # packing time grows with the square of the values: its bound is tested in C++
        page = call(NAMES[family][0], req)
        assert isinstance(page, str)
        assert "<script>alert" not in page and "<b>&" not in page
        # (Pages of 100,000 marks are checked as text: parsing them takes minutes.)
        if len(page) < 1_000_000 and marks(page) and not isinstance(request_, str) and request_.get("title"):
            assert "<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>" in page


def test_title_is_shown_once():
    for family, variants in SIGNS.items():
        for variant in variants:
            page = call(family, {**DATA[family], "variant": variant, "title": "Only once"})
            shown = [t for t in probe(page).texts("text") if t == "Only once"]
            # The flat picture has no heading: the title is the page's alone.
            assert len(shown) == (0 if variant == "flat" else 1), (family, variant)
            assert "<title>Only once</title>" in page
