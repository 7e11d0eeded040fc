"""The fast call reads NumPy arrays, lists, tuples and texts straight into the
request, with the pages `_tarn_call` gives for the equivalent request text; a
missing value (NaN, an infinity, None, JSON null) in a list of numbers draws as
0 instead of blanking the chart; and arguments of every odd shape behave as
their request text does."""
import json
import math
import re

import numpy as np
import pytest

import tarnwick

# ---- comparing two pages -------------------------------------------------------

NUMBER = re.compile(r"(\d+)")


def page_ids(page):
    return [int(n) for n in re.findall(r"twp(\d+)", page)] + [int(n) for n in re.findall(r"c3d(\d+)", page)]


def same_page(a, b):
    """The pages are the same but for the ids each call takes from the page
    counters: every number where they part must be an id of its own page, the
    same distance apart as the pages' first ids."""
    if a == b:
        return True
    pa, pb = NUMBER.split(a), NUMBER.split(b)
    if len(pa) != len(pb):
        return False
    ids_a, ids_b = set(page_ids(a)), set(page_ids(b))
    shift = {(x - y) for x, y in zip(page_ids(a), page_ids(b))}
    for k, (x, y) in enumerate(zip(pa, pb)):
        if x == y:
            continue
        if k % 2 == 0:
            return False  # text, not a number
        if not (int(x) in ids_a and int(y) in ids_b and int(x) - int(y) in shift):
            return False
    return True


# ---- the demo rows -------------------------------------------------------------


def demo_requests():
    rows = json.loads(tarnwick._params_json())
    out = []
    for chart, variants in rows.items():
        for variant, kwargs in variants.items():
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
            request.setdefault("variant", variant)
            request.setdefault("title", f"{chart} demo: {variant}")
            out.append(pytest.param(chart, request, id=f"{chart}-{variant}"))
    return out


DEMOS = demo_requests()


def is_number(x):
    return isinstance(x, (int, float)) and not isinstance(x, bool)


def as_arrays(request):
    """Lists of numbers as NumPy arrays (floats, or integers when all are), and
    rectangular lists of lists as two-dimensional arrays; a list of one number
    stays a list (a one-element array is a number in the request)."""
    out = {}
    for key, value in request.items():
        if isinstance(value, list) and len(value) > 1 and all(map(is_number, value)):
            out[key] = np.array(value, dtype=np.int64 if all(isinstance(x, int) for x in value) else float)
        elif (isinstance(value, list) and value and all(isinstance(r, list) and len(r) > 1 for r in value)
              and len({len(r) for r in value}) == 1 and all(is_number(x) for r in value for x in r)):
            out[key] = np.array(value, dtype=float)
        else:
            out[key] = value
    return out


def fast(chart, request):
    rest = {k: v for k, v in request.items() if k not in ("title", "labels", "values", "theme")}
    return tarnwick._tarn_call_fast(chart, request.get("title", ""), labels=request.get("labels"),
                                    values=request.get("values"), theme=request.get("theme"), **rest)


def call(chart, request):
    return tarnwick._tarn_call(chart, json.dumps(request))


@pytest.mark.parametrize("chart,request_", DEMOS)
def test_fast_call_gives_the_page_of_the_request_text(chart, request_):
    page = call(chart, request_)
    assert page
    assert same_page(fast(chart, request_), page)
    assert same_page(fast(chart, as_arrays(request_)), page)
    tuples = {k: tuple(v) if isinstance(v, list) else v for k, v in request_.items()}
    assert same_page(fast(chart, tuples), page)


def with_first_number(request, value):
    """The request with its first number of a list of numbers replaced (lists
    of lists included); None when it holds none."""
    out = dict(request)
    for key, v in request.items():
        if isinstance(v, list) and v and all(map(is_number, v)):
            out[key] = [value] + v[1:]
            return out
        if isinstance(v, list) and v and all(isinstance(r, list) for r in v) and v[0] and all(map(is_number, v[0])):
            out[key] = [[value] + v[0][1:]] + v[1:]
            return out
    return None


@pytest.mark.parametrize("chart,request_", DEMOS)
def test_one_missing_value_draws_as_zero(chart, request_):
    zero = with_first_number(request_, 0)
    if zero is None:
        pytest.skip("no list of numbers")
    drawn = call(chart, zero)
    assert drawn
    # A list of integers with a missing value is no integer array: arrays
    # only where the list holds fractions (the request of an integer field
    # refuses a float array as it always did).
    changed = next(k for k in zero if zero[k] is not request_[k])
    whole = all(isinstance(x, int) for x in np.ravel(np.array(request_[changed], dtype=object)))
    for missing in (math.nan, math.inf, -math.inf, None):
        given = with_first_number(request_, missing)
        assert same_page(fast(chart, given), drawn), missing
        if not whole:
            assert same_page(fast(chart, as_arrays(given)), drawn), missing
        # The request text: a bare NaN / Infinity token, or null.
        assert same_page(call(chart, given), drawn), missing


