"""The 3D bubble, stacked-bar, candlestick, heatmap, pie, funnel, sunburst,
lollipop, dumbbell, radar, density, ridgeline, violin, mesh, surface and
wireframe builders: the arrays each hands to the 3D page."""
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import declaration

POINTS = {"x": [1, 2, 3], "y": [1, 2, 3], "z": [1, 2, 3]}
OHLC = {"open": [1, 2, 3, 4], "high": [5, 6, 7, 8], "low": [0, 1, 2, 3], "close": [4, 3, 5, 6]}


def page(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))




def sizes(html):
    return re.search(r"var S=\[([^\]]*)\];", html).group(1)


@pytest.mark.parametrize("request_, s, x", [
    ({**POINTS, "sizes": [10, 20, 30]}, "0.000,0.500,1.000", "[1.00,2.00,3.00]"),
    ({**POINTS, "sizes": [5, 5, 5]}, "0.000,0.000,0.000", "[1.00,2.00,3.00]"),
    ({**POINTS, "sizes": [-10, 0, 10]}, "0.000,0.500,1.000", "[1.00,2.00,3.00]"),
    ({**POINTS, "size": [1, 2], "sizes": [1, 2, 3]}, "0.000,1.000", "[1.00,2.00]"),
    ({"x": [1, 2, 3, 4], "y": [1, 2, 3, 4], "z": [1, 2, 3, 4], "sizes": [1, 2, 3]}, "0.000,0.500,1.000",
     "[1.00,2.00,3.00]"),
])
def test_bubble_sizes_and_count(request_, s, x):
    html = page("build_bubble3d_chart", **request_)
    assert declaration(html, "M=") == "16" and sizes(html) == s and declaration(html, "X=") == x


@pytest.mark.parametrize("request_", [POINTS, {**POINTS, "size": [], "sizes": [1, 2, 3]}, {}, "not json"])
def test_bubbles_need_a_size_list(request_):
    body = request_ if isinstance(request_, str) else json.dumps(request_)
    assert tarnwick._tarn_call("bubble3d", body) == ""


def test_stacked_bars_category_major():
    html = page("stacked_bar3d", labels=["A", "B"], series=[[1, 2], [3]], series_names=["s1", "s2"])
    assert declaration(html, "M=") == "14"
    assert (declaration(html, "X="), declaration(html, "Y="), declaration(html, "Z=")) == (
        "[0.00,0.00,1.00,1.00]", "[0.00,1.00,0.00,1.00]", "[1.00,3.00,2.00,0.00]")
    assert declaration(html, "C=") == "[0,1,0,1]" and declaration(html, "CL=") == "['s1','s2']"
    assert "var xl='Category',yl='Series',zl='Value'" in html


@pytest.mark.parametrize("options, names", [
    ({"z_label": "Z"}, "xl='Category',yl='Series',zl='Value'"),
    ({"z_label": ""}, "xl='Category',yl='Series',zl=''"),
    ({"x_label": "", "y_label": "Kind", "z_label": "Sales"}, "xl='Category',yl='Kind',zl='Sales'"),
])
def test_stacked_bar_axis_names(options, names):
    assert names in page("stacked_bar3d", labels=["A"], series=[[1]], **options)


def test_stacked_bars_without_names_pass_empty_labels():
    assert declaration(page("stacked_bar3d", labels=["A"], series=[[1], [2], [3]]), "CL=") == "['','','']"
    assert page("stacked_bar3d", labels=["A"]) == "" and page("stacked_bar3d", series=[[1]]) == ""


def test_candlesticks_in_quadruples():
    html = page("candlestick3d", labels=["a", "b", "c", "d", "e"], **OHLC)
    assert declaration(html, "M=") == "10"
    assert declaration(html, "X=") == "[" + ",".join(f"{v:.2f}" for c in zip(*OHLC.values()) for v in c) + "]"
    assert declaration(html, "Y=") == "[" + ",".join(f"{i}.00" for i in range(4) for _ in range(4)) + "]"
    assert declaration(html, "Z=") == "[" + ",".join(["0.00"] * 16) + "]"
    assert declaration(html, "CL=") == "['a','b','c','d','e']"
    assert "var xl='Price',yl='Bar',zl='Z'" in html
    assert page("candlestick3d", **OHLC) == ""


