"""Texts of pages whose background a method changes, read in Chromium as a
person sees them: the furniture reads at least 4.5 : 1 against what stands
behind it (the background, or a card the picture keeps white), and the labels
written on marks keep the colours their builder gave them."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import text_check  # noqa: E402
from demo_rows import demo_pages  # noqa: E402
import demo_dashboard  # noqa: E402

REGIONS = {"labels": ["north", "south", "east", "west", "centre"], "values": [42, 17, 29, 55, 23],
           "x_label": "region", "y_label": "orders"}

pytestmark = pytest.mark.usefixtures("clean_config")


def bars(**extra):
    return Chart(tarnwick._tarn_call("build_bar", json.dumps({**REGIONS, **extra})))


def demo(stem):
    chart = stem.split("_demo_")[0]
    return next(Chart(tarnwick._tarn_call(builder, json.dumps(request)))
                for s, builder, request in demo_pages([chart]) if s == stem)


# Each page: a label inside a bar or a cell, a step that moves the
# background into a group, a card of the picture's own, furniture a method
# adds beside the picture.
PAGES = {
    "value_inside_bar": lambda: Chart(tarnwick._tarn_call("build_hbar", json.dumps({**REGIONS, "show_values": True}))),
    "annotated_cells": lambda: demo("heatmap_demo_annotated"),
    "chained_methods": lambda: (bars().title("Q3 orders by region").subtitle("chained chart methods")
                                .legend("top").text_auto(".0f").shadow(18).watermark("draft")),
    "sparkline_card": lambda: demo("line_demo_sparkline"),
    "tabs": lambda: bars(title="Orders").group("regions", "top").subplot(
        [bars(title="Costs", values=[12, 9, 14, 20, 7]).group("regions", "top")]),
    "range_slider": lambda: bars(title="Orders").range_slider(),
    # Labels under the frames of a facet grid: the page's soft text.
    "facet_grid": lambda: demo("facet_demo_basic"),
    # Charts drawn at a scale in the frames of a dashboard, a note on its own
    # card in the layer laid over them.
    "dashboard": lambda: demo_dashboard.dashboard().build(),
    # Texts an overlay writes in its method's colour beside the marks and on
    # its own card, and marks flagged above the bars.
    "overlay_texts": lambda: bars(title="Orders").value_labels().delta_labels().stats_badge().annotate_gap(1, 3),
    "overlay_marks": lambda: (Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {"labels": [f"w{k}" for k in range(12)], "values": [12, 14, 13, 31, 15, 16, 14, 9, 17, 18, 40, 19],
         "pareto_marker_threshold": 80}))).outliers(1.5)),
}
BACKGROUNDS = {
    "void": lambda c: c.void_bg(),
    "grey_646464": lambda c: c.set_bg("#646464"),
    "grey_777777": lambda c: c.set_bg("#777777"),
    "grey_8c8c8c": lambda c: c.set_bg("#8c8c8c"),
    "dark_theme": None,
}


def page_under(name, background):
    how = BACKGROUNDS[background]
    if how is None:
        tarnwick.theme("dark")
        return PAGES[name]().html
    return how(PAGES[name]()).html


@pytest.mark.parametrize("background", list(BACKGROUNDS))
@pytest.mark.parametrize("name", list(PAGES))
def test_furniture_reads_and_labels_on_marks_keep_their_colours(reader, name, background):
    built, _ = reader.read(PAGES[name]().html, f"{name}-built")
    html = page_under(name, background)
    texts, image = reader.read(html, f"{name}-{background}")
    found = [f for f in text_check.judge_texts(texts, image, name, background) if f["check"] != "cut"]
    assert found == [], "\n".join(f"{f['text']!r} {f['check']}: {f['detail']}" for f in found)
    # The labels on marks are drawn in the very colours of the page as built.
    on_marks = {t["words"]: t["rgb"] for t in built if t["on_mark"]}
    assert {t["words"]: t["rgb"] for t in texts if t["words"] in on_marks and t["on_mark"]} == on_marks


def test_value_labels_keep_their_colour_after_two_backgrounds(reader):
    html = PAGES["value_inside_bar"]().html
    built, _ = reader.read(html, "once")
    twice = Chart(html).set_bg("#8c8c8c").set_bg("#646464").html
    # One block of text colours, with its script, after the second background.
    assert twice.count("/*tw-own-ink*/") == 1
    texts, _ = reader.read(twice, "twice")
    on_marks = {t["words"]: t["rgb"] for t in built if t["on_mark"]}
    assert on_marks and {t["words"]: t["rgb"] for t in texts if t["on_mark"]} == on_marks
    # A text on the background took the new background's ink.
    tick = next(t for t in texts if t["cls"] == "tw-yt")
    assert tick["rgb"] != next(t for t in built if t["cls"] == "tw-yt")["rgb"]
