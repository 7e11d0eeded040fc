"""Where the tools of a finished chart and of a dashboard's dev page stand, as
a person sees them in each window: the tool strip under the picture, the
picture's buttons and the developer panel keep clear of the chart's texts
and of one another after the layout methods, every control can be reached
and clicked where the window shows or scrolls to it, and the dashboard's
panel covers none of its boxes, folding to a handle that opens it."""
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import demo_dashboard  # noqa: E402
import demo_methods  # noqa: E402
from layout_sweep.plan import METHODS  # noqa: E402

WINDOWS = [(1400, 1000), (800, 600), (1920, 1080), (390, 844)]


@pytest.fixture(scope="module")
def tool_examples(tmp_path_factory):
    """The gallery's pages of tools, by name: the page of tools (a second
    axis, the range slider and buttons, the picture's download button, the
    drawing tool and the developer panel on one bar chart) and the frame
    animation."""
    out = tmp_path_factory.mktemp("tools")
    demo_methods.save_tool_examples(out)
    return {name: (out / f"methods_{name}.html").read_text(encoding="utf-8") for name in ("tools", "frames")}


@pytest.fixture(scope="module")
def tools_page(tool_examples):
    return tool_examples["tools"]


# The boxes a person sees: the picture's texts (their letters' band), the
# card, the tools that float or stand beside it, and every control with
# whether a click at its middle, once scrolled to where the window allows,
# reaches it.
SEEN = """() => {
    const box = e => { const r = e.getBoundingClientRect();
                       return [r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY]; };
    const svg = document.querySelector('svg'), card = svg.parentElement;
    const shown = e => { const r = e.getBoundingClientRect(), cs = getComputedStyle(e);
                         return r.width > 0 && r.height > 0 && cs.visibility === 'visible' && cs.display !== 'none'; };
    const texts = [...svg.querySelectorAll('text')].filter(t => shown(t) && t.textContent.trim()).map(t => {
        const b = box(t), h = b[3] - b[1];
        return [t.textContent.trim(), [b[0], b[1] + 0.2 * h, b[2], b[3] - 0.15 * h]];
    });
    const panel = [...document.querySelectorAll('div')].find(d => d.style.zIndex === '99999');
    const toolbar = [...card.children].find(d => d.style && d.style.zIndex === '9999');
    const strip = [...card.children].filter(d => d.tagName === 'DIV' && d.querySelector('input,button') && d !== toolbar);
    const tools = {panel: box(panel), png: box(document.querySelector("button[title='Download PNG']")),
                   toolbar: box(toolbar)};
    strip.forEach((d, i) => { tools['strip' + i] = box(d); });
    const controls = [...document.querySelectorAll('button,input')].filter(
        e => shown(e) && !/-9999px/.test(e.style.cssText)).map(e => {
        e.scrollIntoView({block: 'center', inline: 'center'});
        const r = e.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
        const hit = x >= 0 && y >= 0 && x < innerWidth && y < innerHeight && document.elementFromPoint(x, y);
        return [e.title || e.textContent.trim() || e.type, !!hit && (hit === e || e.contains(hit))];
    });
    scrollTo(0, 0);
    return {texts, tools, card: box(card), controls};
}"""


def meets(a, b):
    return a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5


@pytest.mark.parametrize("window", WINDOWS, ids=lambda w: f"{w[0]}x{w[1]}")
@pytest.mark.parametrize("method", ["as_built", "scale", "legend_top", "legend_left", "caption", "title_size",
                                    "rotate_labels", "padding"])
def test_the_tools_keep_clear_and_stay_in_reach(chart, tools_page, artifacts, method, window):
    import tarnwick
    page = tools_page if method == "as_built" else str(METHODS[method](tarnwick.Chart(tools_page)))
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    shown = chart.open(page)
    seen = shown.evaluate(SEEN)
    if method in ("as_built", "scale") and window in ((390, 844), (800, 600)):
        shown.screenshot(path=str(artifacts / f"tools_{method}_{window[0]}x{window[1]}.png"))
    tools = seen["tools"]
    for name, b in tools.items():
        over = [t for t, q in seen["texts"] if meets(b, q)]
        assert name.startswith("strip") or not over, (name, over)
        for other, q in tools.items():
            assert other == name or not meets(b, q), (name, other)
    assert not meets(tools["panel"], seen["card"])
    unreached = [name for name, hit in seen["controls"] if not hit]
    assert unreached == [] and len(seen["controls"]) > 20, unreached


