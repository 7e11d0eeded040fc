"""The correlogram family end to end: every variant by key, alias and language
prefix under every call name, NumPy and pandas matrices through the fast call,
facets, the catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_correlogram", "corr", "correlation_map", "correlation_matrix", "correlogram", "corrplot"]
DATA = {"labels": ["a", "b", "c"], "matrix": [[1, 0.5, -0.2], [0.5, 1, 0.3], [-0.2, 0.3, 1]]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def marks(page, tag):
    return [a for a in probe(page).find(tag) if "data-idx" in a]


def kind(page):
    """Which variant's picture a page shows, from the marks it draws."""
    p = probe(page)
    shapes = {tag: len(marks(page, tag)) for tag in ("circle", "rect", "ellipse", "path")}
    values = len(p.find("text", **{"class": "tw-val"}))
    if len(p.find("rect", width="14")) == 41:
        return "circle_legend"
    if shapes["path"]:
        return "pie_square"
    if shapes["rect"]:
        return "heatmap"
    if shapes["ellipse"]:
        return "ellipse"
    if shapes["circle"] and values:
        return "mixed"
    if shapes["circle"]:
        return "circle"
    return "text" if values else None


VARIANTS = json.loads(tarnwick._chart_variants_json())["correlogram"]["variants"]
WORDS = [(w, row["key"]) for row in VARIANTS for w in [row["key"], *row["aliases"]]]
WORDS += [("fr_mixed", "mixed"), ("en-oval", "ellipse"), ("Mixed", "circle"), ("en-", "circle"),
          ("correlogram", "circle")]


@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word(word, variant):
    assert kind(call("correlogram", {**DATA, "variant": word})) == variant


@pytest.mark.parametrize("name", NAMES)
def test_every_call_name_reaches_the_builder(name):
    assert kind(call(name, DATA)) == "circle"
    assert kind(tarnwick._tarn_call_fast(name, labels=DATA["labels"], matrix=DATA["matrix"], variant="pie")) == \
        "pie_square"


def test_request_keys_of_the_default_variant():
    upper = call("correlogram", {**DATA, "cell_shape": "ellipse", "layout": "upper"})
    assert [e["data-idx"] for e in marks(upper, "ellipse")] == ["1", "2", "5"]
    # The fixed variants ignore them.
    fixed = call("correlogram", {**DATA, "variant": "heatmap", "cell_shape": "ellipse", "layout": "upper"})
    assert len(marks(fixed, "rect")) == 9
    shown = probe(call("correlogram", {**DATA, "show_values": True, "width": 800})).texts(
        "text", **{"class": "tw-val"})
    assert shown == ["1.00", "0.50", "-0.20", "0.50", "1.00", "0.30", "-0.20", "0.30", "1.00"]
    assert probe(call("correlogram", {**DATA, "width": 800})).find("svg", role="group")[0]["width"] == "800"


def test_numpy_correlations_through_the_fast_call():
    x = np.random.default_rng(7).normal(size=(200, 5))
    x[:, 1] = x[:, 0] * 2 + x[:, 1] * 0.1
    page = tarnwick._tarn_call_fast("correlogram", "Returns", labels=list("vwxyz"), matrix=np.corrcoef(x.T),
                                    show_values=True)
    values = probe(page).texts("text", **{"class": "tw-val"})
    assert len(values) == 25 and values[0] == "1.00" and float(values[1]) > 0.99
    assert probe(page).texts("text", **{"class": "tw-ttl"}) == ["Returns"]


def test_pandas_correlations_in_float32():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"p": [1, 2, 3, 4], "q": [2, 1, 4, 3], "r": [4, 3, 2, 1]}, dtype="float32")
    corr = frame.corr()
    page = tarnwick._tarn_call_fast("correlogram", labels=list(corr.columns), matrix=corr.values.astype("float32"),
                                    show_values=True, variant="mixed")
    assert [c["data-idx"] for c in marks(page, "circle")] == ["1", "2", "5"]
    assert probe(page).texts("text", **{"class": "tw-val"}) == ["0.60", "-1.00", "0.60", "-0.60", "-1.00", "-0.60"]
    assert [c["fill"] for c in marks(page, "circle")] == ["#993535", "#598cff", "#355499"]


