"""Palette themes and the global background."""
import json
import threading

import pytest

import tarnwick
from tarnwick import Chart

EMPTY_PAGE = "<html><head></head><body></body></html>"
NAMES = ["dark", "light", "scientific", "apple", "notion", "minimal", "neon"]


pytestmark = pytest.mark.usefixtures("clean_config")


def bar():
    return tarnwick._tarn_call("build_bar", json.dumps({"labels": ["a", "b", "c"], "values": [1, 2, 3]}))


def page_background(page):
    marker = "html,body{background:"
    return page[page.index(marker) + len(marker) : page.index("!important}", page.index(marker))] if marker in page else None


def test_themes_lists_the_names_in_order():
    assert tarnwick._themes() == NAMES
    assert tarnwick._themes() is not tarnwick._themes()
    with pytest.raises(TypeError):
        tarnwick._themes(1)


@pytest.mark.parametrize("name", ["Dark", "fr_dark", "DARK", "", "dark "])
def test_unknown_names(name):
    tarnwick.theme("neon")
    with pytest.raises(ValueError) as err:
        tarnwick.theme(name)
    assert str(err.value) == (
        f"Unknown theme '{name}'. Available: dark, light, scientific, apple, notion, minimal, neon"
    )
    assert page_background(Chart(EMPTY_PAGE).html) == "#0a0a0a"  # nothing changed


@pytest.mark.parametrize("value", [None, 1, b"dark"])
def test_theme_name_must_be_text(value):
    with pytest.raises(TypeError, match="name"):
        tarnwick.theme(value)


@pytest.mark.parametrize(
    "name, first, background",
    [("dark", "#818cf8", "#0f172a"), ("light", "#636efa", None), ("scientific", "#1f77b4", "#fafafa"),
     ("apple", "#0a84ff", "#000000"), ("notion", "#529cca", "#191919"), ("minimal", "#374151", None),
     ("neon", "#00ff87", "#0a0a0a")],
)
def test_theme_sets_palette_and_background(name, first, background):
    tarnwick._set_global_background("#123456")
    assert tarnwick.theme(name=name) is None
    assert first in bar()
    assert page_background(Chart(EMPTY_PAGE).html) == background


def test_reset_theme():
    tarnwick.theme("neon")
    tarnwick._reset_theme()
    assert "#636efa" in bar() and "#00ff87" not in bar()
    assert page_background(Chart(EMPTY_PAGE).html) is None


def test_global_background_alone():
    tarnwick.theme("scientific")
    assert tarnwick._set_global_background(color="#222") is None
    assert page_background(Chart(EMPTY_PAGE).html) == "#222"
    assert tarnwick._reset_global_background() is None
    assert page_background(Chart(EMPTY_PAGE).html) is None
    assert "#1f77b4" in bar()  # palette of the theme kept
    tarnwick._set_global_background("")
    assert page_background(Chart(EMPTY_PAGE).html) is None  # an empty colour adds nothing


def test_global_background_is_written_safely():
    tarnwick._set_global_background("red}</style><script>x()</script>")
    page = Chart(EMPTY_PAGE).html
    assert "<script>x()" not in page


@pytest.mark.parametrize("value", [None, 0x0F172A, b"#000"])
def test_colour_must_be_text(value):
    with pytest.raises(TypeError, match="color"):
        tarnwick._set_global_background(value)


def test_theme_on_one_thread():
    seen = {}

    def other():
        tarnwick.theme("neon")
        seen["bar"] = bar()

    t = threading.Thread(target=other)
    t.start()
    t.join()
    assert "#00ff87" in seen["bar"]
    assert "#00ff87" not in bar()  # the palette stayed on that thread
    assert page_background(Chart(EMPTY_PAGE).html) == "#0a0a0a"  # the background is process-wide
