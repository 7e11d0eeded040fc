"""Bar charts end to end through _tarn_call: build_bar, build_bar_chart, build_hbar."""
import json
import re

import pytest

import tarnwick
from page_probe import hover_data, probe

DATA = {"labels": ["a", "b"], "values": [1, 2]}


def call(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str)
    return page


def bars(page):
    return [a for t, a, _ in probe(page).tags if t == "rect" and "data-idx" in a]


def test_build_bar_page_contract():
    page = call("build_bar", DATA)
    p = probe(page)
    root = p.find("svg")[0]
    assert root["data-tw"] == "52,36,828,396"
    assert [b["data-idx"] for b in bars(page)] == ["0", "1"]
    assert [b["data-lbl"] for b in bars(page)] == ["a", "b"]
    assert [b["data-v"] for b in bars(page)] == ["1.00", "2.00"]
    assert [b["fill"] for b in bars(page)] == ["#636efa", "#ef553b"]
    assert re.search(r'<div id="twp\d+"', page)
    assert hover_data(page) == []
    assert p.find("rect", **{"class": "tw-bg"})


def test_hover_slots_reach_the_page():
    slots = [{"title": "first", "kv": [["k", "v"]]}, {"title": "second"}]
    page = call("build_bar", {**DATA, "hover_json": json.dumps(slots)})
    data = hover_data(page)
    assert [s["title"] for s in data] == ["first", "second"]
    assert data[0]["kv"] == [["k", "v"]]


HOSTILE = "</script><b>"


@pytest.mark.parametrize("name", ["build_bar", "build_bar_chart", "build_hbar"])
def test_hostile_texts_are_escaped(name):
    request = {
        "title": HOSTILE,
        "labels": [HOSTILE, "ok"],
        "values": [1, 2],
        "x_label": HOSTILE,
        "y_label": HOSTILE,
        "color_groups": [HOSTILE, "g"],
        "legend_position": "top",
        "hover_json": json.dumps([{"title": HOSTILE}]),
    }
    page = call(name, request)
    # The page shell's script and the plot box section of the picture kit in
    # its head, the legend option's call and the label pills' script (the
    # `labels` key runs its chart method after the builder), with the
    # legend's code and the six other sections of the picture kit they need
    # (the ink, the labels, the picture, the bars, the value ticks' texts and
    # the value range), all whole: no caller text closes a script element.
    assert page.count("</script>") == page.count("<script") == 11
    assert "<b>" not in page
    p = probe(page)
    assert [t for t, _, _ in p.tags].count("b") == 0
    assert bars(page)[0]["data-lbl"] == HOSTILE
    assert hover_data(page)[0]["title"] == HOSTILE


@pytest.mark.parametrize(
    "name,height,horizontal,value_labels",
    [
        ("build_bar", "480", False, 0),
        ("bar", "480", False, 0),
        ("build_bar_chart", "480", False, 0),
        ("build_hbar", "500", True, 2),
        ("hbar", "500", True, 2),
    ],
)
def test_builders_and_aliases(name, height, horizontal, value_labels):
    page = call(name, DATA)
    p = probe(page)
    assert p.find("svg")[0]["height"] == height
    assert all((b["x"] == "132") == horizontal for b in bars(page))
    assert len(p.find("text", **{"class": "tw-val"})) == value_labels


@pytest.mark.parametrize(
    "request_extra,order",
    [
        ({"sort_order": "asc"}, ["a", "c", "b"]),
        ({"sort_order": "desc"}, ["b", "c", "a"]),
        ({"sort_order": "alpha_desc"}, ["c", "b", "a"]),
        ({"sort_order": "ASC"}, ["a", "b", "c"]),
        ({}, ["a", "b", "c"]),
    ],
)
def test_sort_order(request_extra, order):
    page = call("build_bar", {"labels": ["a", "b", "c"], "values": [1, 3, 2], **request_extra})
    assert [b["data-lbl"] for b in bars(page)] == order
    assert [b["data-idx"] for b in bars(page)] == ["0", "1", "2"]


def test_variant_horizontal_draws_horizontal_bars():
    page = call("build_bar", {**DATA, "variant": "fr_hbar"})
    assert [b["x"] for b in bars(page)] == ["132", "132"]


def test_palette_and_single_colour():
    page = call("build_bar", {**DATA, "palette": [0x112233, 0x445566]})
    assert [b["fill"] for b in bars(page)] == ["#112233", "#445566"]
    page = call("build_bar", {**DATA, "color_hex": 0x123456})
    assert [b["fill"] for b in bars(page)] == ["#123456", "#123456"]


@pytest.mark.parametrize(
    "request_text",
    ["", "{", "null", "[1,2]", '{"labels":"a","values":[1]}', "[" * 50000, '{"values":[1,2]}'],
)
@pytest.mark.parametrize("name", ["build_bar", "build_bar_chart", "build_hbar"])
def test_unreadable_requests_never_raise(name, request_text):
    page = tarnwick._tarn_call(name, request_text)
    assert isinstance(page, str)
    assert bars(page) == []
