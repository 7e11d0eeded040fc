"""Value labels, tile names, keys and figures in their place on hostile data
(treemap tiles, narrow and thin bars, gantt rows, correlograms on a phone,
a ridgeline under its title, a gauge's long figures), judged by the layout
sweep's own checks as a person sees the page."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


@pytest.mark.parametrize("page, window, checks", [
    # A value label on a tile that writes its name: under the name, or left
    # to the tile's tooltip where the tile cannot hold both.
    ("treemap.mono.accented_12+dark_bg+value_labels+legend_right", PHONE, ["text_over_text"]),
    ("treemap.mono.accented_12+dark_bg+value_labels+legend_right", WIDE, ["text_over_text", "contrast"]),
    # A trend badge that would cover the tile's name, or be cut to the tile.
    ("treemap.trend.many_200", WIDE, ["text_over_text", "contrast"]),
    ("treemap.trend.mixed_40", MIDDLE, ["text_over_text"]),
    # Labels of narrow standing bars over their taller neighbours and over
    # the value axis's tick names; of thin gantt rows over the other rows'
    # bars under dark_bg.
    ("bar.basic.many_200+value_labels", WIDE, ["text_over_text", "contrast"]),
    ("gantt.milestone.many_200+dark_bg+value_labels+legend_right", MIDDLE, ["contrast", "text_over_text"]),
    # A correlogram wider than a phone: scaled whole into the window, its
    # column names and key in view; figures of a dozen digits written short,
    # clear of the row names.
    ("correlogram.text.rtl_12", PHONE, ["text_outside", "tick_outside"]),
    ("correlogram.circle_legend.accented_12", PHONE, ["text_outside", "tick_outside"]),
    ("correlogram.mixed.huge", MIDDLE, ["text_over_text"]),
    # One ridge alone rose through the title and past the picture's top.
    ("ridgeline.heatmap.accented_12", MIDDLE, ["contrast"]),
    # A gauge's ends of fourteen digits, written short inside a phone's picture.
    ("gauge.glow.huge_signs_long", PHONE, ["text_outside"]),
])
def test_hostile_values_and_names_stand_clear(browser, page, window, checks):
    assert_clean(browser, page, window, checks)


# Each value label a tile takes stands inside the tile, under its name;
# the tiles too small for both keep their values in their tooltips.
TILE_TEXTS = """() => [...document.querySelectorAll('text[data-tw-on]')].map(t => {
  const tile = document.querySelector(`rect[data-idx="${t.getAttribute('data-tw-on')}"]`);
  const name = tile.nextElementSibling, box = e => { const r = e.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom]; };
  return {label: box(t), name: box(name), tile: box(tile)}; })"""


@pytest.mark.parametrize("page, window", [
    ("treemap.mono.accented_12+dark_bg+value_labels+legend_right", PHONE),
    ("treemap.mono.long_12+value_labels", WIDE),
])
def test_a_tiles_value_label_stands_under_its_name(chart, page, window):
    from layout_sweep import hostile
    html, _ = hostile.build(hostile.parse_name(page))
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    seen = chart.open(html).evaluate(TILE_TEXTS)
    assert len(seen) >= 6, seen
    for s in seen:
        label, name, tile = s["label"], s["name"], s["tile"]
        assert label[1] >= name[3] - 1, s
        assert tile[0] <= label[0] and label[2] <= tile[2] and label[3] <= tile[3] + 0.5, s
