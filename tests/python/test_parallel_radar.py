"""The parallel-coordinates, parallel-categories and radar families end to
end: every variant by key, alias and language prefix under every call name,
lists and NumPy arrays through the fast call, a pandas frame, facets, the
catalogue rows and bad input."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def same_page(a, b):
    return re.sub(r"twp\d+", "", a) == re.sub(r"twp\d+", "", b)


CARS = {"axes": ["Speed", "Power", "Range", "Cost"], "series": [[80, 65, 70, 40], [60, 80, 55, 60], [40, 70, 90, 75]],
        "series_names": ["A", "B", "C"]}
PASSENGERS = {"axes": ["Gender", "Survived", "Class"],
              "category_series": [["Male", "No", "3rd"], ["Female", "Yes", "1st"], ["Male", "No", "2nd"],
                                  ["Female", "Yes", "1st"], ["Male", "Yes", "1st"], ["Female", "No", "3rd"]]}
PLAYERS = {"axes": ["Pace", "Shooting", "Passing", "Dribbling", "Defending"],
           "series": [[88, 79, 72, 85, 40], [65, 60, 84, 78, 80], [70, 75, 66, 60, 55], [60, 70, 80, 50, 65]],
           "series_names": ["Winger low", "Winger high", "Striker low", "Striker high"]}

# What only each variant draws.
PARALLEL_SIGNS = {
    "basic": lambda p: 'polyline data-idx="0"' in p and 'stroke-width="1.80" stroke-opacity="0.70"' in p,
    "smooth": lambda p: '<path data-idx="0"' in p and 'stroke-width="1.80" stroke-opacity="0.75"' in p,
    "categorical": lambda p: 'stroke-width="1.60" stroke-opacity="0.55"' in p,
    "highlight": lambda p: 'stroke="#cbd5e1"' in p,
    "density": lambda p: 'stroke-width="2.00" stroke-opacity="0.18"' in p,
    "arc": lambda p: 'id="arcg0"' in p,
    "ribbon": lambda p: 'id="rbng0"' in p,
    "lineage": lambda p: "Peak decade" in p,
    "chronicle": lambda p: '"Category"' in p,
    "deluxe": lambda p: 'fill="#080d1a"' in p,
}
RADAR_SIGNS = {
    "basic": lambda p: 'stroke-width="2" stroke-linejoin="round"/>' in p,
    "lines": lambda p: 'stroke-width="2.4"' in p,
    "filled": lambda p: 'stroke="none"/>' in p,
    "markers": lambda p: 'r="5.50" fill="#ffffff"' in p,
    "dashed": lambda p: 'stroke-dasharray="6,4"' in p,
    "stacked": lambda p: 'stroke-width="1.5" stroke-linejoin' in p,
    "polar_bar": lambda p: " A " in p and "0 0 0" in p,
    "band": lambda p: 'stroke-dasharray="5,3"' in p,
    "petal": lambda p: "PROYECCIONES" in p,
}


def kinds(signs, page):
    return [variant for variant, sign in signs.items() if sign(page)]


PARALLEL_WORDS = [
    ("basic", "basic"), ("classic", "basic"), ("lines", "basic"), ("Smooth", "basic"), ("wave", "basic"),
    ("fr_", "basic"), ("smooth", "smooth"), ("fr_smooth", "smooth"), ("spline", "smooth"),
    ("categorical", "categorical"), ("colored", "categorical"), ("highlight", "highlight"), ("dim", "highlight"),
    ("density", "density"), ("en-translucent", "density"), ("arc", "arc"), ("smooth_color", "arc"),
    ("ribbon", "ribbon"), ("band", "ribbon"), ("lineage", "lineage"), ("timeline_flow", "lineage"),
    ("chronicle", "chronicle"), ("year_bundle", "chronicle"), ("en_decade_in_review", "chronicle"),
]


@pytest.mark.parametrize("name", ["build_parallel", "parallel", "parallel_chart", "parallel_coordinates",
                                  "parallel_family", "parallels", "parcoords"])
@pytest.mark.parametrize("word,variant", PARALLEL_WORDS)
def test_every_parallel_variant_by_every_word_and_name(name, word, variant):
    page = call(name, {**CARS, "variant": word})
    assert kinds(PARALLEL_SIGNS, page) == [variant]


@pytest.mark.parametrize("theme", ["deluxe", "dark", "en_dark", "retro", "premium"])
def test_the_deluxe_theme_draws_the_deluxe_page_for_every_variant(theme):
    for word, _ in PARALLEL_WORDS[::4]:
        assert kinds(PARALLEL_SIGNS, call("parallel", {**CARS, "variant": word, "theme": theme})) == ["deluxe"]
    assert kinds(PARALLEL_SIGNS, call("parallel", {**CARS, "variant": "ribbon", "theme": "prism"})) == ["ribbon"]


@pytest.mark.parametrize("name", ["build_parcats", "parcats", "parcats_chart", "parallel_categories",
                                  "parallel_categories_chart"])
@pytest.mark.parametrize("word,highlight", [("basic", False), ("flat", False), ("highlight", True),
                                            ("fr_dominant", True), ("spotlight", True), ("focus_flow", True),
                                            ("Highlight", False), ("lines", False)])
def test_every_parcats_variant_by_every_word_and_name(name, word, highlight):
    page = call(name, {**PASSENGERS, "variant": word})
    ribbons = probe(page).find("path")
    assert ribbons and ('fill-opacity="0.78"' in page) == highlight and ('fill-opacity="0.45"' in page) != highlight


RADAR_WORDS = [
    ("basic", "basic"), ("classic", "basic"), ("Stacked", "basic"), ("fr_", "basic"), ("lines", "lines"),
    ("no_fill", "lines"), ("filled", "filled"), ("solid", "filled"), ("markers", "markers"), ("points", "markers"),
    ("dashed", "dashed"), ("dotted", "dashed"), ("stacked", "stacked"), ("fr-cumulative", "stacked"),
    ("polar_bar", "polar_bar"), ("bar", "polar_bar"), ("polar", "polar_bar"), ("band", "band"),
    ("minmax", "band"), ("petal", "petal"), ("nightingale_petal", "petal"), ("en_bloom", "petal"),
]


@pytest.mark.parametrize("name", ["build_radar_chart", "radar", "radar_chart"])
@pytest.mark.parametrize("word,variant", RADAR_WORDS)
def test_every_radar_variant_by_every_word_and_name(name, word, variant):
    assert kinds(RADAR_SIGNS, call(name, {**PLAYERS, "variant": word})) == [variant]


def test_hover_slots_pass_through_or_are_built():
    slots = [{"title": "First", "kv": [["k", "1"]]}]
    for variant in ("basic", "smooth", "highlight", "arc", "ribbon"):
        assert hover_data(call("parallel", {**CARS, "variant": variant, "hover_json": json.dumps(slots)})) == slots
    lineage = hover_data(call("parallel", {**CARS, "variant": "lineage", "hover_json": json.dumps(slots)}))
    assert [s["title"] for s in lineage] == ["A", "B", "C"]
    assert lineage[0]["kv"] == [["Peak decade", "Speed"], ["Peak activity", "80"], ["Buildup", "1 decades"]]
    chronicle = hover_data(call("parallel", {"axes": ["2000", "2001"], "series": [[2, 0], [0, 1]],
                                             "series_names": ["a", "b"], "variant": "chronicle"}))
    assert chronicle == [{"title": "a", "kv": [["Year", "2000"], ["Category", "a"]]}] * 2 + [
        {"title": "b", "kv": [["Year", "2001"], ["Category", "b"]]}]
    assert hover_data(call("parcats", {**PASSENGERS, "hover_json": json.dumps(slots)})) == []
    for variant in ("basic", "band"):
        assert hover_data(call("radar", {**PLAYERS, "variant": variant, "hover_json": json.dumps(slots)})) == slots
    petals = hover_data(call("radar", {**PLAYERS, "variant": "petal"}))
    assert len(petals) == 4 * 5 and petals[5] == {"title": "Pace", "kv": [["Winger high", "65.00"]]}


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_takes_lists_and_two_dimensional_arrays(dtype):
    rows = np.array(CARS["series"], dtype=dtype)
    for variant in ("basic", "arc", "chronicle"):
        by_array = tarnwick._tarn_call_fast("parallel", "Cars", axes=CARS["axes"], series=rows,
                                            series_names=CARS["series_names"], variant=variant)
        by_lists = tarnwick._tarn_call_fast("parallel", "Cars", axes=CARS["axes"], series=CARS["series"],
                                            series_names=CARS["series_names"], variant=variant)
        assert same_page(by_array, by_lists) and same_page(by_array, call("parallel", {
            **CARS, "variant": variant, "title": "Cars"}))
    radar_rows = np.array(PLAYERS["series"], dtype=dtype)
    for variant in ("basic", "band", "petal"):
        page = tarnwick._tarn_call_fast("radar", axes=PLAYERS["axes"], series=radar_rows,
                                        series_names=PLAYERS["series_names"], variant=variant)
        assert same_page(page, call("radar", {**PLAYERS, "variant": variant}))


def test_fast_call_with_not_a_number_draws_or_gives_empty_text():
    rows = np.array([[1.0, np.nan, 3.0], [3.0, 2.0, 1.0]])
    for family, variant in (("parallel", "basic"), ("parallel", "lineage"), ("radar", "petal"), ("radar", "band")):
        page = tarnwick._tarn_call_fast(family, axes=["a", "b", "c"], series=rows, variant=variant)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page)


def test_pandas_frame_rows_and_columns():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"sepal": [5.1, 4.9, 6.3], "petal": [1.4, 1.3, 6.0], "width": [0.2, 0.2, 2.5]},
                         index=["a", "b", "c"])
    page = tarnwick._tarn_call_fast("parallel", axes=list(frame.columns), series=frame.to_numpy(),
                                    series_names=[str(i) for i in frame.index])
    p = probe(page)
    assert p.texts("text", **{"font-size": "10", "fill": "#475569"}) == ["sepal", "petal", "width"]
    lines = p.find("polyline", **{"stroke-width": "1.80"})
    assert [l["data-lbl"] for l in lines] == ["a", "b", "c"]
    # Row c holds the largest value of every column: the top edge throughout.
    assert lines[2]["points"] == "50.00,44.00 450.00,44.00 850.00,44.00"


@pytest.mark.parametrize("family,request_", [
    ("parallel", CARS), ("parcats", PASSENGERS), ("radar", PLAYERS), ("polar", PLAYERS)])
def test_facets(family, request_):
    doubled = {k: v * 2 if k in ("series", "category_series", "series_names") else v for k, v in request_.items()}
    rows = len(doubled.get("series", doubled.get("category_series")))
    page = call("build_facet", {"family": family, "facet_by": ["p"] * (rows // 2) + ["q"] * (rows // 2), **doubled})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2 and all("</svg>" in c for c in cells)


def test_catalogue_rows():
    variants = json.loads(tarnwick._chart_variants_json())
    assert variants["parallel"]["default"] == variants["parcats"]["default"] == variants["radar"]["default"] == "basic"
    assert [v["key"] for v in variants["parallel"]["variants"]] == [
        "basic", "smooth", "categorical", "highlight", "density", "arc", "ribbon", "lineage", "chronicle"]
    assert variants["parallel"]["variants"][8] == {
        "key": "chronicle", "aliases": ["category_flow", "year_bundle", "annual_flow", "decade_in_review"]}
    assert [v["key"] for v in variants["parcats"]["variants"]] == ["basic", "highlight"]
    assert [v["key"] for v in variants["radar"]["variants"]] == [
        "basic", "lines", "filled", "markers", "dashed", "stacked", "polar_bar", "band", "petal"]
    assert variants["radar"]["variants"][8]["aliases"] == ["flower", "bloom", "petal_diagram", "nightingale_petal"]
    for family in ("parallel", "parcats", "radar"):
        assert "deluxe" not in [v["key"] for v in variants[family]["variants"]]
    for family, count, signs in (("parallel", 9, PARALLEL_SIGNS), ("parcats", 2, None), ("radar", 9, RADAR_SIGNS)):
        demos = json.loads(tarnwick._params_json(family))
        required = json.loads(tarnwick._required_params_json(family))
        truly = json.loads(tarnwick._true_required_params_json(family))
        assert len(demos) == count and sorted(required) == sorted(demos) == sorted(truly)
        for variant, kwargs in demos.items():
            assert set(truly[variant]) <= set(required[variant]), (family, variant)
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict}})
            page = call(family, {**request, "variant": variant})
            assert "</svg>" in page, (family, variant)
            if signs:
                assert kinds(signs, page) == [variant], (family, variant)


BAD = [
    "not json", "{", {}, {"axes": []}, {"axes": ["a"]}, {"series": []}, {"series": [[]]},
    {"series": [[1, 2], [3]], "axes": ["a", "b", "c"]},
    {"series": [[1, 2]], "series_names": ["a", "b", "c"]},
    {"series": [[1e308, -1e308], [1e308, 5]], "axes": ["a", "b"]},
    {"series": [[3, 3], [3, 3]], "width": 0, "height": 0},
    {"series": [[1, 2], [2, 1]], "width": 150, "height": 80},
    {"series": [[1, 2], [2, 1]], "width": -2147483648, "height": 2147483647},
    {"series": [[1, 2], [2, 1]], "width": 2147483647, "height": -2147483648},
    {"series": [[1, 2], [2, 1]], "highlight_index": 2147483647, "category_indices": [2147483647, -2147483648]},
    {"category_series": [["a", 1]], "axes": ["x", "y"]},
    {"category_series": [[], ["a"], ["a", "b"]], "axes": ["x", "y"]},
    {"axes": ["<b>&'\"", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "c"],
     "series": [[1, 2, 3], [4, 5, 6], [7, 8, 9]],
     "series_names": ["<script>x</script>", "\u00e9" * 11, "abcdefghijklmno\u00e9\u00e9\u00e9"],
     "category_series": [["<i>", "\u00e9" * 8], ["<i>", "q"]]},
    {"axes": ["a", "b", "c"], "series": [[1, 2, 3]] * 3, "fill_opacity": 300},
]


@pytest.mark.parametrize("request_", BAD)
@pytest.mark.parametrize("name,variant", [
    ("parallel", v) for v in ("basic", "smooth", "categorical", "highlight", "density", "arc", "ribbon",
                              "lineage", "chronicle")] + [("parallel", "deluxe-theme")] + [
    ("parcats", "basic"), ("parcats", "highlight")] + [
    ("radar", v) for v in ("basic", "lines", "filled", "markers", "dashed", "stacked", "polar_bar", "band", "petal")])
def test_bad_input_gives_a_page_or_empty_text(name, variant, request_):
    if isinstance(request_, dict):
        extra = {"theme": "deluxe"} if variant == "deluxe-theme" else {"variant": variant}
        request_ = {**request_, **extra}
    page = call(name, request_)
    assert page == "" or (page.startswith("<!DOCTYPE html>") and page.count("</svg>") == 1)
    assert "<script>x</script>" not in page and "<b>&" not in page and "<i>" not in page.split("</svg>")[0]


def test_guards_of_huge_counts(capfd):
    # A chronicle count of 1e15 draws at most about 100,000 items, with one notice.
    page = call("parallel", {"axes": ["a", "b"], "series": [[1e15, 1], [2, 0]], "series_names": ["x", "y"],
                             "variant": "chronicle"})
    assert 100_000 <= page.count("<path data-idx") <= 100_003
    err = capfd.readouterr().err
    assert err.count("tarnwick: ") == 1
    # A radar asking for more than a million corners draws nothing, with one notice.
    assert call("radar", {"axes": ["a"] * 1001, "series": [[1]] * 1000}) == ""
    assert capfd.readouterr().err.count("tarnwick: ") == 1
    # A category number of 2^31 - 1 lists at most a thousand legend groups.
    page = call("parallel", {"series": [[1, 2], [2, 1]], "variant": "categorical",
                             "category_indices": [2147483647, 0]})
    assert page.count("data-legend=") == 1000
