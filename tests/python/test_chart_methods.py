"""Chart methods: argument binding and conversion, signatures, results, the
request road and the recolouring methods."""
import inspect
import json

import numpy as np
import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def chart(**extra):
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps({**BAR, **extra})))


@pytest.mark.parametrize(
    "name, params",
    [
        ("palette", "colors"),
        ("color_hex", "color"),
        ("gradient", "colorscale=None"),
        ("recolor_by_value", "colorscale=None"),
        ("color_density", ""),
        ("heatbars", ""),
        ("apply_bindings", ""),
        ("colorbar", 'position="right"'),
        ("value_heatmap", 'position="right"'),
        ("inject_css", "css"),
        ("custom_js", "js"),
        ("safe_csp", ""),
        ("aria", 'title="", desc=""'),
        ("background", "color=None"),
        ("no_bg", ""),
        ("night_bg", "color=None"),
        ("frame", "color=None"),
        ("alpha", "value"),
        ("neon", "color=None"),
        ("plasma", "color=None"),
        ("drop_shadow", "blur=24, color=None"),
        ("stroke", "color=None, width=2.0"),
        ("shape_texture", 'pattern="diagonal", opacity=0.2'),
        ("beacon", "duration=2.0, index=None, above=None, color=None"),
        ("animation", "duration=300"),
        ("spin", "deg=90"),
        ("title", "text"),
        ("sub", "text"),
        ("footnote", "text"),
        ("wm", "text, opacity=0.08"),
        ("tc", 'color="#ffffff"'),
        ("ttl_size", "px"),
        ("title_on", ""),
        ("font_family", "name"),
        ("font_size", "px"),
        ("font_text", "family=None, size=None, color=None"),
        ("data_labels", "format=None, position=None, angle=None, font_size=None, color=None"),
        ("text_pos", "position"),
        ("rotate_text", "degrees"),
        ("uniform", 'min_size=8, mode="hide"'),
        ("no_data_labels", ""),
        ("label_angle", "x_angle=None, y_angle=None"),
        ("tilt_labels", "angle"),
        ("size", "width=None, height=None"),
        ("width", "px"),
        ("height_px", "px"),
        ("margin", "px"),
        ("padding", "px"),
        ("resize", "factor"),
        ("corners", "px"),
        ("auto_size", ""),
        ("gap", "ratio=0.3"),
        ("bars_cut", "step=None, gap=2, color=None"),
        ("segment_bars", ""),
        ("bar_radius", "radius"),
        ("rotate3d", 'mode="iso"'),
        ("drop_x", ""),
        ("no_spines", ""),
        ("gridlines", "on=True"),
        ("leg_pos", 'position="right"'),
        ("format_x_axis", "step=None"),
        ("flip_h", ""),
    ],
)
def test_signatures(name, params):
    assert getattr(tarnwick.Chart, name).__text_signature__ == "($self" + (", " + params if params else "") + ")"
    assert str(inspect.signature(getattr(chart(), name))) == "(" + params.replace('"', "'") + ")"


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.colorize(bad=1), TypeError, "Chart.colorize() got an unexpected keyword argument 'bad'"),
        (lambda c: c.gradient(bad=1), TypeError, "Chart.gradient() got an unexpected keyword argument 'bad'"),
        (lambda c: c.gradient("a", "b"), TypeError,
         "Chart.gradient() takes from 0 to 1 positional arguments but 2 were given"),
        (lambda c: c.palette([1], [2]), TypeError, "Chart.palette() takes 1 positional arguments but 2 were given"),
        (lambda c: c.palette([1], colors=[2]), TypeError, "Chart.palette() got multiple values for argument 'colors'"),
        (lambda c: c.palette(), TypeError, "Chart.palette() missing 1 required positional argument: 'colors'"),
        (lambda c: c.gradient(5), TypeError, "argument 'colorscale': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.color_hex(None), TypeError, "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.palette("abc"), TypeError, "argument 'colors': Can't extract `str` to `Vec`"),
        (lambda c: c.palette(5), TypeError, "argument 'colors': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.palette([1.5]), TypeError, "argument 'colors': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.palette([-1]), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.palette([2**32]), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.inject_css(5), TypeError, "argument 'css': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.colorbar(None), TypeError,
         "argument 'position': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.a11y("t", desc=3), TypeError, "argument 'desc': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.set_opacity(), TypeError, "Chart.set_opacity() missing 1 required positional argument: 'value'"),
        (lambda c: c.alpha("x"), TypeError, "argument 'value': must be real number, not str"),
        (lambda c: c.bg(1), TypeError, "argument 'color': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.shadow(None), TypeError, "argument 'blur': 'NoneType' object cannot be interpreted as an integer"),
        (lambda c: c.shadow(2**31), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.outline(width=None), TypeError, "argument 'width': must be real number, not NoneType"),
        (lambda c: c.hatch(None), TypeError, "argument 'pattern': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.pulse(None), TypeError, "argument 'duration': must be real number, not NoneType"),
        (lambda c: c.blink(index="1"), TypeError, "argument 'index': Can't extract `str` to `Vec`"),
        (lambda c: c.blink(index=[-1]), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.animate(3.0), TypeError, "argument 'duration': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.spin(None), TypeError, "argument 'deg': 'NoneType' object cannot be interpreted as an integer"),
        (lambda c: c.title(None), TypeError, "argument 'text': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.ttl_size(14.0), TypeError, "argument 'px': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.wm(), TypeError, "Chart.wm() missing 1 required positional argument: 'text'"),
        (lambda c: c.font_size(-1), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.text_font(size=2**31), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.text_auto(angle="x"), TypeError, "argument 'angle': 'str' object cannot be interpreted as an integer"),
        (lambda c: c.uniform_text(8, None), TypeError, "argument 'mode': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.size(width=1.5), TypeError, "argument 'width': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.resize(), TypeError, "Chart.resize() missing 1 required positional argument: 'factor'"),
        (lambda c: c.corners(2**40), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.cut_bars(gap=2.5), TypeError, "argument 'gap': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.bar_radius(8), TypeError, "argument 'radius': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.tilt3d(None), TypeError, "argument 'mode': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.gridlines(1), TypeError, "argument 'on': 'int' object cannot be converted to 'PyBool'"),
        (lambda c: c.legend(None), TypeError, "argument 'position': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.accessibility(1, 2, 3), TypeError,
         "Chart.accessibility() takes from 0 to 2 positional arguments but 3 were given"),
    ],
)
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    assert str(caught.value) == text


def test_method_without_parameters_refuses_arguments():
    with pytest.raises(TypeError, match="takes no arguments"):
        chart().color_density(1)


def test_result_is_a_new_chart_and_the_source_is_unchanged():
    source = chart()
    before = source.html() if callable(getattr(source, "html", None)) else str(source)
    first = source.gradient("viridis")
    assert first is not source
    after = source.html() if callable(getattr(source, "html", None)) else str(source)
    assert after == before
    second = first.zscore_heat()
    text = str(second)
    assert 'window.__tw_gradient__={scale:"viridis"}' in text
    assert "window.__tw_zscore_heat__=true;" in text


@pytest.mark.parametrize("colors", [[0xFF0000], (0xFF0000,), np.array([0xFF0000], dtype=np.int64)])
def test_palette_takes_any_sequence(colors):
    assert "#ff0000" in str(chart().palette(colors))


def test_aliases_behave_as_their_method():
    c = chart()
    assert len({str(getattr(c, n)("#123")) for n in ("void_bg", "dark_bg", "space_bg", "cosmos_bg", "night_bg")}) == 1
    assert str(c.alpha(True)) == str(c.set_opacity(1.0)) == str(c.opacity(1))
    assert len({str(getattr(c, n)()) for n in ("pattern_overlay", "pattern_fill", "hatch", "hatching", "fill_pattern",
                                               "shape_texture")}) == 1
    assert str(c.glow()) == str(c.glow(None)) == str(c.neon("#6366f1"))
    assert str(c.font_size(14)) == str(c.set_font_size(14))
    assert str(c.rotate_labels(90)) == str(c.tilt_labels(90))
    assert str(c.colorize("magma")) == str(c.gradient("magma")) == str(c.value_gradient(colorscale="magma"))
    assert str(c.zheat()) == str(c.zscore_heat())


@pytest.mark.parametrize(
    "key, value, expected",
    [
        ("gradient", "viridis", 'window.__tw_gradient__={scale:"viridis"}'),
        # A bare value under an alias key fills the method's first parameter.
        ("colorize", "plasma", 'window.__tw_gradient__={scale:"plasma"}'),
        ("recolor_by_value", {"colorscale": "reds"}, 'window.__tw_gradient__={scale:"reds"}'),
        ("css", ".q{color:red}", "<style>.q{color:red}</style></head>"),
        ("custom_css", ".q{color:red}", "<style>.q{color:red}</style></head>"),
        ("js", "window.q=1", "<script>window.q=1</script>"),
        ("aria", "Sales", 'aria-label="Sales"><title>Sales</title><desc></desc>'),
        ("colorbar", {"position": 3}, "top:50%;right:10px;transform:translateY(-50%);width:14px;height:150px"),
        ("opacity", True, "path.tw-area{opacity:0!important}"),
        ("alpha", {"value": "0.5"}, "path.tw-area{opacity:0!important}"),
        ("set_opacity", 0.35, "path.tw-area{opacity:0.35!important}"),
        ("frame", "none", "<style>svg{background:transparent!important}"),
        ("shadow", {"blur": 10.5}, "box-shadow:0 12px 24px -8px rgba(0,0,0,.35) !important"),
        ("drop_shadow", {"blur": 4294967306}, "box-shadow:0 5px 10px -8px rgba(0,0,0,.35) !important"),
        ("stroke", {"width": 1}, "stroke:#6366f1 !important;stroke-width:1px !important"),
        ("hatching", "dots", 'patternUnits="userSpaceOnUse"><circle cx="5"'),
        ("pulse", {"index": [1, -2, 3.0, "4"]}, 'svg [data-idx="1"]{animation:tw-pulse 2s ease-in-out infinite'),
        ("beacon", True, "svg [data-idx]{animation:tw-pulse 2s ease-in-out infinite !important}"),
        ("animate", 10.5, "animation:tw-in 300ms ease-out both"),
        ("animation", 4294967296 + 120, "animation:tw-in 120ms ease-out both"),
        ("watermark", "draft", "color:rgba(148,163,184,0);"),
        ("title_size", {"px": 14.0}, ".tw-ttl{font-size:0px!important}"),
        ("ttl_size", 18, ".tw-ttl{font-size:18px!important}"),
        ("tc", True, ".tw-ttl{fill:#ffffff!important}"),
        ("hide_title", 3, ".tw-ttl{display:none!important}"),
        ("font_size", {"px": 12.5}, "svg text{font-size:0px!important}"),
        ("set_font_size", {"px": -3}, "svg text{font-size:0px!important}"),
        ("font_size", {"px": 4294967298}, "svg text{font-size:2px!important}"),
        ("text_auto", {"angle": 30.5, "format": ".2f"}, 'window.__tw_text__={format:".2f",};'),
        ("text_angle", {"degrees": 30.5}, "{angle:0});"),
        ("hide_values", True, ".tw-val{display:none!important}"),
        ("width_px", {}, '<svg xmlns="http://www.w3.org/2000/svg" role="group" width="0" '),
        ("width_px", {"px": 800.0}, '<svg xmlns="http://www.w3.org/2000/svg" role="group" width="0" '),
        ("width_px", 640, '<svg xmlns="http://www.w3.org/2000/svg" role="group" width="640" '),
        ("resize", 3, "[role='main']>h1+div>svg{zoom:3}"),
        ("tilt_labels", {"angle": 45.0},
         ".tw-xt:where(:not(g)),:where(g.tw-xt)>text{transform-box:fill-box;transform-origin:center;transform:rotate(0deg)}"),
        ("corner_radius_bars", {"radius": 8}, 'window.__tw_bar_r__="";'),
        ("bar_radius", "50%", 'window.__tw_bar_r__="50%";'),
        ("unit_bars", {"gap": 4294967299, "step": 6}, "window.__tw_cut_bars__={sp:6,gp:3,"),
        ("show_leg", {"position": 3}, 'window.__tw_legend_pos__="right";'),
        ("leg_pos", "none", "<style>g[data-legend]{display:none!important}</style></head>"),
        ("show_grid", {}, ".tw-gl{display:block!important;opacity:1!important}"),
        ("round_x_ticks", 5, "var step=5;"),
        ("heat_legend", "top", "top:10px;left:50%;transform:translateX(-50%);width:150px;height:14px"),
    ],
)
def test_request_keys_run_methods(key, value, expected):
    assert expected in tarnwick._tarn_call("bar", json.dumps({**BAR, key: value}))


# Keys that are both fields of the request and chart methods. Their own value
# goes to the builder; the method's argument object under the same key draws
# the page with the field's default and runs the method on it.
@pytest.mark.parametrize(
    "key, field_value, method_args, mark",
    [
        ("gap", 4, {"ratio": 0.5}, "window.__tw_bar_gap__=0.5000;"),
        ("bar_gap", 0.2, {"ratio": 0.6}, "window.__tw_bar_gap__=0.6000;"),
        ("size", [3, 4, 5], {"width": 500, "height": 300}, 'width="500" height="300"'),
        ("gridlines", True, {"on": True}, ".tw-gl{display:block!important;opacity:1!important"),
        ("palette", [0xFF0000, 0x00FF00], {"colors": [0x112233, 0x445566]}, "#112233"),
    ],
)
def test_object_form_of_a_field_key_runs_its_method(key, field_value, method_args, mark):
    by_key = tarnwick._tarn_call("bar", json.dumps({**BAR, key: method_args}))
    by_method = str(getattr(chart(), key)(**method_args))
    assert mark in by_key and mark in by_method
    assert mark in tarnwick._tarn_call_fast("bar", **BAR, **{key: method_args})
    assert by_key.count("<rect") == by_method.count("<rect") > 0
    # The field's own value is the builder's and runs no method.
    by_field = tarnwick._tarn_call("bar", json.dumps({**BAR, key: field_value}))
    assert "<svg" in by_field and mark not in by_field


@pytest.mark.parametrize("value", [True, {}, 5, [1], None, {"colorscale": 3}, {"colorscale": None}])
def test_request_road_never_fails(value):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, "colorize": value}))
    assert "window.__tw_gradient__={" not in page
    assert "var SCALES=" in page


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    assert docs["gradient"]["aliases"] == ["colorize", "value_gradient", "recolor_by_value"]
    assert [p["ty"] for p in docs["palette"]["params"]] == ["list[int]"]
    assert docs["color_hex"]["file"] == "charts/chart.md"


