"""The isosurface and stream-tube builders as Python calls them: the mesh each
hands to the 3D page, NumPy arrays through `_tarn_call_fast`, and the bad
input that must give a page or the empty text, never a crash."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import declaration

CELL = {"x": [0, 1], "y": [0, 1], "z": [0, 1], "field": [0, 0, 0, 0, 0, 0, 0, 1], "iso_level": 0.5}
COLUMN = {"x": [0, 0, 0], "y": [0, 0, 0], "z": [0, 1, 2], "u": [0, 0, 0], "v": [0, 0, 0], "w": [1, 1, 1]}


def page(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))




def numbers(html, name):
    text = declaration(html, name)[1:-1]
    return [float(v) for v in text.split(",")] if text else []


def indices(html):
    text = re.search(r"var TI=\[([^\]]*)\];", html).group(1)
    return [int(v) for v in text.split(",")] if text else []


def axis_names(html):
    return tuple(declaration(html, f"{a}l=")[1:-1] for a in "xyz")


def test_one_cell_around_its_last_corner():
    html = page("isosurface", **CELL)
    assert declaration(html, "M=") == "17" and "var WIRE=false;" in html
    assert indices(html) == list(range(18))
    assert numbers(html, "X=")[:3] == [0.5, 1, 1] and numbers(html, "Y=")[:3] == [0.5, 1, 0.5]
    assert numbers(html, "Z=")[:3] == [0.5, 0.5, 0.5]
    assert axis_names(html) == ("", "", "Z") and declaration(html, "W=") == "900" and declaration(html, "H=") == "560"


@pytest.mark.parametrize("change, triangles", [
    ({}, 6),
    ({"field": [0.5] * 8}, 0),                        # all at the level: all inside
    ({"field": [0] * 7}, 0),                          # one short
    ({"field": [0] * 7 + [1] + [9] * 5}, 6),          # values past the grid change nothing
    ({"x": [0]}, 0),
    ({"iso_level": None, "field": [-1] * 7 + [1]}, 6),  # the level is 0 when absent...
    ({"iso_level": None}, 0),                         # ... so corners of 0 count as inside
])
def test_cell_variations(change, triangles):
    request = {k: v for k, v in {**CELL, **change}.items() if v is not None}
    html = page("isosurface", **request)
    assert (len(indices(html)) // 3 if html else 0) == triangles


@pytest.mark.parametrize("change, said", [
    ({"field": [0] * 7}, "isosurface field holds 7 values, but x, y and z span 2 x 2 x 2 = 8 points"),
    ({"field": None}, "isosurface field holds 0 values, but x, y and z span 2 x 2 x 2 = 8 points"),
    ({"x": [0, 1, 2], "field": [0] * 8}, "isosurface field holds 8 values, but x, y and z span 3 x 2 x 2 = 12 points"),
    ({}, None),
    ({"field": [0] * 9}, None),
    ({"x": [0]}, None),  # no grid: nothing is short
])
def test_a_field_short_of_its_grid_says_so(change, said, capfd):
    request = {k: v for k, v in {**CELL, **change}.items() if v is not None}
    page("isosurface", **request)
    err = capfd.readouterr().err
    if said is None:
        assert "isosurface field" not in err
    else:
        assert f"tarnwick: {said} (one value each); nothing drawn\n" in err


@pytest.mark.parametrize("name", ["isosurface", "streamtube"])
def test_frame_options(name):
    request = CELL if name == "isosurface" else COLUMN
    html = page(name, **request, x_label="east", z_label="", width=640, scene="fr_skyline", background="#123456")
    assert axis_names(html) == ("east", "", "") and declaration(html, "W=") == "640" and declaration(html, "H=") == "560"
    assert declaration(html, "SCENE=") == "'tower'" and "#123456" in html


def test_stream_tubes_up_the_z_axis():
    html = page("streamtube", **COLUMN, tube_radius=0.3)
    assert declaration(html, "M=") == "17" and "var WIRE=false;" in html
    z = numbers(html, "Z=")
    assert len(z) == 3 * 248 and len(indices(html)) == 3 * 480 * 3
    assert z[8 * 30] == 1 and z[248 + 8 * 30] == 2  # each climbs 1 in 30 steps
    assert numbers(html, "Y=")[:8] == [-0.3, -0.21, 0, 0.21, 0.3, 0.21, 0, -0.21]
    assert indices(html)[1440:1446] == [248, 249, 257, 248, 257, 256]


@pytest.mark.parametrize("change, vertices", [
    ({"n_steps": 0}, 3 * 16),                       # 0 steps count as 1
    ({"n_steps": 4}, 3 * 40),
    ({"x": [0, 0, 0, 0, 9]}, 3 * 248),              # the fifth x names no sample
])
def test_stream_tube_sizes(change, vertices):
    assert len(numbers(page("streamtube", **{**COLUMN, **change}), "X=")) == vertices


@pytest.mark.parametrize("missing", ["x", "y", "z", "u", "v", "w"])
def test_stream_tubes_need_all_six_lists(missing):
    assert page("streamtube", **{k: v for k, v in COLUMN.items() if k != missing}) == ""
    assert page("streamtube", **{**COLUMN, missing: []}) == ""


@pytest.mark.parametrize("name", ["isosurface", "streamtube"])
@pytest.mark.parametrize("body", ["", "not json", "{\"x\": \"abc\"}", "[1, 2]", "{\"field\": [1, 2], \"x\": [0, 1]}"])
def test_unreadable_or_empty_requests_are_empty_text(name, body):
    assert tarnwick._tarn_call(name, body) == ""


def sphere_grid(n):
    axis = np.linspace(-1, 1, n)
    gx, gy, gz = np.meshgrid(axis, axis, axis, indexing="ij")
    return axis, (gx ** 2 + gy ** 2 + gz ** 2).ravel(order="F")


def test_numpy_float_field_of_64_cubed():
    axis, field = sphere_grid(64)
    html = tarnwick._tarn_call_fast("isosurface", x=axis, y=axis, z=axis, field=field.astype(np.float32),
                                    iso_level=0.5)
    ti = indices(html)
    xs, ys, zs = (np.array(numbers(html, k)) for k in ("X=", "Y=", "Z="))
    assert len(ti) == len(xs) > 10_000 and ti[:3] == [0, 1, 2] and ti[-1] == len(xs) - 1
    radius = np.sqrt(xs ** 2 + ys ** 2 + zs ** 2)
    assert abs(radius - np.sqrt(0.5)).max() < 0.02  # two decimals on the page, and the chords
    # The same request as text gives the same mesh.
    text = page("isosurface", x=axis.tolist(), y=axis.tolist(), z=axis.tolist(),
                field=field.astype(np.float32).astype(float).tolist(), iso_level=0.5)
    assert re.sub(r"c3d\d+", "c3d", text) == re.sub(r"c3d\d+", "c3d", html)


def test_numpy_nan_values_read_as_zero():
    # The fast call reads NaN as a missing value, 0, as the request text does.
    axis, field = sphere_grid(6)
    holes = field.copy()
    holes[::7] = np.nan
    zeros = np.nan_to_num(holes, nan=0.0)
    kw = {"x": axis, "y": axis, "z": axis, "iso_level": 0.6}
    with_nan = tarnwick._tarn_call_fast("isosurface", field=holes, **kw)
    assert re.sub(r"c3d\d+", "", with_nan) == re.sub(r"c3d\d+", "", tarnwick._tarn_call_fast("isosurface", field=zeros, **kw))
    pos = np.arange(4.0)
    nan = np.full(4, np.nan)
    tubes = tarnwick._tarn_call_fast("streamtube", x=pos, y=pos, z=pos, u=nan, v=nan, w=pos)
    assert len(numbers(tubes, "X=")) == 4 * 248


def test_numpy_stream_tubes_match_lists():
    rng = np.random.default_rng(3)
    data = {k: rng.normal(size=20) for k in ("x", "y", "z", "u", "v", "w")}
    fast = tarnwick._tarn_call_fast("streamtube", n_steps=5, **data)
    text = page("streamtube", n_steps=5, **{k: v.tolist() for k, v in data.items()})
    assert re.sub(r"c3d\d+", "c3d", fast) == re.sub(r"c3d\d+", "c3d", text)
    assert len(numbers(fast, "X=")) == 20 * 48


def test_axis_lengths_whose_product_overflows():
    # 2^22 coordinates per axis: 2^66 nodes, which would wrap to 0 in 64 bits.
    axis = np.zeros(2 ** 22, dtype=np.float32)
    assert tarnwick._tarn_call_fast("isosurface", x=axis, y=axis, z=axis, field=np.ones(8)) == ""


def test_steps_near_two_to_the_64(capfd):
    html = page("streamtube", x=[0, 1], y=[0, 0], z=[0, 0], u=[1, 1], v=[0, 0], w=[0, 0], n_steps=2 ** 64 - 1,
                tube_radius=0.1)
    # Lowered to 124,999 steps: 2 x 8 x 125,000 vertices, the most a page holds.
    assert declaration(html, "X=").count(",") + 1 == 2_000_000
    assert "stream tubes limited to 124999 of 18446744073709551615 steps (at most" in capfd.readouterr().err


@pytest.mark.parametrize("name, request_, vertices", [
    # Differences beyond the double range: points and frames that are not
    # numbers, still a page with every tube.
    ("streamtube", {"x": [1e308, -1e308, 0], "y": [0, 1e308, -1e308], "z": [0, 0, 1e308],
                    "u": [1e308, 1, 1], "v": [1, -1e308, 1], "w": [1, 1, 1]}, 3 * 248),
    ("isosurface", {"x": [-1.7e308, 1.7e308], "y": [-1.7e308, 1.7e308], "z": [0, 1],
                    "field": [1e308, -1e308, 0, 0, 0, 1, -1, 0], "iso_level": 0.5}, None),
])
def test_values_near_the_double_range_still_draw(name, request_, vertices):
    html = page(name, **request_)
    assert declaration(html, "M=") == "17"
    if vertices is None:  # an isosurface: three vertices a triangle
        assert len(indices(html)) == len(numbers(html, "X=")) > 0
    else:
        assert len(numbers(html, "X=")) == vertices and len(indices(html)) == 3 * 480 * 3


def test_quotes_and_script_ends_in_texts_stay_inside_their_strings():
    title = "it's </script><b>\"x\""
    html = page("isosurface", **CELL, title=title, x_label="a'b\\")
    assert html.count("</script>") == html.count("<script") and "ttl='it\\'s" in html


@pytest.mark.parametrize("name, chart, aliases", [
    ("build_isosurface_chart", "isosurface", ["implicit_surface", "iso_surface", "isosurface", "isosurface_chart"]),
    ("build_streamtube_chart", "streamtube", ["flow_tube", "stream_tube", "streamtube", "streamtube_chart"]),
])
def test_names_aliases_and_demos(name, chart, aliases):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json(chart, 'basic'))})")
    pages = {tarnwick._tarn_call_fast(a, "Demo", **kwargs) for a in [name] + aliases}
    pages |= {tarnwick._tarn_call(a, json.dumps({**kwargs, "title": "Demo"})) for a in [name] + aliases}
    assert all("c3w" in p and "var TI=[0,1," in p for p in pages)
    assert len({re.sub(r"c3d\d+", "c3d", p) for p in pages}) == 1
    params = json.loads(tarnwick._required_params_json(chart, "basic"))
    assert set(kwargs) - {"title"} <= set(params) and "background" in params
