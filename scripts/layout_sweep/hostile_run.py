"""The sweep of pages built from hostile data (`hostile.py`): each page
opened in its windows and judged as built, by checks that need no page to
compare with (`checks/ticks.py`, `checks/value_marks.py`,
`checks/placed.py`, `checks/ink.py`, and texts over texts)."""
import fnmatch
import json
import sys
import time
from collections import defaultdict
from functools import partial
from pathlib import Path

from . import hostile
from .checks import ink, placed, text_over_text, ticks, value_marks
from .memory import MemoryOver
from .plan import window_name

# The checks of a built page, in the order the report lists them.
HOSTILE_CHECKS = ["page_error", "empty_by_rule", "slow_load", "memory", "text_over_text", "text_outside", "contrast", "legend_outside",
                  "tick_number", "tick_same", "tick_outside", "value_mark"]

# Findings that tell what a page is, not a fault of it: a family that draws
# nothing from data its rule names.
TOLD_APART = {"empty_by_rule"}

_RECORDS = None
# Pages a worker builds and judges in one go.
BATCH = 8
# A load (opened, settled and judged) taking longer than this is ended and
# is a `slow_load` finding (`--load-timeout`); a browser call that has not
# returned this much later still ends the whole browser, which starts anew.
LOAD_SECONDS = 60
GRACE_SECONDS = 10


def recs():
    global _RECORDS
    if _RECORDS is None:
        _RECORDS = hostile.records()
    return _RECORDS


def finding(spec, check, detail, window):
    return {"page": hostile.spec_name(spec), "family": spec.family, "variant": spec.variant, "case": spec.case,
            "chain": list(spec.chain), "check": check, "detail": detail, "window": list(window)}


def judge_open(browser, checks, deadline=None):
    """{check: detail} for the page open in the browser; `deadline.check()`
    is called as the judging goes (see `Deadline`)."""
    tick = deadline.check if deadline is not None else (lambda: None)
    snap, errors = browser.snapshot(), list(browser.errors)
    tick()
    found = {}
    if errors:
        found["page_error"] = errors[0][:200] + (f" (+{len(errors) - 1} more)" if len(errors) > 1 else "")
    if "text_over_text" in checks:
        over = text_over_text.as_built(snap, tick)
        if over:
            found["text_over_text"] = over
    found.update(placed.judge(snap))
    for check, details in ticks.judge(snap).items():
        found[check] = f"{len(details)}: " + "; ".join(details[:3]) + (", ..." if len(details) > 3 else "")
    marks = value_marks.judge(snap)
    if marks:
        found["value_mark"] = f"{len(marks)}: " + "; ".join(marks[:3]) + (", ..." if len(marks) > 3 else "")
    tick()
    found = {c: d for c, d in found.items() if c in checks}
    if "contrast" in checks:
        low = ink.judge(*ink.read(browser), tick=tick)
        if low:
            found["contrast"] = ink.details(low)
    return found


class SlowLoad(Exception):
    """A load that took longer than its time."""


class Deadline:
    """The time a load has (opened, settled and judged). When it is past, the
    browser's renderers are ended, so that a call into the page fails as on a
    crashed tab; a call that still has not returned `GRACE_SECONDS` later
    ends the whole browser. The judging done in Python calls `check()` as it
    goes, which raises `SlowLoad` once the time is past: a page of tens of
    thousands of texts is bounded like one whose script never returns."""

    def __init__(self, browser, seconds):
        import threading
        self.seconds = seconds
        self.passed = False
        self.browser_ended = False
        self._root = browser.memory.root
        self._started = time.monotonic()
        self._timers = [threading.Timer(seconds, self._end_renderers),
                        threading.Timer(seconds + GRACE_SECONDS, self._end_browser)]
        for t in self._timers:
            t.daemon = True

    def _end_renderers(self):
        from .memory import renderers_of
        self.passed = True
        _kill(renderers_of(self._root))

    def _end_browser(self):
        self.browser_ended = True
        _kill([self._root])

    def check(self):
        if self.passed or time.monotonic() - self._started > self.seconds:
            self.passed = True
            raise SlowLoad(f"ended after {self.seconds:g} s")

    def __enter__(self):
        for t in self._timers:
            t.start()
        return self

    def __exit__(self, *exc):
        for t in self._timers:
            t.cancel()
        return False


