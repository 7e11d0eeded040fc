"""Chart methods that move and rotate labels, replace the tooltip data, lay
filter pills over a chart, sort bars, gather charts into tabs and rescale
drawn bars: signatures, argument errors, the request road and the pages."""
import inspect
import json
import re

import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def bar(**extra):
    return tarnwick._tarn_call("bar", json.dumps({**BAR, **extra}))


def chart():
    return tarnwick.Chart(bar())


@pytest.mark.parametrize("name, params", [
    ("legend_offset", "dx=0, dy=0"),
    ("move_title", "dx=0, dy=0"),
    ("tilt_x", "degrees=0"),
    ("y_labels_rotation", "degrees=0"),
    ("hover_json", "slots_json"),
    ("legend_labels", 'position="bottom", labels=None, colors=None'),
    ("labels_at", 'position="bottom"'),
    ("sort", 'order="desc"'),
    ("tab_group", 'name, position="top"'),
    ("scale_bars", "factors"),
])
def test_signatures(name, params):
    assert getattr(tarnwick.Chart, name).__text_signature__ == "($self, " + params + ")"
    assert str(inspect.signature(getattr(chart(), name))) == "(" + params.replace('"', "'") + ")"


@pytest.mark.parametrize("call, error, text", [
    (lambda c: c.title_offset(1.5), TypeError, "argument 'dx': 'float' object cannot be interpreted as an integer"),
    (lambda c: c.shift_legend(0, None), TypeError,
     "argument 'dy': 'NoneType' object cannot be interpreted as an integer"),
    (lambda c: c.legend_offset(2**63), OverflowError, "int too big to convert"),
    (lambda c: c.rotate_x_labels(2**31), OverflowError, "out of range integral type conversion attempted"),
    (lambda c: c.hover_slots(None), TypeError,
     "argument 'slots_json': 'NoneType' object cannot be converted to 'PyString'"),
    (lambda c: c.show_labels(labels="ab"), TypeError, "argument 'labels': Can't extract `str` to `Vec`"),
    (lambda c: c.labels(colors=[1]), TypeError, "argument 'colors': 'int' object cannot be converted to 'PyString'"),
    (lambda c: c.sort_by(1), TypeError, "argument 'order': 'int' object cannot be converted to 'PyString'"),
    (lambda c: c.group(), TypeError, "Chart.group() missing 1 required positional argument: 'name'"),
    (lambda c: c.bar_scale("12"), TypeError, "argument 'factors': Can't extract `str` to `Vec`"),
    (lambda c: c.bar_scale(["x"]), TypeError, "argument 'factors': must be real number, not str"),
])
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    assert str(caught.value) == text


def test_offsets_rotations_and_scales_insert_their_configuration():
    source = chart()
    before = str(source)
    assert "window.__tw_ttl_off__={dx:10,dy:-5};" in str(source.title_offset(10, -5))
    assert "window.__tw_leg_off__={dx:0,dy:7};" in str(source.move_legend(dy=7))
    assert "window.__tw_xlrot__=-30;" in str(source.x_label_angle(-30))
    assert "window.__tw_ylrot__=0;" in str(source.tilt_y())
    assert "window.__tw_bar_scale__=[2.0000,0.5000,1.0004,NaN];" in str(source.bar_heights([2, 0.5, 1.0004, float("nan")]))
    assert str(source) == before


@pytest.mark.parametrize("key, value, expected", [
    ("x_labels_rotation", 45, "window.__tw_xlrot__=45;"),
    ("rotate_y_labels", {"degrees": -90}, "window.__tw_ylrot__=-90;"),
    ("x_label_angle", {"degrees": 45.0}, "window.__tw_xlrot__=0;"),
    ("tilt_x", {"degrees": 2**32 + 90}, "window.__tw_xlrot__=90;"),
    ("tilt_x", {"degrees": 2**64}, "window.__tw_xlrot__=0;"),
    # A bare value under an alias key fills the method's first parameter.
    ("tilt_x", 45, "window.__tw_xlrot__=45;"),
    ("sort_by", "alpha", 'window.__tw_sort__="alpha";'),
    ("order_by", "asc", 'window.__tw_sort__="asc";'),
    ("sort", {"order": 3}, 'window.__tw_sort__="desc";'),
    ("group", "north", 'window.__tw_group_name__="north";window.__tw_group_pos__="top";'),
    ("tab_group", {"name": "n", "position": "left"}, 'window.__tw_group_name__="n";window.__tw_group_pos__="left";'),
    ("tab_group", "n", 'window.__tw_group_name__="n";'),
    ("label_position", "top", 'var POS="top",FRC=null;'),
])
def test_request_keys(key, value, expected):
    assert expected in bar(**{key: value})