@pytest.mark.parametrize("request_, cells, names", [
    ({"labels": ["a", "b"], "matrix": [[1, 2, 3], [4, 5, 6], [7, 8, 9]]}, [(0, 0), (0, 1), (1, 0), (1, 1)],
     ["a/a", "a/b", "b/a", "b/b"]),
    ({"categories": ["r0", "r1", "r2"], "x_labels": ["c0", "c1"], "matrix": [[1], [2, 3], [4, 5, 6]]},
     [(0, 0), (1, 0), (1, 1), (2, 0), (2, 1)], ["r0/c0", "r1/c0", "r1/c1", "r2/c0", "r2/c1"]),
])
def test_heatmap_cells_name_themselves(request_, cells, names):
    html = page("heatmap3d", **request_)
    assert declaration(html, "M=") == "9"
    assert declaration(html, "Y=") == "[" + ",".join(f"{r}.00" for r, _ in cells) + "]"
    assert declaration(html, "X=") == "[" + ",".join(f"{c}.00" for _, c in cells) + "]"
    # Each cell's value is its own position, so its tooltip heads with its own name.
    assert declaration(html, "C=") == "[" + ",".join(str(i) for i in range(len(cells))) + "]"
    assert declaration(html, "CL=") == "[" + ",".join(f"'{n}'" for n in names) + "]"


def axis_names(html):
    return re.search(r"var xl='([^']*)',yl='([^']*)',zl='([^']*)'", html).groups()


@pytest.mark.parametrize("name, request_, z, labels", [
    ("pie3d", {"labels": ["A", "B", "C"], "values": [30, 50, 20]}, "[30.00,50.00,20.00]", "['A','B','C']"),
    ("pie3d", {"labels": ["A", "B", "C"], "values": [30, 50, 20], "sort_order": "desc"}, "[50.00,30.00,20.00]",
     "['B','A','C']"),
    ("pie3d", {"labels": ["x", "y", "z"], "values": [5, 1, 5], "sort_order": "asc"}, "[1.00,5.00,5.00]",
     "['y','x','z']"),
    ("pie3d", {"labels": ["b", "B", "a"], "values": [1, 2, 3], "sort_order": "alpha"}, "[2.00,3.00,1.00]",
     "['B','a','b']"),
    ("pie3d", {"labels": ["A", "B", "C"], "values": [1, 2]}, "[1.00,2.00]", "['A','B']"),
    ("funnel3d", {"labels": ["A", "B", "C"], "values": [1, 2, 3], "sort_order": "shuffle"}, "[1.00,2.00,3.00]",
     "['A','B','C']"),
])
def test_pie_and_funnel_items(name, request_, z, labels):
    html = page(name, **request_)
    n = z.count(",") + 1
    positions = "[" + ",".join(f"{i}.00" for i in range(n)) + "]"
    assert declaration(html, "Z=") == z and declaration(html, "CL=") == labels
    assert declaration(html, "X=") == declaration(html, "Y=") == positions and declaration(html, "C=") == positions.replace(".00", "")
    assert declaration(html, "W=") == "700"
    assert axis_names(html) == (("", "", "") if name == "pie3d" else ("", "Stage", "Value"))


def test_pie_ignores_axis_titles_and_needs_labels():
    assert axis_names(page("pie3d", labels=["a"], values=[1], x_label="x", z_label="z")) == ("", "", "")
    assert page("pie3d", values=[1, 2]) == ""
    assert declaration(page("pie3d", labels=["a"], values=[1], width=500), "W=") == "500"


@pytest.mark.parametrize("labels, parents, rings", [
    (["Root", "A", "B"], ["", "Root", "Root"], [1, 2, 2]),
    (["A", "X"], ["X", ""], [1, 1]),
    (["A", "B", "C"], ["", "A", "B"], [1, 2, 3]),
    (["A", "B", "A", "C"], ["", "A", "B", "A"], [1, 2, 3, 4]),
    (["A", "B"], ["B", "A"], [1, 2]),  # a cycle cannot loop
])
def test_sunburst_rings_in_one_pass(labels, parents, rings):
    html = page("sunburst3d", labels=labels, parents=parents, values=[1] * len(labels))
    assert declaration(html, "M=") == "13"
    assert declaration(html, "Y=") == "[" + ",".join(f"{r}.00" for r in rings) + "]"
    assert axis_names(html) == ("", "Ring", "Value")
    assert page("sunburst3d", labels=labels, values=[1] * len(labels)) == ""


