"""SVG and PNG exports carry what the page shows once it has settled: the
parts its scripts draw and the text colours its styles set. Every export here
goes through the one headless Chromium the module keeps for the process; the
runs without a browser take a child interpreter from which Playwright is
hidden."""
import html
import json
import pickle
import re
import subprocess
import sys
import types

import pytest

import tarnwick as t
from tarnwick import Chart

cairosvg = pytest.importorskip("cairosvg")
cairocffi = pytest.importorskip("cairocffi")


@pytest.fixture(autouse=True)
def browser_present(playwright_driver, clean_config):
    """The module finds Chromium as these tests do; skipped where they are.
    Every chart is built without a theme or process-wide settings."""


def bars():
    return Chart(t._tarn_call_fast("bar", "Visits", labels=["north", "south", "east"], values=[4, 9, 2]))


@pytest.fixture
def fed_to_converter(monkeypatch):
    """The SVG texts the PNG export hands the converter (which still writes
    the file): the Python converter, asked for by name."""
    monkeypatch.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
    fed = []
    real = cairosvg.svg2png
    shim = types.ModuleType("cairosvg")
    shim.svg2png = lambda svg, **kwargs: fed.append(svg) or real(svg, **kwargs)
    monkeypatch.setitem(sys.modules, "cairosvg", shim)
    return fed


def pixels(path):
    """(width, height, pixel(x, y) -> (r, g, b))."""
    surface = cairocffi.ImageSurface.create_from_png(str(path))
    stride, data = surface.get_stride(), bytes(surface.get_data())

    def at(x, y):
        b, g, r, _ = data[y * stride + 4 * x: y * stride + 4 * x + 4]
        return r, g, b

    return surface.get_width(), surface.get_height(), at


def texts(svg):
    return re.findall(r"<text\b[^>]*>([^<]*)</text>", svg)


def as_built(chart):
    """The picture as its page writes it, with the page's head styles inside:
    what an export writes without a browser."""
    page = chart.html
    styles = "".join(re.findall(r"<style[^>]*>(.*?)</style>", page[:page.find("</head>")], re.S))
    svg = page[page.find("<svg"):page.rfind("</svg>") + 6]
    end = svg.find(">") + 1
    return svg[:end] + "<style>" + styles + "</style>" + svg[end:]


# Each method draws its text from the page script; the bare picture lacks it
# (or, for the legend, holds the category names only once, under the bars).
DRAWN = [
    ("subtitle", lambda c: c.subtitle("SUBTITLE-X"), "SUBTITLE-X"),
    ("hline label", lambda c: c.hline(1.5, label="REF-Y"), "REF-Y"),
    ("annotate_max", lambda c: c.annotate_max(), "9"),
    ("mean", lambda c: c.mean(), "μ 5.00"),
    ("legend", lambda c: c.legend(), "south"),
]


@pytest.mark.parametrize("method, text", [(m, x) for _, m, x in DRAWN], ids=[d[0] for d in DRAWN])
def test_exports_hold_what_the_scripts_draw(tmp_path, fed_to_converter, method, text):
    plain, drawn = bars(), method(bars())
    bare_count = texts(plain.to_svg()).count(text)

    drawn.save_svg(str(tmp_path / "chart.svg"))
    svg = (tmp_path / "chart.svg").read_text()
    assert svg.startswith("<svg") and svg.endswith("</svg>")
    assert texts(svg).count(text) == bare_count + 1

    plain.export_png(str(tmp_path / "plain.png"), scale=1.0)
    drawn.export_png(str(tmp_path / "drawn.png"), scale=1.0)
    assert texts(fed_to_converter[-1]).count(text) == bare_count + 1
    # The image shows it: the picture grew to hold it (a subtitle, a legend
    # beside the plot) or pixels of the same picture changed.
    (w, h, plain_at), (w2, h2, drawn_at) = pixels(tmp_path / "plain.png"), pixels(tmp_path / "drawn.png")
    assert (w, h) != (w2, h2) or any(plain_at(x, y) != drawn_at(x, y) for x in range(0, w, 2) for y in range(0, h, 2))


