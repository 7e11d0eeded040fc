"""NumPy text arrays (`U` and `S` elements, object arrays) and lists that repeat
the same text objects are read without a Python object per element; every
form gives the page, or the fault, that the same elements give as a list."""
import json
import re

import numpy as np
import pytest

import tarnwick


def normalised(page):
    # Page ids ("twp3", "twbarsvg3", "tw_apply_3", ...) count the pages made so far.
    return re.sub(r"\b(tw[a-z_]*?)\d+", r"\1", page)


def outcome(fn):
    """The page with its ids normalised, or the fault raised."""
    try:
        return normalised(fn())
    except Exception as fault:  # compared, never swallowed
        return (type(fault), str(fault))


BIG = np.array(["north", "south", "east", "west"] * 200)
RECORDS = np.zeros(4, dtype=[("name", "U3"), ("weight", "f8")])
RECORDS["name"] = ["x", "yy", "x", "zzz"]

ARRAYS = [
    pytest.param(np.array(["a", "b", "a", "c"]), id="plain"),
    pytest.param(np.array(["é", "日本", "😀", "é"]), id="beyond ascii"),
    pytest.param(np.array(["a", "bb", "a"], dtype=">U2"), id="big-endian"),
    pytest.param(np.array(["a", "x", "b", "y", "a", "z"])[::2], id="every second"),
    pytest.param(np.array(["a", "b", "c"])[::-1], id="reversed"),
    pytest.param(np.array([["a", "b"], ["c", "d"], ["a", "e"]])[:, 0], id="column of a 2-D array"),
    pytest.param(RECORDS["name"], id="field of records"),
    pytest.param(np.array([], dtype="U1"), id="zero length"),
    pytest.param(np.array([["a", "b"], ["c", "d"]]), id="2-D"),
    pytest.param(np.array(["", "a", ""]), id="empty texts"),
    pytest.param(np.array(["a\x00b", "a\x00b\x00", "\x00"]), id="NULs inside and trailing"),
    pytest.param(np.array(["1.5", "2", "1.5"]), id="texts of numbers"),
    pytest.param(np.array(["\ud800", "x"]), id="lone surrogate"),
    pytest.param(np.array(["x", "y", "\udfff"]), id="lone surrogate last"),
    pytest.param(np.array([b"a", b"b", b"a"]), id="bytes"),
    pytest.param(np.array([b"\xff", b"a"]), id="bytes above 0x7f"),
    pytest.param(np.array([b"1.5", b"2", b"1.5"]), id="bytes of numbers"),
    pytest.param(np.array([b"", b"1"]), id="empty bytes"),
    pytest.param(np.array([], dtype="S1"), id="zero length bytes"),
    pytest.param(np.array(["a", "b", "a"], dtype=object), id="object texts"),
    pytest.param(np.array(["a", None, 1], dtype=object), id="object mixed"),
    pytest.param(np.array([b"a", "b"], dtype=object), id="object bytes and text"),
    pytest.param(BIG, id="800 repeating"),
    pytest.param(np.array([f"n{i}" for i in range(3000)]), id="3000 distinct"),
]

# A label per value for the arrays above, long enough for every one.
VALUES = np.linspace(1.0, 9.0, 3000)


def values_for(texts):
    return VALUES[: max(len(texts), 1)]


@pytest.mark.parametrize("texts", ARRAYS)
@pytest.mark.parametrize("family", ["boxplot", "violin", "bar", "pie", "histogram"])
def test_labels_give_the_page_of_the_list(family, texts):
    values = values_for(texts)

    def page(labels):
        return lambda: tarnwick._tarn_call_fast(family, "T", labels=labels, values=values)

    assert outcome(page(texts)) == outcome(page(list(texts)))


TEXTS = [p for p in ARRAYS if p.values[0].dtype.kind == "U" and p.values[0].ndim == 1
         and "surrogate" not in p.id]


@pytest.mark.parametrize("texts", TEXTS)
@pytest.mark.parametrize("family", ["boxplot", "violin", "pie"])
def test_text_arrays_give_the_page_of_their_request_text(family, texts):
    values = values_for(texts)
    text = json.dumps({"title": "T", "labels": texts.tolist(), "values": values.tolist()})
    expected = normalised(tarnwick._tarn_call(family, text))
    assert normalised(tarnwick._tarn_call_fast(family, "T", labels=texts, values=values)) == expected
    # The same texts as a list of a few repeated objects.
    objects = {t: t for t in texts.tolist()}
    repeated = [objects[t] for t in texts.tolist()]
    assert normalised(tarnwick._tarn_call_fast(family, "T", labels=repeated, values=values)) == expected


