"""LiveStream: the kept samples, the chart it draws and the three IPython
calls that show it in place, checked with a fake `IPython.display`."""
import json
import math
import re
import sys
import types

import numpy as np
import pytest

import tarnwick
from tarnwick import LiveStream


@pytest.fixture
def display(monkeypatch):
    """A fake IPython.display recording its calls."""
    calls = []
    fake = types.ModuleType("IPython.display")

    class HTML:
        def __init__(self, text):
            calls.append(("HTML", text))
            self.text = text

    fake.HTML = HTML
    fake.display = lambda obj, **kw: calls.append(("display", obj.text, kw))
    fake.update_display = lambda obj, **kw: calls.append(("update_display", obj.text, kw))
    monkeypatch.setitem(sys.modules, "IPython.display", fake)
    in_a_shell(monkeypatch)
    return calls


def in_a_shell(monkeypatch):
    """As inside a notebook: IPython answers a running shell."""
    ipython = pytest.importorskip("IPython")
    monkeypatch.setattr(ipython, "get_ipython", lambda: object())


def stream_id(stream):
    """The display id, read through a throwaway fake display in a shell."""
    import IPython
    seen = []
    fake = types.ModuleType("IPython.display")
    fake.HTML = lambda text: text
    fake.display = lambda obj, **kw: seen.append(kw["display_id"])
    fake.update_display = fake.display
    saved = sys.modules.get("IPython.display"), IPython.get_ipython
    sys.modules["IPython.display"], IPython.get_ipython = fake, lambda: object()
    try:
        stream.clear()
    finally:
        sys.modules["IPython.display"], IPython.get_ipython = saved
    return seen[0]


def fake_display():
    return sys.modules["IPython.display"]


def test_first_update_displays_then_updates_in_place(display):
    s = LiveStream(title='Q "&" <b>', width=640, height=320)
    s.push(1, 10)
    s.append(2.5, 20)  # the line builder draws from two samples on
    (_, _), (first, _, kw1), (_, frame), (second, _, kw2) = display
    assert (first, second) == ("display", "update_display")
    assert kw1 == kw2 == {"display_id": kw1["display_id"]}
    assert kw1["display_id"].startswith("tw-live-")
    assert frame.startswith(f'<iframe id="{kw1["display_id"]}" srcdoc="<!')
    assert frame.endswith('" style="width:100%;max-width:640px;aspect-ratio:640/320;border:none;display:block;'
                          'border-radius:8px;overflow:hidden" frameborder="0"></iframe>')
    srcdoc = frame[frame.index('srcdoc="') + 8:frame.index('" style=')]
    assert '"' not in srcdoc and "&quot;" in srcdoc and "&amp;" in srcdoc
    def same(page):
        return re.sub(r"twp\d+", "twp", page)

    assert same(srcdoc.replace("&quot;", '"').replace("&amp;", "&")) == same(s.html)
    assert s.n == 2


def test_trimming_and_extend(display):
    s = LiveStream(max_points=3)
    for x, y in [(1, 10), (2, 20), (3, 30), (4, 40)]:
        s.add_point(x, y)
    assert s.n == 3
    page = s.html
    assert "40" in page
    before = len(display)
    s.extend(np.arange(5.0), np.arange(5.0) * 2)  # one redraw for five samples
    assert len(display) - before == 2
    assert s.n == 3
    for tiny in (0, 1):
        t = LiveStream(max_points=tiny)
        t.extend([1, 2, 3], [1, 2, 3])
        assert t.n == 2
    assert LiveStream().render().html == LiveStream().html


def test_unequal_extend_keeps_both_lists_within_their_length(display):
    s = LiveStream(max_points=2)
    s.extend([1, 2, 3, 4, 5], [7])
    assert s.n == 2
    s.push(6, 8)
    assert s.n == 2
    assert isinstance(s.html, str)


def test_kind_chooses_the_builder_exactly(display):
    pages = {}
    for kind in ["scatter", "Scatter", " scatter", "bar", "line"]:
        s = LiveStream(kind=kind)
        s.extend([1, 2, 3], [3, 1, 2])
        pages[kind] = re.sub(r"twp\d+|tw-live-\d+", "N", s.html)
    assert pages["Scatter"] == pages[" scatter"] == pages["bar"] == pages["line"] != pages["scatter"]


def test_render_returns_a_chart_without_display(display):
    s = LiveStream(title="Snap")
    chart = s.snapshot()
    assert isinstance(chart, tarnwick.Chart)
    assert chart.html == s.html == s.to_chart().html
    assert display == []


