"""Texts a person can read where they stand, and keep inside the picture: the
pie family's texts on its white card and on a dark page, every text of the
furniture on mid-grey backgrounds, the Sankey's right-hand names on the inner
side of their bars; and a bounded sample of the contrast and cut check
(scripts/text_check.py) over the gallery, drawn with a fixed seed."""
import colorsys
import html
import io
import json
import os
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import text_check  # noqa: E402
from demo_rows import demo_pages  # noqa: E402

BAR = {"title": "Crates sold", "labels": ["apples", "pears", "plums", "figs"], "values": [42, 17, 29, 8],
       "x_label": "fruit", "y_label": "crates", "show_values": True}
GREYS = ["#646464", "#777777", "#8c8c8c"]


# Every chart is built without a theme or page settings left from before.
pytestmark = pytest.mark.usefixtures("clean_config")


def findings(reader, html, name, background="set"):
    texts, image = reader.read(html, name)
    return texts, text_check.judge_texts(texts, image, name, background)


def pie_pages():
    return [(stem, tarnwick._tarn_call(builder, json.dumps(request)))
            for stem, builder, request in demo_pages(["pie"])]


@pytest.mark.parametrize("dark", [False, True], ids=["white_card", "dark_theme"])
def test_pie_family_texts_read_on_their_card(reader, dark):
    if dark:
        tarnwick.theme("dark")
    pages = pie_pages()
    assert len(pages) >= 10
    seen = set()
    for stem, html in pages:
        texts, found = findings(reader, html, stem)
        # The rose's ring values stand where its wedges reach over them; the
        # titles, legends, captions and centre texts stand clear.
        found = [f for f in found if f["check"] == "contrast" and "tw-gl" not in f["detail"]]
        assert found == [], "\n".join(f"{f['page']}: {f['text']!r} {f['detail']}" for f in found)
        seen |= {t["cls"] or "plain" for t in texts if not t["on_mark"]}
    # The titles, the legend names and the centre texts were all read.
    assert {"tw-ttl", "plain", "tw-val"} <= seen


def test_pie_title_and_legend_are_dark_on_white_and_light_on_dark(reader):
    request = {"title": "Shares", "labels": ["Search", "Direct", "Email"], "values": [5, 3, 2]}
    light, _ = findings(reader, Chart(tarnwick._tarn_call("build_pie", json.dumps(request))).html, "light")
    tarnwick.theme("dark")
    dark, _ = findings(reader, Chart(tarnwick._tarn_call("build_pie", json.dumps(request))).html, "dark")

    def ink(texts, words):
        return next(sum(t["rgb"]) / 3 for t in texts if t["words"].startswith(words))
    for words in ["Shares", "Search"]:
        assert ink(light, words) < 80 and ink(dark, words) > 200, words


def grey_pages():
    bar = Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR)))
    pie = Chart(tarnwick._tarn_call("build_pie", json.dumps(
        {"title": "Shares", "labels": ["Search", "Direct", "Email"], "values": [5, 3, 2]})))
    line = Chart(tarnwick._tarn_call("build_line", json.dumps(
        {"title": "Visits", "labels": ["Mon", "Tue", "Wed", "Thu"], "values": [3, 5, 4, 6], "x_label": "day"})))
    return {"bar": bar, "pie": pie, "line": line}


@pytest.mark.parametrize("grey", GREYS)
@pytest.mark.parametrize("how", ["set_bg", "void_bg"])
def test_mid_grey_backgrounds_keep_every_text_readable(reader, artifacts, grey, how):
    for name, chart in grey_pages().items():
        page = getattr(chart, how)(grey).html
        texts, found = findings(reader, page, f"{name}-{grey[1:]}")
        assert texts
        assert found == [], "\n".join(f"{name} {f['text']!r} {f['check']}: {f['detail']}" for f in found)
    reader.page.screenshot(path=str(artifacts / f"text_ink_{how}_{grey[1:]}.png"))


def test_a_later_title_colour_still_wins_on_a_grey(reader):
    page = Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR))).set_bg("#777777").title_color("#ff0000").html
    texts, _ = findings(reader, page, "title-colour")
    assert [t["rgb"] for t in texts if "tw-ttl" in t["cls"]] == [[255, 0, 0]]


