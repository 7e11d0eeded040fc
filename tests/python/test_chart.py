"""The Chart class: construction, the page as text, files, PNG export, pickling, subplot and display."""
import copy
import json
import os
import pathlib
import pickle
import re
import sys
import threading

import pytest

import tarnwick
from tarnwick import Chart

EMPTY_PAGE = "<html><head></head><body></body></html>"
CLASSIFIER_GUARD = "if(window.__twac__)return;"


@pytest.fixture(autouse=True)
def clean_state(clean_config):
    tarnwick._set_auto_display(False)
    yield
    tarnwick._set_auto_display(False)


@pytest.fixture
def bar_page():
    return tarnwick._tarn_call(
        "build_bar", json.dumps({"title": "Sales", "labels": ["a", "b", "c"], "values": [3, 1, 2]})
    )


# --- the class ---------------------------------------------------------------------------------

CORE_NAMES = [
    "__getstate__", "__setstate__", "_repr_html_", "_ipython_display_", "show", "display", "render",
    "view", "plot", "preview", "doc", "export_png", "save", "save_html", "write", "export_html",
    "export_svg", "save_svg", "svg_export", "write_svg", "to_svg", "svg", "as_svg", "get_svg", "html",
    "subplot",
]


def test_class_identity():
    assert Chart.__module__ == "tarnwick"
    assert Chart.__text_signature__ == "(html=...)"
    assert not Chart.__doc__
    for name in CORE_NAMES:
        assert name in vars(Chart), name


def test_class_cannot_be_subclassed():
    with pytest.raises(TypeError):
        type("C", (Chart,), {})


def test_no_instance_attributes():
    c = Chart(EMPTY_PAGE)
    with pytest.raises(AttributeError):
        c.extra = 1
    with pytest.raises(AttributeError):
        c.html = "x"
    assert not hasattr(c, "__dict__")
    with pytest.raises(TypeError):
        import weakref

        weakref.ref(c)


@pytest.mark.parametrize(
    "method, signature",
    [
        ("export_png", "(self, /, path, scale=2.0)"),
        ("save", "(self, /, path)"),
        ("subplot", "(self, /, others, cols=None, title=None)"),
        ("__setstate__", "(self, /, state)"),
        ("_ipython_display_", "(self, /, **kwargs)"),
        ("to_svg", "(self, /)"),
    ],
)
def test_method_signatures(method, signature):
    import inspect

    assert str(inspect.signature(getattr(Chart, method))) == signature


# --- construction ------------------------------------------------------------------------------


def test_default_settings_add_only_the_classifier():
    # The classifier, and before it the picture kit's plot box section it
    # reads the box by.
    page = Chart(EMPTY_PAGE).html
    assert "<style>" not in page
    assert page.count("<script>") == 2
    assert page.startswith("<html><head></head><body><script>/*tw-picture-kit:box*/")
    assert "</script><script>(function(){if(window.__twac__)" in page
    assert page.endswith("})();</script></body></html>")


def test_empty_chart():
    c = Chart()
    assert c.html == "" and len(c) == 0 and not c
    assert repr(c) == "Chart(0 bytes)"
    assert str(Chart(html="")) == ""


def test_text_length_repr_and_truth():
    c = Chart("<p>é</p>")  # no head or body: nothing inserted
    assert c.html == "<p>é</p>"
    assert len(c) == len("<p>é</p>") + 1  # bytes, not characters
    assert repr(c) == f"Chart({len(c)} bytes)"
    assert str(c) == c.html and bool(c)
    assert c.doc() == ""


@pytest.mark.parametrize("value", [None, b"<html>", 1, pathlib.Path("x")])
def test_constructor_refuses_non_text(value):
    with pytest.raises(TypeError, match="html"):
        Chart(value)


def test_constructor_argument_errors():
    with pytest.raises(TypeError):
        Chart(EMPTY_PAGE, "second")
    with pytest.raises(TypeError):
        Chart(page=EMPTY_PAGE)
    with pytest.raises(UnicodeEncodeError):
        Chart("\ud800")


def test_blocks_go_before_the_first_body_only():
    page = Chart("<html><head></head><body>a</body><body>b</body></html>").html
    assert page.count(CLASSIFIER_GUARD) == 1
    assert page.startswith("<html><head></head><body>a<script>")
    assert page.endswith("</script></body><body>b</body></html>")


def test_blocks_reach_embedded_pages():
    inner = "<html><head></head><body>x</body></html>"
    page = Chart(f'<html><head></head><body><iframe srcdoc="{inner}"></iframe></body></html>').html
    assert page.count("__twac__)return") == 2


