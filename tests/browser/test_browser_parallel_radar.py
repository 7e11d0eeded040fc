"""Parallel coordinates, parallel categories and radars in a real browser:
the tooltips of a line (its hover slot, else its label), a lineage stem, a
chronicle item, a flow ribbon, a radar group, a band and a petal; a legend
click that hides a row; and a look at every variant and the deluxe page."""
import json

import pytest

import tarnwick
from browser_pages import build, point, tip

CARS = {"axes": ["Speed", "Power", "Range", "Cost"], "series": [[80, 65, 70, 40], [60, 80, 55, 60], [40, 70, 90, 75]],
        "series_names": ["A", "B", "C"]}
PLAYERS = {"axes": ["Pace", "Shooting", "Passing", "Dribbling", "Defending"],
           "series": [[88, 79, 72, 85, 40], [65, 60, 84, 78, 80]], "series_names": ["Winger", "Midfielder"]}


def demo(family, variant):
    kwargs = json.loads(tarnwick._params_json(family))[variant]
    return {**eval(f"dict({kwargs})", {"__builtins__": {"dict": dict}}), "variant": variant}


def hover_at(page, selector, along=False):
    page.mouse.move(*point(page, selector, along))
    page.wait_for_selector("#tw-tip.tw-vis")


# In the variants with dots, dot k of row r carries data-idx r * axes + k, so
# a label fallback for line i > 0 finds an earlier dot with the same index
# first; the first row's line comes before every dot.
@pytest.mark.parametrize("variant,row,name", [("basic", 0, "A"), ("smooth", 0, "A"), ("density", 1, "B"),
                                              ("arc", 1, "B"), ("ribbon", 1, "B")])
def test_a_line_shows_its_slot_or_else_its_label(chart, variant, row, name):
    page = chart.open(build("build_parallel", {**CARS, "variant": variant}))
    hover_at(page, f'[data-idx="{row}"][data-lbl]', along=True)
    assert tip(page) == (name, [])
    slots = [{"title": "first row", "kv": [["k", "0"]]}, {"title": "second row", "kv": [["k", "1"]]}]
    page = chart.open(build("build_parallel", {**CARS, "variant": variant, "hover_json": json.dumps(slots)}),
                      name="slots.html")
    hover_at(page, '[data-idx="1"][data-lbl]', along=True)
    assert tip(page) == ("second row", [["k", "1"]])


def test_a_lineage_stem_shows_the_peak(chart):
    page = chart.open(build("build_parallel", demo("parallel", "lineage")))
    hover_at(page, 'line[data-idx="0"]', along=True)
    assert tip(page) == ("Art Nouveau", [["Peak decade", "1890"], ["Peak activity", "55"], ["Buildup", "1 decades"]])


def test_a_chronicle_item_shows_its_year_and_category(chart):
    page = chart.open(build("build_parallel", demo("parallel", "chronicle")))
    hover_at(page, 'path[data-idx="127"]', along=True)
    title, rows = tip(page)
    assert rows == [["Year", "2009"], ["Category", title]]


def test_a_flow_ribbon_shows_its_count(chart):
    page = chart.open(build("build_parcats", demo("parcats", "basic")))
    hover_at(page, 'path[data-idx="0"]')
    assert tip(page) == ("Point 1", [["Valeur", "2.00"]])


@pytest.mark.parametrize("variant", ["basic", "filled", "stacked", "band"])
def test_a_radar_group_shows_its_slot(chart, variant):
    slots = [{"title": "first", "kv": [["k", "0"]]}, {"title": "second", "kv": [["k", "1"]]}]
    request = {**PLAYERS, "variant": variant, "hover_json": json.dumps(slots)}
    if variant == "band":
        request.update(series=PLAYERS["series"] * 2, series_names=["W low", "W high", "M low", "M high"])
    page = chart.open(build("build_radar_chart", request))
    hover_at(page, 'g[data-idx="1"] > *')
    assert tip(page) == ("second", [["k", "1"]])


def test_a_band_without_slots_shows_its_name(chart):
    page = chart.open(build("build_radar_chart", demo("radar", "band")))
    hover_at(page, 'g[data-idx="0"] > path')
    assert tip(page) == ("Sales", [])


