"""The dashboard canvas from Python: construction, the method surface and its
argument checks, shapes, placement, pins, edits, tooltips and the saved
state as Python's json and orjson read it."""
import inspect
import json
import math
import re

import pytest

import tarnwick
from tarnwick import Canvas, Chart


def doc(cv):
    return json.loads(cv.to_json())


def bar_page(values=(3, 1, 2)):
    return Chart(tarnwick._tarn_call_fast("bar", "Sales", labels=[f"l{i}" for i in range(len(values))],
                                          values=list(values)))


def scatter_page():
    return Chart(tarnwick._tarn_call_fast("scatter", "Points", x=[1, 2, 3], y=[3, 1, 2]))


# ---- construction and the method surface ---------------------------------

METHODS = """build dev text line curve connector circle ring arc wedge ribbon rect polygon path arrow annotate
gradient radial_gradient polar voronoi pin pin_frac pin_xy attach_bar attach_scatter connect annotate_at link group
set_group move_group group_members element_ref nudge resize apply_deltas_json style script place image slot slot_rect
fill grid refill derive template frieze timeline chronology to_json save tooltip""".split()


def test_the_class_and_its_functions_come_right_after_chart():
    names = list(vars(tarnwick))
    at = names.index("Chart")
    assert names[at + 1:at + 7] == ["Canvas", "canvas", "canvas_load", "canvas_save_named", "canvas_load_named",
                                    "canvas_default_dir"]
    assert len(METHODS) == 53
    assert all(callable(getattr(Canvas, m)) for m in METHODS)
    assert str(inspect.signature(Canvas)) == "(width, height, bg='#0a0a0f')"
    assert str(inspect.signature(Canvas.annotate_at)) == (
        "(self, /, chart_ref, pin_name, text, offset_x=60.0, offset_y=-30.0, color='#ffffff', size=12.0, "
        "line_dash='3,4', line_width=1.0, bg='', layer='fg', name='')")
    assert str(inspect.signature(Canvas.timeline)).endswith("label_size=11.0, name_prefix='tml')")


def test_a_new_canvas_is_empty_and_both_constructors_agree():
    cv = Canvas(800, 600)
    assert doc(cv) == doc(tarnwick.canvas(800, 600)) == {
        "version": 1, "width": 800, "height": 600, "background": "#0a0a0f", "elements": [], "pins": {},
        "names": {}, "groups": {}, "custom_css": [], "custom_js": [], "slots": {}, "tips": []}
    assert doc(Canvas(0, 0, bg="red"))["background"] == "red"


@pytest.mark.parametrize("args, error", [
    ((-1, 5), OverflowError), ((4294967296, 5), OverflowError), ((10.5, 5), TypeError), ((5, 5, None), TypeError),
    (("5", 5), TypeError), ((5,), TypeError)])
def test_constructor_refuses_wrong_arguments(args, error):
    for make in (Canvas, tarnwick.canvas):
        with pytest.raises(error):
            make(*args)


WRONG_CALLS = [
    ("text", ("t", "x", 1), TypeError), ("text", ("t", 1, 2), {"size": None}, TypeError),
    ("line", (0, 0, 1, 1), {"color": 5}, TypeError), ("curve", ("abc",), TypeError),
    ("curve", ([[0, 0], "ab"],), TypeError), ("polygon", (5,), TypeError), ("polygon", ([[0, "a"]],), TypeError),
    ("voronoi", ([[0, 0]], 0, 0, 1, 1), {"fills": "red"}, TypeError), ("pin", (-1, "p", 0, 0), OverflowError),
    ("pin", (2 ** 64, "p", 0, 0), OverflowError), ("pin", (0.0, "p", 0, 0), TypeError),
    ("attach_bar", (0, "123", 10, 10), TypeError), ("attach_bar", (0, [1], 10, 10), {"has_groups": 1}, TypeError),
    ("attach_scatter", (0, [1], [1], "a", 10, 10), TypeError), ("link", ("g", "abc"), TypeError),
    ("tooltip", ("n", "t"), {"kv": "ab"}, TypeError), ("tooltip", ("n", "t"), {"kv": [("a", 1)]}, TypeError),
    ("tooltip", ("n", "t"), {"kv": [("a", "b", "c")]}, TypeError), ("place", ("<svg>", 0, 0, 1, 1), TypeError),
    ("grid", (0, 0, 1, 1, -1, 1), OverflowError), ("frieze", ("abc",), TypeError),
    ("frieze", (["a"],), {"cols": -1}, OverflowError), ("save", (None,), TypeError), ("text", ("t", 1, 2, 3, 4), {"size": 5}, TypeError),
    ("circle", (1, 2, 3), {"radius": 4}, TypeError), ("text", ("\udc80", 1, 2), UnicodeEncodeError),
]


