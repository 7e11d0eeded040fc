"""Scatter-plot matrices of many dimensions as a person sees them: names too
crowded for their cells written every k-th, none over another, and a matrix
of more dots than a browser lays out in time drawn with a path a cell, each
dot still where its circle stood."""
import pytest

from browser_pages import build

# Every name's box as drawn: the column headings and the names on the diagonal.
NAME_BOXES = """() => [...document.querySelectorAll('svg text')].filter(t => !t.classList.contains('tw-ttl'))
  .map(t => { const r = t.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })"""


def matrix(dims, rows):
    return {"title": "Many", "axes": [f"Dimension {d:03d}" for d in range(dims)],
            "series": [[float((r * (d + 3)) % 17 - 5) for d in range(dims)] for r in range(rows)],
            "width": 700, "height": 700}


@pytest.mark.parametrize("dims", [20, 120])
def test_crowded_names_stand_apart(chart, dims):
    # 120 dimensions on 700 px: cells of 5.35 px, where every first letter
    # stood on the next one's.
    page = chart.open(build("build_splom", matrix(dims, 3)))
    boxes = page.evaluate(NAME_BOXES)
    assert len(boxes) >= 20
    over = [(a, b) for k, a in enumerate(boxes) for b in boxes[k + 1:]
            if min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5]
    assert over == []


def test_a_matrix_of_many_dots_draws_them_where_the_circles_stood(chart):
    # 40 dimensions of 140 rows (218,400 dots): a path a cell, whose first
    # circle covers the place of the first dot of the same matrix drawn with
    # circles (30 rows).
    many, few = matrix(40, 140), matrix(40, 140)
    few["series"] = few["series"][:30]
    page = chart.open(build("build_splom", many))
    assert page.locator("svg circle").count() == 0
    assert page.locator('svg path[fill-opacity="0.55"]').count() == 40 * 39
    first_path = page.evaluate("""() => { const p = document.querySelector('svg path[fill-opacity="0.55"]');
      const m = p.getAttribute('d').match(/^M([-\\d.]+) ([-\\d.]+)a([\\d.]+)/);
      return [parseFloat(m[1]) + parseFloat(m[3]), parseFloat(m[2]), p.isPointInFill(
        new DOMPoint(parseFloat(m[1]) + parseFloat(m[3]), parseFloat(m[2])))]; }""")
    page = chart.open(build("build_splom", few))
    circle = page.evaluate("""() => { const c = document.querySelector('svg circle');
      return [parseFloat(c.getAttribute('cx')), parseFloat(c.getAttribute('cy'))]; }""")
    assert first_path[2] is True
    assert first_path[:2] == pytest.approx(circle, abs=0.01)
