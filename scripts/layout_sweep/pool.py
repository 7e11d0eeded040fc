"""Browsers side by side: work dealt out in batches to worker processes, each
with its own Chromium (and whatever else a worker holds), and the planned
loads of the sweep run that way, in batches of one page's loads."""
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

from .browser import Browser
from .loads import EMPTY, judge_page

# What the worker process holds: the Browser, or what `deal`'s `make` built.
_HELD = None


def _worker_start(make):
    global _HELD
    try:
        # A worker ends with the run that started it (Linux).
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)
    except (OSError, AttributeError):
        pass
    _HELD = make()


def _worker_job(job, batch):
    try:
        return batch, job(_HELD, *batch), None
    except Exception as exc:
        return batch, None, f"{type(exc).__name__}: {exc}"


def deal(batches, job, make=Browser, jobs=1, progress=None):
    """Yields (batch, result, error) for every batch (a tuple of arguments)
    as it is done: `job(held, *batch)` runs in a worker holding what
    `make()` built (both picklable: module-level functions or partials), and
    a batch that raises answers its error instead of a result. With one job
    the batches run here, one after the other."""
    global _HELD
    batches = list(batches)
    done = 0
    if jobs <= 1:
        held = make()
        try:
            for batch in batches:
                _HELD = held
                out = _worker_job(job, batch)
                done += 1
                if progress:
                    progress(done, len(batches))
                yield out
        finally:
            _HELD = None
            held.close()
        return
    with ProcessPoolExecutor(max_workers=jobs, initializer=_worker_start, initargs=(make,)) as pool:
        futures = [pool.submit(_worker_job, job, batch) for batch in batches]
        for fut in as_completed(futures):
            done += 1
            if progress:
                progress(done, len(batches))
            yield fut.result()


def chunks(plan, size=48):
    for stem in sorted(plan):
        loads = plan[stem]
        for i in range(0, len(loads), size):
            yield stem, loads[i:i + size]


def _judge(browser, stem, path, loads, shots):
    return judge_page(browser, stem, Path(path).read_text(encoding="utf-8"), loads, shots)


def run(paths, plan, jobs=1, shots=None, progress=None):
    """Runs the planned loads ({stem: loads}) over the pages ({stem: path});
    answers the findings, the counts, the pages that could not be judged, and
    per method the pages it was tried on and the pages whose bytes it
    changed ({method: {"tried": [...], "acted": [...]}})."""
    findings, counts, broken = [], defaultdict(int), {}
    tried, acted = defaultdict(set), defaultdict(set)
    work = [(stem, str(paths[stem]), loads, shots) for stem, loads in chunks(plan)]
    for (stem, *_), result, error in deal(work, _judge, Browser, jobs, progress):
        found, c, methods = result if error is None else ([], dict(EMPTY), {})
        findings.extend(found)
        for k, v in c.items():
            counts[k] += v
        for m, changed in methods.items():
            tried[m].add(stem)
            if changed:
                acted[m].add(stem)
        if error:
            broken[stem] = error
    # A page whose loads came in several batches was judged as built in each.
    seen = set()
    findings = [f for f in findings if f["methods"] or (key := (f["page"], tuple(f["window"]), f["check"])) not in seen
                and not seen.add(key)]
    findings.sort(key=lambda f: (f["check"], f["methods"], f["page"], f["window"]))
    per_method = {m: {"tried": sorted(tried[m]), "acted": sorted(acted[m])} for m in sorted(tried)}
    return findings, dict(counts), broken, per_method
