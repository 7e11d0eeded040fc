"""The chart page script in a real browser: tooltips, navigation between
marks under the pointer, keyboard focus, box selection, double-click zoom,
legend toggling with the value-axis rescale, and several charts per document."""
import json
import re

import pytest

from browser_pages import after_frames, build, builder_legend, centre, hover

BARS = {"title": "Quarterly", "labels": ["Q1", "Q2", "Q3"], "values": [12.6, 5, 8]}
# Two series (a and c in one, b in the other) with a legend.
GROUPED = {"labels": ["a", "b", "c"], "values": [1, 2, 3], "color_groups": ["x", "y", "x"],
           "legend_position": "right"}


def bar(page, idx):
    return page.locator(f'svg rect[data-idx="{idx}"]').first


def tip_rows(page):
    return page.eval_on_selector_all(
        "#tw-tip .tw-row",
        "rows => rows.map(r => [r.querySelector('.tw-key').textContent, r.querySelector('.tw-val').textContent])",
    )


def tip_title(page):
    return page.text_content("#tw-tip .tw-head span")


def tip_visible(page):
    return page.evaluate("() => document.getElementById('tw-tip').classList.contains('tw-vis')")


def view_box(page, n=0):
    return page.evaluate(f"() => document.querySelectorAll('svg')[{n}].getAttribute('viewBox')")


def displayed(page, idx):
    return page.evaluate(
        f"() => getComputedStyle(document.querySelector('svg rect[data-idx=\"{idx}\"]')).display !== 'none'")


def wait_view_box(page, expected):
    page.wait_for_function(f"() => document.querySelector('svg').getAttribute('viewBox') === '{expected}'")


# ---- tooltips -------------------------------------------------------------

def test_hovering_a_bar_shows_its_card(chart, artifacts):
    page = chart.open(build("build_bar", BARS))
    hover(page, bar(page, 0))
    assert tip_title(page) == "Q1"
    assert tip_rows(page) == [["Valeur", "13"]]
    chart.settle()
    page.screenshot(path=str(artifacts / "bar_tooltip.png"))

    hover(page, bar(page, 2))
    assert tip_title(page) == "Q3"
    assert tip_rows(page) == [["Valeur", "8"]]

    # Leaving the chart hides the card.
    page.mouse.move(2, 2)
    page.wait_for_function("() => !document.getElementById('tw-tip').classList.contains('tw-vis')")


def test_hover_texts_are_shown_as_text_and_html_as_markup(chart):
    slots = [{"title": "<img src=x onerror=alert(1)>", "kv": [["k&", "<b>v</b>"]], "html": "<i>rich</i>"}]
    page = chart.open(build("build_bar", {**BARS, "hover_json": json.dumps(slots)}))
    hover(page, bar(page, 0))
    assert tip_title(page) == "<img src=x onerror=alert(1)>"
    assert tip_rows(page) == [["k&", "<b>v</b>"]]
    assert page.locator("#tw-tip .tw-head img, #tw-tip .tw-body b").count() == 0
    assert page.text_content("#tw-tip .tw-html i") == "rich"
    # Bars past the hover data fall back to their attributes.
    hover(page, bar(page, 1))
    assert tip_title(page) == "Q2" and tip_rows(page) == [["Valeur", "5"]]
    assert chart.dialogs == []


# Marks of other families, made by rewriting the first bar's data attributes.
@pytest.mark.parametrize(
    "attrs,title,rows",
    [
        ('data-v="0.5" data-r="A" data-c="B"', "A \u00d7 B",
         [["Valeur", "0.500"], ["Ligne", "A"], ["Colonne", "B"]]),
        ('data-x="2" data-y="3.14159"', "Point 1", [["X", "2.00"], ["Valeur", "3.14"]]),
        ('data-x="May" data-y="oops" data-z="1.5"', "Point 1", [["X", "May"], ["Valeur", "NaN"], ["Z", "1.50"]]),
        ('data-lbl="Q1" data-v="12.6" data-kv-region="North"', "Q1", [["Valeur", "13"], ["region", "North"]]),
    ],
)
def test_cards_of_marks_without_hover_data(chart, attrs, title, rows):
    page_text = build("build_bar", BARS)
    page_text = re.sub(r'(<rect data-idx="0") data-series="\d+" data-v="[^"]*" data-lbl="[^"]*"',
                       lambda m: m.group(1) + " " + attrs, page_text, count=1)
    page = chart.open(page_text)
    hover(page, bar(page, 0))
    assert tip_title(page) == title
    assert tip_rows(page) == rows


