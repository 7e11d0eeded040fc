"""Chart methods in a real browser: value colouring, z-score colouring, the
colour bar, and scripts gathered for a host's content policy."""
import pytest

import tarnwick
from browser_pages import build

BAR = {"labels": ["a", "b", "c", "d"], "values": [1, 2, 3, 10]}


def bar_chart():
    return tarnwick.Chart(build("bar", BAR))


def fills(page):
    return page.eval_on_selector_all(
        "svg rect[data-idx][data-v]", "els => els.map(e => e.style.getPropertyValue('fill'))")


@pytest.mark.parametrize("method, args, first, last", [
    ("gradient", (), "rgb(99, 102, 241)", "rgb(239, 68, 68)"),
    ("gradient", ("viridis",), "rgb(68, 1, 84)", "rgb(253, 231, 37)"),
    ("colorize", ("Viridis",), "rgb(99, 102, 241)", "rgb(239, 68, 68)"),
    ("heatify", (), "rgb(99, 102, 241)", "rgb(239, 68, 68)"),
])
def test_value_colouring(chart, method, args, first, last):
    page = chart.open(str(getattr(bar_chart(), method)(*args)))
    colours = fills(page)
    assert colours[0] == first and colours[-1] == last


def test_an_earlier_scale_carries_over(chart):
    page = chart.open(str(bar_chart().gradient("viridis").color_density()))
    assert fills(page)[0] == "rgb(68, 1, 84)"


def test_zscore_heat(chart):
    page = chart.open(str(bar_chart().zscore_heat()))
    colours = fills(page)
    # The largest value lies more than 1.5 deviations above the mean: red side.
    assert colours[-1].startswith("rgb(255, ")
    assert colours[0].endswith(", 255)")


def test_colorbar_is_drawn(chart, artifacts):
    page = chart.open(str(bar_chart().heatify("left")))
    strip = page.locator("div[style*='0 0 0 1px rgba(255,255,255,.15);z-index:50']")
    assert strip.count() == 1
    box = strip.bounding_box()
    assert box["width"] == 14 and box["height"] == 150
    page.screenshot(path=str(artifacts / "chart_methods_heatify.png"))


@pytest.mark.parametrize("allowed, ran", [(True, True), (False, False)])
def test_content_policy_runs_gathered_scripts_only_with_the_nonce(chart, allowed, ran):
    html = str(bar_chart().inject_js("window.__ran=1").csp_safe())
    nonce = "'nonce-tarnwick' " if allowed else ""
    meta = f"<meta http-equiv=\"Content-Security-Policy\" content=\"script-src {nonce}'unsafe-eval'\">"
    page = chart.open(html.replace("<head>", "<head>" + meta, 1))
    assert page.evaluate("window.__ran === 1") is ran
    if not allowed:
        assert chart.errors, "the blocked script left no report"
        chart.errors.clear()