def test_exported_method_texts_keep_the_pages_font(tmp_path, fed_to_converter):
    chart = bars().hline(5, label="REF-Y").value_labels(1).mean().annotate_max()
    chart.save_svg(str(tmp_path / "chart.svg"))
    chart.export_png(str(tmp_path / "chart.png"), scale=1.0)
    for svg in ((tmp_path / "chart.svg").read_text(), fed_to_converter[-1]):
        added = re.findall(r"<text\b[^>]*data-tw-add[^>]*>", svg)
        assert len(added) >= 5
        assert [tag for tag in added if "sans-serif" not in (re.search(r'font-family="([^"]*)"', tag) or [""])[0]] == []


def luminance(rgb):
    return sum(c * k for c, k in zip(rgb, (0.2126, 0.7152, 0.0722))) / 255


def test_a_dark_page_exports_its_title_light(tmp_path):
    t.theme("dark")
    chart = bars()
    chart.save_svg(str(tmp_path / "dark.svg"))
    title = re.search(r'<text\b[^>]*class="tw-ttl"[^>]*>', (tmp_path / "dark.svg").read_text()).group(0)
    fill = tuple(int(v) for v in re.search(r'fill="rgb\((\d+), (\d+), (\d+)\)"', title).groups())
    assert luminance(fill) > 0.8

    chart.export_png(str(tmp_path / "dark.png"), scale=1.0)
    _, _, at = pixels(tmp_path / "dark.png")
    assert luminance(at(5, 5)) < 0.2  # the navy background
    # The title "Visits" stands centred at the top: some of its pixels are light.
    assert max(luminance(at(x, y)) for x in range(430, 500) for y in range(10, 28)) > 0.8