def _kill(pids):
    import os
    import signal
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def judge_batch(browser, names, windows, checks, load_seconds=None):
    """Builds pages of the hostile data and judges each in each window (one
    window after the other, as a new device scale takes a new tab), each
    load within `load_seconds` (default `LOAD_SECONDS`):
    (findings, {page: the reason it was not built})."""
    seconds = load_seconds or LOAD_SECONDS
    findings, not_built, pages = [], {}, []
    for name in names:
        spec = hostile.parse_name(name)
        try:
            html, note = hostile.build(spec, recs())
        except hostile.NotBuilt as exc:
            not_built[name] = str(exc)
            continue
        except Exception as exc:  # a builder or method that fails otherwise is at fault
            findings.append(finding(spec, "page_error", f"building raised {type(exc).__name__}: {exc}"[:300],
                                    windows[0]))
            continue
        if note:
            check = "empty_by_rule" if isinstance(note, hostile.EmptyByRule) else "page_error"
            if check in checks:
                findings.append(finding(spec, check, str(note), windows[0]))
        if html.strip():
            pages.append((spec, html))
    for window in windows:
        for spec, html in pages:
            deadline = Deadline(browser, seconds)
            try:
                with deadline:
                    browser.open(html, hostile.digest(html)[:12], window)
                    found = judge_open(browser, checks, deadline)
            except MemoryOver as over:
                found = {"memory": str(over)}
            except Exception as exc:  # the tab crashed or hung on the page: said, and the next page goes on
                if deadline.passed:
                    found = {"slow_load": f"the load was ended after {seconds:g} s: opening, settling and judging "
                                          f"the page took longer"}
                    browser.relaunch()
                else:
                    browser._new_tab()
                    why = f"{type(exc).__name__}: {str(exc).splitlines()[0] if str(exc) else ''}"
                    found = {"page_error": f"the page could not be read: {why}"[:300]}
            # A load ended before it was judged is said whatever checks were asked for.
            findings += [finding(spec, c, found[c], window) for c in HOSTILE_CHECKS
                         if c in found and (c in checks or c == "slow_load")]
    return findings, not_built


def _job(browser, names, windows, checks, load_seconds=None):
    return judge_batch(browser, names, [tuple(w) for w in windows], checks, load_seconds)


def select(specs, only):
    pats = [p.strip() for p in (only or "").split(",") if p.strip()]
    if not pats:
        return specs
    return [s for s in specs if any(fnmatch.fnmatch(hostile.spec_name(s), p) for p in pats)]


def plan(args, windows):
    """[(spec name, [windows])] of the run the command line asks for."""
    families = set(args.families.split(",")) if args.families else None
    cases = args.cases.split(",") if args.cases else None
    chains = None
    if args.chains:
        chains = [() if c in ("", "none") else tuple(c.split("+")) for c in args.chains.split(",")]
    examples, _ = recs()
    unknown = sorted((families or set()) - set(examples)) + sorted(set(cases or []) - set(hostile.CASES)) + \
        sorted({m for c in chains or [] for m in c} - set(hostile.CHAIN_METHODS))
    if unknown:
        raise SystemExit(f"layout_sweep: unknown families, cases or methods: {', '.join(unknown)}")
    unfit = hostile.cases_without_font()
    if unfit:
        print(f"layout_sweep: no installed font holds the letters of {', '.join(unfit)} (Debian: "
              f"fonts-wqy-zenhei): those cases are skipped", file=sys.stderr)
        cases = [c for c in (cases or hostile.CASES) if c not in unfit]
    if args.sample:
        loads = hostile.sample_hostile(args.sample, args.seed, families, cases, chains, windows, recs())
        loads = [(s, w) for s, w in loads if select([s], args.only)]
        return [(hostile.spec_name(s), [w]) for s, w in loads], {}
    specs = select(hostile.plan_hostile(families, cases, chains, args.variant_cases, recs=recs()), args.only)
    return [(hostile.spec_name(s), list(windows)) for s in specs], {}


def same_pages(work):
    """The work with each page built once: specs whose pages are the same
    bytes (a method that leaves a page as it is) are judged on the first
    one's loads; answers the work kept and {page: the page it is the same as}."""
    first, kept, same = {}, [], {}
    for name, ws in work:
        try:
            html, _ = hostile.build(hostile.parse_name(name), recs())
        except Exception:
            kept.append((name, ws))  # judged, and said, where it is built
            continue
        k = (hostile.digest(html), tuple(map(tuple, ws)))
        if k in first:
            same[name] = first[k]
        else:
            first[k] = name
            kept.append((name, ws))
    return kept, same


def finding_key(f):
    return (f["page"], f["check"], tuple(f["window"]))


