"""The heatmap family end to end: every variant by key, alias and language
prefix under every call name, NumPy matrices through the fast call (the light
page above 2000 values, the builder below), facets, the catalogue rows and bad
input."""
import base64
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_heatmap", "heatmap", "heatmaps", "heatmap_family", "heatmap_unified"]
DATA = {"labels": ["a", "b", "c"], "col_labels": ["x", "y", "z"], "matrix": [[1, 2, 3], [4, 5, 6], [7, 8, 10]]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def page_id(page):
    return int(re.search(r'id="twp(\d+)"', page).group(1))


def kind(page):
    """Which variant's picture a page shows, from what tells them apart."""
    if "ph-cscale" in page:
        return "polar"
    if "rc-cscale" in page:
        return "radial_cluster"
    if ">INTENSITY<" in page:
        return "moods"
    p = probe(page)
    cells = p.find("rect", **{"data-idx": "0"})
    if "twhzclip" in page:
        return "horizon"
    if p.find("polygon", **{"data-idx": "0"}):
        return "hex_grid"
    if p.find("circle", **{"data-idx": "0"}):
        return "bubble"
    if ">column totals<" in page:
        return "marginal"
    if ">TOTAL<" in page:
        return "pivot"
    if cells and cells[0]["x"] == "156":
        return "cluster"
    labels = p.find("text", **{"class": "tw-val"})
    bordered = cells and cells[0].get("stroke") != "none"
    bar = p.texts("text", **{"class": "tw-yt", "text-anchor": "start"})
    if not bar:
        return "categorical"
    if labels:
        if not bordered:
            return "confusion"
        return "correlation" if bar[0] == "10.00" and bar[-1] == "-10.00" else "annotated"
    if "rotate(70," in page:
        return "temporal"
    if not bordered:
        return "contour" if 'stroke-opacity="0.85"' in page else "density"
    if ">log<" in page:
        return "log"
    if len(p.find("rect", width="16", height="61")) == 5:
        return "discrete"
    widths = {c["width"] for c in p.find("rect") if "data-idx" in c}
    return "unequal" if len(widths) > 1 else "basic"


VARIANTS = json.loads(tarnwick._chart_variants_json())["heatmap"]["variants"]
WORDS = [(w, row["key"]) for row in VARIANTS for w in [row["key"], *row["aliases"]]]
WORDS += [("fr_log", "log"), ("en-cluster", "cluster"), ("FR_log", "basic"), ("Log", "basic"), ("fr_", "basic"),
          ("heatmap", "basic")]


@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word(word, variant):
    page = call("heatmap", {**DATA, "variant": word})
    assert kind(page) == variant


@pytest.mark.parametrize("name", NAMES)
def test_every_call_name_reaches_the_builder(name):
    assert kind(call(name, DATA)) == "basic"
    assert kind(call(name, {**DATA, "variant": "pivot"})) == "pivot"


def test_switch_keys_of_the_request():
    values = probe(call("heatmap", {**DATA, "show_values": True, "width": 900}))
    assert len(values.find("text", **{"class": "tw-val"})) == 9
    # Special variants read no switch of the core renderer.
    for variant in ("bubble", "marginal", "pivot", "horizon"):
        with_switch = call("heatmap", {**DATA, "variant": variant, "show_values": True})
        without = call("heatmap", {**DATA, "variant": variant})
        assert re.sub(r"twp\d+", "", with_switch) == re.sub(r"twp\d+", "", without)


def fast(values, labels, **kw):
    return tarnwick._tarn_call_fast("heatmap", "Matrix", labels=labels, values=values, **kw)


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_numpy_matrices_above_2000_values_take_the_fast_page(dtype):
    z = np.arange(60 * 40, dtype=dtype).reshape(60, 40)
    page = fast(z.ravel(), [f"r{i}" for i in range(60)], col_labels=[f"c{j}" for j in range(40)])
    cells = probe(page).find("rect", **{"class": "cell"})
    assert len(cells) == 2400 and cells[40]["y"] != cells[39]["y"]
    assert "twhmsvg" in page and "tw_apply_" in page
    assert not [c for c in probe(page).find("rect") if "data-idx" in c]
    assert "<title>Matrix</title>" in page
    assert len(probe(page).find("text", x="64")) == 10


def test_fast_call_falls_back_to_the_builder():
    rows = [f"r{i}" for i in range(40)]
    cols = [f"c{j}" for j in range(50)]
    exact = np.ones((40, 50))  # 2000 values: not above the threshold
    assert kind(fast(exact.ravel(), rows, col_labels=cols)) == "basic"
    more = np.ones((45, 50))  # 2250 values, but labels cover 2000 only
    page = fast(more.ravel(), rows, col_labels=cols)
    assert "twhmsvg" not in page
    no_cols = np.ones(2500)  # without column labels the row labels must cover every value
    assert "twhmsvg" not in fast(no_cols, rows)
    assert "twhmsvg" in fast(no_cols, [f"r{i}" for i in range(2500)])


def test_fast_call_with_nan_and_infinities_and_the_builder_with_them():
    z = np.arange(3000, dtype=np.float64)
    z[[0, 5, 9]] = [np.nan, np.inf, -np.inf]
    page = fast(z, [f"r{i}" for i in range(60)], col_labels=[f"c{j}" for j in range(50)])
    assert len(probe(page).find("rect", **{"class": "cell"})) == 3000
    small = tarnwick._tarn_call_fast("heatmap", labels=["a", "b"], values=np.array([np.nan, 1.0, np.inf, 2.0]))
    assert [c["data-v"] for c in probe(small).find("rect") if "data-v" in c] == ["0.00", "1.00", "0.00", "2.00"]


def test_matrix_as_nested_lists_through_the_fast_call():
    page = tarnwick._tarn_call_fast("heatmap", labels=["a", "b"], col_labels=["x", "y"], matrix=[[1, 2], [3, 4]],
                                    variant="annotated")
    assert probe(page).texts("text", **{"class": "tw-val"}) == ["1.00", "2.00", "3.00", "4.00"]


def test_facets_draw_heatmap_cells():
    page = call("build_facet", {"family": "heatmap", "variant": "pivot", "facet_by": ["p", "q"],
                                "labels": ["a", "b"], "values": [1, 2, 3, 4]})
    cells = re.findall(r'srcdoc="([^"]*)"', page)
    assert cells and all("TOTAL" in c for c in cells)


@pytest.mark.parametrize("variant", ["polar", "radial_cluster", "moods"])
def test_special_layouts_through_the_fast_call_and_facets(variant):
    labels = ["Jazz::A::x", "Jazz::A::y", "Rock::B::z"]
    z = np.arange(12, dtype=np.float32).reshape(3, 4)
    page = tarnwick._tarn_call_fast("heatmap", "Specials", labels=labels, values=z.ravel(),
                                    col_labels=["c0", "c1", "c2", "c3"], variant=variant)
    assert kind(page) == variant
    assert len([a for a in probe(page).find("path") + probe(page).find("circle") if "data-idx" in a]) == 12
    facets = call("build_facet", {"family": "heatmap", "variant": variant, "facet_by": ["p", "q", "p"],
                                  "labels": labels, "col_labels": ["c0", "c1"], "values": list(range(6))})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', facets)]
    assert [kind(c) for c in cells] == [variant, variant]


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["heatmap"]
    assert family["default"] == "basic"
    assert len(family["variants"]) == 20
    assert family["variants"][16] == {"key": "radial_cluster", "aliases": [
        "circular_cluster", "circos", "radial_dendrogram", "circular_dendrogram"]}
    demos = json.loads(tarnwick._params_json("heatmap"))
    keys = sorted(v["key"] for v in family["variants"])
    assert sorted(demos) == keys
    required = json.loads(tarnwick._required_params_json("heatmap"))
    truly = json.loads(tarnwick._true_required_params_json("heatmap"))
    assert sorted(required) == keys and sorted(truly) == keys
    for variant, names in truly.items():
        assert names == ["labels", "col_labels", "matrix"] and set(names) <= set(required[variant])
    assert len(required["annotated"]) == 45


BAD = [
    "not json",
    {"labels": [], "values": [1, 2]},
    {"values": [1, 2, 3, 4]},
    {"labels": ["a", "b"], "values": [1, 2, 3]},
    {"labels": ["a", "b"], "col_labels": ["x", "y"], "matrix": [[1, 2, 3], [4]]},
    {"labels": ["a"], "values": [5]},
    {"labels": ["a"], "col_labels": ["x", "y", "z"], "values": [1, 2, 3]},
    {"labels": ["a", "b", "c"], "col_labels": ["x"], "values": [1, 2, 3]},
    {"labels": ["a", "b"], "values": [3, 3, 3, 3]},
    {"labels": ["a", "b"], "values": [0, 0, 0, 0]},
    {"labels": ["a", "b"], "values": [1e300, 1e300, -1e300, 1e308]},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "bins": -4},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "bins": 2147483647},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "widths": [1, 0, -2], "ranges": [float("nan"), 0]},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "widths": [0, -1], "ranges": [-1, -1]},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "colorscale": "no such scale"},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "width": 1, "height": 1},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "width": 0, "height": 0},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "width": -2147483648, "height": -2147483648},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "width": 2147483647, "height": 2147483647},
    {"labels": ["a", "b"], "values": [1, 2, 3, 4], "width": 2147483647, "height": 2147483647, "bins": 2147483647},
    {"labels": ["<b>&\"'</b>", "\u00e9" * 40], "col_labels": ["\u20ac" * 30, "<i>"], "values": [1, 2, 3, 4]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for row in VARIANTS:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": row["key"]})
        page = tarnwick._tarn_call("heatmap", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page), row["key"]
        assert len(page) < 2_000_000
        assert "<b>&" not in page and "<i>" not in page


def test_large_matrices_are_thinned():
    n = 1000
    page = call("heatmap", {"labels": [f"r{i}" for i in range(n)], "col_labels": [f"c{i}" for i in range(n)],
                            "values": [float(i % 97) for i in range(n * n)]})
    assert len(probe(page).find("rect", **{"data-r": "r5"})) == 200
    assert len([c for c in probe(page).find("rect") if "data-idx" in c]) == 200 * 200


def test_an_empty_result_takes_no_page_id():
    first = call("heatmap", {"labels": ["a"], "values": [1]})
    for request in ("{", {"labels": ["a", "b"], "values": [1]}, {"values": [1]},
                    {"variant": "hex_grid", "labels": ["a"], "values": [1]}):
        assert call("heatmap", request) == ""
    second = call("heatmap", {"labels": ["a"], "values": [1], "variant": "bubble"})
    assert page_id(second) == page_id(first) + 1


def test_markup_and_long_multibyte_labels_are_cut_on_the_axis_then_escaped():
    name = "<b>" + "\u00e9" * 30
    page = call("heatmap", {"labels": [name, "x"], "values": [1, 2, 3, 4],
                            "hover_json": json.dumps([{"title": "slot"}])})
    label = probe(page).texts("text", **{"class": "tw-yt", "fill": "#4b5563"})[0]
    assert label == "<b>" + "\u00e9" * 5  # 14 bytes at most, on a character boundary
    # The cell's card names the row whole.
    assert probe(page).find("rect", **{"data-idx": "0"})[0]["data-r"] == name
    assert "&lt;b&gt;" in page and "<b>\u00e9" not in page
    assert [slot["title"] for slot in hover_data(page)] == ["slot"]


def test_the_page_keeps_one_colour_bar():
    page = call("heatmap", {**DATA, "colorbar_position": "right"})
    assert len(probe(page).find("rect", width="16", height="300", fill="none")) == 1
    assert page.count("tw-cbar") == 0


def packed_levels(page):
    """The colour levels (0 at the bottom of the scale, 1000 at the top) the fast page hands its script."""
    text = re.search(r"var V=b64\('([^']*)'\)", page).group(1)
    return np.frombuffer(base64.b64decode(text), dtype="<i2").astype(int)


@pytest.mark.parametrize("specials,expected", [
    ({5: np.inf}, {5: 1000}),
    ({5: -np.inf}, {5: 0}),
    ({5: np.inf, 9: -np.inf, 11: np.nan}, {5: 1000, 9: 0, 11: 0}),
])
def test_fast_page_scales_colours_over_the_finite_cells(specials, expected):
    z = np.arange(3000, dtype=np.float64)
    finite = fast(z.copy(), [f"r{i}" for i in range(60)], col_labels=[f"c{j}" for j in range(50)])
    for i, v in specials.items():
        z[i] = v
    page = fast(z, [f"r{i}" for i in range(60)], col_labels=[f"c{j}" for j in range(50)])
    levels, reference = packed_levels(page), packed_levels(finite)
    assert levels.min() >= 0 and levels.max() <= 1000
    assert [levels[i] for i in expected] == list(expected.values())
    # Every other cell keeps the colour it has on the all-finite grid.
    others = [i for i in range(3000) if i not in specials]
    assert (levels[others] == reference[others]).all()


def test_fast_page_without_a_finite_cell():
    z = np.full(3000, np.nan)
    z[::3] = np.inf
    z[1::3] = -np.inf
    levels = packed_levels(fast(z, [f"r{i}" for i in range(3000)]))
    assert list(levels[:6]) == [1000, 0, 0, 1000, 0, 0]


@pytest.mark.parametrize("rows, cols", [(200, 5), (5, 300), (120, 150)])
def test_more_cells_than_the_picture_holds_at_their_least_size_share_it(rows, cols):
    page = call("heatmap", {"labels": [f"r{i}" for i in range(rows)], "col_labels": [f"c{j}" for j in range(cols)],
                            "values": [float(k % 7) for k in range(rows * cols)], "width": 720, "height": 440})
    cells = [tuple(float(v) for v in m) for m in
             re.findall(r'<rect data-idx="\d+"[^>]* x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"', page)]
    assert len(cells) == rows * cols
    assert all(w >= 1 and h >= 1 for _, _, w, h in cells)
    assert max(x + w for x, _, w, _ in cells) <= 720
    assert max(y + h for _, y, _, h in cells) <= 440


@pytest.mark.parametrize("scale, texts", [
    # Far from the two-decimal range, the colour bar's figures are shortened
    # by the axes' one rule, and still tell its steps apart.
    (1e12, ["4.00T", "3.25T", "2.50T", "1.75T", "1.00T"]),
    (1e-9, ["4.00e-9", "3.25e-9", "2.50e-9", "1.75e-9", "1.00e-9"]),
    (1, ["4.00", "3.25", "2.50", "1.75", "1.00"]),
])
def test_colour_bar_figures_hold_their_values(scale, texts):
    page = tarnwick._tarn_call_fast("heatmap", "t", labels=["a", "b"], col_labels=["x", "y"],
                                    matrix=[[1 * scale, 2 * scale], [3 * scale, 4 * scale]])
    figures = [t for t in re.findall(r'class="tw-yt">([^<]*)<', page) if t not in ("a", "b")]
    assert figures == texts


@pytest.mark.parametrize("matrix, variant, texts", [
    # Every cell of one value stands at the scale's foot; the bar reads up
    # from there over the axis of equal values, its figures apart.
    ([[12, 12], [12, 12]], "basic", ["13.20", "12.90", "12.60", "12.30", "12.00"]),
    ([[0, 0], [0, 0]], "basic", ["1.00", "0.75", "0.50", "0.25", "0.00"]),
    # Zeros stand in a diverging scale's middle.
    ([[0, 0], [0, 0]], "correlation", ["0.50", "0.25", "0.00", "-0.25", "-0.50"]),
])
def test_colour_bar_of_one_value_reads_apart(matrix, variant, texts):
    page = tarnwick._tarn_call_fast("heatmap", "t", labels=["a", "b"], col_labels=["x", "y"], matrix=matrix,
                                    variant=variant)
    figures = [t for t in re.findall(r'class="tw-yt">([^<]*)<', page) if t not in ("a", "b")]
    assert figures == texts