def test_the_missing_values_of_the_report():
    # One NaN x, one NaN heatmap cell, one NaN Sankey weight: charts as with 0.
    y = np.array([1.0, 2.0, 3.0])
    assert same_page(tarnwick._tarn_call_fast("scatter", "T", x=np.array([1.0, np.nan, 3.0]), y=y),
                     tarnwick._tarn_call_fast("scatter", "T", x=np.array([1.0, 0.0, 3.0]), y=y))
    cells = dict(labels=["r", "s"], x_labels=["a", "b"])
    nan_cell = tarnwick._tarn_call_fast("heatmap", "T", matrix=np.array([[1.0, np.nan], [2.0, 3.0]]), **cells)
    assert nan_cell and same_page(nan_cell, tarnwick._tarn_call_fast("heatmap", "T", matrix=[[1, 0], [2, 3]], **cells))
    text = tarnwick._tarn_call("build_heatmap", '{"matrix":[[1,NaN],[2,3]],"labels":["r","s"],"x_labels":["a","b"]}')
    assert same_page(text, tarnwick._tarn_call("build_heatmap", '{"matrix":[[1,null],[2,3]],"labels":["r","s"],'
                                                                '"x_labels":["a","b"]}'))
    flows = dict(labels=["a", "b", "c"], edges_i=[0, 0], edges_j=[1, 2])
    weight = tarnwick._tarn_call_fast("sankey", "T", edges_w=np.array([np.nan, 2.0]), **flows)
    assert weight and same_page(weight, tarnwick._tarn_call_fast("sankey", "T", edges_w=[0, 2], **flows))


def test_a_null_field_stays_absent_and_other_lists_still_refuse_null(capfd):
    absent = tarnwick._tarn_call("build_bar", '{"labels":["a"],"values":[1],"x":null}')
    assert same_page(absent, tarnwick._tarn_call("build_bar", '{"labels":["a"],"values":[1]}'))
    capfd.readouterr()
    tarnwick._tarn_call("build_bar", '{"labels":["a",null],"values":[1,2]}')
    assert "invalid type: null, expected a string" in capfd.readouterr().err


# ---- arguments of every shape ------------------------------------------------------

BASE = dict(labels=["a", "b", "c"], values=[3.0, 1.0, 2.0])

SHAPES = [
    # (argument, what the request text holds for it)
    pytest.param(np.arange(8.0)[::2], [0.0, 2.0, 4.0, 6.0], id="strided"),
    pytest.param(np.arange(6.0).reshape(2, 3).T[0], [0.0, 3.0], id="column of a transposed array"),
    pytest.param(np.asfortranarray(np.arange(6.0).reshape(2, 3)), [[0, 1, 2], [3, 4, 5]], id="fortran order"),
    pytest.param(np.array([1, 2, 3], dtype=np.uint8), [1, 2, 3], id="bytes"),
    pytest.param(np.array([1.5, 2.5], dtype=np.float32), [1.5, 2.5], id="float32"),
    pytest.param(np.array([1.0, None, 3.0], dtype=object), [1.0, None, 3.0], id="object dtype"),
    pytest.param(np.array([1 + 2j, 3j]), [1.0, 0.0], id="complex"),
    pytest.param(np.array(["2024-01-01", "2024-01-02"], dtype="datetime64[D]"), [None, None], id="datetime"),
    pytest.param(np.array(["p", "q"]), ["p", "q"], id="strings"),
    pytest.param(np.array([True, False]), [True, False], id="booleans"),
    pytest.param(np.array([], dtype=float), [], id="zero length"),
    pytest.param(np.array(2.5), 2.5, id="zero dimensions"),
    pytest.param(np.array([4.0]), [4.0], id="one element"),
    pytest.param(np.array([[1.0], [2.0]]), [[1.0], [2.0]], id="one column"),
    pytest.param([np.array([1.0, 2.0]), [3, None]], [[1.0, 2.0], [3, None]], id="nested"),
    pytest.param(memoryview(np.array([1.0, 2.0])), [1.0, 2.0], id="memory view"),
    pytest.param([2**70, 1], [float(2**70), 1], id="integer beyond 64 bits"),
    pytest.param((1, 2.5, None), [1, 2.5, None], id="tuple"),
]


