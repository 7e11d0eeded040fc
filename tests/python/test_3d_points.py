"""The 3D scatter and line builders: the request's points on the 3D page."""
import json
import re

import pytest

import tarnwick
from page_probe import declaration

POINTS = {"x": [1, 2, 3, 4], "y": [2, 1, 4, 3], "z": [10, 20, 15, 25]}


def page(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))




def test_scatter_page_of_a_plain_request():
    html = page("build_scatter3d_chart", **POINTS)
    assert 'style="width:900px;max-width:100%;aspect-ratio:900/560"' in html
    assert declaration(html, "M=") == "0"
    assert declaration(html, "SCENE=") == "'default'"
    assert declaration(html, "BG=") == "'transparent'"
    assert "var xl='',yl='',zl='Z',ttl='';" in html
    assert declaration(html, "C=") == "[]"
    assert declaration(html, "X=") == "[1.00,2.00,3.00,4.00]"
    assert declaration(html, "Z=") == "[10.00,20.00,15.00,25.00]"


def test_line_page_differs_only_in_mode_and_number():
    scatter = page("build_scatter3d_chart", **POINTS)
    line = page("build_line3d_chart", **POINTS)
    assert declaration(line, "M=") == "2"
    assert re.sub(r"c3d\d+", "ID", line).replace("M=2", "M=0") == re.sub(r"c3d\d+", "ID", scatter)


@pytest.mark.parametrize("alias", ["scatter3d", "scatter3d_chart", "scatter3d_family", "scatter_3d", "scatters3d",
                                   "line3d", "line3d_chart", "line3d_family", "line_3d", "lines3d"])
def test_aliases_reach_the_builders(alias):
    html = page(alias, **POINTS)
    assert declaration(html, "M=") == ("2" if alias.startswith("line") else "0")


@pytest.mark.parametrize("request_, key, expected", [
    ({"x": [1, 2, 3], "y": [1, 2], "z": [1, 2, 3]}, "X=", "[1.00,2.00]"),
    ({"x_values": [5, 6], "y_values": [1, 2], "z_values": [3, 4]}, "X=", "[5.00,6.00]"),
    ({**POINTS, "color_values": [0.4, 1.5, 2.5, 7]}, "C=", "[0,2,3,7]"),
    ({**POINTS, "color_values": [1, 2], "color_labels": ["a", "b"]}, "C=", "[]"),
    ({**POINTS, "color_labels": ["a", "it's", "</script>"]}, "CL=", r"['a','it\'s','\u003c/script>']"),
    ({**POINTS, "scene": "fr_tower"}, "SCENE=", "'tower'"),
    ({**POINTS, "scene": "skyline"}, "SCENE=", "'tower'"),
    ({**POINTS, "scene": "studio"}, "SCENE=", "'default'"),
    ({**POINTS, "scene": "nowhere"}, "SCENE=", "'default'"),
    ({**POINTS, "background": "none"}, "BG=", "'transparent'"),
    ({**POINTS, "background": "transparent"}, "BG=", "'transparent'"),
    ({**POINTS, "background": "", "bg_color": "#ffffff"}, "BG=", "'transparent'"),
    ({**POINTS, "bg_color": "#0e1117"}, "BG=", "'#0e1117'"),
    ({**POINTS, "width": 1200}, "W=", "1200"),
    ({**POINTS, "width": 1200}, "H=", "560"),
    ({**POINTS, "x_label": "east", "z_label": ""}, "xl=", "'east'"),
    ({**POINTS, "x_label": "east", "z_label": ""}, "zl=", "''"),
    # Beyond the two-decimal form's range: whole numbers, not a saturated value.
    ({**POINTS, "x": [1e300, -1e-9, 0.125, 2.675]}, "X=", f"[{int(1e300)},-0,0,3]"),
    ({**POINTS, "x": [1e-9, 3e-9, -2e-9, 0.5e-9]}, "X=", "[0.000000001000,0.000000003000,-0.000000002000,0.000000000500]"),
])
def test_request_to_page(request_, key, expected):
    assert declaration(page("build_scatter3d_chart", **request_), key) == expected


def test_title_is_escaped_in_label_and_script():
    html = page("build_scatter3d_chart", title="a'b\n</script><b>", **POINTS)
    assert 'aria-label="a&#39;b\n&lt;/script&gt;&lt;b&gt;"' in html
    assert r"ttl='a\'b\n\u003c/script>\u003cb>';" in html
    # Only the scripts' own ends (the kit's section of tick texts and the viewer).
    assert html.count("</script>") == html.count("<script>") == 2


@pytest.mark.parametrize("text", ["", "not json", "{}", json.dumps({"x": [], "y": [1], "z": [1]}),
                                  json.dumps({"x": "wrong type"})])
def test_requests_without_points_give_no_page(text):
    for name in ("build_scatter3d_chart", "build_line3d_chart"):
        html = tarnwick._tarn_call(name, text)
        assert "c3w" not in html


def test_background_post_pass_keeps_the_page_whole():
    html = page("build_scatter3d_chart", background="#ffffff", **POINTS)
    assert declaration(html, "BG=") == "'#ffffff'"
    assert html.endswith("</html>")


def test_catalogues_answer_for_both_builders():
    variants = json.loads(tarnwick._chart_variants_json())
    assert variants["scatter_3d"]["default"] == "default"
    assert json.loads(tarnwick._params_json("scatter_3d")) == {"basic": "x=[1,2,3,4], y=[2,1,4,3], z=[10,20,15,25]"}
    assert "basic" in json.loads(tarnwick._params_json("line_3d"))


def test_theme_changes_nothing_on_a_3d_page():
    plain = page("build_scatter3d_chart", **POINTS)
    themed = page("build_scatter3d_chart", theme="deluxe", **POINTS)
    assert re.sub(r"c3d\d+", "ID", themed) == re.sub(r"c3d\d+", "ID", plain)
