"""Pages built from hostile data by families whose names, ring values and
scripts meet many variables, rows or spokes, judged by the layout sweep's
own checks as a person sees them: no page error, no text over another or
past the picture, every text readable on what it stands on."""
import pytest
from layout_sweep import hostile_run


@pytest.fixture(scope="module")
def browser(sweep_browser):
    return sweep_browser


CHECKS = ["page_error", "text_over_text", "text_outside", "contrast"]
WIDE, MIDDLE, PHONE = (1400, 1000), (800, 600), (390, 844, 2)


@pytest.mark.parametrize("page, window", [
    # Two hundred variables under the columns and beside the rows.
    ("correlogram.pie_square.many_200+legend_left", MIDDLE),
    ("correlogram.circle.mixed_40", WIDE),
    # Spoke names round a wheel of two hundred, and ring values the bands
    # are drawn over.
    ("stackplot.radial.many_200+subtitle", MIDDLE),
    ("stackplot.radial.long_12", WIDE),
    # Two hundred rows of horizon bands, and long row names.
    ("heatmap.horizon.many_200", MIDDLE),
    ("heatmap.horizon.long_12", WIDE),
    # Value labels on cells: in the cells that hold them, none beside;
    # two hundred rows within the picture.
    ("heatmap.basic.many_200+dark_bg+value_labels+legend_right", MIDDLE),
    ("heatmap.basic.long_12+value_labels", WIDE),
    # A mean's and a reference line's labels over the area they stand on.
    ("area.basic.many_200+mean+hline", PHONE),
    ("area.basic.many_200+mean+hline", MIDDLE),
    # Value labels of bars narrower than their values, and of rows lower
    # than a line: those that would run into another are left to tooltips.
    ("bar.horizontal.many_200+value_labels", MIDDLE),
    # A logarithmic scale over small multiples after error bars and value
    # labels that found no plot box to draw in.
    ("facet.basic.rtl_12+error_bars+legend_left+value_labels+subtitle+log_scale", MIDDLE),
    ("joint.basic.rtl_12+error_bars+legend_left+value_labels+subtitle+log_scale", PHONE),
])
def test_hostile_pages_read_clear_and_whole(browser, page, window):
    found, not_built = hostile_run.judge_batch(browser, [page], [window], CHECKS)
    assert not_built == {}, not_built
    assert found == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in found)
