"""`frame_size`: an embedded frame (a page of a comparison, a tab, a stack, a
facet) is drawn smaller than as built by a method that sets no size, so that
every picture in it shrinks with it."""
from ..geometry import height, width
from ..plan import SIZE_METHODS
from ..report_text import describe, listing
from ..tolerances import FRAME_KEPT


def check(j):
    if j.acted & SIZE_METHODS:
        return
    shrunk = []
    for b, a in j.pairs():
        if b is None or a["tag"] != "IFRAME" or not b["on"] or not a["on"]:
            continue
        wb, hb, wa, ha = width(b["box"]), height(b["box"]), width(a["box"]), height(a["box"])
        if min(wb, hb) <= 0:
            continue
        kept = min(wa / wb, ha / hb)
        if kept < FRAME_KEPT:
            shrunk.append((0, f"{describe(a)} from {wb:.0f} x {hb:.0f} to {wa:.0f} x {ha:.0f}"))
    if shrunk:
        j.flag("frame_size", listing(shrunk, "frames drawn smaller"))