@pytest.mark.parametrize("call", WRONG_CALLS, ids=lambda c: c[0])
def test_wrong_arguments_raise_before_anything_changes(call):
    method, args, *rest = call
    kwargs = rest[0] if len(rest) == 2 else {}
    error = rest[-1]
    cv = Canvas(100, 100)
    cv.circle(1, 1, 1, name="n")
    cv.place(bar_page(), 0, 0, 10, 10)
    before = cv.to_json()
    with pytest.raises(error):
        getattr(cv, method)(*args, **kwargs)
    assert cv.to_json() == before


# ---- shapes ---------------------------------------------------------------

def test_shapes_store_their_arguments_with_names_and_layers():
    cv = Canvas(100, 100)
    assert cv.text("hi", 1, 2, name="t", layer="bg") == 0
    assert cv.line(0, 0, 1, 1, hover_group="g", layer="BG") == 1
    assert cv.curve([[1, 2], [3], [4, 5, 6]], name="t") == 2
    assert cv.ring(5, 5, 9, 3) == 3
    assert cv.gradient("g1", "#000", "#fff") is None
    assert cv.radial_gradient("g2", "#000", "#fff") is None
    d = doc(cv)
    kinds = [next(iter(e)) for e in d["elements"]]
    assert kinds == ["Text", "Line", "Curve", "Ring", "GradDef", "RadialGradDef"]
    text, line, curve, ring = (next(iter(e.values())) for e in d["elements"][:4])
    assert text["layer"] == "Bg" and text["group"] == "" and text["ls"] == 0.0
    assert line["layer"] == "Fg" and line["group"] == "g"
    assert curve["pts"] == [[1.0, 2.0], [4.0, 5.0]]
    assert ring["r_inner"] == 9.0 and ring["r_outer"] == 3.0  # stored as given, no swap
    assert d["names"] == {"t": 2}
    assert text["name"] == "t"


@pytest.mark.parametrize("deg, point", [(0, (10, 15)), (90, (15, 20)), (180, (10, 25)), (270, (5, 20))])
def test_polar_measures_clockwise_from_straight_up(deg, point):
    x, y = Canvas(1, 1).polar(10, 20, 5, deg)
    assert x == pytest.approx(point[0]) and y == pytest.approx(point[1])


def test_voronoi_cells_names_and_fills():
    cv = Canvas(10, 10)
    cv.rect(0, 0, 1, 1)
    assert cv.voronoi([[0, 0], [10, 0], [500, 500]], 0, 0, 10, 10, fills=["red"]) == [1, 2]
    cells = [e["Polygon"] for e in doc(cv)["elements"][1:]]
    assert cells[0]["pts"] == [[0, 0], [5, 0], [5, 10], [0, 10]]
    assert [c["fill"] for c in cells] == ["red", "none"]
    assert [c["name"] for c in cells] == ["cell0", "cell1"]
    assert cv.voronoi([], 0, 0, 10, 10) == []


# ---- placement ----------------------------------------------------------------

