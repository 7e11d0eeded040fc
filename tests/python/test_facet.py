"""build_facet through the call dispatcher: small multiples of one family,
and the facet rows of the demo and parameter catalogues."""
import html
import json
import re

import pytest

import tarnwick

REQUEST = {"family": "bar", "facet_by": ["b", "a", "b"], "labels": ["x", "y", "z"], "values": [1, 2, 3]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


@pytest.mark.parametrize("name", ["build_facet", "facet", "facet_grid", "facetgrid", "small_multiples"])
def test_every_name_reaches_the_facet_builder(name):
    page = call(name, REQUEST)
    assert re.findall(r'<div class="tw-facet-label">([^<]*)</div>', page) == ["b", "a"]
    assert page.count('<iframe class="tw-facet-frame"') == 2


def test_cells_are_chart_pages_of_their_group():
    page = call("build_facet", {**REQUEST, "title": "T"})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert len(cells) == 2
    first = cells[0].replace("&quot;", '"').replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")
    assert re.findall(r'data-lbl="([^"]*)"', first) == ["x", "z"]
    assert "<title>T \u2014 b</title>" in first


@pytest.mark.parametrize("request_text", ["[]", "not json", '{"family":"nope","facet_by":[1]}', '{"family":"Bar"}'])
def test_unusable_requests_give_an_empty_answer(request_text):
    assert call("build_facet", request_text) == ""


def test_without_facets_the_family_page_itself():
    page = call("build_facet", {"family": "bar", "labels": ["a"], "values": [1]})
    assert page.startswith("<!DOCTYPE html>") and "tw-facet-grid" not in page
    assert 'data-lbl="a"' in page


# ---- catalogue rows ----------------------------------------------------------------

FACET_PARAMS = ["family", "variant", "facet_by", "title", "cols", "cell_width", "cell_height"]


@pytest.mark.parametrize("fn,variant,answer", [
    (tarnwick._required_params_json, "basic", FACET_PARAMS),
    # Variants without a row of their own answer with the basic row.
    (tarnwick._required_params_json, "many_facets", FACET_PARAMS),
    (tarnwick._required_params_json, None, {"basic": FACET_PARAMS}),
    (tarnwick._true_required_params_json, None, {}),
    (tarnwick._true_required_params_json, "basic", []),
])
def test_parameter_lists(fn, variant, answer):
    assert json.loads(fn("facet", variant)) == answer


def demo_request(variant):
    return eval(f"dict({json.loads(tarnwick._params_json('facet', variant))})")  # Python keyword syntax


def cell_pages(page):
    return [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]


def groups_of(request):
    """The rows of each facet, in order of first appearance."""
    rows = {}
    for i, key in enumerate(request["facet_by"]):
        rows.setdefault(key, []).append(i)
    return rows


def histogram_counts(cell):
    return sum(int(n) for n in re.findall(r'data-kv-Count="(\d+)"', cell))


def line_points(cell):
    (points,) = re.findall(r'<polyline data-idx="0" data-pts="([^"]*)"', cell)
    return [float(p) for p in points.split(",")]


# Each demo row as the Python layer sends it: one cell per facet, in order of
# first appearance, each drawing only its own rows with the named family.
@pytest.mark.parametrize("variant,family,cols", [
    ("basic", "histogram", 3),
    ("faceted_histogram", "histogram", 2),
    ("faceted_lineplot", "line", 3),
    ("many_facets", "line", 4),
    ("multiple_conditional_kde", "kde", 2),
    ("three_variable_histogram", "histogram", 2),
])
def test_demo_rows_draw_one_cell_per_facet(variant, family, cols):
    request = demo_request(variant)
    assert request.get("family", "histogram") == family
    page = call("facet", request)
    groups = groups_of(request)
    assert re.findall(r'<div class="tw-facet-label">([^<]*)</div>', page) == list(groups)
    assert f"grid-template-columns:repeat({cols}," in page
    cells = cell_pages(page)
    assert len(cells) == len(groups)
    for cell, (name, rows) in zip(cells, groups.items()):
        assert f"<title>{request['title']} \u2014 {name}</title>" in cell
        if family == "histogram":
            assert histogram_counts(cell) == len(rows)
        elif family == "line":
            assert line_points(cell) == [request["values"][i] for i in rows]
        else:
            # The density cells: one layer per category present in the facet.
            assert "Share (%)" in cell
            names = {request["categories"][i] for i in rows}
            assert len(re.findall(r'<g data-series="\d+" data-idx="\d+">', cell)) == len(names)
    if "color_groups" in request:
        for cell in cells:
            assert set(re.findall(r'data-lbl="([^"]*)"', cell)) == set(request["color_groups"])


def test_heading_keeps_its_escaping():
    # The facet page writes its heading with its own text escaper (quotes as
    # they are); the request's title key leaves it so.
    page = call("build_facet", {**REQUEST, "title": "a&<>\"'"})
    assert '<p class="tw-facet-title tw-ttl">a&amp;&lt;&gt;"\'</p>' in page
    assert "<title>a&amp;&lt;&gt;\"'</title>" in page
