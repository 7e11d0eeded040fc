"""Every Chart method that takes a colour text, found from the method rows
(their documentation records and Python signatures): it takes the colours a
browser reads (the CSS names in any letter case, #rgb, #rrggbbaa, rgb()) and
refuses, with a ValueError naming it, a text no browser could draw, which
would otherwise draw black or nothing at all. None keeps a method's own
default wherever the method takes it."""
import inspect
import json
import re

import pytest
import tarnwick

BAR = {"labels": ["a", "b", "c"], "values": [10, 20, 15]}
COLOUR_PARAM = re.compile(r"(\w+_)?color|colors")
# A value for every other parameter a method requires, by documented type.
BY_TYPE = {"float": 1.0, "int": 1, "str": "a", "bool": True, "list[int]": [0], "list[str]": ["a"],
           "list[float]": [1.0, 2.0], "list[list[float]]": [[1.0, 2.0]]}

ACCEPTED = ["red", "Red", "REBECCAPURPLE", "#f00", "#ff000080", "rgb(1,2,3)", " hsl(120, 50%, 50%) ",
            "transparent"]
REFUSED = ["", "#", "#12345g", "blurple", "ff0000", "</script>", "rgb(1,2)"]


def chart():
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps(BAR)))


def colour_parameters():
    """(method, colour parameter, the other required arguments, whether None
    is taken) for every chart method whose row has a colour parameter."""
    found = []
    for record in json.loads(tarnwick._docs_json()):
        if record["category"] != "chart_method" or not hasattr(tarnwick.Chart, record["name"]):
            continue
        params = inspect.signature(getattr(tarnwick.Chart, record["name"])).parameters
        documented = {p["name"]: p["ty"] for p in record["params"]}
        for name, param in params.items():
            # Colour texts, not palettes of integers.
            if not COLOUR_PARAM.fullmatch(name) or "str" not in documented.get(name, "str"):
                continue
            required = {other: BY_TYPE[documented.get(other, "str").removesuffix(" | None")]
                        for other, p in params.items()
                        if other not in ("self", name) and p.default is inspect.Parameter.empty}
            found.append((record["name"], name, required, param.default is None))
    return found


CASES = colour_parameters()
IDS = [f"{method}.{name}" for method, name, _, _ in CASES]


def test_the_rows_name_the_colour_methods():
    # The table is the rows': the methods the colour faults were seen on are
    # among them, with every role of colour parameter.
    methods = {method for method, _, _, _ in CASES}
    assert {"hline", "error_bars", "value_labels", "mean", "set_bg", "show_labels"} <= methods
    assert {"pos_color", "from_color", "up_color", "colors"} <= {name for _, name, _, _ in CASES}


def call(method, name, required, value):
    return getattr(chart(), method)(**required, **{name: [value] if name == "colors" else value})


@pytest.mark.parametrize("method,name,required,takes_none", CASES, ids=IDS)
def test_readable_colours_are_taken(method, name, required, takes_none):
    for value in ACCEPTED:
        assert isinstance(call(method, name, required, value), tarnwick.Chart), value
    if takes_none:
        # None is the method's own default, never refused.
        assert isinstance(getattr(chart(), method)(**required, **{name: None}), tarnwick.Chart)


@pytest.mark.parametrize("value", REFUSED)
@pytest.mark.parametrize("method,name,required,takes_none", CASES, ids=IDS)
def test_unreadable_colours_are_refused_naming_the_value(method, name, required, takes_none, value):
    source = chart()
    before = str(source)
    with pytest.raises(ValueError) as err:
        getattr(source, method)(**required, **{name: ["red", value] if name == "colors" else value})
    assert str(err.value).startswith(f"argument '{name}': {value!r} is no colour")
    assert str(source) == before