def test_the_strip_fits_a_phone_window(chart, tools_page):
    chart.page.set_viewport_size({"width": 390, "height": 844})
    shown = chart.open(tools_page)
    card = shown.evaluate("() => document.querySelector('svg').parentElement.getBoundingClientRect().width")
    assert card <= 390
    # The slider still moves its marks in the narrow strip.
    low = shown.locator("input[type=range]").first
    low.focus()
    shown.keyboard.press("End")
    assert shown.locator("input[type=range] + span").text_content() == "14\u201314"


# The ends of the strips of tools under the picture, where a person sees
# them, and the plot box's left and right edges as the picture draws them
# (mapped to the screen by the picture's own transform): the range slider's
# first and last arrow, the first range button's left edge and the right edge
# of the room the buttons wrap in, the frame animation's first button and its
# frame's name.
STRIP_ENDS = """() => {
    const svg = document.querySelector('svg'), m = svg.getScreenCTM();
    const box = svg.getAttribute('data-tw').split(',').map(Number);
    const glyph = n => { const r = document.createRange(); r.selectNode(n); return r.getBoundingClientRect(); };
    const ends = {};
    const slider = document.querySelector('input[type=range]:first-of-type');
    if (slider && slider.previousSibling && slider.previousSibling.nodeType === 3) {
        const arrows = slider.parentElement.childNodes;
        ends.slider = [glyph(arrows[0]).left, glyph(arrows[arrows.length - 1]).right];
    }
    const first = [...document.querySelectorAll('button')].find(b => b.textContent === '1M');
    if (first) {
        const row = first.parentElement;
        ends.buttons = [first.getBoundingClientRect().left,
                        row.getBoundingClientRect().right - parseFloat(getComputedStyle(row).paddingRight)];
    }
    const frames = document.querySelector('button[title="Previous frame"]');
    if (frames) ends.frames = [frames.getBoundingClientRect().left,
                               frames.parentElement.lastElementChild.getBoundingClientRect().right];
    return {plot: [m.a * box[0] + m.e, m.a * (box[0] + box[2]) + m.e], ends};
}"""
SIZES = {**METHODS, "shrink": lambda c: c.scale(0.6)}
STRIPS = {"tools": ["slider", "buttons"], "frames": ["frames"]}