def test_a_petal_shows_its_axis_series_and_value(chart):
    page = chart.open(build("build_radar_chart", {**PLAYERS, "variant": "petal"}))
    # The second series has the larger total and is drawn first; the first
    # series' petals lie on top and keep their slots 0 to 4.
    hover_at(page, 'path[data-idx="1"]')
    assert tip(page) == ("Shooting", [["Winger", "79.00"]])


@pytest.mark.parametrize("name,request_,row", [
    ("build_parallel", CARS, 'polyline[data-series="0"]'),
    ("build_parallel", {**CARS, "variant": "categorical"}, 'polyline[data-series="0"]'),
    ("build_radar_chart", PLAYERS, 'g[data-idx="0"]'),
])
def test_a_legend_click_hides_its_row(chart, name, request_, row):
    page = chart.open(build(name, request_))
    shown = f"() => getComputedStyle(document.querySelector('{row}')).display !== 'none'"
    assert page.evaluate(shown)
    page.locator('svg g[data-legend][data-series="0"]').click()
    page.wait_for_function(f"() => !({shown})()")
    page.locator('svg g[data-legend][data-series="0"]').click()
    page.wait_for_function(shown)


SHOTS = ([("parallel", v) for v in ("basic", "smooth", "categorical", "highlight", "density", "arc", "ribbon",
                                    "lineage", "chronicle")]
         + [("parcats", v) for v in ("basic", "highlight")]
         + [("radar", v) for v in ("basic", "lines", "filled", "markers", "dashed", "stacked", "polar_bar", "band",
                                   "petal")])


@pytest.mark.parametrize("family,variant", SHOTS)
def test_screenshot_every_variant(chart, artifacts, family, variant):
    request = {**demo(family, variant), "title": f"{family} {variant}"}
    if variant == "categorical":
        request["category_indices"] = [0, 1, 0]
    name = {"parallel": "build_parallel", "parcats": "build_parcats", "radar": "build_radar_chart"}[family]
    page = chart.open(build(name, request))
    chart.settle()
    page.locator("svg[role=group]").screenshot(path=str(artifacts / f"{family}_{variant}.png"))


def test_screenshot_the_deluxe_page(chart, artifacts):
    page = chart.open(build("build_parallel", {**demo("parallel", "basic"), "theme": "deluxe", "title": "Deluxe"}))
    chart.settle()
    page.locator("svg[role=group]").screenshot(path=str(artifacts / "parallel_deluxe.png"))


def test_the_deluxe_page_glows_through_one_filter_on_all_its_marks(chart, tmp_path):
    page = chart.open(build("build_parallel", {**CARS, "theme": "deluxe", "title": "Deluxe"}))
    filters = page.evaluate("""() => {
        const group = document.querySelector('svg g[data-tw-marks]');
        return [getComputedStyle(group).filter,
                [...new Set([...group.querySelectorAll('[data-idx]')].map(e => getComputedStyle(e).filter))],
                group.querySelectorAll('polyline[data-idx]').length, group.querySelectorAll('circle[data-idx]').length];
    }""")
    group, marks, lines, dots = filters
    assert group.startswith('url("#deluxe-p') and "drop-shadow" in group
    assert (marks, lines, dots) == (["none"], 6, 12)
    # The glow shows around a line: row C runs along the top from "Range" to
    # "Cost"; beside it the card is lit, far from every line it is not.
    svg = page.locator("svg[role=group]")
    svg.screenshot(path=str(tmp_path / "deluxe.png"))
    import cairocffi
    surface = cairocffi.ImageSurface.create_from_png(str(tmp_path / "deluxe.png"))
    stride, data = surface.get_stride(), bytes(surface.get_data())

    def light(x, y):
        b, g, r = data[y * stride + 4 * x: y * stride + 4 * x + 3]
        return r + g + b

    card = light(960, 300)
    assert min(light(716, 44 + k) for k in range(3, 11)) > card + 6  # without the glow: the card itself
    # Its lines still answer the pointer with their tooltip.
    hover_at(page, 'polyline[data-idx="2"][data-lbl]', along=True)
    assert tip(page)[0]
