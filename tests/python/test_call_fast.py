"""_tarn_call_fast: arguments, name resolution, and the request written from
Python values (read back from the bar pages built from it)."""
import fractions
import inspect
import json
import re
import sys
import threading

import numpy as np
import pytest

import tarnwick

call_fast = tarnwick._tarn_call_fast

BAR = re.compile(r'<rect data-idx="(\d+)"[^>]*?data-v="([^"]*)" data-lbl="([^"]*)"')
PARSE_FAULT = "tarnwick: failed to parse chart input JSON"


def bars(page):
    """(value, label) of each bar of a bar page, in page order."""
    return [(v, lbl) for _, v, lbl in BAR.findall(page)]


def svg_size(page):
    m = re.search(r'<svg[^>]*? width="(-?\d+)" height="(-?\d+)"', page)
    return int(m.group(1)), int(m.group(2))


@pytest.fixture
def no_parse_fault(capfd):
    """The request handed to the builder must always be valid JSON."""
    yield
    assert PARSE_FAULT not in capfd.readouterr().err


# ---- arguments ---------------------------------------------------------------

def test_signature():
    sig = '(name, title="", labels=None, values=None, theme=None, **kwargs)'
    assert call_fast.__text_signature__ == sig
    assert str(inspect.signature(call_fast)) == "(name, title='', labels=None, values=None, theme=None, **kwargs)"


@pytest.mark.parametrize(
    "args,kwargs,error,message",
    [
        ((), {}, TypeError, "_tarn_call_fast() missing 1 required positional argument: 'name'"),
        ((1,), {}, TypeError, "argument 'name': 'int' object cannot be converted to 'PyString'"),
        (("build_bar", None), {}, TypeError, "argument 'title': 'NoneType' object cannot be converted to 'PyString'"),
        (("build_bar",), {"title": b"t"}, TypeError,
         "argument 'title': 'bytes' object cannot be converted to 'PyString'"),
        (("build_bar",), {"theme": 5}, TypeError, "argument 'theme': 'int' object cannot be converted to 'PyString'"),
        (("a", "t", 1, 2, "x", 6), {}, TypeError,
         "_tarn_call_fast() takes from 1 to 5 positional arguments but 6 were given"),
        (("a",), {"name": "b"}, TypeError, "_tarn_call_fast() got multiple values for argument 'name'"),
        (("no_such_chart",), {}, ValueError, "tarnwick: unknown function 'no_such_chart'"),
        # snake_case retries reach the function table only; bar_chart is an alias.
        (("BarChart",), {"values": [1]}, ValueError, "tarnwick: unknown function 'BarChart'"),
    ],
)
def test_argument_errors(args, kwargs, error, message):
    with pytest.raises(error) as err:
        call_fast(*args, **kwargs)
    assert str(err.value) == message


def test_type_errors_come_before_the_name_is_looked_up():
    with pytest.raises(TypeError):
        call_fast("no_such_chart", title=None)


def test_theme_none_is_absent():
    assert call_fast("show_chart_value", theme=None) == "false"


@pytest.mark.parametrize(
    "name,answer",
    [("show_chart_value", "false"), ("set_chart_kind", "true"), ("setChartKind", "true")],
)
def test_fixed_answer_entries_get_any_arguments(name, answer):
    out = call_fast(name, "t", labels=["a"], values=[1], theme="dark", hline=5, deep=[[{"a": None}]])
    assert out == answer
    assert type(out) is str


@pytest.mark.parametrize("name", ["bar", "build_bar", "buildBar", "bar_chart"])
def test_names_resolve_like_tarn_call(name, no_parse_fault):
    page = call_fast(name, "T", labels=["a", "b"], values=[3, 4])
    assert type(page) is str
    assert bars(page) == [("3.00", "a"), ("4.00", "b")]


# ---- values --------------------------------------------------------------------

class Floaty:
    def __float__(self):
        return 7.25


@pytest.mark.parametrize(
    "values,expected",
    [
        ([1, 2.5, float("nan"), True], ["1.00", "2.50", "0.00", "1.00"]),
        ((1, -1.5), ["1.00", "-1.50"]),
        (range(2, 4), ["2.00", "3.00"]),
        ([float("inf"), -0.0], ["0.00", "0.00"]),
        ([fractions.Fraction(1, 4), Floaty()], ["0.25", "7.25"]),
        (np.array([1.5, 2.25]), ["1.50", "2.25"]),
        (np.array([1.5, 2.25], dtype=np.float32), ["1.50", "2.25"]),
        (np.array([3, -4], dtype=np.int64), ["3.00", "-4.00"]),
        (np.array([7, 255], dtype=np.uint8), ["7.00", "255.00"]),
        (np.array([True, False]), ["1.00", "0.00"]),
        (np.array([1.5, 2.25], dtype=">f8"), ["1.50", "2.25"]),
        (np.arange(8.0)[::2], ["0.00", "2.00", "4.00", "6.00"]),  # strided: copied
        (np.arange(6.0)[::-1], ["5.00", "4.00", "3.00", "2.00", "1.00", "0.00"]),
        ([np.float64(0.5), np.int32(2), np.bool_(True)], ["0.50", "2.00", "1.00"]),
        (memoryview(np.array([1.0, 2.0])), ["1.00", "2.00"]),
        (bytes([3, 4]), ["3.00", "4.00"]),
    ],
)
def test_values_read_as_numbers(values, expected, no_parse_fault):
    labels = [f"l{i}" for i in range(len(expected))]
    got = bars(call_fast("bar", labels=labels, values=values))
    assert [v for v, _ in got] == expected


