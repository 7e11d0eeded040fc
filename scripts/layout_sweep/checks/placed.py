"""What a page as built draws outside its picture, on any data:
`text_outside`, a text (a word that is its own mark among them) cut by the edge of the visible picture (its drawing,
or a box around it that hides what overflows) or lying beyond the window
where the page cannot be scrolled to it; `legend_outside`, a legend entry
so cut or so lying. Tick labels are `tick_outside`'s (see `ticks`)."""
from ..geometry import cut_by, height, meet, width
from ..report_text import describe, listing
from ..tolerances import CUT, TEXT_FAINT
from .ticks import TICK


def outside(e):
    """How far an element passes the picture that shows it, or the window
    it can be scrolled to (0 when it does neither)."""
    cut = cut_by(e["box"], e["cliprect"])
    shown = meet(e["box"], e["cliprect"])
    if width(shown) > 0 and height(shown) > 0:
        cut = max(cut, cut_by(shown, e["reach"]))
    return cut


def text_mark(e):
    """Whether an element is a word drawn as its own mark (a word cloud's
    words): a text a person reads like any other."""
    return e["kind"] == "mark" and e.get("tag") == "text"


def judge(frames):
    found = {"text_outside": [], "legend_outside": []}
    for f in frames:
        for e in f["els"].values():
            if not e["on"]:
                continue
            if e["kind"] in ("text", "htext") or text_mark(e):
                if not (e.get("text") or "").strip() or e.get("alpha", 1) < TEXT_FAINT or TICK.search(e["cls"] or "") \
                        or e.get("entry") is not None:
                    continue
                check = "text_outside"
            elif e["kind"] == "legend":
                check = "legend_outside"
            else:
                continue
            cut = outside(e)
            if cut > CUT:
                found[check].append((cut, describe(e)))
    return {c: listing(v, "cut") for c, v in found.items() if v}