def test_void_background_draws_a_fixed_star_field(chart, artifacts):
    page = chart.open(str(bar_chart().void_bg()))
    stars, expected, first = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        const vb = svg.viewBox.baseVal;
        const w = vb && vb.width > 0 ? vb.width : parseFloat(svg.getAttribute('width'));
        const h = vb && vb.height > 0 ? vb.height : parseFloat(svg.getAttribute('height'));
        const group = svg.querySelector('g[pointer-events="none"]');
        return [group.children.length, Math.ceil(w * h / 3800), getComputedStyle(svg.firstElementChild).fill];
    }""")
    assert stars == expected and first == "rgb(7, 9, 15)"
    page.screenshot(path=str(artifacts / "chart_methods_void_bg.png"))


def test_stars_of_a_plain_picture(chart):
    html = str(tarnwick.Chart("<html><head></head><body><svg width=\"900\" height=\"500\"></svg></body></html>")
               .void_bg())
    page = chart.open(html)
    assert page.evaluate("document.querySelectorAll('svg circle').length") == 119


def test_pattern_copies_follow_the_marks(chart, artifacts):
    page = chart.open(str(bar_chart().pattern_overlay("crosshatch", 0.5)))
    copies = page.eval_on_selector_all(
        "svg [fill='url(#tw-texture-pat)']",
        "els => els.map(e => [e.previousElementSibling.getAttribute('data-idx'), e.getAttribute('opacity'),"
        " e.hasAttribute('data-idx'), e.style.pointerEvents])")
    assert copies == [[str(i), "0.5", False, "none"] for i in range(4)]
    page.screenshot(path=str(artifacts / "chart_methods_pattern.png"))


def test_pulse_and_the_one_time_stagger(chart):
    # A pulse never ends, so the page is opened without waiting for animations to settle.
    path = chart.tmp_path / "pulse.html"
    path.write_text(str(bar_chart().pulse(index=[3], color="#ff0000").animate(200).animate(200)), encoding="utf-8")
    page = chart.page
    page.goto(path.as_uri())
    state = page.evaluate("""() => {
        const marks = [...document.querySelectorAll('svg rect[data-idx]')];
        return [marks.map(m => m.style.animationDelay), marks[3].style.getPropertyValue('--tw-c1'),
                getComputedStyle(marks[3]).animationName, getComputedStyle(marks[0]).animationName];
    }""")
    assert state == [["0ms", "30ms", "60ms", "90ms"], "#ff0000", "tw-pulse, tw-pulse-c", "tw-in"]


def test_rotated_chart_keeps_upright_labels(chart, artifacts):
    page = chart.open(str(bar_chart().rotate(-90)))
    box = page.locator(".tw-rot-wrap").bounding_box()
    assert box["height"] > box["width"]
    page.screenshot(path=str(artifacts / "chart_methods_rotate.png"))


def test_subtitle_and_caption_scripts(chart, artifacts):
    text = 'a "quoted" \\ line\nbreak </script> \u2028 end'
    html = str(tarnwick.Chart(build("bar", {**BAR, "title": "Quarterly"})).subtitle(text).caption(text)
               .watermark("draft"))
    page = chart.open(html)
    sub = page.locator(".tw-subtitle")
    assert sub.text_content() == text
    title_box = page.locator(".tw-ttl").bounding_box()
    assert sub.bounding_box()["y"] > title_box["y"]
    assert page.locator(".tw-caption").text_content() == text
    assert page.locator(".tw-watermark").count() == 1
    page.screenshot(path=str(artifacts / "chart_methods_titles.png"))


@pytest.mark.parametrize("calls, value, shown", [
    (lambda c: c.text_auto(), 1234567.0, "1234567"),
    (lambda c: c.text_auto(".1s"), 1234567.0, "1.2M"),
    (lambda c: c.text_auto(".0%"), 0.256, "26%"),
    (lambda c: c.text_auto(".2f"), 3.0, "3.00"),
    (lambda c: c.text_auto("x"), 3.0, "3"),
    (lambda c: c.text_auto(".200f"), 3.0, "3." + "0" * 100),
    (lambda c: c.text_auto(".0g"), 3.0, "3"),
])
def test_value_text_formats(chart, calls, value, shown):
    page = chart.open(str(calls(tarnwick.Chart(build("bar", {"labels": ["a", "b"], "values": [value, value]})))))
    assert page.locator(".tw-vt").first.text_content() == shown


def test_later_text_settings_count_and_labels_are_drawn_once(chart, artifacts):
    html = str(bar_chart().text_auto(".1f").text_angle(30).text_font(size=14, color="#ff0000").no_value())
    page = chart.open(html)
    labels = page.eval_on_selector_all(".tw-vt", "els => els.map(e => [e.textContent, e.getAttribute('font-size'),"
                                       " e.getAttribute('fill'), (e.getAttribute('transform') || '').slice(0, 10)])")
    assert labels == [[v, "14", "#ff0000", "rotate(30,"] for v in ("1.0", "2.0", "3.0", "10.0")]
    page.screenshot(path=str(artifacts / "chart_methods_value_text.png"))


def test_value_text_placement(chart):
    svg = ('<html><head></head><body><svg width="400" height="300" viewBox="0 0 400 300">'
           '<rect data-idx="0" data-v="1" x="10" y="100" width="20" height="40"/>'
           '<rect data-idx="1" data-v="2" x="40" y="100" width="10" height="15"/>'
           '<rect data-idx="2" data-v="3" x="120" y="200" width="300" height="20"/></svg></body></html>')
    for position, expected in [
        ("auto", [["20", "123.66666666666667", "middle"], ["45", "96", "middle"], ["270", "213.66666666666666", "middle"]]),
        ("outside", [["20", "96", "middle"], ["45", "96", "middle"], ["426", "213.66666666666666", "start"]]),
    ]:
        page = chart.open(str(tarnwick.Chart(svg).text_auto(position=position)), name=f"{position}.html")
        got = page.eval_on_selector_all(".tw-vt", "els => els.map(e => [e.getAttribute('x'), e.getAttribute('y'),"
                                        " e.getAttribute('text-anchor')])")
        assert got == expected


def test_margin_moves_marks_inward_and_lays_bars_out_again(chart, artifacts):
    page = chart.open(str(tarnwick.Chart(build("bar", BAR)).set_margin(20)))
    tw, first = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        const b = svg.querySelector('rect[data-idx="0"]');
        return [svg.getAttribute('data-tw'), [b.getAttribute('x'), b.getAttribute('width')].map(Number)];
    }""")
    l, t, w, h = [float(v) for v in tw.split(",")]
    slot = w / 4
    assert first[1] == pytest.approx(slot * 0.75)
    assert first[0] == pytest.approx(l + (slot - slot * 0.75) / 2)
    page.screenshot(path=str(artifacts / "chart_methods_margin.png"))


