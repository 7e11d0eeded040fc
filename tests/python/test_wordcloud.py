"""The word-cloud family end to end: every variant and shape by key, alias and
language prefix under every call name, NumPy arrays through the fast call,
the catalogue rows, the demos, and bad input that must give a page or the
empty text quickly."""
import json

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_wordcloud", "wordcloud", "cloud", "tag_cloud", "tagcloud", "text_cloud", "token_cloud",
         "wordCloud", "word_cloud"]

VARIANTS = {
    "basic": ["default", "spiral", "rect", "shape", "shaped"],
    "image": ["img", "mask", "picture", "photo", "silhouette"],
    "labelmap": ["label_map", "datamap", "topic_map", "scatter_labels"],
    "network": ["graph", "keywords", "co_occurrence", "cooccurrence", "knowledge_graph"],
    "bubble": ["bubbles", "packed", "circles", "packing", "pack"],
    "context": ["semantic", "text_network", "textnetwork", "force", "force_directed"],
    "neuron": ["neural", "brain", "synapse", "network_glow", "nodes"],
    "cosmos": ["stars", "galaxy", "nebula", "constellation", "space", "phyllotaxis"],
}
SHAPES = {
    "rect": ["rectangle", "default", "spiral", "box"], "circle": ["round", "disk", "ball"],
    "heart": ["love", "cardioid", "valentine"], "bird": ["tweet", "swallow"],
    "glasses": ["sunglasses", "specs", "shades"], "diamond": ["rhombus", "kite"], "star": ["polygon", "celestial"],
}

WORDS = ["data", "python", "chart", "cloud", "numpy"]
FREQS = [42, 38, 30, 28, 25]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def word_marks(page):
    return [a for a in probe(page).find("text") if "data-idx" in a]


def test_catalogue_rows():
    families = json.loads(tarnwick._chart_variants_json())
    row = families["wordcloud"]
    assert row["default"] == "basic"
    assert [v["key"] for v in row["variants"]] == list(VARIANTS)
    assert [v["aliases"] for v in row["variants"]] == list(VARIANTS.values())
    assert "wordcloud" in tarnwick._demos()
    demos = json.loads(tarnwick._params_json("wordcloud"))
    required = json.loads(tarnwick._required_params_json("wordcloud"))
    truly = json.loads(tarnwick._true_required_params_json("wordcloud"))
    # The basic variant in a mask shape has a parameter row but no demo.
    assert sorted(demos) == sorted(VARIANTS)
    assert sorted(required) == sorted(list(VARIANTS) + ["shape"]) == sorted(truly)
    for variant, names in truly.items():
        assert set(names) <= set(required[variant])


def test_every_demo_renders():
    for variant, kwargs in json.loads(tarnwick._params_json("wordcloud")).items():
        request = eval(f"dict({kwargs})")
        page = call("wordcloud", request)
        assert "</svg>" in page, variant


@pytest.mark.parametrize("name", NAMES)
def test_every_call_name_draws_the_words(name):
    page = call(name, {"words": WORDS, "frequencies": FREQS, "title": "Words"})
    assert [a["data-lbl"] for a in word_marks(page)] == WORDS
    assert probe(page).texts("text", **{"data-idx": "0"}) == ["data"]


# A mark only that variant's page draws (routed variants draw at least their words).
MARKS = {"basic": "font-family", "image": "font-family", "labelmap": "tw-points", "bubble": "fill-opacity=\"0.82\""}


@pytest.mark.parametrize("variant", list(VARIANTS))
def test_every_variant_by_key_alias_and_prefix(variant):
    data = {"words": WORDS, "frequencies": FREQS, "points_x": [0, 1], "points_y": [1, 0]}
    pages = [call("wordcloud", {**data, "variant": word})
             for word in [variant, f"fr_{variant}", f"en-{variant}", *VARIANTS[variant]]]
    mark = MARKS.get(variant)
    for page in pages:
        assert "</svg>" in page
        if mark:
            assert mark in page, variant
    # Capitals and unknown words give the basic variant.
    for word in [variant.capitalize(), "nonsense"]:
        assert "fill-opacity=\"0.82\"" not in call("wordcloud", {**data, "variant": word})


@pytest.mark.parametrize("shape", list(SHAPES))
def test_every_shape_by_word(shape):
    # Large words reach the edge of every shape.
    request = {"words": [f"w{i}" for i in range(120)], "frequencies": [100 / (i + 1) for i in range(120)],
               "min_font": 30}
    pages = {word: call("wordcloud", {**request, "shape": word}) for word in [shape, f"en_{shape}", *SHAPES[shape]]}
    positions = {word: [(a["x"], a["y"]) for a in word_marks(page)] for word, page in pages.items()}
    assert len({tuple(p) for p in positions.values()}) == 1
    rect = [(a["x"], a["y"]) for a in word_marks(call("wordcloud", request))]
    assert (positions[shape] == rect) == (shape == "rect")


