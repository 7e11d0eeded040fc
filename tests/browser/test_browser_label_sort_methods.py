"""Label offsets and rotations, hover slots, filter pills, bar sorting, tab
groups across charts in frames, and drawn bar heights, used in a real
browser as a person would."""
import json

import pytest

import tarnwick
from browser_pages import build, exporter_page, hover, picture

BARS = {"labels": ["A", "B", "C"], "values": [1, 3, 2], "title": "Sales"}
LINES = {"x_labels": ["Jan", "Feb", "Mar"], "series": [[12, 19, 15], [8, 14, 18]], "series_names": ["North", "South"],
         "variant": "multi"}


def bars(**extra):
    return tarnwick.Chart(build("bar", {**BARS, **extra}))


def lines():
    return tarnwick.Chart(build("line", LINES))


def attrs(page, selector, *names):
    return page.eval_on_selector_all(
        selector, "(els, names) => els.map(e => names.map(n => e.getAttribute(n)))", list(names))


def test_title_offsets_add_up(chart):
    page = chart.open(str(bars().title_offset(10, -5).shift_title(10, -5)))
    x, y = attrs(page, ".tw-ttl", "x", "y")[0]
    assert (float(x), float(y)) == (486, 14)


def test_legend_offset_gathers_the_items_or_moves_the_legend_group(chart):
    page = chart.open(str(lines().legend_offset(20, 0)))
    wrapper = page.evaluate("""() => {
        const items = document.querySelectorAll('svg g[data-legend]');
        const parents = new Set(Array.from(items, i => i.parentNode));
        const g = items[0].parentNode;
        return [items.length, parents.size, g.tagName, g.getAttribute('transform')];
    }""")
    assert wrapper == [2, 1, "g", "translate(20,0)"]
    # With the legend built as one group in the browser, that group moves.
    page = chart.open(str(lines().legend("bottom").move_legend(20, 0).move_legend(0, 5)), "grouped.html")
    assert attrs(page, ".tw-leg-grp", "transform") == [["translate(20,5)"]]
    assert page.locator(".tw-leg-grp text").count() == 2
    # An existing translation grows; what follows it stays.
    page.evaluate(r"""() => {
        const g = document.querySelector('.tw-leg-grp');
        g.setAttribute('transform', 'translate(600,40) scale(0.9)');
        window.__tw_leg_off__ = {dx: 20, dy: 0};
        const s = document.createElement('script');
        s.textContent = Array.from(document.scripts).find(x => x.text.includes('__tw_leg_off__={')).text
            .replace(/^window.__tw_leg_off__=\{[^}]*\};/, '');
        document.body.appendChild(s);
    }""")
    assert attrs(page, ".tw-leg-grp", "transform") == [["translate(620,40) scale(0.9)"]]


@pytest.mark.parametrize("degrees, anchor", [(45, "end"), (-30, "start")])
def test_x_tick_labels_turn_about_their_anchor(chart, degrees, anchor):
    page = chart.open(str(bars().rotate_x_labels(degrees)))
    for x, y, transform, got in attrs(page, ".tw-xt", "x", "y", "transform", "text-anchor"):
        assert transform == f"rotate({degrees},{x},{y})" and got == anchor
    page = chart.open(str(bars().rotate_x_labels(degrees).tilt_x(0)), "upright.html")
    assert {(t, a) for t, a in attrs(page, ".tw-xt", "transform", "text-anchor")} == {(None, "middle")}


def test_y_tick_labels(chart, artifacts):
    page = chart.open(str(bars().y_labels_rotation(0)))
    assert {a for (a,) in attrs(page, ".tw-yt", "text-anchor")} == {"end"}
    page = chart.open(str(bars().tilt_y(-90).x_label_angle(-45)), "turned.html")
    assert {a for (a,) in attrs(page, ".tw-yt", "text-anchor")} == {"middle"}
    page.screenshot(path=str(artifacts / "label_rotations.png"))


GIF = "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw=="


