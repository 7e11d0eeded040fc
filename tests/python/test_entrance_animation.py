"""Pages of many marks stand still: a document holding more than 1,000 marks
(`rect`, `circle`, `path`, `polygon`, `line` with `data-idx`) carries no
entrance animation for them, whichever route wrote it; a smaller one keeps the
shell's entrance. Each document of a page of frames decides by its own marks."""
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from tarnwick import Canvas, Chart

POINTS_POP = "animation:tw-pop"
BARS_GROW = "animation:tw-bar"
STILL_POINTS = "svg circle[data-idx]{transform-box:fill-box;transform-origin:center}"


def entrance(doc):
    """'moving' or 'still': which form of the shell's mark rules a document holds."""
    moving, still = POINTS_POP in doc, STILL_POINTS in doc
    assert moving != still, "a shell page holds exactly one form of the mark rules"
    assert (BARS_GROW in doc) == moving
    return "moving" if moving else "still"


def frames(page):
    """The documents of the page's frames, as the browser reads them."""
    return [html.unescape(d) for d in re.findall(r'srcdoc="([^"]*)"', page)]


def scatter(n, seed=0):
    rng = np.random.default_rng(seed)
    return tarnwick._tarn_call_fast("scatter", "points", x=rng.random(n), values=rng.random(n))


def bars(n):
    return tarnwick._tarn_call("build_bar", json.dumps({"labels": [f"b{i}" for i in range(n)],
                                                       "values": [i % 7 + 1 for i in range(n)]}))


def handed_in(n):
    """A page of `n` points that still carries the entrance, as a caller may
    hand one in: a 1,000-point page with points added to its picture."""
    page = scatter(1000)
    extra = "".join(f'<circle cx="5" cy="5" r="2" data-idx="{1000 + i}"/>' for i in range(n - 1000))
    at = page.index("</svg>")
    return Chart(page[:at] + extra + page[at:])


@pytest.mark.parametrize("make, n, expected", [
    (scatter, 1, "moving"),
    (scatter, 1000, "moving"),
    (scatter, 1001, "still"),
    (scatter, 3000, "still"),
    (bars, 1000, "moving"),
    (bars, 1001, "still"),
])
def test_the_line_lies_after_a_thousand_marks(make, n, expected):
    page = make(n)
    assert page.count('data-idx="') == n
    assert entrance(page) == expected


def test_the_lean_page_of_a_large_tree_stands_still():
    nodes = 5000
    page = tarnwick._tarn_call_fast("icicle", "tree", labels=[f"n{i}" for i in range(nodes)],
                                    parents=[""] + [f"n{(i - 1) // 4}" for i in range(1, nodes)],
                                    values=np.ones(nodes))
    assert page.count('data-idx="') > 1000
    assert entrance(page) == "still"


def test_chart_methods_decide_on_the_marks_they_leave():
    # Points laid over a page move it over the line, or not.
    assert entrance(str(Chart(scatter(800)).compose(Chart(scatter(500, 1))))) == "still"
    assert entrance(str(Chart(scatter(400)).compose(Chart(scatter(500, 1))))) == "moving"
    # A page handed in with its entrance still on is decided by the next method.
    many = handed_in(1200)
    assert entrance(str(many)) == "moving"
    assert entrance(str(many.stamp("draft"))) == "still"
    # Animations a caller asks for stay on a page that stands still.
    big = Chart(scatter(1200))
    assert "animation:tw-in 300ms" in str(big.animate(300))
    assert "tw-pulse" in str(big.pulse())
    assert entrance(str(big.animate(300))) == "still"


def dashboard(charts):
    cv = Canvas(1000, 500)
    for i, c in enumerate(charts):
        cv.place(c, 500 * i, 0, 480, 400)
    return cv.build()


@pytest.mark.parametrize("route", [
    lambda a, b: a.subplot([b]),
    lambda a, b: a.hstack(b),
    lambda a, b: a.compare([b]),
    lambda a, b: Chart(tarnwick._tarn_call("build_grid", json.dumps({"charts": [str(a), str(b)]}))),
    lambda a, b: dashboard([a, b]),
], ids=["subplot", "hstack", "compare", "grid", "dashboard"])
def test_pages_of_frames_decide_frame_by_frame(route):
    # Two frames of 600 marks: 1,200 on the page, each frame moves.
    six = Chart(scatter(600))
    assert [entrance(d) for d in frames(str(route(six, Chart(scatter(600, 1)))))] == ["moving", "moving"]
    # A frame of 1,200 marks stands still beside one of 600 (in whatever
    # order the page shows them).
    docs = frames(str(route(six, handed_in(1200))))
    assert sorted((d.count("<circle"), entrance(d)) for d in docs) == [(600, "moving"), (1200, "still")]
