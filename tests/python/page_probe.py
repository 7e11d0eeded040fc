"""Reading chart pages the way a browser would, for the Python tests."""
import json
import re
from html.parser import HTMLParser


class PageProbe(HTMLParser):
    """Start tags of a page as [tag, attrs, text] triples, in page order, with
    attribute entities decoded and the text right after each start tag."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append([tag, dict(attrs), ""])

    def handle_startendtag(self, tag, attrs):
        self.tags.append([tag, dict(attrs), ""])

    def handle_data(self, data):
        if self.tags:
            self.tags[-1][2] += data

    def find(self, tag, **wanted):
        """The attributes of every `tag` element whose attributes include `wanted`."""
        return [a for t, a, _ in self.tags if t == tag and all(a.get(k) == v for k, v in wanted.items())]

    def texts(self, tag, **wanted):
        """The text right after each such element's start tag."""
        return [x for t, a, x in self.tags if t == tag and all(a.get(k) == v for k, v in wanted.items())]


def probe(page):
    p = PageProbe()
    p.feed(page)
    return p


def hover_data(page):
    """The page's hover slots, as the page script reads them."""
    m = re.search(r"var data=(.*?);\n\n", page, re.S)
    assert m, "page carries no hover data"
    return json.loads(m.group(1))


# The picture kit's plot box section the shell writes into every page's head.
KIT_BOX = re.compile(r"<script>/\*tw-picture-kit:box\*/.*?</script>", re.S)
OWN_SCRIPT = re.compile(r"<script(?:>| data-tw-names=)")


def drawn_part(page):
    """The page up to its first script of its own: the head and the picture,
    without the kit's plot box section the shell writes into the head. The
    script fitting crowded names, right after the picture, is one of them."""
    return OWN_SCRIPT.split(KIT_BOX.sub("", page, count=1), 1)[0]


def declaration(page, name):
    """The text of a 3D page's own declaration such as `M=` or `,Z=[`: read in
    its body, where the builder writes them (the scripts of the head, such as
    the background's text colours, have short names of their own)."""
    body = page[max(page.find("<body"), 0):]
    m = re.search(r"[;, ]" + re.escape(name) + r"(\[[^\]]*\]|'(?:[^'\\]|\\.)*'|[^,;]*)", body)
    return m.group(1) if m else None