def test_hover_slots_show_the_shared_images(chart):
    slots = [{"title": "first", "image": GIF}, {"title": "<b>second</b>", "image": GIF}, {"title": "third"}]
    text = str(bars().hover_slots(json.dumps(slots)))
    assert f'var _hsImgs=["{GIF}"];' in text
    page = chart.open(text)
    hover(page, page.locator('svg rect[data-idx="1"]'))
    assert page.text_content("#tw-tip .tw-head span") == "<b>second</b>"
    assert page.eval_on_selector_all("#tw-tip img", "is => is.map(i => i.getAttribute('src'))") == [GIF]


PILLS = ".chart-container > div[style*='z-index:200'] > span"


def pills(page):
    """Each pill's text and whether it is shown."""
    return page.eval_on_selector_all(PILLS, "ps => ps.map(p => [p.textContent, getComputedStyle(p).display !== 'none'])")


def click_pill(page, text):
    page.locator(PILLS, has_text=text).click()


def shown(page, selector):
    return page.eval_on_selector_all(selector, "els => els.map(e => getComputedStyle(e).display !== 'none')")


def test_series_pills_hide_and_reset(still_chart_in, artifacts):
    # Marks leave the picture on a timer of the page: its clock is moved past it.
    chart = still_chart_in()
    page = chart.open(str(tarnwick.Chart(exporter_page(picture(lines()))).show_labels("top")))
    assert pills(page) == [["North", True], ["South", True], ["\u21ba", False]]
    click_pill(page, "South")
    page.clock.run_for(260)
    assert pills(page) == [["North", True], ["South", False], ["\u21ba", True]]
    assert not any(shown(page, "svg [data-series='1']:not([data-legend])"))
    assert all(shown(page, "svg [data-series='0']:not([data-legend])"))
    assert all(shown(page, "svg [data-legend]"))
    page.screenshot(path=str(artifacts / "label_pills.png"))
    page.click("[title='Show all']")
    page.clock.run_for(50)
    assert all(shown(page, "svg [data-series]"))
    assert [d for _, d in pills(page)] == [True, True, False]


def test_category_pills_and_custom_labels(chart):
    page = chart.open(str(tarnwick.Chart(exporter_page(picture(bars()))).labels()))
    assert [t for t, _ in pills(page)] == ["A", "B", "C", "\u21ba"]
    click_pill(page, "B")
    assert shown(page, "svg rect[data-idx]") == [True, False, True]
    # Custom labels are shown as written; the second one takes a page colour.
    custom = tarnwick.Chart(exporter_page(picture(lines()))).show_labels("left", ["<b>it's</b> & co", "two"], ["#123456"])
    page = chart.open(str(custom), "custom.html")
    assert [t for t, _ in pills(page)] == ["<b>it's</b> & co", "two", "\u21ba"]
    dots = page.eval_on_selector_all(".chart-container > div[style*='z-index:200'] > span > span",
                                     "ds => ds.map(d => getComputedStyle(d).backgroundColor)")
    assert dots[0] == "rgb(18, 52, 86)" and len(dots) == 2


def test_pills_need_a_container(chart):
    page = chart.open(str(bars().show_labels("top")))
    assert page.locator("div[style*='z-index:200']").count() == 0


def ticks(page, cls="tw-xt"):
    return page.eval_on_selector_all(f"svg .{cls}", "ts => ts.map(t => t.textContent)")


def bar_slots(page, axis="x"):
    return {lbl: float(v) for lbl, v in attrs(page, "svg rect[data-idx][data-v]", "data-lbl", axis)}


@pytest.mark.parametrize("order, expected", [
    ("desc", ["B", "C", "A"]), ("asc", ["A", "C", "B"]), ("alpha_desc", ["C", "B", "A"]), ("none", ["A", "B", "C"]),
])
def test_bars_sort(chart, order, expected):
    page = chart.open(str(bars().sort_by(order)))
    assert ticks(page) == expected
    slots = bar_slots(page)
    assert sorted(slots, key=slots.get) == expected


def test_sorting_keeps_ties_in_order_and_acts_once(chart):
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": ["p", "q", "r", "s"], "values": [1, 2, 1, 2]}))
                          .sort_by("desc").sort_by("asc")))
    assert ticks(page) == ["q", "s", "p", "r"]


