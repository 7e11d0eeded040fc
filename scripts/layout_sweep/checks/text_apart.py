"""`text_apart`: a text that stood by a mark (a value label, a category
label, a legend label by its swatch) moved away from it. A text a method drew
over the plot and marked as belonging to no one mark (`data-tw-add="plot"`:
a badge in the plot's corner, a rule's label) stands by none, however near a
mark it is drawn."""
import bisect
import re

from ..axes import axes_frame, category_mark
from ..geometry import centre, gap_between, height, number, union, width
from ..report_text import describe
from ..tolerances import APART, APART_SHARE, NEAR, TITLE_APART


def check(j, sb, sa, scale, laid_down=None):
    anchors = [k for k, e in sb.items() if e["kind"] in ("mark", "swatch") and k in sa
               and e["tag"] not in ("IFRAME", "CANVAS", "IMG", "VIDEO", "svg")]
    if not anchors:
        return
    apart = []
    bars = [m for m in anchors if sb[m]["kind"] == "mark"]
    # A row of tick labels names categories when its labels stand at the
    # middles of marks (years may name categories too); a row of numbers
    # that does not is a value axis, whose labels stand by no mark.
    labels_of = {}
    for cls, along in (("tw-xt", 0), ("tw-yt", 1)):
        row = {}
        for k, t in sb.items():
            if t["kind"] == "text" and k in sa and t.get("text") and re.search(r"\b%s\b" % cls, t["cls"]):
                row[k] = category_mark(t, bars, sb, along)
        centred = [k for k, best in row.items() if best is not None and best[0] <= 2]
        for k, best in row.items():
            if best is not None and (len(centred) >= 0.6 * len(row) or number(sb[k]["text"]) is None):
                labels_of[k] = (along, best)
    # Unclassed numbers in a column beside the axes (a second axis another
    # method draws) are an axis's tick labels, which stand by no mark.
    beside = set()
    frame = axes_frame(sb)
    if frame is not None:
        column = sorted((t["box"][0], k) for k, t in sb.items() if t["kind"] == "text" and not t["cls"]
                        and number(t.get("text")) is not None
                        and not frame[0] <= centre(t["box"])[0] <= frame[2])
        lefts = [x for x, _ in column]
        for x, _ in column:
            lo, hi = bisect.bisect_left(lefts, x - 1.5), bisect.bisect_right(lefts, x + 1.5)
            if hi - lo >= 3:
                beside.update(k for _, k in column[lo:hi])
    for k, t in sb.items():
        if t["kind"] != "text" or k not in sa or not t.get("text") or k in beside:
            continue
        cls = t["cls"]
        if re.search(r"\btw-(ttl|subtitle|xl|yl)\b", cls) or t.get("added") == "plot":
            continue
        tick = re.search(r"\btw-(xt|yt)\b", cls)
        ta = sa[k]
        if tick:
            # A category label: its mark is the one whose middle it stands
            # under or beside; judged along the category axis, whichever
            # way round the axes now stand.
            if k not in labels_of:
                continue
            _, (d0, m) = labels_of[k]
            ma, tc = sa[m]["box"], centre(ta["box"])
            d1 = min(abs(centre(ma)[0] - tc[0]), abs(centre(ma)[1] - tc[1]))
            room = max(APART, 0.5 * min(width(ma), height(ma)))
        else:
            if laid_down is not None:
                # Bars laid down by flip take their labels along; a note
                # outside the plot (a hint under the axis) names no bar.
                c = centre(t["box"])
                if not (laid_down[0] <= c[0] <= laid_down[2] and laid_down[1] <= c[1] <= laid_down[3]):
                    continue
            best = None
            # A legend label stands by its own entry's swatch, however
            # near a mark it is drawn.
            own = [m for m in anchors if t.get("entry") is None or sb[m].get("entry") == t["entry"]]
            for m in own:
                d = gap_between(t["box"], sb[m]["box"])
                if d <= NEAR:
                    area = width(sb[m]["box"]) * height(sb[m]["box"])
                    if best is None or (d, area) < (best[0], best[2]):
                        best = (d, m, area)
            if best is None:
                continue
            d0, m, _ = best
            d1 = gap_between(ta["box"], sa[m]["box"])
            room = APART
        if d1 > d0 * max(1.0, scale) + room + APART_SHARE * d0:
            apart.append((d1 - d0, describe(ta), describe(sa[m])))
    # An axis title stands by its axis's tick labels.
    rows = {}
    for cls in ("tw-xt", "tw-yt"):
        ks = [k for k, e in sb.items() if e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"]) and k in sa]
        if ks:
            rows[cls] = ks
    for k, t in sb.items():
        if t["kind"] != "text" or k not in sa or not re.search(r"\btw-(xl|yl)\b", t["cls"]) or not rows:
            continue
        near = min(rows, key=lambda c: gap_between(t["box"], union([sb[j]["box"] for j in rows[c]])))
        d0 = gap_between(t["box"], union([sb[j]["box"] for j in rows[near]]))
        d1 = gap_between(sa[k]["box"], union([sa[j]["box"] for j in rows[near]]))
        if d0 <= 3 * NEAR and d1 > d0 * max(1.0, scale) + TITLE_APART + APART_SHARE * d0:
            apart.append((d1 - d0, describe(sa[k]), "its tick labels"))
    if apart:
        apart.sort(reverse=True)
        dist, what, mark = apart[0]
        j.flag("text_apart", f"{len(apart)} texts apart from their marks, {what} {dist:.0f}px further "
                                f"from {mark}")
