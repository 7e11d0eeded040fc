"""The bar family's own variants end to end through _tarn_call("build_bar", ...):
distribution, diverging, pictogram and population pyramid, and the deluxe and
prism pages chosen by the chart theme."""
import json
import re

import pytest

import tarnwick
from page_probe import hover_data, probe


def build(request):
    page = tarnwick._tarn_call("build_bar", json.dumps(request))
    assert isinstance(page, str)
    return page


def marks(page):
    return [a for t, a, _ in probe(page).tags if "data-idx" in a]


def normalise_ids(page):
    return re.sub(r"twp\d+", "twp{N}", page)


LABELS = ["North", "South", "East"]
GROUPS = {"labels": LABELS, "series": [[1, 2, 3, 4], [5, 6], [7]]}
SIGNED = {"labels": LABELS, "values": [3, -2, 1]}
PAIRS = {"labels": LABELS, "series": [[1, 2, 3], [4, 5, 6]], "series_names": ["M", "F"]}
COUNTS = {"labels": LABELS, "values": [3, 1, 2]}


def is_distribution(page):
    # The parser reads attribute names lower-cased, as a browser does.
    return len(probe(page).find("rect", **{"data-kv-mean": "2.50"})) == 1


def is_diverging(page):
    return len(probe(page).find("line", **{"class": "tw-ax-y", "stroke": "#94a3b8"})) == 1 and any(
        a.get("data-lbl") == "South" and a.get("fill") == "#636efa" for a in marks(page)
    )


def is_pyramid(page):
    return [a["data-lbl"] for a in marks(page)][:2] == ["M", "F"]


def is_pictogram(page):
    return len(probe(page).find("rect", **{"data-group": "North"})) == 3


VARIANTS = [
    (GROUPS, is_distribution, ["distribution", "bar_box", "boxbar", "bar_boxplot", "fr_boxbar"]),
    (SIGNED, is_diverging, ["diverging", "signed", "delta", "bidirectional", "en-signed"]),
    (PAIRS, is_pyramid, ["population_pyramid", "pyramid", "age_pyramid", "fr-pyramid"]),
    (COUNTS, is_pictogram, ["pictogram", "icon", "en_icon"]),
]


@pytest.mark.parametrize(
    "data,check,word", [(d, c, w) for d, c, words in VARIANTS for w in words]
)
def test_variant_words_and_aliases(data, check, word):
    assert check(build({**data, "variant": word}))


@pytest.mark.parametrize("word", ["Diverging", "PYRAMID", "icons", "fr", "distribution "])
def test_words_that_match_nothing_draw_basic_bars(word):
    page = build({**COUNTS, "variant": word})
    assert probe(page).find("svg")[0]["data-tw"] == "52,36,828,396"


@pytest.mark.parametrize("variant", ["basic", "diverging", "pictogram", "population_pyramid"])
@pytest.mark.parametrize(
    "theme,marker", [("deluxe", "dlxgf"), ("dark", "dlxgf"), ("retro", "dlxgf"), ("premium", "dlxgf"),
                     ("prism", "prsmf"), ("crystal", "prsmf"), ("rainbow", "prsmf")]
)
def test_theme_renderers_take_precedence(theme, marker, variant):
    page = build({**COUNTS, "variant": variant, "theme": theme})
    p = probe(page)
    assert p.find("filter", id=marker)
    assert [a["data-v"] for a in marks(page)] == ["3.00", "1.00", "2.00"]
    assert "data-tw" not in p.find("svg")[0]


def test_deluxe_keeps_the_request_orientation():
    page = build({**COUNTS, "theme": "dark", "orientation": "horizontal"})
    assert [a["x"] for a in marks(page)] == ["52"] * 3
    assert "tw-rot-wrap" not in page  # variant basic: the page is not turned


@pytest.mark.parametrize(
    "data,variant", [(GROUPS, "distribution"), (SIGNED, "diverging"), (PAIRS, "pyramid"), (COUNTS, "icon")]
)
def test_horizontal_requests_turn_these_pages(data, variant):
    assert "tw-rot-wrap" in build({**data, "variant": variant, "orientation": "h"})


