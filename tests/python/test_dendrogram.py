"""The dendrogram family end to end: every form by key, alias and language
prefix under every call name, the clustering held against SciPy, NumPy arrays
through the fast call, facets, the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest
from scipy.cluster.hierarchy import dendrogram as scipy_dendrogram
from scipy.cluster.hierarchy import fcluster, linkage

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_dendrogram", "dendro", "dendrogram", "hierarchical", "hierarchy", "tree", "tree_diagram"]
DATA = {"labels": ["r", "a", "b", "c"], "parents": ["", "r", "r", "a"]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


def without_page_id(page):
    return re.sub(r"twp\d+", "twp", page)


# What tells each form's page from the others.
SIGNS = {
    "vertical": lambda p: 'font-size="10.00"' in p and re.search(r'd="M[\d.]+,[\d.]+V', p) is not None,
    "horizontal": lambda p: 'text-anchor="start" font-family="Arial,sans-serif" font-size="10.00"' in p,
    "radial": lambda p: 'stroke-dasharray="2,3"' in p,
    "compact": lambda p: 'font-size="8.50"' in p or 'fill-opacity="0.28"' in p,
    "elegant": lambda p: re.search(r'd="M[\d.]+,[\d.]+C', p) is not None,
    "triangular": lambda p: 'stroke-linecap="round"' in p,
    "genealogy": lambda p: 'fill-opacity="0.92"' in p,
    "bloom": lambda p: 'fill="#fff" stroke=' in p,
}

WORDS = [
    ("vertical", "vertical"), ("top", "vertical"), ("default", "vertical"), ("classic", "vertical"),
    ("Radial", "vertical"), ("fr_", "vertical"), ("", "vertical"), ("nothing", "vertical"),
    ("horizontal", "horizontal"), ("left", "horizontal"), ("h", "horizontal"),
    ("radial", "radial"), ("circular", "radial"), ("polar", "radial"), ("fr_radial", "radial"),
    ("en-radial", "radial"), ("compact", "compact"), ("dense", "compact"), ("tight", "compact"),
    ("elegant", "elegant"), ("smooth", "elegant"), ("rounded", "elegant"),
    ("triangular", "triangular"), ("diagonal", "triangular"), ("straight", "triangular"), ("angular", "triangular"),
    ("genealogy", "genealogy"), ("evolution", "genealogy"), ("generative", "genealogy"),
    ("spiral_tree", "genealogy"), ("design_space", "genealogy"), ("en_evolution", "genealogy"),
    ("bloom", "bloom"), ("cluster_bloom", "bloom"), ("petal", "bloom"), ("emotion_map", "bloom"),
    ("constellation", "bloom"), ("fr-petal", "bloom"),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_form_by_every_word_and_name(name, word, variant):
    page = call(name, {**DATA, "variant": word})
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]


def test_defaults_and_sizes():
    page = call("dendrogram", DATA)
    assert SIGNS["vertical"](page) and 'viewBox="0 0 820 480"' in page
    assert 'viewBox="0 0 500 480"' in call("dendrogram", {**DATA, "width": 500})
    assert hover_data(page) == []


@pytest.mark.parametrize("variant", list(SIGNS))
def test_hover_slots_and_size_reach_every_form(variant):
    slots = [{"title": f"node {i}", "kv": [["k", str(i)]]} for i in range(3)]
    page = call("dendrogram", {**DATA, "variant": variant, "width": 640, "height": 400,
                               "hover_json": json.dumps(slots)})
    assert 'viewBox="0 0 640 400"' in page
    assert hover_data(page) == [{"title": s["title"], "kv": s["kv"]} for s in slots]
    assert sorted({c["data-idx"] for c in probe(page).find("circle") if "data-idx" in c}) == ["0", "1", "2", "3"]


def blobs(n, seed):
    rng = np.random.default_rng(seed)
    centres = [(0, 0), (6, 6), (0, 6), (6, 0)]
    return np.concatenate([rng.normal(c, 0.8, (n // 4, 2)) for c in centres])


@pytest.mark.parametrize("n,k,seed", [(9, 3, 0), (24, 4, 1), (60, 3, 2), (101, 5, 3)])
def test_clustering_agrees_with_scipy(n, k, seed):
    x = blobs(n, seed)[:n] if n % 4 == 0 else np.random.default_rng(seed).normal(0, 3, (n, 3))
    z = linkage(x, "average")
    # A very tall picture turns every height into a position precise to about 1e-11.
    height = 2_000_000_000
    page = tarnwick._tarn_call_fast("dendrogram", "", labels=[f"p{i}" for i in range(n)], matrix=x, k=k,
                                    height=height, show_values=False)
    circles = {int(c["data-idx"]): c for c in probe(page).find("circle") if "data-idx" in c}
    leaves = sorted(range(n), key=lambda i: float(circles[i]["cx"]))
    assert leaves == scipy_dendrogram(z, no_plot=True)["leaves"]
    top = z[-1, 2]
    ys = [float(circles[i]["cy"]) for i in range(n, 2 * n - 1)]
    heights = [top * (1 - (y - 32) / (height - 80)) for y in ys]
    assert np.allclose(heights, z[:, 2], rtol=0, atol=1e-9)
    # The colour groups are SciPy's K clusters (as a partition: numbers differ).
    colours = [circles[i]["fill"] for i in range(n)]
    groups = fcluster(z, k, "maxclust")
    assert len(set(colours)) == len(set(groups)) == k
    assert len(set(zip(colours, groups))) == k


def test_numpy_matrix_draws_the_same_picture_as_lists():
    x = blobs(12, 7)
    labels = [f"s{i}" for i in range(12)]
    for variant in SIGNS:
        lists = tarnwick._tarn_call_fast("dendrogram", "T", labels=labels, matrix=x.tolist(), variant=variant)
        arrays = tarnwick._tarn_call_fast("dendrogram", "T", labels=labels, matrix=x, variant=variant)
        assert without_page_id(arrays) == without_page_id(lists) and "<title>T</title>" in arrays
        assert SIGNS[variant](arrays)
    for name in NAMES:
        page = tarnwick._tarn_call_fast(name, "T", labels=labels, matrix=x, variant="radial")
        assert [v for v, sign in SIGNS.items() if sign(page)] == ["radial"], name


@pytest.mark.parametrize("variant", list(SIGNS))
def test_facets_draw_dendrogram_cells(variant):
    cell = {"labels": ["r", "a", "b"], "parents": ["", "r", "r"]}
    page = call("build_facet", {"family": "dendrogram", "variant": variant, "facet_by": ["p"] * 3 + ["q"] * 3,
                                **{key: values * 2 for key, values in cell.items()}})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2
    for c in cells:
        assert [v for v, sign in SIGNS.items() if sign(c)] == [variant]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["dendrogram"]
    assert family["default"] == "vertical"
    assert [v["key"] for v in family["variants"]] == list(SIGNS)
    assert family["variants"][6] == {"key": "genealogy", "aliases": ["evolution", "generative", "spiral_tree",
                                                                     "design_space"]}
    assert "dendrogram" in tarnwick._demos()
    assert sorted(json.loads(tarnwick._params_json("dendrogram"))) == sorted(SIGNS)
    required = json.loads(tarnwick._required_params_json("dendrogram"))
    truly = json.loads(tarnwick._true_required_params_json("dendrogram"))
    assert sorted(required) == sorted(truly) == sorted(SIGNS)
    assert required["vertical"] == ["pal", "matrix", "labels", "clusters", "parents", "title", "w", "h",
                                    "stroke_width", "show_values", "hj"]
    assert required["bloom"] == ["w", "h", "stroke_width", "show_values", "hj", "pal", "matrix", "labels",
                                 "clusters", "parents", "title"]
    for variant, names in truly.items():
        assert names == ["matrix", "labels", "parents"]
        assert set(names) <= set(required[variant])


@pytest.mark.parametrize("variant", list(SIGNS))
def test_every_demo_renders_its_form(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('dendrogram', variant))})")
    page = tarnwick._tarn_call_fast("dendrogram", "Demo", **kwargs)
    assert [v for v, sign in SIGNS.items() if sign(page)] == [variant]
    sizes = {"genealogy": 792, "bloom": 58, "radial": 12}
    leaves = sizes.get(variant, 9)
    nodes = leaves if variant in ("genealogy", "bloom") else 2 * leaves - 1
    if variant != "compact":
        assert len({c["data-idx"] for c in probe(page).find("circle") if "data-idx" in c}) == nodes
    assert tarnwick._demo("dendrogram", variant).startswith("import tarnwick as tw\n\nc = tw.dendrogram(\n")


BAD = [
    "not json",
    {},
    {"labels": ["a", "b"]},
    {"parents": ["", "a"]},
    {"matrix": [[1, 2], [3, 4]]},
    {"labels": ["a", "b", "c"], "matrix": [[1, 2], [3, 4]]},
    {"labels": ["a"], "matrix": [[1, 2], [3, 4], [5, 6]]},
    {"labels": ["a", "b", "c"], "matrix": [[1, 2, 3], [], [4]]},
    {"labels": ["a", "b"], "matrix": [[], []]},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": 0},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": 1},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": 3},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": 18446744073709551615},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": -1},
    {"labels": ["a", "b", "c"], "matrix": [[1], [2], [3]], "k": 1.5},
    {"labels": list("abcdef"), "matrix": [[7, 7]] * 6},
    {"labels": list("abcd"), "matrix": [[1e308, -1e308], [-1e308, 1e308], [0, 0], [1e308, 1e308]]},
    {"labels": list("abcd"), "parents": ["", "zz", "", "q"]},
    {"labels": list("abcd"), "parents": ["", "", "", ""]},
    {"labels": ["a", "a", "b"], "parents": ["", "", "a"]},
    {"labels": ["a", "b"], "parents": ["a", "b"]},
    {"labels": ["a", "b", "c"], "parents": ["c", "a", "b"]},
    {"labels": ["a", "b", "c", "d"], "parents": ["b", "a", "b", "c"]},
    {"labels": ["a", "b"], "parents": ["", "a"], "width": 0, "height": 0},
    {"labels": ["a", "b"], "parents": ["", "a"], "width": -50, "height": -2147483648},
    {"labels": ["a", "b"], "parents": ["", "a"], "width": 2147483647, "height": 2147483647},
    {"labels": ["a", "b"], "parents": ["", "a"], "width": 2147483648},
    {"labels": ["a", "b"], "parents": ["", "a"], "stroke_width": -3},
    {"labels": ["a", "b"], "parents": ["", "a"], "stroke_width": 1e300},
    {"labels": ["a", "b"], "parents": ["", "a"], "hover_json": "not json"},
    {"labels": ["a", "b"], "parents": ["", "a"], "hover_json": "{\"title\":1}"},
    {"labels": ["a", "b"], "parents": ["", "a"], "hover_json": json.dumps([{"title": "x"}] * 9)},
    {"labels": ["<b>&\"'", "\u00e9" * 300], "parents": ["", "<b>&\"'"], "title": "<i>\u00e9</i>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in SIGNS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("dendrogram", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)
        assert "<b>" not in page and "<i>\u00e9" not in page


def test_unreadable_k_or_width_draws_with_defaults(capfd):
    for bad in ({"k": -1}, {"k": 2.5}, {"width": 2147483648}, {"labels": "ab"}, {"parents": ["", "r", 5, "a"]}):
        assert call("dendrogram", {**DATA, **bad}) == ""
        assert capfd.readouterr() == ("", "")  # nothing printed


def test_an_empty_result_takes_no_page_id():
    first = call("dendrogram", DATA)
    for request in ("{", {"labels": ["a"]}, {"parents": [""]}, {"matrix": [[1]]}, {"labels": [], "matrix": [[1]]}):
        for variant in SIGNS:
            body = request if isinstance(request, str) else {**request, "variant": variant}
            assert call("dendrogram", body) == ""
    second = call("dendrogram", {**DATA, "variant": "bloom"})
    assert page_id(second) == page_id(first) + 1


def test_cycles_and_deep_chains_draw():
    n = 20000
    chain = {"labels": [str(i) for i in range(n)], "parents": [""] + [str(i) for i in range(n - 1)]}
    star = {"labels": [str(i) for i in range(n)], "parents": [""] + ["0"] * (n - 1)}
    for variant in SIGNS:
        for data in (chain, star):
            page = call("dendrogram", {**data, "variant": variant, "show_values": False})
            assert page.count("data-idx=") >= (3 if variant == "compact" else n)
        # Parent names in a cycle: no root. The bloom, which grows from roots,
        # draws nothing; the other forms draw every node.
        cycle = call("dendrogram", {"labels": ["a", "b", "c"], "parents": ["b", "a", "a"], "variant": variant})
        drawn = [c["data-idx"] for c in probe(cycle).find("circle") if "data-idx" in c]
        assert drawn == ([] if variant == "bloom" else ["0", "1", "2"])
