"""Category names on any data, as a person sees them in Chromium: many or
long names are thinned, shortened with an ellipsis or left whole so that no
two names cover each other and every name stands inside the picture, on
every family that writes names (bars of each kind, the diverging rows, the
pyramid's rows, the names round circular and radial bars, marimekko and
pictogram captions, a hedgehog's extremes, heatmap rows and columns,
dendrogram leaves in each layout and the bloom's, radar axes and the
petals' badges, ternary corners, a gauge's label); each name stays whole where a person can reach it (its tooltip, or
its mark's). A legend of more entries than its column holds stands in
columns inside the picture. One browser page serves every case."""
import json
import re

import pytest

import tarnwick
from browser_pages import outline_overlap

ACCENTED = "Caf\u00e9 cr\u00e8me \u00e0 la fa\u00e7on"
HEBREW = "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"
ARABIC = "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"
EMOJI = "\U0001F600 smile"


def names(count, kind):
    """`count` distinct names: short ones, ones of 120 characters, or a mix
    of accented, right-to-left and emoji ones."""
    if kind == "long":
        return [f"{k:03d} " + ("Extraordinarily verbose category " * 4)[:116] for k in range(count)]
    if kind == "mixed":
        pool = [ACCENTED, HEBREW, EMOJI, ARABIC]
        return [f"{pool[k % 4]} {k}" for k in range(count)]
    return [f"item {k + 1}" for k in range(count)]


def bars(variant):
    def request(labels):
        n = len(labels)
        if variant in ("grouped", "stacked", "relative"):
            return {"labels": labels, "variant": variant, "series_names": ["North", "South"],
                    "series": [[k % 7 + 1 for k in range(n)], [k % 5 + 2 for k in range(n)]]}
        return {"labels": labels, "values": [k % 7 + 1 for k in range(n)], "variant": variant}
    return "build_bar", request


def bar_variant(variant):
    """The bar variants whose names have a writer of their own: two series
    where the variant sets two sides or stacks, groups where it rings them."""
    def request(labels):
        n = len(labels)
        a, b = [k % 7 + 1 for k in range(n)], [k % 5 + 2 for k in range(n)]
        r = {"labels": labels, "values": a, "variant": variant}
        if variant in ("population_pyramid", "marimekko", "circular_grouped"):
            r.update(series=[a, b], series_names=["North", "South"], values=a + b)
        if variant == "marimekko":
            r["widths"] = [k % 4 + 1 for k in range(n)]
        if variant == "radial_flow":
            r["offset_groups"] = [f"Group {k // 3}" for k in range(n)]
            r["super_categories"] = [f"Region {k // 6}" for k in range(n)]
        if variant == "pictogram":
            r["units_per_icon"] = 1
        if variant.startswith("circular"):
            r["show_values"] = True
        return r
    return "build_bar", request


def heatmap(variant):
    def request(labels):
        n = len(labels)
        return {"labels": labels, "col_labels": labels, "variant": variant,
                "matrix": [[((i * 7 + j * 3) % 11) / 10 for j in range(n)] for i in range(n)]}
    return "build_heatmap", request


def dendrogram(variant):
    def request(labels):
        return {"labels": labels, "show_values": True, "variant": variant,
                "matrix": [[(k * 37 % 101) / 10.0, (k * 53 % 97) / 10.0] for k in range(len(labels))]}
    return "build_dendrogram", request


def radar(variant=None):
    def request(labels):
        n = len(labels)
        r = {"axes": labels, "series_names": ["Alpha", "Beta"],
             "series": [[k % 5 + 1 for k in range(n)], [k % 3 + 2 for k in range(n)]]}
        return {**r, "variant": variant} if variant else r
    return "build_radar_chart", request


