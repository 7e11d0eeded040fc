"""What a drawing's axes say: where its axis lines and tick labels stand,
the map they moved by, the box they span, the values they read."""
import re

from .geometry import centre, fit, height, number, width
from .tolerances import AXIS_SHARE, AXIS_SLACK


def axis_refs(shown):
    """Positions along x and along y that the axes stand by, as two sets:
    axis and grid lines (at their ends, or where they cross the other axis)
    and tick labels (at their middles)."""
    lines, ticks = ({}, {}), ({}, {})
    for k, e in shown.items():
        cls = e["cls"]
        b = e["box"]
        if e["kind"] == "text" and re.search(r"\btw-xt\b", cls):
            ticks[0][k] = centre(b)[0]
        elif e["kind"] == "text" and re.search(r"\btw-yt\b", cls):
            ticks[1][k] = centre(b)[1]
        elif e["kind"] == "axis":
            if width(b) >= 2:
                lines[0][k + ("l",)] = b[0]
                lines[0][k + ("r",)] = b[2]
            else:
                lines[0][k + ("m",)] = centre(b)[0]
            if height(b) >= 2:
                lines[1][k + ("t",)] = b[1]
                lines[1][k + ("b",)] = b[3]
            else:
                lines[1][k + ("m",)] = centre(b)[1]
    # A text the page classes as a tick label but that stands well inside the
    # axes (a watermark, a note) marks no axis.
    xs, ys = list(lines[0].values()), list(lines[1].values())
    if len(xs) >= 2 and len(ys) >= 2:
        inner = [min(xs) + 4, min(ys) + 4, max(xs) - 4, max(ys) - 4]
        for row in ticks:
            for k in [k for k in row if inner[0] < centre(shown[k]["box"])[0] < inner[2]
                      and inner[1] < centre(shown[k]["box"])[1] < inner[3]]:
                del row[k]
    return lines, ticks


def tick_points(shown, lines, ticks):
    """For x and for y, the places along it each tick label may stand at its
    tick by: its middle, and for a label turned by a slant also its end
    nearest the plot (the short side of its letters' band that faces the
    marks, else the axis lines), as turned labels are set by their end."""
    points = ({}, {})
    marks = [centre(e["box"]) for e in shown.values() if e["kind"] == "mark"]
    for i in range(2):
        across = 1 - i
        refs = [c[across] for c in marks] or list(lines[across].values())
        middle = sum(refs) / len(refs) if refs else None
        for k, at in ticks[i].items():
            points[i][k] = [at]
            quad = shown[k].get("quad")
            if not quad or middle is None:
                continue
            # The band's short sides: its start (corners 0 and 3) and its end (1 and 2).
            ends = [[(quad[0][j] + quad[3][j]) / 2 for j in range(2)], [(quad[1][j] + quad[2][j]) / 2 for j in range(2)]]
            points[i][k].append(min(ends, key=lambda p: abs(p[across] - middle))[i])
    return points


def axis_maps(sb, sa):
    """For x and for y, the map the axes moved by (a, b, span), or None where
    the page has no axis along it; and the tick labels that left it. The axis
    and grid lines make the map where they span the axis, else the ticks,
    each by its middle or, turned, by its end (whichever reading the row
    keeps).
    A tick label stays on its axis where its middle or, turned, its end
    follows the map."""
    (lb, tb), (la, ta) = axis_refs(sb), axis_refs(sa)
    pb, pa = tick_points(sb, lb, tb), tick_points(sa, la, ta)
    moved = [(centre(sb[k]["box"]), centre(sa[k]["box"])) for k, e in sb.items() if e["kind"] == "mark" and k in sa]
    moves = [[(cb[i], ca[i]) for cb, ca in moved] for i in range(2)]
    maps, strays = [], []
    for i in range(2):
        line_pairs = [(lb[i][k], la[i][k]) for k in lb[i] if k in la[i]]
        ticked = [k for k in tb[i] if k in ta[i]]
        f = fit(line_pairs)
        pairs = line_pairs
        if f is None:
            # Labels of one length fit every reading alike: of the readings
            # that fit, the one the marks follow best.
            best = None
            for before, after in ((0, 0), (-1, -1), (0, -1), (-1, 0)):
                row = [(pb[i][k][before], pa[i][k][after]) for k in ticked]
                g = fit(row)
                if g is None:
                    continue
                span = max(p[1] for p in row) - min(p[1] for p in row)
                fits = g[2] <= AXIS_SLACK + AXIS_SHARE * abs(span)
                rank = (not fits, max((abs(g[0] * x0 + g[1] - x1) for x0, x1 in moves[i]), default=0) if fits else g[2])
                if best is None or rank < best:
                    best, f, pairs = rank, g, row
        if f is None:
            maps.append(None)
            continue
        a, b, miss = f
        span = max(p[1] for p in pairs) - min(p[1] for p in pairs)
        if miss > AXIS_SLACK + AXIS_SHARE * abs(span):
            maps.append(None)  # the lines themselves were not moved by one map
            continue
        maps.append((a, b, abs(span)))
        for k in ticked:
            miss = min(abs(a * x0 + b - x1) for x0 in pb[i][k] for x1 in pa[i][k])
            if miss > AXIS_SLACK + AXIS_SHARE * abs(span):
                strays.append((miss, k, "xy"[i]))
    return maps, strays


