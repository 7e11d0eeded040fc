"""The 3D bar chart, cone fields and voxels from Python: every name and alias,
lists and NumPy arrays (NaN included) through both calls, the catalogue rows,
and bad input that must still give a page or the empty text."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import declaration


def page(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))




def numbers(html, name):
    return [float(v) for v in declaration(html, name)[1:-1].split(",") if v]


def same_page(a, b):
    return re.sub(r"c3d\d+", "c3d", a) == re.sub(r"c3d\d+", "c3d", b)


BARS = {"labels": ["a", "b", "c"], "series": [[1, 2, 3], [4, 5, 6]], "variant": "grouped"}
CONES = {"x": [0, 1, 2], "y": [0, 1, 2], "z": [0, 0, 0], "u": [1, 0, 0], "v": [0, 1, 0], "w": [0, 0, 1]}
CUBES = {"x": [0, 1, 2], "y": [0, 0, 1], "z": [0, 1, 1]}


@pytest.mark.parametrize("name, aliases, request_", [
    ("build_bar3d_chart", ["bar3d", "bar3d_chart", "bar3d_family", "bar_3d", "bars3d"], BARS),
    ("build_cone_chart", ["cone", "cone3d", "cone_3d", "cone_chart"], CONES),
    ("build_voxels_chart", ["cubes3d", "voxel", "voxels", "voxels_chart"], CUBES),
])
def test_every_name_and_alias_answers(name, aliases, request_):
    pages = [page(n, **request_) for n in [name] + aliases]
    pages += [tarnwick._tarn_call_fast(n, "", **request_) for n in [name] + aliases]
    assert "c3w" in pages[0] and all(same_page(p, pages[0]) for p in pages)


def test_grouped_bars_from_lists_and_arrays():
    html = page("bar3d", **BARS)
    assert declaration(html, "M=") == "1"
    assert "var BN=6,BX=[0.0000,0.0000,1.0000,1.0000,2.0000,2.0000],BY=[-0.5000,0.5000," in html
    assert declaration(html, "BCI=") == "[0,1,0,1,0,1]" and numbers(html, "BZ1=") == [1, 4, 2, 5, 3, 6]
    fast = tarnwick._tarn_call_fast("bar3d", "", labels=BARS["labels"], variant="grouped",
                                    series=np.array(BARS["series"], dtype=np.float64))
    assert same_page(fast, html)
    # NaN and the infinities of an array count as 0, as in a request text.
    fast = tarnwick._tarn_call_fast("bar3d", "", values=np.array([1.0, np.nan, np.inf, 4.0], dtype=np.float32))
    assert numbers(fast, "BZ1=") == [1, 0, 0, 4]
    fast = tarnwick._tarn_call_fast("bar3d", "", z=np.arange(1, 4, dtype=np.int64))
    assert numbers(fast, "BZ1=") == [1, 2, 3] and numbers(fast, "BX=") == [0, 1, 2]


@pytest.mark.parametrize("variant, request_, blocks", [
    ("basic", {"labels": ["a", "b", "c"], "values": [1, 2, 3, 4, 5]}, 5),
    ("horizontal", {"values": [-4]}, 1),
    ("stacked", {"labels": ["a", "b"], "series_names": ["s", "t"], "values": [1, 2, 3, 4]}, 4),
    ("relative", {"labels": ["a"], "series": [[3], [-1]]}, 2),
    ("grouped_stacked", {"labels": ["a"], "series": [[1], [2], [3]], "offset_groups": ["g", "h", "g"]}, 3),
    ("marimekko", {"labels": ["a", "b"], "series": [[1, 0], [1, -1]], "widths": [1, 2]}, 2),
    ("pictogram", {"values": [25, 4], "units_per_icon": 10}, 3),
    ("multicategory", {"labels": ["a", "b", "c"], "values": [1, 2, 3], "super_categories": ["A", "A", "B"]}, 3),
    ("circular", {"labels": ["a"], "values": [1]}, 0),
    ("hedgehog", {"labels": ["a"], "values": [1]}, 0),
    ("population_pyramid", {"labels": ["a"], "series": [[1], [2]]}, 0),
])
def test_blocks_per_variant(variant, request_, blocks):
    html = page("bar_3d", variant=variant, **request_)
    assert declaration(html, "BN=") == str(blocks)
    if blocks == 0:
        assert declaration(html, "X=") == declaration(html, "Z=") == "[0.00]"  # one point still gives a page


def test_pictogram_icons_are_capped(capfd):
    html = tarnwick._tarn_call_fast("bar_3d", "", variant="pictogram", values=[2, 1e300, 3])
    assert declaration(html, "BN=") == "100000" and declaration(html, "BCI=").endswith(",1,1]")
    assert capfd.readouterr().err.count("tarnwick: 3D pictogram limited to its first 100000 of ") == 1


def test_scene_background_and_colour_bar():
    assert declaration(page("bar3d", values=[1]), "BG=") == "'#090d18'"
    assert declaration(page("bar3d", values=[1], scene="studio"), "BG=") == "'transparent'"
    terrain = page("bar3d", values=[1, 2], scene="terrain")
    assert declaration(terrain, "SCENE=") == "'terrain'" and terrain.count("rgba(255,255,255,.15)") == 1


def test_cones_from_lists_and_arrays():
    html = page("cone", **CONES, cone_size=2)
    assert declaration(html, "M=") == "17" and "var WIRE=false;" in html
    assert len(numbers(html, "X=")) == 3 * 14
    # The first cone: tip at the point plus twice its vector, base radius 0.7.
    assert numbers(html, "X=")[:3] == [2, 0, 0.0] and numbers(html, "Y=")[2] == 0.7
    arrays = {k: np.asarray(v, dtype=np.float32) for k, v in CONES.items()}
    assert same_page(tarnwick._tarn_call_fast("cone", "", **arrays, cone_size=2), html)
    # A NaN vector counts as zero: the cone collapses onto its point.
    nan = tarnwick._tarn_call_fast("cone", "", x=np.zeros(2), y=np.zeros(2), z=np.zeros(2),
                                   u=np.array([np.nan, 1.0]), v=np.zeros(2), w=np.zeros(2))
    assert numbers(nan, "X=")[:14] == [0.0] * 14 and numbers(nan, "X=")[14] == 1


def test_voxels_from_lists_and_arrays():
    html = page("voxels", **CUBES)
    assert declaration(html, "M=") == "17" and len(numbers(html, "Z=")) == 3 * 8
    assert re.search(r"var TI=\[0,2,1,0,3,2,.*,19,22,18\];var WIRE=false;", html)
    arrays = {k: np.asarray(v, dtype=np.int64) for k, v in CUBES.items()}
    assert same_page(tarnwick._tarn_call_fast("voxels", "", **arrays), html)
    big = page("voxels", **CUBES, voxel_size=2)
    assert numbers(big, "X=")[:2] == [-1, 1]


@pytest.mark.parametrize("name, request_", [
    ("cone", {}),
    ("cone", {"x": [1], "y": [1], "z": [1]}),
    ("cone", {**CONES, "u": []}),
    ("voxels", {"x": [1, 2], "y": [1]}),
    ("voxels", {"x": "wrong type"}),
])
def test_shapes_without_points_are_empty_text(name, request_):
    assert page(name, **request_) == ""


@pytest.mark.parametrize("name, text", [
    ("bar3d", "not json"),
    ("bar3d", ""),
    ("bar3d", json.dumps({"labels": [], "values": []})),
    ("bar3d", json.dumps({"variant": "grouped", "labels": ["a", "b"], "series": [[], [1e308, 1e308, 1e308]]})),
    ("bar3d", json.dumps({"variant": "pictogram", "values": [-5, 1e300], "units_per_icon": -3,
                          "max_icons_per_column": -2147483648})),
    ("bar3d", json.dumps({"variant": "marimekko", "labels": ["a"], "series": [[1]], "widths": [-1e308]})),
    ("bar3d", json.dumps({"variant": "stacked", "labels": ["a"] * 3, "series": [[1e308], [1e308]]})),
    ("cone", json.dumps({**CONES, "cone_size": -1e308})),
    ("voxels", json.dumps({**CUBES, "voxel_size": -3})),
])
def test_bad_input_gives_a_page_or_nothing(name, text):
    html = tarnwick._tarn_call(name, text)
    assert html == "" or ("c3w" in html and html.count("</script>") == html.count("<script"))
    for word in ("inf", "NaN", "nan"):
        assert re.search(rf"[\[,]{word}[,\]]", html) is None


def test_hostile_texts_stay_in_their_strings():
    html = page("bar3d", values=[1], title="</script><b>'", color_labels=["</script>", "it's"],
                x_label="a\nb", scene="</script>")
    assert html.count("</script>") == html.count("<script")
    assert r"ttl='\u003c/script>\u003cb>\''" in html and declaration(html, "SCENE=") == "'default'"


def test_catalogue_rows():
    kwargs = json.loads(tarnwick._params_json("bar_3d", "basic"))
    request = eval(f"dict({kwargs})")
    assert declaration(page("bar_3d", **request), "BN=") == str(len(request["values"]))
    required = json.loads(tarnwick._required_params_json("bar_3d", "basic"))
    assert {"labels", "values", "series", "variant", "units_per_icon", "scene"} <= set(required)
    assert json.loads(tarnwick._true_required_params_json("bar_3d", "basic")) == []  # no truly required key
    snippet = tarnwick._demo("bar_3d", "terrain")
    assert snippet.startswith("import tarnwick as tw\n\nc = tw.bar_3d(\n    \"Terrain demo\",\n")
    assert snippet.endswith(',\n    scene="terrain"\n)\n')
    assert "\n        " in snippet  # the long lists break onto continuation lines
