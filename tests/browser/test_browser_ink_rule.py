"""The one ink rule, read in Chromium as a person sees the page: a text whose
colour reads where it stands keeps that colour exactly; a colour the caller
set for a text is drawn as asked; a colour that means something (a series, a
rise or a fall, the caller's palette) keeps its hue, in a shade that reads;
and a text that does not read is inked until it does, on the page as built
and after the dark background."""
import colorsys
import json
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import text_check  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

pytestmark = pytest.mark.usefixtures("clean_config")

DEMOS = {stem: (chart, request) for stem, chart, request in demo_pages()}


def demo(stem, **extra):
    """A page of the gallery, with request keys of the test's own."""
    chart, request = DEMOS[stem]
    return Chart(tarnwick._tarn_call(chart, json.dumps({**request, **extra})))


# The painted fill of the first text of each picture whose words are the
# given ones (tspans and all), as [r, g, b], and what stands behind the page.
FILLS = """(words) => {
  const all = [...document.querySelectorAll('svg text')];
  return words.map(w => {
    const t = all.find(t => t.textContent.trim() === w);
    if (!t) return null;
    const m = getComputedStyle(t).fill.match(/rgba?\\(([^)]*)\\)/);
    return m ? m[1].split(/[ ,/]+/).filter(Boolean).slice(0, 3).map(Number) : null;
  });
}"""


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[k:k + 2], 16) for k in (0, 2, 4)]


def fills(chart_page, html, words):
    return chart_page.open(html).evaluate(FILLS, list(words))


def hue(colour):
    return colorsys.rgb_to_hsv(*(c / 255 for c in colour))[0] * 360


def same_hue(a, b, within=8):
    d = abs(hue(a) - hue(b)) % 360
    return min(d, 360 - d) <= within


# Texts whose colour reads on the white card: each is drawn in exactly the
# colour its builder gives it.
KEPT = [
    ("gauge_value", "gauge_demo_basic", "72.0", "#1e293b"),
    ("sleek_gauge_value", "gauge_demo_sleek", "72", "#0f172a"),
    ("hive_axis_name", "hive_demo_basic", "Biology", "#1e293b"),
    ("correlogram_number", "correlogram_demo_text", "1.00", "#1e293b"),
    ("bipartite_group", "chord_demo_bipartite", "HEALTH", "#0f172a"),
    ("funnel_drop", "funnel_demo_conversion", None, "#dc2626"),
]


@pytest.mark.parametrize("name,stem,words,colour", KEPT, ids=[k[0] for k in KEPT])
def test_a_colour_that_reads_is_kept_exactly(chart, name, stem, words, colour):
    html = demo(stem).html
    if words is None:
        # The first text drawn in that colour, whatever its words.
        words = chart.open(html).evaluate(
            """(c) => { const t = [...document.querySelectorAll('svg text')].find(t => t.getAttribute('fill') === c);
                        return t ? t.textContent.trim() : null; }""", colour)
        assert words, f"no text of {stem} is drawn in {colour}"
    assert fills(chart, html, [words]) == [rgb(colour)]


# A caller's palette on the names a builder writes in it: a colour that reads
# on the card stays exactly; one that does not (white, a light yellow) takes
# a shade of its own hue that does.
PALETTES = [
    ("hourglass", "sankey_demo_hourglass", ["Roots", "Leaves", "Fruit"]),
    ("hex_grid_rows", "heatmap_demo_hex_grid", ["Team A", "Team B"]),
]


@pytest.mark.parametrize("palette", [
    ["#123456", "#0000aa"],
    ["#111111"],
    ["#000000", "#ffffff"],
    ["#ffe066", "#123456"],
], ids=["dark_pair", "one_colour", "black_and_white", "light_and_dark"])
@pytest.mark.parametrize("name,stem,words", PALETTES, ids=[p[0] for p in PALETTES])
def test_a_callers_palette_is_kept_on_names_where_it_reads(chart, name, stem, words, palette):
    html = demo(stem, palette=[int(c[1:], 16) for c in palette]).html
    white = [255, 255, 255]
    reading = [rgb(c) for c in palette if text_check.contrast(rgb(c), white) >= 4.5]
    unread = [rgb(c) for c in palette if text_check.contrast(rgb(c), white) < 4.5]
    for word, colour in zip(words, fills(chart, html, words)):
        assert colour is not None, word
        assert text_check.contrast(colour, white) >= 4.5, (word, colour)
        # Its palette colour as asked, or a shade of one that does not read
        # (a grey for white, the same hue for a colour).
        assert colour in reading or any(max(c) - min(c) <= 8 and max(colour) - min(colour) <= 8
                                        or same_hue(colour, c) for c in unread), (word, colour, palette)
    if len(reading) == len(palette):
        assert {tuple(c) for c in fills(chart, html, words)} <= {tuple(c) for c in reading}


# The same palettes on the dark page: every name reads there in a shade of
# its palette colour (white as asked, black and navy lightened, a light
# yellow in the darker shade it took for the white card).
@pytest.mark.parametrize("palette", [["#000000", "#ffffff"], ["#123456", "#ffe066"], ["#0000aa"]],
                         ids=["black_and_white", "dark_and_light", "one_colour"])
def test_a_callers_palette_reads_on_the_dark_page(chart, palette):
    html = demo("sankey_demo_hourglass", palette=[int(c[1:], 16) for c in palette]).dark_bg().html
    void = [7, 9, 15]
    asked = [rgb(c) for c in palette]
    for word, colour in zip(["Roots", "Leaves", "Fruit"], fills(chart, html, ["Roots", "Leaves", "Fruit"])):
        assert text_check.contrast(colour, void) >= 4.5, (word, colour)
        assert any(max(c) - min(c) <= 8 and max(colour) - min(colour) <= 8 or same_hue(colour, c)
                   for c in asked), (word, colour, palette)