def demo_requests():
    for family, variants in json.loads(tarnwick._params_json()).items():
        for variant, kwargs in variants.items():
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
            # A joint row names its centre family as its variant, not the catalogue key.
            if family != "joint":
                request["variant"] = variant
            yield pytest.param(family, request, id=f"{family}-{variant}")


# Pages that show their title outside the SVG picture: the 3D canvas pages,
# the zoomable sunburst, the flat circle packing and the world maps (their page
# title only) and the facet and joint pages (a heading above the cells).
TITLE_OUTSIDE_SVG = {("scatter_3d", "basic"), ("line_3d", "basic"), ("sunburst", "zoomable"), ("circle_pack", "flat"),
                     ("choropleth", "basic"), ("bubble_map", "basic")}


@pytest.mark.parametrize("family, request_", list(demo_requests()))
def test_title_key_leaves_one_title(family, request_):
    # `title` runs again as a method after the builder: it must find the
    # builder's title, never add a second one.
    page = tarnwick._tarn_call(family, json.dumps({**request_, "title": "Quarter & year"}))
    outside = family in ("facet", "joint") or (family, request_["variant"]) in TITLE_OUTSIDE_SVG
    drawn = 0 if outside or 'class="c3w"' in page else 1  # a 3D page draws its title on its canvas
    assert page.count(">Quarter &amp; year</text>") == drawn
    assert "Quarter &amp; year" in page


