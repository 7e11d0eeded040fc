"""Boxes on screen, [left, top, right, bottom], and the numbers and colours
read off them."""
import math
import re

from .tolerances import OVERLAP


def meet(a, b):
    return [max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])]


def width(b):
    return b[2] - b[0]


def height(b):
    return b[3] - b[1]


def centre(b):
    return ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)


def cut_by(b, c):
    """How far a box reaches past a clip box, at the most on any side."""
    return max(c[0] - b[0], b[2] - c[2], c[1] - b[1], b[3] - c[3], 0.0)


def gap_between(a, b):
    """Edge-to-edge distance of two boxes (0 when they touch or overlap)."""
    dx = max(a[0] - b[2], b[0] - a[2], 0.0)
    dy = max(a[1] - b[3], b[1] - a[3], 0.0)
    return math.hypot(dx, dy)


def down_overlap(a, b):
    return min(a[3], b[3]) - max(a[1], b[1])


def overlap(a, b, across=OVERLAP, down=OVERLAP):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return w >= across and h >= down


def corners(box):
    return [[box[0], box[1]], [box[2], box[1]], [box[2], box[3]], [box[0], box[3]]]


def shapes_overlap(p, q, least):
    """Whether two convex outlines share at least `least` across every edge
    direction of either (no line parts them with a gap under `least`)."""
    for poly in (p, q):
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            nx, ny = y0 - y1, x1 - x0
            size = math.hypot(nx, ny)
            if size == 0:
                continue
            on_p = [(x * nx + y * ny) / size for x, y in p]
            on_q = [(x * nx + y * ny) / size for x, y in q]
            if min(max(on_p), max(on_q)) - max(min(on_p), min(on_q)) < least:
                return False
    return True


def inks_meet(a, b, across=OVERLAP, down=OVERLAP):
    """Whether two elements' drawn areas overlap: their boxes, or for a text
    turned by a slant the band its letters fill."""
    if "quad" not in a and "quad" not in b:
        return overlap(a["box"], b["box"], across, down)
    return overlap(a["box"], b["box"], across, down) and \
        shapes_overlap(a.get("quad") or corners(a["box"]), b.get("quad") or corners(b["box"]), min(across, down))


def clip_polygon(poly, box):
    """The part of a polygon inside a box."""
    l, t, r, b = box
    for inside, cross in ((lambda p: p[0] >= l, lambda p, q: (l, p[1] + (q[1] - p[1]) * (l - p[0]) / (q[0] - p[0]))),
                          (lambda p: p[0] <= r, lambda p, q: (r, p[1] + (q[1] - p[1]) * (r - p[0]) / (q[0] - p[0]))),
                          (lambda p: p[1] >= t, lambda p, q: (p[0] + (q[0] - p[0]) * (t - p[1]) / (q[1] - p[1]), t)),
                          (lambda p: p[1] <= b, lambda p, q: (p[0] + (q[0] - p[0]) * (b - p[1]) / (q[1] - p[1]), b))):
        kept = []
        for i, p in enumerate(poly):
            q = poly[i - 1]
            if inside(p):
                if not inside(q):
                    kept.append(cross(q, p))
                kept.append(p)
            elif inside(q):
                kept.append(cross(q, p))
        poly = kept
        if not poly:
            break
    return poly


def convex_meet(p, q):
    """The part of convex polygon `p` inside convex polygon `q` (both turning
    the same way)."""
    turn = 1 if area_signed(q) >= 0 else -1
    for i in range(len(q)):
        a, b = q[i - 1], q[i]

        def side(pt):
            return turn * ((b[0] - a[0]) * (pt[1] - a[1]) - (b[1] - a[1]) * (pt[0] - a[0]))

        def cross(s, e):
            ds, de = side(s), side(e)
            k = ds / (ds - de)
            return (s[0] + (e[0] - s[0]) * k, s[1] + (e[1] - s[1]) * k)
        kept = []
        for j, e in enumerate(p):
            s = p[j - 1]
            if side(e) >= 0:
                if side(s) < 0:
                    kept.append(cross(s, e))
                kept.append(e)
            elif side(s) >= 0:
                kept.append(cross(s, e))
        p = kept
        if not p:
            break
    return p


def area_signed(poly):
    return sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1] for i in range(len(poly))) / 2


def area(poly):
    return abs(area_signed(poly)) if len(poly) >= 3 else 0.0


def shared_share(p, q):
    """How much of the smaller of two convex outlines the other covers (0 to 1)."""
    smaller = min(area(p), area(q))
    if smaller <= 0:
        return 0.0
    return area(convex_meet(p, q)) / smaller


NUMBER = re.compile(r"^[$\u20ac\u00a3\u00a5~<>]?([-+]?\d[\d,]*(?:\.\d+)?|[-+]?\.\d+)(?:e[-+]?\d+)?\s*([kKMBGT%]?)[^\d]{0,3}$")
SUFFIX = {"": 1, "%": 1, "k": 1e3, "K": 1e3, "M": 1e6, "B": 1e9, "G": 1e9, "T": 1e12}


def number(text):
    """The number a tick label reads, or None."""
    t = (text or "").strip().replace("\u2212", "-").replace("\u2009", "").replace(" ", "")
    m = NUMBER.match(t)
    if not m:
        return None
    try:
        whole = re.match(r"[-+]?[\d,.]+(?:e[-+]?\d+)?", t[t.index(m.group(1)[0]):], re.I).group(0)
        return float(whole.replace(",", "")) * SUFFIX[m.group(2)]
    except (ValueError, AttributeError):
        return None


def fit(pairs, least=20):
    """The line y = a x + b through (x, y) pairs by least squares, with its
    largest miss; None unless the xs span more than `least`."""
    if len(pairs) < 2:
        return None
    xs = [p[0] for p in pairs]
    if max(xs) - min(xs) <= least:
        return None
    n = len(pairs)
    mx = sum(xs) / n
    my = sum(p[1] for p in pairs) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    a = sum((p[0] - mx) * (p[1] - my) for p in pairs) / sxx
    b = my - a * mx
    miss = max(abs(a * x + b - y) for x, y in pairs)
    return a, b, miss


def union(boxes):
    if not boxes:
        return None
    return [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]


def rgb(colour):
    m = re.match(r"rgba?\(([^)]*)\)", colour or "")
    if not m:
        return None
    parts = [float(p) for p in re.split(r"[\s,/]+", m.group(1).strip()) if p]
    return parts[:3] if len(parts) >= 3 else None


def same_colour(a, b):
    ca, cb = rgb(a), rgb(b)
    return ca is not None and cb is not None and max(abs(x - y) for x, y in zip(ca, cb)) <= 3


def covers(box, pic):
    w = min(box[2], pic[2]) - max(box[0], pic[0])
    h = min(box[3], pic[3]) - max(box[1], pic[1])
    area = width(pic) * height(pic)
    return max(0.0, w) * max(0.0, h) / area if area > 0 else 0.0


def aligned(a, b):
    """Two boxes one above the other share a left edge, a middle or a right edge."""
    return min(abs(a[0] - b[0]), abs(centre(a)[0] - centre(b)[0]), abs(a[2] - b[2])) <= 4
