"""Pages built around chart pages: a chart theme's filters and styles, and the
facet grid whose cells are chart pages embedded in frames."""
import pytest

from browser_pages import build

BARS = {"labels": ["Q1", "Q2", "Q3"], "values": [12.6, 5, 8]}


@pytest.mark.parametrize("theme", ["deluxe", "prism", "aurora", "inferno", "frost", "glow", "glass", "neon", "cosmic"])
def test_themed_bar_page_draws_its_filters(chart, artifacts, theme):
    page = chart.open(build("build_bar", {**BARS, "theme": theme}))
    wrapper_class = page.evaluate("() => document.querySelector('svg').parentElement.className")
    assert wrapper_class == f"tw-t-{theme}"
    # Both filters are defined in the chart and every bar is drawn through one.
    filters = page.eval_on_selector_all(
        f"svg defs filter[id^='{theme}-']", "fs => fs.map(f => [f.id, f.children.length])")
    assert [fid.endswith("-f") for fid, _ in filters] == [False, True]
    assert all(count > 0 for _, count in filters)
    bar_filter = page.evaluate("() => getComputedStyle(document.querySelector('svg rect[data-idx]')).filter")
    assert f"#{filters[1][0]}" in bar_filter
    # Hover still works on a themed page.
    box = page.locator('svg rect[data-idx="2"]').bounding_box()
    page.mouse.move(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)
    page.wait_for_selector("#tw-tip.tw-vis")
    if theme == "deluxe":
        chart.settle()
        page.screenshot(path=str(artifacts / "bar_deluxe.png"))


def test_facet_cells_are_interactive_chart_pages(chart, artifacts):
    request = {"family": "bar", "title": "Sales & costs", "facet_by": ["north", "south", "north"],
               "labels": ["a", "b", "c"], "values": [1, 2, 3], "cols": 2}
    page = chart.open(build("build_facet", request))
    assert page.title() == "Sales & costs"
    labels = page.eval_on_selector_all(".tw-facet-label", "ls => ls.map(l => l.textContent)")
    assert labels == ["north", "south"]
    frames = page.locator("iframe.tw-facet-frame")
    assert frames.count() == 2

    cell = page.frame_locator("iframe.tw-facet-frame").first
    cell.locator('svg rect[data-idx="1"]').wait_for()
    assert cell.locator("svg rect[data-idx]").count() == 2
    assert cell.locator("svg title").first.text_content() == "Sales & costs \u2014 north"
    cell.locator('svg rect[data-idx="1"]').hover()
    cell.locator("#tw-tip.tw-vis").wait_for()
    assert cell.locator("#tw-tip .tw-head span").text_content() == "c"
    page.screenshot(path=str(artifacts / "facet_bar.png"))