def test_hover_slots_of_the_request():
    slots = [{"title": f"s{k}", "kv": [["r", "x"]]} for k in range(3)]
    page = call("correlogram", {"labels": ["a", "b"], "matrix": [[1, 0], [0, 1]], "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == ["s0", "s1", "s2"]
    assert len(marks(page, "circle")) == 4  # the fourth cell's tooltip comes from the page script


@pytest.mark.parametrize("variant", [row["key"] for row in VARIANTS])
def test_facets_draw_correlogram_cells(variant):
    page = call("build_facet", {"family": "correlogram", "variant": variant, "facet_by": ["p", "q", "p"], **DATA})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2
    assert all("<svg" in c for c in cells)


def test_catalogue_rows():
    catalogue = json.loads(tarnwick._chart_variants_json())
    family = catalogue["correlogram"]
    assert family["default"] == "circle"
    assert VARIANTS == [
        {"key": "circle", "aliases": ["default", "classic"]}, {"key": "heatmap", "aliases": ["heat", "square"]},
        {"key": "text", "aliases": ["number", "value"]}, {"key": "ellipse", "aliases": ["oval"]},
        {"key": "mixed", "aliases": ["combo", "both"]}, {"key": "pie_square", "aliases": ["pie", "mixed_pie"]},
        {"key": "circle_legend", "aliases": ["legend", "scale"]}]
    keys = [v["key"] for v in VARIANTS]
    demos = json.loads(tarnwick._params_json("correlogram"))
    assert sorted(demos) == sorted(keys)
    assert tarnwick._demo("correlogram") is None
    assert 'variant="pie_square"' in tarnwick._demo("correlogram", "pie_square")
    required = json.loads(tarnwick._required_params_json("correlogram"))
    truly = json.loads(tarnwick._true_required_params_json("correlogram"))
    assert sorted(required) == sorted(keys) == sorted(truly)
    for variant, names in truly.items():
        assert names == ["labels", "matrix"] and set(names) <= set(required[variant])
        assert ("layout" in required[variant]) == (variant == "circle")


BAD = [
    "not json",
    {},
    {"matrix": [[1, 0], [0, 1]]},
    {"labels": ["a", "b", "c"], "matrix": [[1, 0.5], [0.5, 1]]},
    {"labels": ["a", "b"], "matrix": [[1, 0.5, 0.2], [0.5]]},
    {"labels": ["a", "b"], "matrix": [[1, 0.5, 0.2, 0.1, 0.9], [0.5, 1, 3]]},
    {"labels": ["a"], "matrix": [[1]]},
    {"labels": ["a", "b"], "matrix": [[0, 0], [0, 0]]},
    {"labels": ["a", "b"], "matrix": [[1e308, -1e308], [5, -5]]},
    {"labels": ["", ""], "matrix": [[1, 1], [1, 1]]},
    {"labels": ["a", "b"], "matrix": [[1, 0.5], [0.5, 1]], "width": 0, "height": 0},
    {"labels": ["a", "b"], "matrix": [[1, 0.5], [0.5, 1]], "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "matrix": [[1, 0.5], [0.5, 1]], "width": 2147483647, "height": 2147483647},
    {"labels": ["<b>&\"'</b>", "</script><i>"], "matrix": [[1, 0.5], [0.5, 1]], "title": "</script><i>",
     "cell_shape": "<i>", "cell_shape2": "</script>", "layout": "<i>"},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    empty = len(call("correlogram", {"labels": ["a"], "matrix": [[1]]}))
    for row in VARIANTS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": row["key"]})
        page = tarnwick._tarn_call("correlogram", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and page.count("</svg>") == 1), row["key"]
        # Cells, legend bands and the fitting script of names that would run
        # out of the picture, not the sizes.
        assert len(page) < empty + 4 * 800 + 41 * 100 + 5 * 1024
        assert "<b>&" not in page and "<i>" not in page


def test_bare_non_finite_tokens_read_as_zero():
    page = call("correlogram", '{"labels":["a","b"],"matrix":[[Infinity,NaN],[-Infinity,1]]}')
    assert [c["fill"] for c in marks(page, "circle")] == ["#000000", "#000000", "#000000", "#ff5959"]
