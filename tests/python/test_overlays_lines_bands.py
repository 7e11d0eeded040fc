"""Analytic overlays drawn as lines and bands (reference lines, bands, column
framing, moving statistics and fitted lines): their Python names, argument
errors, the request road and the request options. What they draw is checked
in the browser suite."""
import json

import numpy as np
import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def chart():
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps(BAR)))


def config(page, glob):
    """The configuration text assigned to `window.__tw_<glob>__` (the last one)."""
    start = page.rindex(f"window.__tw_{glob}__=") + len(f"window.__tw_{glob}__=")
    return page[start:page.index(";(function(){", start)]


@pytest.mark.parametrize(
    "names, params",
    [
        (("hline", "hrule", "target_line"), "value, color='#ef4444', label=None"),
        (("grid_at", "ref_line", "baseline", "threshold_line", "value_line"), "value, color='#64748b', label=None"),
        (("mean", "mean_line", "avg_line", "median", "median_line", "med_line"), "color=None"),
        (("reference_band", "ref_band", "target_zone"), "low, high, color='#f59e0b', opacity=0.12"),
        (("highlight_range", "hl_range", "idx_band"), "low, high, color='#6366f1', opacity=0.12"),
        (("sigma_bands", "control_band", "process_band", "std_envelope"), "n=2.0, color='#6366f1', opacity=0.15"),
        (("iqr_band", "iqr"), "color='#6366f1', opacity=0.1"),
        (("percentile_band", "pct_band"), "low_pct, high_pct, color='#6366f1', opacity=0.1"),
        (("rolling_std_band", "bollinger_band", "volatility_band"), "window=5, color='#6366f1', opacity=0.15"),
        (("fill_between", "fill_area", "area_fill"), "color='#6366f1', opacity=0.15"),
        (("cadrage", "frame_cols", "highlight_cols", "cluster_frame"), "cols, rows=None, color=None"),
        (("moving_average", "rolling_mean"), "window=3, color='#f59e0b'"),
        (("rolling_median", "robust_average", "median_trend"), "window=3, color='#a855f7'"),
        (("cumulative_line", "cumline"), "color='#6366f1'"),
        (("trendline", "trend", "regline"), "color='#10b981', width=2.0"),
        (("scatter_regression", "regression_line", "lmplot"), "color='#ef4444', width=2.0"),
        (("forecast_line", "forecast", "extrapolate"), "periods=3, color='#8b5cf6'"),
    ],
)
def test_names_and_signatures(names, params):
    import inspect

    for name in names:
        assert str(inspect.signature(getattr(chart(), name))) == f"({params})", name


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.hline(), TypeError, "Chart.hline() missing 1 required positional argument: 'value'"),
        (lambda c: c.target_line(1, None), TypeError,
         "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.baseline("x"), TypeError, "argument 'value': must be real number, not str"),
        (lambda c: c.avg_line(3), TypeError, "argument 'color': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.ref_band(1), TypeError, "Chart.ref_band() missing 1 required positional argument: 'high'"),
        (lambda c: c.idx_band(-1, 2), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.highlight_range(1.0, 2), TypeError,
         "argument 'low': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.pct_band(), TypeError,
         "Chart.pct_band() missing 2 required positional arguments: 'low_pct' and 'high_pct'"),
        (lambda c: c.bollinger_band(2.5), TypeError,
         "argument 'window': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.cadrage("A"), TypeError, "argument 'cols': Can't extract `str` to `Vec`"),
        (lambda c: c.frame_cols(["A"], rows=[1]), TypeError,
         "argument 'rows': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.moving_average(-3), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.rolling_mean(3, None), TypeError,
         "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.trend(width="2"), TypeError, "argument 'width': must be real number, not str"),
        (lambda c: c.forecast(bad=1), TypeError, "Chart.forecast() got an unexpected keyword argument 'bad'"),
        (lambda c: c.cumline("a", "b"), TypeError,
         "Chart.cumline() takes from 0 to 1 positional arguments but 2 were given"),
    ],
)
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    assert str(caught.value) == text


@pytest.mark.parametrize(
    "call, glob, cfg",
    [
        (lambda c: c.hline(5), "hline", '{"v":5,"c":"#ef4444","lbl":null,"own":false}'),
        (lambda c: c.hrule(float("inf"), "red", "a</script>"), "hline", '{"v":inf,"c":"red","lbl":"a\\u003c/script>","own":true}'),
        (lambda c: c.value_line(True, label=""), "grid_at", '{vs:[1],c:"#64748b",ls:[""]}'),
        (lambda c: c.mean(), "mean", '{c:"#ef4444",own:false}'),
        (lambda c: c.med_line("teal"), "median", '{c:"teal",own:true}'),
        (lambda c: c.target_zone(80, 40, opacity=1.5), "ref_band", '{"lo":80,"hi":40,"c":"#f59e0b","op":1}'),
        (lambda c: c.hl_range(np.int64(2), 4), "highlight_range", '{"lo":2,"hi":4,"c":"#6366f1","op":0.12}'),
        (lambda c: c.std_envelope(0), "sigma_bands", '{"n":0,"c":"#6366f1","op":0.15}'),
        (lambda c: c.iqr(opacity=-0.2), "iqr_band", '{"c":"#6366f1","op":0}'),
        (lambda c: c.pct_band(-5, 120), "percentile_band", '{"lo":0,"hi":100,"c":"#6366f1","op":0.1}'),
        (lambda c: c.volatility_band(0), "rolling_std_band", '{"w":1,"c":"#6366f1","op":0.15}'),
        (lambda c: c.area_fill(), "fill_between", '{"c":"#6366f1","op":0.15}'),
        (lambda c: c.cluster_frame(("B", "D")), "cadrage", '{c:["B","D"],r:null,f:"#6366f1"}'),
        (lambda c: c.highlight_cols(["B"], [], "red"), "cadrage", '{c:["B"],r:[],f:"red"}'),
        (lambda c: c.rolling_mean(0), "moving_avg", '{"w":1,"c":"#f59e0b"}'),
        (lambda c: c.median_trend(2**64 - 1), "rolling_median", '{"w":18446744073709551615,"c":"#a855f7"}'),
        (lambda c: c.cumulative_line(), "cumulative_line", '{"c":"#6366f1"}'),
        (lambda c: c.regline(width=3.5), "trendline", '{"c":"#10b981","w":3.5}'),
        (lambda c: c.lmplot(width=0.1), "scatter_regression", '{"c":"#ef4444","w":0.5}'),
        (lambda c: c.extrapolate(0), "forecast_line", '{"n":1,"c":"#8b5cf6"}'),
    ],
)
def test_python_calls_write_their_configurations(call, glob, cfg):
    source = chart()
    result = call(source)
    assert result is not source
    assert config(str(result), glob) == cfg
    assert f"window.__tw_{glob}__=" not in str(source)


@pytest.mark.parametrize(
    "key, value, glob, cfg",
    [
        # A bare value goes to the first documented parameter; the road's own
        # defaults can differ from Python's.
        ("hline", 5, "hline", '{"v":5,"c":"","lbl":null,"own":true}'),
        ("hline", "not json", None, None),
        ("grid_at", 5, "grid_at", '{vs:[5],c:"",ls:null}'),
        ("mean_line", {"color": 3}, "mean", '{c:"#ef4444",own:false}'),
        ("reference_band", {"low": 40, "high": 80}, "ref_band", '{"lo":40,"hi":80,"c":"","op":0}'),
        ("highlight_range", {"low": 2.0, "high": -4}, "highlight_range", '{"lo":0,"hi":0,"c":"","op":0}'),
        ("sigma_bands", {}, "sigma_bands", '{"n":2,"c":"#6366f1","op":0.15}'),
        ("iqr_band", True, "iqr_band", '{"c":"#6366f1","op":0.1}'),
        ("percentile_band", {"low_pct": 5, "high_pct": 95}, "percentile_band", '{"lo":5,"hi":95,"c":"","op":0}'),
        ("rolling_std_band", {"window": 3.0}, "rolling_std_band", '{"w":5,"c":"#6366f1","op":0.15}'),
        ("fill_between", {"opacity": 0.5}, "fill_between", '{"c":"#6366f1","op":0.5}'),
        ("cadrage", {"cols": ["A", 1, "C"]}, "cadrage", '{c:["A","C"],r:null,f:"#6366f1"}'),
        ("frame_cols", ["B"], "cadrage", '{c:["B"],r:null,f:"#6366f1"}'),
        ("moving_average", {"window": 5.0}, "moving_avg", '{"w":3,"c":"#f59e0b"}'),
        ("moving_average", 5, "moving_avg", '{"w":5,"c":"#f59e0b"}'),
        ("robust_average", {"color": "red"}, "rolling_median", '{"w":3,"c":"red"}'),
        ("cumline", None, "cumulative_line", '{"c":"#6366f1"}'),
        ("trendline", {"width": 1}, "trendline", '{"c":"#10b981","w":1}'),
        ("regression_line", {"width": "9"}, "scatter_regression", '{"c":"#ef4444","w":2}'),
        ("forecast", {"periods": 7}, "forecast_line", '{"n":7,"c":"#8b5cf6"}'),
    ],
)
def test_request_keys(key, value, glob, cfg):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, key: value}))
    if glob is None:
        glob, cfg = "hline", '{"v":0,"c":"","lbl":null,"own":true}'
    assert config(page, glob) == cfg