def test_value_labels_on_marks_keep_their_colours(reader):
    # The labels inside the slices and inside the bar that reaches the right
    # edge are written for their marks and read the same on every background.
    hbar = tarnwick._tarn_call("build_hbar", json.dumps({**BAR, "show_values": True}))
    pie = tarnwick._tarn_call("build_pie", json.dumps({"labels": ["a", "b"], "values": [3, 1]}))
    for html in (hbar, pie):
        built, _ = findings(reader, html, "built")
        marked = {t["words"]: t["rgb"] for t in built if t["on_mark"]}
        assert marked
        for grey in GREYS + ["#0f172a"]:
            texts, _ = findings(reader, Chart(html).set_bg(grey).html, "grey")
            assert {t["words"]: t["rgb"] for t in texts if t["on_mark"]} == marked, grey


# A note written dark on a page `dark_bg()` darkened: the check under that
# background fails it, and passes the page without it.
def test_a_dark_note_on_a_darkened_page_fails_the_check(reader):
    page = text_check.BACKGROUNDS["dark_bg"](Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR)))).html
    planted = page.replace("</body>", '<p style="color:#1e293b;margin:8px">Counted by hand</p></body>', 1)
    assert [f["text"] for f in findings(reader, page, "dark", "dark_bg")[1]] == []
    found = findings(reader, planted, "dark-note", "dark_bg")[1]
    assert [(f["text"], f["check"]) for f in found] == [("Counted by hand", "contrast")], found


# Texts over texts: a note written over a tick label fails the check; the
# same note clear of it, a word turned across the tick (its box, not its
# letters, meets it) and a word of a word cloud (a mark) pass.
def over_tick(note):
    return ("<!DOCTYPE html><html><body style='margin:0;background:#fff'><svg width='300' height='120'>"
            "<text class='tw-yt' x='60' y='60' font-size='12' fill='#222' text-anchor='end'>40.00</text>"
            f"{note}</svg></body></html>")


@pytest.mark.parametrize("note, flagged", [
    ("<text x='30' y='62' font-size='12' fill='#222'>crates</text>", ["40.00 and crates"]),
    ("<text x='30' y='100' font-size='12' fill='#222'>crates</text>", []),
    ("<text x='20' y='40' font-size='12' fill='#222' transform='rotate(60 20 40)'>crates</text>", []),
    ("<text data-idx='0' x='30' y='62' font-size='12' fill='#222'>crates</text>", []),
], ids=["over", "clear", "turned", "mark"])
def test_a_text_over_a_text_fails_the_check(reader, note, flagged):
    found = [f for f in findings(reader, over_tick(note), "over", "built")[1] if f["check"] == "overlap"]
    assert [" and ".join(sorted(w for w in ("40.00", "crates") if f"[{w}]" in f["detail"])) for f in found] == flagged, \
        found


# The texts the overlay methods write beside their lines and on their
# badges, read under the background each stands on.
def overlay_texts(found):
    return [f for f in found if f["check"] == "contrast"
            and (f["text"].startswith(("\u03bc", "Med", "goal")) or f["text"] in {"1", "2", "3"})]


@pytest.mark.parametrize("background", ["built", "dark_theme", "void_bg"] + GREYS)
def test_overlay_labels_read_where_they_stand(reader, background):
    if background == "dark_theme":
        tarnwick.theme("dark")
    chart = Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR))).mean().median().rank_badges(3).hline(35, label="goal")
    if background == "void_bg":
        chart = chart.void_bg()
    elif background.startswith("#"):
        chart = chart.set_bg(background)
    texts, found = findings(reader, chart.html, f"overlays-{background}", background)
    assert {"1", "2", "3"} <= {t["words"] for t in texts}
    assert any(t["words"].startswith("\u03bc") for t in texts) and "goal" in {t["words"] for t in texts}
    bad = overlay_texts(found)
    assert bad == [], "\n".join(f"{f['text']!r} {f['detail']}" for f in bad)


def rgb_of(hex_colour):
    return [int(hex_colour[k:k + 2], 16) for k in (1, 3, 5)]


def hue(rgb):
    return colorsys.rgb_to_hsv(*[c / 255 for c in rgb])[0] * 360


ASKED_LINES = """() => [...document.querySelectorAll('svg line[stroke-dasharray]')].map(l => l.getAttribute('stroke'))"""


