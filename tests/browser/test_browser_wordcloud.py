"""Word clouds in a real browser: hovering a word shows its tooltip (the word
with its value and share, or the hover slot of its index); every packed
shape, the image mask, the bubbles and the label map are looked at."""
import json

import pytest

from browser_pages import build, point, tip

WORDS = ["data", "python", "chart", "cloud", "numpy", "plot", "graph", "model", "table", "query", "index", "frame"]
FREQS = [42, 38, 30, 28, 25, 22, 18, 15, 12, 10, 9, 8]
CLOUD = {"words": WORDS, "frequencies": FREQS, "title": "Words"}
SLOTS = json.dumps([{"title": "Top word", "kv": [["Source", "survey"]]}, {"title": "Second"}])
MASK = [1 if ((c - 44.5) / 45) ** 2 + ((r - 24.5) / 25) ** 2 <= 1 else 0 for r in range(50) for c in range(90)]


# The page is HTML, whose parser lowers the case of attribute names: the
# share row of data-kv-Pct reads "pct".
@pytest.mark.parametrize("request_,selector,title,rows", [
    (CLOUD, 'text[data-idx="0"]', "data", [["Valeur", "42"], ["pct", "16.34%"]]),
    ({**CLOUD, "hover_json": SLOTS}, 'text[data-idx="0"]', "Top word", [["Source", "survey"]]),
    ({**CLOUD, "shape": "heart"}, 'text[data-idx="3"]', "cloud", [["Valeur", "28"], ["pct", "10.89%"]]),
    ({**CLOUD, "variant": "image", "mask": MASK, "mask_width": 90, "mask_height": 50}, 'text[data-idx="1"]',
     "python", [["Valeur", "38"], ["pct", "14.79%"]]),
    ({**CLOUD, "variant": "bubble"}, 'text[data-idx="2"]', "chart", [["Valeur", "30"], ["pct", "11.67%"]]),
    ({**CLOUD, "variant": "bubble", "hover_json": SLOTS}, 'text[data-idx="1"]', "Second", []),
])
def test_hovering_a_word_shows_its_tooltip(chart, artifacts, request_, selector, title, rows):
    page = chart.open(build("build_wordcloud", request_))
    page.mouse.move(*point(page, selector))
    page.wait_for_selector("#tw-tip.tw-vis")
    assert tip(page) == (title, rows)


@pytest.mark.parametrize("shape", ["rect", "circle", "heart", "bird", "glasses", "diamond", "star"])
def test_every_shape_on_screen(chart, artifacts, shape):
    words = [f"word{i}" for i in range(150)]
    freqs = [200 / (i + 1) for i in range(150)]
    page = chart.open(build("wordcloud", {"words": words, "frequencies": freqs, "shape": shape, "title": shape}))
    shown = page.eval_on_selector_all("text[data-idx]", "els => els.filter(e => e.getBBox().width > 0).length")
    assert shown == page.locator("text[data-idx]").count() > 20
    page.screenshot(path=str(artifacts / f"wordcloud_shape_{shape}.png"))


@pytest.mark.parametrize("variant,extra", [
    ("image", {"mask": MASK, "mask_width": 90, "mask_height": 50}),
    ("bubble", {}),
    ("labelmap", {"points_x": [i % 7 + (i % 3) * 0.2 for i in range(60)],
                  "points_y": [(i * 5) % 11 + (i % 3) * 0.3 for i in range(60)],
                  "category_indices": [i % 3 for i in range(60)], "cluster_labels": ["Sports", "Finance", "Science"]}),
    ("basic", {"background": "#0f172a", "palette": [0xfde047, 0x38bdf8]}),
])
def test_variants_on_screen(chart, artifacts, variant, extra):
    page = chart.open(build("wordcloud", {**CLOUD, "variant": variant, **extra}))
    page.screenshot(path=str(artifacts / f"wordcloud_{variant}.png"))
    if variant == "labelmap":
        assert page.locator("circle").count() == 60
        assert page.locator("g.tw-labels text").count() == 3
    else:
        assert page.locator("text[data-idx]").count() == len(WORDS)
