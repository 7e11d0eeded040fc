"""Pages on a dark background, as a person sees them: the title, subtitle, axis
titles and tick labels read light on the dark page, whichever theme or method
painted it; a title colour or CSS written afterwards still wins; a picture with
a backdrop of its own and a light page keep their dark text."""
import json
import re

import pytest
from text_check import contrast, luminance

import tarnwick
from tarnwick import Chart

BAR = {"title": "Crates", "labels": ["apples", "pears", "plums"], "values": [42, 17, 29],
       "x_label": "fruit", "y_label": "crates"}
TEXT = [".tw-ttl", ".tw-xl", ".tw-yl", ".tw-xt", ".tw-yt"]

# Per selector: the computed colour of every element (fill for picture text,
# colour for page text), and the page background.
READ = """sels => {
  const out = {};
  for (const s of sels) out[s] = Array.from(document.querySelectorAll(s)).map(e => {
    const cs = getComputedStyle(e);
    return e instanceof SVGElement ? cs.fill : cs.color;
  });
  out.page = getComputedStyle(document.documentElement).backgroundColor;
  return out;
}"""


# Every chart is built without a theme or page settings left from before.
pytestmark = pytest.mark.usefixtures("clean_config")


def rgb(text):
    return tuple(int(v) for v in re.findall(r"[\d.]+", text)[:3])


def bar(**extra):
    return Chart(tarnwick._tarn_call("build_bar", json.dumps({**BAR, **extra})))


def colours(chart, page, selectors=TEXT):
    chart.open(page.html if isinstance(page, Chart) else page)
    got = chart.page.evaluate(READ, selectors)
    assert all(got[s] for s in selectors), got
    return got


def painted(how):
    """A bar chart whose page background one theme or method painted."""
    kind, value = how
    if kind == "theme":
        tarnwick.theme(value)
        return bar()
    if kind == "set_bg":
        return bar().set_bg(value)
    if kind == "config":
        tarnwick.config(background=value)
        return bar()
    return bar(background=value)


@pytest.mark.parametrize("how", [("theme", "dark"), ("theme", "neon"), ("theme", "apple"), ("theme", "notion"),
                                 ("set_bg", "#111827"), ("set_bg", "black"), ("set_bg", "rgb(20 20 30)"),
                                 ("request", "navy"), ("config", "#0e1117")])
def test_dark_background_gives_light_text(chart, how):
    got = colours(chart, painted(how))
    page = rgb(got["page"])
    assert luminance(page) < 0.05, got["page"]
    for selector in TEXT:
        for fill in got[selector]:
            assert contrast(rgb(fill), page) >= 4.5, (selector, fill, got["page"])


@pytest.mark.parametrize("dark", ["theme", "void_bg"])
def test_later_colours_still_win(chart, artifacts, dark):
    if dark == "theme":
        tarnwick.theme("dark")
    base = bar().void_bg() if dark == "void_bg" else bar()
    styled = (base.title_color("#ff0000").inject_css(".tw-xl{fill:#00ff00}")
              .subtitle("per crate").set_bg("#0f172a"))
    got = colours(chart, styled, TEXT + [".tw-subtitle"])
    chart.page.screenshot(path=str(artifacts / f"dark_page_title_colour_{dark}.png"))
    # The title colour and the injected rule outweigh the light text, even
    # after a later background wrote it again.
    assert got[".tw-ttl"] == ["rgb(255, 0, 0)"]
    assert got[".tw-xl"] == ["rgb(0, 255, 0)"]
    page = rgb(got["page"])
    for selector in [".tw-yl", ".tw-xt", ".tw-yt", ".tw-subtitle"]:
        assert all(contrast(rgb(f), page) >= 4.5 for f in got[selector]), (selector, got[selector])


# A clear black over the white page is a light grey on which the grey of the
# tick labels would read 4.0 : 1: they darken just enough to read 4.5 : 1.
@pytest.mark.parametrize("how, tick", [(("theme", "light"), "rgb(107, 114, 128)"),
                                       (("theme", "scientific"), "rgb(107, 114, 128)"),
                                       (("set_bg", "#ffffff"), "rgb(107, 114, 128)"),
                                       (("set_bg", "rgba(0, 0, 0, 0.1)"), "rgb(97, 103, 116)"),
                                       # set_bg refuses a text that names no colour; the
                                       # request's option, which never fails, paints none.
                                       (("request", "not a colour"), "rgb(107, 114, 128)")])
def test_light_background_keeps_dark_text(chart, how, tick):
    got = colours(chart, painted(how), [".tw-ttl", ".tw-xt"])
    assert got[".tw-ttl"] == ["rgb(26, 32, 44)"]
    assert set(got[".tw-xt"]) == {tick}


def test_light_background_after_a_dark_one_gives_dark_text_back(chart):
    got = colours(chart, bar().set_bg("#000000").set_bg("#fafafa"), [".tw-ttl", ".tw-yt"])
    assert got[".tw-ttl"] == ["rgb(26, 32, 44)"]
    assert set(got[".tw-yt"]) == {"rgb(107, 114, 128)"}


