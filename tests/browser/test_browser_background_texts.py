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
    """A page of the gallery as `make demo` builds it."""
    import demo as gallery
    rows = [*gallery.GALLERY, *gallery.every_bar_variant(), gallery.HISTOGRAM_DELUXE, *demo_pages()]
    builder, request = next((b, r) for s, b, r in rows if s == stem)
    return Chart(tarnwick._tarn_call(builder, json.dumps(request)))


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


@pytest.mark.parametrize("background", list(BACKGROUNDS))
def test_change_labels_keep_the_ink_their_overlay_chose(reader, background):
    # Change labels over their bars, one of them at the picture's top edge
    # over a rank badge set inside its bar. Each is drawn in the ink
    # the overlay chose for what it stands on, in the hue of its direction
    # (green for a rise, red for a fall) wherever an ink of that hue reads:
    # no background's text colours take it over, the void's neither.
    how = BACKGROUNDS[background]
    if how is None:
        tarnwick.theme("dark")
    page = bars(title="Orders").value_labels().delta_labels().rank_badges(top_n=2)
    texts, image = reader.read(page.html if how is None else how(page).html, f"changes-{background}")
    # Texts over texts are the overlap check's, with its own cases and known
    # pages.
    found = [f for f in text_check.judge_texts(texts, image, "changes", background)
             if f["check"] not in ("cut", "overlap")]
    assert found == [], "\n".join(f"{f['text']!r} {f['check']}: {f['detail']}" for f in found)
    changes = {t["words"]: t for t in texts if t["words"].endswith("%")}
    assert set(changes) == {"-59.5%", "+70.6%", "+89.7%", "-58.2%"}
    for words, t in changes.items():
        assert t["written"] and all(abs(a - b) <= 1 for a, b in zip(t["written"], t["rgb"])), (words, t)
        r, g, _ = t["rgb"]
        if max(t["rgb"]) - min(t["rgb"]) > text_check.GREY:
            assert (g > r) if words.startswith("+") else (r > g), (words, t["rgb"])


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


# Two cards the picture keeps (no marks, each holding its text): the text on
# the white one keeps its own grey, which reads on it by the contrast of the
# picture kit's ink; the one on a grey card, where its grey does not read,
# takes the background's ink. The page holds the ink once, whether the
# background brought it or a legend before or after it.
CARDS = ("<html><head><style>.tw-bg{fill:#ffffff}</style></head><body>"
         "<svg width='420' height='200' viewBox='0 0 420 200' data-tw='40,20,340,160'>"
         "<rect class='tw-bg' width='420' height='200'/>"
         "<rect data-idx='0' data-lbl='north' x='60' y='80' width='60' height='100' fill='#336699'/>"
         "<rect data-idx='1' data-lbl='south' x='140' y='120' width='60' height='60' fill='#996633'/>"
         "<rect x='230' y='30' width='150' height='30' fill='#ffffff'/>"
         "<text x='240' y='50' fill='#374151' font-size='12'>on a white card</text>"
         "<rect x='230' y='90' width='150' height='30' fill='#9ca3af'/>"
         "<text x='240' y='110' fill='#6b7280' font-size='12'>on a grey card</text>"
         "</svg></body></html>")
CARD_TEXTS = """() => Object.fromEntries([...document.querySelectorAll('svg text')]
    .filter(t => t.textContent.startsWith('on a'))
    .map(t => [t.textContent, [getComputedStyle(t).fill, t.hasAttribute('data-tw-own-ink')]]))"""


@pytest.mark.parametrize("steps", [
    lambda c: c.set_bg("#646464"),
    lambda c: c.legend("bottom").set_bg("#646464"),
    lambda c: c.set_bg("#646464").legend("bottom"),
    lambda c: c.set_bg("#646464").set_bg("#0f172a"),
], ids=["background", "legend_then_background", "background_then_legend", "two_backgrounds"])
def test_texts_on_cards_keep_their_ink_where_it_reads(chart, steps):
    html = steps(Chart(CARDS)).html
    assert html.count("/*tw-picture-kit:ink*/") == 1
    seen = chart.open(html).evaluate(CARD_TEXTS)
    assert seen["on a white card"] == ["rgb(55, 65, 81)", True]
    fill, own = seen["on a grey card"]
    assert not own and fill != "rgb(107, 114, 128)"