def test_large_and_odd_pages_do_not_crash():
    big = "<html><head></head><body>" + "x\0" * 5_000_000 + "</body></html>"
    c = Chart(big)
    assert len(c) > 10_000_000
    assert Chart("<body>" * 1000 + "</body>" * 1000)


def test_baking_twice_keeps_guards():
    once = Chart(EMPTY_PAGE).html
    twice = Chart(once).html
    assert twice.count(CLASSIFIER_GUARD) == 2  # the guard makes the second copy do nothing


# --- files ---------------------------------------------------------------------------------------

SAVE_NAMES = ["save", "save_html", "write", "export_html"]
SVG_SAVE_NAMES = ["save_svg", "write_svg", "export_svg", "svg_export"]


@pytest.mark.parametrize("name", SAVE_NAMES)
def test_save_writes_the_page_exactly(tmp_path, name, bar_page):
    c = Chart(bar_page + "é")
    path = tmp_path / "out.html"
    path.write_text("old content that is longer than nothing" * 1000)
    assert getattr(c, name)(str(path)) is None
    assert path.read_bytes() == c.html.encode()


@pytest.mark.parametrize("name", SAVE_NAMES + SVG_SAVE_NAMES)
def test_save_errors(tmp_path, name, bar_page):
    c = Chart(bar_page)
    with pytest.raises(OSError, match=r"^No such file or directory \(os error 2\)$"):
        getattr(c, name)(str(tmp_path / "missing" / "x.html"))
    with pytest.raises(OSError, match=r"\(os error 21\)$"):
        getattr(c, name)(str(tmp_path))
    with pytest.raises(ValueError, match=r"^path contains a NUL byte$"):
        getattr(c, name)(str(tmp_path / "a\0b"))
    assert not (tmp_path / "a").exists()
    with pytest.raises(TypeError, match="path"):
        getattr(c, name)(tmp_path / "x.html")
    with pytest.raises(TypeError):
        getattr(c, name)()
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("name", SAVE_NAMES + SVG_SAVE_NAMES + ["export_png"])
def test_an_empty_path_writes_nothing_and_says_so(monkeypatch, tmp_path, name, bar_page):
    import types

    # The PNG converter hands its bytes back when it has no target: it must
    # not be reached.
    converted = []
    fake = types.ModuleType("cairosvg")
    fake.svg2png = lambda *args, **kwargs: converted.append(kwargs) or b"png"
    monkeypatch.setitem(sys.modules, "cairosvg", fake)
    monkeypatch.chdir(tmp_path)
    with pytest.raises(OSError, match=r"^No such file or directory \(os error 2\)$"):
        getattr(Chart(bar_page), name)("")
    assert converted == [] and list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("name", SVG_SAVE_NAMES)
def test_save_svg(tmp_path, name, bar_page):
    c = Chart(bar_page)
    path = tmp_path / "out.svg"
    getattr(c, name)(str(path))
    text = path.read_text()
    assert text.startswith("<svg") and text.endswith("</svg>")
    assert text == c.to_svg()
    # The page's head styles travel with the picture.
    assert "<style>" in text[: text.index(">") + 8]
    with pytest.raises(ValueError, match="^No SVG in chart$"):
        getattr(Chart(EMPTY_PAGE), name)(str(path))


@pytest.mark.parametrize("name", ["to_svg", "svg", "as_svg", "get_svg"])
def test_to_svg_aliases(name, bar_page):
    c = Chart(bar_page)
    assert getattr(c, name)() == c.to_svg()
    assert getattr(Chart(EMPTY_PAGE), name)() is None


# --- PNG -----------------------------------------------------------------------------------------


def test_png_checks_come_before_the_import(monkeypatch, tmp_path):
    monkeypatch.setitem(sys.modules, "cairosvg", None)
    with pytest.raises(ValueError, match="^No SVG in chart$"):
        Chart(EMPTY_PAGE).export_png(str(tmp_path / "a.png"))
    with pytest.raises(ValueError, match="^Malformed SVG$"):
        Chart("<svg width='1'>").export_png(str(tmp_path / "a.png"))
    with pytest.raises(ValueError, match="^Malformed SVG$"):
        Chart("</svg><svg>").export_png(str(tmp_path / "a.png"))


def test_png_without_cairosvg(monkeypatch, tmp_path, bar_page):
    # Asked for by name, as a build without librsvg always takes it.
    monkeypatch.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
    monkeypatch.setitem(sys.modules, "cairosvg", None)
    with pytest.raises(ImportError, match=r"^PNG export requires cairosvg: pip install cairosvg$"):
        Chart(bar_page).export_png(str(tmp_path / "a.png"))


