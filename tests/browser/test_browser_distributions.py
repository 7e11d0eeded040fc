"""Box plots and violins in a real browser: the tooltip the page script
builds from a mark's data attributes, and legend entries hiding a category."""
import pytest

from browser_pages import build, hover, tip

GROUPS = {"labels": ["North", "North", "North", "North", "North", "South", "South", "South", "South"],
          "values": [1, 2, 3, 4, 100, 5, 6, 7, 9]}


@pytest.mark.parametrize("name,request_,selector,title,rows", [
    ("build_boxplot", GROUPS, 'rect[data-idx="0"]', "North",
     [["median", "3.00"], ["q1", "2.00"], ["q3", "4.00"], ["min", "1.00"], ["max", "4.00"], ["mean", "22.00"],
      ["n", "5"], ["outliers", "1"]]),
    ("build_boxplot", {**GROUPS, "variant": "notched"}, 'polygon[data-idx="1"]', "South",
     [["median", "6.50"], ["q1", "5.75"], ["q3", "7.50"], ["n", "4"]]),
    ("build_boxplot", {**GROUPS, "variant": "boxen"}, 'rect[data-idx="1"]', "South",
     [["quantile", "50.00"], ["lowerval", "6.50"], ["upperval", "6.50"]]),
    ("build_violin", {**GROUPS, "variant": "mean"}, 'path[data-idx="1"]', "South",
     [["mean", "6.75"], ["median", "6.50"], ["q1", "5.75"], ["q3", "7.50"], ["n", "4.00"]]),
    ("build_violin", {**GROUPS, "variant": "basic"}, 'path[data-idx="0"]', "North",
     [["median", "3.00"], ["q1", "2.00"], ["q3", "4.00"], ["mean", "22.00"], ["n", "5.00"]]),
    ("build_violin", {**GROUPS, "variant": "horizontal"}, 'path[data-idx="0"]', "North", []),
    ("build_boxplot", {**GROUPS, "variant": "strip"}, 'circle[data-idx="1"]', "South", [["Valeur", "5.00"]]),
])
def test_hovering_a_mark_shows_its_attributes(chart, artifacts, name, request_, selector, title, rows):
    page = chart.open(build(name, request_))
    hover(page, page.locator(selector).last)
    assert tip(page) == (title, rows)
    chart.settle()
    variant = request_.get("variant", "default")
    page.screenshot(path=str(artifacts / f"{name}_{variant}_tooltip.png"))


@pytest.mark.parametrize("name,variant", [
    ("build_boxplot", "basic"), ("build_boxplot", "swarm"), ("build_boxplot", "lv"),
    ("build_boxplot", "horizontal"), ("build_violin", "box"), ("build_violin", "split"),
    ("build_violin", "horizontal"),
])
def test_a_legend_entry_hides_its_category(chart, name, variant):
    page = chart.open(build(name, {**GROUPS, "variant": variant}))
    group = page.locator('svg g[data-series="1"]:not([data-legend])')
    assert group.count() == 1 and group.is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg g[data-series=\"1\"]:not([data-legend])')).display === 'none'")
    assert page.locator('svg g[data-series="0"]:not([data-legend])').is_visible()
    page.locator('svg g[data-legend][data-series="1"]').click()
    page.wait_for_function(
        "() => getComputedStyle(document.querySelector('svg g[data-series=\"1\"]:not([data-legend])')).display !== 'none'")