def test_horizontal_bars_sort_along_y(chart, artifacts):
    page = chart.open(str(tarnwick.Chart(build("bar", {**BARS, "variant": "horizontal"})).sort_by("asc")))
    slots = bar_slots(page, "y")
    assert sorted(slots, key=slots.get) == ["A", "C", "B"]
    assert [t for t in ticks(page, "tw-yt") if t in "ABC"] == ["A", "C", "B"]
    page.screenshot(path=str(artifacts / "sort_horizontal.png"))


def test_bar_scale_keeps_the_bottom_edges(chart):
    plain = chart.open(str(bars()))
    before = attrs(plain, "svg rect[data-idx][data-v]", "y", "height", "data-v")
    page = chart.open(str(bars().bar_scale([2, 0.5, 1.0004]).scale_bars([1.5, 0, float("nan")])), "scaled.html")
    after = attrs(page, "svg rect[data-idx][data-v]", "y", "height", "data-v")
    for (y0, h0, v0), (y1, h1, v1), factor in zip(before, after, [3, 0, 1]):
        assert v1 == v0
        assert float(y1) + float(h1) == pytest.approx(float(y0) + float(h0))
        assert float(h1) == pytest.approx(max(1, float(h0) * factor))


def tab_state(page):
    return page.evaluate("""() => {
        const wraps = document.querySelectorAll('.tw-group-wrap');
        const tabs = Array.from(document.querySelectorAll('.tw-group-tab'), t => [t.textContent,
            t.classList.contains('tw-group-act')]);
        const frames = Array.from(document.querySelectorAll('.tw-group-body iframe'),
            f => getComputedStyle(f).display);
        return [wraps.length, wraps.length ? wraps[0].className : '', tabs, frames];
    }""")


def wait_grouped(page, count):
    page.wait_for_function(f"document.querySelectorAll('.tw-group-tab').length === {count}")


def test_group_gathers_charts_in_frames_into_tabs(chart, artifacts):
    first = bars().group("g", "left")
    second = tarnwick.Chart(build("bar", {"labels": ["x", "y"], "values": [4, 5]})).group("g", "left")
    page = chart.open(str(first.subplot([second])))
    wait_grouped(page, 2)
    chart.settle()
    count, cls, tabs, frames = tab_state(page)
    assert count == 1 and cls.split() == ["tw-group-wrap", "tw-group-row"]
    assert tabs == [["Sales", True], ["Chart 2", False]]
    assert frames == ["block", "none"]
    tab_strip, body = page.evaluate("""() => ['.tw-group-tabs', '.tw-group-body'].map(s => {
        const r = document.querySelector(s).getBoundingClientRect();
        return [r.left, r.right, r.top];
    })""")
    assert tab_strip[1] <= body[0] and tab_strip[2] == body[2]  # the tab column stands on the left
    page.screenshot(path=str(artifacts / "group_tabs_left.png"))
    page.click("text=Chart 2")
    assert tab_state(page)[2:] == [[["Sales", False], ["Chart 2", True]], ["none", "block"]]
    shown_frame = page.frame_locator(".tw-group-body iframe >> nth=1")
    assert shown_frame.locator("svg rect[data-idx]").count() == 2
    # A third chart of the group shown later joins as a further tab.
    third = str(tarnwick.Chart(build("bar", {"labels": ["z"], "values": [1], "title": "Late <b>"})).group("g"))
    page.evaluate("""html => {
        const f = document.createElement('iframe');
        f.srcdoc = html;
        f.style.height = '300px';
        document.body.appendChild(f);
    }""", third)
    wait_grouped(page, 3)
    assert tab_state(page)[2][2] == ["Late <b>", False]


def test_group_positions_and_pages_outside_frames(chart):
    a = bars().group("h", "bottom")
    b = bars(title="Costs").group("h", "bottom")
    page = chart.open(str(a.subplot([b])))
    wait_grouped(page, 2)
    assert tab_state(page)[1].split() == ["tw-group-wrap", "tw-group-col", "tw-group-rev"]
    page = chart.open(str(bars().group("h")), "alone.html")
    page.wait_for_timeout(120)
    assert page.locator(".tw-group-wrap").count() == 0