def test_png_calls_the_exporter_with_path_and_scale(monkeypatch, tmp_path):
    import types

    calls = []
    fake = types.ModuleType("cairosvg")
    fake.svg2png = lambda *args, **kwargs: calls.append((args, kwargs)) or b"ignored"
    monkeypatch.setitem(sys.modules, "cairosvg", fake)
    c = Chart("<html><head><style>.a{}</style></head><body><svg><g/></svg>x<svg></svg></body></html>")
    monkeypatch.chdir(tmp_path)
    assert c.export_png("p.png") is None
    assert c.export_png("q.png", 3) is None
    assert calls == [
        (("<svg><g/></svg>x<svg></svg>",), {"scale": 2.0}),
        (("<svg><g/></svg>x<svg></svg>",), {"scale": 3.0}),
    ]
    # The picture comes back as bytes and is written by the module's own writer.
    assert (tmp_path / "p.png").read_bytes() == b"ignored"
    # Nothing but the scale: the exporter's safe mode stays on.
    fake.svg2png = lambda *a, **k: (_ for _ in ()).throw(RuntimeError("inside the exporter"))
    with pytest.raises(RuntimeError, match="inside the exporter"):
        c.export_png("r.png")


def test_png_argument_errors(tmp_path, bar_page):
    c = Chart(bar_page)
    with pytest.raises(TypeError, match="scale"):
        c.export_png(str(tmp_path / "a.png"), "big")
    with pytest.raises(TypeError, match="path"):
        c.export_png(tmp_path / "a.png")


def _png_pixel(path, x, y):
    import cairocffi

    surface = cairocffi.ImageSurface.create_from_png(str(path))
    stride = surface.get_stride()
    data = bytes(surface.get_data())
    b, g, r, a = data[y * stride + 4 * x : y * stride + 4 * x + 4]
    return r, g, b, a


def test_png_export_writes_an_image(tmp_path, bar_page):
    pytest.importorskip("cairosvg")
    path = tmp_path / "chart.png"
    Chart(bar_page).export_png(str(path), scale=1.0)
    assert path.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    with pytest.raises(Exception):
        Chart(bar_page).export_png(str(tmp_path / "missing" / "chart.png"))


def test_png_keeps_the_page_background(tmp_path, bar_page):
    pytest.importorskip("cairosvg")
    path = tmp_path / "chart.png"
    Chart(bar_page).export_png(str(path), scale=1.0)
    # The corner is page background: white as in the browser, not the
    # exporter's default black fill.
    assert _png_pixel(path, 2, 2) == (255, 255, 255, 255)


def test_png_export_reads_no_local_files(tmp_path):
    pytest.importorskip("cairosvg")
    red = tmp_path / "red.svg"
    red.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">'
                   '<rect width="40" height="40" fill="#ff0000"/></svg>')
    page = ('<html><body><svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="40">'
            f'<image x="0" y="0" width="40" height="40" xlink:href="file://{red}"/></svg></body></html>')
    out = tmp_path / "out.png"
    Chart(page).export_png(str(out), scale=1.0)
    r, g, b, a = _png_pixel(out, 20, 20)
    assert (r, a) != (255, 255)


# --- pickling ------------------------------------------------------------------------------------


def test_pickle_and_copy_keep_the_page(bar_page):
    c = Chart(bar_page)
    for proto in range(2, pickle.HIGHEST_PROTOCOL + 1):
        again = pickle.loads(pickle.dumps(c, proto))
        assert type(again) is Chart and again.html == c.html
    assert copy.copy(c).html == c.html
    assert copy.deepcopy(c).html == c.html


def test_pickle_does_not_bake_again(bar_page):
    tarnwick.config(font_size=30)
    c = Chart(bar_page)
    again = pickle.loads(pickle.dumps(c))
    assert again.html.count("font-size:30px!important") == c.html.count("font-size:30px!important")


def test_setstate():
    c = Chart(EMPTY_PAGE)
    assert c.__getstate__() == c.html
    assert c.__setstate__("<p>new</p>") is None
    assert c.html == "<p>new</p>" and c.doc() == ""
    with pytest.raises(TypeError, match="state"):
        c.__setstate__(None)
    with pytest.raises(TypeError):
        c.__setstate__()


# --- subplot -------------------------------------------------------------------------------------


def _marker(page):
    return re.search(r'name="tw-size" content="([^"]*)"', page).group(1)


def sized(w, h):
    return Chart(f'<html><head><meta name="tw-size" content="{w}x{h}"></head><body></body></html>')