def bloom(labels):
    """A tree of a root's branches, each of a few leaves: every name is a
    node of the bloom."""
    n = len(labels)
    roots = max(1, n // 5)
    return {"labels": labels, "parents": ["" if k < roots else labels[k % roots] for k in range(n)],
            "show_values": True, "variant": "bloom"}


def ternary(labels):
    return {"x": [0.7, 0.2, 0.1], "y": [0.2, 0.6, 0.1], "z": [0.1, 0.2, 0.8],
            "x_label": labels[0], "y_label": labels[1 % len(labels)], "z_label": labels[2 % len(labels)]}


def gauge(labels):
    return {"value": 72, "min_val": 0, "max_val": 100, "label": labels[0]}


SIZES = [(1, "long"), (2, "mixed"), (12, "long"), (40, "mixed"), (200, "short")]
FAMILIES = {
    **{f"bar-{v}": (bars(v), SIZES) for v in ["basic", "horizontal", "grouped", "stacked", "relative", "diverging"]},
    **{f"heatmap-{v}": (heatmap(v), [(2, "mixed"), (12, "long"), (40, "long"), (200, "short")])
       for v in ["basic", "cluster"]},
    **{f"dendrogram-{v}": (dendrogram(v), [(2, "mixed"), (12, "long"), (40, "short"), (40, "mixed")])
       for v in ["vertical", "horizontal", "radial", "elegant", "triangular", "genealogy"]},
    **{f"bar-{v}": (bar_variant(v), [(1, "long"), (12, "long"), (12, "mixed"), (40, "mixed"), (200, "short")])
       for v in ["population_pyramid", "circular", "circular_grouped", "spiral", "hedgehog", "radial_flow",
                 "marimekko", "pictogram"]},
    "dendrogram-bloom": (("build_dendrogram", bloom), [(2, "mixed"), (12, "long"), (40, "mixed"), (200, "short")]),
    "radar": (radar(), [(3, "long"), (12, "long"), (40, "mixed")]),
    "radar-petal": (radar("petal"), [(3, "long"), (12, "long"), (40, "mixed"), (200, "short")]),
    "ternary": (("build_scatter_ternary", ternary), [(3, "long"), (3, "mixed")]),
    "gauge": (("build_gauge", gauge), [(1, "long"), (1, "mixed")]),
}
CASES = [(family, count, kind) for family, (_, sizes) in FAMILIES.items() for count, kind in sizes]

# Every text of the picture as drawn: its outline on screen, its text, the
# whole name it keeps (its tooltip or data-tw-full), whether it is shown;
# the picture's box; the names the marks carry for their tooltips.
READ = """() => {
    const svg = document.querySelector('svg'), pic = svg.getBoundingClientRect();
    const outline = (el) => {
        const b = el.getBBox(), m = el.getScreenCTM();
        return [[b.x, b.y], [b.x + b.width, b.y], [b.x + b.width, b.y + b.height], [b.x, b.y + b.height]]
            .map(([x, y]) => { const p = new DOMPoint(x, y).matrixTransform(m); return [p.x, p.y]; });
    };
    const texts = [...svg.querySelectorAll('text')].filter(t => !t.closest('defs')).map(t => {
        const cs = getComputedStyle(t), r = t.getBoundingClientRect();
        const title = t.querySelector('title');
        const own = [...t.childNodes].filter(n => n.nodeType === 3).map(n => n.textContent).join('');
        return {text: own, whole: t.getAttribute('data-tw-full') || (title ? title.textContent : own),
                shown: cs.visibility !== 'hidden' && cs.display !== 'none' && r.width > 0 && own.trim() !== '',
                outline: outline(t)};
    });
    const carried = [...svg.querySelectorAll('[data-lbl],[data-r],[data-c],[aria-label]')].flatMap(el =>
        ['data-lbl', 'data-r', 'data-c', 'aria-label'].map(a => el.getAttribute(a)).filter(Boolean));
    return {texts, carried, picture: [pic.left, pic.top, pic.right, pic.bottom]};
}"""


class Shared:
    """One browser page for every case of the module, with the errors the
    page it shows reported."""

    def __init__(self, page, folder):
        self.page, self.folder, self.errors = page, folder, []
        page.on("pageerror", lambda exc: self.errors.append(f"page error: {exc}"))
        page.on("console", lambda msg: msg.type == "error" and self.errors.append(f"console: {msg.text}"))


@pytest.fixture(scope="module")
def shared(browser_context, tmp_path_factory):
    holder = Shared(browser_context.new_page(), tmp_path_factory.mktemp("names"))
    yield holder
    holder.page.close()


def open_page(shared, html):
    shared.errors.clear()
    path = shared.folder / "names.html"
    path.write_text(html, encoding="utf-8")
    shared.page.goto(path.as_uri())
    shared.page.wait_for_function("() => document.getAnimations().every(a => a.playState !== 'running')")
    assert shared.errors == [], shared.errors
    return shared.page


def is_name_of(text, given):
    """Whether a drawn text shows one of the names `given`: whole, or its
    start (shortened with an ellipsis, or cut by its builder)."""
    start = text.rstrip("\u2026").rstrip()
    return len(start) >= 1 and any(g.startswith(start) for g in given)


@pytest.mark.parametrize("family,count,kind", CASES)
def test_names_stand_apart_inside_the_picture_and_stay_whole(shared, artifacts, family, count, kind):
    (builder, request), _ = FAMILIES[family]
    given = names(count, kind)
    html = tarnwick._tarn_call(builder, json.dumps(request(given)))
    page = open_page(shared, html)
    s = page.evaluate(READ)
    # The names the marks' tooltips carry in the page's hover data.
    s["carried"] += [json.loads(f'"{t}"') for t in re.findall(r'"title":"((?:[^"\\]|\\.)*)"', html)]
    drawn = [t for t in s["texts"] if is_name_of(t["text"], given) or t["whole"] in given]
    shown = [t for t in drawn if t["shown"]]
    if count >= 12 and kind == "long" or count >= 40:
        page.screenshot(path=str(artifacts / f"names_{family}_{count}_{kind}.png"))
    assert shown, "no name is shown"
    left, top, right, bottom = s["picture"]
    outside = [t["text"] for t in shown
               if any(x < left - 1 or x > right + 1 or y < top - 1 or y > bottom + 1 for x, y in t["outline"])]
    assert outside == []
    over = [(a["text"], b["text"]) for i, a in enumerate(shown) for b in shown[i + 1:]
            if outline_overlap(a["outline"], b["outline"]) > 1]
    assert over == []
    # A shortened name keeps its whole text, and no name is lost: each is
    # drawn whole, kept whole by its shortened text, or carried by a mark.
    assert all(t["whole"] in given for t in drawn if t["text"].endswith("\u2026"))
    reachable = {t["whole"] for t in drawn} | {t["text"] for t in drawn} | set(s["carried"])
    lost = [g for g in given if g not in reachable and not any(c.endswith(g) for c in s["carried"])]
    assert lost == []


@pytest.mark.parametrize("variant", ["basic", "donut"])
def test_a_legend_of_forty_entries_stands_in_columns_inside_the_picture(shared, artifacts, variant):
    given = [f"slice {k + 1}" for k in range(38)] + [ACCENTED + " and more words", HEBREW * 3]
    html = tarnwick._tarn_call("build_pie", json.dumps({"labels": given, "values": [k % 7 + 1 for k in range(40)],
                                                        "variant": variant}))
    page = open_page(shared, html)
    page.screenshot(path=str(artifacts / f"names_pie_legend_{variant}.png"))
    s = page.evaluate("""() => {
        const svg = document.querySelector('svg'), pic = svg.getBoundingClientRect();
        const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        return {picture: box(svg), entries: [...svg.querySelectorAll('g[data-legend]')].map(g => {
            const t = g.querySelector('text'), title = t.querySelector('title');
            return {box: box(g), whole: title ? title.textContent : t.firstChild.textContent};
        })};
    }""")
    entries = s["entries"]
    assert len(entries) == 40
    left, top, right, bottom = s["picture"]
    assert [e["whole"] for e in entries if not (e["box"][0] >= left and e["box"][1] >= top
                                                and e["box"][2] <= right + 0.5 and e["box"][3] <= bottom + 0.5)] == []
    boxes = [e["box"] for e in entries]
    assert not any(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                   for i, a in enumerate(boxes) for b in boxes[i + 1:])
    # Every name reachable whole: as written, or in its entry's tooltip.
    assert [g for g in given if not any(e["whole"] == g or e["whole"].startswith(g + " (") for e in entries)] == []


@pytest.mark.parametrize("count, kind", [(2, "long"), (5, "mixed")])
def test_a_petal_charts_series_names_stand_apart_inside_the_picture(shared, count, kind):
    # Its key writes the series' names in capitals, one every 210 px.
    given = names(count, kind)
    request = {"axes": ["Energy", "Water", "Waste", "Transport", "Food", "Housing"], "series_names": given,
               "series": [[(k + j) % 5 + 1 for j in range(6)] for k in range(count)], "variant": "petal"}
    page = open_page(shared, tarnwick._tarn_call("build_radar_chart", json.dumps(request)))
    s = page.evaluate(READ)
    whole = {g.upper() for g in given}
    key = [t for t in s["texts"] if t["whole"].upper() in whole]
    shown = [t for t in key if t["shown"]]
    assert shown and len(key) == count
    left, top, right, bottom = s["picture"]
    assert [t["text"] for t in shown
            if any(x < left - 1 or x > right + 1 or y < top - 1 or y > bottom + 1 for x, y in t["outline"])] == []
    assert [(a["text"], b["text"]) for i, a in enumerate(shown) for b in shown[i + 1:]
            if outline_overlap(a["outline"], b["outline"]) > 1] == []
