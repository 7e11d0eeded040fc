"""Label, badge and annotation methods: signatures, argument errors, the
request road with its own defaults, request options and documentation."""
import inspect
import json

import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def chart():
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps(BAR)))


@pytest.mark.parametrize(
    "names, params",
    [
        (("value_labels", "vlabels", "bar_labels"), 'decimals=0, color="#475569"'),
        (("delta_labels", "deltas", "pct_change"), 'pos_color="#22c55e", neg_color="#ef4444"'),
        (("pct_of_total", "pct"), 'decimals=1, color="#475569"'),
        (("diff_from_mean", "mean_diff"), 'pos_color="#22c55e", neg_color="#ef4444"'),
        (("rank_badges", "ranks"), 'top_n=3, color="#6366f1"'),
        (("rank_labels", "rank_all", "full_ranks"), "ascending=False"),
        (("error_bars", "errorbar"), 'margin, color="#475569"'),
        (("box_annotate", "boxplot"), 'color="#6366f1"'),
        (("stats_badge", "summary_badge", "kpi_stats", "stats_panel", "describe_badge"), 'color="#6366f1"'),
        (("growth_badge", "growth"), 'color="#22c55e"'),
        (("correlation_badge", "corr"), 'color="#6366f1"'),
        (("annotate_max", "mark_max", "ann_max"), 'label=None, color="#22c55e"'),
        (("annotate_min", "mark_min", "ann_min"), 'label=None, color="#ef4444"'),
        (("callout", "annotate", "speech_bubble", "point_out", "flag_point"), 'index, text, color="#1e293b"'),
        (("annotate_gap", "gap_annotation", "compare_bars", "delta_bracket", "bracket_diff"),
         'idx1, idx2, color="#6366f1"'),
        (("event_markers", "annotate_events", "milestones", "mark_events", "event_lines"),
         'indices, labels, color="#f59e0b"'),
    ],
)
def test_signatures(names, params):
    for name in names:
        assert getattr(tarnwick.Chart, name).__text_signature__ == "($self, " + params + ")"
    assert str(inspect.signature(getattr(chart(), names[-1]))) == "(" + params.replace('"', "'") + ")"


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda c: c.vlabels(1.5), TypeError, "argument 'decimals': 'float' object cannot be interpreted as an integer"),
        (lambda c: c.value_labels(2**31), OverflowError, "out of range integral type conversion attempted"),
        (lambda c: c.ranks(-1), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.rank_all(1), TypeError, "argument 'ascending': 'int' object cannot be converted to 'PyBool'"),
        (lambda c: c.errorbar(), TypeError, "Chart.errorbar() missing 1 required positional argument: 'margin'"),
        (lambda c: c.error_bars("1"), TypeError, "argument 'margin': must be real number, not str"),
        (lambda c: c.corr(None), TypeError, "argument 'color': 'NoneType' object cannot be converted to 'PyString'"),
        (lambda c: c.mark_max(3), TypeError, "argument 'label': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.speech_bubble(), TypeError,
         "Chart.speech_bubble() missing 2 required positional arguments: 'index' and 'text'"),
        (lambda c: c.callout(-1, "x"), OverflowError, "can't convert negative int to unsigned"),
        (lambda c: c.compare_bars(0, 1, 2, 3), TypeError,
         "Chart.compare_bars() takes from 2 to 3 positional arguments but 4 were given"),
        (lambda c: c.milestones("12", ["a"]), TypeError, "argument 'indices': Can't extract `str` to `Vec`"),
        (lambda c: c.event_markers([1], "a"), TypeError, "argument 'labels': Can't extract `str` to `Vec`"),
        (lambda c: c.event_lines([1], [2]), TypeError,
         "argument 'labels': 'int' object cannot be converted to 'PyString'"),
        (lambda c: c.mark_events([1], ["a"], size=3), TypeError,
         "Chart.mark_events() got an unexpected keyword argument 'size'"),
    ],
)
def test_argument_errors(call, error, text):
    with pytest.raises(error) as caught:
        call(chart())
    assert str(caught.value) == text


def test_aliases_draw_as_their_method():
    c = chart()
    assert str(c.value_labels(2)) == str(c.vlabels(2)) == str(c.bar_labels(decimals=2))
    assert str(c.callout(1, "hi")) == str(c.flag_point(1, "hi", "#1e293b"))
    assert str(c.event_markers((1, 2), ["a"])) == str(c.event_lines([1, 2], ("a",)))


