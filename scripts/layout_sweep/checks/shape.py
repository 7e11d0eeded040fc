"""`shape`: a glyph (a dot, a symbol, an icon, a wedge, a tile) or a whole
picture without axes changed its proportions."""
import math

from ..geometry import height, union, width
from ..report_text import describe
from ..tolerances import ASPECT, GLYPH_MIN, SHAPE_PX, SPAN_SHARE


def drawn(e):
    """The box of what a mark draws apart from its texts (None for a mark of
    texts alone): a label held at its least font size while its circle is
    drawn smaller changes the proportions of the pair, not of the circle."""
    return e.get("drawn") if "texts" in e else e["box"]


def out_of_shape(ratio, wa, ha):
    """How far proportions changed by `ratio` are out of shape (the log of
    the factor), or None where they keep their shape: within ASPECT, or
    moving no edge of a glyph of wa x ha by SHAPE_PX."""
    off = math.exp(abs(math.log(ratio)))
    return abs(math.log(ratio)) if off > ASPECT and max(wa, ha) * (1 - 1 / off) >= SHAPE_PX else None


def squeezed(b, a):
    """(how far, ratio, which) for the mark's texts whose letters a transform
    draws in other proportions than before. Their boxes are not compared: a
    text's box follows the font's hinting as it is scaled."""
    tb, ta = b.get("texts") or [], a.get("texts") or []
    if len(tb) != len(ta):
        return []
    bad = []
    for (sb, *_), (sa, wa, ha) in zip(tb, ta):
        if min(sb, sa) <= 0 or min(wa, ha) < GLYPH_MIN:
            continue
        far = out_of_shape(sa / sb, wa, ha)
        if far is not None:
            bad.append((far, sa / sb, describe(a) + ("'s text" if a["tag"] != "text" else "")))
    return bad


def check(j, marks, sb, sa, frame, flipped):
    cartesian = frame is not None
    bad = []
    for k in marks:
        b, a = sb[k], sa[k]
        if a["tag"] in ("IFRAME", "CANVAS", "IMG", "VIDEO"):
            continue
        bad += squeezed(b, a)
        bb, ba = drawn(b), drawn(a)
        if bb is None or ba is None:
            continue
        wb, hb, wa, ha = width(bb), height(bb), width(ba), height(ba)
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
        far = out_of_shape(ratio, wa, ha)
        if far is not None:
            bad.append((far, ratio, describe(a)))
    if not cartesian and not flipped:
        # Its marks' shapes where they draw any, else their texts (a cloud of words).
        kept = [k for k in marks if drawn(sb[k]) and drawn(sa[k])]
        ub = union([drawn(sb[k]) for k in kept] + [sb[k]["box"] for k in marks if k not in kept])
        ua = union([drawn(sa[k]) for k in kept] + [sa[k]["box"] for k in marks if k not in kept])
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