# Pages whose texts stand on marks of their own kind: names over see-through
# links, petals and regions (they stand on the blend of the veil and what lies
# below it), a name on a thermometer's bulb, drops on their chips between two
# stages, names beside a chevron too narrow for them, a ring's value under a
# wedge, texts a page hides or inks for its cards.
MARK_PAGES = ["sankey_demo_basic", "sankey_demo_beacon", "dendrogram_demo_bloom", "venn_demo_exclusive",
              "bullet_demo_thermo", "funnel_demo_conversion", "funnel_demo_chevron", "pie_demo_nightingale",
              "sunburst_demo_zoomable", "treemap_demo_nested", "radar_demo_band", "parallel_demo_ribbon"]


@pytest.mark.parametrize("background", ["built"] + list(BACKGROUNDS))
def test_texts_on_marks_and_veils_read_on_every_background(reader, background):
    if background == "dark_theme":
        tarnwick.theme("dark")
    bad, veiled = [], 0
    for stem in MARK_PAGES:
        chart = demo(stem)
        how = BACKGROUNDS.get(background)
        html = how(chart).html if how else chart.html
        texts, image = reader.read(html, f"{stem}-{background}")
        # Texts over texts are the overlap check's, with its own known pages.
        bad += [f for f in text_check.judge_texts(texts, image, stem, background)
                if f["check"] not in ("cut", "overlap")]
        veiled += sum(1 for t in texts if stem.startswith("sankey_demo_basic") and not t["on_mark"]
                      and t["words"] in {"Budget", "Housing", "Food"})
    assert bad == [], "\n".join(f"{f['page']}: {f['text']!r} {f['check']}: {f['detail']}" for f in bad)
    # The Sankey's names over its links were read against the blend, not
    # passed over as labels on marks.
    assert veiled == 3


@pytest.mark.parametrize("grey", ["#646464", "#777777", "#8c8c8c", "#0f172a"])
def test_a_name_half_over_a_veil_takes_an_ink_or_a_halo_that_reads_all_along_it(reader, grey):
    # A long name whose one half stands on a see-through band and the other
    # on the page: on a mid grey no single ink reads on both halves.
    page = ("<html><head><style>.tw-bg{fill:#ffffff}</style></head><body><svg width='400' height='120'>"
            "<rect class='tw-bg' width='100%' height='100%'/>"
            "<rect x='0' y='20' width='200' height='80' fill='#00cc96' fill-opacity='0.45'/>"
            "<rect x='0' y='40' width='120' height='40' fill='#636efa' fill-opacity='0.3'/>"
            "<text x='110' y='64' font-family='Arial' font-size='12' fill='#374151'>a name across the band</text>"
            "<text x='20' y='34' font-family='Arial' font-size='12' fill='#374151'>on the band</text>"
            "</svg></body></html>")
    texts, image = reader.read(Chart(page).set_bg(grey).html, f"veil-{grey[1:]}")
    found = [f for f in text_check.judge_texts(texts, image, "veil", "set") if f["check"] != "cut"]
    assert {t["words"] for t in texts} >= {"a name across the band", "on the band"}
    assert all(not t["on_mark"] for t in texts)
    assert found == [], "\n".join(f"{f['text']!r} {f['check']}: {f['detail']}" for f in found)


# A band that fades along its length, its gradient laid over its own box or
# in its own coordinates (the last moved by a transform of the band's, so the
# places read are the band's, not the picture's). It ends under a value's
# start and runs on below the value, as a ribbon runs into its axis: the
# value stands on the blend at its start and foot, the page at its middle.
FADES = {
    "over_its_box": ("", "x1='0' y1='0' x2='1' y2='0'", 0),
    "in_its_coordinates": ("", "gradientUnits='userSpaceOnUse' x1='40' y1='0' x2='300' y2='0'", 0),
    "in_moved_coordinates": ("transform='translate(-40 0)'",
                             "gradientUnits='userSpaceOnUse' x1='80' y1='0' x2='340' y2='0'", 40),
}


