"""Second axis, frame animation, quick tools and the developer panel: names,
signatures, argument errors, the configurations written into the page and
the request road."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}
NAN, INF = float("nan"), float("inf")

NAMES = {
    "secondary_y": (["secondary_y", "y2", "right_axis", "dual_axis", "twin_axis", "second_axis"],
                    "values, color=None, label=None"),
    "frames": (["frames", "animate_frames", "play", "frame_animation", "slider_animation"],
               "frames, speed_ms=600, labels=None"),
    "png_button": (["png_button", "export_png_button", "download_png", "png_download"], ""),
    "lasso": (["lasso", "box_select", "rect_select", "rubber_band"], ""),
    "range_slider": (["range_slider", "time_slider", "slider", "filter_range", "date_range"], ""),
    "range_buttons": (["range_buttons", "time_range_buttons", "date_buttons", "range_selector", "quick_range"], ""),
    "dev": (["dev", "devmode", "inspector", "layout_inspector"], ""),
}
# The guard flag each parameterless tool's script tests first and then sets.
GUARDS = {"png_button": "__twpng__", "lasso": "__twlasso__", "range_slider": "__twrs__",
          "range_buttons": "__twrb__", "dev": "__twdev__"}


def chart(**extra):
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps({**BAR, **extra})))


def config(page, name):
    """The configuration object literal assigned to `window.<name>`."""
    start = page.index(f"window.{name}=") + len(name) + 8
    return page[start:page.index("};", start) + 1]


@pytest.mark.parametrize("method", NAMES)
def test_names_and_signatures(method):
    names, params = NAMES[method]
    c = chart()
    for name in names:
        sig = getattr(tarnwick.Chart, name).__text_signature__
        assert sig == "($self" + (", " + params if params else "") + ")", name
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs[method]["aliases"] == names[1:]
    assert docs[method]["category"] == "chart_method" and docs[method]["module"] == ""
    assert docs[method]["file"] == ("charts/export.md" if method == "png_button" else "charts/chart.md")
    if not params:
        # Every name of a tool inserts the same script.
        assert len({str(getattr(c, n)()) for n in names}) == 1


def test_documented_parameter_types():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert [(p["name"], p["ty"]) for p in docs["frames"]["params"]] == [
        ("frames", "list[list[float]]"), ("speed_ms", "int"), ("labels", "list[str] | None")]
    assert [(p["name"], p["ty"]) for p in docs["secondary_y"]["params"]] == [
        ("values", "list[float]"), ("color", "str | None"), ("label", "str | None")]


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.frames("abc"), TypeError, "argument 'frames': Can't extract `str` to `Vec`"),
        (lambda c: c.frames(["ab"]), TypeError, "argument 'frames': Can't extract `str` to `Vec`"),
        (lambda c: c.frames(5), TypeError, "argument 'frames': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.frames([[1], 5]), TypeError, "argument 'frames': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.frames([[1, "x"]]), TypeError, "argument 'frames': must be real number, not str"),
        (lambda c: c.frames(None), TypeError, "argument 'frames': 'NoneType' object cannot be converted to 'Sequence'"),
        (lambda c: c.play(), TypeError, "Chart.play() missing 1 required positional argument: 'frames'"),
        (lambda c: c.frames([[1]], None), TypeError,
         "argument 'speed_ms': 'NoneType' object cannot be interpreted as an integer"),
        (lambda c: c.frames([[1]], 1.5), TypeError,
         "argument 'speed_ms': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.frames([[1]], 2**70), OverflowError, ""),
        (lambda c: c.frames([[1]], labels="ab"), TypeError, "argument 'labels': Can't extract `str` to `Vec`"),
        (lambda c: c.frames([[1]], labels=[1]), TypeError,
         "argument 'labels': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.secondary_y("12"), TypeError, "argument 'values': Can't extract `str` to `Vec`"),
        (lambda c: c.y2([1, None]), TypeError, "argument 'values': must be real number, not NoneType"),
        (lambda c: c.right_axis([1], color=5), TypeError,
         "argument 'color': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.secondary_y([1], label=b"x"), TypeError,
         "argument 'label': 'bytes' object cannot be converted to 'PyString'"),
        (lambda c: c.secondary_y([1], bad=1), TypeError, "Chart.secondary_y() got an unexpected keyword argument 'bad'"),
        (lambda c: c.dev(1), TypeError, "Chart.dev() takes no arguments (1 given)"),
        (lambda c: c.slider(True), TypeError, "Chart.slider() takes no arguments (1 given)"),
    ],
)
def test_argument_errors(call, error, text):
    source = chart()
    before = str(source)
    with pytest.raises(error) as caught:
        call(source)
    assert text in str(caught.value)
    assert str(source) == before


@pytest.mark.parametrize(
    "args, kwargs, expected",
    [
        (([1, 2.5, 3],), {}, '{v:[1,2.5,3],c:"#f59e0b",l:null,own:false}'),
        (([],), {"color": "red", "label": "Rate"}, '{v:[],c:"red",l:"Rate",own:true}'),
        ((np.array([0.25, 2.0]),), {"label": ""}, '{v:[0.25,2],c:"#f59e0b",l:"",own:false}'),
        (((NAN, INF, -INF, 1e21),), {}, '{v:[NaN,Infinity,-Infinity,1000000000000000000000],c:"#f59e0b",l:null,own:false}'),
        # Texts cannot end the script element or break out of their literal
        # (a colour that is no colour is refused before it reaches the page).
        (([1],), {"color": "#0a0B0c", "label": "</script><b>\""},
         '{v:[1],c:"#0a0B0c",l:"\\u003c/script>\\u003cb>\\"",own:true}'),
    ],
)
def test_secondary_axis_configuration(args, kwargs, expected):
    page = str(chart().secondary_y(*args, **kwargs))
    assert config(page, "__tw_sec_y__") == expected
    # The configuration and the drawing script stand together before </body>.
    assert page.index("window.__tw_sec_y__=") < page.index("</script></body>")


@pytest.mark.parametrize(
    "args, kwargs, expected",
    [
        (([[1, 2], [3, 4]],), {}, "{f:[[1,2],[3,4]],s:600,l:[]}"),
        (([[1], []],), {"speed_ms": 10}, "{f:[[1],[]],s:50,l:[]}"),
        (([],), {"speed_ms": 0}, "{f:[],s:50,l:[]}"),
        (([[1]],), {"speed_ms": -7}, "{f:[[1]],s:50,l:[]}"),
        (([[1]], 51), {}, "{f:[[1]],s:51,l:[]}"),
        (((np.array([0.5, NAN]), (INF, -INF)),), {"labels": ("Q1", "a</script>")},
         '{f:[[0.5,NaN],[Infinity,-Infinity]],s:600,l:["Q1","a\\u003c/script>"]}'),
    ],
)
def test_frames_configuration(args, kwargs, expected):
    assert config(str(chart().frames(*args, **kwargs)), "__tw_frames__") == expected


def test_second_call_inserts_a_second_copy():
    page = str(chart().y2([1]).y2([2]).frames([[1]]).play([[2]]).dev().inspector())
    assert page.count("window.__tw_sec_y__=") == 2
    assert page.count("window.__tw_frames__=") == 2
    assert page.count("window.__twdev__=1") == 2


@pytest.mark.parametrize("method", ["secondary_y", "frames"])
def test_python_only_methods_are_not_request_keys(method):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, method: {"values": [1], "frames": [[1], [2]]}}))
    assert "window.__tw_sec_y__" not in page and "window.__tw_frames__" not in page


@pytest.mark.parametrize("value", [True, {}, 5, "x", [1], None, {"a": 1}])
@pytest.mark.parametrize("key", [n for m in GUARDS for n in NAMES[m][0]])
def test_tool_request_keys_apply_on_any_value(key, value):
    method = next(m for m in GUARDS if key in NAMES[m][0])
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, key: value}))
    assert page.count(f"window.{GUARDS[method]}=1;") == 1
    skipped = tarnwick._tarn_call("bar", json.dumps({**BAR, key: False}))
    assert f"window.{GUARDS[method]}" not in skipped


def test_two_names_of_one_tool_insert_two_copies():
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, "lasso": True, "box_select": True}))
    assert page.count("window.__twlasso__=1;") == 2


@pytest.mark.parametrize(
    "call, marker",
    [(lambda c: c.secondary_y([1]), "window.__tw_sec_y__="), (lambda c: c.frames([[1], [2]]), "window.__tw_frames__="),
     *((lambda c, m=m: getattr(c, m)(), f"window.{g}=1;") for m, g in GUARDS.items())],
)
def test_every_embedded_page_gets_one_copy_and_pages_without_body_end_stay(call, marker):
    for text in ["", "<html><svg></svg>", "no markup at all", "</BODY>"]:
        assert str(call(tarnwick.Chart(text))) == text
    # A host page embedding a chart page that embeds another, entities encoded.
    inner = str(chart())
    middle = f'<html><body><iframe srcdoc="{html.escape(inner)}"></iframe></body></html>'
    page = str(call(tarnwick.Chart(f'<html><body><iframe srcdoc="{html.escape(middle)}"></iframe></body></html>')))
    for level in range(3):
        assert re.sub(r'srcdoc="[^"]*"', "", page).count(marker) == 1
        assert page.index(marker) < page.index("</body>")
        if level < 2:
            page = html.unescape(re.search(r'srcdoc="([^"]*)"', page).group(1))