def test_accessible_names_of_marks(chart):
    page_text = build("build_bar", BARS)
    page_text = page_text.replace('data-v="5.00" data-lbl="Q2"', "", 1)
    page = chart.open(page_text)
    names = page.eval_on_selector_all("svg [data-idx]", "ms => ms.map(m => [m.getAttribute('aria-label'), m.getAttribute('role'), m.getAttribute('tabindex')])")
    assert names == [["Q1 12.60", "img", "0"], ["Data point 2", "img", "-1"], ["Q3 8.00", "img", "-1"]]


def narrow_overlapping_bars():
    # 56 equal bars in a 28-pixel plot: bars 2k and 2k+1 share one pixel column.
    return build("build_bar", {"labels": [f"L{i}" for i in range(56)], "values": [5] * 56, "width": 100})


def test_two_marks_under_the_pointer_give_navigation(chart):
    page = chart.open(narrow_overlapping_bars())
    hover(page, bar(page, 0))
    assert page.text_content("#tw-tip .tw-nav-ctr") == "1 / 2"
    buttons = page.locator("#tw-tip .tw-nav-btn")
    assert "tw-nav-dis" in buttons.nth(0).get_attribute("class")
    assert "tw-nav-dis" not in buttons.nth(1).get_attribute("class")
    first = tip_title(page)

    # A click pins the card, so the pointer can reach its buttons.
    x, y = centre(bar(page, 0))
    page.mouse.click(x, y)
    page.click("#tw-tip .tw-nav-btn >> nth=1")
    assert page.text_content("#tw-tip .tw-nav-ctr") == "2 / 2"
    assert tip_title(page) != first and {first, tip_title(page)} == {"L0", "L1"}
    assert "tw-nav-dis" in page.locator("#tw-tip .tw-nav-btn").nth(1).get_attribute("class")

    page.keyboard.press("Escape")
    assert not tip_visible(page)


