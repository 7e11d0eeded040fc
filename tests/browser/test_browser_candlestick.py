"""Candlestick charts in a real browser: candles, bars, dots and volume bars
show the tooltip the page script builds from their data attributes, or the hover
slot of their candle; the native page paints every candle from its packed prices
and repaints one through its hook. A screenshot of each variant for a person to
look at."""
import json
import re

import numpy as np
import pytest
import tarnwick

from browser_pages import build, point, tip

DATA = {"labels": ["Mon", "<Tue>", "Wed", "Thu", "Fri"], "open": [100, 103, 102, 99, 101],
        "high": [104, 106, 104, 103, 108], "low": [98, 101, 97, 96, 100], "close": [103, 102, 99, 101, 107],
        "volume": [1200, 2400, 1800, 900, 3000], "title": "Candles"}
# The tooltip names its rows after the data-kv- attributes as the browser
# holds them, in lower case.
PRICES = [["open", "103.00"], ["high", "106.00"], ["low", "101.00"], ["close", "102.00"]]

# Each variant's marks that carry candle 1's tooltip, and whether a selector
# names a stroke (hit along the line) or an area.
MARKS = {
    "basic": [("line", True), ("rect", False)],
    "hollow": [("line", True), ("rect", False)],
    "ohlc": [("line", True)],
    "heikin": [("line", True), ("rect", False)],
    "outlined": [("rect", False)],
    "line": [("circle", False)],
    "mountain": [("circle", False)],
    "range": [("rect", False)],
    "volume": [("line", True), ("rect:not([data-kv-Volume])", False)],
    "milestone": [("rect", False)],
    "indicators": [("line", True), ("rect:not([data-kv-Volume])", False)],
}


def show_tip(page, selector, along):
    x, y = point(page, selector, along)
    page.mouse.move(x - 20, y - 20)
    page.mouse.move(x, y, steps=4)
    page.wait_for_selector("#tw-tip.tw-vis")
    found = tip(page)
    page.mouse.move(1, 1)
    page.wait_for_selector("#tw-tip.tw-vis", state="hidden")
    return found


@pytest.mark.parametrize("variant", list(MARKS))
def test_candle_marks_show_label_and_prices(chart, artifacts, variant):
    page = chart.open(build("candlestick", {**DATA, "variant": variant}))
    page.screenshot(path=str(artifacts / f"candlestick_{variant}.png"), full_page=True)
    for tag, along in MARKS[variant]:
        title, rows = show_tip(page, f'{tag}[data-idx="1"]', along)
        assert title == "<Tue>", (tag, title)
        assert rows == PRICES, (tag, rows)


@pytest.mark.parametrize("variant", ["volume", "indicators"])
def test_volume_bars_show_their_candle(chart, variant):
    page = chart.open(build("candlestick", {**DATA, "variant": variant, "sort_order": "desc"}))
    # Sorted by close, Fri (3000) comes first. The page builds the card of an
    # index from its first mark, the candle, so the bar below it shows that
    # candle's card; the bar's own volume is on its data-kv-Volume.
    bar = 'rect[data-kv-Volume][data-idx="0"]'
    assert page.get_attribute(bar, "data-kv-volume") == "3000.00"
    assert show_tip(page, bar, False) == ("Fri", [["open", "101.00"], ["high", "108.00"], ["low", "100.00"],
                                                  ["close", "107.00"]])


# Pairs of a text (candle label or axis title) and a volume bar whose boxes
# on the screen overlap.
TEXTS_ON_BARS = """() => {
    const box = e => e.getBoundingClientRect();
    const bars = [...document.querySelectorAll('rect[data-kv-Volume]')].map(box);
    const hits = [];
    for (const t of document.querySelectorAll('text.tw-xt, text.tw-xl')) {
        const r = box(t);
        for (const b of bars)
            if (r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom)
                hits.push(t.textContent);
    }
    return [bars.length, hits];
}"""


