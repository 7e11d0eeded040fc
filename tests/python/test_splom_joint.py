"""The scatter-plot matrix and the joint plot end to end: names, aliases and
variants, the catalogue rows, NumPy data through the fast call, facets of
matrices, the composed joint page and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import probe

SPLOM_NAMES = ["build_splom", "splom", "splom_chart", "pairplot", "scatter_matrix", "scatterplot_matrix"]
JOINT_NAMES = ["build_joint", "joint", "joint_plot", "jointplot", "bivariate"]
AXES = ["a", "b", "c"]
ROWS = [[1, 2, 9], [2, 4, 7], [3, 5, 8], [4, 9, 1]]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def frames(page):
    return [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]


SPLOM_SIGNS = {
    "basic": lambda p: 'fill-opacity="0.55"/>' in p and "<rect data-idx" not in p,
    "correlation": lambda p: 'fill="#1f2937"' in p and "<rect data-idx" in p,
    "density": lambda p: 'stroke="none"' in p,
    "regression": lambda p: "<line " in p and 'stroke-width="1.6"' in p,
}
SPLOM_WORDS = [("basic", "basic"), ("dots", "basic"), ("Heat", "basic"), ("corr", "correlation"),
               ("heat", "correlation"), ("shaded", "correlation"), ("alpha", "density"), ("cloud", "density"),
               ("lm", "regression"), ("fr_fit", "regression"), ("en-trend", "regression")]


@pytest.mark.parametrize("name", SPLOM_NAMES)
@pytest.mark.parametrize("word,variant", SPLOM_WORDS)
def test_splom_variants_by_word_and_name(name, word, variant):
    page = call(name, {"axes": AXES, "series": ROWS, "variant": word})
    assert [v for v, sign in SPLOM_SIGNS.items() if sign(page)] == [variant]


def test_splom_fast_call_and_correlations():
    data = np.array(ROWS, dtype=np.float32)
    page = tarnwick._tarn_call_fast("splom", axes=AXES, series=data.tolist(), variant="corr")
    cellsr = probe(page).find("rect")
    cells = [c for c in cellsr if "data-idx" in c]
    assert [c["data-idx"] for c in cells] == ["1", "2", "3", "5", "6", "7"]
    by_idx = {c["data-idx"]: c["data-y"] for c in cells}
    r = np.corrcoef(np.array(ROWS, dtype=float).T)
    assert by_idx["1"] == by_idx["3"] == f"{r[0, 1]:.2f}"
    assert by_idx["5"] == by_idx["7"] == f"{r[1, 2]:.2f}"


def test_splom_empty_and_bad_input():
    for request in ("not json", {}, {"axes": ["a"], "series": [[1]]}, {"axes": AXES, "series": [[1, 2]]},
                    {"axes": AXES, "series": []}):
        assert call("splom", request) == ""
    hundred = [f"d{i}" for i in range(100)]
    page = call("splom", {"axes": hundred, "series": [list(range(100)), list(range(100, 0, -1)), [5] * 99]})
    assert page.count("<circle") == 2 * (100 * 100 - 100)
    page = call("splom", {"axes": ["<b>", "x"], "series": [[1, 1], [1, 1]], "title": "</script>",
                          "height": 2147483647, "point_size": -3})
    assert ">&lt;b&gt;</text>" in page and "<title>&lt;/script&gt;</title>" in page
    # A picture too narrow for its names cuts them to one byte, escaped whole.
    page = call("splom", {"axes": ["<b>", "x"], "series": [[1, 1]], "width": -5})
    assert ">&lt;</text>" in page


def test_splom_page_too_large_for_memory_raises():
    names = [str(i) for i in range(30000)]
    with pytest.raises(MemoryError):
        call("splom", {"axes": names, "series": [[1.0] * 30000]})


def test_splom_facets_draw_matrices():
    page = call("build_facet", {"family": "splom", "facet_by": ["p", "p", "q", "q"], "axes": AXES,
                                "series": ROWS})
    cells = frames(page)
    assert len(cells) == 2 and all(SPLOM_SIGNS["basic"](c) for c in cells)


def test_catalogue_rows():
    families = json.loads(tarnwick._chart_variants_json())
    assert [v["key"] for v in families["splom"]["variants"]] == list(SPLOM_SIGNS)
    joint = families["joint"]
    assert joint["default"] == "basic"
    assert joint["variants"] == [{"key": k, "aliases": []} for k in
                                 ["basic", "hexbin_kde", "hexbin_outlined_kde", "kde_histogram", "layered_bivariate",
                                  "scatter_bar"]]
    assert sorted(json.loads(tarnwick._params_json("splom"))) == sorted(SPLOM_SIGNS)
    assert len(json.loads(tarnwick._params_json("joint"))) == 6


@pytest.mark.parametrize("variant", list(SPLOM_SIGNS))
def test_every_splom_demo_renders(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('splom', variant))})")
    page = tarnwick._tarn_call_fast("splom", "Demo", variant=variant, **kwargs)
    assert [v for v, sign in SPLOM_SIGNS.items() if sign(page)] == [variant]


@pytest.mark.parametrize("name", JOINT_NAMES)
def test_joint_by_every_name(name):
    page = call(name, {"x": [1, 2, 3, 4], "y": [2, 1, 4, 3], "title": "J"})
    assert page.startswith("<!DOCTYPE html>") and len(frames(page)) == 3
    centre = frames(page)[1]
    assert "twhb" in centre and "data-idx" in centre


@pytest.mark.parametrize("key", ["basic", "hexbin_kde", "hexbin_outlined_kde", "kde_histogram", "layered_bivariate",
                                 "scatter_bar"])
def test_every_joint_demo_renders_three_panels(key):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('joint', key))})")
    page = tarnwick._tarn_call_fast("joint", "Demo", **kwargs)
    panels = frames(page)
    assert len(panels) == 3 and all("</svg>" in p for p in panels), key


def test_joint_fast_call_with_arrays():
    x = np.linspace(0, 1, 50, dtype=np.float32)
    page = tarnwick._tarn_call_fast("jointplot", x=x, y=x * 2, marginal="none")
    assert len(frames(page)) == 1


BAD_JOINT = ["[1]", "nope", {"variant": "basic"}, {"variant": "nothing"}, {"variant": 5},
             {"width": "wide", "height": 1.5, "bins": -3, "x": "no", "y": [None, "a"]},
             {"marginal": "NONE"}, {"marginal": "none"}, {"width": 10 ** 30}, {"variant": "joint"},
             {"variant": "joint", "panel_variant": "joint"}, {"title": "</script><script>x</script>"}]


@pytest.mark.parametrize("request_", BAD_JOINT, ids=range(len(BAD_JOINT)))
def test_joint_bad_input(request_):
    page = call("joint", request_)
    assert page == "" or page.startswith("<!DOCTYPE html>")
    assert "<script>x" not in page


def test_joint_heading_keeps_its_escaping():
    # The request's title is the one the heading shows: the title key leaves the
    # heading as the builder escaped it, quotes included, and so does the title
    # method given the same text.
    page = call("build_joint", {"title": "a&<>\"'", "x": [1, 2, 3], "y": [3, 1, 2]})
    heading = '<p class="tw-joint-title tw-ttl">a&amp;&lt;&gt;&quot;&#39;</p>'
    assert heading in page and "<title>a&amp;&lt;&gt;&quot;&#39;</title>" in page
    assert heading in tarnwick.Chart(page).title("a&<>\"'").html
    assert '<p class="tw-joint-title tw-ttl">b&amp;"</p>' in tarnwick.Chart(page).title('b&"').html
