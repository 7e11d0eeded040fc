"""build_facet through the call dispatcher: small multiples of one family."""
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
