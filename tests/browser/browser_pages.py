"""Chart pages for the browser tests, built by the library itself, and the
helpers that point at a mark and read the tooltip the page script shows."""
import json
import re

import tarnwick


def build(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str) and page, f"{name} returned no page"
    return page


def builder_legend(page):
    """The page with the builder's own legend in charge: the `legend_position`
    request option's legend script (which takes the builder's legend over)
    taken out again."""
    stripped = re.sub(r"<script>window\.__tw_legend_pos__=.*?</script>", "", page, count=1, flags=re.S)
    assert stripped != page, "the page carries no legend script"
    return stripped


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
