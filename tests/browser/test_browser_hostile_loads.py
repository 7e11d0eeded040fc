"""Pages that once failed or never settled on hostile data, as a person sees
them: a bipartite ring asked for no size at all, a contour grid of 200 by
200 cells, and a chart its data gives nothing to draw."""
import pytest
import tarnwick
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_outside", "text_over_text"]


@pytest.mark.parametrize("page, window", [
    # A width and height below zero, and both near zero: the ring is drawn
    # at the size it stands whole at, its names inside the picture.
    ("chord.bipartite.signs", WIDE),
    ("chord.bipartite.signs", PHONE),
    ("chord.bipartite.tiny", MIDDLE),
    # 40,000 cells under 25,000 contour lines.
    ("heatmap.contour.many_200", WIDE),
])
def test_pages_that_failed_or_never_settled_open_whole(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


def test_a_chart_with_nothing_to_draw_says_so(browser):
    # An area of one label draws no page; shown, it is a note, not a blank frame.
    empty = tarnwick.Chart(tarnwick._tarn_call_fast("area", "One", x_labels=["a"], series=[[1], [2]]))
    assert not empty
    browser.open("<!DOCTYPE html><html><body style='margin:0;width:900px'>" + empty._repr_html_() + "</body></html>",
                 "empty_chart", MIDDLE)
    note = browser.page.evaluate("""() => {
        const n = document.querySelector('[role=note]');
        if (!n) return null;
        const r = n.getBoundingClientRect();
        return {text: n.innerText, w: r.width, h: r.height, frames: document.querySelectorAll('iframe').length};
    }""")
    assert note is not None and note["frames"] == 0, note
    assert note["text"].startswith("This chart is empty: its data gives it nothing to draw"), note
    assert note["w"] > 300 and note["h"] > 20, note