@pytest.mark.parametrize(
    "key, value, expected",
    [
        ("vlabels", 2, 'window.__tw_value_labels__={"d":2,"c":"#475569"};'),
        ("bar_labels", {"decimals": 3.0}, 'window.__tw_value_labels__={"d":0,"c":"#475569"};'),
        ("vlabels", {"decimals": 2**32 + 2}, 'window.__tw_value_labels__={"d":2,"c":"#475569"};'),
        ("vlabels", {"decimals": 500}, 'window.__tw_value_labels__={"d":100,"c":"#475569"};'),
        ("pct", True, 'window.__tw_pct_of_total__={"d":1,"c":"#475569"};'),
        ("deltas", "teal", 'window.__tw_delta_labels__={"pc":"teal","nc":"#ef4444"};'),
        ("ranks", -1, 'window.__tw_rank_badges__={"n":3,"c":"#6366f1"};'),
        ("rank_badges", 0, 'window.__tw_rank_badges__={"n":1,"c":"#6366f1"};'),
        ("full_ranks", True, 'window.__tw_rank_labels__={"asc":false};'),
        ("rank_labels", {"ascending": True}, 'window.__tw_rank_labels__={"asc":true};'),
        # The request road's whiskers take the Python colour, not an invisible empty one.
        ("errorbar", 5, 'window.__tw_error_bars__={"m":5,"c":"#475569"};'),
        ("error_bars", "x", 'window.__tw_error_bars__={"m":0,"c":"#475569"};'),
        ("boxplot", "red", 'window.__tw_box_annotate__={"c":"red"};'),
        ("kpi_stats", True, 'window.__tw_stats_badge__={"c":"#6366f1"};'),
        ("growth", {"color": 1}, 'window.__tw_growth_badge__={"c":"#22c55e"};'),
        ("corr", "</script>", 'window.__tw_correlation_badge__={"c":"\\u003c/script>"};'),
        ("ann_max", "Peak", 'window.__tw_annotate_extreme__={"mode":"max","c":"#22c55e","lbl":"Peak"};'),
        ("annotate_min", None, 'window.__tw_annotate_extreme__={"mode":"min","c":"#ef4444","lbl":null};'),
        ("annotate", 2, 'window.__tw_callout__={"i":2,"t":"","c":""};'),
        ("callout", {"index": -1, "text": "x"}, 'window.__tw_callout__={"i":0,"t":"x","c":""};'),
        ("delta_bracket", 3, 'window.__tw_annotate_gap__={"i1":3,"i2":0,"c":""};'),
    ],
)
def test_request_keys(key, value, expected):
    assert expected in tarnwick._tarn_call("bar", json.dumps({**BAR, key: value}))


def test_event_markers_are_python_only():
    markers = {"indices": [1], "labels": ["first launch"]}
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, "event_markers": markers}))
    assert "__twStack" not in page and "first launch" not in page
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    assert docs["event_markers"]["aliases"] == ["annotate_events", "milestones", "mark_events", "event_lines"]
    assert [p["ty"] for p in docs["event_markers"]["params"]] == ["list[int]", "list[str]", "str"]
    assert [p["ty"] for p in docs["annotate_max"]["params"]] == ["str | None", "str"]
    assert docs["stats_badge"]["file"] == "charts/chart.md"


@pytest.mark.parametrize(
    "options, expected",
    [
        ({"value_labels": False, "value_labels_color": "#000000"}, ['__tw_value_labels__={"d":0,"c":"#000000"}']),
        ({"pct_of_total_color": "red"}, ['__tw_pct_of_total__={"d":1,"c":"red"}']),
        ({"delta_labels_pos_color": "red", "diff_from_mean_neg_color": "red"}, []),
        ({"diff_from_mean": True, "error_bars_margin": -2, "box_annotate_color": "teal", "growth_badge_color": "g",
          "correlation_badge_color": "c", "rank_badges_top_n": 2},
         ['__tw_error_bars__={"m":2,"c":"#475569"}', '__tw_rank_badges__={"n":2,"c":"#6366f1"}',
          '__tw_box_annotate__={"c":"teal"}', '__tw_correlation_badge__={"c":"c"}', '__tw_growth_badge__={"c":"g"}',
          '__tw_diff_from_mean__={"pc":"#22c55e","nc":"#ef4444"}']),
    ],
)
def test_request_options_run_in_step_order(options, expected):
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, **options}))
    found = [page.find(text) for text in expected]
    assert -1 not in found and found == sorted(found)
    if not expected:
        assert "__twStack" not in page
