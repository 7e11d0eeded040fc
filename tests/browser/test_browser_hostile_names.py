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
    # Names round a ring: many of them, and long ones past the picture.
    ("chord.basic.many_200", WIDE),
    ("chord.ribbon.long_12", WIDE),
    ("chord.directed.mixed_40", WIDE),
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
    # Values along radial bars too thin or too short for them (many bars,
    # twelve digits, a bar below zero drawn at its least length).
    ("bar.radial_flow.many_200", WIDE),
    ("bar.radial_flow.huge", MIDDLE),
    ("bar.radial_flow.signs", PHONE),
    # Petal values on many axes, and long ones on the rings' values.
    ("radar.petal.many_200", WIDE),
    ("radar.petal.huge", MIDDLE),
    ("radar.petal.mixed_40", PHONE),
])
def test_crowded_names_and_values_are_fitted_inside_the_picture(browser, page, window):
    found, not_built = hostile_run.judge_batch(browser, [page], [window], CHECKS)
    assert not_built == {}, not_built
    assert found == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in found)