def test_picture_with_its_own_backdrop_keeps_its_text(chart):
    # The heatmap draws on a light panel of its own, which the page background
    # does not reach.
    tarnwick.theme("dark")
    page = Chart(tarnwick._tarn_call("build_heatmap", json.dumps(
        {"title": "Load", "labels": ["Mon", "Tue"], "col_labels": ["9h", "12h"], "matrix": [[1, 2], [3, 4]]})))
    got = colours(chart, page, [".tw-ttl"])
    panel = rgb(chart.page.evaluate("() => getComputedStyle(document.querySelector('svg > rect')).fill"))
    assert contrast(rgb(got[".tw-ttl"][0]), panel) >= 4.5, got


def test_page_heading_reads_light(chart):
    tarnwick.theme("dark")
    page = Chart(tarnwick._tarn_call("build_joint", json.dumps({"title": "Joint", "x": [1, 2, 3], "y": [3, 1, 2]})))
    got = colours(chart, page, [".tw-ttl"])
    assert contrast(rgb(got[".tw-ttl"][0]), rgb(got["page"])) >= 4.5, got


@pytest.mark.parametrize("paint, fill", [("set_bg", "rgb(255, 255, 255)"), ("void_bg", "rgb(255, 255, 255)"),
                                         (None, "rgb(31, 41, 55)")])
def test_high_contrast_mode(chart, paint, fill):
    chart.page.emulate_media(contrast="more")
    page = getattr(bar(), paint)("#0f172a") if paint else bar()
    got = colours(chart, page, [".tw-xt", ".tw-yl"])
    assert set(got[".tw-xt"]) == {fill} and got[".tw-yl"] == [fill]


# Two series of bars whose builder draws their legend.
SERIES = {"title": "Crates", "labels": ["Q1", "Q2", "Q3"], "series": [[3, 5, 2], [4, 1, 3]],
          "series_names": ["North", "South"], "variant": "grouped", "legend_position": "right"}

# The picture's box in the window, each star field's box and count of stars,
# and the fill of every background rectangle.
STARS = """() => {
  const svg = document.querySelector('svg');
  const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  return {picture: box(svg),
          fields: [...svg.querySelectorAll('g[data-tw-stars]')].map(g => [box(g), g.children.length]),
          backs: [...svg.querySelectorAll('rect.tw-bg')].map(b => getComputedStyle(b).fill)};
}"""

DARK_CHAINS = {
    "legend below": lambda c: c.legend("bottom").dark_bg(),
    "legend at the left": lambda c: c.legend("left").dark_bg(),
    "legend at the top": lambda c: c.legend("top").dark_bg(),
    "twice": lambda c: c.dark_bg().dark_bg("#101828"),
    "twice over a legend": lambda c: c.legend("bottom").dark_bg().dark_bg("#101828"),
}


@pytest.mark.parametrize("chain", list(DARK_CHAINS))
@pytest.mark.parametrize("built", ["bars", "bars with their legend"])
def test_dark_background_spreads_its_stars_beside_a_legend(chart, artifacts, built, chain):
    base = bar() if built == "bars" else Chart(tarnwick._tarn_call("build_bar", json.dumps(SERIES)))
    chart.open(str(DARK_CHAINS[chain](base)))
    got = chart.page.evaluate(STARS)
    assert chart.errors == []
    # One field, the last colour asked for, stars over the whole picture (the
    # legend's room included).
    assert len(got["fields"]) == 1 and got["fields"][0][1] > 50, got["fields"]
    assert set(got["backs"]) == {"rgb(16, 24, 40)" if "twice" in chain else "rgb(7, 9, 15)"}
    (fl, ft, fr, fb), (pl, pt, pr, pb) = got["fields"][0][0], got["picture"]
    w, h = pr - pl, pb - pt
    assert abs(fl - pl) < 0.1 * w and abs(fr - pr) < 0.1 * w, (got["fields"], got["picture"])
    assert abs(ft - pt) < 0.1 * h and abs(fb - pb) < 0.1 * h, (got["fields"], got["picture"])
    if chain == "legend at the left" and built == "bars":
        chart.page.screenshot(path=str(artifacts / "dark_page_legend_left.png"))


@pytest.mark.parametrize("chain", ["legend below", "twice", "twice over a legend"])
def test_dark_background_reaches_every_frame(chart, chain):
    page = bar().compare([bar(title="Boxes"), Chart(tarnwick._tarn_call("build_bar", json.dumps(SERIES)))])
    chart.open(str(DARK_CHAINS[chain](page)))
    fields = chart.page.evaluate("() => [...document.querySelectorAll('iframe')].map(f => "
                                 "f.contentDocument.querySelectorAll('svg g[data-tw-stars]').length)")
    assert chart.errors == [] and fields == [1, 1, 1]
