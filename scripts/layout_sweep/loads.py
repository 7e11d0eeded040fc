"""Running the loads of one page: the page as built and after each
combination of methods, opened in the windows planned, judged, and what each
method changed counted."""
import copy
import hashlib
from collections import defaultdict
from pathlib import Path

from .checks import line_through_text, text_over_text
from .judge import Judge
from .memory import MemoryOver
from .plan import Load, apply_methods, window_name

EMPTY = {"loads": 0, "same_bytes": 0, "same_picture": 0}


class Made:
    """A page after methods, held by its digest and made again when it is
    opened: the hundreds of loads of a page of megabytes would otherwise
    hold hundreds of copies of it."""

    __slots__ = ("page", "combo", "digest", "same")

    def __init__(self, page, combo, made, same):
        self.page, self.combo, self.same = page, combo, same
        self.digest = hashlib.sha1(made.encode("utf-8", "surrogatepass")).digest()

    def text(self):
        return apply_methods(self.page, self.combo)[1]


def key(made):
    """What a page after methods is known by: its bytes, or a `Made` one's digest."""
    return made.digest if isinstance(made, Made) else made


def text(made):
    return made.text() if isinstance(made, Made) else made


def judge_page(browser, stem, html, loads, shots=None):
    """Every load of one page ([Load] or bare combinations, which are seen in
    the window open): findings [{page, methods, check, detail, window}],
    counts, and {method: whether it changed the page's bytes} for the methods
    tried on it."""
    findings, before_html, applied, tried = [], None, {}, {}
    by_window = defaultdict(list)
    for load in loads:
        combo, window = (load.combo, load.window) if isinstance(load, Load) else (tuple(load), None)
        if combo not in applied:
            try:
                acted = set()
                baked, after_html = apply_methods(html, combo, acted)
            except Exception as exc:  # a method that raises is a finding of its own
                applied[combo] = None
                findings.append({"page": stem, "methods": list(combo), "check": "console_error",
                                 "detail": f"the method raised {type(exc).__name__}: {exc}"[:300],
                                 "window": list(window or browser.window)})
                continue
            before_html = baked
            applied[combo] = (Made(html, combo, after_html, after_html == baked), acted)
            for m in combo:
                tried[m] = tried.get(m, False) or m in acted
        if applied[combo] is not None:
            by_window[window].append((combo, *applied[combo]))
    counts = dict(EMPTY)
    for window, afters in by_window.items():
        found, c = judge_loads(browser, stem, before_html, afters, shots, window, built=True)
        findings += found
        for k, v in c.items():
            counts[k] = counts.get(k, 0) + v
    return findings, counts, tried


def unsteady(first, second):
    """The elements two openings of one page show differently."""
    a = {k: e for f in first for k, e in f["els"].items()}
    b = {k: e for f in second for k, e in f["els"].items()}
    moved = set(a.keys() ^ b.keys())
    for k in a.keys() & b.keys():
        x, y = a[k], b[k]
        if x["on"] != y["on"] or x.get("text") != y.get("text") or \
                max(abs(p - q) for p, q in zip(x["box"], y["box"])) > 1:
            moved.add(k)
    return frozenset(moved)


def judge_built(browser, stem, html, window=None, lines=False):
    """The faults of a page as built, in one window (the one open when
    None): texts over texts and, with `lines`, lines through texts, as
    findings with no methods, and its snapshot and errors."""
    browser.open(html, stem, window)
    snap, errors = browser.snapshot(), list(browser.errors)
    findings = []
    for check in (text_over_text, line_through_text) if lines else (text_over_text,):
        found = check.as_built(snap)
        if found:
            findings.append({"page": stem, "methods": [], "check": check.__name__.rsplit(".", 1)[-1],
                             "detail": found, "window": list(browser.window)})
    return findings, snap, errors


def over_limit(stem, combo, over, window):
    """The finding of a load whose renderer passed the memory limit."""
    return {"page": stem, "methods": list(combo), "check": "memory", "detail": str(over), "window": list(window)}


