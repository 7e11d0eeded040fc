"""Every gallery page is ASCII except for the caller's own texts: a page that
holds one other character (a button's glyph, a dash between two numbers) is
held by Python at two bytes a character, so a large page costs twice its
memory and time. A character the page itself needs is written as a reference
(`&#8211;`) or a script escape (`\\u21ba`).

The texts a builder composes around the caller's own (a facet's title and
its value, the two names of a cell, a fit's equation, a trend's arrow) keep
the few typographic characters of OWN_TEXTS: they are text the page shows,
like the caller's."""
import json
import re
import sys
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))

import demo  # noqa: E402

NON_ASCII = re.compile(r"[^\x00-\x7f]")
# An em dash between a title and what it is of, a middle dot between two
# names, the square of R and sigma of a fit, and the arrows of a trend.
OWN_TEXTS = set("\u2014\u00b7\u00b2\u03c3\u25b2\u25bc")


def characters(text):
    return set(NON_ASCII.findall(text))


def test_gallery_pages_hold_no_character_of_their_own(gallery):
    # A page drawn from one request may hold the characters of that request;
    # the pages made through the chart object, the data classes and the
    # methods may hold those of the gallery's scripts, which carry their data.
    requests = {stem: characters(json.dumps(request, ensure_ascii=False))
                for stem, _, request in demo.request_pages()}
    callers = set().union(*requests.values(),
                          *(characters(path.read_text(encoding="utf-8")) for path in SCRIPTS.glob("demo*.py")))
    found = {}
    for path in sorted(gallery.glob("*.html")):
        own = characters(path.read_text(encoding="utf-8")) - requests.get(path.stem, callers) - OWN_TEXTS
        if own:
            found[path.stem] = "".join(sorted(own))
    assert len(list(gallery.glob("*.html"))) > 400
    assert found == {}, found