# The strips' ends stand at the plot's edges however large the picture is
# drawn: scaled up or down, given a width, a height or a size, and in a
# phone's window the picture shrinks to fit (its device scale leaves the
# page's layout as it is, so the window is its CSS size).
@pytest.mark.parametrize("window", WINDOWS, ids=lambda w: f"{w[0]}x{w[1]}")
@pytest.mark.parametrize("method", ["as_built", "scale", "shrink", "width", "height", "size"])
@pytest.mark.parametrize("name", ["tools", "frames"])
def test_the_strip_ends_at_the_plot_edges(chart, tool_examples, artifacts, name, method, window):
    import tarnwick
    built = tool_examples[name]
    page = built if method == "as_built" else str(SIZES[method](tarnwick.Chart(built)))
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    shown = chart.open(page)
    seen = shown.evaluate(STRIP_ENDS)
    if method in ("scale", "shrink") and window == (1400, 1000):
        shown.screenshot(path=str(artifacts / f"{name}_strip_{method}.png"))
    assert sorted(seen["ends"]) == sorted(STRIPS[name])
    for strip, ends in seen["ends"].items():
        assert ends == [pytest.approx(x, abs=1) for x in seen["plot"]], strip
    # Once the window changes, the strips follow the picture drawn anew.
    chart.page.set_viewport_size({"width": 600, "height": 700})
    shown.evaluate("() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
    again = shown.evaluate(STRIP_ENDS)
    for strip, ends in again["ends"].items():
        assert ends == [pytest.approx(x, abs=1) for x in again["plot"]], strip


# A picture drawn wider than a window that does not scroll is cut at the
# window's edge: the strips end there instead of past it, where none of
# their tools could be reached, and still start at the plot's left edge.
def test_the_strip_stays_in_a_window_that_cuts_the_picture(chart, tool_examples):
    wide = "<style>svg{width:1300px!important;max-width:none!important}</style></head>"
    chart.page.set_viewport_size({"width": 800, "height": 1000})
    for name in ("tools", "frames"):
        shown = chart.open(tool_examples[name].replace("</head>", wide, 1))
        seen = shown.evaluate(STRIP_ENDS)
        assert seen["plot"][1] > 850
        for strip, ends in seen["ends"].items():
            assert ends == [pytest.approx(seen["plot"][0], abs=1), pytest.approx(800, abs=1)], (name, strip)


# The dashboard's boxes: its named elements, where the window shows them.
BOXES = """() => [...document.querySelectorAll('#tw-canvas-root [data-tw-name]')].map(e => {
    const r = e.getBoundingClientRect(); return [e.getAttribute('data-tw-name'), [r.left, r.top, r.right, r.bottom]];
}).filter(([, b]) => b[2] > b[0] && b[3] > b[1])"""
OPEN = "() => { const p = document.querySelector('.tw-dev-panel'); return getComputedStyle(p).display !== 'none'; }"


def bounds(page, selector):
    b = page.locator(selector).bounding_box()
    return [b["x"], b["y"], b["x"] + b["width"], b["y"] + b["height"]]


@pytest.mark.parametrize("window", WINDOWS, ids=lambda w: f"{w[0]}x{w[1]}")
def test_the_dashboard_panel_covers_no_box_and_opens_from_its_handle(chart, artifacts, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    shown = chart.open(str(demo_dashboard.dashboard().dev()), "dev.html")
    boxes = shown.evaluate(BOXES)
    assert len(boxes) > 5
    if not shown.evaluate(OPEN):
        handle = bounds(shown, ".tw-dev-open")
        assert [n for n, b in boxes if meets(handle, b)] == []
        shown.click(".tw-dev-open")
        assert shown.evaluate(OPEN)
    panel = bounds(shown, ".tw-dev-panel")
    if window == (800, 600):
        shown.screenshot(path=str(artifacts / "dashboard_dev_opened_800x600.png"))
    assert all(0 <= v for v in panel) and panel[2] <= window[0] and panel[3] <= window[1]
    # The panel still edits: a box dragged shows in its changes and code.
    title = shown.locator('[data-tw-name="title"]').bounding_box()
    shown.mouse.move(title["x"] + 5, title["y"] + title["height"] / 2)
    shown.mouse.down()
    shown.mouse.move(title["x"] + 25, title["y"] + title["height"] / 2 + 10, steps=4)
    shown.mouse.up()
    assert "title" in shown.locator(".tw-dev-changes").text_content()
    assert shown.locator(".tw-dev-code").inner_text().startswith('cv.nudge("title"')
    # Folded again, it leaves every box clear.
    shown.click(".tw-dev-fold")
    assert not shown.evaluate(OPEN)
    handle = bounds(shown, ".tw-dev-open")
    assert [n for n, b in shown.evaluate(BOXES) if meets(handle, b)] == []


def test_the_dashboard_panel_opens_where_it_covers_nothing(chart):
    chart.page.set_viewport_size({"width": 1920, "height": 1080})
    shown = chart.open(str(demo_dashboard.dashboard().dev()), "dev.html")
    panel = bounds(shown, ".tw-dev-panel")
    assert shown.evaluate(OPEN) and shown.locator(".tw-dev-open").is_hidden()
    assert [n for n, b in shown.evaluate(BOXES) if meets(panel, b)] == []