def test_without_ipython_updates_raise_after_the_change(monkeypatch):
    monkeypatch.setitem(sys.modules, "IPython.display", None)
    s = LiveStream()
    with pytest.raises(ImportError):
        s.push(1, 4)
    with pytest.raises(ImportError):
        s.push(2, 5)
    assert s.n == 2
    assert "<svg" in s.render().html
    with pytest.raises(ImportError):
        s.reset()
    assert s.n == 0


def test_a_failed_display_leaves_the_stream_undisplayed(display, monkeypatch):
    fake = fake_display()

    def broken(obj, **kw):
        raise RuntimeError("no front end")

    monkeypatch.setattr(fake, "display", broken)
    s = LiveStream()
    with pytest.raises(RuntimeError, match="no front end"):
        s.push(1, 1)
    monkeypatch.setattr(fake, "display", lambda obj, **kw: display.append(("display", obj.text, kw)))
    s.push(2, 2)
    assert [c[0] for c in display if c[0] != "HTML"] == ["display"]


def test_outside_a_shell_updates_show_and_print_nothing(capfd):
    pytest.importorskip("IPython")
    s = LiveStream()
    for i in range(200):
        s.push(i, i * 2)
    s.extend([300, 301], [1, 2])
    s.append(302, 3)
    assert s.n == 203
    assert capfd.readouterr() == ("", "")


def test_stream_numbers_count_up_and_failed_constructors_take_none():
    a = stream_id(LiveStream())
    with pytest.raises(TypeError, match="argument 'kind'"):
        LiveStream(kind=1)
    with pytest.raises(OverflowError, match="argument 'max_points'"):
        LiveStream(max_points=-1)
    b = stream_id(LiveStream())
    assert int(b.rsplit("-", 1)[1]) == int(a.rsplit("-", 1)[1]) + 1


@pytest.mark.parametrize("kwargs, error, name", [
    ({"title": None}, TypeError, "title"),
    ({"max_points": 2.0}, TypeError, "max_points"),
    ({"max_points": 2 ** 64}, OverflowError, "max_points"),
    ({"color_hex": 2 ** 32}, OverflowError, "color_hex"),
    ({"color_hex": -1}, OverflowError, "color_hex"),
    ({"width": 2 ** 31}, OverflowError, "width"),
    ({"height": "1"}, TypeError, "height"),
])
def test_constructor_refuses_bad_arguments(kwargs, error, name):
    with pytest.raises(error, match=f"argument '{name}'"):
        LiveStream(**kwargs)


@pytest.mark.parametrize("call, name", [
    (lambda s: s.push("a", 1), "x"),
    (lambda s: s.push(1, None), "y"),
    (lambda s: s.extend("abc", [1]), "xs"),
    (lambda s: s.extend([1], [object()]), "ys"),
    (lambda s: s.extend(5, [1]), "xs"),
])
def test_bad_samples_change_nothing(display, call, name):
    s = LiveStream()
    with pytest.raises(TypeError, match=f"argument '{name}'"):
        call(s)
    assert s.n == 0 and display == []


def test_signatures_and_docs():
    import inspect
    assert str(inspect.signature(LiveStream)) == (
        "(kind='line', title='', max_points=500, color_hex=6516474, width=900, height=420)")
    assert str(inspect.signature(LiveStream.extend)) == "(self, /, xs, ys)"
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["LiveStream.push"]["aliases"] == ["append", "add_point"]
    assert {n for n in docs if n.startswith("LiveStream")} == {
        "LiveStream", "LiveStream.push", "LiveStream.extend", "LiveStream.clear", "LiveStream.render"}


def test_reentrant_call_from_the_display_is_refused(display, monkeypatch):
    fake = fake_display()
    s = LiveStream()
    seen = []

    def nosy(obj, **kw):
        for call in (lambda: s.n, lambda: s.push(0, 0)):
            try:
                call()
            except RuntimeError as e:
                seen.append(str(e))

    monkeypatch.setattr(fake, "display", nosy)
    s.push(1, 1)
    assert seen == ["Already mutably borrowed", "Already borrowed"]


@pytest.mark.parametrize("kind", ["line", "scatter"])
def test_samples_that_cannot_be_drawn_leave_the_rest_of_the_chart(display, capfd, kind):
    s = LiveStream(kind=kind)
    s.extend([1, 2, 3, math.inf], [5, math.nan, 7, 8])
    assert s.n == 4
    assert "<svg" in s.html
    assert capfd.readouterr().err == ""
