"""PNG exports drawn by the module itself (librsvg): the same picture, at the
same size, as the Python converter (cairosvg) draws; the sizes it gives odd
pictures and scales; nothing outside the picture reached; exports from many
threads at once; and a picture it cannot read."""
import http.server
import json
import shutil
import subprocess
import sys
import threading

import numpy as np
import pytest

import tarnwick
from tarnwick import Chart

cairocffi = pytest.importorskip("cairocffi")

drawn_here = shutil.which("pkg-config") is not None and subprocess.run(
    ["pkg-config", "--exists", "librsvg-2.0 >= 2.52"]).returncode == 0
pytestmark = pytest.mark.skipif(not drawn_here, reason="the module is built without librsvg (Debian librsvg2-dev)")


@pytest.fixture(autouse=True)
def clean_state(clean_config, monkeypatch):
    monkeypatch.delenv("TARNWICK_PNG_CONVERTER", raising=False)


def page(builder, **request):
    return Chart(tarnwick._tarn_call(builder, json.dumps(request)))


def many_bars(n):
    return page("build_bar", title="Many bars", labels=[f"item {i}" for i in range(n)],
                values=[float((i * 37) % 101) for i in range(n)])


def rgba(path):
    """The image as a height x width x 4 array of 0-255 (premultiplied, as
    cairo reads it: the same for both converters)."""
    surface = cairocffi.ImageSurface.create_from_png(str(path))
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    return np.frombuffer(bytes(surface.get_data()), np.uint8).reshape(h, stride)[:, : 4 * w].reshape(h, w, 4)


def both(chart, tmp_path, monkeypatch, scale):
    here, there = tmp_path / "here.png", tmp_path / "cairosvg.png"
    chart.export_png(str(here), scale=scale)
    with monkeypatch.context() as m:
        m.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
        chart.export_png(str(there), scale=scale)
    return rgba(here), rgba(there)


PAGES = [
    ("bars with accents", lambda: page("build_bar", title="Visits", labels=["Łódź", "Côte d’Ivoire", "Việt Nam"],
                                       values=[4, 9, 2])),
    ("line", lambda: page("build_line", title="Trend", labels=["Mon", "Tue", "Wed", "Thu"], values=[1, 3, 2, 5])),
    ("pie", lambda: page("build_pie", title="Share", labels=["tea", "coffee", "water"], values=[3, 1, 2])),
    ("heatmap", lambda: page("build_heatmap", title="Grid", labels=["a", "b", "c"], col_labels=["x", "y", "z"],
                             matrix=[[1, 2, 3], [4, 5, 6], [7, 8, 10]])),
    ("scatter", lambda: page("build_scatter_chart", title="Points", x=[1, 2, 3, 4, 5], y=[4, 1, 3, 2, 5])),
    ("400 bars", lambda: many_bars(400)),
]


@pytest.mark.parametrize("scale", [1.0, 2.0])
@pytest.mark.parametrize("make", [m for _, m in PAGES], ids=[n for n, _ in PAGES])
def test_the_picture_matches_the_python_converters(tmp_path, monkeypatch, make, scale):
    pytest.importorskip("cairosvg")
    here, there = both(make(), tmp_path, monkeypatch, scale)
    assert here.shape == there.shape
    gap = np.abs(here.astype(int) - there.astype(int)).max(axis=2)
    # The two draw edges and glyphs a little apart (anti-aliasing, hinting,
    # and a title in the family the browser takes among those it lists where
    # the Python converter takes the first): a few pixels stand out, the
    # picture as a whole does not.
    assert gap.mean() < 1.0
    assert (gap > 96).mean() < 0.005
    # As much ink in both: every mark is there.
    ink_here, ink_there = here[..., :3].min(axis=2) < 200, there[..., :3].min(axis=2) < 200
    assert abs(int(ink_here.sum()) - int(ink_there.sum())) <= 0.05 * int(ink_there.sum())


def svg_page(root):
    return Chart(f"<html><head></head><body>{root}</svg></body></html>")


# (the picture's root tag, scale, the PNG's size): each side is the
# picture's own in pixels times the scale, rounded to the nearest with
# halves to even; without width and height the viewBox gives them.
SIZES = [
    ('width="100.6" height="50.4"', 1.0, (101, 50)),
    ('width="100.5" height="50.5"', 1.0, (100, 50)),
    ('width="100.5" height="50.5"', 2.0, (201, 101)),
    ('width="100.6" height="50.4"', 1.3, (131, 66)),
    ('viewBox="0 0 200.7 100.2"', 1.0, (201, 100)),
    ('width="100%" height="100%" viewBox="0 0 300 150"', 2.0, (600, 300)),
    ('width="300" viewBox="0 0 300 150"', 0.01, (3, 2)),
    ('width="2in" height="1cm"', 1.0, (192, 38)),
]


