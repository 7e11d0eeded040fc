"""Pages that once failed or never settled on hostile data, as a person sees
them: a bipartite ring asked for no size at all, a scatter matrix of 200
dimensions, a contour grid of 200 by 200 cells, and a chart its data gives
nothing to draw."""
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
    # Forty of two hundred dimensions, opened and judged within the load's time.
    ("splom.basic.many_200", WIDE),
    ("splom.basic.many_200+legend_bottom", PHONE),
    ("splom.correlation.many_200", MIDDLE),
    # 40,000 cells under 25,000 contour lines.
    ("heatmap.contour.many_200", WIDE),
])
def test_pages_that_failed_or_never_settled_open_whole(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


def shown_box(browser, selector_text):
    """The box of the text that reads `selector_text`, the box of the
    picture, and the boxes of the matrix's cells (diagonal ones)."""
    return browser.page.evaluate("""text => {
        const t = [...document.querySelectorAll('svg text')].find(e => e.textContent === text);
        const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        const cells = [...document.querySelectorAll('svg rect[fill="#f1f5f9"]')].map(box);
        const at = t && box(t);
        const hit = t && document.elementFromPoint((at[0] + at[2]) / 2, (at[1] + at[3]) / 2);
        return t && {text: box(t), svg: box(t.ownerSVGElement), cells, shown: hit === t,
                     ink: getComputedStyle(t).fill};
    }""", selector_text)


@pytest.mark.parametrize("dims, note", [(200, "The first 40 of 200 dimensions"), (41, "The first 40 of 41 dimensions")])
def test_a_matrix_of_many_dimensions_says_how_many_it_shows(browser, dims, note):
    axes = [f"d{i}" for i in range(dims)]
    rows = [[(i * k) % 11 for i in range(dims)] for k in range(1, 9)]
    browser.open(tarnwick._tarn_call_fast("splom", "Many", axes=axes, series=rows), "splom_many", WIDE)
    seen = shown_box(browser, note)
    assert seen is not None, "no note"
    left, top, right, bottom = seen["text"]
    svg = seen["svg"]
    # Inside the picture, below the last row of cells, ending at the grid's right edge.
    assert svg[0] <= left and right <= svg[2] + 0.5 and bottom <= svg[3] + 0.5, seen
    assert len(seen["cells"]) == 40
    last = max(seen["cells"], key=lambda c: c[3])
    assert top >= last[3] - 1 and abs(right - last[2]) < 2, (seen["text"], last)
    assert seen["shown"], "the note is covered"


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
