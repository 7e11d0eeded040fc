"""Grouped, stacked, proportional and radial bar pages in a real browser:
every variant drawn and photographed, a mark's tooltip on hover (the
request's slots where the page carries them, the mark's own label and value
otherwise, the hedgehog's "Delta" rows), a legend click hiding one series of
the grouped, stacked and per-cent pages (the builder's legend and the legend
method alike), and the per-cent page turned on its side still answering the
pointer."""
import json

import pytest
import tarnwick

from browser_pages import build, hover, tip

SERIES = {"labels": ["Q1", "Q2", "Q3"], "series": [[3, 5, 2], [4, 1, 3], [2, 2, 2]],
          "series_names": ["North", "South", "West"], "offset_groups": ["a", "a", "b"],
          "super_categories": ["H1", "H1", "H2"], "widths": [2, 1, 1]}
RADIAL = {"labels": ["Oslo", "Rome", "Lima", "Kyiv", "Baku", "Doha", "Riga", "Suva"],
          "values": [12, -4, 9, 15, 6, -2, 11, 8], "color_groups": ["x", "x", "x", "y", "y", "y", "z", "z"],
          "offset_groups": ["N", "S", "S", "N", "E", "E", "N", "S"], "super_categories": ["a", "a", "b", "b", "b", "c",
                                                                                          "c", "c"]}
SLOTS = json.dumps([{"title": "First mark", "kv": [["Note", "slot"]]}])

# variant, data, the first mark, its tooltip without slots (title and rows),
# whether the page carries the request's slots.
MARKS = [
    ("grouped", SERIES, 'rect[data-idx="0"]', ("North \u2014 Q1", [["Valeur", "3"]]), True),
    ("stacked", SERIES, 'rect[data-idx="0"]', ("North \u2014 Q1", [["Valeur", "3"]]), True),
    ("relative", SERIES, 'rect[data-idx="0"]', ("North \u2014 Q1", [["Valeur", "33"]]), True),
    ("grouped_stacked", SERIES, 'rect[data-idx="0"]', ("North \u2014 Q1", [["Valeur", "3"]]), True),
    ("marimekko", SERIES, 'rect[data-idx="0"]', ("North", [["Valeur", "3"]]), False),
    ("multicategory", SERIES, 'rect[data-idx="0"]', ("North", [["Valeur", "3"]]), False),
    ("circular", RADIAL, 'line[data-idx="0"]', ("Oslo", [["Valeur", "12"]]), True),
    ("circular_grouped", RADIAL, 'line[data-idx="0"]', ("Oslo", [["Valeur", "12"]]), True),
    ("spiral", RADIAL, 'path[data-idx="3"]', ("Kyiv", [["Valeur", "15"]]), True),
    ("radial_flow", RADIAL, 'path[data-idx="0"]', ("Oslo", [["Valeur", "12"]]), True),
]


def show(page, selector):
    hover(page, page.locator(selector))
    return tip(page)


@pytest.mark.parametrize("variant,data,selector,fallback,slots", MARKS, ids=[m[0] for m in MARKS])
def test_every_variant_draws_and_hovers(chart, artifacts, variant, data, selector, fallback, slots):
    page = chart.open(build("build_bar", {**data, "variant": variant, "title": variant.replace("_", " ").title(),
                                          "show_values": True, "gridlines": True, "legend_position": "right"}))
    page.screenshot(path=str(artifacts / f"bar_{variant}.png"))
    assert show(page, selector) == fallback
    page = chart.open(build("build_bar", {**data, "variant": variant, "hover_json": SLOTS}), f"{variant}_slots.html")
    expected = ("First mark", [["Note", "slot"]]) if slots else fallback
    first = selector.replace('data-idx="3"', 'data-idx="0"')
    if slots or first == selector:
        assert show(page, first) == expected