@pytest.mark.parametrize("key, value, expected", [
    ("show_labels", {"labels": ["x", 2, "y"], "colors": "#f00"}, "FRC=[{l:'x',c:'',s:0},{l:'y',c:'',s:1}];"),
    ("legend_labels", {"labels": ["x"], "colors": ["#f00", "#0f0"]}, "FRC=[{l:'x',c:'#f00',s:0}];"),
    ("show_labels", {"position": "right", "labels": []}, 'var POS="right",FRC=null;'),
    ("labels_at", "left", 'var POS="left",FRC=null;'),
])
def test_pill_requests_without_builder_labels(key, value, expected):
    # A request without `labels`: the pill key is the first to add the script.
    assert expected in tarnwick._tarn_call("scatter", json.dumps({"x": [1, 2], "y": [3, 4], key: value}))


@pytest.mark.parametrize("key", ["title_offset", "shift_legend", "bar_scale", "visual_scale"])
def test_python_only_methods_are_no_request_keys(key):
    def numbered_apart(page):
        return re.sub(r"twp\d+", "twp", page)
    assert numbered_apart(bar(**{key: {"dx": 5, "factors": [2]}})) == numbered_apart(bar())


def test_request_fields_sharing_a_method_name():
    # `labels` acts again after the builder: its bare list fills the first
    # parameter, which takes it as no position, so the pills are found in the
    # browser, at the bottom.
    assert bar().count('var POS="bottom",FRC=null;') == 1
    # `sort_order` and `hover_json` stay the builder's own options.
    assert "window.__tw_sort__" not in bar(sort_order="asc")
    slots = json.dumps([{"title": "x", "image": "a.png"}])
    assert "var _hsImgs=" not in bar(hover_json=slots)
    assert 'var data=[{"imgIdx":0,"title":"x"}];\nvar _hsImgs=["a.png"];\n\n' in bar(hover_slots=slots)


def test_hover_slots_worked_example():
    slots = [{"title": "A", "image": "x.png"}, {"title": "B", "image": "x.png"}, {"title": "C", "image": "y.gif"}]
    page = str(chart().with_hover(json.dumps(slots)))
    assert ('var data=[{"imgIdx":0,"title":"A"},{"imgIdx":0,"title":"B"},{"imgIdx":1,"title":"C"}];\n'
            'var _hsImgs=["x.png","y.gif"];\n\n') in page
    source = chart()
    for text in ["", "not json", "[1,"]:
        assert str(source.hover_slots(text)) == str(source)
    assert 'var data={"a":"\\u003c/script>"};\n\n' in str(source.hover_slots('{"a":"</script>"}'))


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    expected = {
        "legend_offset": (["shift_legend", "move_legend"], ["int", "int"]),
        "title_offset": (["shift_title", "move_title"], ["int", "int"]),
        "x_labels_rotation": (["rotate_x_labels", "x_label_angle", "tilt_x"], ["int"]),
        "y_labels_rotation": (["rotate_y_labels", "y_label_angle", "tilt_y"], ["int"]),
        "hover_slots": (["set_hover", "hover_data", "tooltip_slots", "with_hover", "hover_json"], ["str"]),
        "show_labels": (["labels", "legend_labels"], ["str", "list[str] | None", "list[str] | None"]),
        "label_position": (["labels_at"], ["str"]),
        "sort_by": (["sort", "order_by", "sort_order"], ["str"]),
        "group": (["tab_group"], ["str", "str"]),
        "bar_scale": (["visual_scale", "bar_heights", "scale_bars"], ["list[float]"]),
    }
    for name, (aliases, types) in expected.items():
        assert docs[name]["aliases"] == aliases
        assert [p["ty"] for p in docs[name]["params"]] == types
        assert docs[name]["file"] == "charts/chart.md"
    assert docs["bar_scale"]["en"].startswith("Applies per-bar visual height scale factors")
    assert docs["hover_slots"]["params"][0]["en"] == ""
