"""Web plots in a real browser: a scatter marker and a radial point show their
cards (group chip, meter rows of the point's widths, the scatter's median
line) laid out by the picture's style block; a screenshot of every variant."""
import json

import pytest

import tarnwick
from browser_pages import build, point

DATA = {"x": [12, 25, 40, 55, 70, 85], "y": [18, 42, 28, 55, 38, 72], "labels": list("ABCDEF"),
        "categories": ["G1", "G1", "north_east", "north_east", "<G3>", "<G3>"], "sizes": [1, 2, 3, 4, 5, 6],
        "width": 1000, "height": 560}

# What the card of point D shows: chip text, colour, and the meter rows.
CARD_OF_D = """() => {
  const tip = document.querySelector('#tw-tip');
  const chip = tip.querySelector('.pw-ap');
  const rows = [...tip.querySelectorAll('.pw-mr')].map(r => [
    [...r.querySelectorAll('.pw-ml span')].map(s => s.textContent),
    r.querySelector('.pw-mb').style.width,
    getComputedStyle(r.querySelector('.pw-mb')).height,
    getComputedStyle(r.querySelector('.pw-ml')).display]);
  const ratio = tip.querySelector('.pw-rt');
  return {chip: chip.textContent, chipShown: getComputedStyle(chip).textTransform,
          chipColour: getComputedStyle(chip).color, chipDisplay: getComputedStyle(chip).display,
          rows, ratio: ratio ? ratio.textContent : null};
}"""


@pytest.mark.parametrize("variant,ratio", [("scatter", "x1.0 vs mediane"), ("radial", None)])
def test_point_shows_its_card(chart, artifacts, variant, ratio):
    page = chart.open(build("build_plot_web", {**DATA, "variant": variant}))
    page.mouse.move(0, 0)
    page.mouse.move(*point(page, 'circle[data-idx="3"]'))
    page.wait_for_selector("#tw-tip.tw-vis .pw-ap")
    card = page.evaluate(CARD_OF_D)
    assert card["chip"] == "north east" and card["chipShown"] == "uppercase"
    assert card["chipColour"] == "rgb(239, 85, 59)" and card["chipDisplay"] == "inline-block"
    assert card["rows"] == [[["X", "55.0"], "58%", "6px", "flex"], [["Y", "55.0"], "68%", "6px", "flex"],
                            [["Taille", "4.00"], "60%", "6px", "flex"]]
    assert card["ratio"] == ratio
    assert page.text_content("#tw-tip .tw-head span") == "D"
    page.screenshot(path=str(artifacts / f"plot_web_{variant}_card.png"))

    page.mouse.move(0, 0)
    page.mouse.move(*point(page, 'circle[data-idx="4"]'))
    page.wait_for_selector("#tw-tip.tw-vis .pw-ap")
    assert page.text_content("#tw-tip .pw-ap") == "<G3>"  # escaped in the card, shown as text


@pytest.mark.parametrize("variant", ["scatter", "radial"])
def test_demo_screenshot(chart, artifacts, variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('plot_web', variant))})")
    chart.page.set_viewport_size({"width": 1560, "height": 760})  # the picture is 1440 pixels wide
    demo = chart.open(tarnwick._tarn_call_fast("plot_web", f"Web plot: {variant}", **kwargs))
    chart.settle()
    assert demo.locator("circle[data-idx]").count() == len(kwargs["x"])
    demo.screenshot(path=str(artifacts / f"plot_web_{variant}_demo.png"), full_page=True)
