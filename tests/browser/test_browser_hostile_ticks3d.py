"""The texts of a 3D scene's axis ticks and tooltip on values near 1e-9 and
1e12: each tick reads apart from its neighbours, is short enough to read
and holds its value; a tooltip writes a point's value, not "0.000". The
drawn texts are read off the canvas as the page writes them (fillText)."""
import re

import pytest

# The family's example as the hostile sweep builds it ("plain": the example itself).
from test_browser_hostile_tiny3d import page_of

# Every text the page draws on a canvas, with the font it is drawn in.
DRAWN = """window.__drawn = [];
const fillText = CanvasRenderingContext2D.prototype.fillText;
CanvasRenderingContext2D.prototype.fillText = function (t) {
  window.__drawn.push([String(t), this.font]);
  return fillText.apply(this, arguments);
};"""

# The letters of the value axes' thousands and their powers of ten.
UNITS = {"k": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}


def coordinates(html):
    """The page's X, Y and Z lists, as the viewer reads them."""
    lists = []
    for name in "XYZ":
        body = re.search(r"\b" + name + r"=\[([^\]]*)\]", html).group(1)
        lists.append([float(v) for v in body.split(",") if v])
    return lists


def value_of(text):
    """A tick's text read back as a number ("1.5T", "2.50e-9", "-0.3")."""
    if text[-1] in UNITS:
        return float(text[:-1]) * UNITS[text[-1]]
    return float(text)


@pytest.fixture(scope="module")
def scene(module_chart):
    module_chart.page.add_init_script(DRAWN)

    def open_scene(family, variant, case):
        html = page_of(family, variant, case)
        module_chart.open(html, f"{family}_{variant}_{case}.html")
        module_chart.page.wait_for_timeout(250)  # the scene draws on the next frames
        return html, module_chart.page

    return open_scene


def first_frame_ticks(page):
    """The tick texts of the first frame, per axis (x, y, z), five each."""
    drawn = page.evaluate("() => window.__drawn")
    ticks = [t for t, font in drawn if font.startswith("8.5px")][:15]
    assert len(ticks) == 15, drawn[:40]
    return [ticks[a::3] for a in range(3)]


# On values near 1e-9 one decimal wrote every tick "0.0"; near 1e12 it wrote
# fifteen digits. The gallery's own scales keep one decimal.
@pytest.mark.parametrize("case, one_decimal", [("plain", True), ("tiny", False), ("huge", False)])
def test_ticks_read_apart_and_hold_their_values(scene, case, one_decimal):
    html, page = scene("scatter_3d", "basic", case)
    for axis, texts, values in zip("xyz", first_frame_ticks(page), coordinates(html)):
        lo, hi = min(values), max(values)
        step = (hi - lo) / 4
        assert step > 0, (axis, values)
        assert len(set(texts)) == 5, (axis, texts)
        for k, text in enumerate(texts):
            assert len(text) <= 9, (axis, texts)
            assert abs(value_of(text) - (lo + k * step)) <= step / 2, (axis, k, texts, lo, step)
            assert bool(re.fullmatch(r"-?\d+\.\d", text)) == one_decimal, (axis, texts)


def hover_a_point(page):
    """The tooltip of the first point found under the pointer, swept over the
    scene: its three value texts."""
    box = page.locator(".c3w canvas").bounding_box()
    for j in range(2, 14):
        for i in range(2, 22):
            page.mouse.move(box["x"] + box["width"] * i / 24, box["y"] + box["height"] * j / 16)
            shown = page.evaluate("() => [...document.querySelectorAll('.c3t.v .tv')].map(e => e.textContent)")
            if shown:
                return shown
    raise AssertionError("no point shows a tooltip")


# A point's tooltip reads its value: three decimals where they show it (and
# for zero), else the value's shortest exact text (3e-9 read "0.000").
@pytest.mark.parametrize("case, three_decimals", [("plain", True), ("tiny", False)])
def test_tooltip_reads_the_points_value(scene, case, three_decimals):
    html, page = scene("line_3d", "basic", case)
    shown = hover_a_point(page)
    assert len(shown) == 3, shown
    for text, values in zip(shown, coordinates(html)):
        got = float(text)
        assert any(abs(got - v) <= (5e-4 if three_decimals else 1e-12 * abs(v)) for v in values), (shown, values)
        if got != 0:
            assert bool(re.fullmatch(r"-?\d+\.\d{3}", text)) == three_decimals, shown
    assert any(float(text) != 0 for text in shown), shown