@pytest.mark.parametrize(
    "data,variant", [(GROUPS, "distribution"), (SIGNED, "diverging"), (PAIRS, "pyramid")]
)
def test_hover_slots_reach_the_page(data, variant):
    slots = [{"title": "one", "kv": [["k", "v"]]}, {"title": "two"}]
    page = build({**data, "variant": variant, "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == ["one", "two"]


def test_pictogram_tooltips_come_from_icon_attributes():
    slots = [{"title": "ignored"}]
    assert hover_data(build({**COUNTS, "variant": "icon", "hover_json": json.dumps(slots)})) == []


def test_diverging_value_labels_on_by_default():
    def value_labels(page):
        return probe(page).texts("text", **{"font-size": "11", "font-weight": "700"})

    assert value_labels(build({**SIGNED, "variant": "diverging"})) == ["3.00", "-2.00", "1.00"]
    assert value_labels(build({**SIGNED, "variant": "diverging", "show_values": False})) == []
    assert value_labels(build({**SIGNED, "variant": "diverging", "show_text": False})) == []


def test_pyramid_from_flat_values_and_series_names():
    page = build({"labels": ["a", "b"], "values": [1, 2, 3, 4], "series_names": ["L", "R"], "variant": "pyramid"})
    assert [(a["data-lbl"], a["data-v"]) for a in marks(page)] == [("L", "1.00"), ("R", "3.00"), ("L", "2.00"), ("R", "4.00")]


def test_distribution_page_is_stable_apart_from_its_id():
    a = normalise_ids(build({**GROUPS, "variant": "distribution", "title": "t"}))
    b = normalise_ids(build({**GROUPS, "variant": "distribution", "title": "t"}))
    assert a == b


HOSTILE = "</script><b>x</b>"


@pytest.mark.parametrize(
    "request_",
    [
        {"variant": "distribution", "labels": [HOSTILE], "series": [[1]], "x_label": HOSTILE, "y_label": HOSTILE},
        {"variant": "diverging", "labels": [HOSTILE], "values": [1], "overlay_line": [1, 2],
         "overlay_line_label": HOSTILE, "y_label": HOSTILE},
        {"variant": "diverging", "labels": [HOSTILE], "series": [[1]], "series_names": [HOSTILE]},
        {"variant": "pyramid", "labels": [HOSTILE], "series": [[1], [2]], "series_names": [HOSTILE, HOSTILE],
         "legend_position": "top"},
        {"variant": "icon", "labels": [HOSTILE], "values": [2], "unit_description": HOSTILE, "show_values": True},
        {"theme": "dark", "labels": [HOSTILE], "values": [2]},
        {"theme": "prism", "labels": [HOSTILE], "values": [2]},
    ],
)
def test_request_texts_are_escaped(request_):
    page = build({**request_, "title": HOSTILE, "hover_json": json.dumps([{"title": HOSTILE}])})
    # The page shell's script and the plot box section of the picture kit in
    # its head (and the legend option's call) and the label pills' script of
    # the `labels` key, with the other sections of the picture kit they need
    # (the category labels; for a legend its code and the picture, bars, ink,
    # value ticks' and value range's sections too), each whole; a pyramid's
    # name longer than its band holds is fitted by the names' script after
    # the picture.
    fitted = 1 if request_.get("variant") == "pyramid" else 0
    assert page.count("</script>") == page.count("<script") == (11 if "legend_position" in request_ else 4) + fitted
    assert "<b>" not in page
    assert [t for t, _, _ in probe(page).tags].count("b") == 0
    assert marks(page)


BAD = [
    {},
    {"labels": []},
    {"labels": ["a", "b", "c"], "values": [1]},
    {"labels": ["a"], "series": []},
    {"series": [[1, 2]], "series_names": ["x"]},
    {"labels": ["a", "b"], "values": [-1e308, 1e308], "series": [[-1e308, 1e308], [1e308]]},
    {"labels": ["a", "b"], "values": [-5, -7], "error_low": [1e308], "error_high": [-1e308]},
    {"labels": ["a"], "values": [1], "width": -2147483648, "height": 2147483647, "bar_gap": -1e300},
    {"labels": ["a"], "values": [1], "width": 0, "height": 0, "icon_size": 2147483647,
     "max_icons_per_column": 2147483647, "units_per_icon": -1},
]


@pytest.mark.parametrize("request_", BAD)
@pytest.mark.parametrize(
    "choice",
    [{"variant": "distribution"}, {"variant": "diverging"}, {"variant": "pyramid"}, {"variant": "icon"},
     {"theme": "dark"}, {"theme": "dark", "orientation": "h"}, {"theme": "prism"}],
)
def test_bad_input_never_raises(request_, choice):
    page = build({**request_, **choice})
    assert page.count("</html>") <= 1
    assert len(page) < 2_000_000


@pytest.mark.parametrize("variant", ["distribution", "diverging", "pyramid", "icon"])
def test_unreadable_json_gives_the_empty_request_page(variant):
    page = tarnwick._tarn_call("build_bar", '{"variant":"%s","labels":[' % variant)
    assert isinstance(page, str)
    assert marks(page) == []


def test_bare_nan_reads_as_zero():
    page = tarnwick._tarn_call("build_bar", '{"labels":["a","b"],"values":[NaN,2],"variant":"diverging"}')
    assert [a["data-v"] for a in marks(page)] == ["0.00", "2.00"]


def test_huge_pictogram_value_gives_a_bounded_page():
    page = build({"labels": ["all", "one"], "values": [1e12, 1], "variant": "pictogram"})
    p = probe(page)
    assert len(p.find("rect", **{"data-group": "all"})) == 1000
    assert len(p.find("rect", **{"data-group": "one"})) == 1
    assert "1000000000000.00" in p.texts("text", y="56")
    assert len(page) < 1_000_000