# The colours the caller passes to mean, median and hline: each line keeps its
# colour exactly; each label keeps it where it reads (on the page as built),
# and where it does not (amber, green and violet on a mid-grey they do not
# read on) it is moved in its own hue until it reads.
@pytest.mark.parametrize("colours, background, kept", [
    (("#b45309", "#15803d", "#7e22ce"), None, True),
    (("#f59e0b", "#22c55e", "#a855f7"), "#8c8c8c", False),
], ids=["reads", "mid_grey"])
def test_an_overlay_colour_the_user_passed_marks_its_line_and_reads_on_its_label(reader, chart, colours, background,
                                                                                 kept):
    mean, median, goal = colours
    page = Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR))).mean(mean).median(median).hline(35, goal, "goal")
    if background:
        page = page.set_bg(background)
    assert sorted(chart.open(page.html).evaluate(ASKED_LINES)) == sorted(colours)
    texts, image = reader.read(page.html, f"own-colour-{background}")
    asked = dict(zip(("\u03bc", "Med", "goal"), colours))
    labels = [t for t in texts if t["words"].startswith(tuple(asked))]
    assert len(labels) == 3
    for t in labels:
        wanted = next(rgb_of(c) for w, c in asked.items() if t["words"].startswith(w))
        behind = text_check.behind_colour(image, t["box"])
        assert text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind) >= 4.5, t["words"]
        if kept:
            assert list(t["rgb"]) == list(wanted), t["words"]
        else:
            assert list(t["rgb"]) != list(wanted) and hue(t["rgb"]) == pytest.approx(hue(wanted), abs=3), t["words"]


# The badges whose text stands on the badge's own see-through fill.
@pytest.mark.parametrize("background", ["built", "dark_theme"] + GREYS)
def test_badge_texts_read_on_their_see_through_fill(reader, background):
    if background == "dark_theme":
        tarnwick.theme("dark")
    scatter = Chart(tarnwick._tarn_call("build_scatter_chart", json.dumps(
        {"x": [1, 2, 3, 4, 5], "y": [2, 3, 5, 4, 6], "categories": ["p"] * 5, "variant": "facet"})))
    pages = {"correlation": scatter.correlation_badge(),
             "growth": Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR))).growth_badge()}
    bad = []
    for name, chart in pages.items():
        if background.startswith("#"):
            chart = chart.set_bg(background)
        texts, image = reader.read(chart.html, f"{name}-{background}")
        badge = [t for t in texts if t["words"].startswith(("r = ", "-", "+"))]
        assert badge, name
        for t in badge:
            behind = text_check.behind_colour(image, t["box"])
            ratio = text_check.contrast(text_check.over(t["rgb"], t["opacity"], behind), behind)
            if ratio < text_check.LEAST_CONTRAST:
                bad.append(f"{name}: {t['words']!r} rgb{tuple(t['rgb'])} on rgb{behind}: {ratio:.2f} : 1")
    assert bad == [], "\n".join(bad)


# The dot bullet's values beside their dots, on a page darkened or painted
# mid-grey: each stands on the page's ground alone, so the ink rule finds it
# a colour that reads.
@pytest.mark.parametrize("background", ["dark_bg", "#646464"])
def test_bullet_dot_values_read_on_a_restyled_page(reader, background):
    ((stem, page),) = [(stem, tarnwick._tarn_call(chart, json.dumps(request)))
                       for stem, chart, request in demo_pages(["bullet"]) if stem == "bullet_demo_dot"]
    chart = Chart(page).dark_bg() if background == "dark_bg" else Chart(page).set_bg(background)
    texts, found = findings(reader, chart.html, stem, background)
    assert {"80.00", "65.00", "4.20"} <= {t["words"] for t in texts}
    bad = [f for f in found if f["check"] == "contrast"]
    assert bad == [], "\n".join(f"{f['text']!r} {f['detail']}" for f in bad)


# Pages the check must read as a person sees them: a chart drawn at a
# quarter of its size in a frame (its text stands where the frame shows it,
# on white, not where it would stand unscaled, on the page's dark block),
# and a pale text hidden under a panel laid over its picture (opaque: not
# shown, so not judged; half see-through: shown, so judged).
FRAME = ("<!DOCTYPE html><html><body style='margin:0;background:#fff'><svg width='900' height='500'>"
         "<text x='600' y='400' font-size='40' fill='#333333'>framed</text></svg></body></html>")