@pytest.mark.parametrize(
    "options, glob, cfg",
    [
        ({"hline_value": 5}, "hline", '{"v":5,"c":"#ef4444","lbl":null,"own":false}'),
        ({"hline_value": 2, "hline_color": "blue", "hline_label": "goal"}, "hline", '{"v":2,"c":"blue","lbl":"goal","own":true}'),
        ({"cumulative_line_color": "#123"}, "cumulative_line", '{"c":"#123"}'),
        ({"moving_average_window": 4}, "moving_avg", '{"w":4,"c":"#f59e0b"}'),
        ({"fill_between_color": "red", "fill_between_opacity": 0.3}, "fill_between", '{"c":"red","op":0.3}'),
        ({"highlight_range_low": 0, "highlight_range_high": 1}, "highlight_range",
         '{"lo":0,"hi":1,"c":"#6366f1","op":0.12}'),
        ({"iqr_band_color": "teal"}, "iqr_band", '{"c":"teal","op":0.1}'),
        ({"scatter_regression_color": "red", "scatter_regression_width": 0.2}, "scatter_regression",
         '{"c":"red","w":0.5}'),
        ({"rolling_std_band_window": 2}, "rolling_std_band", '{"w":2,"c":"#6366f1","op":0.15}'),
        ({"forecast_line_periods": 2, "forecast_line_color": "navy"}, "forecast_line", '{"n":2,"c":"navy"}'),
        ({"percentile_band_low": 10, "percentile_band_high": 90}, "percentile_band",
         '{"lo":10,"hi":90,"c":"#6366f1","op":0.1}'),
    ],
)
def test_request_options(options, glob, cfg):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, **options}))
    assert config(page, glob) == cfg