def test_bar_gap_lays_out_vertical_bars(chart):
    page = chart.open(str(bar_chart().bar_gap(0.5)))
    tw, bars = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        return [svg.getAttribute('data-tw'), [...svg.querySelectorAll('rect[data-idx][data-v]')].map(
            b => [b.getAttribute('x'), b.getAttribute('width'), b.getAttribute('height')].map(Number))];
    }""")
    l, t, w, h = [float(v) for v in tw.split(",")]
    slot = w / 4
    assert [b[1] for b in bars] == pytest.approx([slot / 2] * 4)
    assert bars[-1][2] == pytest.approx(h)


def test_cut_segment_and_rounded_bars(chart, artifacts):
    page = chart.open(str(bar_chart().cut_bars().segment_bars().corner_radius_bars("50%")))
    cuts, stripes, radius, width = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        const b = svg.querySelector('rect[data-idx="3"]');
        return [svg.querySelectorAll('#tw-cut-layer rect').length,
                [...svg.children].filter(e => e.tagName === 'rect' && e.getAttribute('fill') === '#ffffff').length,
                Number(b.getAttribute('rx')), b.getBBox().width];
    }""")
    assert cuts > 0 and stripes > 0
    assert radius == pytest.approx(width / 2)
    page.screenshot(path=str(artifacts / "chart_methods_bars.png"))


def legend_state(page):
    return page.evaluate("""() => {
        const svg = document.querySelector('svg');
        return {entries: [...svg.querySelectorAll('.tw-leg-grp g[data-leg-se]')].map(
                    e => [e.getAttribute('data-leg-se'), e.getAttribute('aria-pressed')]),
                bars: [...svg.querySelectorAll('rect[data-idx][data-v]')].map(
                    b => [b.style.display, Number(b.getAttribute('width'))])};
    }""")


