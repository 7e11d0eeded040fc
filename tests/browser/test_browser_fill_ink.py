"""Texts written on a mark's own fill read on it: pie shares (on patterned
slices too), treemap names and shares, funnel stages, histogram and hexbin
counts, the bipartite chord's axis names, the names and values of many
overlapping sets and the words of word clouds in light palette colours, the heatmaps' and the correlogram's
value labels, icicle, sunburst (the zoomable one and the one that fades by
depth too), parallel-category and circle-pack names (the leaf-focus one too)
and the marimekko's values, the radar's ring values, on the gallery's data
and on colour scales and colours of the caller's own, as built and under
`dark_bg()`; and every text of the two wheel heatmaps, whose names about the
rim stay off the cells or read where they cross a mark. Each text is read
against the median of the pixels behind it with every text taken away (the
text check's reader), or against its own halo where it paints one."""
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

pytestmark = pytest.mark.usefixtures("clean_config")

GALLERY = ["pie_demo_basic", "pie_demo_donut", "pie_demo_subplots", "treemap_demo_basic", "treemap_demo_mono",
           "treemap_demo_trend", "funnel_demo_basic", "funnel_demo_compare", "funnel_demo_grouped",
           "histogram_demo_basic", "histogram_demo_horizontal", "chord_demo_bipartite", "heatmap_demo_annotated",
           "heatmap_demo_pivot", "heatmap_demo_hex_grid", "pie_demo_pattern", "hexbin_demo_outlined",
           "correlogram_demo_heatmap", "icicle_demo_rank", "icicle_demo_radial", "sunburst_demo_basic",
           "parcats_demo_basic", "circle_pack_demo_basic", "circle_pack_demo_flat", "treemap_demo_voronoi",
           "heatmap_demo_polar", "heatmap_demo_radial_cluster", "circle_pack_demo_leaf_focus",
           "sunburst_demo_depth_fade", "sunburst_demo_zoomable", "radar_demo_basic", "radar_demo_filled",
           "radar_demo_stacked", "radar_demo_band", "radar_demo_polar_bar"]
# Pages judged on every text they show: the wheels' names about the rim,
# long ones among them, which would reach back over the cells or across the
# colour bar.
WHOLE_GALLERY = ["heatmap_demo_polar", "heatmap_demo_radial_cluster"]
LATE = "Late evening with the whole family"
WHOLE_OWN = {
    "polar_long_names": ("heatmap", {"labels": ["Mon", "Tue", "Wed"], "variant": "polar",
                                     "col_labels": [LATE, "4h", "8h", "Fr\u00fchst\u00fcck am Morgen", "16h", "20h"],
                                     "matrix": [[(i * 5 + j * 3) % 9 for j in range(6)] for i in range(3)]}),
    "radial_cluster_long_names": ("heatmap", {"labels": ["A", "B", "C", "D"], "variant": "radial_cluster",
                                              "col_labels": [LATE, "y", "z"],
                                              "matrix": [[1, 2, 3], [1.1, 2.1, 2.9], [5, 4, 1], [4.8, 4.2, 1.1]]}),
}
# Twelve sets whose circles pile up under every name, and word clouds in the
# palette's light colours: every text they show is read, the names and
# values of the sets on the blend of the circles under them, the words on
# the card, on their bubbles and on the nodes' glows.
TWELVE = ["Th\u00e0nh ph\u1ed1 H\u1ed3 Ch\u00ed Minh", "S\u00e3o Paulo", "Z\u00fcrich Gr\u00f6\u00dfe", "\u0141\u00f3d\u017a",
          "\u00c6r\u00f8sk\u00f8bing", "Krak\u00f3w", "Reykjav\u00edk", "\u00d1u\u00f1oa", "Besan\u00e7on",
          "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", "\u010ce\u0161tina", "K\u0131r\u015fehir"]
