"""Pulse charts in a real browser: a sector and a dot show their hover slot,
or "Point i+1" past the slots; a screenshot of every variant."""
import json

import pytest

import tarnwick
from browser_pages import build, point, tip

DATA = {"labels": ["Mon", "Tue", "Wed", "Thu"], "values": [3, 5, 2, 4],
        "hover_json": json.dumps([{"title": "Monday", "kv": [["Visits", "3"]]}, {"title": "Tuesday"}])}


@pytest.mark.parametrize("variant,selector", [
    ("radial", "path"), ("filled", "path"), ("outlined", "path"), ("dot", "circle"),
])
def test_marks_show_their_slot_or_point(chart, artifacts, variant, selector):
    page = chart.open(build("build_pulse", {**DATA, "variant": variant}))
    for idx, want in ((0, ("Monday", [["Visits", "3"]])), (3, ("Point 4", []))):
        page.mouse.move(0, 0)
        page.mouse.move(*point(page, f'{selector}[data-idx="{idx}"]', variant == "outlined"))
        page.wait_for_selector("#tw-tip.tw-vis")
        assert tip(page) == want
    chart.settle()
    page.screenshot(path=str(artifacts / f"pulse_{variant}_tooltip.png"))


@pytest.mark.parametrize("variant", ["radial", "wave", "dot", "filled", "outlined"])
def test_demo_of_every_variant(chart, artifacts, variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('pulse', variant))})")
    page = chart.open(tarnwick._tarn_call_fast("pulse", f"Pulse: {variant}", **kwargs))
    assert page.locator("svg text").count() >= 12
    chart.settle()
    page.screenshot(path=str(artifacts / f"pulse_{variant}_demo.png"))
