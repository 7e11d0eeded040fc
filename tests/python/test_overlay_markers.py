"""Overlays that draw lines, thin point marks, mark notable values, cluster,
emphasise and dim: signatures, argument errors, the page text each writes,
the request road and the request options."""
import json

import numpy as np
import pytest

import tarnwick

BAR = {"labels": ["a", "b", "c"], "values": [1, 3, 2]}
POINTS = {"x": list(range(12)), "y": [v % 5 for v in range(12)]}


def page(family="bar", **extra):
    return tarnwick._tarn_call(family, json.dumps({**(BAR if family == "bar" else POINTS), **extra}))


def chart(family="bar"):
    return tarnwick.Chart(page(family))


def keep_set(html):
    at = html.index("var keep=new Set([") + len("var keep=new Set([")
    return [int(v) for v in html[at:html.index("])", at)].split(",")]


@pytest.mark.parametrize(
    "name, params",
    [
        ("trace", "x1=0.0, y1=0.0, x2=1.0, y2=1.0, color=None, dash=None, width=2.0, vertical=False, values=None"),
        ("marker_line", "x1=0.0, y1=0.0, x2=1.0, y2=1.0, color=None, dash=None, width=2.0, vertical=False, values=None"),
        ("lod", 'n=2000, method="lttb"'),
        ("scatter_outliers", 'threshold_std=2.0, color="#ef4444"'),
        ("spike_detector", 'threshold_std=2.0, color="#f97316"'),
        ("swing_points", 'peak_color="#22c55e", trough_color="#ef4444"'),
        ("cross_points", 'threshold, up_color="#22c55e", down_color="#ef4444"'),
        ("eighty_twenty", 'threshold_pct=80.0, color="#ef4444"'),
        ("dbscan", "eps, min_samples=3"),
        ("spotlight", "index, color=None"),
        ("focus_group", "labels, dim=0.15"),
        ("show_only", "keep, opacity=0.2"),
        ("grayscale_elements", "indices=None, factor=0.15"),
        ("above_threshold", "threshold, opacity=0.2"),
        ("highlight_above", "threshold, opacity=0.2"),
    ],
)
def test_signatures(name, params):
    assert getattr(tarnwick.Chart, name).__text_signature__ == f"($self, {params})" if params else "($self)"


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.cluster(), TypeError, "Chart.cluster() missing 1 required positional argument: 'eps'"),
        (lambda c: c.dbscan(1.0, -1), OverflowError, None),
        (lambda c: c.dbscan(1.0, 2.0), TypeError, "argument 'min_samples': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.highlight_group("ab"), TypeError, "argument 'labels': Can't extract `str` to `Vec`"),
        (lambda c: c.trace(vertical=1), TypeError, "argument 'vertical': 'int' object cannot be converted to 'PyBool'"),
        (lambda c: c.line(values="12"), TypeError, "argument 'values': Can't extract `str` to `Vec`"),
        (lambda c: c.downsample(method=3), TypeError, "argument 'method': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.decimate(-1), OverflowError, None),
        (lambda c: c.outliers(color=None), TypeError, "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        # A colour no browser could draw is refused, whatever else it holds.
        (lambda c: c.draw(0.25, color="</script>"), ValueError,
         "argument 'color': '</script>' is no colour (a CSS colour name, #rgb, #rrggbb, #rrggbbaa, rgb() or hsl())"),
        (lambda c: c.spotlight(1, "a<b"), ValueError,
         "argument 'color': 'a<b' is no colour (a CSS colour name, #rgb, #rrggbb, #rrggbbaa, rgb() or hsl())"),
        (lambda c: c.crossing_markers(), TypeError,
         "Chart.crossing_markers() missing 1 required positional argument: 'threshold'"),
        (lambda c: c.mark(-1), OverflowError, None),
        (lambda c: c.isolate([1, -2]), OverflowError, None),
        (lambda c: c.dim_high("5"), TypeError, "argument 'threshold': must be real number, not str"),
    ],
)
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    if text is not None:
        assert str(caught.value) == text


@pytest.mark.parametrize(
    "call, written",
    [
        (lambda c: c.trace(), 'var C="#ef4444",W=2,D=null,x1=0.0000,y1=0.0000,x2=1.0000,y2=1.0000;'),
        (lambda c: c.draw(0.25, color="rgb(1,2,3)", dash="dotted", width=None, vertical=True),
         'var C="rgb(1,2,3)",W=2,D="2,4",x1=0.2500,y1=0.0000,y2=1.0000;'),
        (lambda c: c.guideline(values=np.array([1.5, 2, 3])), ",D=null,V=[1.5,2,3];"),
        (lambda c: c.flag_outliers(0), 'window.__tw_outliers__={"t":0.1,"c":"#ef4444"};'),
        (lambda c: c.regime_change(float("nan"), "red"), 'window.__tw_change_points__={"t":0.1,"c":"red"};'),
        (lambda c: c.peaks_troughs(), 'window.__tw_turning_points__={"pc":"#22c55e","tc":"#ef4444"};'),
        (lambda c: c.threshold_markers(True), 'window.__tw_threshold_crossings__={"t":1,"up":"#22c55e","dn":"#ef4444"};'),
        (lambda c: c.pareto(150), 'window.__tw_pareto_marker__={"t":99,"c":"#ef4444"};'),
        (lambda c: c.cluster(-2, 0), 'window.__tw_cluster__={"eps":0.001,"m":1};'),
        (lambda c: c.highlight(3), 'svg [data-idx="3"]:not([data-pts]){fill:#f59e0b!important;stroke:#f59e0b!important;'
                                   'filter:drop-shadow(0 0 6px #f59e0b)}</style></head>'),
        # The request road, which never fails, still writes what it is given safely.
        (lambda c: tarnwick.Chart(page(spotlight={"index": 1, "color": "a<b"})),
         "{fill:a&lt;b!important;stroke:a&lt;b!important;"),
        (lambda c: c.highlight_labels(("x\"y", "</script>\u2028"), 2),
         'window.__tw_hl_grp__={g:["x\\"y","\\u003c/script>\u2028"],d:1.00};'),
        (lambda c: c.keep_only((0, 2)), "(function(){var keep=[0,2],op=0.2;"),
        (lambda c: c.dim_rest([], None), "(function(){var keep=[],op=0.2;"),
        (lambda c: c.desat(), "window.__tw_desat__={i:null,f:0.15};"),
        (lambda c: c.desaturate([], 0.5), "window.__tw_desat__={i:[],f:0.50};"),
        (lambda c: c.fade_over(10, 1.5), "(function(){var thr=10,dim=1,below=false;"),
        (lambda c: c.fade_under(10, -1), "(function(){var thr=10,dim=0,below=true;"),
        (lambda c: c.dim_low(float("inf"), None), "(function(){var thr=inf,dim=0.2,below=true;"),
    ],
)
def test_python_calls_write(call, written):
    assert written in str(call(chart()))


def test_a_line_through_fewer_than_two_values_leaves_the_page():
    source = chart()
    assert str(source.trace(values=[4])) == str(source)
    assert str(source.annotate_line(values=[])) == str(source)


def test_downsample_keeps_the_target_with_both_ends():
    many = tarnwick.Chart(tarnwick._tarn_call("scatter", json.dumps({"x": list(range(300)),
                                                                     "y": [(v * 37) % 101 for v in range(300)]})))
    kept = keep_set(str(many.downsample(40, "minmax")))
    assert len(kept) == 40 and kept[0] == 0 and kept[-1] == 299
    assert keep_set(str(many.lod(2))) == list(range(300))
    # Bars carry no data-x: nothing to thin, no script.
    bars = chart()
    assert str(bars.downsample(1)) == str(bars)


@pytest.mark.parametrize(
    "key, value, expected",
    [
        ("outliers", 5, '{"t":5,"c":"#ef4444"}'),
        ("anomalies", {"threshold_std": "3", "color": 1}, '{"t":2,"c":"#ef4444"}'),
        ("threshold_crossings", {}, 'window.__tw_threshold_crossings__={"t":0,"up":"","dn":""};'),
        ("cluster", {"eps": 2}, 'window.__tw_cluster__={"eps":2,"m":1};'),
        ("dbscan", {"eps": 2, "min_samples": 2.5}, 'window.__tw_cluster__={"eps":2,"m":1};'),
        ("highlight", {"index": -1}, 'svg [data-idx="0"]:not([data-pts]){fill:#f59e0b!important'),
        ("mark", {"index": 2, "color": ""}, 'svg [data-idx="2"]:not([data-pts]){fill:!important;'),
        ("highlight_group", {"labels": ["a", 3]}, 'window.__tw_hl_grp__={g:["a"],d:0.00};'),
        ("focus_group", ["a"], 'window.__tw_hl_grp__={g:[],d:0.00};'),
        ("desaturate", {"indices": "x"}, "window.__tw_desat__={i:null,f:0.15};"),
        ("desat", {"indices": ["a"]}, "window.__tw_desat__={i:[],f:0.15};"),
        ("dim_below", {}, "var thr=0,dim=0.2,below=true;"),
        ("focus_below", 7, "var thr=7,dim=0.2,below=false;"),
        ("pareto", {"threshold_pct": 150}, 'window.__tw_pareto_marker__={"t":99,"c":"#ef4444"};'),
        ("swing_points", True, '{"pc":"#22c55e","tc":"#ef4444"}'),
    ],
)
def test_request_keys_run_methods(key, value, expected):
    assert expected in page(**{key: value})


@pytest.mark.parametrize(
    "value, count",
    [({"n": 300.5}, 12), ({"n": 3}, 3), (3, 3), ("x", 12), ({"n": -3}, 12)],
)
def test_downsample_request_key(value, count):
    # 12 points: the default target of 2000 keeps them all.
    assert len(keep_set(page("scatter", downsample=value))) == count


@pytest.mark.parametrize("key", ["trace", "line", "draw", "dim_others", "focus", "show_only"])
def test_python_only_names_are_no_request_keys(key):
    html = page(**{key: {"values": [1, 2], "keep": [0]}})
    assert "var keep=" not in html and "var C=" not in html


@pytest.mark.parametrize(
    "options, expected",
    [
        ({"highlight_at": 2}, 'svg [data-idx="2"]:not([data-pts]){fill:#f59e0b!important'),
        ({"highlight_at": 1, "highlight_color": "#123456"}, 'svg [data-idx="1"]:not([data-pts]){fill:#123456!important'),
        ({"outliers_threshold": 1.5}, 'window.__tw_outliers__={"t":1.5,"c":"#ef4444"};'),
        ({"outliers_threshold": 3, "outliers_color": "teal"}, 'window.__tw_outliers__={"t":3,"c":"teal"};'),
        ({"pareto_marker_threshold": 70}, 'window.__tw_pareto_marker__={"t":70,"c":"#ef4444"};'),
        ({"pareto_marker_threshold": 0, "pareto_marker_color": "red"}, 'window.__tw_pareto_marker__={"t":1,"c":"red"};'),
        ({"cluster_eps": 0.5}, 'window.__tw_cluster__={"eps":0.5,"m":3};'),
        ({"cluster_eps": 2, "cluster_min_samples": 0}, 'window.__tw_cluster__={"eps":2,"m":1};'),
    ],
)
def test_request_options(options, expected):
    assert expected in page(**options)


@pytest.mark.parametrize(
    "options, absent",
    [({"highlight_color": "red"}, "{fill:red"), ({"outliers_color": "red"}, "__tw_outliers__"),
     ({"pareto_marker_color": "red"}, "__tw_pareto_marker__"), ({"cluster_min_samples": 2}, "__tw_cluster__")],
)
def test_a_colour_option_alone_does_nothing(options, absent):
    assert absent not in page(**options)


def test_request_options_run_in_step_order():
    html = page(outliers_threshold=1, cluster_eps=1, pareto_marker_threshold=50)
    assert html.index("__tw_outliers__=") < html.index("__tw_pareto_marker__=") < html.index("__tw_cluster__=")


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    trace = docs["trace"]
    assert trace["aliases"] == ["draw_line", "draw", "overlay_line", "rule", "add_line", "annotate_line", "line",
                                "guideline", "marker_line"]
    assert [(p["name"], p["ty"]) for p in trace["params"]] == [
        ("x1", "float"), ("y1", "float"), ("x2", "float"), ("y2", "float"), ("color", "str | None"),
        ("dash", "str | None"), ("width", "float"), ("vertical", "bool"), ("values", "list[float] | None")]
    assert docs["highlight_group"]["params"] == [] and docs["desaturate"]["params"] == []
    assert [p["ty"] for p in docs["dim_others"]["params"]] == ["list[int]", "float"]
    assert [p["ty"] for p in docs["dim_below"]["params"]] == ["float", "float"]
    assert docs["dim_above"]["aliases"][-1] == "above_threshold"
    assert [p["ty"] for p in docs["downsample"]["params"]] == ["int", "str"]
    assert docs["cluster"]["params"][1]["en"].startswith("Minimum neighborhood size")
