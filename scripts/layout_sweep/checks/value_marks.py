"""`value_mark`: on a page as built, a bar of a value that is not zero is
drawn with no length along its value axis, or from the zero line to the
wrong side of it, where the numbers at the ticks say it should stand out
by some pixels (a loss drawn one pixel high on the axis)."""
from collections import defaultdict

from ..axes import value_axes
from ..geometry import number
from ..report_text import describe

# A bar this many pixels long or longer by its ticks must show some length ...
EXPECTED = 3.0
# ... at least this many pixels.
LEAST = 1.5
# A bar whose end stands this close to the zero line starts at it.
AT_ZERO = 2.0
# Marks of values stand as bars along the value axis when at least this
# share of them start at its zero line (the lowest segment of each stack
# among them); cells of a grid beside a colour scale do not (and a builder
# that says its marks are cells is not judged here at all).
BARS = 0.25


def is_share(text):
    """Whether a mark's value is written as a per-cent text with no sign of
    its own: a share, a magnitude."""
    t = text.strip() if isinstance(text, str) else ""
    return t.endswith("%") and not t.startswith(("-", "\u2212"))


def is_grid(roots, root):
    """Whether the builder says the picture's marks are cells of a grid
    (`data-tw-layout="cells"`): no bars, whatever numbers a colour bar beside
    them reads."""
    return isinstance(root, int) and 0 <= root < len(roots) and roots[root].get("layout") == "cells"


def judge(frames):
    found = []
    for f in frames:
        by_root = defaultdict(dict)
        for k, e in f["els"].items():
            if e["on"]:
                by_root[e["root"]][k] = e
        for root, shown in by_root.items():
            if is_grid(f.get("roots") or [], root):
                continue
            reads = value_axes(shown)
            if sum(r is not None for r in reads) != 1:
                continue  # no value axis, or two (a scatter's), which bars do not run along
            along = 0 if reads[0] is not None else 1
            read = reads[along]
            zero, unit = read(0.0), read(1.0) - read(0.0)
            bars = [(e, number(e["v"])) for e in shown.values()
                    if e["kind"] == "mark" and e["tag"] == "rect" and e.get("v") is not None]
            bars = [(e, v) for e, v in bars if v is not None]
            ends = [(e["box"][0], e["box"][2]) if along == 0 else (e["box"][1], e["box"][3]) for e, _ in bars]
            if not bars or sum(min(abs(lo - zero), abs(hi - zero)) <= AT_ZERO for lo, hi in ends) < BARS * len(bars):
                continue
            for e, v in bars:
                if not v:
                    continue
                expected = abs(unit * v)
                if expected < EXPECTED:
                    continue
                lo, hi = (e["box"][0], e["box"][2]) if along == 0 else (e["box"][1], e["box"][3])
                if hi - lo < LEAST:
                    found.append(f"{describe(e)} of value {e['v']} drawn {hi - lo:.1f}px long where its ticks "
                                 f"say {expected:.0f}px")
                    continue
                outward = 1 if unit * v > 0 else -1
                # A per-cent text with no sign is a share, which a stack of
                # shares writes as a magnitude (a loss's share of the losses,
                # drawn down from zero, reads "38%"): it has no side to judge.
                if min(abs(lo - zero), abs(hi - zero)) <= AT_ZERO and not is_share(e["v"]):
                    reach = hi - zero if outward > 0 else zero - lo
                    if reach < LEAST:
                        found.append(f"{describe(e)} of value {e['v']} drawn on the wrong side of zero")
    return found