def test_click_pins_and_a_click_elsewhere_unpins(chart):
    page = chart.open(build("build_bar", BARS))
    x, y = centre(bar(page, 1))
    page.mouse.click(x, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    # Pinned: moving over another bar keeps the card.
    hx, hy = centre(bar(page, 2))
    page.mouse.move(hx, hy)
    page.wait_for_function("() => document.querySelector('svg rect[data-idx=\"2\"]').matches(':hover')")
    after_frames(page)
    assert tip_title(page) == "Q2"
    # A click on empty plot space unpins and hides it.
    page.mouse.click(x, 60)
    assert not tip_visible(page)


# ---- leaving the chart over the card ----------------------------------------

HEAT = {"title": "Sweep", "labels": ["a", "b", "c"], "col_labels": ["x", "y", "z", "w"],
        "matrix": [[1, 2, 3, 4], [4, 5, 6, 7], [7, 8, 9, 10]]}


def cell(page, idx):
    return page.locator(f'svg rect[data-idx="{idx}"]').first


def onto_card(page, where="centre"):
    """Moves the pointer in one step onto the card (its centre, or the point
    of a selector inside it), as a quick sweep overtakes the card."""
    target = page.locator("#tw-tip" if where == "centre" else f"#tw-tip {where}").first
    page.mouse.move(*centre(target))
    after_frames(page)


def pointer_on_card(page):
    """Whether the card takes the pointer at the centre of where it stands."""
    x, y = centre(page.locator("#tw-tip"))
    return page.evaluate("([x, y]) => document.getElementById('tw-tip').contains(document.elementFromPoint(x, y))",
                         [x, y])


def off_everything(page):
    """Moves the pointer from where it is straight to the page's bottom left
    corner, away from every chart and from the card, crossing no chart on
    the way."""
    page.mouse.move(3, 790)
    after_frames(page)


def test_leaving_the_chart_over_the_card_hides_it(chart, artifacts):
    page = chart.open(build("build_heatmap", HEAT))
    hover(page, cell(page, 11))
    assert tip_title(page) == "c \u00d7 w"
    onto_card(page)
    # The card lets the pointer through to what lies beneath it.
    assert not pointer_on_card(page)
    off_everything(page)
    assert not tip_visible(page)
    chart.settle()
    page.screenshot(path=str(artifacts / "heatmap_left_over_the_card.png"))

    # From the card back into the chart, hovering goes on.
    hover(page, cell(page, 11))
    onto_card(page)
    page.mouse.move(*centre(cell(page, 0)), steps=4)
    page.wait_for_function("() => document.querySelector('#tw-tip .tw-head span').textContent === 'a \u00d7 x'")
    assert tip_visible(page)


def test_moving_onto_the_card_keeps_its_buttons_usable(chart):
    page = chart.open(narrow_overlapping_bars())
    hover(page, bar(page, 0))
    first = tip_title(page)
    # A card that follows the pointer lets it through; pinned by a click, it
    # takes the pointer, and its buttons answer.
    page.mouse.click(*centre(bar(page, 0)))
    onto_card(page, ".tw-nav-btn >> nth=1")
    assert tip_visible(page)
    page.mouse.down()
    page.mouse.up()
    assert page.text_content("#tw-tip .tw-nav-ctr") == "2 / 2"
    assert tip_visible(page) and {first, tip_title(page)} == {"L0", "L1"}
    off_everything(page)
    assert tip_visible(page)
    page.keyboard.press("Escape")
    assert not tip_visible(page)


def test_a_pinned_card_stays_when_the_pointer_leaves_over_it(chart):
    page = chart.open(build("build_heatmap", HEAT))
    page.mouse.click(*centre(cell(page, 11)))
    page.wait_for_selector("#tw-tip.tw-vis")
    onto_card(page)
    off_everything(page)
    assert tip_visible(page) and tip_title(page) == "c \u00d7 w"


def small_bars(labels, values):
    return build("build_bar", {"labels": labels, "values": values, "width": 420, "height": 300})


def test_only_the_chart_that_filled_the_card_hides_it(chart):
    first = small_bars(["Q1", "Q2", "Q3"], [12.6, 5, 8])
    doc = first.replace("</body>", body_of(small_bars(["B1", "B2"], [3, 4])) + "</body>", 1)
    page = chart.open(doc)
    charts = page.locator("svg")
    one, two = charts.nth(0), charts.nth(1)
    page.mouse.click(*centre(one.locator('rect[data-idx="1"]')))
    page.wait_for_selector("#tw-tip.tw-vis")
    # The pointer crosses the second chart's empty corner and leaves it:
    # the first chart's pinned card stays.
    box = two.bounding_box()
    page.mouse.move(box["x"] + 6, box["y"] + 6, steps=4)
    after_frames(page)
    off_everything(page)
    assert tip_visible(page) and tip_title(page) == "Q2"

    # Hovering the second chart's bar hands the card over; leaving that chart
    # over the card hides it, and the first chart hovers again.
    hover(page, two.locator('rect[data-idx="1"]'))
    assert tip_title(page) == "B2"
    onto_card(page)
    off_everything(page)
    assert not tip_visible(page)
    hover(page, one.locator('rect[data-idx="2"]'))
    assert tip_title(page) == "Q3"


# ---- the card describes the mark under the pointer --------------------------

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
# Family, request, the marks in a row from left to right (selectors) and the
# card title of each.
ROWS = [
    ("bars", "build_bar", {"labels": MONTHS, "values": [3.2, 3.1, 3.0, 3.2, 2.9, 3.1, 3.3, 3.0, 3.1, 3.2, 2.8, 3.0]},
     [f'svg rect[data-idx="{i}"]' for i in range(12)], MONTHS),
    ("heatmap", "build_heatmap", {"labels": ["a", "b"], "col_labels": MONTHS, "matrix": [list(range(12))] * 2},
     [f'svg rect[data-idx="{i}"]' for i in range(12)], [f"a \u00d7 {m}" for m in MONTHS]),
]


@pytest.mark.parametrize("family,builder,request_,marks,titles", ROWS, ids=[r[0] for r in ROWS])
@pytest.mark.parametrize("steps", [1, 4])
def test_moving_to_the_next_mark_shows_its_card(chart, family, builder, request_, marks, titles, steps):
    page = chart.open(build(builder, request_))
    boxes = [page.locator(m).first.bounding_box() for m in marks]
    # One height through every mark of the row, low in the shortest.
    y = min(b["y"] + b["height"] for b in boxes) - 4
    page.mouse.move(boxes[0]["x"] + boxes[0]["width"] / 2, y)
    page.wait_for_selector("#tw-tip.tw-vis")
    seen = []
    for b in boxes[1:]:
        # The card stands right of the pointer, over the next mark: the move
        # ends on the mark below the card.
        page.mouse.move(b["x"] + b["width"] / 2, y, steps=steps)
        after_frames(page)
        seen.append(tip_title(page) if tip_visible(page) else None)
    assert seen == titles[1:]


def test_a_card_that_follows_the_pointer_lets_it_through(chart):
    page = chart.open(build("build_bar", BARS))
    hover(page, bar(page, 0))
    assert not pointer_on_card(page)
    # Pinned by a click, it takes the pointer, for its buttons; unpinned, it
    # lets it through again.
    page.mouse.click(*centre(bar(page, 0)))
    assert pointer_on_card(page)
    page.keyboard.press("Escape")
    hover(page, bar(page, 1))
    assert not pointer_on_card(page)


# ---- keyboard -------------------------------------------------------------

def test_keyboard_focus_moves_between_marks_and_escape_hides(chart):
    page = chart.open(build("build_bar", BARS))
    # The browser may stop on the picture itself before its first mark.
    for _ in range(3):
        page.keyboard.press("Tab")
        if page.evaluate("() => document.activeElement.hasAttribute('data-idx')"):
            break
    assert page.evaluate("() => document.activeElement.getAttribute('data-idx')") == "0"
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip_title(page) == "Q1"

    page.keyboard.press("ArrowRight")
    assert page.evaluate("() => document.activeElement.getAttribute('data-idx')") == "1"
    assert tip_title(page) == "Q2"
    assert bar(page, 0).get_attribute("tabindex") == "-1"
    assert bar(page, 1).get_attribute("tabindex") == "0"

    page.keyboard.press("ArrowLeft")
    page.keyboard.press("ArrowLeft")  # wraps around to the last bar
    assert page.evaluate("() => document.activeElement.getAttribute('data-idx')") == "2"
    page.keyboard.press("Home")
    assert page.evaluate("() => document.activeElement.getAttribute('data-idx')") == "0"
    page.keyboard.press("End")
    assert tip_title(page) == "Q3"

    page.keyboard.press("Escape")
    assert not tip_visible(page)


# ---- selection and zoom ---------------------------------------------------

def drag(page, x0, y0, x1, y1):
    page.mouse.move(x0, y0)
    page.mouse.down()
    page.mouse.move((x0 + x1) / 2, (y0 + y1) / 2, steps=4)
    page.mouse.move(x1, y1, steps=4)
    page.mouse.up()


def test_drag_selects_zooms_and_shows_statistics(chart):
    page_text = build("build_bar", BARS)
    # Give the first two bars positions so the panel has statistics to show.
    page_text = page_text.replace('<rect data-idx="0"', '<rect data-x="1" data-y="2" data-idx="0"', 1)
    page_text = page_text.replace('<rect data-idx="1"', '<rect data-x="3" data-y="4" data-idx="1"', 1)
    page = chart.open(page_text)
    before = view_box(page)
    b0, b1 = bar(page, 0).bounding_box(), bar(page, 1).bounding_box()
    drag(page, b0["x"] - 4, b0["y"] - 20, b1["x"] + b1["width"] + 4, b1["y"] + b1["height"] + 4)

    panel = page.locator(".tw-cpanel")
    panel.wait_for(state="visible")
    text = panel.text_content()
    assert text.startswith("2 pts")
    assert "x\u0304 2.00 \u00b11.00" in text and "y\u0304 3.00 \u00b11.00" in text
    page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"2\"]')).display === 'none'")
    assert bar(page, 0).evaluate("e => e.style.stroke") in ("#6366f1", "rgb(99, 102, 241)")
    page.wait_for_function(f"() => document.querySelector('svg').getAttribute('viewBox') !== '{before}'")
    chart.settle()
    assert view_box(page) != before

    page.click(".tw-cpanel .tw-cls-x")
    panel.wait_for(state="hidden")
    wait_view_box(page, before)
    assert displayed(page, 2)
    assert bar(page, 0).evaluate("e => e.style.stroke") == ""