def axes_frame(shown):
    """The box the axes of a drawing span, or None without two axes."""
    lines, ticks = axis_refs(shown)
    xs, ys = list(lines[0].values()) + list(ticks[0].values()), list(lines[1].values()) + list(ticks[1].values())
    if len(xs) < 2 or len(ys) < 2:
        return None
    if max(xs) - min(xs) < 20 or max(ys) - min(ys) < 20:
        return None
    return [min(xs), min(ys), max(xs), max(ys)]


def value_axes(shown):
    """For x and for y, the position a value stands at as the numbers written
    at the ticks tell, or None. A row of tick labels tells the axis it runs
    along, whatever its class (`flip` lays the value labels along x)."""
    reads = [None, None]
    for cls in ("tw-xt", "tw-yt"):
        pts = []
        for e in shown.values():
            if e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"]):
                v = number(e.get("text"))
                if v is not None:
                    pts.append((v, centre(e["box"])))
        if len({p[0] for p in pts}) < 2:
            continue
        spread = [max(p[1][i] for p in pts) - min(p[1][i] for p in pts) for i in range(2)]
        i = 0 if spread[0] > spread[1] else 1
        f = fit([(v, c[i]) for v, c in pts], least=0)
        if f is None or reads[i] is not None:
            continue
        a, b, miss = f
        if miss > 3:
            continue  # not a linear axis (a log axis, dates, a panel grid)
        reads[i] = lambda v, a=a, b=b: a * v + b
    return reads


def category_mark(label, bars, shown, along):
    """The mark a tick label stands at the middle of, along its axis:
    (distance of the middles, mark), or None."""
    c = centre(label["box"])[along]
    best = None
    for m in bars:
        mb = shown[m]["box"]
        lo, hi = (mb[0], mb[2]) if along == 0 else (mb[1], mb[3])
        if lo - 2 <= c <= hi + 2:
            d = abs(centre(mb)[along] - c)
            if best is None or d < best[0]:
                best = (d, m)
    return best


def turned(before, after):
    """Whether a row of tick labels runs along the other axis now; None
    without rows to tell."""
    def runs(els):
        out = {}
        for cls in ("tw-xt", "tw-yt"):
            cs = [centre(e["box"]) for e in els if e["on"] and e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"])]
            if len(cs) >= 2:
                spread = [max(c[i] for c in cs) - min(c[i] for c in cs) for i in range(2)]
                out[cls] = 0 if spread[0] >= spread[1] else 1
        return out
    # Tick labels that traded classes with the other axis's (flip's value
    # ticks become the x axis's labels) ran along the other axis before.
    def axis_of(e):
        m = re.search(r"\btw-([xy])t\b", e["cls"]) if e["kind"] == "text" else None
        return m.group(1) if m else None
    if any(axis_of(e) and (e["id"],) in after and axis_of(after[(e["id"],)]) not in (None, axis_of(e))
           for e in before if e["on"]):
        return True
    rb, ra = runs(before), runs(list(after.values()))
    both = [c for c in rb if c in ra]
    if not both:
        return None
    return any(rb[c] != ra[c] for c in both)