def test_hedgehog_shows_its_own_rows(chart, artifacts):
    page = chart.open(build("build_bar", {**RADIAL, "variant": "hedgehog", "title": "Hedgehog", "hover_json": SLOTS}))
    page.screenshot(path=str(artifacts / "bar_hedgehog.png"))
    # The curves are faint strokes 1.1 pixels wide: point at a whole pixel on one.
    x, y = page.evaluate("""el => {
        const m = el.getScreenCTM(), n = el.getTotalLength();
        for (let k = 1; k < 200; k++) {
            const p = el.getPointAtLength(n * k / 200), x = Math.round(p.x * m.a + p.y * m.c + m.e),
                  y = Math.round(p.x * m.b + p.y * m.d + m.f);
            if (document.elementsFromPoint(x, y)[0] === el) return [x, y];
        }
        return null;
    }""", page.locator('path[data-idx="3"]').element_handle())
    page.mouse.move(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == ("Kyiv", [["Delta", "15.0"]])


@pytest.mark.parametrize("name", ["build_grouped_bar", "build_stacked_bar"])
def test_builder_pages(chart, artifacts, name):
    page = chart.open(build(name, {"labels": SERIES["labels"], "values": [3, 5, 2, 4, 1, 3, 2, 2, 2],
                                   "series_names": SERIES["series_names"], "title": name, "show_values": True}))
    page.screenshot(path=str(artifacts / f"{name}.png"))
    assert show(page, 'rect[data-idx="1"]') == ("South \u2014 Q1", [["Valeur", "4"]])


def geometry(page, series):
    return page.eval_on_selector_all(
        f'svg rect[data-idx][data-series="{series}"]',
        "rs => rs.map(r => [getComputedStyle(r).display, ...['x','y','width','height'].map(a => r.getAttribute(a))])")


@pytest.mark.parametrize("variant", ["grouped", "stacked", "relative"])
def test_a_legend_click_hides_one_series(chart, artifacts, variant):
    page = chart.open(build("build_bar", {**SERIES, "variant": variant, "legend_position": "right"}))
    kept = geometry(page, 0)
    page.locator(".tw-leg-grp g[data-leg-se] .tw-leg-sw").nth(1).click()
    page.wait_for_function("() => [...document.querySelectorAll('svg rect[data-series=\"1\"][data-idx]')]"
                           ".every(r => getComputedStyle(r).display === 'none')")
    chart.settle()
    page.screenshot(path=str(artifacts / f"bar_{variant}_legend.png"))
    # The other series stay where they were: the bars keep their categories.
    assert geometry(page, 0) == kept
    assert all(g[0] != "none" for g in geometry(page, 2))
    # A second click shows the series again.
    page.locator(".tw-leg-grp g[data-leg-se] .tw-leg-sw").nth(1).click()
    page.wait_for_function("() => [...document.querySelectorAll('svg rect[data-series=\"1\"][data-idx]')]"
                           ".every(r => getComputedStyle(r).display !== 'none')")


def test_relative_page_turned_on_its_side_still_hovers(chart, artifacts):
    page = chart.open(build("build_bar", {**SERIES, "variant": "relative", "orientation": "h", "hover_json": SLOTS}))
    assert page.locator(".tw-rot-wrap, [class*='tw-rot']").count() >= 1
    page.screenshot(path=str(artifacts / "bar_relative_horizontal.png"))
    assert show(page, 'rect[data-idx="0"]') == ("First mark", [["Note", "slot"]])
    assert show(page, 'rect[data-idx="4"]') == ("South \u2014 Q2", [["Valeur", "12"]])


# ---- the legend method on pages of several series -------------------------

def series_page(variant, count):
    names = [f"answer {k + 1}" for k in range(count)]
    return build("build_bar", {"labels": ["q1", "q2", "q3"], "variant": variant, "series_names": names,
                               "series": [[k + 1, 2, 3] for k in range(count)]})


def entries(page):
    return page.eval_on_selector_all(".tw-leg-grp g[data-leg-se]", "gs => gs.map(g => g.textContent)")


def shown_series(page):
    """The series of the bars the reader still sees, in page order."""
    return page.eval_on_selector_all(
        "svg rect[data-idx][data-series]",
        "rs => [...new Set(rs.filter(r => getComputedStyle(r).display !== 'none').map(r => r.dataset.series))]")


@pytest.mark.parametrize("variant", ["stacked", "grouped", "relative"])
@pytest.mark.parametrize("count", [3, 12])
@pytest.mark.parametrize("where", ["right", "left", "top", "bottom"])
def test_the_legend_method_names_each_series_once(chart, artifacts, variant, count, where):
    # Asked for twice: the second legend takes the first one's place.
    page = chart.open(str(tarnwick.Chart(series_page(variant, count)).legend(where).legend(where)))
    names = [f"answer {k + 1}" for k in range(count)]
    assert entries(page) == names
    if count == 3 and where == "right":
        chart.settle()
        page.screenshot(path=str(artifacts / f"bar_{variant}_legend_method.png"))
    # A click hides the whole series, in every category; the others stay.
    page.locator(".tw-leg-grp g[data-leg-se]").nth(1).click()
    page.wait_for_function("() => [...document.querySelectorAll('svg rect[data-idx][data-series=\"1\"]')]"
                           ".every(r => getComputedStyle(r).display === 'none')")
    assert shown_series(page) == [str(k) for k in range(count) if k != 1]
    page.locator(".tw-leg-grp g[data-leg-se]").nth(1).click()
    page.wait_for_function("() => [...document.querySelectorAll('svg rect[data-idx][data-series=\"1\"]')]"
                           ".every(r => getComputedStyle(r).display !== 'none')")


@pytest.mark.parametrize("variant", ["stacked", "grouped", "relative"])
def test_the_legend_method_on_one_series_keeps_the_page(chart, variant):
    # One series over three categories names no series: the page stays as
    # drawn, as it did before the builders named their series.
    built = series_page(variant, 1)
    page = chart.open(str(tarnwick.Chart(built).legend("right").legend("right")))
    assert entries(page) == []
    before = chart.open(built, "plain.html").evaluate("() => document.querySelector('svg').getAttribute('viewBox')")
    page = chart.open(str(tarnwick.Chart(built).legend("bottom")), "again.html")
    assert page.evaluate("() => document.querySelector('svg').getAttribute('viewBox')") == before