def test_treemap_group_names_keep_the_callers_colours(chart):
    html = demo("treemap_demo_nested", palette=[0x111111, 0x0000aa]).html
    names = chart.open(html).evaluate(
        """() => [...document.querySelectorAll('svg text[pointer-events=none][font-size="11"]')]
                 .map(t => getComputedStyle(t).fill)""")
    assert names and set(names) <= {"rgb(17, 17, 17)", "rgb(0, 0, 170)"}, names


# The delta waterfall's change labels: the rise in green, the fall in red,
# each in a shade that reads on the page, as built and on the dark page.
@pytest.mark.parametrize("steps", [lambda c: c, lambda c: c.dark_bg()], ids=["built", "dark_bg"])
def test_rise_and_fall_keep_their_hues_and_read(chart, reader, steps):
    html = steps(demo("waterfall_demo_delta")).html
    labels = chart.open(html).evaluate(
        """() => [...document.querySelectorAll('svg text')].filter(t => /^[\\u2191\\u2193]/.test(t.textContent.trim()))
                 .map(t => [t.textContent.trim()[0], getComputedStyle(t).fill])""")
    assert {arrow for arrow, _ in labels} == {"\u2191", "\u2193"}
    texts, image = reader.read(html, "delta")
    found = [f for f in text_check.judge_texts(texts, image, "delta", "built")
             if f["check"] == "contrast" and f["text"][:1] in "\u2191\u2193"]
    assert found == [], found
    for arrow, fill in labels:
        colour = [int(v) for v in fill[4:-1].split(",")[:3]]
        r, g, b = colour
        if arrow == "\u2191":
            assert g > r and g > b, fill
            assert same_hue(colour, rgb("#10b981")), fill
        else:
            assert r > g and r > b, fill
            assert same_hue(colour, rgb("#dc2626")), fill


# Colours the caller set for a text, before and after the dark background:
# drawn exactly as asked, whether they read there or not.
CALLER_TEXT = {
    "colour_then_dark": (lambda c: c.title_color("#ff8800").dark_bg(), "#ff8800"),
    "dark_then_colour": (lambda c: c.dark_bg().title_color("#ff8800"), "#ff8800"),
    "css_then_dark": (lambda c: c.inject_css(".tw-ttl{fill:#ff8800}").dark_bg(), "#ff8800"),
    "dark_then_css": (lambda c: c.dark_bg().inject_css(".tw-ttl{fill:#ff8800}"), "#ff8800"),
    "black_on_dark": (lambda c: c.title_color("#000000").dark_bg(), "#000000"),
    "white_on_white": (lambda c: c.dark_bg().title_color("#ffffff").set_bg("#ffffff"), "#ffffff"),
}


@pytest.mark.parametrize("name", list(CALLER_TEXT))
def test_a_callers_text_colour_is_drawn_as_asked(chart, name):
    steps, asked = CALLER_TEXT[name]
    page = steps(demo("gauge_demo_basic", title="A gauge titled at length " + "x" * 180))
    got = chart.open(page.html).evaluate("() => getComputedStyle(document.querySelector('.tw-ttl')).fill")
    assert got == "rgb({}, {}, {})".format(*rgb(asked))


# Texts that did not read and now do: a caption on white, a subtitle on the
# heatmap's light ground, the label of the highest bar, the labels of a
# reference line and of the mean where the last bar stands over them.
def bars(**extra):
    return Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {"labels": ["a", "b", "c", "d"], "values": [10, 20, 30, 80], "title": "Orders", **extra})))


UNREAD = {
    "caption": (lambda: bars().caption("Source: the orders ledger, " + "very " * 36 + "long"), "Source:"),
    "heatmap_subtitle": (lambda: demo("heatmap_demo_basic").subtitle("all quarters"), "all quarters"),
    "highest_bar": (lambda: bars().annotate_max(), "80"),
    "line_over_last_bar": (lambda: bars().hline(40, label="target"), "target"),
    "mean_over_last_bar": (lambda: bars().mean_line(), "\u03bc 35.00"),
}


@pytest.mark.parametrize("name", list(UNREAD))
def test_a_text_that_did_not_read_now_reads(reader, name):
    build, words = UNREAD[name]
    texts, image = reader.read(build().html, name)
    ours = [t for t in texts if t["words"].startswith(words)]
    assert ours, [t["words"] for t in texts]
    t = ours[0]
    behind = text_check.behind_colour(image, t["box"])
    assert text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind) >= 4.5, (t, behind)


# After the dark background every text of these pages reads where it
# stands, the names and values on their own marks included.
DARK_PAGES = ["ridgeline_demo_basic", "venn_demo_basic", "circle_pack_demo_basic", "treemap_demo_outlined",
              "heatmap_demo_hex_grid", "wordcloud_demo_network", "radar_demo_petal", "waterfall_demo_delta"]


@pytest.mark.parametrize("stem", DARK_PAGES)
def test_every_text_reads_on_the_dark_page(reader, stem):
    texts, image = reader.read(demo(stem).dark_bg().html, stem)
    low = []
    for t in texts:
        if t.get("covered"):
            continue
        behind = text_check.behind_colour(image, t["box"])
        if behind is None:
            continue
        if t.get("halo"):
            behind = tuple(round(c) for c in text_check.over(t["halo"]["rgb"], t["halo"]["opacity"], behind))
        ratio = text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind)
        if ratio < 4.4:
            low.append((t["words"], t["rgb"], behind, round(ratio, 2)))
    assert low == []