def test_fast_call_with_numpy_arrays():
    freqs = np.array(FREQS, dtype=np.float64)
    page = tarnwick._tarn_call_fast("wordcloud", "Arrays", words=WORDS, frequencies=freqs)
    assert [a["data-v"] for a in word_marks(page)] == ["42.00", "38.00", "30.00", "28.00", "25.00"]
    mask = np.ones(9 * 5, dtype=np.int32)
    page = tarnwick._tarn_call_fast("wordcloud", words=WORDS, frequencies=freqs.astype(np.float32),
                                    variant="image", mask=mask, mask_width=9, mask_height=5)
    assert len(word_marks(page)) == 5
    page = tarnwick._tarn_call_fast("wordcloud", words=WORDS, values=np.array(FREQS, dtype=np.int64),
                                    variant="labelmap", points_x=np.arange(5.0), points_y=np.arange(5.0),
                                    category_indices=np.array([0, 0, 1, 1, 2], dtype=np.int32),
                                    cluster_labels=["a", "b", "c"], edges_i=np.array([0, 1], dtype=np.int32))
    assert len(probe(page).find("circle")) == 5


def test_hover_slots_and_default_tooltip_rows():
    slots = json.dumps([{"title": "first"}, {"title": "second"}])
    page = call("wordcloud", {"words": ["a", "b"], "frequencies": [1, 3], "hover_json": slots})
    assert [s["title"] for s in hover_data(page)] == ["first", "second"]
    marks = word_marks(page)
    assert [(a["data-lbl"], a["data-idx"], a["data-kv-pct"]) for a in marks] == [("b", "0", "75.00%"),
                                                                                ("a", "1", "25.00%")]


def test_background_goes_through_the_post_pass():
    page = call("wordcloud", {"words": WORDS, "frequencies": FREQS, "background": "#123456"})
    assert ".tw-bg{fill:#123456}" in page
    hostile = call("wordcloud", {"words": WORDS, "frequencies": FREQS, "bg_color": "red}</style><script>x()</script>"})
    assert "<script>x()" not in hostile


BAD = [
    "not json", "{", "[]", {}, {"words": []}, {"frequencies": [1, 2]}, {"labels": ["a"], "values": [1]},
    {"words": ["a", "b"], "frequencies": [], "values": [1, 2]},
    {"words": ["a", "b", "c"], "frequencies": [1]}, {"words": ["a"], "frequencies": [1, 2, 3]},
    {"words": ["one"], "frequencies": [5]},
    {"words": ["a", "b", "c"], "frequencies": [0, 0, 0]}, {"words": ["a", "b"], "frequencies": [7, 7]},
    {"words": ["a", "b"], "frequencies": [-3, -8]}, {"words": ["a", "b"], "frequencies": [1e308, -1e308]},
    {"words": ["a", "b"], "frequencies": [1, 2], "min_font": 80, "max_font": 10},
    {"words": ["a", "b"], "frequencies": [1, 2], "min_font": -50, "max_font": 0},
    {"words": ["a", "b"], "frequencies": [1, 2], "min_font": 1e9, "max_font": 1e9},
    {"words": ["a", "b"], "frequencies": [1, 2], "width": 0, "height": 0},
    {"words": ["a", "b"], "frequencies": [1, 2], "width": -5, "height": -9},
    {"words": ["a", "b"], "frequencies": [1, 2], "width": 3, "height": 2},
    {"words": ["a", "b"], "frequencies": [1, 2], "width": 2147483647, "height": 2147483647},
    {"words": ["a", "b"], "frequencies": [1, 2], "variant": "image", "mask": [1, 0], "mask_width": 9,
     "mask_height": 9},
    {"words": ["a", "b"], "frequencies": [1, 2], "variant": "image", "mask": [0, 0, 0, 0], "mask_width": 2,
     "mask_height": 2},
    {"words": ["a", "b"], "frequencies": [1, 2], "variant": "image", "mask": [1], "mask_width": -1,
     "mask_height": 2147483647},
    {"points_x": [0, 1], "points_y": [0], "category_indices": [2147483647, -5], "cluster_labels": ["x"],
     "variant": "labelmap"},
    {"words": ["a", "b", "c"], "frequencies": [3, 2, 1], "edges_i": [0, 5, -1, 2], "edges_j": [1, 2],
     "edges_w": [1e308], "category_indices": [-2]},
    {"words": ["<b>&\"'</b>", "</script>", "e\u0301", "\U0001F600\U0001F600"], "frequencies": [4, 3, 2, 1],
     "title": "</svg><b>", "cluster_labels": ["<b>"], "points_x": [1], "points_y": [1]},
]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_the_empty_text(request_):
    for variant in VARIANTS:
        body = json.dumps({"variant": variant, **request_}) if isinstance(request_, dict) else request_
        page = call("wordcloud", body)
        assert page == "" or (page.startswith("<!DOCTYPE html>") and "</svg>" in page), variant
        assert "<b>" not in page.split("<body")[-1]
        assert "</script></text>" not in page
