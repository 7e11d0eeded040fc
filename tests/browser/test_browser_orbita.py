"""Orbit charts in a real browser: a point shows its hover slot, or "Point k+1"
past the slots; a screenshot of every variant."""
import json

import pytest

import tarnwick
from browser_pages import build, point, tip

DATA = {"series_names": ["2021", "2022"], "labels": ["Q1", "Q2", "Q3"], "matrix": [[1, 2, 3], [3, 1, 2]],
        "hover_json": json.dumps([{"title": "2021 Q1", "kv": [["Sales", "1"]]}])}


@pytest.mark.parametrize("variant", ["classic", "bubble", "trail", "glow", "minimal", "delta"])
def test_points_show_their_slot_or_point(chart, artifacts, variant):
    page = chart.open(build("build_orbita", {**DATA, "variant": variant}))
    for idx, want in ((0, ("2021 Q1", [["Sales", "1"]])), (4, ("Point 5", []))):
        page.mouse.move(0, 0)
        page.mouse.move(*point(page, f'circle[data-idx="{idx}"]'))
        page.wait_for_selector("#tw-tip.tw-vis")
        assert tip(page) == want
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('orbita', variant))})")
    demo = chart.open(tarnwick._tarn_call_fast("orbita", f"Orbit: {variant}", **kwargs))
    chart.settle()
    demo.screenshot(path=str(artifacts / f"orbita_{variant}_demo.png"))
