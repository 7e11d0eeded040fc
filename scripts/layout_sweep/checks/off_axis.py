"""`off_axis`: a mark no longer stands where its axes say: the tick labels
and axis lines give each axis's map from the page as built to the page after
the method, and every mark inside the axes must follow that map."""
from ..geometry import centre
from ..report_text import describe
from ..tolerances import AXIS_SHARE, AXIS_SLACK


def check(j, marks, sb, sa, axes, frame, strays):
    if strays:
        strays.sort(reverse=True)
        miss, k, along = strays[0]
        j.flag("off_axis", f"{len(strays)} tick labels off their axis, {describe(sa[k])} by {miss:.0f}px "
                              f"along {along}")
    if frame is None:
        return
    wrong = []
    for k in marks:
        b, a = sb[k], sa[k]
        cb, ca = centre(b["box"]), centre(a["box"])
        if not (frame[0] - 2 <= cb[0] <= frame[2] + 2 and frame[1] - 2 <= cb[1] <= frame[3] + 2):
            continue
        for i, m in enumerate(axes):
            if m is None:
                continue
            ax, bx, span = m
            want = ax * cb[i] + bx
            if abs(ca[i] - want) > AXIS_SLACK + AXIS_SHARE * span:
                wrong.append((abs(ca[i] - want), describe(a), "xy"[i]))
    if wrong:
        wrong.sort(reverse=True)
        miss, what, along = wrong[0]
        j.flag("off_axis", f"{len(wrong)} marks off their axes, {what} by {miss:.0f}px along {along}")