def test_a_page_whose_script_throws_still_exports(tmp_path):
    chart = bars().inject_js("throw new Error('broken on purpose')").subtitle("AFTER-THE-THROW")
    chart.save_svg(str(tmp_path / "chart.svg"))
    assert "AFTER-THE-THROW" in texts((tmp_path / "chart.svg").read_text())
    chart.export_png(str(tmp_path / "chart.png"), scale=1.0)
    assert (tmp_path / "chart.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def canvas_line():
    values = [float(i % 50) for i in range(3001)]
    return Chart(t._tarn_call_fast("line", "Many", labels=[str(i) for i in range(3001)], values=values))


def test_a_canvas_page_exports_its_drawing_as_an_image(tmp_path):
    chart = canvas_line()
    chart.save_svg(str(tmp_path / "canvas.svg"))
    svg = (tmp_path / "canvas.svg").read_text()
    assert chart.to_svg() == svg
    assert re.search(r'<svg [^>]*width="900"', svg)
    assert '<image width="900"' in svg and 'href="data:image/png;base64,' in svg

    chart.export_png(str(tmp_path / "canvas.png"), scale=1.0)
    w, h, at = pixels(tmp_path / "canvas.png")
    assert w == 900
    # The line's own blue is among the drawn pixels.
    assert any(b > 200 and r < 150 for r, g, b in (at(x, y) for x in range(60, w - 60, 3) for y in range(40, h - 40, 3)))


def canvas_scatter():
    x = [((i * 7919) % 1000) / 10.0 for i in range(4000)]
    return Chart(t._tarn_call_fast("scatter", "Cloud", x=x, values=[0.5 * v + (i % 13) for i, v in enumerate(x)]))


@pytest.mark.parametrize("make, methods, drawn_texts", [
    (canvas_line, lambda c: c.mean().hline(20, label="REF-Y").annotate(5, "NOTE-Z"), ["REF-Y", "NOTE-Z"]),
    (canvas_scatter, lambda c: c.mean().annotate(5, "NOTE-Z").hline(20, label="REF-Y"), ["REF-Y", "NOTE-Z"]),
], ids=["line", "scatter"])
def test_a_canvas_page_with_methods_exports_its_drawing_beneath_them(tmp_path, make, methods, drawn_texts):
    chart = methods(make())
    chart.save_svg(str(tmp_path / "canvas.svg"))
    svg = (tmp_path / "canvas.svg").read_text()
    assert chart.to_svg() == svg
    # One picture: the canvas's drawing (its line or points, axes and title)
    # as an image, and the methods' marks above it.
    assert re.search(r'<svg [^>]*width="900"', svg)
    assert svg.count("<image ") == 1 and svg.index("<image ") < svg.index("NOTE-Z")
    shown = texts(svg)
    assert all(t in shown for t in drawn_texts) and any(s.startswith("\u03bc ") for s in shown)
    assert "data-tw-carrier" not in svg

    chart.export_png(str(tmp_path / "canvas.png"), scale=1.0)
    w, h, at = pixels(tmp_path / "canvas.png")
    drawn = [at(x, y) for x in range(60, w - 60, 3) for y in range(40, h - 60)]
    assert any(b > 200 and r < 150 for r, g, b in drawn)  # the marks' own blue
    assert any(r > 180 and g < 110 and b < 110 for r, g, b in drawn)  # the methods' red
    assert any(max(at(x, y)) < 80 for x in range(w // 2 - 30, w // 2 + 30) for y in range(8, 28))  # the title
    assert all(min(max(at(x, y)) for x in range(54, 59)) < 250 for y in range(80, h - 120, 20))  # the value axis


def line():
    return Chart(t._tarn_call_fast("line", "Trend", labels=["a", "b", "c"], values=[1, 3, 2]))


def facets():
    request = {"family": "bar", "title": "Sales & costs", "facet_by": ["north", "south", "north", "east"],
               "labels": ["a", "b", "c", "d"], "values": [1, 2, 3, 4], "cols": 2}
    return Chart(t._tarn_call("build_facet", json.dumps(request)))


def dark_bars():
    t.theme("dark")
    try:
        return bars()
    finally:
        t._reset_theme()


# Pages whose export goes through the browser, of every kind.
SETTLED = [
    ("drawn", lambda: bars().subtitle("SUBTITLE-X")),
    ("dark", dark_bars),
    ("script throws", lambda: bars().inject_js("throw new Error('broken on purpose')")),
    ("canvas", canvas_line),
    ("title colour", lambda: bars().title_color("#ff0000")),
    ("glow", lambda: bars().glow()),
    ("frames", lambda: bars().hstack(line())),
]


@pytest.mark.parametrize("make", [m for _, m in SETTLED], ids=[name for name, _ in SETTLED])
def test_to_svg_answers_what_save_svg_writes(tmp_path, make):
    chart = make()
    chart.save_svg(str(tmp_path / "chart.svg"))
    svg = chart.to_svg()
    assert svg == (tmp_path / "chart.svg").read_text()
    assert svg != as_built(chart)


def bar_boxes(svg):
    """(x, y, width, height) of every bar of the picture."""
    return [tuple(float(v) for v in m.groups()) for m in re.finditer(
        r'<rect data-idx="\d+"[^>]* x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"', svg)]


def red(rgb):
    return rgb[0] > 200 and rgb[1] < 120 and rgb[2] < 120


def bluish(rgb):
    return rgb[2] > rgb[0] + 20 and rgb[2] > 200


# A filter the page's styles lay on the bars, the primitive that paints it in
# the SVG, and what a pixel just right of the last bar shows in the PNG (white
# on the plain page).
FILTERED = [
    ("glow", lambda c: c.glow(), "<feDropShadow", 2, bluish),
    ("CSS drop shadow", lambda c: c.inject_css("svg [data-idx]{filter:drop-shadow(rgba(255, 0, 0, 0.8) 6px 0px 0px)}"),
     '<feDropShadow in="SourceGraphic"', 3, red),
    ("CSS blur", lambda c: c.inject_css("svg [data-idx]{filter:blur(3px)}"), "<feGaussianBlur", 1, bluish),
]


@pytest.mark.parametrize("method, primitive, past, seen", [f[1:] for f in FILTERED], ids=[f[0] for f in FILTERED])
def test_filters_the_styles_set_are_carried_into_both_exports(tmp_path, method, primitive, past, seen):
    chart = method(bars())
    chart.save_svg(str(tmp_path / "chart.svg"))
    svg = (tmp_path / "chart.svg").read_text()
    # Every bar is drawn through a filter defined in the file itself.
    references = re.findall(r'<rect data-idx="\d+"[^>]*\bfilter="url\(#([^)]+)\)"', svg)
    assert len(references) == len(bar_boxes(svg)) == 3
    for ref in set(references):
        definition = re.search(rf'<filter\b[^>]*\bid="{re.escape(ref)}"[^>]*>(.*?)</filter>', svg, re.S)
        assert definition and primitive in definition.group(1)

    x, y, w, h = bar_boxes(svg)[-1]
    for scale in (1.0, 2.0):
        chart.export_png(str(tmp_path / "chart.png"), scale=scale)
        bars().export_png(str(tmp_path / "plain.png"), scale=scale)
        (width, height, at), (_, _, plain_at) = pixels(tmp_path / "chart.png"), pixels(tmp_path / "plain.png")
        assert (width, height) == (round(900 * scale), round(480 * scale))
        spot = (int((x + w + past) * scale), int((y + h / 2) * scale))
        assert seen(at(*spot)) and plain_at(*spot) == (255, 255, 255)


# Where the picture stands in a window, and the spots a person compares
# against it: the middle of each bar and, last, a point 3 pixels right of
# the last bar.
ORIGIN = "() => { const r = document.querySelector('svg[data-tw]').getBoundingClientRect(); return [r.left, r.top]; }"
BAR_SPOTS = """() => { const s = document.querySelector('svg[data-tw]').getBoundingClientRect();
    const rs = [...document.querySelectorAll('svg[data-tw] rect[data-idx]')].map(b => b.getBoundingClientRect());
    const last = rs[rs.length - 1];
    return rs.map(r => [r.left - s.left + r.width / 2, r.top - s.top + r.height / 2])
        .concat([[last.right - s.left + 3, last.bottom - s.top - 10]]); }"""
# Beside the card (where a shadow shows), and below the picture, where the
# page's body ends (a shadow cut off there).
CARD_SPOTS = [(906, 440), (916, 300), (-6, 440), (450, 482), (450, 478)]


def seen_at(chart, tmp_path, html, name, spots):
    """The colours at `spots` (relative to the picture's corner) of `html` as a window shows it."""
    page = chart.open(html, name=name + ".html")
    x0, y0 = page.evaluate(ORIGIN)
    page.screenshot(path=str(tmp_path / (name + ".png")))
    _, _, at = pixels(tmp_path / (name + ".png"))
    return [at(round(x0 + x), round(y0 + y)) for x, y in spots]


def reddish(rgb):
    return rgb[0] > rgb[1] + 30 and rgb[0] > rgb[2] + 30


# A look the page's styles give the picture that the export once dropped,
# and what shows it on the page: the card's shadow beside the card, a glow
# after a grey filter (red around grey bars), a glow before it (all grey),
# a filter the page does not hold passing the bars on to the grey one.
SHOWN = [
    ("card shadow", lambda: bars().shadow(40, "rgba(220, 0, 0, 0.9)"), CARD_SPOTS,
     lambda seen: reddish(seen[0]) and reddish(seen[2])),
    ("glow after grey", lambda: bars().glow("#ff0000").inject_css("svg [data-idx]{filter:grayscale(1) url(#tw-glow-f) !important}"),
     None, lambda seen: not reddish(seen[0]) and reddish(seen[-1])),
    ("glow before grey", lambda: bars().glow("#ff0000").inject_css("svg [data-idx]{filter:url(#tw-glow-f) grayscale(1) !important}"),
     None, lambda seen: not reddish(seen[0]) and not reddish(seen[-1]) and seen[-1] != (255, 255, 255)),
    ("a filter the page lacks", lambda: bars().inject_css("svg [data-idx]{filter:url(#nowhere) grayscale(1)}"),
     None, lambda seen: max(seen[0]) - min(seen[0]) <= 8 and seen[0] != (255, 255, 255)),
]


@pytest.mark.parametrize("make, spots, shows", [c[1:] for c in SHOWN], ids=[c[0] for c in SHOWN])
def test_the_export_shows_the_look_the_page_shows(chart, tmp_path, make, spots, shows):
    made = make()
    if spots is None:
        spots = chart.open(made.html, name="spots.html").evaluate(BAR_SPOTS)
    on_page = seen_at(chart, tmp_path, made.html, "page", spots)
    assert shows(on_page)
    svg = made.to_svg()
    exported = seen_at(chart, tmp_path, '<!DOCTYPE html><html><body style="margin:0">' + svg + "</body></html>",
                       "export", spots)
    for a, b in zip(on_page, exported):
        assert all(abs(p - q) <= 16 for p, q in zip(a, b)), (on_page, exported)
    # The PNG, which the browser draws, shows it as well.
    made.export_png(str(tmp_path / "chart.png"), scale=1.0)
    _, _, at = pixels(tmp_path / "chart.png")
    own = dict(re.findall(r'\s(x|y)="([\d.]+)"', re.search(r"<svg\b[^>]*\bdata-tw=[^>]*>", svg).group(0)))
    x0, y0 = float(own.get("x", 0)), float(own.get("y", 0))
    assert shows([at(round(x0 + x), round(y0 + y)) for x, y in spots])


# Pages that go through the browser with neither a shadow of their own nor a
# filter list naming a filter: the picture is written as itself, the card's
# own faint shadow left out.
PLAIN_LOOKS = [("drawn", lambda: bars().subtitle("SUBTITLE-X")), ("dark", dark_bars), ("glow", lambda: bars().glow()),
               ("title colour", lambda: bars().title_color("#ff0000")), ("turned", lambda: bars().rotate(90))]


@pytest.mark.parametrize("make", [m for _, m in PLAIN_LOOKS], ids=[n for n, _ in PLAIN_LOOKS])
def test_a_picture_without_a_shadow_or_a_filter_list_is_written_as_itself(make):
    svg = make().to_svg()
    assert svg.count("<svg") == 1 and "tw-export-shadow" not in svg
    assert svg.startswith('<svg xmlns="http://www.w3.org/2000/svg" role="group" ')


def test_labels_the_styles_turn_are_exported_turned():
    chart = bars().inject_css("svg text{transform-box:fill-box;transform-origin:center;transform:rotate(90deg)}")
    svg = chart.to_svg()
    title = re.search(r'<text\b[^>]*class="tw-ttl"[^>]*>', svg).group(0)
    a, b, c, d = (float(v) for v in re.search(r'transform="matrix\(([-\d.e]+) ([-\d.e]+) ([-\d.e]+) ([-\d.e]+) ',
                                               title).groups())
    assert (round(a, 6), round(b, 6), round(c, 6), round(d, 6)) == (0, 1, -1, 0)
    # A mark's own transform, or none, is left as built.
    assert not re.search(r'<rect data-idx="\d+"[^>]*transform=', svg)


def test_a_turned_chart_is_exported_turned(tmp_path):
    chart = bars().rotate(90)
    chart.save_svg(str(tmp_path / "turned.svg"))
    svg = (tmp_path / "turned.svg").read_text()
    assert re.match(r'<svg [^>]*width="480" height="900" viewBox="0 0 480 900"', svg)
    assert '<g transform="matrix(0 1 -1 0 480 0)">' in svg
    chart.export_png(str(tmp_path / "turned.png"), scale=1.0)
    w, h, at = pixels(tmp_path / "turned.png")
    assert (w, h) == (480, 900)
    # The bars grow from the left now: the first one's blue high on the left, white far right of it.
    assert bluish(at(100, 150)) and at(450, 150) == (255, 255, 255)


def test_css_only_methods_export_the_look_they_set(tmp_path):
    chart = bars().title_color("#ff0000").inject_css("svg [data-idx]{fill:#00aa00}")
    chart.save_svg(str(tmp_path / "chart.svg"))
    svg = (tmp_path / "chart.svg").read_text()
    title = re.search(r'<text\b[^>]*class="tw-ttl"[^>]*>', svg).group(0)
    assert 'fill="rgb(255, 0, 0)"' in title
    assert all('fill="rgb(0, 170, 0)"' in bar for bar in re.findall(r'<rect data-idx="\d+"[^>]*>', svg))

    chart.export_png(str(tmp_path / "chart.png"), scale=1.0)
    _, _, at = pixels(tmp_path / "chart.png")
    x, y, w, h = bar_boxes(svg)[0]
    assert at(int(x + w / 2), int(y + h / 2)) == (0, 170, 0)
    # The title "Visits" stands centred at the top: some of its pixels are red.
    assert any(red(at(x, y)) for x in range(430, 500) for y in range(8, 28))


def nested_pictures(svg):
    """The pictures composed into an SVG: (x, y, width, height, text)."""
    body = re.match(r"<svg\b[^>]*>(.*)</svg>$", svg, re.S).group(1)
    found, depth, at = [], 0, 0
    for m in re.finditer(r"<svg\b[^>]*>|</svg>", body):
        if m.group(0) == "</svg>":
            depth -= 1
            if depth == 0:
                found[-1][4] = body[at:m.end()]
        else:
            if depth == 0:
                at = m.start()
                attrs = dict(re.findall(r'\b(x|y|width|height)="([\d.]+)"', m.group(0)))
                found.append([float(attrs["x"]), float(attrs["y"]), float(attrs["width"]), float(attrs["height"]), ""])
            depth += 1
    return found


def test_a_page_of_frames_exports_its_pictures_as_laid_out(tmp_path):
    chart = bars().glow().hstack(line().glow())
    chart.save_svg(str(tmp_path / "frames.svg"))
    svg = (tmp_path / "frames.svg").read_text()
    width, height = (float(v) for v in re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)"', svg).groups())
    (x1, y1, w1, h1, left), (x2, y2, w2, h2, right) = nested_pictures(svg)
    # Side by side, each whole within the file, as the page lays them out.
    assert x1 == 0 and x1 + w1 < x2 and x2 + w2 <= width and max(y1 + h1, y2 + h2) <= height
    assert "Visits" in texts(left) and "Trend" in texts(right)
    # Each picture keeps its own definitions: ids are unique and every
    # reference names one of them within the same picture.
    ids = re.findall(r'\bid="([^"]+)"', svg)
    assert len(ids) == len(set(ids))
    for picture in (left, right):
        own = set(re.findall(r'\bid="([^"]+)"', picture))
        used = set(re.findall(r"url\(#([^)]+)\)", picture))
        assert used and used <= own

    chart.export_png(str(tmp_path / "frames.png"), scale=1.0)
    w, h, at = pixels(tmp_path / "frames.png")
    assert (w, h) == (round(width), round(height))
    # The first bar's blue on the left, the line's blue on the right.
    x, y, bw, bh = bar_boxes(left)[0]
    assert bluish(at(int(x1 + x + bw / 2), int(y1 + y + bh / 2)))
    assert any(bluish(at(x, y)) for x in range(int(x2) + 60, w - 60, 4) for y in range(40, h - 60, 4))


def test_a_dashboard_of_frames_exports_its_own_layers_around_them(tmp_path):
    frame = html.escape(bars().html, quote=True)
    layer = 'style="position:absolute;top:0;left:{}px;z-index:{}"'
    page = ('<!DOCTYPE html><html><head><style>body{margin:0}</style></head><body>'
            f'<svg width="1200" height="500" {layer.format(0, 0)}><defs><linearGradient id="warm">'
            '<stop offset="0" stop-color="#f97316"/><stop offset="1" stop-color="#ef4444"/></linearGradient></defs>'
            '<rect width="1200" height="500" fill="#e5e7eb"/></svg>'
            f'<svg width="200" height="100" {layer.format(950, 2)}><rect width="200" height="100" fill="url(#warm)"/>'
            '<text x="20" y="55">TARGET</text></svg>'
            '<iframe style="position:absolute;top:0;left:0;z-index:1;width:900px;height:480px;border:0" '
            f'srcdoc="{frame}"></iframe>'
            '</body></html>')
    chart = Chart(page)
    chart.save_svg(str(tmp_path / "dashboard.svg"))
    svg = (tmp_path / "dashboard.svg").read_text()
    under, chart_frame, card = nested_pictures(svg)
    # Painted in the page's order: the backdrop, the chart's frame, the card over them.
    assert under[:4] == [0, 0, 1200, 500] and "Visits" in texts(chart_frame[4]) and card[:2] == [950, 0]
    # The card's gradient, defined in the backdrop's picture of the same page, is found.
    [gradient] = re.findall(r'fill="url\(#([^)]+)\)"', card[4])
    assert f'id="{gradient}"' in under[4]
    chart.export_png(str(tmp_path / "dashboard.png"), scale=1.0)
    _, _, at = pixels(tmp_path / "dashboard.png")
    assert red(at(1140, 90))  # the gradient's red end
    assert at(1000, 300) == (229, 231, 235)  # the backdrop beside the frame


def test_a_frame_the_page_turns_is_exported_turned():
    frame = html.escape(bars().html, quote=True)
    page = ('<!DOCTYPE html><html><head><style>body{margin:0}</style></head><body>'
            '<iframe style="width:900px;height:480px;border:0;display:block;transform:rotate(90deg)" '
            f'srcdoc="{frame}"></iframe></body></html>')
    svg = Chart(page).to_svg()
    width, height = (float(v) for v in re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)"', svg).groups())
    assert (round(width), round(height)) == (480, 900)
    a, b, c, d = (float(v) for v in re.search(r'<g transform="matrix\(([-\d.e]+) ([-\d.e]+) ([-\d.e]+) ([-\d.e]+) ',
                                               svg).groups())
    assert (round(a, 6), round(b, 6), round(c, 6), round(d, 6)) == (0, 1, -1, 0)
    assert "Visits" in texts(svg)


def test_a_facet_page_exports_its_cells_and_their_labels(tmp_path):
    chart = facets()
    svg = chart.to_svg()
    cells = nested_pictures(svg)
    assert len(cells) == 3
    assert len({x for x, *_ in cells}) == 2 and len({y for _, y, *_ in cells}) == 2  # two columns, two rows
    titles = [t_ for *_, picture in cells for t_ in texts(picture) if t_.startswith("Sales &amp; costs")]
    assert titles == ["Sales &amp; costs — north", "Sales &amp; costs — south", "Sales &amp; costs — east"]
    # The page's own heading and the cells' labels, written beside the pictures.
    outside = texts(re.sub(r"<svg\b(?:(?!<svg\b).)*?</svg>", "", svg[5:], flags=re.S))
    assert {"Sales &amp; costs", "north", "south", "east"} <= set(outside)


# Run in a child interpreter, with Playwright unimportable unless argv[3] is
# "keep": exports the pickled charts of argv[1] into the folder argv[2] and
# prints, per chart, what each export wrote and warned.
CHILD = r"""
import json, pickle, sys, warnings


class Hide:
    def find_spec(self, name, path=None, target=None):
        if name == "playwright" or name.startswith("playwright."):
            raise ImportError("hidden for the test")


if sys.argv[3] != "keep":
    sys.meta_path.insert(0, Hide())
import tarnwick
with open(sys.argv[1], "rb") as f:
    charts = pickle.load(f)
out = []
for i, chart in enumerate(charts):
    row = {}
    for kind in ("svg", "png"):
        path = f"{sys.argv[2]}/{i}.{kind}"
        with warnings.catch_warnings(record=True) as seen:
            warnings.simplefilter("always")
            try:
                chart.save_svg(path) if kind == "svg" else chart.export_png(path, scale=1.0)
            except ValueError as exc:
                row[kind] = "ValueError: " + str(exc)
            else:
                with open(path, "rb") as written:
                    row[kind] = written.read().decode("latin-1")
        row[kind + "_warnings"] = [(w.category.__name__, str(w.message)) for w in seen]
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        row["to_svg"] = chart.to_svg()
    row["to_svg_warnings"] = [(w.category.__name__, str(w.message)) for w in seen]
    out.append(row)
print(json.dumps(out))
"""


def export_without_browser(tmp_path, charts, playwright="hide", env=None):
    (tmp_path / "charts.pickle").write_bytes(pickle.dumps(charts))
    (tmp_path / "child").mkdir()
    run = subprocess.run([sys.executable, "-c", CHILD, str(tmp_path / "charts.pickle"), str(tmp_path / "child"),
                          playwright], capture_output=True, text=True, check=True, env=env)
    return json.loads(run.stdout)


def test_without_a_browser_the_bare_picture_is_written_with_a_warning(tmp_path):
    plain, drawn, canvas = bars(), bars().subtitle("SUBTITLE-X").hline(1.5, label="REF-Y"), canvas_line()
    plain_run, drawn_run, canvas_run = export_without_browser(tmp_path, [plain, drawn, canvas])

    # A page whose scripts draw: the picture as written, and a warning that
    # says what is left out and what to install.
    assert drawn_run["svg"] == drawn_run["to_svg"] == as_built(drawn)
    assert drawn_run["png"].startswith("\x89PNG")
    for key, kind in (("svg", "SVG"), ("png", "PNG"), ("to_svg", "SVG")):
        [(category, message)] = drawn_run[key + "_warnings"]
        assert category == "UserWarning"
        assert message.startswith(f"The {kind} export leaves out what the page's scripts draw")
        assert "pip install playwright" in message and "chromium" in message

    # A canvas page has no picture written as SVG: the export says so.
    assert canvas_run["svg"] == "ValueError: No SVG in chart"
    assert [c for c, _ in canvas_run["svg_warnings"]] == ["UserWarning"]
    assert canvas_run["to_svg"] is None and [c for c, _ in canvas_run["to_svg_warnings"]] == ["UserWarning"]

    # A page without such scripts exports byte for byte as it does with the
    # browser present, and without a word.
    plain.save_svg(str(tmp_path / "plain.svg"))
    plain.export_png(str(tmp_path / "plain.png"), scale=1.0)
    assert plain_run["svg"].encode("latin-1") == (tmp_path / "plain.svg").read_bytes()
    assert plain_run["svg"] == plain_run["to_svg"] == plain.to_svg() == as_built(plain)
    assert plain_run["to_svg_warnings"] == []
    assert plain_run["png"].encode("latin-1") == (tmp_path / "plain.png").read_bytes()
    assert plain_run["svg_warnings"] == plain_run["png_warnings"] == []


def test_a_browser_that_fails_leaves_the_bare_picture_and_says_why(tmp_path):
    import os

    drawn = bars().subtitle("SUBTITLE-X")
    # A program that is no browser stands where Chromium is looked for.
    env = dict(os.environ, TARNWICK_CHROMIUM="/bin/true")
    [run] = export_without_browser(tmp_path, [drawn], playwright="keep", env=env)
    assert run["svg"] == run["to_svg"] == as_built(drawn)
    [(category, message)] = run["svg_warnings"]
    assert category == "UserWarning" and ": the browser failed (" in message


def test_an_export_through_the_browser_reads_no_local_file_and_fetches_nothing(tmp_path):
    secret = tmp_path / "secret.txt"
    secret.write_text("SECRET-CONTENT")
    # The page's script writes whatever it can read into the picture.
    script = ("var s=document.querySelector('svg');"
              "function put(t){var e=document.createElementNS('http://www.w3.org/2000/svg','text');"
              "e.textContent=t;s.appendChild(e);}"
              f"fetch('{secret.as_uri()}').then(function(r){{return r.text();}}).then(put,function(){{put('NO-FILE');}});"
              "fetch('http://example.com/').then(function(){put('FETCHED');},function(){put('NO-NET');});")
    chart = bars().inject_js(script)
    chart.save_svg(str(tmp_path / "chart.svg"))
    written = texts((tmp_path / "chart.svg").read_text())
    assert "NO-FILE" in written and "NO-NET" in written
    assert "SECRET-CONTENT" not in written and "FETCHED" not in written


def test_without_a_browser_styled_dark_throwing_and_framed_pages_warn(tmp_path):
    bare = [bars().title_color("#ff0000"), bars().glow(), dark_bars(), bars().inject_js("throw new Error('broken')")]
    frames = bars().hstack(line())
    *runs, frames_run = export_without_browser(tmp_path, bare + [frames])
    for run, chart in zip(runs, bare):
        assert run["svg"] == run["to_svg"] == as_built(chart)
        assert run["png"].startswith("\x89PNG")
        for key in ("svg", "png", "to_svg"):
            assert [c for c, _ in run[key + "_warnings"]] == ["UserWarning"]
    # A page of frames holds no picture of its own to write.
    assert frames_run["svg"] == "ValueError: No SVG in chart" and frames_run["to_svg"] is None
    assert all([c for c, _ in frames_run[key + "_warnings"]] == ["UserWarning"] for key in ("svg", "to_svg"))


def test_a_png_too_large_for_the_browser_is_drawn_without_its_filters_and_says_so(tmp_path, monkeypatch):
    chart = bars().glow()
    chart.export_png(str(tmp_path / "first.png"))
    import sys
    settled = sys.modules["tarnwick._settled_picture"]
    # The browser's canvas refuses the size (as it does past its largest side).
    monkeypatch.setattr(settled, "RASTERIZE", "async () => null")
    with pytest.warns(UserWarning, match="without the picture's filters"):
        chart.export_png(str(tmp_path / "chart.png"))
    assert (tmp_path / "chart.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