def same_pages_together(afters):
    """The loads in an order where the ones whose pages are the same bytes
    stand next to each other, each group where its first load stood."""
    first = {}
    for i, (_, made, *_) in enumerate(afters):
        first.setdefault(key(made), i)
    return sorted(afters, key=lambda a: first[key(a[1])])


def judge_loads(browser, stem, before_html, afters, shots=None, window=None, built=False):
    """Judges pages after methods [(combo, page or `Made`[, acted])] against the page as
    built, all in one window (the one open when None); `built`: the page as
    built is judged on its own too (texts over texts, lines through texts),
    even when no method changed it. A load whose renderer passes the browser's
    memory limit is a `memory` finding (with no methods when it is the page as
    built, whose loads are then not judged in this window)."""
    findings, counts = [], dict(EMPTY)
    snap_before = errors_before = shot_before = None
    unstable = frozenset()
    try:
        if built:
            findings, snap_before, errors_before = judge_built(browser, stem, before_html, window, lines=True)
            counts["loads"] += 1
    except MemoryOver as over:
        return [over_limit(stem, (), over, browser.window)], counts
    steadied = False
    afters = same_pages_together(afters)
    seen = None  # (page, its opening, snapshot, errors) of the load before, while it is still open
    for at, (combo, made, *acted) in enumerate(afters):
        acted = acted[0] if acted else set(combo)
        if made.same if isinstance(made, Made) else made == before_html:
            counts["same_bytes"] += 1
            continue
        try:
            if not steadied:
                if snap_before is None:
                    browser.open(before_html, stem, window)
                    snap_before, errors_before = browser.snapshot(), list(browser.errors)
                    counts["loads"] += 1
                # Opened twice: what a page draws differently each time it is
                # opened (at random, or by the clock) is no method's doing.
                browser.open(before_html, stem, window)
                unstable = unsteady(snap_before, browser.snapshot())
                counts["loads"] += 1
                steadied = True
        except MemoryOver as over:
            findings.append(over_limit(stem, (), over, browser.window))
            return findings, counts
        if seen is not None and seen[0] == key(made) and seen[1] == browser.opened:
            # The same bytes as the load before, still open: its picture is this one's.
            snap_after, errors_after = copy.deepcopy(seen[2]), list(seen[3])
            counts["same_page"] = counts.get("same_page", 0) + 1
        else:
            after_html = text(made)
            try:
                browser.open(after_html, stem, window)
                snap_after, errors_after = browser.snapshot(), list(browser.errors)
            except MemoryOver as over:
                findings.append(over_limit(stem, combo, over, browser.window))
                seen = None
                continue
            counts["loads"] += 1
            browser.peaks.append({"page": stem, "methods": list(combo), "window": list(browser.window),
                                  "mb": round(browser.memory.peak)})
            again = at + 1 < len(afters) and key(afters[at + 1][1]) == key(made)
            seen = (key(made), browser.opened, copy.deepcopy(snap_after), errors_after) if again else None
        found = Judge(combo, copy.deepcopy(snap_before), snap_after, errors_before, errors_after,
                      unstable, browser.touches, acted).run()
        if not found:
            continue
        try:
            shot_after = browser.screenshot()
            if shot_before is None:
                browser.open(before_html, stem, window)
                shot_before = browser.screenshot()
                browser.open(text(made), stem, window)
        except MemoryOver as over:
            findings.append(over_limit(stem, combo, over, browser.window))
            continue
        if shot_after == shot_before and "console_error" not in found:
            counts["same_picture"] += 1
            continue
        seen_in = window_name(browser.window)
        if shots:
            Path(shots, f"{stem}__{'+'.join(combo)}__{seen_in}.png").write_bytes(shot_after)
            Path(shots, f"{stem}__as_built__{seen_in}.png").write_bytes(shot_before)
        for check, details in found.items():
            findings.append({"page": stem, "methods": list(combo), "check": check, "detail": "; ".join(details),
                             "window": list(browser.window)})
    return findings, counts