@pytest.mark.filterwarnings("ignore::numpy.exceptions.ComplexWarning")
@pytest.mark.parametrize("argument,equivalent", SHAPES)
@pytest.mark.parametrize("key", ["x", "matrix", "categories", "edges_w"])
def test_odd_arguments_behave_as_their_request_text(key, argument, equivalent):
    for chart in ("scatter", "heatmap"):
        page = tarnwick._tarn_call_fast(chart, "S", y=[4, 5, 6], **BASE, **{key: argument})
        text = dict(title="S", y=[4, 5, 6], **BASE, **{key: equivalent})
        assert same_page(page, call(chart, text)), chart


class Mutating:
    """A number whose conversion empties the list it stands in."""

    def __init__(self, home):
        self.home = home

    def __float__(self):
        self.home.clear()
        return 1.0


class Raising:
    def __float__(self):
        raise RuntimeError("no float")

    def __index__(self):
        raise RuntimeError("no index")


def test_conversions_that_run_python_code_never_crash():
    home = [1.0, 2.0]
    home.append(Mutating(home))
    assert tarnwick._tarn_call_fast("scatter", "M", x=home, y=[1, 2, 3])
    # A value that refuses every conversion is written as null: a missing value.
    raising = tarnwick._tarn_call_fast("scatter", "R", x=[1.0, Raising(), 3.0], y=[1, 2, 3])
    assert same_page(raising, tarnwick._tarn_call_fast("scatter", "R", x=[1.0, 0.0, 3.0], y=[1, 2, 3]))


def test_a_view_of_billions_of_elements_is_refused_at_once():
    view = np.lib.stride_tricks.as_strided(np.zeros(1), shape=(2**31,), strides=(0,))
    for kwargs in (dict(x=view, y=[1.0]), dict(values=view), dict(labels=view)):
        with pytest.raises(MemoryError, match="elements is larger than this machine can chart"):
            tarnwick._tarn_call_fast("scatter", "V", **kwargs)


def test_request_keys_that_name_methods_run_after_a_fast_call():
    page = tarnwick._tarn_call_fast("bar", "K", labels=["a", "b"], values=np.array([1.0, 2.0]), hline=1.5,
                                    caption="cap")
    assert same_page(page, tarnwick._tarn_call("build_bar", json.dumps(
        dict(title="K", labels=["a", "b"], values=[1, 2], hline=1.5, caption="cap"))))
    assert "window.__SL__" in page and "window.__tw_hline__" in page


def test_chart_methods_take_arrays_as_lists():
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", '{"labels":["a","b","c"],"values":[1,2,3]}'))
    listed = chart.bar_scale([0.5, 1.0, 2.0]).html
    for array in (np.array([0.5, 1.0, 2.0]), np.array([0.5, 1.0, 2.0], dtype=np.float32),
                  np.array([0.5, 9.0, 1.0, 9.0, 2.0])[::2], memoryview(np.array([0.5, 1.0, 2.0]))):
        assert chart.bar_scale(array).html == listed
    with pytest.raises(TypeError):
        chart.bar_scale(np.array(["a", "b"]))


INTEGER_LISTS = [
    pytest.param(np.array([0, 1], dtype=np.int64), [0, 1], id="int64"),
    pytest.param(np.array([0, 1], dtype=np.uint16), [0, 1], id="uint16"),
    pytest.param(np.array([5, 0, 2, 1])[::2], [5, 2], id="strided"),
    pytest.param(np.array([0, 2**40]), [0, 2**40], id="beyond the field's range"),
    pytest.param(np.array([0, -1]), [0, -1], id="negative"),
    pytest.param([0, None], [0, None], id="missing"),
    pytest.param((0, 1), [0, 1], id="tuple"),
    pytest.param([0, 1.5], [0, 1.5], id="a fraction"),
]


@pytest.mark.parametrize("argument,equivalent", INTEGER_LISTS)
def test_integer_lists_read_as_their_request_text(argument, equivalent, capfd):
    # A fault is reported at the same place: the request text in the order and
    # form the fast call writes it.
    flows = dict(edges_j=[1, 2], edges_w=[3.0, 4.0])
    page = tarnwick._tarn_call_fast("sankey", "I", labels=["a", "b", "c"], edges_i=argument, **flows)
    fast_err = capfd.readouterr().err
    request = dict(title="I", labels=["a", "b", "c"], edges_i=equivalent, **flows)
    text = tarnwick._tarn_call("sankey", json.dumps(request, separators=(",", ":")))
    assert same_page(page, text)
    assert fast_err == capfd.readouterr().err