def test_charts_take_references_and_a_name_replaces_in_place():
    cv = Canvas(1000, 800)
    assert cv.place(bar_page(), 0, 0, 450, 240) == 0
    assert cv.place(scatter_page(), 500, 0, 450, 270, name="sc", clip="circle") == 1
    cv.pin(1, "p", 0, 0)
    assert cv.place(bar_page(), 10, 10, 100, 100, name="sc") == 1
    d = doc(cv)
    assert len(d["elements"]) == 2
    chart = d["elements"][1]["Chart"]
    assert (chart["clip"], chart["name"], chart["ref_id"], chart["native_w"], chart["native_h"]) == \
        ("", "sc", 1, 900.0, 480.0)
    assert cv.pin_xy(1, "p") is None


def test_bar_pins_sit_on_each_bar_of_a_bar_page():
    page = bar_page((5, 2, 8, 1))
    rects = {int(m["idx"]): [float(m[k]) for k in ("x", "y", "w", "h")] for m in re.finditer(
        r'<rect data-idx="(?P<idx>\d+)"[^>]* x="(?P<x>[-\d.]+)" y="(?P<y>[-\d.]+)" width="(?P<w>[-\d.]+)" '
        r'height="(?P<h>[-\d.]+)"', page.html)}
    assert sorted(rects) == [0, 1, 2, 3]
    cv = Canvas(900, 480)
    ref = cv.place(page, 0, 0, 900, 480)  # natural size: no scaling
    cv.attach_bar(ref, [1], 900, 480)
    for idx, (x, y, w, h) in rects.items():
        assert cv.pin_xy(ref, f"bar:{idx}:top") == pytest.approx((x + w / 2, y))
        assert cv.pin_xy(ref, f"bar:{idx}:right") == pytest.approx((x + w, y + h / 2))


def test_chart_frames_of_this_librarys_pages():
    cv = Canvas(2000, 1000)
    cv.place(bar_page(), 0, 0, 450, 240)
    cv.pin_frac(0, "corner", 1, 1)
    assert cv.pin_xy(0, "corner") == pytest.approx((450, 240))  # 900 x 480 page at half size
    svg = re.search(r"<svg[^>]*>", scatter_page().html).group(0)
    w, h = (float(re.search(f' {k}="([\\d.]+)"', svg).group(1)) for k in ("width", "height"))
    cv.place(scatter_page(), 0, 0, w, h, name="s")
    assert doc(cv)["elements"][1]["Chart"]["native_w"] == w


def test_images_slots_copies_and_templates(tmp_path):
    logo = tmp_path / "logo.PNG"
    logo.write_bytes(b"\x89PNG")
    cv = Canvas(300, 200)
    cv.image(str(logo), 1, 2, 3, 4, name="logo")
    cv.image("https://example.org/a.png", 0, 0, 1, 1)
    with pytest.raises(OSError, match="cannot read image '"):
        cv.image(str(tmp_path / "missing.png"), 0, 0, 1, 1)
    assert cv.grid(0, 0, 300, 200, 2, 3, gap_x=10, gap_y=20)[-1] == "cell_1_2"
    assert cv.slot_rect("cell_1_2") == pytest.approx((2 * (280 / 3 + 10), 110, 280 / 3, 90))
    assert cv.slot_rect("none") is None
    ref = cv.fill("cell_0_0", bar_page())
    assert cv.fill("cell_0_0", scatter_page()) == ref
    with pytest.raises(KeyError, match="no slot named 'zz'"):
        cv.fill("zz", bar_page())
    assert cv.refill("cell_0_0", bar_page()) is True and cv.refill("logo", bar_page()) is False
    d = doc(cv)
    assert d["elements"][0]["Image"]["src"] == "data:image/png;base64,iVBORw=="
    assert d["elements"][1]["Image"]["src"] == "https://example.org/a.png"
    copy = cv.derive()
    copy.nudge("logo", 5, 0)
    assert doc(cv)["elements"][0]["Image"]["x"] == 1.0
    cv.circle(1, 1, 1, name="dot")
    cv.group("mixed", ["logo", "dot"])
    t = doc(cv.template())
    assert [next(iter(e)) for e in t["elements"]] == ["Circle"]
    assert t["groups"] == {"mixed": ["dot"]} and t["pins"] == {} and len(t["slots"]) == 6


