"""Names on hostile data: pages built from many, long, accented and
right-to-left names (and values of twelve digits) by the families that lay
their names out one by one, judged by the layout sweep's own checks as a
person sees them: no name or value over another, none past the picture."""
import pytest
from layout_sweep import hostile_run


@pytest.fixture(scope="module")
def browser(sweep_browser):
    return sweep_browser


CHECKS = ["page_error", "text_over_text", "text_outside"]
WIDE, MIDDLE, PHONE = (1400, 1000), (800, 600), (390, 844, 2)


@pytest.mark.parametrize("page, window", [
    # Stages too low for their names and values, thinned to every k-th row.
    ("funnel.basic.many_200", WIDE),
    ("funnel.stepped.many_200", MIDDLE),
    ("funnel.rounded.many_200", WIDE),
    ("funnel.inverted.mixed_40", PHONE),
    ("funnel.stepped.mixed_40", PHONE),
    # Drops between stages that stand in the names' column.
    ("funnel.conversion.mixed_40", WIDE),
    ("funnel.chevron.mixed_40", PHONE),
    # Stages of a grouped funnel too low for their names, and values of
    # neighbouring segments running into each other.
    ("funnel.grouped.many_200", WIDE),
    ("funnel.grouped.huge", MIDDLE),
    # Funnels side by side: more columns than the picture holds their values
    # in, long series names, many series, values below zero.
    ("funnel.compare.accented_12", PHONE),
    ("funnel.compare.long_12", MIDDLE),
    ("funnel.compare.mixed_40", PHONE),
    ("funnel.compare.many_200", PHONE),
    ("funnel.compare.signs", WIDE),
    # Values of twelve digits past the margins.
    ("funnel.pyramid.huge", WIDE),
    ("funnel.inverted.huge", MIDDLE),
    # Many sets round the figure, and long names past its sides.
    ("venn.basic.many_200", WIDE),
    ("venn.basic.mixed_40", MIDDLE),
    ("venn.basic.long_12", WIDE),
    ("venn.basic.huge_signs_long", MIDDLE),
    # A row of nodes whose names run into each other.
    ("arc_diagram.basic.many_200", WIDE),
    ("arc_diagram.basic.long_12", WIDE),
    ("arc_diagram.weighted.mixed_40", WIDE),
    # A row of nodes wider than a phone scales to it.
    ("arc_diagram.directed.accented_12", PHONE),
    ("arc_diagram.basic.long_12+subtitle+error_bars+value_labels", MIDDLE),
    # Names round a ring: many of them, and long ones past the picture.
    ("chord.basic.many_200", WIDE),
    ("chord.ribbon.long_12", WIDE),
    ("chord.directed.mixed_40", WIDE),
    # Long names of items, groups and axes on a bipartite ring.
    ("chord.bipartite.long_12", WIDE),
    ("chord.bipartite.mixed_40", MIDDLE),
    # A ring taller than a wide window: the window scrolls down to it.
    ("chord.arc.accented_12", MIDDLE),
    # Nothing flows: the ring still stands and names its groups.
    ("chord.basic.one", WIDE),
    ("chord.basic.huge_signs_long+dark_bg", WIDE),
    # Spoke names and ring names of an orbit chart.
    ("orbita.basic.accented_12", WIDE),
    ("orbita.classic.huge_signs_long", WIDE),
    ("orbita.bubble.many_200", WIDE),
    # Values below zero take the least bubble, not a negative radius.
    ("orbita.bubble.signs", MIDDLE),
    # Labels round a pulse: many of them, and long ones past the picture.
    ("pulse.radial.many_200", WIDE),
    ("pulse.filled.long_12", WIDE),
    ("pulse.outlined.mixed_40", WIDE),
    ("pulse.wave.long_12", MIDDLE),
    ("pulse.dot.huge_signs_long", WIDE),
    ("pulse.dot.signs", MIDDLE),
    # Node names of a flow diagram: long ones past the picture or into the
    # next column, many one under another.
    ("sankey.basic.long_12", WIDE),
    ("sankey.minimal.huge_signs_long", WIDE),
    ("sankey.ribbon.long_12", WIDE),
    ("sankey.sorted.many_200", WIDE),
    ("sankey.gapped.long_12", MIDDLE),
    # Bullet rows keep their height: a picture taller than the window
    # scrolls down to its last rows; values below zero stand at the track's
    # start, not left of the picture.
    ("bullet.basic.mixed_40", PHONE),
    ("bullet.progress.long_12", MIDDLE),
    ("bullet.compare.signs", PHONE),
    ("bullet.dot.huge_signs_long", PHONE),
])
def test_crowded_names_and_values_are_fitted_inside_the_picture(browser, page, window):
    found, not_built = hostile_run.judge_batch(browser, [page], [window], CHECKS)
    assert not_built == {}, not_built
    assert found == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in found)
