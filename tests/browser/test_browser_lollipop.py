"""Lollipop charts in a real browser: the stems and dots of every variant show
the tooltip the page script builds from their data attributes, or the hover
slot of their mark; a screenshot of each variant for a person to look at."""
import json

import pytest

from browser_pages import build, tip

DATA = {"labels": ["1998", "1998", "2002", "<2006>", "2010"], "values": [24, 38, -17, 42, 29],
        "color_groups": ["Home", "Away", "Home", "Away", "Home"], "title": "Lollipops"}
# The duel's dial is drawn at a fixed size, larger than the default picture.
SIZES = {"duel": {"width": 1100, "height": 1100}}
VARIANTS = ["basic", "cleveland", "diverging", "circular", "office", "conditional_color", "trend", "custom", "duel"]

# A whole-pixel point where the element is the topmost thing on screen: along
# a line or a path from its middle outwards, else within its box.
ON_TOP = """(sel) => {
  const el = document.querySelector(sel);
  el.scrollIntoView({block: "center", inline: "center"});
  const m = el.getScreenCTM();
  const at = (p) => [p.x * m.a + p.y * m.c + m.e, p.x * m.b + p.y * m.d + m.f];
  const tries = [];
  if (el.getTotalLength) {
    const n = el.getTotalLength();
    for (let k = 0; k < 18; k++) tries.push(at(el.getPointAtLength(n * (10 + (k % 2 ? -1 : 1) * Math.ceil(k / 2)) / 20)));
  }
  const b = el.getBoundingClientRect();
  for (let i = 1; i < 10; i++) for (let j = 1; j < 10; j++) tries.push([b.x + b.width * i / 10, b.y + b.height * j / 10]);
  tries.push([b.x + b.width / 2, b.y + b.height / 2]);
  for (const [x, y] of tries) {
    const [px, py] = [Math.round(x), Math.round(y)];
    if (document.elementsFromPoint(px, py)[0] === el) return [px, py];
  }
  return null;
}"""


def hover_tip(page, selector):
    found = page.evaluate(ON_TOP, selector)
    assert found is not None, f"{selector} is nowhere on top"
    x, y = found
    page.mouse.move(x - 20, y - 20)
    page.mouse.move(x, y, steps=4)
    page.wait_for_selector("#tw-tip.tw-vis")
    return tip(page)


# The drawn order of each variant: mark 1 is "1998" (38) for every variant but
# the duel, whose item order is the request order too.
@pytest.mark.parametrize("variant", VARIANTS)
def test_stems_and_dots_show_their_label_and_value(chart, artifacts, variant):
    page = chart.open(build("lollipop", {**DATA, "variant": variant, **SIZES.get(variant, {})}))
    page.screenshot(path=str(artifacts / f"lollipop_{variant}.png"), full_page=True)
    marks = page.eval_on_selector_all("[data-idx]", "els => els.map(e => e.tagName + ':' + e.getAttribute('data-idx'))")
    assert {m.split(":")[1] for m in marks} == {"0", "1", "2", "3", "4"}
    for tag in sorted({m.split(":")[0] for m in marks}):
        title, rows = hover_tip(page, f'{tag}[data-idx="3"]')
        assert "<2006>" in (title or "") + json.dumps(rows), (tag, title, rows)
        assert "42.00" in (title or "") + json.dumps(rows) or "42" in json.dumps(rows), (tag, title, rows)
        page.mouse.move(1, 1)
        page.wait_for_selector("#tw-tip.tw-vis", state="hidden")


@pytest.mark.parametrize("variant", VARIANTS)
def test_hover_slots_follow_the_sorted_marks(chart, variant):
    slots = [{"title": f"slot {i}", "kv": [["rank", str(i)]]} for i in range(5)]
    page = chart.open(build("lollipop", {**DATA, "variant": variant, **SIZES.get(variant, {}), "sort_order": "desc",
                                         "hover_json": json.dumps(slots)}))
    first = page.locator('[data-idx="0"]').first
    assert first.get_attribute("data-y") == "42.00"
    tag = first.evaluate("e => e.tagName")
    assert hover_tip(page, f'{tag}[data-idx="0"]') == ("slot 0", [["rank", "0"]])
