"""Every page of the gallery, read as a browser's parser and an XML reader
read it: no element carries an attribute twice (a browser keeps the first
and drops the rest, so a hidden text shows), and every picture (each
top-level <svg> of the page, and of each page a frame holds) is well-formed
XML. The pictures of a few requests beside the gallery, which met these
faults, are read the same way."""
import html.parser
import json
import xml.parsers.expat

import pytest

import tarnwick


class PageParts(html.parser.HTMLParser):
    """The start tags of a page that repeat an attribute, its top-level
    pictures as written, and the pages its frames hold."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.text = text
        self.line_starts = [0] + [i + 1 for i, ch in enumerate(text) if ch == "\n"]
        self.repeated, self.pictures, self.frames = [], [], []
        self.depth = 0
        self.start = 0
        self.feed(text)
        self.close()

    def at(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def handle_starttag(self, tag, attrs):
        names = [name for name, _ in attrs]
        if len(names) != len(set(names)):
            self.repeated.append(self.get_starttag_text()[:160])
        if tag == "iframe":
            self.frames += [value for name, value in attrs if name == "srcdoc" and value]
        if tag == "svg":
            if self.depth == 0:
                self.start = self.at()
            self.depth += 1

    def handle_startendtag(self, tag, attrs):
        names = [name for name, _ in attrs]
        if len(names) != len(set(names)):
            self.repeated.append(self.get_starttag_text()[:160])

    def handle_endtag(self, tag):
        if tag == "svg" and self.depth:
            self.depth -= 1
            if self.depth == 0:
                self.pictures.append(self.text[self.start:self.text.index(">", self.at()) + 1])


def faults(text, where="page"):
    parts = PageParts(text)
    found = [f"{where}: attribute repeated in {tag}" for tag in parts.repeated]
    for k, picture in enumerate(parts.pictures):
        try:
            xml.parsers.expat.ParserCreate().Parse(picture, True)
        except xml.parsers.expat.ExpatError as e:
            found.append(f"{where}, picture {k}: not well-formed XML: {e}")
    for k, frame in enumerate(parts.frames):
        found += faults(frame, f"{where}, frame {k}")
    return found


def test_the_reader_finds_each_fault():
    page = ('<html><body><div id="a" id="b"></div><svg><text style="x" style="y">t</text></svg>'
            '<svg><g></svg><script>var s = "<svg><g></svg>";</script>'
            '<iframe srcdoc="&lt;svg&gt;&lt;g x=1&gt;&lt;/svg&gt;"></iframe><svg><g/></svg></body></html>')
    found = faults(page)
    assert len(found) == 5, found
    assert [f.split(":")[0] for f in found] == ["page", "page", "page, picture 0", "page, picture 1",
                                                "page, frame 0, picture 0"]


def test_every_gallery_page_is_well_formed(gallery):
    pages = sorted(gallery.glob("*.html")) + sorted(gallery.glob("*.svg"))
    assert len(pages) > 400
    found = {page.name: faults(page.read_text(encoding="utf-8")) for page in pages}
    assert {name: f for name, f in found.items() if f} == {}


ROSE = {"labels": ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
        "values": [52, 18, 25, 31, 40, 46, 12, 49, 38, 27, 17, 11], "variant": "nightingale"}


@pytest.mark.parametrize("builder, request_", [
    # Ring values hidden with the gridlines, some of them on a halo over a wedge.
    ("build_pie", {**ROSE, "gridlines": False}),
    ("build_pie", {**ROSE, "variant": "coxcomb", "gridlines": False, "width": 100}),
    ("build_pie", {**ROSE, "gridlines": True}),
], ids=["rose_no_grid", "coxcomb_small_no_grid", "rose_grid"])
def test_pictures_beside_the_gallery_are_well_formed(builder, request_):
    page = tarnwick._tarn_call(builder, json.dumps(request_))
    assert faults(page) == []