@pytest.mark.parametrize("variant", ["volume", "indicators"])
@pytest.mark.parametrize("window", [(1400, 1000), (390, 844)])
def test_volume_bars_keep_clear_of_the_candle_labels(chart, artifacts, variant, window):
    chart.page.set_viewport_size({"width": window[0], "height": window[1]})
    page = chart.open(build("candlestick", {**DATA, "variant": variant, "x_label": "day"}))
    page.screenshot(path=str(artifacts / f"candlestick_{variant}_labels_{window[0]}.png"), full_page=True)
    bars, hits = page.evaluate(TEXTS_ON_BARS)
    assert bars == 5
    assert hits == []


@pytest.mark.parametrize("variant", ["basic", "line", "range"])
def test_hover_slots_by_candle(chart, variant):
    slots = [{"title": "first", "kv": [["note", "opening"]]}, {"title": "second", "kv": [["note", "gap"]]}]
    page = chart.open(build("candlestick", {**DATA, "variant": variant, "hover_json": json.dumps(slots)}))
    tag, along = MARKS[variant][-1]
    assert show_tip(page, f'{tag}[data-idx="1"]', along) == ("second", [["note", "gap"]])
    # Candles past the slots keep their attribute tooltips.
    assert show_tip(page, f'{tag}[data-idx="3"]', along)[1][0] == ["open", "99.00"]


def walk(n):
    rng = np.random.default_rng(11)
    close = 100 + np.cumsum(rng.normal(size=n))
    open_ = np.r_[close[0], close[:-1]]
    return {"open": open_, "high": np.maximum(open_, close) + 1, "low": np.minimum(open_, close) - 1, "close": close}


PAINTED = """() => {
  const ws = [...document.querySelectorAll('line.wick')], bs = [...document.querySelectorAll('rect.body')];
  return ws.map((w, i) => [+w.getAttribute('y1'), +w.getAttribute('y2'), +bs[i].getAttribute('y'),
                           +bs[i].getAttribute('height'), bs[i].getAttribute('fill')]);
}"""


def expected_paint(data, n, plot_h=416):
    lo = min(v.min() for v in data.values())
    hi = max(v.max() for v in data.values())
    s = {k: np.trunc((v[:n] - lo) * plot_h / (hi - lo)) for k, v in data.items()}
    y = {k: 36 + (plot_h - v) for k, v in s.items()}
    top = np.minimum(y["open"], y["close"])
    height = np.maximum(1, np.maximum(y["open"], y["close"]) - top)
    fill = np.where(s["close"] >= s["open"], "#26a69a", "#ef5350")
    return [[y["high"][i], y["low"][i], top[i], height[i], fill[i]] for i in range(n)]


def test_native_page_paints_every_candle(chart, artifacts):
    data = walk(800)
    data["close"][5] = data["open"][5]  # an unchanged candle counts as rising, 1 pixel high
    html = tarnwick._tarn_call_fast("candlestick", "800 candles", **data)
    assert "twohlcsvg" in html
    page = chart.open(html)
    page.screenshot(path=str(artifacts / "candlestick_native.png"))
    painted = page.evaluate(PAINTED)
    assert painted == expected_paint(data, 800)
    assert painted[5][3] == 1 and painted[5][4] == "#26a69a"


def test_native_hook_repaints_one_candle(chart):
    html = tarnwick._tarn_call_fast("candlestick", **walk(600))
    page_id = re.search(r"tw_apply_(\d+)", html).group(1)
    page = chart.open(html)
    before = page.evaluate(PAINTED)
    page.evaluate(f"window['tw_apply_{page_id}']([7], [100, 300, 50, 80])")
    after = page.evaluate(PAINTED)
    assert after[7] == [36 + 416 - 300, 36 + 416 - 50, 36 + 416 - 100, 20, "#ef5350"]
    assert after[:7] == before[:7] and after[8:] == before[8:]
    page.evaluate(f"window['tw_apply_{page_id}']([600, 5000, -1], [1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4])")
    assert page.evaluate(PAINTED) == after