def known_keys(path):
    """The findings a baseline holds (an earlier report, or a list of
    findings), by page, check and window."""
    data = json.loads(Path(path).read_text(encoding="utf-8"))
    return {finding_key(f) for f in (data["findings"] if isinstance(data, dict) else data)}


def table(findings, out=sys.stdout):
    """Loads with findings per family and check."""
    by = defaultdict(lambda: defaultdict(int))
    for f in findings:
        by[f["family"]][f["check"]] += 1
    for family in sorted(by):
        print(f"  {family}: " + ", ".join(f"{c} {by[family][c]}" for c in HOSTILE_CHECKS if c in by[family]), file=out)


def run(args, windows):
    from .browser import Browser
    from .pool import deal
    checks = [c.strip() for c in (args.checks or ",".join(HOSTILE_CHECKS)).split(",") if c.strip()]
    unknown = [c for c in checks if c not in HOSTILE_CHECKS]
    if unknown:
        raise SystemExit(f"layout_sweep: unknown checks: {', '.join(unknown)} (of {', '.join(HOSTILE_CHECKS)})")
    work, _ = plan(args, windows)
    work, same = same_pages(work)
    loads = sum(len(w) for _, w in work)
    if args.list:
        for name, ws in work:
            print(name, ",".join(window_name(w) for w in ws))
        return 0
    import tarnwick
    print(f"sweeping {len(work)} pages built from hostile data with {tarnwick.__file__}: {loads} loads, "
          f"{args.jobs} browsers", file=sys.stderr)
    started = time.time()
    findings, not_built, broken, done = [], {}, {}, []

    def progress(done, of):
        if done == of or done % 20 == 0:
            print(f"  {done}/{of} batches, {time.time() - started:.0f} s", file=sys.stderr)

    def report():
        return {"hostile": True, "pages": len(work), "loads": loads, "windows": [list(w) for w in windows],
                "checks": checks, "sample": args.sample, "seed": args.seed,
                "seconds": round(time.time() - started, 1), "cases": {k: v._asdict() for k, v in hostile.CASES.items()},
                "findings": sorted(findings, key=lambda f: (f["family"], f["check"], f["page"], f["window"])),
                "not_built": not_built, "broken": broken, "same_page": same, "done": sorted(done)}
    saved = time.monotonic()
    make = partial(Browser, memory_limit=args.memory_limit or None)
    by_windows = defaultdict(list)
    # The heaviest pages first, so that none is left to run alone at the end.
    heavy = {c: -(v.count or 0) for c, v in hostile.CASES.items()}
    for name, ws in sorted(work, key=lambda w: heavy[hostile.parse_name(w[0]).case]):
        by_windows[tuple(map(tuple, ws))].append(name)
    batches = [(names[i:i + BATCH], [list(w) for w in ws], checks, args.load_timeout)
               for ws, names in by_windows.items() for i in range(0, len(names), BATCH)]
    for (names, *_), result, error in deal(batches, _job, make, args.jobs, progress):
        if error:
            broken.update({name: error for name in names})
            continue
        found, why = result
        findings.extend(found)
        not_built.update(why)
        done.extend(names)
        if args.report and time.monotonic() - saved > 60:
            Path(args.report).write_text(json.dumps({**report(), "partial": True}, indent=1), encoding="utf-8")
            saved = time.monotonic()
    rep = report()
    if args.report:
        Path(args.report).write_text(json.dumps(rep, indent=1), encoding="utf-8")
    print("loads with findings, per family and check:")
    table(rep["findings"])
    for name, error in sorted(broken.items()):
        print(f"could not judge {name}: {error}")
    print(f"{len(findings)} findings in {loads} loads of {len(work)} pages ({len(not_built)} not built: the module "
          f"refused their data; {len(same)} the same page as another), {rep['seconds']:.0f} s")
    faults = [f for f in rep["findings"] if f["check"] not in TOLD_APART]
    failing = bool(faults) or bool(broken)
    if args.baseline:
        old = known_keys(args.baseline)
        new = [f for f in faults if finding_key(f) not in old]
        ran = {(name, tuple(w)) for name, ws in work for w in ws}
        gone = sorted(k for k in old - {finding_key(f) for f in rep["findings"]} if (k[0], k[2]) in ran)
        print(f"against the baseline: {len(new)} new, {len(gone)} gone")
        for f in new[:200]:
            print(f"  new: {f['page']} {window_name(f['window'])} {f['check']}: {f['detail']}")
        for page, check, window in gone[:200]:
            print(f"  gone: {page} {window_name(window)} {check}")
        failing = bool(new) or bool(broken)
    return 1 if failing else 0
