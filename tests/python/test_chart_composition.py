"""Composition methods: stacked and compared pages, blended overlays, masks,
stamps, particle textures and backgrounds, from Python and by request."""
import html
import inspect
import json
import re

import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def chart(values=(1, 3, 2), title="Sales", **extra):
    request = {"labels": [chr(65 + i) for i in range(len(values))], "values": list(values), "title": title, **extra}
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps(request)))


def srcdocs(page):
    """The documents of the frames of a page, as the browser reads them."""
    return [html.unescape(d) for d in re.findall(r'srcdoc="([^"]*)"', page)]


@pytest.mark.parametrize(
    "name, params",
    [
        ("hstack", "other, gap=16"),
        ("two_col", "other, gap=16"),
        ("vstack", "other, gap=16"),
        ("rows", "other, gap=16"),
        ("compose", "other, blend=None"),
        ("layer_on", "other, blend=None"),
        ("mask_circle", "cx=None, cy=None, r=None"),
        ("clip_circle", "cx=None, cy=None, r=None"),
        ("mask_poly", "sides=6, rotation=0.0"),
        ("hex_mask", "sides=6, rotation=0.0"),
        ("stamp", 'text, x=50.0, y=50.0, size=72.0, color="#ffffff", opacity=0.08'),
        ("big_text", 'text, x=50.0, y=50.0, size=72.0, color="#ffffff", opacity=0.08'),
        ("flourish", "density=0.4, seed=42, color=None"),
        ("dots", "density=0.4, seed=42, color=None"),
        ("image_bg", "url, opacity=0.35"),
        ("background_image", "url, opacity=0.35"),
        ("morph_bg", 'from_color="#0f172a", to_color="#1e1b4b", duration=4.0'),
        ("morph_gradient", 'from_color="#0f172a", to_color="#1e1b4b", duration=4.0'),
        ("compare", "others, metric=None, arrows=None, scale=None, scale_to=None"),
    ],
)
def test_signatures(name, params):
    assert getattr(tarnwick.Chart, name).__text_signature__ == "($self, " + params + ")"
    assert str(inspect.signature(getattr(chart(), name))) == "(" + params.replace('"', "'") + ")"


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.hstack("<html></html>"), TypeError, "argument 'other': 'str' object cannot be converted to 'Chart'"),
        (lambda c: c.stack(None), TypeError, "argument 'other': 'NoneType' object cannot be converted to 'Chart'"),
        (lambda c: c.hstack(c, gap=1.5), TypeError, "argument 'gap': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.vstack(c, gap=2**31), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.compose(1), TypeError, "argument 'other': 'int' object cannot be converted to 'Chart'"),
        (lambda c: c.blend(c, blend=2), TypeError, "argument 'blend': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.compare("ab"), TypeError, "argument 'others': Can't extract `str` to `Vec`"),
        (lambda c: c.compare(5), TypeError, "argument 'others': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.compare([c, "x"]), TypeError, "argument 'others': 'str' object cannot be converted to 'Chart'"),
        (lambda c: c.compare([], metric=1), TypeError, "argument 'metric': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.compare([], arrows=1), TypeError, "argument 'arrows': 'int' object cannot be converted to 'PyBool'"),
        (lambda c: c.compare([], scale="y"), TypeError, "argument 'scale': 'str' object cannot be converted to 'PyBool'"),
        (lambda c: c.compare([], scale_to=-1), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.compare([], scale_to=1.0), TypeError,
         "argument 'scale_to': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.compare(), TypeError, "Chart.compare() missing 1 required positional argument: 'others'"),
        (lambda c: c.compare([], bad=1), TypeError, "Chart.compare() got an unexpected keyword argument 'bad'"),
        (lambda c: c.mask_circle(cx="0.5"), TypeError, "argument 'cx': must be real number, not str"),
        (lambda c: c.mask_poly(sides=-1), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.mask_poly(sides=4.0), TypeError,
         "argument 'sides': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.mask_poly(rotation=None), TypeError, "argument 'rotation': must be real number, not NoneType"),
        (lambda c: c.stamp(3), TypeError, "argument 'text': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.stamp("t", color=None), TypeError,
         "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.flourish(seed=-1), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.flourish(seed=None), TypeError,
         "argument 'seed': 'NoneType' object cannot be interpreted as an integer"),
        (lambda c: c.grain(color=1), TypeError, "argument 'color': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.image_bg(), TypeError, "Chart.image_bg() missing 1 required positional argument: 'url'"),
        (lambda c: c.morph_bg(duration="4"), TypeError, "argument 'duration': must be real number, not str"),
    ],
)
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    assert str(caught.value) == text


def test_stacks_embed_both_pages_unchanged():
    a, b = chart(title='Q1 "best" & co'), chart((5, 1), title="Costs")
    before = str(a)
    for name, cls in [("hstack", "tw-hstack"), ("side_by_side", "tw-hstack"), ("vstack", "tw-vstack"), ("stack", "tw-vstack")]:
        page = str(getattr(a, name)(b, gap=-3))
        assert f"<div class='{cls}'>" in page and f".{cls}{{display:flex;" in page and "gap:-3px;" in page
        assert srcdocs(page) == [str(a), str(b)]
    assert srcdocs(str(a.hstack(a))) == [str(a), str(a)]
    nested = a.hstack(b).vstack(a)
    assert srcdocs(srcdocs(str(nested))[0]) == [str(a), str(b)]
    assert str(a) == before


def test_compose_blends_the_other_picture_into_this_one():
    a, b = chart(), chart((9, 9), title="Other")
    page = str(a.compose(b))
    other = str(b)
    inner = other[other.index(">", other.index("<svg")) + 1 : other.rindex("</svg>")]
    assert 'style="mix-blend-mode:screen;pointer-events:none;"' in page
    assert inner + "</g></svg>" in page
    assert 'mix-blend-mode:multiply;' in str(a.overlay(b, "multiply"))
    # No picture in the other page: this chart unchanged.
    assert str(a.compose(tarnwick.Chart("<html><body><canvas></canvas></body></html>"))) == str(a)


def test_compare_ranks_charts_by_score():
    a, b, c = chart((60,), title="Sixty"), chart((50, 50), title="Hundred"), chart((70,), title="Seventy")
    page = str(a.compare([b, c], arrows=True))
    badges = re.findall(r"flex-shrink:0'>(#\d)</span><span style='color:#f1f5f9'>([^<]*)</span>"
                        r"<span style='color:#94a3b8;font-weight:400;flex-shrink:0'>([^<]*)</span>", page)
    assert badges == [("#1", "Hundred", "sum 100.00"), ("#2", "Seventy", "sum 70.00 - 30.00"),
                      ("#3", "Sixty", "sum 60.00 - 40.00")]
    assert [str(b), str(c), str(a)] != srcdocs(page)  # frames carry the reset style
    # No script in a frame's head but the picture kit's plot box section its shell wrote.
    assert re.findall(r"<script(?!>/\*tw-picture-kit:box\*/)", "".join(srcdocs(page)).split("</head>")[0]) == []
    scaled = srcdocs(str(a.compare([b, c], scale=True)))
    assert all("(70);</script>" in d for d in scaled)
    assert not any("</script></body>" in d and "(70)" in d for d in srcdocs(str(a.compare([b], scale_to=5))))
    assert "n 1.00" in str(a.compare([], metric="count"))


@pytest.mark.parametrize(
    "key, value, expected",
    [
        ("mask_circle", True, '<circle cx="50.0%" cy="50.0%" r="48.0%"/>'),
        ("mask_circle", 0.25, '<circle cx="25.0%" cy="50.0%" r="48.0%"/>'),
        ("clip_circle", {"cx": "x", "r": 1}, '<circle cx="50.0%" cy="50.0%" r="100.0%"/>'),
        ("mask_poly", 4, 'points="0.9800,0.5000 0.5000,0.9800 0.0200,0.5000 0.5000,0.0200"'),
        ("mask_poly", {"sides": 4.0}, 'points="0.9800,0.5000 0.7400,0.9157 '),
        ("hex_mask", {"sides": -4, "rotation": 90}, 'points="0.5000,0.9800 '),
        # The stamp is written in the face of the chart's own texts.
        ("stamp", "DRAFT", 'font-size="0" font-weight="900" fill="" font-family="Arial,sans-serif" opacity="0.000" '
                           'pointer-events="none" style="user-select:none;letter-spacing:0.08em;">DRAFT</text>'),
        ("label_stamp", {"text": "<b>", "size": 40, "opacity": 2, "color": "red"},
         'font-size="40" font-weight="900" fill="red" font-family="Arial,sans-serif" opacity="1.000"'),
        ("image_bg", "data:image/png;base64,AA==", '<image href="data:image/png;base64,AA==" x="0" y="0" '
                                                   'width="100%" height="100%" preserveAspectRatio="xMidYMid slice" '
                                                   'opacity="0.00"/>'),
        ("background_image", {"url": "a.png", "opacity": 0.5}, '<image href="a.png" x="0" y="0" width="100%" '
                                                               'height="100%" preserveAspectRatio="xMidYMid slice" '
                                                               'opacity="0.50"/>'),
        ("morph_bg", "#ff0000", 'values="#ff0000;#1e1b4b;#ff0000" dur="4s"'),
        ("animated_bg", {"duration": 0.1, "to_color": 5}, 'values="#0f172a;#1e1b4b;#0f172a" dur="0.5s"'),
        ("morph_gradient", {"from_color": 1}, 'values="#0f172a;#1e1b4b;#0f172a" dur="4s"'),
    ],
)
def test_request_keys(key, value, expected):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, key: value}))
    assert expected in page


def without_page_ids(page):
    return re.sub(r"twp\d+", "twp", page)


def test_request_fields_and_python_only_names():
    plain = without_page_ids(tarnwick._tarn_call("bar", json.dumps(BAR)))
    # watermark_text is a field of the chart request: the stamp does not run again.
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, "watermark_text": "DRAFT"}))
    assert "letter-spacing:0.08em" not in page
    assert "letter-spacing:0.08em" in tarnwick._tarn_call("bar", json.dumps({**BAR, "stamp": "DRAFT"}))
    # Python-only names are no request keys.
    for key in ["hstack", "vstack", "compose", "blend", "flourish", "texture", "compare"]:
        assert without_page_ids(tarnwick._tarn_call("bar", json.dumps({**BAR, key: True}))) == plain, key


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    assert "compare" not in docs
    expected = {
        "hstack": (["side_by_side", "columns", "two_col"], [("other", "Chart"), ("gap", "int")]),
        "vstack": (["stack", "rows", "two_row"], [("other", "Chart"), ("gap", "int")]),
        "compose": (["overlay", "blend", "layer_on"], [("other", "Chart"), ("blend", "str | None")]),
        "mask_circle": (["circle_mask", "round_mask", "clip_circle"],
                        [("cx", "float | None"), ("cy", "float | None"), ("r", "float | None")]),
        "mask_poly": (["polygon_mask", "hex_mask", "shape_mask"], [("sides", "int"), ("rotation", "float")]),
        "stamp": (["watermark_text", "label_stamp", "big_text"],
                  [("text", "str"), ("x", "float"), ("y", "float"), ("size", "float"), ("color", "str"),
                   ("opacity", "float")]),
        "flourish": (["particles", "texture", "grain", "dots"],
                     [("density", "float"), ("seed", "int"), ("color", "str | None")]),
        "image_bg": (["bg_image", "background_image"], [("url", "str"), ("opacity", "float")]),
        "morph_bg": (["gradient_bg", "animated_bg", "morph_gradient"],
                     [("from_color", "str"), ("to_color", "str"), ("duration", "float")]),
    }
    for name, (aliases, params) in expected.items():
        d = docs[name]
        assert d["aliases"] == aliases
        assert [(p["name"], p["ty"]) for p in d["params"]] == params
        assert d["file"] == "charts/compose.md" and d["en"] and d["fr"]
        assert all(p["en"] and p["fr"] for p in d["params"])
    assert docs["hstack"]["en"].startswith("Places two charts side-by-side in a single HTML container —")


@pytest.mark.parametrize("text", ["", "<html><body><canvas></canvas></body></html>", "<svg", "<p>&amp;&bogus;</p>"])
@pytest.mark.parametrize("edit", [
    lambda c, base: c.mask_circle(0.2), lambda c, base: c.mask_poly(10**9), lambda c, base: c.stamp("x"),
    lambda c, base: c.flourish(1), lambda c, base: c.image_bg("a.png"), lambda c, base: c.morph_bg(),
    lambda c, base: c.compose(base),
])
def test_pages_without_a_picture_come_back_unchanged(text, edit):
    page, base = tarnwick.Chart(text), chart()
    assert str(edit(page, base)) == str(page)
    # Nothing to lay over a chart either.
    assert str(base.compose(page)) == str(base)


def test_composite_pages_of_pages_without_a_picture():
    empty = tarnwick.Chart("")
    assert srcdocs(str(empty.vstack(empty))) == ["", ""]
    page = str(empty.compare([tarnwick.Chart("<canvas></canvas>")], scale=True))
    assert re.findall(r"color:#f1f5f9'>([^<]*)<", page) == ["Chart", "Chart"]
    assert "sum 0.00 - 0.00" in page
