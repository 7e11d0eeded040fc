"""`title_covered`: the title or the subtitle overlaps a mark or another text
(a shape only where it paints into the letters, not where its box does)."""
import re

from ..geometry import down_overlap, inks_meet, overlap
from ..report_text import describe
from ..tolerances import OVERLAP


def check(j, before, after, sb, sa, key=""):
    heads_a = [k for k, e in sa.items() if e["kind"] == "text" and re.search(r"\btw-(ttl|subtitle)\b", e["cls"])]
    others = [k for k, e in sa.items() if e["kind"] in ("mark", "text", "legend", "swatch", "shape")]
    covered = []
    for h in heads_a:
        for o in others:
            if o == h or sa[o]["kind"] == "text" and re.search(r"\btw-(ttl|subtitle)\b", sa[o]["cls"]) and \
                    ("tw-ttl" in sa[h]["cls"]) == ("tw-ttl" in sa[o]["cls"]):
                continue
            if sa[o]["kind"] == "mark" and sa[o]["tag"] in ("IFRAME", "svg"):
                continue
            if sa[o]["kind"] == "shape" and (sa[o].get("order") or 0) < (sa[h].get("order") or 0):
                continue  # a panel or band drawn behind the title
            # Letters a pixel into each other's line already collide.
            if not inks_meet(sa[h], sa[o], OVERLAP, 1):
                continue
            if h in sb and o in sb and overlap(sb[h]["box"], sb[o]["box"], OVERLAP * 0.5, 0.5):
                continue
            # Lines of letters that already met as built may share a pixel
            # more in a picture drawn at another size: the letters' boxes
            # are rounded to the new font size, not moved.
            if h in sb and o in sb and overlap(sb[h]["box"], sb[o]["box"], OVERLAP * 0.5, 0) and \
                    down_overlap(sa[h]["box"], sa[o]["box"]) <= down_overlap(sb[h]["box"], sb[o]["box"]) + 1.0:
                continue
            covered.append((h, o))
    # A shape's box is not where it paints: a curve or a wedge reaching
    # past a title's corner need not touch its letters.
    shapes = [(h, o) for h, o in covered if sa[o]["kind"] != "text"]
    if shapes and j.touches is not None:
        hits = j.touches(key, [[sa[h]["box"], sa[o]["id"]] for h, o in shapes])
        missed = {pair for pair, hit in zip(shapes, hits) if not hit}
        covered = [pair for pair in covered if pair not in missed]
    covered = [f"{describe(sa[h])} by {describe(sa[o])}" for h, o in covered]
    if covered:
        j.flag("title_covered", covered[0] + (f" (+{len(covered) - 1} more)" if len(covered) > 1 else ""))