def test_short_drag_is_a_click(chart):
    page = chart.open(build("build_bar", BARS))
    x, y = centre(bar(page, 2))
    drag(page, x, y, x + 5, y + 5)
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip_title(page) == "Q3"
    assert page.locator(".tw-cpanel").is_hidden()


def test_double_click_zooms_on_one_mark_and_undoes(chart):
    twelve = {"labels": [f"M{i}" for i in range(12)], "values": [1 + i % 4 for i in range(12)]}
    page = chart.open(build("build_bar", twelve))
    before = view_box(page)
    x, y = centre(bar(page, 5))
    page.mouse.dblclick(x, y)
    page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"0\"]')).display === 'none'")
    assert displayed(page, 5)
    chart.settle()
    zoomed = [float(v) for v in view_box(page).split()]
    assert zoomed[2] < 900 and zoomed[3] <= 480

    # Escape undoes the zoom and brings every mark back.
    page.keyboard.press("Escape")
    wait_view_box(page, before)
    assert displayed(page, 0) and displayed(page, 11)
    chart.settle()

    # So does a second double click anywhere on the chart.
    page.mouse.dblclick(x, y)
    page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"0\"]')).display === 'none'")
    chart.settle()
    page.mouse.dblclick(x, y - 5)
    wait_view_box(page, before)
    assert displayed(page, 0)


