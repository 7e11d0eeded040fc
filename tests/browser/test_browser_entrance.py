"""The marks' entrance animation in a real browser: a page of more than a
thousand marks starts none (it answers at once), a smaller page plays it, and
a page that stands still keeps its tooltips, its hover effects and the
animations a caller asks for."""
import numpy as np
import pytest

import tarnwick
from browser_pages import exporter_page, picture, point

# Every animation the document holds right after loading, by name.
ANIMATIONS = "() => document.getAnimations().map(a => a.animationName || a.transitionProperty)"


def scatter(n):
    rng = np.random.default_rng(n)
    return tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "points", x=rng.random(n), values=rng.random(n)))


def heatmap(side):
    rng = np.random.default_rng(side)
    return tarnwick.Chart(tarnwick._tarn_call_fast(
        "heatmap", "cells", labels=[f"r{i}" for i in range(side)], col_labels=[f"c{j}" for j in range(side)],
        matrix=rng.random((side, side)).round(3).tolist()))


def loaded(chart, html):
    """The page opened up to its load event, its animations not waited for."""
    path = chart.tmp_path / "page.html"
    path.write_text(html, encoding="utf-8")
    chart.page.goto(path.as_uri())
    return chart.page


@pytest.mark.parametrize("make, marks, expected", [
    (lambda: str(scatter(300)), 300, ["tw-pop"] * 300),
    (lambda: str(scatter(3000)), 3000, []),
    (lambda: str(heatmap(100)), 10_000, []),
    # The exporter page of the C interface around such a picture animates nothing either.
    (lambda: exporter_page(picture(scatter(3000))), 3000, []),
], ids=["scatter_300", "scatter_3000", "heatmap_100x100", "exporter_3000"])
def test_marks_animate_only_on_pages_of_a_thousand_or_fewer(chart, make, marks, expected):
    html = make()
    assert html.count('data-idx="') == marks
    page = loaded(chart, html)
    assert page.evaluate(ANIMATIONS) == expected


def test_a_still_page_answers_the_pointer_with_its_hover_effects(chart):
    page = loaded(chart, str(scatter(3000)))
    x, y = point(page, 'svg circle[data-idx="1234"]')
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    # The hovered point grows as on any page.
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg circle[data-idx=\"1234\"]')).transform"
        ".startsWith('matrix(1.3, 0, 0, 1.3')")


def test_animations_a_caller_asks_for_still_run(chart):
    page = loaded(chart, str(scatter(1200).animate(300)))
    names = page.evaluate(ANIMATIONS)
    assert names == ["tw-in"] * 1200


# The entrance delay the page script wrote on the first and the last mark.
DELAYS = """() => { const m = document.querySelectorAll('svg [data-idx]');
    return [m[0].style.animationDelay, m[m.length - 1].style.animationDelay]; }"""


@pytest.mark.parametrize("make, delays", [
    (lambda: scatter(1000), ["0ms", "649.35ms"]),
    # Past the limit the marks stand still: no delay is written on any.
    (lambda: scatter(1001), ["", ""]),
    (lambda: heatmap(100), ["", ""]),
    # Marks the caller's own rules animate keep their spread delays.
    (lambda: scatter(1200).inject_css("svg circle[data-idx]{animation:tw-pop .4s both}"), ["0ms", "649.458ms"]),
], ids=["scatter_1000", "scatter_1001", "heatmap_100x100", "scatter_1200_animated"])
def test_the_page_script_delays_only_marks_that_animate(chart, make, delays):
    page = loaded(chart, str(make()))
    page.wait_for_load_state("load")
    assert page.evaluate(DELAYS) == delays
