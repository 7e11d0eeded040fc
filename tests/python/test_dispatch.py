"""_tarn_call, _tarn_list and _tarn_aliases: arguments, name resolution, dispatch."""
import pytest

import tarnwick


# ---- argument handling --------------------------------------------------

@pytest.mark.parametrize("fn", ["_tarn_list", "_tarn_aliases"])
def test_functions_without_parameters_refuse_arguments(fn):
    with pytest.raises(TypeError):
        getattr(tarnwick, fn)(1)
    with pytest.raises(TypeError):
        getattr(tarnwick, fn)(x=1)


@pytest.mark.parametrize(
    "args,kwargs,message",
    [
        ((), {}, "_tarn_call() missing 2 required positional arguments: 'name' and 'json'"),
        (("bar",), {}, "_tarn_call() missing 1 required positional argument: 'json'"),
        (("a", "b", "c"), {}, "_tarn_call() takes 2 positional arguments but 3 were given"),
        (("a",), {"name": "b"}, "_tarn_call() got multiple values for argument 'name'"),
        (("a", "b"), {"extra": 1}, "_tarn_call() got an unexpected keyword argument 'extra'"),
        ((1, "{}"), {}, "argument 'name': 'int' object cannot be converted to 'PyString'"),
        (("show_chart_value", b"{}"), {}, "argument 'json': 'bytes' object cannot be converted to 'PyString'"),
        ((None, "{}"), {}, "argument 'name': 'NoneType' object cannot be converted to 'PyString'"),
    ],
)
def test_tarn_call_argument_errors(args, kwargs, message):
    with pytest.raises(TypeError) as err:
        tarnwick._tarn_call(*args, **kwargs)
    assert str(err.value) == message


def test_tarn_call_by_keyword():
    assert tarnwick._tarn_call(json="{}", name="show_chart_value") == "false"


def test_str_subclass_is_accepted():
    class Name(str):
        pass

    assert tarnwick._tarn_call(Name("set_chart_kind"), Name("{}")) == "true"


def test_text_that_is_not_utf8_encodable_raises_unicode_error():
    # A lone surrogate cannot be handed on as UTF-8; nothing is replaced silently.
    with pytest.raises(UnicodeEncodeError):
        tarnwick._tarn_call("show_chart_value", "{\"title\": \"\udc80\"}")
    with pytest.raises(UnicodeEncodeError):
        tarnwick._tarn_call("\ud800", "{}")


# ---- resolution and dispatch ---------------------------------------------

@pytest.mark.parametrize(
    "name,request_text,answer",
    [
        ("set_chart_kind", "{}", "true"),
        ("set_chart_kind", "not json at all", "true"),
        ("set_chart_kind", "", "true"),
        ("set_chart_orientation", "[1, 2]", "true"),
        ("show_chart_value", "{\"hline\": 5, \"title\": \"x\"}", "false"),
        ("showChartValue", "{}", "false"),          # snake_case retry
        ("ShowChartValue", "{}", "false"),
        ("setChartKind", "{}", "true"),
        ("SET_CHART_ORIENTATION", "{}", "true"),
    ],
)
def test_fixed_answers(name, request_text, answer):
    assert tarnwick._tarn_call(name, request_text) == answer


@pytest.mark.parametrize(
    "name",
    [
        "BarChart",            # bar_chart is an alias, not a table name
        "AreaChart",           # area_chart likewise
        "Surface3d",           # surface3d likewise
        "colorblind_palette",  # built-in alias whose target is not in the table
        "no_such_function",
        "",
        "WordCloud",
        "show_chart_value ",
        "caf\u00e9",
        "a\x00b",
    ],
)
def test_unknown_names(name):
    with pytest.raises(ValueError) as err:
        tarnwick._tarn_call(name, "{}")
    assert str(err.value) == f"tarnwick: unknown function '{name}'"


# ---- listings -------------------------------------------------------------

def test_tarn_list_walks_the_table_backwards():
    names = tarnwick._tarn_list()
    assert type(names) is list
    assert all(type(n) is str for n in names)
    # Registration order: show_chart_value, set_chart_orientation, ..., set_chart_kind, ...
    order = ["set_chart_kind", "set_chart_orientation", "show_chart_value"]
    assert [n for n in names if n in order] == order
    assert names[-1] == "show_chart_value"
    assert len(names) == len(set(names))
    assert tarnwick._tarn_list() == names


def test_tarn_aliases():
    rows = tarnwick._tarn_aliases()
    assert type(rows) is list
    assert len(rows) == 478
    assert all(type(r) is tuple and len(r) == 2 and all(type(x) is str for x in r) for r in rows)
    assert [r for r in rows if r[0] == "bar_chart"] == [("bar_chart", "build_bar"), ("bar_chart", "build_bar_chart")]
    assert [r for r in rows if r[0] == "line_chart"] == [("line_chart", "build_line"), ("line_chart", "build_line_chart")]
    aliases = [r[0].encode() for r in rows]
    assert aliases == sorted(aliases)
    assert ("wordCloud", "build_wordcloud") in rows
    assert ("colorblind_palette", "accessible_palette") in rows
