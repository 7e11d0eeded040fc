"""`shape`: a glyph (a dot, a symbol, an icon, a wedge, a tile) or a whole
picture without axes changed its proportions."""
import math

from ..geometry import height, union, width
from ..report_text import describe
from ..tolerances import ASPECT, GLYPH_MIN, SHAPE_PX, SPAN_SHARE


def check(j, marks, sb, sa, frame, flipped):
    cartesian = frame is not None
    bad = []
    for k in marks:
        b, a = sb[k], sa[k]
        if a["tag"] in ("IFRAME", "CANVAS", "IMG", "VIDEO", "text"):
            continue  # a text's box follows the font's hinting as it is scaled
        wb, hb, wa, ha = width(b["box"]), height(b["box"]), width(a["box"]), height(a["box"])
        if min(wb, hb, wa, ha) < GLYPH_MIN:
            continue
        if cartesian:
            if a["tag"] in ("rect", "line", "polyline"):
                continue
            if wb > SPAN_SHARE * width(frame) or hb > SPAN_SHARE * height(frame):
                continue
        ratio = (wa / ha) / (wb / hb)
        if flipped:
            ratio = min(ratio, 1 / ratio, key=lambda r: abs(math.log(r)))
        off = math.exp(abs(math.log(ratio)))
        if off > ASPECT and max(wa, ha) * (1 - 1 / off) >= SHAPE_PX:
            bad.append((abs(math.log(ratio)), ratio, describe(a)))
    if not cartesian and not flipped:
        ub = union([sb[k]["box"] for k in marks])
        ua = union([sa[k]["box"] for k in marks])
        # A round picture (a pie, radial bars, a wheel) keeps its round.
        if ub and ua and min(width(ub), height(ub), width(ua), height(ua)) >= 20 and \
                0.75 <= width(ub) / height(ub) <= 1.33:
            ratio = (width(ua) / height(ua)) / (width(ub) / height(ub))
            if abs(math.log(ratio)) > math.log(ASPECT):
                bad.append((abs(math.log(ratio)), ratio, "the whole picture"))
    if bad:
        bad.sort(reverse=True)
        _, ratio, what = bad[0]
        j.flag("shape", f"{len(bad)} glyphs change proportions, {what} by {ratio:.2f} : 1")
