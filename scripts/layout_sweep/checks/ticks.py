"""The ticks of a page as built, on any data: `tick_number`, a row of tick
labels that reads numbers has a label that reads none, reads out of order
with its neighbours (a minus sign cut away, a number saturated) or stands
beyond its plot's extent along the axis; `tick_same`, two neighbouring
labels of such a row read the same number; `tick_outside`, a tick label is
cut by the edge of the visible picture (names at category ticks too)."""
import re
from collections import defaultdict

from ..geometry import centre, cut_by, number
from ..report_text import describe
from ..tolerances import CUT

TICK = re.compile(r"\btw-([xy])t\b")
# Labels of one axis stand within this many pixels of each other across it
# (a second axis, or a panel's, stands further off).
ROW_APART = 60.0
# A tick label may stand this far past its plot's end along the axis.
PLOT_SLACK = 4.0


def rows(frames):
    """The shown tick labels of every drawing, as rows: one axis's labels
    each, [(frame key, root, axis letter, [elements])]."""
    groups = defaultdict(list)
    for f in frames:
        for e in f["els"].values():
            m = TICK.search(e["cls"]) if e["kind"] == "text" else None
            if m and e["on"] and (e.get("text") or "").strip():
                groups[(f["key"], e["root"], m.group(1))].append(e)
    out = []
    for (key, root, axis), els in groups.items():
        spread = [max(centre(e["box"])[i] for e in els) - min(centre(e["box"])[i] for e in els) for i in range(2)]
        along = 0 if spread[0] >= spread[1] else 1
        # Two rows of one class side by side (a grid's row names and its
        # colour scale's numbers, both down the page) may spread wider across
        # than along: the rows run the way that makes each of them straight.
        if slant(split(els, 1 - along), along) > slant(split(els, along), 1 - along):
            along = 1 - along
        out.extend((key, root, along, row) for row in split(els, 1 - along))
    return out


def split(els, across):
    """Labels as rows standing apart across: sorted that way, a new row
    wherever the next stands more than ROW_APART past the last."""
    els = sorted(els, key=lambda e: centre(e["box"])[across])
    parts = [[els[0]]]
    for e in els[1:]:
        if centre(e["box"])[across] - centre(parts[-1][-1]["box"])[across] > ROW_APART:
            parts.append([])
        parts[-1].append(e)
    return parts


def slant(parts, along):
    """How far the most crooked of these rows of two labels or more strays
    across for its length along (a lone label makes no row; without any
    row, infinite)."""
    worst = None
    for row in parts:
        if len(row) < 2:
            continue
        c = [centre(e["box"]) for e in row]
        length = max(p[along] for p in c) - min(p[along] for p in c)
        stray = max(p[1 - along] for p in c) - min(p[1 - along] for p in c)
        worst = max(worst or 0.0, stray / max(length, 1.0))
    return float("inf") if worst is None else worst


def plot_box(frames, key, root):
    """The box a drawing's axis and grid lines span on screen (where a
    method moved the plot, its lines moved with it), or None without lines
    that span some length both ways."""
    for f in frames:
        if f["key"] != key:
            continue
        boxes = [e["box"] for e in f["els"].values() if e["kind"] == "axis" and e["on"] and e["root"] == root]
        if not boxes:
            return None
        box = [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]
        return box if box[2] - box[0] >= 20 and box[3] - box[1] >= 20 else None
    return None


def mirrored(numbers):
    """A row that reads magnitudes outward from its middle both ways (a
    population pyramid's) as its two halves, each read from the middle;
    any other row as it is."""
    values = [v for v, _ in numbers]
    low = min(range(len(values)), key=lambda i: values[i])
    if values[low] < 0 or not 0 < low < len(values) - 1:
        return [numbers]
    left, right = numbers[:low + 1][::-1], numbers[low:]
    if values[low] == values[low + 1]:  # each half its own zero
        left, right = numbers[:low + 1][::-1], numbers[low + 1:]
    rises = all(b[0] >= a[0] for a, b in zip(left, left[1:])) and all(b[0] >= a[0] for a, b in zip(right, right[1:]))
    return [left, right] if rises else [numbers]


def judge_order(numbers, found):
    """Neighbours that read alike, and those that read against the row's way."""
    steps = []
    for (v0, e0), (v1, e1) in zip(numbers, numbers[1:]):
        if v0 == v1:
            found["tick_same"].append(f"{describe(e0)} and {describe(e1)} read alike")
        else:
            steps.append((v1 > v0, e0, e1))
    if steps:
        way = 2 * sum(1 for s in steps if s[0]) >= len(steps)
        for up, e0, e1 in steps:
            if up != way:
                found["tick_number"].append(f"{describe(e0)} and {describe(e1)} read out of order")


def judge(frames):
    """{check: [details]} for the ticks of a page's frames (a snapshot)."""
    found = defaultdict(list)
    for f in frames:
        for e in f["els"].values():
            if TICK.search(e["cls"] or "") and e["kind"] == "text" and e["on"] and (e.get("text") or "").strip():
                cut = cut_by(e["box"], e["cliprect"])
                if cut > CUT:
                    found["tick_outside"].append(f"{describe(e)} cut by {cut:.0f}px")
    for key, root, along, row in rows(frames):
        read = [(number(e["text"]), e) for e in row]
        numbers = [(v, e) for v, e in read if v is not None]
        if len(numbers) < 2 or 2 * len(numbers) < len(read):
            continue  # a row of names
        for v, e in read:
            if v is None:
                found["tick_number"].append(f"{describe(e)} reads no number among numbers")
        numbers.sort(key=lambda p: centre(p[1]["box"])[along])
        for part in mirrored(numbers):
            judge_order(part, found)
        box = plot_box(frames, key, root)
        if box is not None:
            lo, hi = (box[0], box[2]) if along == 0 else (box[1], box[3])
            for v, e in numbers:
                at = centre(e["box"])[along]
                if at < lo - PLOT_SLACK or at > hi + PLOT_SLACK:
                    found["tick_number"].append(f"{describe(e)} stands {max(lo - at, at - hi):.0f}px past its plot")
    return found