# Records every text the 3D view draws on its canvas.
TEXTS = """window.__texts = [];
const fill = CanvasRenderingContext2D.prototype.fillText;
CanvasRenderingContext2D.prototype.fillText = function (t, ...rest) {
    window.__texts.push(String(t));
    return fill.call(this, t, ...rest);
};"""


@pytest.mark.parametrize("call, legend", [
    (lambda c: c, False),
    (lambda c: c.show_labels("left", ["ignored"]), True),
    (lambda c: c.label_position("middle"), True),
])
def test_labels_on_a_3d_page_turn_its_legend_on(chart, call, legend):
    scene = tarnwick.Chart(build("build_scatter3d_chart", {
        "x": [0, 10, 0], "y": [0, 0, 10], "z": [0, 3, 6], "color_values": [0, 1, 2],
        "color_labels": ["north", "south", "east"]}))
    chart.page.add_init_script(TEXTS)
    page = chart.open(str(call(scene)))
    page.wait_for_timeout(50)
    texts = page.evaluate("() => window.__texts")
    assert ("south" in texts) is legend
    assert "ignored" not in texts


def test_scripts_without_their_targets_do_nothing(chart):
    bare = tarnwick.Chart("<!DOCTYPE html><html><head></head><body><p>no chart</p></body></html>")
    edited = (bare.title_offset(1, 1).legend_offset(1, 1).x_labels_rotation(5).y_labels_rotation(5)
              .show_labels().sort_by().group("g").bar_scale([2]).hover_slots("[]"))
    page = chart.open(str(edited))
    page.wait_for_timeout(120)
    assert page.evaluate("() => document.body.innerHTML") == "<p>no chart</p>" + page.evaluate(
        "() => Array.from(document.scripts, s => s.outerHTML).join('')")


# ---- labels of a compact bar page ----------------------------------------------------

def compact_bars(n, **extra):
    """The fast path's compact page of `n` bars (past 500): its labels stand in
    one group that carries their class; standing bars show six of them, lying
    bars every one."""
    return tarnwick.Chart(tarnwick._tarn_call_fast(
        "bar", "days", labels=[f"day {i}" for i in range(n)], values=[float(i % 7 + 1) for i in range(n)], **extra))


# Each label's box on screen, and whether the label is what a person sees at
# its middle (nothing drawn over it).
LABEL_BOXES = """cls => [...document.querySelectorAll('svg .' + cls + ' > text')].map(t => {
    const r = t.getBoundingClientRect(), top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return {x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height, seen: t.contains(top)};
})"""


@pytest.mark.parametrize("horizontal, call", [
    (False, lambda c: c.rotate_labels(45)),
    (False, lambda c: c.x_labels_rotation(45)),
    (False, lambda c: c.axis_label_angle(-45, None)),
    (True, lambda c: c.axis_label_angle(None, 30)),
    (True, lambda c: c.y_labels_rotation(30)),
], ids=["rotate_labels", "x_labels_rotation", "axis_label_angle_x", "axis_label_angle_y", "y_labels_rotation"])
def test_labels_of_a_compact_bar_page_turn_each_about_its_own_place(chart, artifacts, horizontal, call):
    source = compact_bars(501, **({"variant": "horizontal"} if horizontal else {}))
    cls = "tw-yt" if horizontal else "tw-xt"
    before = chart.open(str(source)).evaluate(LABEL_BOXES, cls)
    page = chart.open(str(call(source)), "turned.html")
    after = page.evaluate(LABEL_BOXES, cls)
    page.screenshot(path=str(artifacts / f"compact_labels_{call.__code__.co_names[0]}_{cls}.png"))
    assert len(after) == len(before) > 1
    for b, a in zip(before, after):
        # Turned: the box of a label set at an angle is taller than the text line ...
        assert a["h"] > 1.5 * b["h"], (b, a)
        # ... and the label stays where it stood, not swung about the row's middle ...
        assert abs(a["x"] - b["x"]) < b["w"] and abs(a["y"] - b["y"]) < b["w"], (b, a)
        # ... in sight over the bars (a label per lying bar stands on its neighbours).
        assert a["seen"] or horizontal, a
