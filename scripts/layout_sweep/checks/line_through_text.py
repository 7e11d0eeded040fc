"""`line_through_text`: a line or a path drawn through a text (a bracket, a
rule or a leader through a label), which reads as badly as a text over a
text: its stroke runs through the middle of the letters where the picture
shows them. Axis and grid lines, which tick labels stand on, and a text's own
leader lines and brackets (drawn in its group) are no fault; the browser
tells which strokes pass (`js/through.js`). Judged on the page as built,
where every such pair is a fault of its builder, and after the methods,
where a pair the page as built did not show is the methods' doing."""
from ..geometry import cut_by
from ..report_text import describe
from ..tolerances import CUT


def crossings(frames):
    """{(text key, line key)} of the snapshot's frames whose text is shown
    and not hidden by its picture."""
    els = {k: e for f in frames for k, e in f["els"].items()}
    found = set()
    for f in frames:
        for t, g in f.get("through", []):
            e = els.get(t)
            if e is None or not e.get("on") or g not in els or cut_by(e["box"], e["cliprect"]) > CUT + 0.5 * (
                    e["box"][3] - e["box"][1]):
                continue
            found.add((t, g))
    return found, els


def details(els, pairs):
    said = [f"{describe(els[g])} through {describe(els[t])}" for t, g in sorted(pairs)[:3]]
    return f"{len(pairs)} lines through texts: " + "; ".join(said) + (", ..." if len(pairs) > 3 else "")


def as_built(frames):
    """What the page as built shows of lines through texts, as one line, or None."""
    pairs, els = crossings(frames)
    return details(els, pairs) if pairs else None


def check(j):
    """After the methods: the pairs the page as built did not show."""
    was, _ = crossings(list(j.before.values()))
    now, els = crossings(list(j.after.values()))
    new = now - was
    if new:
        j.flag("line_through_text", details(els, new))
