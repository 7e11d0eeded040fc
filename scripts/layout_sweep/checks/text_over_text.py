"""`text_over_text`: a text drawn over another, so that neither reads: their
letters (the band a text's glyphs fill, turned with a slanted text, and only
where its picture shows it) share more than a small share of the smaller one.
Judged on the page as built, where every such pair is a fault of its
builder, and after the methods, where a pair that did not overlap as built
is the methods' doing."""
import re

from ..geometry import clip_polygon, corners, shared_share
from ..report_text import describe
from .placed import text_mark
from ..tolerances import TEXT_COPY, TEXT_FAINT as FAINT, TEXT_OVER, TEXT_OVER_MOST


def outlines(e):
    """The outlines of a text's letters (a word that is its own mark's too)
    where its picture shows them: one, or
    one per line of words of a block of the page; none for a text not shown
    or painted faint (a watermark that lets what it lies on through)."""
    if not (e["kind"] in ("text", "htext") or text_mark(e)) or not e.get("on") or not e.get("text") or e.get("alpha", 1) < FAINT:
        return []
    if "quad" in e:
        shapes = [[tuple(p) for p in e["quad"]]]
    else:
        shapes = [[tuple(p) for p in corners(b)] for b in e.get("lines") or [e["box"]]]
    shapes = [clip_polygon(s, e["cliprect"]) for s in shapes]
    return [s for s in shapes if len(s) >= 3]


def drawn_again(a, b):
    """One text drawn twice at one place (a halo or a shadow under its letters)."""
    return a.get("text") == b.get("text") and max(abs(p - q) for p, q in zip(a["box"], b["box"])) <= TEXT_COPY


def overlapping(els, tick=None, most=None):
    """{(key, key): share} for every pair of texts among `els` ({key:
    element}) whose letters share more than TEXT_OVER of the smaller one's
    (the first `most` pairs found, when given); `tick()` is called now and
    then (a load's deadline, which may raise)."""
    shapes = []
    for k, e in els.items():
        for shape in outlines(e):
            xs, ys = [p[0] for p in shape], [p[1] for p in shape]
            shapes.append((min(xs), max(xs), min(ys), max(ys), k, shape))
    shapes.sort(key=lambda s: s[0])
    found = {}
    for i, (l, r, t, b, k, shape) in enumerate(shapes):
        if tick is not None and i % 256 == 0:
            tick()
        for l2, r2, t2, b2, k2, shape2 in shapes[i + 1:]:
            if l2 >= r:
                break
            if k2 == k or t2 >= b or t >= b2 or drawn_again(els[k], els[k2]):
                continue
            share = shared_share(shape, shape2)
            pair = tuple(sorted((k, k2)))
            if share > max(TEXT_OVER, found.get(pair, 0)):
                found[pair] = share
        if most is not None and len(found) >= most:
            break
    return found


def details(els, pairs, more=False):
    """One line for the pairs found, the worst first (`more`: and more not searched for)."""
    worst = sorted(pairs.items(), key=lambda kv: -kv[1])
    said = [f"{describe(els[a])} and {describe(els[b])} share {share:.0%}" for (a, b), share in worst[:3]]
    return f"{len(worst)}{' or more' if more else ''} texts over texts: " + "; ".join(said) + (", ..." if len(worst) > 3 else "")


def as_built(frames, tick=None):
    """What the page as built shows of texts over texts (a snapshot's
    frames), as one line, or None."""
    els = {k: e for f in frames for k, e in f["els"].items()}
    # A page of tens of thousands of texts piled up is a fault whatever
    # their count: its search ends at the first TEXT_OVER_MOST pairs.
    pairs = overlapping(els, tick, TEXT_OVER_MOST)
    return details(els, pairs, len(pairs) >= TEXT_OVER_MOST) if pairs else None


HEAD = re.compile(r"\btw-(ttl|subtitle)\b")


def check(j):
    """After the methods: the pairs that did not overlap as built; a title or
    subtitle under a text is `title_covered`'s to tell."""
    before = {k: e for f in j.before.values() for k, e in f["els"].items()}
    after = {k: e for f in j.after.values() for k, e in f["els"].items()}
    was = overlapping(before)
    new = {pair: share for pair, share in overlapping(after).items() if pair not in was
           and not any(HEAD.search(after[k]["cls"]) for k in pair)}
    if new:
        j.flag("text_over_text", details(after, new))