def test_a_missing_value_among_the_values_draws_as_zero(no_parse_fault):
    for values in ([1, None], (1, float("nan")), np.array([1.0, np.nan])):
        assert bars(call_fast("bar", labels=["a", "b"], values=values)) == [("1.00", "a"), ("0.00", "b")]


@pytest.mark.parametrize(
    "values",
    [
        [[1], [2]],
        "12",
        {"a": 1},
        (x for x in [1, 2]),
        {1, 2},
        [1, "2"],
        np.array([[1.0, 2.0], [3.0, 4.0]]),
        np.array(["1", "2"]),
        5,
    ],
)
def test_unreadable_values_are_left_out(values, no_parse_fault):
    assert bars(call_fast("bar", labels=["a", "b"], values=values)) == []


def test_arrays_are_only_read(no_parse_fault):
    values = np.array([1.0, 2.0, 3.0])
    values.flags.writeable = False
    before = sys.getrefcount(values)
    assert len(bars(call_fast("bar", labels=["a", "b", "c"], values=values))) == 3
    assert sys.getrefcount(values) == before
    assert values.tolist() == [1.0, 2.0, 3.0]
    assert not values.flags.writeable


def test_large_arrays_are_read_whole(no_parse_fault):
    # 500 bars is the most that the request route draws; more take the
    # compact page of the fast path.
    values = np.linspace(0, 1, 500)
    labels = [f"r{i}" for i in range(500)]
    got = bars(call_fast("bar", labels=labels, values=values))
    assert len(got) == 500
    assert got[-1] == ("1.00", "r499")


# ---- labels --------------------------------------------------------------------

@pytest.mark.parametrize(
    "labels,expected",
    [
        (["a", "b", "c"], ["a", "b", "c"]),
        (("x&y", "<z>", "é"), ["x&amp;y", "&lt;z&gt;", "é"]),
        (np.array(["p", "q", "r"]), ["p", "q", "r"]),
        ([1, 2.5, -0.0], ["1", "2.5", "0"]),
        ([1e15, -12.0, 0.1], ["1000000000000000", "-12", "0.1"]),
        ([float("nan"), float("inf"), float("-inf")], ["NaN", "inf", "-inf"]),
        (np.array([3, 4, 5]), ["3", "4", "5"]),
    ],
)
def test_labels_as_texts_or_numbers(labels, expected, no_parse_fault):
    got = bars(call_fast("bar", labels=labels, values=[1, 2, 3]))
    assert [lbl for _, lbl in got] == expected


@pytest.mark.parametrize("labels", [["a", 1, 2], "abc", ["a", "\udc80", "c"], [None, None, None], 3])
def test_unreadable_labels_are_left_out(labels, no_parse_fault):
    assert bars(call_fast("bar", labels=labels, values=[1, 2, 3])) == []


# ---- keyword arguments -------------------------------------------------------------

@pytest.mark.parametrize("width", [420, np.int64(420), np.uint16(420)])
def test_integer_keywords_stay_integers(width, no_parse_fault):
    assert svg_size(call_fast("bar", labels=["a"], values=[1], width=width))[0] == 420


def test_keyword_texts_keep_every_character(no_parse_fault):
    text = 'q"b\\s\b\f\n\t\x01/é</script>'
    page = call_fast("bar", labels=["a"], values=[1], x_label=text)
    assert "q&quot;b\\s\b\f\n\t\x01/é&lt;/script&gt;" in page


class Cyclic(list):
    pass


def make_cycles():
    a = []
    a.append(a)
    d = {}
    d["self"] = d
    return a, d


class BadIndex:
    def __index__(self):
        raise RuntimeError("no index")

    def __float__(self):
        raise RuntimeError("no float")


class Indexable:
    def __index__(self):
        return 9