def test_subplot_worked_example():
    g = sized(800, 640).subplot([sized(800, 640), sized(400, 360)])
    assert type(g) is Chart
    assert _marker(g.html) == "1612x1380"
    assert "repeat(2,minmax(0,1fr));gap:12px" in g.html
    assert "html,body{background:transparent;" in g.html
    assert g.doc() == ""


def test_subplot_columns_and_title():
    one = sized(800, 640).subplot([], cols=0)
    assert "repeat(1,minmax(0,1fr))" in one.html and one.html.count("<iframe ") == 1
    titled = sized(800, 640).subplot([sized(800, 640)], cols=None, title="A & B <x>")
    assert "A &amp; B &lt;x></div>" in titled.html
    assert 'aria-label="A &amp; B <x>"' in titled.html
    assert "repeat(1," in sized(800, 640).subplot((sized(800, 640),), 1).html


def test_subplot_is_not_baked_and_not_displayed(monkeypatch):
    tarnwick.config(font_size=30)
    g = sized(800, 640).subplot([sized(800, 640)])
    assert g.html.endswith("</div></div></body></html>")
    outside_frames = re.sub(r'srcdoc="[^"]*"', "", g.html)
    assert "font-size:30px" not in outside_frames and "<script" not in outside_frames


@pytest.mark.parametrize(
    "args, error",
    [
        (("abc",), TypeError),
        ((["not a chart"],), TypeError),
        (({"a": 1},), TypeError),
        (([], -1), OverflowError),
        (([], 1.5), TypeError),
        (([], 2, 5), TypeError),
        ((), TypeError),
    ],
)
def test_subplot_argument_errors(args, error):
    with pytest.raises(error):
        Chart(EMPTY_PAGE).subplot(*args)


# --- display -------------------------------------------------------------------------------------


def test_repr_html_is_the_frame(bar_page):
    c = Chart(bar_page)
    frame = c._repr_html_()
    assert frame.startswith('<iframe srcdoc="')
    assert frame.endswith('frameborder="0" loading="lazy"></iframe>')
    assert frame == c._repr_html_()


# IPython suggests its IFrame helper for frame markup; the frame is meant.
pytestmark = pytest.mark.filterwarnings("ignore:Consider using IPython.display.IFrame")


@pytest.fixture
def shell():
    pytest.importorskip("IPython")
    from IPython.core.interactiveshell import InteractiveShell

    sh = InteractiveShell.instance()
    published = []
    original = sh.display_pub.publish
    sh.display_pub.publish = lambda data, metadata=None, **kw: published.append(data)
    yield published
    sh.display_pub.publish = original
    InteractiveShell.clear_instance()


@pytest.mark.parametrize("name", ["show", "display", "render", "view", "plot", "preview"])
def test_show_displays_the_frame(shell, name, bar_page):
    c = Chart(bar_page)
    assert getattr(c, name)() is None
    assert len(shell) == 1
    assert shell[0]["text/html"] == c._repr_html_()


def test_ipython_display_hook(shell, bar_page):
    from IPython.display import display

    c = Chart(bar_page)
    assert c._ipython_display_(include=["text/html"], anything=1) is None
    display(c)
    assert [d["text/html"] for d in shell] == [c._repr_html_()] * 2


def test_automatic_display(shell, bar_page):
    Chart(bar_page)
    assert shell == []
    tarnwick._set_auto_display(True)
    c = Chart(bar_page)
    assert len(shell) == 1 and shell[0]["text/html"] == c._repr_html_()
    c.subplot([c])  # charts made by methods are never shown on their own
    assert len(shell) == 1
    tarnwick._set_auto_display(enabled=False)
    Chart(bar_page)
    assert len(shell) == 1


def test_automatic_display_without_a_shell_or_ipython(monkeypatch, bar_page):
    tarnwick._set_auto_display(True)
    assert Chart(bar_page)  # no shell running: nothing happens
    monkeypatch.setitem(sys.modules, "IPython", None)
    assert Chart(bar_page)  # failures are swallowed
    with pytest.raises(ImportError):
        Chart(bar_page).show()


def test_automatic_display_from_another_thread(shell, bar_page):
    tarnwick._set_auto_display(True)
    t = threading.Thread(target=lambda: Chart(bar_page))
    t.start()
    t.join()
    assert len(shell) == 1


@pytest.mark.parametrize("value", [1, 0, None, "yes"])
def test_set_auto_display_takes_booleans_only(value):
    with pytest.raises(TypeError, match="enabled"):
        tarnwick._set_auto_display(value)
