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


def axis_maps(sb, sa):
    """For x and for y, the map the axes moved by (a, b, span), or None where
    the page has no axis along it; and the tick labels that left it. The axis
    and grid lines make the map where they span the axis, else the ticks."""
    (lb, tb), (la, ta) = axis_refs(sb), axis_refs(sa)
    maps, strays = [], []
    for i in range(2):
        line_pairs = [(lb[i][k], la[i][k]) for k in lb[i] if k in la[i]]
        tick_pairs = {k: (tb[i][k], ta[i][k]) for k in tb[i] if k in ta[i]}
        f = fit(line_pairs)
        pairs = line_pairs
        if f is None:
            f = fit(list(tick_pairs.values()))
            pairs = list(tick_pairs.values())
        if f is None:
            maps.append(None)
            continue
        a, b, miss = f
        span = max(p[1] for p in pairs) - min(p[1] for p in pairs)
        if miss > AXIS_SLACK + AXIS_SHARE * abs(span):
            maps.append(None)  # the lines themselves were not moved by one map
            continue
        maps.append((a, b, abs(span)))
        for k, (x0, x1) in tick_pairs.items():
            miss = abs(a * x0 + b - x1)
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