@pytest.mark.parametrize(
    "value",
    [
        None,
        {"b": 1, "a": 2, 3: "x", (1, 2): 0},
        [1.0, 1e16, 1e-7, float("inf"), float("nan"), 2**64, 2**70, 10**400, True, None],
        {1, 2},
        (1, "x", b"ab", bytearray(b"c"), range(3)),
        (x for x in range(3)),
        iter([1]),
        object(),
        "\udc80",
        {"\udc80": 1, "k": "\ud800"},
        [np.bool_(True), np.int8(-3), np.uint64(2**64 - 1), np.float32(0.1), np.float16(1.5)],
        np.arange(5.0),
        np.arange(4, dtype=np.uint64) + np.uint64(2**63),
        np.array([True, False]),
        np.array([1.5]),
        np.array(2.5),
        np.array([[1, 2], [3, 4]]),
        np.array(["a", "b"]),
        np.array([1, "x", None], dtype=object),
        np.arange(10.0)[::3],
        make_cycles()[0],
        make_cycles()[1],
        [[[[[[[[[[[[1]]]]]]]]]]]],
        BadIndex(),
        Indexable(),
    ],
    ids=lambda v: type(v).__name__,
)
def test_any_keyword_value_gives_a_valid_request(value, no_parse_fault):
    page = call_fast("bar", labels=["a"], values=[1], extra=value)
    assert bars(page) == [("1.00", "a")]


def test_deep_keyword_values_give_a_valid_request(no_parse_fault):
    deep = 1
    for _ in range(5000):
        deep = [deep]
    deep_dict = {}
    for _ in range(5000):
        deep_dict = {"k": deep_dict}
    page = call_fast("bar", labels=["a"], values=[1], deep=deep, deep_dict=deep_dict)
    assert bars(page) == [("1.00", "a")]


def test_keyword_with_unencodable_name_is_left_out(no_parse_fault):
    page = call_fast("bar", labels=["a"], values=[1], **{"\udc80": 1, "ok": 2})
    assert bars(page) == [("1.00", "a")]


def test_value_that_changes_the_call_while_it_is_read(no_parse_fault):
    # A float conversion may run any code; the readers work on snapshots.
    labels = ["a", "b", "c"]
    values = []

    class Shrink:
        def __float__(self):
            values.clear()
            return 1.0

    values.extend([Shrink(), 2.0, 3.0])
    page = call_fast("bar", labels=labels, values=values)
    assert bars(page) == [("1.00", "a"), ("2.00", "b"), ("3.00", "c")]


def test_title_with_unencodable_text_raises_unicode_error():
    with pytest.raises(UnicodeEncodeError):
        call_fast("bar", "\udc80")


def test_calls_from_several_threads(no_parse_fault):
    results = []

    def work(i):
        page = call_fast("bar", f"t{i}", labels=["a", "b"], values=np.array([i, i + 1.0]))
        results.append(bars(page) == [(f"{i}.00", "a"), (f"{i + 1}.00", "b")])

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == [True] * 8


# ---- the request text of large calls ---------------------------------------------


def request_text(title, labels, values, tail=""):
    """The request the fast call writes: numbers in their shortest positional
    form without a trailing ".0", labels as JSON strings (no \\b or \\f here,
    which the request writes as \\u0008 and \\u000c)."""

    def number(v):
        text = repr(float(v))
        assert "e" not in text
        return text[:-2] if text.endswith(".0") else text

    return (
        '{"title":' + json.dumps(title, ensure_ascii=False) + ',"values":[' + ",".join(number(v) for v in values)
        + '],"labels":[' + ",".join(json.dumps(label, ensure_ascii=False) for label in labels) + "]" + tail + "}"
    )


def same_page(a, b):
    return re.sub(r"twp\d+", "", a) == re.sub(r"twp\d+", "", b)


RNG = np.random.default_rng(5)
TRICKY = ['a"b', "c\\d", "e\nf\tg\rh", "\x01\x1f", "é", "😀 wide", "/</script>", "\x7f", ""]


@pytest.mark.parametrize(
    "labels,values",
    [
        ([f"item {i}" for i in range(2000)], np.round(RNG.uniform(-1000, 1000, 2000), 3)),
        (tuple(TRICKY[i % len(TRICKY)] * (i % 7) + str(i) for i in range(600)),
         [0.5, -0.0, 3.0, 1234.5678, -2.25, 1e15, 123456789.123, 0.1] * 75),
        ([f"r{i}" for i in range(700)], RNG.uniform(0, 1, 700).astype(np.float32)),
        (np.array([f"n{i}" for i in range(600)]), RNG.normal(0, 1e6, 600)),
    ],
)
def test_large_requests_are_written_exactly(labels, values, capfd):
    # A refused request shows its length in the fault line: a count given as a
    # text is refused at the closing brace, the last byte of the request.
    call_fast("buildBar", "T", labels=labels, values=values, max_points="x")
    text = request_text("T", labels, values, ',"max_points":"x"')
    assert f"at line 1 column {len(text.encode())}), using defaults" in capfd.readouterr().err
    page = call_fast("buildBar", "T", labels=labels, values=values)
    assert same_page(page, tarnwick._tarn_call("build_bar", request_text("T", labels, values)))