@pytest.mark.parametrize("grey", ["#646464", "#8c8c8c"])
@pytest.mark.parametrize("fade", list(FADES))
def test_a_value_by_a_fading_veil_reads_on_its_blend(reader, fade, grey):
    moved, units, dx = FADES[fade]
    page = ("<html><head><style>.tw-bg{fill:#ffffff}</style></head><body><svg width='400' height='120'>"
            f"<defs><linearGradient id='fade' {units}><stop offset='0%' stop-color='#00cc96' stop-opacity='0.3'/>"
            "<stop offset='100%' stop-color='#00cc96' stop-opacity='0.6'/></linearGradient></defs>"
            "<rect class='tw-bg' width='100%' height='100%'/>"
            f"<path {moved} d='M{40 + dx} 20 H{170 + dx} V61 H{300 + dx} V100 H{40 + dx} Z' fill='url(#fade)'/>"
            "<text x='150' y='64' font-family='Arial' font-size='12' fill='#374151'>75.0 at the end</text>"
            "</svg></body></html>")
    texts, image = reader.read(Chart(page).set_bg(grey).html, f"fade-{fade}-{grey[1:]}")
    found = [f for f in text_check.judge_texts(texts, image, "fade", "set") if f["check"] != "cut"]
    assert [t["words"] for t in texts if not t["on_mark"]] == ["75.0 at the end"]
    assert found == [], "\n".join(f"{f['text']!r} {f['check']}: {f['detail']}" for f in found)


def fast(kind, title, **arrays):
    import numpy as np
    return Chart(tarnwick._tarn_call_fast(kind, title, **{k: np.asarray(v) if k == "values" else v
                                                          for k, v in arrays.items()}))


# Pictures whose furniture stood apart from the background's text colours:
# the fast pages (no background rectangle to find them by), a title a stray
# mark passes over, texts painting their own halo, grey texts in a theme's
# glow, and builders' greys or placements (a value across its own stem, a
# call-out under the peak, a name under the hub, texts coloured by their
# group, series colours on grey, a gauge's end numbers in its glow).
FURNITURE_PAGES = {
    "fast_bars": lambda: fast("bar", "600 bars", labels=[f"day {i}" for i in range(600)],
                              values=[50 + (i % 40) for i in range(600)]),
    "fast_heatmap": lambda: fast("heatmap", "A 60 x 40 matrix", labels=[f"row {i}" for i in range(60)],
                                 values=[float(i % 97) for i in range(2400)],
                                 col_labels=[f"col {j}" for j in range(40)]),
    "title_under_a_hex": lambda: demo("hexbin_demo_basic"),
    "halo_names": lambda: demo("bar_variant_radial_flow"),
    "glowing_bars": lambda: demo("bar_deluxe"),
    "glowing_histogram": lambda: demo("histogram_deluxe"),
    "value_turned_back": lambda: demo("lollipop_demo_cleveland"),
    "callout_at_the_top": lambda: demo("lollipop_demo_trend"),
    "hub_and_legend": lambda: demo("bar_variant_spiral"),
    "sides_in_colour": lambda: demo("bar_variant_hedgehog"),
    "column_names": lambda: demo("bubble_demo_radial_rows"),
    "ring_values": lambda: demo("radar_demo_petal"),
    "icon_values": lambda: demo("bar_pictogram"),
    "gauge_ends_by_the_glow": lambda: demo("gauge_demo_glow"),
}


@pytest.mark.parametrize("background", ["built", *BACKGROUNDS])
@pytest.mark.parametrize("name", list(FURNITURE_PAGES))
def test_furniture_reads_on_every_background(reader, name, background):
    how = BACKGROUNDS.get(background)
    if background == "dark_theme":
        tarnwick.theme("dark")
    html = FURNITURE_PAGES[name]().html if how is None else how(FURNITURE_PAGES[name]()).html
    texts, image = reader.read(html, f"{name}-{background}")
    assert any(not t["on_mark"] for t in texts)
    found = [f for f in text_check.judge_texts(texts, image, name, background) if f["check"] == "contrast"]
    assert found == [], "\n".join(f"{f['text']!r}: {f['detail']}" for f in found)
