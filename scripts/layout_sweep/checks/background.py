"""`background`: a background that filled the drawing no longer does
(within the drawing's own area: the room a size method leaves around a
drawing kept in proportion is the page's)."""
from ..geometry import covers, meet, same_colour
from ..report_text import describe
from ..tolerances import FILLED


def check(j):
    for _, fb, fa, rb, _, ra in j.drawings():
        if not ra["on"]:
            continue
        bgs = [(k, e) for k, e in fb["els"].items() if e["kind"] == "bg" and e["on"]]
        for k, eb in bgs:
            ea = fa["els"].get(k)
            if ea is None or not ea["on"]:
                continue
            if same_colour(ea.get("fill"), ra.get("backdrop")):
                continue  # what it leaves uncovered looks the same
            # Judged within the drawing's own area: the room a size
            # method leaves around a drawing kept in proportion is the
            # page's.
            pb, pa = meet(rb["view"], rb["box"]), meet(ra["view"], ra["box"])
            if covers(eb["box"], pb) >= FILLED and covers(ea["box"], pa) < FILLED:
                j.flag("background", f"{describe(ea)} covers {covers(ea['box'], pa):.0%} of the picture")

# -- one drawing
