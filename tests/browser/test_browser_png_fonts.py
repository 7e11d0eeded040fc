"""PNG exports draw every character the page shows: a label holding a
character its font lacks is drawn in an installed font that holds it, by
either converter, whether the picture is written as built or settled in the
browser first."""
import pytest

import tarnwick as t
from layout_sweep.hostile import font_holds as installed_font_holds
from tarnwick import Chart

cairocffi = pytest.importorskip("cairocffi")
pytest.importorskip("cairosvg")

# A private-use character no font draws: it comes out as the empty box.
NO_GLYPH = "\ue000"


@pytest.fixture(autouse=True)
def browser_present(playwright_driver, clean_config):
    """The settled exports take the module's browser; skipped where it is missing."""


@pytest.fixture(params=["drawn by the module", "cairosvg"])
def converter(request, monkeypatch):
    """Either converter: the module's own (where it is built with librsvg),
    which falls back from font to font as the browser does, and the Python
    one, which is handed a font that holds the characters."""
    if request.param == "cairosvg":
        monkeypatch.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
    else:
        monkeypatch.delenv("TARNWICK_PNG_CONVERTER", raising=False)


def png_pixels(chart, path):
    chart.export_png(str(path), scale=2.0)
    surface = cairocffi.ImageSurface.create_from_png(str(path))
    return surface.get_width(), surface.get_height(), bytes(surface.get_data())


PATHS = [
    ("as built", lambda labels: Chart(t._tarn_call_fast("bar", "Visits", labels=labels, values=[4, 9]))),
    ("settled", lambda labels: Chart(t._tarn_call_fast("bar", "Visits", labels=labels, values=[4, 9]))
     .subtitle("drawn by the page")),
]

LABELS = [
    ("vietnamese", "Việt Nam"),
    ("accents", "Łódź"),
    ("typographic apostrophe", "Côte d’Ivoire"),
    ("straight apostrophe", "N'Djamena"),
    ("cjk", "中国"),
]


@pytest.mark.parametrize("make", [m for _, m in PATHS], ids=[n for n, _ in PATHS])
@pytest.mark.parametrize("label", [x for _, x in LABELS], ids=[n for n, _ in LABELS])
def test_a_png_draws_each_character_of_a_tick_label(tmp_path, converter, make, label):
    if any(ord(c) >= 0x2E80 for c in label) and not installed_font_holds(label[0]):
        pytest.skip("no installed font holds CJK characters (Debian: fonts-wqy-zenhei, which the set-up installs), "
                    "so neither the page nor its PNG can draw them")
    # The characters to look for, each in turn replaced by one no font draws;
    # the second bar's label holds them all, so that both pictures are drawn
    # in the same fonts and differ only where the character stands.
    special = "".join(dict.fromkeys(c for c in label if not (c.isascii() and c.isalnum()) and c != " "))
    shown = png_pixels(make([label, special]), tmp_path / "shown.png")
    for c in special:
        boxed = png_pixels(make([label.replace(c, NO_GLYPH), special]), tmp_path / "boxed.png")
        assert shown != boxed, f"{c!r} of {label!r} is drawn as the empty box"