SCALED = ("<!DOCTYPE html><html><body style='margin:0'>"
          "<div style='position:absolute;left:100px;top:0;width:900px;height:500px;background:#111'></div>"
          "<iframe style='position:absolute;left:0;top:0;width:900px;height:500px;border:0;"
          "transform:scale(0.25);transform-origin:top left' srcdoc=\"" + FRAME + "\"></iframe></body></html>")


def under_panel(alpha):
    return ("<!DOCTYPE html><html><body style='margin:0;background:#fff'><svg width='600' height='200'>"
            "<text x='40' y='100' font-size='30' fill='#bbbbbb'>under a panel</text></svg>"
            f"<div style='position:absolute;left:20px;top:50px;width:300px;height:80px;"
            f"background:rgba(30,30,40,{alpha})'></div></body></html>")


@pytest.mark.parametrize("html, judged", [
    (SCALED, []),
    (under_panel(1), []),
    (under_panel(0.93), []),
    (under_panel(0.5), ["under a panel"]),
], ids=["scaled_frame", "opaque_panel", "nearly_opaque_panel", "see_through_panel"])
def test_the_check_reads_texts_where_they_are_shown(reader, html, judged):
    texts, found = findings(reader, html, "shown")
    assert {t["words"] for t in texts} == ({"framed"} if html is SCALED else {"under a panel"})
    if html is SCALED:
        framed = next(t for t in texts if t["words"] == "framed")
        # 600 and 400 of the frame, a quarter of that in the window
        assert 150 <= framed["box"][0] <= 152 and 88 <= framed["box"][1] <= 100, framed["box"]
    assert [f["text"] for f in found if f["check"] == "contrast"] == judged


# Pages whose builders write their own text colours: names beside their
# rings, axes and nodes, range and legend texts, centre values and deltas;
# labels on their own dark halo (labeled) and names and values standing on
# marks that carry no index (links, regions, bars beside a grid, thermometers).
OWN_INK_PAGES = {
    "orbita": ["basic", "glow"], "parallel": ["basic", "chronicle", "lineage"],
    "scatter": ["sized", "dual_style", "labeled"], "venn": ["exclusive"], "bullet": ["thermo", "dot"],
    "gauge": ["radial", "sleek", "concentric"], "heatmap": ["hex_grid", "moods", "pivot", "log", "marginal"],
    "sankey": ["matrix", "hourglass", "basic"], "treemap": ["voronoi"], "slope": ["diverging"], "waterfall": ["delta"],
    "splom": ["basic"], "correlogram": ["text"], "hive": ["basic"], "dendrogram": ["radial"],
    "wordcloud": ["labelmap"], "plot_web": ["radial", "scatter"], "sunburst": ["donut"], "lollipop": ["office"],
    "bubble": ["negative", "labeled", "split"], "chord": ["bipartite"], "dumbbell": ["ranked"], "candlestick": ["milestone"],
}


def own_ink_pages():
    wanted = {f"{chart}_demo_{variant}" for chart, variants in OWN_INK_PAGES.items() for variant in variants}
    pages = [(stem, tarnwick._tarn_call(chart, json.dumps(request)))
             for stem, chart, request in demo_pages(list(OWN_INK_PAGES)) if stem in wanted]
    assert {stem for stem, _ in pages} == wanted
    return pages


@pytest.mark.parametrize("background", ["built", "dark_theme"] + GREYS)
def test_family_texts_read_on_every_background(reader, background):
    if background == "dark_theme":
        tarnwick.theme("dark")
    bad = []
    for stem, html in own_ink_pages():
        if background.startswith("#"):
            html = Chart(html).set_bg(background).html
        _, found = findings(reader, html, stem, background)
        bad += [f for f in found if f["check"] == "contrast"]
    assert bad == [], "\n".join(f"{f['page']}: {f['text']!r} {f['detail']}" for f in bad)


