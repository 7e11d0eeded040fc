"""Grid and slideshow pages through the function table."""
import html.parser
import json
import re

import pytest

import tarnwick
from tarnwick import Chart


@pytest.fixture(autouse=True)
def clean_state():
    tarnwick._reset_theme()
    yield
    tarnwick._reset_theme()


def call(name, **request):
    return tarnwick._tarn_call(name, json.dumps(request))


def sized(w, h):
    return f'<html><head><meta name="tw-size" content="{w}x{h}"></head><body></body></html>'


def marker(page):
    return re.search(r'name="tw-size" content="([^"]*)"', page).group(1)


def test_grid_worked_example():
    page = call("build_grid", charts=[sized(800, 640), sized(800, 640), sized(400, 360)], gap=12)
    assert marker(page) == "1612x1380"
    assert page.count("<iframe ") == 3
    assert 'aria-label="Chart 3"' in page


@pytest.mark.parametrize(
    "request_, columns, gap",
    [({}, 2, 16), ({"cols": 0}, 1, 16), ({"gap": -4}, 2, 0), ({"cols": 3, "gap": 2}, 2, 2)],
)
def test_grid_request_defaults(request_, columns, gap):
    page = call("build_grid", charts=[sized(800, 600), sized(800, 600)], **request_)
    assert f"repeat({columns},minmax(0,1fr));gap:{gap}px" in page


def test_grid_background():
    charts = [sized(800, 600)]
    assert "html,body{background:transparent;" in call("build_grid", charts=charts)
    tarnwick.theme("dark")  # the thread's default background
    assert "html,body{background:#0f172a;" in call("build_grid", charts=charts)
    assert "html,body{background:;" in call("build_grid", charts=charts, background="")


def test_grid_of_real_charts_through_chart_methods():
    bar = Chart(call("build_bar", labels=["a", "b"], values=[1, 2]))
    page = call("build_grid", charts=[bar.html, bar.html], title="Two & two")
    assert "Two &amp; two</div>" in page
    assert page.count("<iframe ") == 2
    grid = Chart(page)
    assert grid._repr_html_().startswith('<iframe srcdoc="')


def test_grid_unreadable_request():
    page = tarnwick._tarn_call("build_grid", "{broken")
    assert marker(page) == "900x8" and "<iframe" not in page


def test_slideshow():
    assert call("build_slideshow") == ""
    assert call("build_slideshow", charts=[]) == ""
    page = call("build_slideshow", charts=['<p class="x">A&B</p>', "two"], label="Deck", interval_ms=1200)
    assert 'srcdoc="&lt;p class=&quot;x&quot;&gt;A&amp;B&lt;/p&gt;"' in page
    assert 'title="Slide 2 of 2" style="display:none;width:900px;height:520px;' in page
    assert ">1 / 2</div>" in page and ">Deck</div>" in page and 'aria-label="Deck"' in page
    assert "var T=1200;" in page


def test_slideshow_heading_is_text():
    page = call("build_slideshow", charts=["x"], title="<img src=x onerror=alert(1)>")
    assert "<img src=x" not in page.replace('aria-label="<img src=x onerror=alert(1)>"', "")


class Documents(html.parser.HTMLParser):
    """The page's own text without its embedded documents, and each embedded
    document as the frame shows it."""

    def __init__(self, page):
        super().__init__(convert_charrefs=True)
        self.frames = []
        self.feed(page)
        self.own = re.sub(r'srcdoc="[^"]*"', 'srcdoc=""', page)

    def handle_starttag(self, tag, attrs):
        self.frames += [value for name, value in attrs if name == "srcdoc"]


@pytest.mark.parametrize("keys, markers", [
    ({}, ["window.__twac__=1"]),
    ({"inject_js": "window.__key__=1"}, ["window.__key__=1", "window.__twac__=1"]),
])
def test_slideshow_edits_reach_the_slideshow_and_each_slide_once(keys, markers):
    # An edit before `</body>`: a request key's script, then the one the
    # constructor bakes in.
    slide = call("build_bar", labels=["a", "b"], values=[1, 2])
    docs = Documents(Chart(call("build_slideshow", charts=[slide, slide], **keys)).html)
    assert len(docs.frames) == 2
    for marker in markers:
        assert docs.own.count(marker) == 1, marker
        assert [frame.count(marker) for frame in docs.frames] == [1, 1], marker
    # The slides stay whole pages that the frames show as built.
    assert all(frame.startswith("<!DOCTYPE html>") and frame.count("</body>") == 1 for frame in docs.frames)