def test_pins_links_and_edits():
    cv = Canvas(800, 600)
    ref = cv.place(bar_page(), 100, 50, 450, 240, name="c")
    cv.pin(ref, "a", 0, 0)
    cv.pin(ref, "b", 900, 0)
    assert cv.pin_xy(ref, "a") == pytest.approx((100, 50))
    cv.connect(ref, "a", ref, "b", bend=0.5, name="link")
    cv.connect(ref, "a", ref, "nowhere", name="lost")
    cv.annotate_at(ref, "a", "note", bg="#000")
    cv.circle(0, 0, 5, name="dot")
    assert cv.element_ref("link") == 1 and cv.element_ref("lost") is None
    assert cv.nudge("c", 10, -5) is True
    assert cv.pin_xy(ref, "a") == pytest.approx((110, 45))
    assert cv.nudge("c", 0, 0) is False and cv.resize("dot", 5, 5) is False
    assert cv.link("g", ["c", "dot", "ghost"]) == 2
    cv.group("row", ["dot", "dot"])
    assert cv.move_group("row", 1, 1) == 2 and cv.group_members("row") == ["dot", "dot"]
    assert cv.group_members("ghost") == []
    assert cv.apply_deltas_json('{"dot": [1, 2], "c": {"dw": -1000}}') == 2
    with pytest.raises(ValueError, match="expected struct Delta at line 1 column 9"):
        cv.apply_deltas_json('{"dot": 5}')
    cv.style("dot", "opacity:.5")
    cv.script("window.x=1")
    cv.set_group(ref, "h")
    cv.set_group(99, "never")
    d = doc(cv)
    assert d["elements"][0]["Chart"]["w"] == 4.0 and d["elements"][0]["Chart"]["group"] == "h"
    assert d["elements"][3]["Circle"]["cx"] == 3.0
    assert d["custom_css"] == [["dot", "opacity:.5"]] and d["custom_js"] == ["window.x=1"]


def test_tooltips_on_named_circles_and_polygons():
    cv = Canvas(100, 100)
    cv.circle(1, 1, 1, name="dot")
    cv.rect(1, 1, 1, 1, name="box")
    assert cv.tooltip("ghost", "T") is False and cv.tooltip("box", "T") is False
    assert cv.tooltip("dot", "T") is True
    assert cv.tooltip("dot", "U", kv=[("a", "1"), ["b", "2"]], avatar="av.png") is True
    d = doc(cv)
    assert d["tips"] == [
        {"title": "T", "avatar": None, "subtitle": None, "kv": [], "image": None, "video": None, "html": None},
        {"title": "U", "avatar": "av.png", "subtitle": None, "kv": [["a", "1"], ["b", "2"]], "image": None,
         "video": None, "html": None}]
    assert d["elements"][0]["Circle"]["tip_idx"] == 1
    page = cv.build().html
    assert 'var data=[{"title":"T","kv":[]},{"title":"U","avatar":"av.png","kv":[["a","1"],["b","2"]]}];' in page


def test_friezes_answer_their_cells():
    cv = Canvas(2000, 1000)
    assert cv.frieze([]) == []
    cells = cv.timeline(["a", "b", "c"], weights=[1, 0.5, 0], cols=2)
    assert cells[0] == pytest.approx((100, 100, 70.4)) and cells[2][:2] == pytest.approx((260, 260))
    assert cells[2][2] == pytest.approx(21.12)
    assert {"tml-ring-0", "tml-lbl-2"} <= set(doc(cv)["names"])


# ---- saved state ------------------------------------------------------------

def rich_canvas():
    cv = Canvas(1600, 1000, "#101820")
    ref = cv.place(bar_page(), 0, 0, 450, 240, name="bars", group="g", rotation=3, opacity=0.5)
    cv.attach_bar(ref, [1], 900, 480)
    cv.text('quote " </script> </style> \u00e9\n\t', 1, 2, name="t")
    cv.polygon([[0, 0], [1e16, -1e-7], [0.1, 0.2]], name="poly")
    cv.circle(5, 5, 5, name="dot", hover_group="g")
    cv.tooltip("dot", "card", kv=[("k", "v")], html="<b>x</b>")
    cv.slot("s", 1, 2, 3, 4)
    cv.group("row", ["t", "poly"])
    cv.style("t", "fill:red")
    return cv


