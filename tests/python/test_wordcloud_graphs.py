"""The four word clouds drawn as graphs (keyword network, force-directed
context, neuron net and star map) end to end: keys, aliases and language
prefixes, NumPy arrays on the fast call, hover slots and bad input."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

WORDS = ["data", "python", "chart", "cloud", "numpy", "plot"]
FREQS = [42, 38, 30, 28, 25, 22]
LINKS = {"edges_i": [0, 0, 1, 2, 3], "edges_j": [1, 2, 3, 4, 5], "edges_w": [5, 3, 2, 1, 1]}

# What tells each drawing's page from the others.
SIGNS = {
    "network": 'class="tw-edges"',
    "context": 'dominant-baseline="central"',
    "neuron": 'id="nrn-edges"',
    "cosmos": 'id="cs-stars"',
}


def call(request, name="build_wordcloud"):
    return tarnwick._tarn_call(name, json.dumps(request))


def same_page(a, b):
    return re.sub(r"twp\d+", "twp", a) == re.sub(r"twp\d+", "twp", b)


def word_marks(page):
    return [a for t, a, _ in probe(page).tags if "data-idx" in a]


def drawing(page):
    found = [name for name, sign in SIGNS.items() if sign in page]
    return found[0] if len(found) == 1 else found


@pytest.mark.parametrize("word,expected", [
    ("network", "network"), ("graph", "network"), ("keywords", "network"), ("co_occurrence", "network"),
    ("cooccurrence", "network"), ("knowledge_graph", "network"), ("fr_graph", "network"),
    ("context", "context"), ("semantic", "context"), ("text_network", "context"), ("textnetwork", "context"),
    ("force", "context"), ("force_directed", "context"), ("en-force", "context"),
    ("neuron", "neuron"), ("neural", "neuron"), ("brain", "neuron"), ("synapse", "neuron"),
    ("network_glow", "neuron"), ("nodes", "neuron"), ("en_brain", "neuron"),
    ("cosmos", "cosmos"), ("stars", "cosmos"), ("galaxy", "cosmos"), ("nebula", "cosmos"),
    ("constellation", "cosmos"), ("space", "cosmos"), ("phyllotaxis", "cosmos"), ("fr-galaxy", "cosmos"),
    ("Cosmos", []), ("fr_", []),
])
def test_variant_words_choose_the_drawing(word, expected):
    assert drawing(call({"words": WORDS, "frequencies": FREQS, **LINKS, "variant": word})) == expected


@pytest.mark.parametrize("name", ["build_wordcloud", "wordcloud", "cloud", "tag_cloud", "tagcloud", "text_cloud",
                                  "token_cloud", "wordCloud", "word_cloud"])
@pytest.mark.parametrize("variant", list(SIGNS))
def test_every_call_name_draws_each_graph(name, variant):
    page = call({"words": WORDS, "frequencies": FREQS, **LINKS, "variant": variant}, name)
    assert drawing(page) == variant
    assert len(word_marks(page)) == len(WORDS)


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("int_type", [np.int32, np.int64])
def test_numpy_arrays_on_the_fast_call(variant, int_type):
    lists = tarnwick._tarn_call_fast("wordcloud", "Arrays", words=WORDS, frequencies=FREQS, variant=variant, **LINKS)
    arrays = tarnwick._tarn_call_fast(
        "wordcloud", "Arrays", words=WORDS, frequencies=np.array(FREQS, dtype=np.float64), variant=variant,
        edges_i=np.array(LINKS["edges_i"], dtype=int_type), edges_j=np.array(LINKS["edges_j"], dtype=int_type),
        edges_w=np.array(LINKS["edges_w"], dtype=np.float64))
    assert same_page(lists, arrays)
    assert drawing(arrays) == variant
    # `values` stands in for `frequencies`.
    assert same_page(arrays, tarnwick._tarn_call_fast(
        "wordcloud", "Arrays", words=WORDS, values=np.array(FREQS, dtype=np.float64), variant=variant,
        edges_i=np.array(LINKS["edges_i"], dtype=int_type), edges_j=np.array(LINKS["edges_j"], dtype=int_type),
        edges_w=np.array(LINKS["edges_w"])))


def test_links_shape_network_and_cosmos():
    base = {"words": WORDS, "frequencies": FREQS}
    network = probe(call({**base, **LINKS, "variant": "network"})).find("path")
    assert len(network) == 5 and all(p["fill"] == "none" for p in network)
    # Weights: sqrt(5) * 0.9 + 0.3 and sqrt(1) * 0.9 + 0.3.
    assert [p["stroke-width"] for p in network] == ["2.31", "1.86", "1.57", "1.20", "1.20"]
    cosmos = probe(call({**base, **LINKS, "variant": "cosmos"})).find("path")
    assert len(cosmos) == 5 and cosmos[0]["stroke-width"] == "1.45"
    # Without caller links each word links to its two nearest.
    neighbours = probe(call({**base, "variant": "cosmos"})).find("path")
    assert 0 < len(neighbours) <= 2 * len(WORDS) and {p["stroke-width"] for p in neighbours} == {"0.45"}
    # Context links move the words but are not drawn.
    moved = call({**base, **LINKS, "variant": "context"})
    still = call({**base, "variant": "context"})
    assert not probe(moved).find("path")
    assert [m["x"] for m in word_marks(moved)] != [m["x"] for m in word_marks(still)]


@pytest.mark.parametrize("variant", list(SIGNS))
def test_hover_slots_reach_the_page(variant):
    slots = [{"title": f"Slot {i}", "kv": [["n", str(i)]]} for i in range(len(WORDS))]
    page = call({"words": WORDS, "frequencies": FREQS, "variant": variant, "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == [f"Slot {i}" for i in range(len(WORDS))]
    assert sorted(int(m["data-idx"]) for m in word_marks(page)) == list(range(len(WORDS)))


HOSTILE = "</script><script>alert(1)</script>&\"'e\u0301\U0001F600"


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("request_", [
    {"words": WORDS},
    {"frequencies": FREQS},
    {"words": WORDS, "frequencies": []},
    {"words": WORDS, "frequencies": [], "values": FREQS},
    {"labels": WORDS, "values": FREQS},
])
def test_requests_without_words_give_an_empty_page(variant, request_):
    assert call({**request_, "variant": variant}) == ""


@pytest.mark.parametrize("variant", list(SIGNS))
@pytest.mark.parametrize("request_", [
    {"words": ["one"], "frequencies": [5]},
    {"words": WORDS, "frequencies": [0] * 6},
    {"words": WORDS, "frequencies": [-3, 1, 1e308, 2, -1e308, 0]},
    {"words": WORDS, "frequencies": [1, 1]},
    {"words": ["a", "b"], "frequencies": [1, 2, 3, 4]},
    {"words": WORDS, "frequencies": FREQS, "min_font": 90, "max_font": 10},
    {"words": WORDS, "frequencies": FREQS, "min_font": -5, "max_font": 1e9},
    {"words": WORDS, "frequencies": FREQS, "min_font": 0, "max_font": 0},
    {"words": WORDS, "frequencies": FREQS, "width": 0, "height": -20},
    {"words": WORDS, "frequencies": FREQS, "width": 2147483647, "height": 1},
    {"words": WORDS, "frequencies": FREQS, "edges_i": [0, 99, -1, 2**31 - 1, 3], "edges_j": [0, 1, 2, 3],
     "edges_w": [1e308, -1e308]},
    {"words": WORDS, "frequencies": FREQS, "edges_j": [1, 2]},
    {"words": [HOSTILE, "<b>", "x"], "frequencies": [3, 2, 1], "title": HOSTILE, "background": "red}</style><x>"},
])
def test_bad_input_still_draws_a_safe_page(variant, request_):
    page = call({**request_, "variant": variant})
    assert drawing(page) == variant
    assert "<script>alert(1)" not in page and "<b>" not in page and "</style><x>" not in page
    marks = word_marks(page)
    assert marks
    if HOSTILE in request_["words"]:
        assert HOSTILE in [m["data-lbl"] for m in marks]


def test_unreadable_request_gives_an_empty_page():
    for variant in SIGNS:
        assert tarnwick._tarn_call("build_wordcloud", '{"words": ["a"], "variant": "' + variant + '", ') == ""


def test_stiff_context_links_keep_the_words_in_the_picture():
    # Springs of weight 100 overshoot until the positions overflow: the layout
    # then keeps its start instead of piling every word on 0,0.
    stiff = call({"words": WORDS, "frequencies": FREQS, **LINKS, "edges_w": [100] * 5, "variant": "context"})
    still = call({"words": WORDS, "frequencies": FREQS, "variant": "context"})
    assert [(m["x"], m["y"]) for m in word_marks(stiff)] == [(m["x"], m["y"]) for m in word_marks(still)]
    assert len({m["x"] for m in word_marks(stiff)}) == len(WORDS)