def test_lollipop_and_dumbbell_lists():
    html = page("lollipop3d", x=[1, 2, 3], y=[1, 2], z=[4, 5, 6], color_labels=["a", "b"])
    assert declaration(html, "M=") == "4" and declaration(html, "X=") == "[1.00,2.00]" and declaration(html, "C=") == "[]"
    assert axis_names(html) == ("", "", "Z") and declaration(html, "CL=") == "['a','b']"
    assert page("lollipop3d", x=[1], y=[1]) == ""
    html = page("dumbbell3d", labels=["A", "B", "C", "D"], start=[10, 20], end=[30, 25], y_label="",
                series_name_start="", x_label="ignored", z_label="ignored")
    assert declaration(html, "M=") == "11" and declaration(html, "X=") == "[10.00,20.00]" and declaration(html, "Z=") == "[30.00,25.00]"
    assert declaration(html, "Y=") == "[0.00,1.00]" and declaration(html, "C=") == "[0,1]"
    assert declaration(html, "CL=") == "['A','B','C','D']" and axis_names(html) == ("", "Item", "End")
    assert page("dumbbell3d", labels=["A"], start=[1]) == ""


RADAR = {"axes": ["a", "b", "c", "d", "e"], "series": [[9, 7, 8, 8, 6], [5, 10, 6, 4, 9]], "series_names": ["s", "t"]}


def test_radar_points_script_and_marker():
    html = page("radar3d", **RADAR)
    assert declaration(html, "M=") == "3" and declaration(html, "C=") == "[0,0,0,0,0,1,1,1,1,1]"
    xs = [float(v) for v in declaration(html, "X=")[1:-1].split(",")]
    angle = 2 * np.pi / 5
    assert xs[0] == 1 and xs[1] == round(7 / 9 * np.cos(angle), 2) and xs[5] == 0.5
    assert "var RG=1.0000;(function(){var wrap=document.getElementById(cid);" in html
    assert '<body><div height="620" style="display:none"></div>' in html
    assert '<div height="460"' in page("radar3d", **RADAR, height=400)


@pytest.mark.parametrize("request_, points, labels", [
    ({**RADAR, "axes": ["a", "b", "c"]}, 6, "['s','t']"),
    ({**RADAR, "series": [[9, 7, 8], [], [1, 2, 3]], "series_names": ["s", "t", "u"]}, 6, "['s','t','u']"),
    ({**RADAR, "series_names": ["s"]}, 5, "['s']"),
    ({**RADAR, "series_names": ["s", "t", "u"]}, 10, "['s','t','u']"),
])
def test_radar_rows_and_names(request_, points, labels):
    html = page("radar3d", **request_)
    assert declaration(html, "C=").count(",") + 1 == points and declaration(html, "CL=") == labels


@pytest.mark.parametrize("gap, script", [(2, "var RG=1.0000;"), (-1, "var RG=0.0000;"), (0.25, "var RG=0.2500;")])
def test_radar_ring_gap_is_held_to_zero_to_one(gap, script):
    assert script in page("radar3d", **RADAR, ring_gap=gap)


def test_radar_without_axes_or_names_draws_nothing():
    assert page("radar3d", series=[[1, 2, 3]]) == ""
    assert page("radar3d", **{**RADAR, "series_names": []}) == ""


