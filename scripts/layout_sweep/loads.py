"""Running the loads of one page: the page as built and after each
combination of methods, opened in the windows planned, judged, and what each
method changed counted."""
import copy
from collections import defaultdict
from pathlib import Path

from .checks import line_through_text, text_over_text
from .judge import Judge
from .plan import Load, apply_methods, window_name

EMPTY = {"loads": 0, "same_bytes": 0, "same_picture": 0}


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
            applied[combo] = (after_html, acted)
            for m in combo:
                tried[m] = tried.get(m, False) or m in acted
        if applied[combo] is not None:
            by_window[window].append((combo, *applied[combo]))
    counts = dict(EMPTY)
    for window, afters in by_window.items():
        found, c = judge_loads(browser, stem, before_html, afters, shots, window, built=True)
        findings += found
        for k, v in c.items():
            counts[k] += v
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


def judge_loads(browser, stem, before_html, afters, shots=None, window=None, built=False):
    """Judges pages after methods [(combo, page[, acted])] against the page as
    built, all in one window (the one open when None); `built`: the page as
    built is judged on its own too (texts over texts, lines through texts),
    even when no method changed it."""
    findings, counts = [], dict(EMPTY)
    snap_before = errors_before = shot_before = None
    unstable = frozenset()
    if built:
        findings, snap_before, errors_before = judge_built(browser, stem, before_html, window, lines=True)
        counts["loads"] += 1
    steadied = False
    for combo, after_html, *acted in afters:
        acted = acted[0] if acted else set(combo)
        if after_html == before_html:
            counts["same_bytes"] += 1
            continue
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
        browser.open(after_html, stem, window)
        counts["loads"] += 1
        found = Judge(combo, copy.deepcopy(snap_before), browser.snapshot(), errors_before, list(browser.errors),
                      unstable, browser.touches, acted).run()
        if not found:
            continue
        shot_after = browser.screenshot()
        if shot_before is None:
            browser.open(before_html, stem, window)
            shot_before = browser.screenshot()
            browser.open(after_html, stem, window)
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
