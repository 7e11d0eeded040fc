"""The graph word clouds in a real browser: the tooltip of a word from its
data attributes or from its request slot, and a look at every drawing (glow
filters, the star field)."""
import json

import pytest

import tarnwick
from browser_pages import build, hover, tip

WORDS = ["data", "python", "chart", "cloud", "numpy", "plot", "graph", "model"]
FREQS = [42, 38, 30, 28, 25, 22, 18, 15]
LINKS = {"edges_i": [0, 0, 1, 2, 3, 4, 5, 6], "edges_j": [1, 2, 3, 4, 5, 6, 7, 0], "edges_w": [5, 3, 2, 2, 1, 1, 1, 1]}
SLOTS = json.dumps([{"title": f"Slot {i}", "kv": [["n", str(i)]]} for i in range(len(WORDS))])
# The mark that carries a word's tooltip attributes in each drawing.
MARK = {"network": 'g[data-idx="{}"] circle', "context": 'text[data-idx="{}"]', "neuron": 'text[data-idx="{}"]',
        "cosmos": 'text[data-idx="{}"]'}


@pytest.mark.parametrize("variant", list(MARK))
@pytest.mark.parametrize("slots", [False, True])
def test_hovering_a_word_shows_its_tooltip(chart, variant, slots):
    request_ = {"words": WORDS, "frequencies": FREQS, **LINKS, "variant": variant, "title": "Words"}
    if slots:
        request_["hover_json"] = SLOTS
    page = chart.open(build("build_wordcloud", request_))
    # Rank 1 is "python" in every drawing but cosmos, which numbers words as given: also "python".
    hover(page, page.locator("svg " + MARK[variant].format(1)).first)
    if slots:
        assert tip(page) == ("Slot 1", [["n", "1"]])
    else:
        # The browser holds attribute names in lower case: data-kv-Pct shows as "pct".
        assert tip(page) == ("python", [["Valeur", "38"], ["pct", "17.43%"]])


@pytest.mark.parametrize("name,request_", [
    ("network", {"words": WORDS, "frequencies": FREQS, **LINKS, "variant": "network", "title": "Keywords"}),
    ("context", {"words": WORDS, "frequencies": FREQS, **LINKS, "variant": "context", "title": "Context",
                 "category_indices": [0, 0, 1, 1, 2, 2, 3, 3]}),
    ("neuron", {"words": WORDS, "frequencies": FREQS, "variant": "neuron", "title": "Neurons",
                "background": "#0b1020"}),
    ("cosmos", {"words": WORDS, "frequencies": FREQS, "variant": "cosmos", "title": "Star map"}),
    ("cosmos_links", {"words": WORDS, "frequencies": FREQS, **LINKS, "variant": "cosmos",
                      "background": "#1a202c"}),
])
def test_every_drawing_renders(chart, artifacts, name, request_):
    page = chart.open(tarnwick._tarn_call_fast("wordcloud", **request_))
    marks = page.locator("svg [data-idx]")
    assert marks.count() == len(WORDS)
    box = marks.first.bounding_box()
    assert box is not None and box["width"] > 0
    if name.startswith("cosmos"):
        assert page.locator("#cs-stars circle").count() == 173
        assert page.locator("filter#cs-outer").count() == 1
    if name == "neuron":
        assert page.locator("filter#nrngf").count() == 1
        assert page.locator("#nrn-edges line").count() == 2 * len(WORDS)
    page.screenshot(path=str(artifacts / f"wordcloud_{name}.png"))


# The letters of every node label on screen (from the font's own measures of
# each word, not its em box) and every circle, in window pixels.
NODE_INK = """() => [...document.querySelectorAll('svg g[data-idx]')].map(g => {
  const t = g.querySelector('text'), c = g.querySelector('circle'), m = t.getScreenCTM();
  const cs = getComputedStyle(t), ctx = document.createElement('canvas').getContext('2d');
  // Measured large, where the font's measures are not rounded to whole pixels.
  ctx.font = `${cs.fontWeight} 100px ${cs.fontFamily}`;
  const k = ctx.measureText(t.textContent), f = parseFloat(cs.fontSize) / 100;
  const x = t.x.baseVal[0].value, y = t.y.baseVal[0].value, anchor = t.getAttribute('text-anchor');
  const start = anchor === 'middle' ? x - f * k.width / 2 : anchor === 'end' ? x - f * k.width : x;
  const p = new DOMPoint(start - f * k.actualBoundingBoxLeft, y - f * k.actualBoundingBoxAscent).matrixTransform(m);
  const q = new DOMPoint(start + f * k.actualBoundingBoxRight, y + f * k.actualBoundingBoxDescent).matrixTransform(m);
  const o = new DOMPoint(c.cx.baseVal.value, c.cy.baseVal.value).matrixTransform(c.getScreenCTM());
  return {word: t.textContent, box: [p.x, p.y, q.x, q.y], circle: [o.x, o.y, (c.r.baseVal.value + 0.4) * m.a]};
})"""

# The gallery's network: "python" stands just under "data", over data's circle.
GALLERY_WORDS = ["data", "python", "chart", "cloud", "numpy", "plot", "graph", "model", "table", "query", "index",
                 "frame", "vector", "token", "layout"]
GALLERY_NET = {"words": GALLERY_WORDS, "frequencies": [42, 38, 30, 28, 25, 22, 18, 15, 12, 10, 9, 8, 7, 6, 5],
               "edges_i": [0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8], "edges_j": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12],
               "edges_w": [5, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1]}


@pytest.mark.parametrize("request_", [
    {**GALLERY_NET, "variant": "network", "title": "Wordcloud"},
    {**GALLERY_NET, "variant": "network"},
    {**GALLERY_NET, "variant": "network", "title": "Keywords", "width": 1200, "height": 700},
    {"words": WORDS, "frequencies": FREQS, **LINKS, "variant": "network", "title": "Keywords"},
], ids=["gallery", "untitled", "larger", "eight_words"])
def test_network_labels_keep_clear_of_each_other_and_of_other_nodes(chart, request_):
    page = chart.open(tarnwick._tarn_call_fast("wordcloud", **request_))
    nodes = page.evaluate(NODE_INK)
    assert len(nodes) == len(request_["words"])
    close = []
    for i, a in enumerate(nodes):
        l, t, r, b = a["box"]
        for j, o in enumerate(nodes):
            if j == i:
                continue
            if j > i:
                l2, t2, r2, b2 = o["box"]
                if max(l2 - r, l - r2, t2 - b, t - b2) < 1:
                    close.append((a["word"], o["word"]))
            cx, cy, radius = o["circle"]
            dx, dy = max(l - cx, 0, cx - r), max(t - cy, 0, cy - b)
            if (dx * dx + dy * dy) ** 0.5 < radius + 1:
                close.append((a["word"], o["word"] + "'s circle"))
    assert close == []