@pytest.mark.parametrize("variant", ["basic", "gapped", "ribbon", "minimal", "sorted"])
def test_sankey_names_stay_inside_the_picture(reader, variant):
    names = ["Salary", "Freelance", "Budget", "Housing with a long name", "Food", "Savings"]
    html = tarnwick._tarn_call("build_sankey", json.dumps(
        {"title": "Flows", "labels": names, "edges_i": [0, 1, 2, 2, 2], "edges_j": [2, 2, 3, 4, 5],
         "edges_w": [50, 10, 30, 20, 10], "variant": variant}))
    reader.read(html, f"sankey-{variant}")
    boxes = reader.page.evaluate("""() => {
      const svg = document.querySelector('svg').getBoundingClientRect();
      const out = {svg: [svg.left, svg.right], names: {}};
      for (const t of document.querySelectorAll('svg text')) {
        const bar = t.previousElementSibling, r = t.getBoundingClientRect();
        if (!bar || bar.tagName !== 'rect') continue;
        const b = bar.getBoundingClientRect();
        out.names[t.textContent] = {text: [r.left, r.right], bar: [b.left, b.right]};
      }
      return out;
    }""")
    left, right = boxes["svg"]
    assert set(boxes["names"]) == set(names)
    for name, b in boxes["names"].items():
        assert left <= b["text"][0] and b["text"][1] <= right, (name, b, boxes["svg"])
        if name in names[3:]:
            # The right-hand column: the name ends before its bar.
            assert b["text"][1] <= b["bar"][0], (name, b)
        else:
            assert b["text"][0] >= b["bar"][1], (name, b)


# ---------------------------------------------------------------------------
# Texts drawn in frames the page moves, turns or scales: each is read where
# the browser paints it.

def framed(ink, place):
    """A white page holding a navy picture with one text in `ink`, in a frame
    the page places as `place` writes it (`place(srcdoc)`: the frame's markup)."""
    picture = ('<body style="margin:0;background:#0f172a"><svg width="300" height="80">'
               f'<text x="20" y="52" font-size="28" fill="{ink}">Tick 42</text></svg></body>')
    return f'<body style="margin:0;background:#ffffff"><div style="padding:40px 0 0 60px">{place(picture)}</div></body>'


def frame(style, srcdoc):
    return f'<iframe style="width:300px;height:80px;display:block;{style}" srcdoc="{html.escape(srcdoc)}"></iframe>'


FRAME_PLACES = {
    "bordered_and_padded": lambda doc: frame("border:3px solid #fff;padding:5px 0 0 7px;box-sizing:content-box", doc),
    # The marginal cell beside a joint plot: a frame turned a quarter round
    # inside a narrow box that hides what overflows.
    "turned_in_a_cell": lambda doc: (
        '<div style="width:80px;height:300px;overflow:hidden;position:relative">'
        + frame("border:0;position:absolute;top:50%;left:50%;transform:translate(-50%,-50%) rotate(-90deg)", doc)
        + "</div>"),
    "rotate_property": lambda doc: frame("border:0;rotate:90deg;margin:120px 0", doc),
    "scaled_by_its_holder": lambda doc: (
        '<div style="transform:scale(1.5) translate(10px,6px);transform-origin:0 0">'
        + frame("border:0", doc) + "</div>"),
    "frame_in_a_turned_frame": lambda doc: frame(
        "border:0;width:340px;height:120px;transform:rotate(180deg)",
        '<body style="margin:0;background:#0f172a;padding:20px">' + frame("border:2px solid #0f172a", doc) + "</body>"),
}


