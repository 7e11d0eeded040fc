"""Arc diagrams, chord rings, hive plots, bipartite chords and circos pages in a
real browser: the marks with a record show their tooltip (the request's slot,
or "Point i+1", or the record the page built), ribbons, edges and arrowheads
show none."""
import json

import pytest

from browser_pages import build, point, tip

ARC = {"labels": ["A", "B", "C", "D"], "edges_i": [0, 1, 2], "edges_j": [1, 2, 3], "edges_w": [1, 2, 3]}
CHORD = {"labels": ["A", "B", "C"], "matrix": [[0, 6, 2], [3, 0, 4], [5, 1, 0]]}
HIVE = {"axes": ["x", "y", "z"], "labels": ["a", "b", "c", "d"], "categories": ["x", "x", "y", "z"],
        "values": [0.2, 0.8, 0.5, 0.5], "edges_i": [0, 1, 2], "edges_j": [2, 3, 3]}
BIPARTITE = {"labels": ["Solar", "Wind", "Rail"], "categories": ["Energy", "Energy", "Transport"],
             "axes": ["Jobs", "Air quality"], "edges_i": [0, 1, 2, 2], "edges_j": [0, 0, 1, 0],
             "variant": "bipartite"}
CIRCOS = {"labels": ["p", "q", "r"], "categories": ["Rock", "Rock", "Jazz"], "axes": ["10-19", "20-29"],
          "matrix": [[3, 1], [1, 3], [2, 2]], "series": [[40, 10, 25], [8, 5, 5]],
          "series_names": ["Total Plays", "Total Listeners"], "edges_i": [0, 1], "edges_j": [2, 2]}
SLOTS = json.dumps([{"title": "First"}, {"title": "Second", "kv": [["Share", "40%"]]}])


@pytest.mark.parametrize("name,request_,selector,title,rows", [
    ("build_chord", CHORD, 'path[data-idx="2"]', "Point 3", []),
    ("build_chord", {**CHORD, "hover_json": SLOTS}, 'path[data-idx="1"]', "Second", [["Share", "40%"]]),
    ("build_chord", {**CHORD, "variant": "arc"}, 'path[data-idx="0"]', "Point 1", []),
    ("build_arc_diagram", ARC, 'circle[data-idx="3"]', "Point 4", []),
    ("build_arc_diagram", {**ARC, "hover_json": SLOTS, "variant": "minimal"}, 'circle[data-idx="1"]', "Second",
     [["Share", "40%"]]),
    ("build_hive", HIVE, 'circle[data-idx="2"]', "Point 3", []),
    ("build_hive", {**HIVE, "hover_json": SLOTS, "variant": "curved"}, 'circle[data-idx="0"]', "First", []),
    ("build_chord", BIPARTITE, 'text[data-idx="2"]', "Rail", [["Group", "Transport"]]),
    ("build_chord", BIPARTITE, 'path[data-idx="3"]', "Jobs", [["Linked items", "3"]]),
    ("build_circos", CIRCOS, 'circle[data-idx="5"]', "p", [["Skews Toward", "10-19"],
                                                          ["Age Spread (std dev)", "0.43"],
                                                          ["Co-occurrence Links", "1"]]),
    ("build_circos", CIRCOS, 'path[data-idx="4"]', "Jazz", [["Artists in Cluster", "1"]]),
    ("build_circos", CIRCOS, 'text[data-idx="0"]', "p", [["Cluster", "Rock"]]),
])
def test_hovering_a_mark_shows_its_tooltip(chart, artifacts, name, request_, selector, title, rows):
    page = chart.open(build(name, request_))
    page.mouse.move(*point(page, selector))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)
    chart.settle()
    page.screenshot(path=str(artifacts / f"{name}_{request_.get('variant', 'basic')}_tooltip.png"))


@pytest.mark.parametrize("name,request_,selector,along", [
    ("build_chord", CHORD, "path[fill-opacity]", False),
    ("build_chord", {**CHORD, "variant": "directed"}, "polygon", False),
    ("build_arc_diagram", ARC, 'path[stroke-opacity="0.65"]', True),
    ("build_arc_diagram", {**ARC, "variant": "directed"}, "polygon", False),
    ("build_hive", {**HIVE, "variant": "weighted"}, 'path[stroke-opacity="0.5"]', True),
    ("build_hive", {**HIVE, "variant": "directed"}, "polygon", False),
])
def test_ribbons_edges_and_arrowheads_show_no_tooltip(chart, name, request_, selector, along):
    page = chart.open(build(name, {**request_, "hover_json": SLOTS}))
    assert page.locator(selector).first.get_attribute("data-idx") is None
    page.mouse.move(*point(page, selector, along))
    page.evaluate("() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    assert page.locator("#tw-tip.tw-vis").count() == 0


def test_a_bipartite_link_shows_its_item(chart):
    page = chart.open(build("build_chord", BIPARTITE))
    selector = 'path[stroke-width="1.1"][data-idx="1"]'
    page.mouse.move(*point(page, selector, True))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == ("Wind", [["Group", "Energy"]])
