"""Dashboard pages in a real browser: every drawn kind shows, chart pages sit
in their frames, tooltip cards and hover groups answer the pointer, and the
dev page's editor moves and resizes elements into a layout file and Python
lines that give the canvas the same layout."""
import json
import re

import pytest

import tarnwick
from browser_pages import build

PIXEL = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="


def bar_chart():
    return tarnwick.Chart(build("bar", {"labels": ["a", "b", "c"], "values": [3, 7, 5], "title": "Bars"}))


def scatter_chart():
    return tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "Points", x=[1, 2, 3, 4], y=[3, 1, 4, 2]))


# A group name with markup characters: written escaped, matched as the text.
GROUP = 'g&"1<'


def showcase():
    cv = tarnwick.Canvas(1000, 700, "#f8fafc")
    cv.place(bar_chart(), 20, 20, 450, 240, name="bars", group=GROUP)
    cv.place(scatter_chart(), 500, 20, 450, 270, name="points", clip="hex")
    cv.image(PIXEL, 20, 300, 60, 60, name="pic")
    cv.gradient("lin", "#6366f1", "#22d3ee")
    cv.radial_gradient("rad", "#f43f5e", "#fde047")
    cv.text("Quarter\nreport", 100, 330, size=18, color="#0f172a", name="title", layer="bg")
    cv.line(100, 380, 300, 380, color="#334155", width=2, hover_group=GROUP)
    cv.curve([[100, 420], [160, 400], [220, 440], [280, 410]], color="#0ea5e9", width=2)
    cv.connector(320, 330, 420, 400, color="#a855f7", width=2)
    cv.circle(470, 360, 18, fill="#ef4444", name="front", hover_group="h")
    cv.circle(540, 360, 18, fill="#3b82f6", name="back", layer="bg")
    cv.ring(620, 360, 10, 20, fill="#10b981")
    cv.rect(680, 330, 80, 50, fill="url(#lin)", stroke="#0f172a", rx=6, rotation=10, name="box")
    cv.polygon([[800, 330], [850, 380], [760, 380]], fill="#f59e0b", name="tri")
    cv.path("M 880 330 L 960 380 L 880 380 Z", fill="#8b5cf6", stroke="none")
    cv.arrow(100, 480, 250, 520, color="#dc2626", width=2)
    cv.annotate("peak", 300, 500, 380, 470, color="#0f172a", bg="#e2e8f0")
    cv.arc(500, 520, 40, 0, 270, color="#14b8a6", width=4)
    cv.wedge(620, 520, 15, 45, 30, 150, fill="url(#rad)")
    cv.ribbon(780, 520, 50, 0, 60, 180, 240, fill="#6366f1")
    cv.link(GROUP, ["box"])
    cv.tooltip("front", "Front card", kv=[("sales", "12"), ("region", "north")], avatar=PIXEL)
    cv.tooltip("back", "Back card", kv=[("hidden", "yes")])
    return cv


def centre_of(box):
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


def test_every_kind_shows_with_cards_and_groups(chart, artifacts):
    page = chart.open(str(showcase().build()), "dashboard.html")
    # Every element drawn in either layer takes room on the page.
    boxes = page.evaluate("""() => Array.from(document.querySelectorAll('svg.tw-cv > :not(defs)')).map(e => {
        const r = e.getBoundingClientRect(); return [e.localName, r.width, r.height]; })""")
    kinds = sorted({k for k, _, _ in boxes})
    assert kinds == ["circle", "line", "path", "polygon", "polyline", "rect", "text"]
    assert len(boxes) == 18
    assert all(w + h > 0 for _, w, h in boxes), boxes
    for name in ("bars", "points", "pic"):
        box = page.locator(f'[data-tw-name="{name}"]').bounding_box()
        assert box["width"] > 0 and box["height"] > 0
    # The chart pages draw in their frames.
    frame = page.frame_locator('[data-tw-name="bars"] iframe')
    assert frame.locator("svg rect[data-idx]").count() == 3
    assert page.frame_locator('[data-tw-name="points"] iframe').locator("svg circle[data-idx]").count() == 4
    page.screenshot(path=str(artifacts / "dashboard.png"))

    # A card for the front circle (title, rows, avatar), none for the back one.
    page.mouse.move(*centre_of(page.locator('[data-tw-name="front"]').bounding_box()))
    card = page.locator("#tw-tip.tw-vis")
    card.wait_for()
    assert card.locator(".tw-head").inner_text() == "Front card"
    assert card.locator(".tw-key").all_inner_texts() == ["sales", "region"]
    assert card.locator("img.tw-avatar").count() == 1
    page.mouse.move(5, 5)
    page.locator("#tw-tip.tw-vis").wait_for(state="detached")
    page.mouse.move(*centre_of(page.locator('[data-tw-name="back"]').bounding_box()))
    page.wait_for_timeout(300)
    assert page.locator("#tw-tip.tw-vis").count() == 0

    # Hovering a member of the group dims every other grouped element, and back.
    page.mouse.move(*centre_of(page.locator('[data-tw-name="box"]').bounding_box()))
    opacity = "e => getComputedStyle(e).opacity"
    page.wait_for_function("() => getComputedStyle(document.querySelector('[data-tw-name=front]')).opacity === '0.12'")
    assert page.locator('[data-tw-name="bars"]').evaluate(opacity) == "1"
    assert page.locator(".tw-hvl").evaluate(opacity) == "1"
    page.mouse.move(990, 690)
    page.wait_for_function("() => getComputedStyle(document.querySelector('[data-tw-name=front]')).opacity === '1'")


