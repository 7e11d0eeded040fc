"""Pages a builder answers empty on purpose: data its family draws nothing
from (a line of one point, a radar of fewer than three axes, parallel
coordinates of one axis), told apart from an empty page that is a fault.

Each rule is read on the request the sweep sent, so that a builder answering
empty on data its rule does not name is still a `page_error`."""
import math


def _len(d, *keys):
    """The length of the first of `keys` the request holds as a list (0: none)."""
    for k in keys:
        if isinstance(d.get(k), list):
            return len(d[k])
    return 0


def _points(d):
    """Points along a line or an area: its x labels, else its labels and values paired."""
    if "x_labels" in d:
        return _len(d, "x_labels")
    return min(_len(d, "labels"), _len(d, "values"))


def _no_pure_source(d):
    """No node of the flow sends without also receiving (a loop, a single node onto itself)."""
    n = _len(d, "labels")
    sources = {i for i in d.get("edges_i", []) if 0 <= i < n}
    targets = {j for j in d.get("edges_j", []) if 0 <= j < n}
    return not sources - targets


def _no_fit(d):
    """A least-squares fit of y on x is absent: too few points, or its
    system's determinant below 1e-12 (an absolute threshold, so that values
    near 1e-9 give none)."""
    pts = list(zip(d.get("x", []), d.get("y", [])))
    quadratic = d.get("regression_type") == "quadratic"
    if len(pts) < (3 if quadratic else 2):
        return True
    s = [sum(x ** k for x, _ in pts) for k in range(5)]
    if quadratic:
        det = s[0] * (s[2] * s[4] - s[3] ** 2) - s[1] * (s[1] * s[4] - s[2] * s[3]) + s[2] * (s[1] * s[3] - s[2] ** 2)
    else:
        det = s[0] * s[2] - s[1] ** 2
    return abs(det) < 1e-12


def _no_commit(d):
    """No label reads as a commit: six fields joined by "::"."""
    return not any(isinstance(s, str) and s.count("::") >= 5 for s in d.get("labels", []))


def _never_crosses(d):
    """The field lies wholly at or above its level, or wholly below it."""
    level = d.get("iso_level", 0)
    field = [v for v in d.get("field", []) if isinstance(v, (int, float)) and math.isfinite(v)]
    return all(v >= level for v in field) or all(v < level for v in field)


# (family, its variants the rule holds for (None: every one), whether the
# request meets the rule, the rule in words).
RULES = [
    ("line", {"band"}, lambda d: _len(d, "series") < 2 or not _len(d, "x_labels"),
     "a band line of fewer than two series draws no page"),
    ("line", None, lambda d: _points(d) < 2, "a line of fewer than two points draws no page"),
    ("area", None, lambda d: _points(d) < 2 or not _len(d, "series"),
     "an area of fewer than two labels, or of no series, draws no page"),
    ("stackplot", None, lambda d: _len(d, "x_labels", "labels") < 2 or not _len(d, "series"),
     "a stack plot of fewer than two labels, or of no series, draws no page"),
    ("radar", {"band"}, lambda d: _len(d, "axes") < 3 or _len(d, "series") < 2,
     "a radar band of fewer than three axes or two series draws no page"),
    ("radar", None, lambda d: _len(d, "axes") < 3 or not _len(d, "series"),
     "a radar of fewer than three axes draws no page"),
    ("parallel", None, lambda d: _len(d, "axes") < 2, "parallel coordinates of fewer than two axes draw no page"),
    ("parcats", None, lambda d: _len(d, "axes") < 2, "parallel categories of fewer than two axes draw no page"),
    ("splom", None, lambda d: _len(d, "axes") < 2, "a scatter matrix of fewer than two dimensions draws no page"),
    ("sankey", {"beacon", "hourglass", "matrix"}, _no_pure_source,
     "a flow whose every sending node also receives has no source to start from, and draws no page"),
    ("scatter", {"residual"}, _no_fit, "a residual plot whose fit is absent (too few points, or a near-singular "
                                       "system) draws no page"),
    ("bubble", {"burst"}, lambda d: len(set(d.get("color_groups", [])[:_len(d, "x")])) < 2,
     "a burst of fewer than two categories draws no page"),
    ("circle_pack", {"swarm"}, _no_commit, "a commit swarm none of whose labels reads as a commit draws no page"),
    ("isosurface", None, _never_crosses, "a field that never crosses its level has no surface, and draws no page"),
]


def rule_for(family, variant, data):
    """The rule by which the family draws nothing from this request, or None."""
    for fam, variants, meets, words in RULES:
        if fam == family and (variants is None or variant in variants) and meets(data):
            return words
    return None