def test_legend_toggles_series_by_click_and_keyboard_and_lays_bars_out_again(still_chart_in, artifacts):
    chart = still_chart_in()
    labels = ['a', 'b "quoted"', 'c', 'd']
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": labels, "values": [1, 2, 3, 10]})).legend("right")))
    state = legend_state(page)
    assert [e[0] for e in state["entries"]] == labels
    full = state["bars"][0][1]
    # Hidden bars leave the layout after a moment, then the rest is laid out
    # again: the page's clock is moved past both.
    page.locator('.tw-leg-grp g[data-leg-se]').nth(1).click()
    page.clock.run_for(700)
    page.locator('.tw-leg-grp g[data-leg-se]').nth(2).focus()
    page.keyboard.press("Enter")
    page.clock.run_for(700)
    state = legend_state(page)
    assert [e[1] for e in state["entries"]] == ["false", "true", "true", "false"]
    assert [b[0] for b in state["bars"]] == ["", "none", "none", ""]
    assert state["bars"][0][1] > full * 1.5
    page.screenshot(path=str(artifacts / "chart_methods_legend.png"))
    page.keyboard.press(" ")
    page.clock.run_for(700)
    assert [b[0] for b in legend_state(page)["bars"]] == ["", "none", "", ""]


def test_log_scale_heights(chart):
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": ["a", "b", "c"], "values": [1, 10, 100]})).log_scale()))
    tw, heights = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        return [svg.getAttribute('data-tw'),
                [...svg.querySelectorAll('rect[data-idx][data-v]')].map(b => Number(b.getAttribute('height')))];
    }""")
    ph = float(tw.split(",")[3])
    assert heights == pytest.approx([1, ph / 2, ph])


# Each bar's place and size, and the value ticks' texts.
BARS_AND_TICKS = """() => ({
    bars: [...document.querySelectorAll('svg rect[data-idx]')].map(b => ['x', 'y', 'width', 'height'].map(
        a => b.getAttribute(a))),
    ticks: [...document.querySelectorAll('svg .tw-yt, svg .tw-xt')].map(t => t.textContent)})"""


@pytest.mark.parametrize("name, request_", [
    ("build_hbar", {"labels": ["a", "b", "c"], "values": [1, 10, 100]}),
    ("build_bar", {"labels": ["a", "b", "c"], "series": [[1, 10, 100], [5, 5, 5]], "series_names": ["x", "y"],
                   "variant": "stacked"}),
    ("build_bar", {"labels": ["a", "b", "c"], "values": [-5, 10, 100]}),
])
def test_log_scale_leaves_bars_that_do_not_stand_on_the_axis(chart, name, request_):
    page = build(name, request_)
    before = chart.open(page).evaluate(BARS_AND_TICKS)
    assert chart.open(str(tarnwick.Chart(page).log_scale())).evaluate(BARS_AND_TICKS) == before


def test_flip_turns_bars_on_their_side(chart):
    page = chart.open(str(tarnwick.Chart(build("bar", {"labels": ["a", "b", "c"], "values": [10, 20, 40]})).flip()))
    tw, bars = page.evaluate("""() => {
        const svg = document.querySelector('svg');
        return [svg.getAttribute('data-tw'), [...svg.querySelectorAll('rect[data-idx][data-v]')].map(
            b => ['x', 'width', 'height'].map(a => Number(b.getAttribute(a))))];
    }""")
    l, t, w, h = [float(v) for v in tw.split(",")]
    assert [b[0] for b in bars] == [l] * 3
    assert [b[1] for b in bars] == pytest.approx([w / 4, w / 2, w])
    assert bars[0][2] == pytest.approx(h / 3 * 0.7)


def test_nice_x_axis_and_horizontal_grid_only(chart):
    svg = ('<html><head></head><body><svg data-tw="50,36,700,360">'
           + "".join(f'<text class="tw-xt" x="{50 + i * 100}" y="420">{v}</text>'
                     for i, v in enumerate(["0", "137", "274", "411"]))
           + '<line class="tw-gl" x1="100" x2="100" y1="0" y2="9"/><line class="tw-gl" x1="100" x2="100.0" y1="0" y2="9"/>'
           + '<line class="tw-gl" x1="0" x2="9" y1="5" y2="5"/></svg></body></html>')
    page = chart.open(str(tarnwick.Chart(svg).nice_x_axis().grid_x()))
    assert page.eval_on_selector_all(".tw-xt", "els => els.map(e => e.textContent)") == ["0", "100", "300", "400"]
    assert page.eval_on_selector_all("line.tw-gl", "els => els.map(e => getComputedStyle(e).display)") == [
        "none", "block", "block"]