def drag(page, box, dx, dy):
    x, y = centre_of(box)
    page.mouse.move(x, y)
    page.mouse.down()
    page.mouse.move(x + dx, y + dy, steps=6)
    page.mouse.up()


TRICKY = 'b"<i>x</i>\\'


def editable():
    cv = tarnwick.Canvas(1000, 700, "#ffffff")
    cv.place(bar_chart(), 40, 40, 450, 240, name="bars")
    cv.rect(600, 100, 120, 80, fill="#f97316", name=TRICKY)
    cv.image(PIXEL, 600, 400, 100, 60, name="pic")
    return cv


def layout_of(page):
    names = ["bars", TRICKY, "pic"]
    return [page.locator(f"[data-tw-name={json.dumps(n)}]").bounding_box() for n in names]


def test_dev_page_layout_round_trips_through_json_and_python(chart, artifacts):
    cv = editable()
    page = chart.open(str(cv.dev()), "dev.html")
    panel = page.locator(".tw-dev-panel")
    assert "Canvas dev mode" in panel.inner_text()
    assert page.locator(".tw-dev-code").inner_text() == "# drag elements to generate code"
    # The editor stays inert inside the chart's frame.
    inner = page.frames[1]
    assert inner.evaluate("() => window.__twcvdev__ === true && !document.querySelector('.tw-dev-panel')")

    drag(page, page.locator('[data-tw-name="bars"]').bounding_box(), 60, 35)
    drag(page, page.locator(f"[data-tw-name={json.dumps(TRICKY)}]").bounding_box(), -40, 25)
    drag(page, page.locator('.tw-dev-handle[data-tw-for="pic"]').bounding_box(), 30, 20)
    shown = layout_of(page)
    changes = page.locator(".tw-dev-changes").text_content()
    assert "bars  dx=60 dy=35" in changes and "dw=30 dh=20" in changes
    assert TRICKY in changes  # the name reached the panel as text
    page.screenshot(path=str(artifacts / "dashboard_dev.png"))

    with page.expect_download() as download:
        page.get_by_text("Download JSON").click()
    assert download.value.suggested_filename == "canvas_layout.json"
    layout = open(download.value.path(), encoding="utf-8").read()
    assert json.loads(layout)["bars"] == {"dx": 60, "dy": 35, "dw": 0, "dh": 0}

    from_json, from_code = cv.derive(), cv.derive()
    assert from_json.apply_deltas_json(layout) == 3
    code = page.locator(".tw-dev-code").inner_text()
    assert re.fullmatch(r'cv\.nudge\("bars", 60\.0, 35\.0\)\n'
                        r'cv\.nudge\(.+, -40\.0, 25\.0\)\ncv\.resize\("pic", 30\.0, 20\.0\)', code), code
    exec(code, {"cv": from_code})
    assert json.loads(from_code.to_json()) == json.loads(from_json.to_json())

    # The applied layout is the one the page showed.
    rebuilt = chart.open(str(from_json.build()), "applied.html")
    for seen, applied in zip(shown, layout_of(rebuilt)):
        for key in ("x", "y", "width", "height"):
            assert applied[key] == pytest.approx(seen[key], abs=0.6), (key, seen, applied)
