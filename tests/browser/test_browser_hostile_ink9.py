"""Texts that must read on what the browser paints behind them, and marks
that must be seen, on hostile data (the layout sweep's own reading, as a
person sees the page): a badge's text whose ends reach the tile under the
badge's rounded ends, a short name that rises across a row of dots, a
root's name on many halos; and curves drawn in colours that show."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, assert_clean


@pytest.mark.parametrize("page, window", [
    # The fall's badge on the palette's indigo: its ink was chosen on the
    # badge alone, and read 4.43 : 1 on the blend of badge and tile behind
    # its text's ends.
    ("treemap.trend.mixed_40", PHONE),
    # A picture scaled further down (a legend beside it) blurs the badge's
    # ends deeper into its text: 4.42 : 1.
    ("treemap.trend.long_12+legend_left", PHONE),
    # A one-letter series name rising from its marker across the row of
    # timeline dots: the dots darkened what it stood on to 4.24 : 1.
    ("parallel.lineage.mixed_40", PHONE),
    # Nine clusters on a 240-pixel bloom: the root names stood on halos
    # deeper than their ink was chosen for (4.20 : 1), and under the discs
    # of later nodes.
    ("dendrogram.bloom.signs", MIDDLE),
    ("dendrogram.bloom.signs", PHONE),
])
def test_texts_read_on_what_stands_behind_them(browser, page, window):
    assert_clean(browser, page, window, ["contrast", "text_over_text", "text_outside", "page_error"])


@pytest.fixture(scope="module")
def records():
    from layout_sweep import hostile
    return hostile.records()


@pytest.mark.parametrize("family, variant", [("parallel", "chronicle"), ("parallel", "lineage"),
                                             ("splom", "regression")])
@pytest.mark.parametrize("case", ["huge", "huge_signs_long", "signs", "tiny"])
def test_hostile_data_keep_their_colours(records, family, variant, case):
    """A palette holds colours, not values: scaled with the values, 1e12
    times its colours came back cut to 32 bits as white, and its numbers
    moved the middle that mixed signs shift every value by."""
    from layout_sweep import hostile
    examples, needs = records
    example = examples[family][variant]
    data = hostile.hostile_request(example, needs[family][variant], hostile.CASES[case])
    assert data["palette"] == example["palette"]
    values = hostile.first_values(data, needs[family][variant])
    if "signs" in case:
        assert min(values) < 0 < max(values)


@pytest.mark.parametrize("page", ["parallel.chronicle.huge", "parallel.lineage.huge"])
def test_curves_of_huge_counts_show_on_the_card(records, page):
    import re
    from layout_sweep import hostile
    html, _ = hostile.build(hostile.parse_name(page), records)
    # The curves' colours: each curve (or group of curves) see-through.
    strokes = set(re.findall(r' stroke="#([0-9a-fA-F]{6})" stroke-opacity=', html))
    assert strokes and not strokes & {"ffffff", "FFFFFF"}, strokes


@pytest.mark.parametrize("page", ["pie.basic.many_200", "pie.proportional.many_200"])
def test_pies_of_many_slices_show_their_fills(browser, records, page):
    """Two hundred slices: their outlines covered the fills, and the pies
    were drawn black (nine pixels in ten of the proportional pies)."""
    import io
    from PIL import Image
    from layout_sweep import hostile
    html, _ = hostile.build(hostile.parse_name(page), records)
    browser.open(html, page, MIDDLE)
    image = Image.open(io.BytesIO(browser.picture())).convert("RGB")
    pixels = image.get_flattened_data() if hasattr(image, "get_flattened_data") else image.getdata()
    inked = [p for p in pixels if min(p) < 235]
    black = [p for p in inked if max(p) < 60]
    assert inked and len(black) < 0.1 * len(inked), (len(black), len(inked))