@pytest.mark.parametrize("name, aliases", [
    ("build_bubble3d_chart", ["bubble3d", "bubble3d_chart", "bubble3d_family", "bubble_3d", "bubbles3d"]),
    ("build_stacked_bar3d_chart", ["stacked_bar3d", "stacked_bar3d_chart", "stacked_bar_3d"]),
    ("build_candlestick3d_chart", ["candlestick3d", "candlestick3d_chart", "candlestick_3d", "ohlc3d"]),
    ("build_heatmap3d_chart", ["heatmap3d", "heatmap3d_chart", "heatmap_3d", "heatmaps3d"]),
    ("build_pie3d_chart", ["pie3d", "pie3d_chart", "pie3d_family", "pie_3d", "pies3d"]),
    ("build_funnel3d_chart", ["funnel3d", "funnel3d_chart", "funnel_3d"]),
    ("build_sunburst3d_chart", ["sunburst3d", "sunburst3d_chart", "sunburst_3d"]),
    ("build_lollipop3d_chart", ["lollipop3d", "lollipop3d_chart", "lollipop_3d"]),
    ("build_dumbbell3d_chart", ["dumbbell3d", "dumbbell3d_chart", "dumbbell_3d"]),
    ("build_radar3d_chart", ["radar3d", "radar3d_chart", "radar3d_family", "radar_3d"]),
    ("build_kde3d_chart", ["kde3d", "kde3d_chart", "kde_3d", "density3d"]),
    ("build_ridgeline3d_chart", ["ridgeline3d", "ridgeline3d_chart", "ridgeline_3d", "joy_plot3d"]),
    ("build_violin3d_chart", ["violin3d", "violin3d_chart", "violin_3d", "violins3d"]),
    ("build_mesh3d_chart", ["mesh3d", "mesh3d_chart", "mesh_3d", "trimesh3d"]),
])
def test_names_aliases_and_demos(name, aliases):
    chart = aliases[0]
    kwargs = eval(f"dict({json.loads(tarnwick._params_json(chart, 'basic'))})")
    pages = {tarnwick._tarn_call_fast(a, "Demo", **kwargs) for a in [name] + aliases}
    assert all("c3w" in p for p in pages)
    assert len({re.sub(r"c3d\d+", "c3d", p) for p in pages}) == 1
    assert json.loads(tarnwick._required_params_json(chart, "basic"))


def test_numpy_arrays_reach_the_bubbles():
    xs = np.arange(5, dtype=np.float32)
    html = tarnwick._tarn_call_fast("bubble3d", x=xs, y=xs, z=xs, sizes=np.array([1, 2, 3, 4, np.nan]))
    assert declaration(html, "M=") == "16" and sizes(html).count(",") == 4


def density(name, **request):
    html = page(name, **request)
    zs = [float(v) for v in declaration(html, "Z=")[1:-1].split(",")]
    xs = [float(v) for v in declaration(html, "X=")[1:-1].split(",")]
    return html, xs, zs


def test_kde_worked_example():
    html, xs, zs = density("kde3d", categories=["A", "A", "A", "B", "B", "B"], values=[1, 2, 3, 4, 5, 6])
    assert declaration(html, "M=") == "5" and len(xs) == 240 and declaration(html, "CL=") == "['A','B']"
    assert xs[0] == 0.4 and xs[119] == 6.6 and declaration(html, "C=") == "[" + ",".join(["0"] * 120 + ["1"] * 120) + "]"
    peak = [x for x, z in zip(xs[:120], zs[:120]) if z == max(zs[:120])]
    assert max(zs[:120]) == 0.31 and abs(sum(peak) / len(peak) - 2) < 0.2
    assert axis_names(html) == ("", "", "Z") and declaration(html, "W=") == "900"


@pytest.mark.parametrize("name, request_, groups", [
    ("kde3d", {"categories": ["b", "a", "b"], "values": [1, 2, 3]}, "['b','a']"),
    ("kde3d", {"labels": ["p", "q"], "values": [1, 2]}, "['Series']"),
    ("ridgeline3d", {"labels": ["p", "q"], "values": [1, 2]}, "['p','q']"),
    ("violin3d", {"labels": ["p", "q"], "values": [1, 2]}, "['p','q']"),
    ("kde3d", {"categories": [], "labels": ["p"], "values": [1, 2]}, "['Series']"),
    ("violin3d", {"categories": [], "labels": ["p"], "values": [1, 2]}, "['Series']"),
    ("violin3d", {"categories": ["x", "y", "z"], "values": [1, 2]}, "['x','y']"),
])
def test_density_groups(name, request_, groups):
    assert declaration(page(name, **request_), "CL=") == groups


@pytest.mark.parametrize("name, request_", [
    ("ridgeline3d", {"categories": [], "labels": ["p"], "values": [1, 2]}),
    ("ridgeline3d", {"values": [1, 2, 3]}),
    ("kde3d", {"categories": ["a"]}),
    ("violin3d", {}),
])
def test_density_without_samples_is_empty_text(name, request_):
    assert page(name, **request_) == ""