def test_written_states_read_alike_with_json_orjson_and_canvas_load(tmp_path):
    orjson = pytest.importorskip("orjson")
    cv = rich_canvas()
    text = cv.to_json()
    assert json.loads(text) == orjson.loads(text)
    path = tmp_path / "state.json"
    cv.save(str(path))
    assert path.read_text(encoding="utf-8") == text
    back = tarnwick.canvas_load(str(path))
    assert json.loads(back.to_json()) == json.loads(text)
    # Chart references survive: the pins of chart 0 are where they were.
    assert back.pin_xy(0, "bar:0:top") == cv.pin_xy(0, "bar:0:top")


@pytest.mark.parametrize("spoil, place", [
    (lambda cv: cv.circle(math.nan, 0, 1), "element 4 (Circle) field `cx`"),
    (lambda cv: cv.polygon([[0, 0], [math.inf, 1]]), "element 4 (Polygon) field `pts` point 1"),
    (lambda cv: cv.slot("bad", 0, 0, -math.inf, 1), "slot 'bad'"),
])
def test_numbers_json_cannot_hold_are_refused_and_nothing_is_written(tmp_path, monkeypatch, spoil, place):
    monkeypatch.setenv("HOME", str(tmp_path / "home"))
    monkeypatch.delenv("USERPROFILE", raising=False)
    cv = rich_canvas()
    path = tmp_path / "kept.json"
    cv.save(str(path))
    before = path.read_bytes()
    spoil(cv)
    for write in (cv.to_json, lambda: cv.save(str(path)), lambda: cv.save(str(tmp_path / "new" / "x.json")),
                  lambda: tarnwick.canvas_save_named(cv, "q3")):
        with pytest.raises(ValueError, match=re.escape(place)):
            write()
    assert path.read_bytes() == before
    assert not (tmp_path / "new").exists() and not (tmp_path / "home").exists()
    # Non-finite values are still stored and drawn as made.
    assert "NaN" in cv.build().html or "inf" in cv.build().html


@pytest.mark.parametrize("text, message", [
    ("", "EOF while parsing a value at line 1 column 0"),
    ('{"version": 1,', "EOF while parsing an object at line 1 column 14"),
    ("[" * 200, "recursion limit exceeded"),
    ('{"version": 1, "width": 1, "height": 1, "background": "", "elements": [], "pins": {}, "groups": {}, '
     '"custom_css": [], "custom_js": []}', "missing field `names`"),
    ('{"elements": [{"Circle": {"cx": 1, "cx": x}}]}', "duplicate field `cx` at line 1 column 40"),
])
def test_unreadable_states_raise_value_error_with_their_place(tmp_path, text, message):
    path = tmp_path / "bad.json"
    path.write_text(text, encoding="utf-8")
    with pytest.raises(ValueError, match=re.escape(message)):
        tarnwick.canvas_load(str(path))


def test_paths_and_files_that_cannot_be_used(tmp_path):
    cv = Canvas(1, 1)
    (tmp_path / "plain").write_text("x")
    with pytest.raises(OSError, match="cannot create directory for '.*plain/sub/c.json': Not a directory"):
        cv.save(str(tmp_path / "plain" / "sub" / "c.json"))
    with pytest.raises(OSError, match="cannot read '.*missing.json': No such file or directory"):
        tarnwick.canvas_load(str(tmp_path / "missing.json"))
    (tmp_path / "latin.json").write_bytes(b'{"background": "\xe9"}')
    with pytest.raises(OSError, match="valid UTF-8"):
        tarnwick.canvas_load(str(tmp_path / "latin.json"))
    for call in (lambda: cv.save("a\0b"), lambda: tarnwick.canvas_load("a\0b"),
                 lambda: cv.image(str(tmp_path) + "\0x.png", 0, 0, 1, 1)):
        with pytest.raises(ValueError, match="NUL"):
            call()
    with pytest.raises(TypeError):
        cv.save(tmp_path / "path_object.json")