@pytest.mark.parametrize("texts", ARRAYS)
def test_labels_give_the_page_of_the_list_on_the_request_text(texts):
    # A value the request refuses ("wide" for a width) sends the whole call
    # through its request text.
    def page(labels):
        return lambda: tarnwick._tarn_call_fast("boxplot", "T", labels=labels, values=values_for(texts), width="wide")

    assert outcome(page(texts)) == outcome(page(list(texts)))


@pytest.mark.parametrize("texts", ARRAYS)
@pytest.mark.parametrize("key", ["categories", "x_labels", "words"])
def test_keyword_texts_give_the_page_of_the_list(key, texts):
    def page(argument):
        return lambda: tarnwick._tarn_call_fast("scatter", "K", x=[1.0, 2.0, 3.0], y=[3.0, 1.0, 2.0],
                                                **{key: argument})

    assert outcome(page(texts)) == outcome(page(list(texts)))


@pytest.mark.parametrize("texts", ARRAYS)
def test_native_routes_read_arrays_as_lists(texts):
    # 600 bars and 600 icicle nodes take the native routes when their texts read.
    labels = np.resize(texts, 600) if texts.ndim == 1 and len(texts) else texts
    values = VALUES[:600]
    parents = np.array([""] + ["root"] * 599) if len(labels) == 600 else labels
    for call in (lambda t: tarnwick._tarn_call_fast("bar", "N", labels=t, values=values),
                 lambda t: tarnwick._tarn_call_fast("icicle", "N", labels=t, values=values, parents=parents)):
        assert outcome(lambda: call(labels)) == outcome(lambda: call(list(labels)))


@pytest.mark.parametrize("texts", ARRAYS)
def test_chart_methods_take_text_arrays_as_lists(texts):
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", '{"labels":["a","b","c"],"values":[1,2,3]}'))
    indices = list(range(len(texts))) if texts.ndim == 1 else [0, 1]

    def marked(labels):
        return lambda: chart.event_markers(indices, labels).html

    assert outcome(marked(texts)) == outcome(marked(list(texts)))


def test_repeating_text_arrays_and_lists_draw_their_groups():
    # Groups of 100 values under four labels, as an array, as a list of four
    # repeated objects and as a list of equal but separate objects.
    names = ["north", "south", "east", "west"]
    values = np.concatenate([np.arange(100.0) + 10 * g for g in range(4)])
    repeated = [name for name in names for _ in range(100)]
    separate = ["".join(list(name)) for name in repeated]
    pages = [normalised(tarnwick._tarn_call_fast("boxplot", "G", labels=labels, values=values))
             for labels in (np.array(repeated), repeated, separate, tuple(repeated))]
    assert pages[0] == pages[1] == pages[2] == pages[3]
    for name, median in zip(names, ("49.50", "59.50", "69.50", "79.50")):
        assert f'data-lbl="{name}" data-kv-Median="{median}"' in pages[0]
    assert pages[0].count("data-kv-N=\"100\"") == 4


def test_shuffled_labels_group_by_text():
    rng = np.random.default_rng(5)
    labels = np.array(["b", "a", "c"])[rng.integers(0, 3, 3000)]
    page = tarnwick._tarn_call_fast("boxplot", "S", labels=labels, values=VALUES)
    assert normalised(page) == normalised(tarnwick._tarn_call_fast("boxplot", "S", labels=labels.tolist(),
                                                                   values=VALUES))
    counts = {name: int((labels == name).sum()) for name in "abc"}
    for name, count in counts.items():
        assert re.search(f'data-lbl="{name}"[^>]*data-kv-N="{count}"', page)
    # Categories stand in order of first appearance.
    order = re.findall(r'data-lbl="(\w)"', page)
    assert order == list(dict.fromkeys(labels.tolist()))


def test_long_text_arrays_keep_the_order_of_first_appearance():
    # Long arrays are read in pieces: a text first met in a later piece still
    # takes its place in order of first appearance.
    labels = np.array(["b"] * 140_000 + ["c", "a"] * 70_000 + ["b", "d"] * 10)
    values = np.arange(len(labels), dtype=float)
    page = tarnwick._tarn_call_fast("boxplot", "L", labels=labels, values=values)
    assert normalised(page) == normalised(tarnwick._tarn_call_fast("boxplot", "L", labels=list(labels),
                                                                   values=values))
    assert re.findall(r'data-lbl="(\w)"', page) == ["b", "c", "a", "d"]
    # Texts that barely repeat read as plain texts, with the same page.
    unique = np.array([f"u{i}" for i in range(300_000)])
    assert normalised(tarnwick._tarn_call_fast("boxplot", "U", labels=unique, values=values[:5])) == normalised(
        tarnwick._tarn_call_fast("boxplot", "U", labels=unique.tolist(), values=values[:5]))
