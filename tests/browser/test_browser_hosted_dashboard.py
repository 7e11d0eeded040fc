"""A dashboard inside another page: served by an app among its widgets, or
put into a box of a page of its own, a canvas is drawn whole within the
width it is given (its right edge, its last chart's last bar, in the window)
and the window scrolls down to its bottom, as the canvas saved alone fits
its window."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "python"))
from served_app import served  # noqa: E402

# A canvas of n charts, three to a row, the last bar of each named "End";
# served by an app under a button, one page per canvas.
HOSTED_APP = '''
import json
def dashboard(n):
    rows = (n + 2) // 3
    cv = tarnwick.Canvas(1400, 40 + rows * 320, "#f1f5f9")
    for k in range(n):
        r, c = divmod(k, 3)
        page = tarnwick._tarn_call("build_waterfall", json.dumps({
            "title": f"Desk {k}", "labels": ["Open", "Buys", "Sells", "End"], "values": [40, 25, -18, 47]}))
        cv.place(tarnwick.Chart(page), 20 + c * 460, 20 + r * 320, 440, 300, name=f"chart{k}")
    return str(cv.build())
app = tarnwick.App("Desk")
for n in (1, 9):
    app.page(f"/charts{n}", f"{n} charts")
    app.button(f"go{n}", "Refresh")
    app.chart(f"board{n}", dashboard(n))
'''

OPEN = "() => window.__tw_ws && window.__tw_ws.readyState === 1"

# Where the picture and its frames stand, in the window's coordinates, and how
# far the window scrolls.
BOXES = """() => {
    const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const roots = [...document.querySelectorAll('#tw-canvas-root')];
    return {roots: roots.map(box), frames: roots.map(r => [...r.querySelectorAll('iframe')].map(box)),
            width: innerWidth, scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight]};
}"""

# The box of the rightmost bar's label as the window shows it, inside the
# frame of the last chart of the canvas.
LAST_END = """f => { const b = [...f.contentDocument.querySelectorAll('svg text')].filter(t => t.textContent === 'End')
    .map(t => t.getBoundingClientRect()).pop(); const o = f.getBoundingClientRect(), s = o.width / f.offsetWidth;
    return b && [o.left + b.right * s, o.top + b.bottom * s]; }"""


@pytest.fixture(scope="module")
def desk_app():
    with served(HOSTED_APP) as server:
        yield server


def assert_whole(seen, width, bottom_slack=0.5):
    for root, frames in zip(seen["roots"], seen["frames"]):
        left, top, right, bottom = root
        assert left >= -0.5 and right <= width + 0.5, (root, width)
        assert right - left > 0.2 * min(width, 1400)
        assert bottom <= seen["scroll"][1] + bottom_slack, (root, seen["scroll"])
        for f in frames:
            assert left - 0.5 <= f[0] and f[2] <= right + 0.5, (f, root)
    assert seen["scroll"][0] <= width + 0.5, "the page scrolls sideways"


@pytest.mark.parametrize("window", [(390, 844), (800, 600), (1400, 1000)], ids=lambda w: f"{w[0]}x{w[1]}")
@pytest.mark.parametrize("charts", [1, 9])
def test_a_canvas_served_by_an_app_fits_its_window(chart, desk_app, artifacts, window, charts):
    page = chart.page
    page.set_viewport_size({"width": window[0], "height": window[1]})
    page.route("**/favicon.ico", lambda route: route.fulfill(status=204, body=""))
    page.goto(f"http://127.0.0.1:{desk_app.port}/charts{charts}", timeout=10000)
    page.wait_for_function(OPEN, timeout=10000)
    chart.settle()
    seen = page.evaluate(BOXES)
    assert len(seen["roots"]) == 1 and len(seen["frames"][0]) == charts
    assert_whole(seen, window[0])
    # The widget above it keeps its place: the picture stands below it.
    assert page.locator(f"#go{charts}").bounding_box()["y"] + 10 <= seen["roots"][0][1]
    # Scrolled to its bottom, the last chart's last bar shows in the window.
    page.evaluate("() => document.scrollingElement.scrollTo(0, 1e6)")
    frame = page.locator("#tw-canvas-root iframe").last
    end = frame.evaluate(LAST_END)
    assert end is not None and end[0] <= window[0] + 0.5 and end[1] <= window[1] + 0.5, end
    page.screenshot(path=str(artifacts / f"hosted_dashboard_{charts}_{window[0]}x{window[1]}.png"))


def canvas(width, height, charts):
    cv = tarnwick.Canvas(width, height, "#e2e8f0")
    for k in range(charts):
        page = tarnwick._tarn_call("build_bar", json.dumps({"title": f"Part {k}", "labels": ["a", "End"],
                                                              "values": [3, 5]}))
        cv.place(tarnwick.Chart(page), 10 + k * (width // charts), 10, width // charts - 20, height - 20)
    cv.circle(width - 30, height - 30, 12, fill="#0ea5e9", name="dot")
    cv.tooltip("dot", "Dot")
    return str(cv.build())


def test_canvases_embedded_in_boxes_of_a_page_fit_their_boxes(chart, artifacts):
    # Two canvases of different sizes, one with tooltip cards, in boxes of
    # 600 and 900 px with a padding, on a page whose own style is left as it is.
    host = ('<!doctype html><html><head><style>body{margin:0;background:#fff;font:14px sans-serif}'
            '.box{padding:10px;border:1px solid #999}</style></head><body><h1>Report</h1>'
            f'<div class="box" style="width:600px">{canvas(1200, 500, 2)}</div><p>Between</p>'
            f'<div class="box" style="width:900px">{canvas(700, 400, 1)}</div></body></html>')
    chart.page.set_viewport_size({"width": 1000, "height": 700})
    page = chart.open(host, "host.html")
    seen = page.evaluate(BOXES)
    boxes = page.evaluate("() => [...document.querySelectorAll('.box')].map(e => { const r = e.getBoundingClientRect();"
                          " return [r.left + 11, r.top + 11, r.right - 11, r.bottom - 11]; })")
    # Scaled to the box it is in (the smaller one is not enlarged), whole,
    # each box as tall as its picture; the host page keeps its margin and scrolls.
    assert [r[2] - r[0] for r in seen["roots"]] == pytest.approx([578, 700], abs=0.6)
    assert [r[3] - r[1] for r in seen["roots"]] == pytest.approx([578 * 500 / 1200, 400], abs=0.6)
    for root, box in zip(seen["roots"], boxes):
        assert box[0] - 0.5 <= root[0] and root[2] <= box[2] + 0.5 and box[1] - 0.5 <= root[1]
        assert root[3] == pytest.approx(box[3], abs=1)
    assert_whole(seen, 1000)
    assert page.evaluate("() => [getComputedStyle(document.body).margin, getComputedStyle(document.body).overflow,"
                         " getComputedStyle(document.body).display]") == ["0px", "visible", "block"]
    page.screenshot(path=str(artifacts / "embedded_dashboards.png"), full_page=True)