def test_size_keeps_the_drawing_and_leaves_dimensions_not_given():
    page = str(chart().size(width=800))
    assert 'width="800" height="480" viewBox="0 0 900 480"' in page
    source = chart()
    assert str(source.size()) == str(source)


@pytest.mark.parametrize("on, rule", [(True, "display:block!important"), (False, "display:none!important"),
                                      (np.bool_(False), "display:none!important")])
def test_gridlines_takes_python_and_numpy_booleans(on, rule):
    assert ".tw-gl{" + rule in str(chart().gridlines(on))


# A new title that stands where the builder's stood, clear of everything, is
# only its text; where it may not fit, or something else may stand in its
# band, the fitting comes with it.
@pytest.mark.parametrize("calls, fitted", [
    (lambda c: c.title("Crates sold this week"), False),
    (lambda c: c.title("Crates").title("Crates sold"), False),
    (lambda c: c.title("W" * 80), True),
    (lambda c: c.title("東京" * 30), True),
    (lambda c: c.subtitle("Weekly").title("Crates sold"), True),
    (lambda c: c.title_size(30).title("Crates sold"), True),
    (lambda c: c.margin(40).title("Crates sold"), True),
    (lambda c: c.legend("top").title("Crates sold"), True),
], ids=["fits", "twice", "too-wide", "cjk-too-wide", "after-subtitle", "after-size", "after-margin", "after-legend"])
def test_title_brings_its_fitting_only_where_it_may_not_fit(calls, fitted):
    base = chart(title="Sold")
    page = calls(base).html
    assert ("tw-title-fit" in page) == fitted
    if not fitted:
        assert page.replace(page[page.index('class="tw-ttl">'):].split("</text>")[0], "") == \
            base.html.replace(base.html[base.html.index('class="tw-ttl">'):].split("</text>")[0], "")


# The layout chain sends the picture kit and each method's code once per
# page: on a page of three bars all of it, with the settings and the calls,
# stays within 44,000 bytes.
def test_the_layout_chain_stays_within_its_bytes():
    built = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({"title": "Crates", **BAR})))
    chained = built.margin(40).bar_gap(0.5).flip().legend("right").subtitle("Weekly figures").title("Crates sold")
    assert len(str(chained).encode()) - len(str(built).encode()) <= 44_000
