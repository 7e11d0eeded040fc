"""Many names and values on hostile data, each in its place: range labels of
two hundred axes, names round a rose of two hundred wedges, values over the
wedges beside their own, judged by the layout sweep's own checks as a person
sees them."""
import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # Range labels of two hundred axes a few pixels apart, thinned by row.
    ("parallel.ribbon.many_200", WIDE),
    ("parallel.ribbon.many_200", PHONE),
    ("parallel.ribbon.many_200", MIDDLE),
    # Names round a rose of two hundred wedges.
    ("pie.nightingale.many_200", WIDE),
    ("pie.nightingale.many_200", PHONE),
    # The first of two hundred names under the value ticks' column, on a
    # picture a legend beside it makes narrower.
    ("waterfall.basic.many_200+legend_right", PHONE),
    # Value labels at the ends of bars a left legend moved within the
    # picture it grew: those with no room beyond stand inside their bars.
    ("gantt.basic.long_12+error_bars+legend_left+value_labels+subtitle+log_scale", MIDDLE),
    ("gantt.basic.cjk_12+error_bars+legend_left+value_labels+subtitle+log_scale", MIDDLE),
    ("gantt.basic.long_12+legend_left+value_labels", WIDE),
    # Tasks' values past the shares their builder wrote beyond the bars.
    ("gantt.progress.signs+value_labels+error_bars+subtitle", MIDDLE),
    ("gantt.progress.long_12+value_labels", WIDE),
])
def test_crowded_names_and_ticks_stand_apart(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


@pytest.mark.parametrize("page, window", [
    # A wedge's value reaching over a longer wedge beside its own.
    ("pie.nightingale.mixed_40", PHONE),
    ("pie.nightingale.mixed_40", WIDE),
    ("pie.nightingale.nan", PHONE),
])
def test_values_read_on_what_they_stand_on(browser, page, window):
    assert_clean(browser, page, window, ["contrast"])


@pytest.mark.parametrize("case", ["cjk_12", "long_12"])
def test_a_bar_name_shortened_by_its_builder_ends_in_an_ellipsis_whole_in_its_tooltip(case):
    import html as markup
    import re
    from layout_sweep import hostile
    page, _ = hostile.build(hostile.parse_name(f"bar.basic.{case}"))
    names = re.findall(r'class="tw-xt"[^>]*>([^<]*)(?:<title>([^<]*)</title>)?</text>', page)
    whole = [markup.unescape(t) for t in re.findall(r'<rect[^>]* data-lbl="([^"]*)"', page)]
    assert len(names) == len(whole) > 1
    cut = [(markup.unescape(s), markup.unescape(tip), w) for (s, tip), w in zip(names, whole) if s != markup.escape(w)]
    assert cut, "the case holds names too long for their bars"
    assert all(s.endswith("\u2026") and w.startswith(s[:-1]) and tip == w for s, tip, w in cut), cut
