"""`title`: a title method left the old title showing beside the new one,
or gave none that shows; `no_title()` left the title showing; a subtitle
does not stand under its title, aligned with it."""
import re

from ..geometry import aligned
from ..plan import TITLES

# The snapshot keeps this many characters of a text.
TEXT_KEPT = 80
GIVEN = {m: text[:TEXT_KEPT] for m, text in TITLES.items()}


def subtitle_place(j):
    main = j.after.get("")
    if main is None:
        return
    shown = [e for e in main["els"].values() if e["on"] and e["kind"] == "text"]
    titles = [e for e in shown if re.search(r"\btw-ttl\b", e["cls"])]
    subs = [e for e in shown if re.search(r"\btw-subtitle\b", e["cls"])]
    for sub in subs:
        # Under the title, or under the subtitle before it.
        above = [t for t in titles + subs if t is not sub and t["box"][3] <= sub["box"][1] + 2
                 and sub["box"][1] - t["box"][3] <= 24]
        if titles and not any(aligned(t["box"], sub["box"]) for t in above):
            j.flag("title", f"the subtitle {sub['text'][:30]!r} does not stand under its title")


def check(j):
    """A title method shows its text in place of the old title, `no_title()`
    hides the title, a subtitle stands under its title, aligned with it;
    judged where one of them is called."""
    if "subtitle" in j.acted and "no_title" not in j.combo:
        subtitle_place(j)
    asked = [m for m in j.combo if (m in GIVEN or m == "no_title") and m in j.acted]
    if len(asked) != 1:
        return
    given = GIVEN.get(asked[0])
    # The page's own title: embedded charts keep theirs.
    shown_b = {k: e for k, e in j.before.get("", {"els": {}})["els"].items() if e["on"]}
    shown_a = {k: e for k, e in j.after.get("", {"els": {}})["els"].items() if e["on"]}
    old = [e for e in title_of(shown_b) if e.get("text") not in GIVEN.values()]
    still = [e for e in old if any(a.get("text") == e["text"] for a in shown_a.values()
                                   if a["kind"] in ("text", "htext"))]
    if given is not None:
        if not any(e.get("text") == given for e in shown_a.values() if e["kind"] in ("text", "htext")):
            j.flag("title", "no title shows the text given")
        elif still:
            j.flag("title", f"the old title {still[0]['text']!r} shows beside the new one")
    elif still:
        j.flag("title", f"the title {still[0]['text']!r} still shows")


def title_of(shown):
    """The titles a person reads on a page: the texts marked as titles, else
    the largest bold text near the top."""
    texts = [e for e in shown.values() if e["kind"] in ("text", "htext") and e.get("text")]
    marked = [e for e in texts if re.search(r"\btw-ttl\b", e["cls"])]
    if marked:
        return marked
    if not texts:
        return []
    top = min(e["box"][1] for e in shown.values())
    heads = [e for e in texts if re.search(r"[^\W\d_]", e["text"]) and len(e["text"]) >= 4
             and (e["fs"] >= 18 or (e["fs"] >= 14 and e["fw"] >= 600)) and e["box"][1] <= top + 120
             and not re.search(r"\btw-(sr-only|subtitle|xl|yl|xt|yt)\b", e["cls"])]
    if not heads:
        return []
    return [max(heads, key=lambda e: (e["fs"], -e["box"][1]))]
