"""`outside_picture`: a mark, text, tick, legend entry or axis line is cut by
the edge of the visible picture (the drawing's own box and any box around it
that hides what overflows it); `cut_by_window`: something lies beyond the
window where the page cannot be scrolled to it."""
from ..geometry import cut_by, height, meet, width
from ..report_text import describe, listing
from ..tolerances import CUT, HIDDEN_SLIVER


def check(j):
    cuts = {"outside_picture": [], "cut_by_window": []}
    for b, a in j.pairs():
        if not a["on"] or a["kind"] in ("bg", "root"):
            continue  # what is drawn is judged, not the boxes it is drawn in
        for check, limit in (("outside_picture", "cliprect"), ("cut_by_window", "reach")):
            # The window can only cut what the picture shows: a part the
            # picture already hides is judged as cut by the picture.
            box = a["box"] if check == "outside_picture" else meet(a["box"], a["cliprect"])
            if width(box) < 0 or height(box) < 0:
                continue
            cut = cut_by(box, a[limit])
            if cut <= CUT:
                continue
            # A drawing the picture hid whole as built (a label its builder
            # set past the picture's edge) is not cut by a method that lets
            # the corner of its box in: a label turned about its own box
            # reaches further than its letters, which stay hidden.
            if check == "outside_picture" and b is not None and b["on"] and hidden_whole(b) and \
                    min(width(meet(box, a[limit])), height(meet(box, a[limit]))) <= HIDDEN_SLIVER:
                continue
            # What was cut as built, or not shown then, is judged by how
            # much more of it is cut now; a cut that was there grows with
            # its drawing when the drawing grows (a zoom), so it is judged
            # in the drawing's own units.
            was = 0.0
            if b is not None and b["on"]:
                shown = b["box"] if check == "outside_picture" else meet(b["box"], b["cliprect"])
                was = cut_by(shown, b[limit]) * grown(j, b, a)
            if cut > was + CUT:
                cuts[check].append((cut, describe(a)))
    for check, found in cuts.items():
        if found:
            j.flag(check, listing(found, "cut"))


def grown(j, b, a):
    """How much larger an element's drawing is drawn after the method than
    as built (1 where it is not larger, or has no drawing)."""
    def scale(e, frames):
        roots = frames.get(e["frame"], {"roots": []})["roots"]
        return roots[e["root"]]["scale"] if 0 <= e["root"] < len(roots) else None
    sb, sa = scale(b, j.before), scale(a, j.after)
    if not sb or not sa or min(sb) <= 0:
        return 1.0
    return max(1.0, min(sa[0] / sb[0], sa[1] / sb[1]))


def hidden_whole(e):
    """Whether the picture hides all of an element's box."""
    shown = meet(e["box"], e["cliprect"])
    return width(shown) <= 0 or height(shown) <= 0
