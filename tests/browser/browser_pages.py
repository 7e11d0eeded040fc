"""Chart pages for the browser tests, built by the library itself, and the
helpers that point at a mark and read the tooltip the page script shows."""
import json

import tarnwick


def build(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str) and page, f"{name} returned no page"
    return page


def centre(locator):
    box = locator.bounding_box()
    assert box is not None, "element is not displayed"
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


def hover(page, locator):
    page.mouse.move(*centre(locator))
    page.wait_for_selector("#tw-tip.tw-vis")


def tip(page):
    """The tooltip's title (None without a head) and its [key, value] rows."""
    title = page.text_content("#tw-tip .tw-head span") if page.locator("#tw-tip .tw-head").count() else None
    rows = page.eval_on_selector_all(
        "#tw-tip .tw-row",
        "rows => rows.map(r => [r.querySelector('.tw-key').textContent, r.querySelector('.tw-val').textContent])")
    return title, rows