SETS = {"labels": TWELVE, "values": [64, 48, 37] * 4}
WORDS = {"words": TWELVE + ["data", "plot", "query"], "frequencies": [42, 38, 30, 28, 25, 22, 18, 15, 12, 10, 9, 8, 7, 6, 5]}
WHOLE_OWN.update({
    "venn_twelve_sets": ("venn", SETS),
    "venn_twelve_exclusive": ("venn", {**SETS, "variant": "exclusive"}),
    "venn_twelve_filled": ("venn", {**SETS, "variant": "filled"}),
    "wordcloud_light_palette": ("wordcloud", WORDS),
    "wordcloud_bubbles": ("wordcloud", {**WORDS, "variant": "bubble"}),
    "wordcloud_cosmos": ("wordcloud", {**WORDS, "variant": "cosmos"}),
    "wordcloud_neuron": ("wordcloud", {**WORDS, "variant": "neuron"}),
})
MATRIX = [[1, 9, 4, 7], [12, 3, 8, 2], [5, 11, 6, 10]]
GRID = {"labels": ["a", "b", "c"], "col_labels": ["w", "x", "y", "z"], "matrix": MATRIX}
# The heatmaps on colour scales and on low and high colours of the caller's own.
OWN = {
    "annotated_viridis": ("heatmap", {**GRID, "variant": "annotated", "colorscale": "viridis"}),
    "annotated_rdbu": ("heatmap", {**GRID, "variant": "annotated", "colorscale": "rdbu"}),
    "annotated_own_colours": ("heatmap", {**GRID, "variant": "annotated", "color_low": 0xfde68a,
                                          "color_high": 0x7c3aed}),
    "pivot_own_colours": ("heatmap", {**GRID, "variant": "pivot", "color_low": 0x22d3ee, "color_high": 0xf97316}),
    "pivot_viridis": ("heatmap", {**GRID, "variant": "pivot", "colorscale": "viridis"}),
    "annotated_dark_low": ("heatmap", {**GRID, "variant": "annotated", "color_low": 0x111827,
                                       "color_high": 0xfef3c7}),
    "basic_mid_tones": ("heatmap", {**GRID, "show_values": True, "color_low": 0x6c757d, "color_high": 0x808080}),
    "hex_grid_own_palette": ("heatmap", {**GRID, "variant": "hex_grid", "show_values": True,
                                         "palette": [0xfacc15, 0x0f766e, 0x7c3aed]}),
    "hex_grid_many_rows": ("heatmap", {"labels": [f"r{i}" for i in range(6)], "col_labels": ["p", "q", "r", "s"],
                                       "matrix": [[(i * 7 + j * 13) % 40 for j in range(4)] for i in range(6)],
                                       "variant": "hex_grid", "show_values": True}),
    "pie_light_palette": ("pie", {"labels": ["a", "b", "c", "d", "e", "f"], "values": [5, 4, 3, 3, 2, 2],
                                  "pal": "pastel"}),
}


def pages():
    wanted = set(GALLERY) | set(WHOLE_GALLERY)
    found = {stem: (chart, request) for stem, chart, request in demo_pages(
        ["pie", "treemap", "funnel", "histogram", "chord", "heatmap", "hexbin", "correlogram", "icicle", "sunburst",
         "parcats", "circle_pack", "radar"]) if stem in wanted}
    assert set(found) == wanted
    return {**found, **OWN, **WHOLE_OWN}


PAGES = pages()
WHOLE = set(WHOLE_GALLERY) | set(WHOLE_OWN)


def least(text):
    # Large text (24 px, or bold past 18.66 px) reads at 3 : 1.
    return text_check.least_contrast(text)


@pytest.mark.parametrize("dark", [False, True], ids=["built", "dark_bg"])
@pytest.mark.parametrize("stem", sorted(PAGES))
def test_texts_on_fills_read(reader, stem, dark):
    chart, request = PAGES[stem]
    page = Chart(tarnwick._tarn_call(chart, json.dumps(request)))
    if dark:
        page = page.dark_bg()
    texts, image = reader.read(page.html, f"{stem}-{int(dark)}")
    judged = [t for t in texts if (stem in WHOLE or t["on_mark"]) and not t.get("covered")]
    assert judged, "no text stands on a mark"
    low = []
    for t in judged:
        behind = text_check.behind_colour(image, t["box"])
        if behind is None:
            continue
        if t.get("halo"):
            # A text read against the halo it paints behind its letters.
            behind = tuple(round(c) for c in text_check.over(t["halo"]["rgb"], t["halo"]["opacity"] * t["opacity"],
                                                             behind))
        ratio = text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind)
        if ratio < least(t):
            low.append(f"{t['words']!r} rgb{tuple(round(c) for c in t['rgb'])} on rgb{behind}: {ratio:.2f} : 1")
    assert low == [], "\n".join(low)