# ---- legend ---------------------------------------------------------------

def legend(page, series):
    return page.locator(f'svg [data-legend][data-series="{series}"]')


def geometry(page, idx):
    return page.evaluate(
        f"() => {{const r=document.querySelector('svg rect[data-idx=\"{idx}\"]');return [+r.getAttribute('y'), +r.getAttribute('height')];}}")


def test_legend_click_hides_a_series_and_rescales(chart):
    page = chart.open(builder_legend(build("build_bar", GROUPED)))
    legend(page, 0).click()
    assert legend(page, 0).get_attribute("data-hidden") == "1"
    page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"0\"]')).display === 'none'")
    assert not displayed(page, 2)
    # The remaining bar (value 2) now spans the whole plot height.
    assert geometry(page, 1) == [36, 396]
    labels = page.eval_on_selector_all("svg .tw-yt", "ts => ts.map(t => t.textContent)")
    assert labels == ["0.00", "0.40", "0.80", "1.20", "1.60", "2.00"]

    # Showing it again rescales over every series.
    legend(page, 0).click()
    assert legend(page, 0).get_attribute("data-hidden") is None
    assert displayed(page, 0) and displayed(page, 2)
    assert geometry(page, 1) == [168, 264]
    assert geometry(page, 2) == [36, 396]


def test_rescale_with_a_negative_minimum_hangs_bars_below_zero(chart):
    page = chart.open(builder_legend(build("build_bar", {**GROUPED, "values": [-2, 4, 3]})))
    legend(page, 1).click()
    # Values -2 and 3 remain: the zero line sits at 36 + round(0.6 * 396) = 274.
    assert geometry(page, 2) == [36, 238]
    assert geometry(page, 0) == [274, 158]


def test_legend_without_plot_rectangle_only_hides(chart):
    page_text = re.sub(r' data-tw="[^"]*"', "", builder_legend(build("build_bar", GROUPED)), count=1)
    page = chart.open(page_text)
    before = geometry(page, 1)
    legend(page, 0).click()
    page.wait_for_function("() => getComputedStyle(document.querySelector('svg rect[data-idx=\"0\"]')).display === 'none'")
    assert geometry(page, 1) == before


# ---- several charts, missing parts ------------------------------------------

def body_of(page_text):
    start = page_text.index('<div role="main">')
    return page_text[start:page_text.rindex("</body>")]


def test_two_charts_in_one_document_bind_separately(chart):
    first = build("build_bar", BARS)
    second = build("build_bar", {"labels": ["B1", "B2"], "values": [3, 4]})
    # A copy of the first page too: its script finds the copy's wrapper because
    # the first script has already taken the id off the original.
    doc = first.replace("</body>", body_of(second) + body_of(first) + "</body>", 1)
    page = chart.open(doc)
    assert page.locator("svg").count() == 3
    second_bar = page.locator("svg").nth(1).locator('rect[data-idx="1"]')
    hover(page, second_bar)
    assert tip_title(page) == "B2"
    hover(page, page.locator("svg").nth(0).locator('rect[data-idx="0"]'))
    assert tip_title(page) == "Q1"
    copy_bar = page.locator("svg").nth(2).locator('rect[data-idx="2"]')
    assert copy_bar.get_attribute("tabindex") == "-1"
    hover(page, copy_bar)
    assert tip_title(page) == "Q3"
    assert page.locator("#tw-tip").count() == 1


def test_page_without_optional_parts_raises_no_error(chart):
    page_text = builder_legend(build("build_bar", GROUPED))
    page_text = re.sub(r' data-tw="[^"]*"', "", page_text, count=1)
    page_text = page_text.replace('<div class="tw-sel-ov" style="display:none"></div><div class="tw-cpanel"></div>', "")
    page_text = re.sub(r'<g data-legend="1".*?</g>', "", page_text)
    page = chart.open(page_text)
    before = view_box(page)
    x, y = centre(bar(page, 1))
    hover(page, bar(page, 1))
    page.mouse.click(x, y)
    drag(page, 5, 5, x + 40, y + 40)
    page.mouse.dblclick(x, y)
    page.keyboard.press("Escape")
    # Every handler and animation the gestures started has run to its end.
    wait_view_box(page, before)
    chart.settle()
    after_frames(page)


def test_script_text_cannot_end_its_element_early():
    page_text = build("build_bar", BARS)
    body = page_text[page_text.index(";\n\n") + 3:]
    body = body[:body.index("})();</script>")]
    assert "</" not in body and "<!--" not in body