def test_density_grid_and_flat_groups():
    html, xs, zs = density("violin3d", values=[0])
    assert declaration(html, "M=") == "8" and len(xs) == 100 and xs[0] == -0.12 and xs[-1] == 0.12
    assert 0.39 <= min(zs) and max(zs) <= 0.4
    html, xs, zs = density("ridgeline3d", categories=["f", "f", "g", "g"], values=[2, 2, 1, 5])
    assert declaration(html, "M=") == "6" and len(xs) == 160 and set(zs[:80]) == {0.0} and max(zs[80:]) > 0
    # Samples spread wide have small densities (near 0.001 here): written
    # in the decimals they need, the curve keeps its shape, highest in the
    # middle, instead of reading 0.00 everywhere.
    html, xs, zs = density("kde3d", values=[100, 400, 700])
    assert 0.0005 < max(zs) < 0.002 and zs.index(max(zs)) in range(50, 70) and zs[0] < 0.8 * max(zs)


def test_mesh_from_vertices_and_triangles():
    html = page("mesh3d", x=[0, 1, 0, 1], y=[0, 0, 1, 1], z=[0, 0, 0, 1], mesh_i=[0], mesh_j=[1], mesh_k=[2])
    assert declaration(html, "M=") == "17" and "var TI=[0,1,2];var WIRE=false;" in html
    assert axis_names(html) == ("", "", "Z") and declaration(html, "W=") == "900"


@pytest.mark.parametrize("i, j, k, ti", [
    ([0, 1, 2], [1, 2], [2, 3, 0, 1, 2], "0,1,2,1,2,3"),
    ([0, -1, 2], [1, 2, 2**40], [2, 3, 0], "0,1,2"),  # triangles naming no vertex are left out
    ([0, 4], [1, 1], [2, 2], "0,1,2"),
])
def test_mesh_triangles(i, j, k, ti):
    html = page("mesh3d", x=[0, 1, 0, 1], y=[0, 0, 1, 1], z=[0, 0, 0, 1], mesh_i=i, mesh_j=j, mesh_k=k)
    assert f"var TI=[{ti}];" in html


def test_surface_and_wireframe_grid():
    surface = page("surface", matrix=[[1, 2, 3], [4, 5, 6]])
    assert declaration(surface, "X=") == "[0.00,1.00,2.00,0.00,1.00,2.00]"
    assert declaration(surface, "Y=") == "[0.00,0.00,0.00,1.00,1.00,1.00]"
    assert declaration(surface, "Z=") == "[1.00,2.00,3.00,4.00,5.00,6.00]"
    assert "var TI=[0,1,3,1,4,3,1,2,4,2,5,4];var WIRE=false;" in surface
    wire = page("wireframe", matrix=[[1, 2, 3], [4, 5, 6]])
    assert re.sub(r"c3d\d+", "c3d", wire) == re.sub(r"c3d\d+", "c3d", surface).replace("WIRE=false", "WIRE=true")


@pytest.mark.parametrize("request_, vertices, ti", [
    ({"matrix": [[1, 2, 3]]}, 3, ""),
    ({"matrix": [[1], [2]]}, 2, ""),
    ({"matrix": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "y": [0, 1]}, 6, "0,1,3,1,4,3,1,2,4,2,5,4"),
    ({"matrix": [[1, 2, 3, 9], [4, 5, 6]], "x": [0, 1, 2]}, 6, "0,1,3,1,4,3,1,2,4,2,5,4"),
    # A short row: vertices numbered by the lengths used, cells missing a corner left out.
    ({"matrix": [[1, 2, 3], [4, 5], [6, 7, 8]]}, 8, "0,1,3,1,4,3,3,4,5,4,6,5"),
])
def test_grid_shapes(request_, vertices, ti):
    html = page("surface3d", **request_)
    assert declaration(html, "Z=").count(",") + 1 == vertices and f"var TI=[{ti}];" in html


def test_meshes_without_vertices_are_empty_text():
    assert page("mesh3d") == "" and page("surface", x=[1, 2], y=[1, 2]) == ""


def test_mesh_arrays_from_numpy():
    n = np.arange(4, dtype=np.float64)
    html = tarnwick._tarn_call_fast("mesh3d", x=n, y=n, z=n, mesh_i=np.array([0, 1], dtype=np.int64),
                                    mesh_j=np.array([1, 2], dtype=np.int64), mesh_k=np.array([2, 3], dtype=np.int64))
    assert "var TI=[0,1,2,1,2,3];" in html
