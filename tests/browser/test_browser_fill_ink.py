"""Texts written on a mark's own fill read on it: pie shares (on patterned
slices too), treemap names and shares, funnel stages, histogram and hexbin
counts, the bipartite chord's axis names, the heatmaps' and the correlogram's
value labels, icicle, sunburst, parallel-category and circle-pack names and
the marimekko's values, on the gallery's data and on colour scales and
colours of the caller's own, as built and under `dark_bg()`. Each text is
read against the median of the pixels behind it with every text taken away
(the text check's reader)."""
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
           "parcats_demo_basic", "circle_pack_demo_basic", "circle_pack_demo_flat", "treemap_demo_voronoi"]
MATRIX = [[1, 9, 4, 7], [12, 3, 8, 2], [5, 11, 6, 10]]
GRID = {"labels": ["a", "b", "c"], "col_labels": ["w", "x", "y", "z"], "matrix": MATRIX}
# The heatmaps on colour scales and on low and high colours of the caller's own.
OWN = {
    "annotated_viridis": ("heatmap", {**GRID, "variant": "annotated", "colorscale": "viridis"}),
    "annotated_rdbu": ("heatmap", {**GRID, "variant": "annotated", "colorscale": "rdbu"}),
    "annotated_own_colours": ("heatmap", {**GRID, "variant": "annotated", "color_low": 0xfde68a,
                                          "color_high": 0x7c3aed}),
    "pivot_own_colours": ("heatmap", {**GRID, "variant": "pivot", "color_low": 0x22d3ee, "color_high": 0xf97316}),
    "hex_grid_many_rows": ("heatmap", {"labels": [f"r{i}" for i in range(6)], "col_labels": ["p", "q", "r", "s"],
                                       "matrix": [[(i * 7 + j * 13) % 40 for j in range(4)] for i in range(6)],
                                       "variant": "hex_grid", "show_values": True}),
    "pie_light_palette": ("pie", {"labels": ["a", "b", "c", "d", "e", "f"], "values": [5, 4, 3, 3, 2, 2],
                                  "pal": "pastel"}),
}


def pages():
    wanted = set(GALLERY)
    found = {stem: (chart, request) for stem, chart, request in demo_pages(
        ["pie", "treemap", "funnel", "histogram", "chord", "heatmap", "hexbin", "correlogram", "icicle", "sunburst",
         "parcats", "circle_pack"]) if stem in wanted}
    assert set(found) == wanted
    return {**found, **OWN}


PAGES = pages()


def least(text):
    # Large text (24 px, or bold past 18.66 px) reads at 3 : 1.
    return 3.0 if (text.get("fs") or 0) >= 24 else text_check.LEAST_CONTRAST


@pytest.mark.parametrize("dark", [False, True], ids=["built", "dark_bg"])
@pytest.mark.parametrize("stem", sorted(PAGES))
def test_texts_on_fills_read(reader, stem, dark):
    chart, request = PAGES[stem]
    page = Chart(tarnwick._tarn_call(chart, json.dumps(request)))
    if dark:
        page = page.dark_bg()
    texts, image = reader.read(page.html, f"{stem}-{int(dark)}")
    on_fills = [t for t in texts if t["on_mark"] and not t.get("covered")]
    assert on_fills, "no text stands on a mark"
    low = []
    for t in on_fills:
        behind = text_check.behind_colour(image, t["box"])
        ratio = text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind)
        if ratio < least(t):
            low.append(f"{t['words']!r} rgb{tuple(round(c) for c in t['rgb'])} on rgb{behind}: {ratio:.2f} : 1")
    assert low == [], "\n".join(low)
