"""`mark_hidden`: a mark that was shown is no longer shown."""
from ..report_text import describe, listing


def check(j):
    gone = []
    for b, a in j.pairs():
        if b is None or a["kind"] != "mark" or not b["on"] or a["on"]:
            continue
        if a["tag"] in ("IFRAME", "CANVAS", "IMG", "VIDEO"):
            continue
        gone.append((0, describe(a)))
    if gone:
        j.flag("mark_hidden", listing(gone, "no longer shown"))
