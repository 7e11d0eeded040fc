"""`out_of_window`: a drawing the window showed is pushed out of it where the
page opens: less of it shows in the window, and a smaller share of it (a
drawing drawn smaller keeps its share, one drawn larger than the window
shows no less)."""
from ..geometry import height, meet, width
from ..report_text import listing
from ..tolerances import IN_WINDOW_KEPT, IN_WINDOW_LEAST, IN_WINDOW_SHOWN


def area(box):
    return max(0.0, width(box)) * max(0.0, height(box))


def check(j):
    main_b, main_a = j.before.get(""), j.after.get("")
    if main_b is None or main_a is None:
        return
    pushed = []
    for key, _, _, rb, _, ra in j.drawings():
        if not rb["on"] or not ra["on"]:
            continue
        # What the window shows of the drawing, within its frames.
        seen_b = area(meet(meet(rb["box"], rb["cliprect"]), main_b["window"]))
        seen_a = area(meet(meet(ra["box"], ra["cliprect"]), main_a["window"]))
        whole_b, whole_a = area(rb["box"]), area(ra["box"])
        if seen_b < IN_WINDOW_LEAST or not whole_b or not whole_a or seen_b < IN_WINDOW_SHOWN * whole_b:
            continue
        if seen_a < IN_WINDOW_KEPT * seen_b and seen_a / whole_a < IN_WINDOW_KEPT * seen_b / whole_b:
            shift = ra["box"][0] - rb["box"][0], ra["box"][1] - rb["box"][1]
            pushed.append((0, f"svg{key and ' in ' + key} shows {seen_a / whole_a:.0%} of itself in the window "
                              f"where it showed {seen_b / whole_b:.0%}, moved by {shift[0]:.0f}, {shift[1]:.0f}"))
    if pushed:
        j.flag("out_of_window", listing(pushed, "drawings pushed out of the window"))