@pytest.mark.parametrize("options", [{"iqr_band_opacity": 0.5}, {"highlight_range_low": 1},
                                     {"percentile_band_high": 90}, {"hline_color": "red"}])
def test_second_options_alone_do_nothing(options):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, **options}))
    assert "window.__tw_" + "iqr_band__=" not in page
    assert "__tw_highlight_range__=" not in page and "__tw_percentile_band__=" not in page
    assert "__tw_hline__=" not in page


def test_each_call_adds_an_overlay_and_embedded_pages_get_theirs():
    page = str(chart().moving_average(3).moving_average(7))
    assert page.count("window.__tw_moving_avg__=") == 2
    assert page.index('{"w":3,') < page.index('{"w":7,')
    outer = '<html><body><iframe srcdoc="&lt;body&gt;&lt;svg&gt;&lt;/svg&gt;&lt;/body&gt;"></iframe></body></html>'
    framed = str(tarnwick.Chart(outer).mean())
    assert framed.count("window.__tw_mean__=") == 2
    assert str(tarnwick.Chart("<svg></svg>").trendline()) == "<svg></svg>"


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    assert docs["grid_at"]["aliases"] == ["ref_line", "baseline", "threshold_line", "value_line"]
    assert [(p["name"], p["ty"]) for p in docs["cadrage"]["params"]] == [
        ("cols", "list[str]"), ("rows", "list[str] | None"), ("color", "str | None")]
    assert [p["ty"] for p in docs["highlight_range"]["params"]] == ["int", "int", "str", "float"]
    assert docs["moving_average"]["en"].startswith("Overlays a moving-average line (trailing window)")
    assert docs["forecast_line"]["file"] == "charts/chart.md"