def painted_box(image, rgb):
    """The box of the pixels painted in (about) `rgb`."""
    xs, ys = [], []
    pixels = image.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            if all(abs(a - b) < 60 for a, b in zip(pixels[x, y], rgb)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


@pytest.mark.parametrize("place", list(FRAME_PLACES))
def test_texts_in_placed_frames_are_read_where_they_are_painted(reader, place):
    from PIL import Image

    reader.open(framed("#ffff00", FRAME_PLACES[place]), place)
    shown = Image.open(io.BytesIO(reader.page.screenshot(full_page=True))).convert("RGB")
    glyphs = painted_box(shown, (255, 255, 0))
    assert glyphs is not None
    texts, found = findings(reader, framed("#ffff00", FRAME_PLACES[place]), place)
    [text] = [t for t in texts if t["words"] == "Tick 42"]
    box = text["box"]
    # The box read holds every painted glyph and is no wider than a line of them.
    assert box[0] - 1 <= glyphs[0] and box[1] - 1 <= glyphs[1], (box, glyphs)
    assert glyphs[2] <= box[2] + 1 and glyphs[3] <= box[3] + 1, (box, glyphs)
    assert (box[2] - box[0]) * (box[3] - box[1]) < 3 * (glyphs[2] - glyphs[0]) * (glyphs[3] - glyphs[1]), (box, glyphs)
    # Light ink on the navy picture reads; dark ink there does not, though
    # the page beside the frame is white.
    assert found == []
    _, found = findings(reader, framed("#1e293b", FRAME_PLACES[place]), place)
    assert [(f["text"], f["check"]) for f in found] == [("Tick 42", "contrast")], found


def joint_pages():
    return [(stem, tarnwick._tarn_call(builder, json.dumps(request)))
            for stem, builder, request in demo_pages(["joint"])]


@pytest.mark.parametrize("background", ["dark_theme", "void_bg", "#646464"])
def test_joint_pages_texts_read_in_their_cells(reader, background):
    if background == "dark_theme":
        tarnwick.theme("dark")
    pages = joint_pages()
    assert len(pages) >= 6
    for stem, page in pages:
        if background == "void_bg":
            page = Chart(page).void_bg().html
        elif background.startswith("#"):
            page = Chart(page).set_bg(background).html
        texts, found = findings(reader, page, stem, background)
        cells = reader.page.evaluate("""() => [...document.querySelectorAll('.tw-joint-grid > div')]
            .map(d => { const r = d.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })""")
        # Every tick label of the marginal plots is read inside the cell
        # that shows it, the one turned a quarter round included.
        ticks = [t for t in texts if "tw-xt" in t["cls"] or "tw-yt" in t["cls"]]
        assert len(ticks) > 20, stem
        for t in ticks:
            x, y = (t["box"][0] + t["box"][2]) / 2, (t["box"][1] + t["box"][3]) / 2
            assert any(c[0] <= x <= c[2] and c[1] <= y <= c[3] for c in cells), (stem, t["words"], t["box"], cells)
        bad = [f for f in found if f["check"] == "contrast"]
        assert bad == [], "\n".join(f"{stem}: {f['text']!r} {f['detail']}" for f in bad)


# ---------------------------------------------------------------------------
# The bounded sample of the check over the gallery.

SAMPLE_LOADS = 36
SAMPLE_SEED = 89

# Findings the sample may show while they wait for their builders to be
# mended, as [page, background, check] (text_check_known.json, written from a
# full run of the check); TARNWICK_TEXT_KNOWN may point at a report of the
# check (`--report`) whose findings are expected too.
KNOWN_FILE = Path(__file__).with_name("text_check_known.json")


def known():
    found = {tuple(k) for k in json.loads(KNOWN_FILE.read_text(encoding="utf-8"))}
    path = os.environ.get("TARNWICK_TEXT_KNOWN")
    if path:
        found |= {(f["page"], f["background"], f["check"])
                  for f in json.loads(Path(path).read_text(encoding="utf-8"))["findings"]}
    return found


@pytest.fixture(scope="module")
def gallery(tmp_path_factory):
    """The gallery as `make demo` writes it and built again under the dark
    theme, by this checkout's module."""
    built = tmp_path_factory.mktemp("gallery")
    text_check.build_under_theme(None, built)
    pages = {"built": built}
    for name, how in text_check.BACKGROUNDS.items():
        if isinstance(how, str):
            pages[name] = tmp_path_factory.mktemp(name)
            text_check.build_under_theme(how.split(":", 1)[1], pages[name])
    return pages


def test_sample_of_the_check_finds_no_unreadable_or_cut_text(reader, gallery):
    stems = sorted(p.stem for p in gallery["built"].glob("*.html"))
    loads = text_check.plan_loads(stems, list(text_check.BACKGROUNDS), SAMPLE_LOADS, SAMPLE_SEED)
    assert {b for _, b in loads} == set(text_check.BACKGROUNDS)
    found = []
    for stem, background in loads:
        found += text_check.check_load(reader, gallery, stem, background)
    expected = known()
    new = [f for f in found if (f["page"], f["background"], f["check"]) not in expected]
    assert new == [], "\n".join(f"{f['page']} [{f['background']}] {f['check']}: {f['text']!r} {f['detail']}"
                                for f in new)