@pytest.mark.parametrize("root, scale, size", SIZES)
def test_the_png_has_the_size_of_the_picture_times_the_scale(tmp_path, root, scale, size):
    out = tmp_path / "a.png"
    svg_page(f'<svg xmlns="http://www.w3.org/2000/svg" {root}><rect width="10" height="10"/>').export_png(
        str(out), scale=scale)
    h, w, _ = rgba(out).shape
    assert (w, h) == size


@pytest.mark.parametrize("root, scale", [
    ("", 1.0),                                   # no size at all
    ('width="0" height="10"', 1.0),              # an empty side
    ('viewBox="0 0 10 10"', 0.01),               # rounded away
    ('width="10" height="10"', 0.0),
    ('width="10" height="10"', -2.0),
    ('width="10" height="10"', float("nan")),
    ('width="10" height="10"', float("inf")),
])
def test_a_picture_without_a_size_at_the_scale_is_refused(tmp_path, root, scale):
    out = tmp_path / "a.png"
    with pytest.raises(ValueError, match="^The SVG size is undefined$"):
        svg_page(f'<svg xmlns="http://www.w3.org/2000/svg" {root}>').export_png(str(out), scale=scale)
    assert list(tmp_path.iterdir()) == []


def test_a_png_too_large_to_draw_is_refused_before_its_pixels_are_taken(tmp_path):
    out = tmp_path / "a.png"
    with pytest.raises(ValueError, match=r"^the PNG would be 40000 x 20 pixels"):
        svg_page('<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="10">').export_png(str(out))
    assert list(tmp_path.iterdir()) == []


def test_the_module_draws_without_the_python_converter(tmp_path, monkeypatch):
    monkeypatch.setitem(sys.modules, "cairosvg", None)
    out = tmp_path / "a.png"
    many_bars(3).export_png(str(out), scale=1.0)
    image = rgba(out)
    assert image.shape == (480, 900, 4) and image[2, 2].tolist() == [255, 255, 255, 255]


def test_an_svg_it_cannot_read_without_the_python_converter_says_why(tmp_path, monkeypatch):
    monkeypatch.setitem(sys.modules, "cairosvg", None)
    out = tmp_path / "a.png"
    with pytest.raises(ValueError, match="^the PNG could not be drawn: .+"):
        svg_page('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g><rect></g>').export_png(str(out))
    assert list(tmp_path.iterdir()) == []


class _Recorder(http.server.BaseHTTPRequestHandler):
    asked = []

    def do_GET(self):  # noqa: N802 - the server's name
        _Recorder.asked.append(self.path)
        self.send_response(404)
        self.end_headers()

    def log_message(self, *args):
        pass


@pytest.mark.parametrize("converter", ["here", "cairosvg"])
def test_a_picture_reaches_no_url_nor_file(tmp_path, monkeypatch, converter):
    if converter == "cairosvg":
        pytest.importorskip("cairosvg")
        monkeypatch.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
    red = tmp_path / "red.svg"
    red.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">'
                   '<rect width="40" height="40" fill="#ff0000"/></svg>')
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Recorder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    _Recorder.asked.clear()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}"
        links = [f"file://{red}", str(red), "red.svg", f"{url}/image.png", f"{url}/sheet.css"]
        images = "".join(f'<image x="0" y="{i * 8}" width="40" height="8" href="{link}"/>'
                         for i, link in enumerate(links))
        out = tmp_path / "out.png"
        monkeypatch.chdir(tmp_path)
        svg_page('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">'
                 f'<style>@import url("{url}/sheet.css");</style>{images}').export_png(str(out), scale=1.0)
    finally:
        server.shutdown()
        server.server_close()
    assert _Recorder.asked == []
    image = rgba(out)
    assert not ((image[..., 2] > 200) & (image[..., 3] > 200)).any()  # no red (cairo keeps BGRA)


def test_exports_from_many_threads_at_once_draw_what_one_alone_draws(tmp_path):
    charts = [many_bars(60), PAGES[0][1](), PAGES[2][1](), PAGES[3][1]()]
    alone = []
    for i, chart in enumerate(charts):
        chart.export_png(str(tmp_path / f"alone-{i}.png"), scale=1.0)
        alone.append((tmp_path / f"alone-{i}.png").read_bytes())
    errors = []

    def export(k):
        try:
            for round_ in range(4):
                i = (k + round_) % len(charts)
                path = tmp_path / f"t{k}-{round_}.png"
                charts[i].export_png(str(path), scale=1.0)
                if path.read_bytes() != alone[i]:
                    errors.append((k, round_, i))
        except Exception as exc:  # noqa: BLE001 - reported below
            errors.append(exc)

    threads = [threading.Thread(target=export, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert errors == []
