"""Browsers side by side: the planned loads dealt out in batches of one
page's loads to worker processes, each with its own Chromium."""
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

from .browser import Browser
from .loads import EMPTY, judge_page

_BROWSER = None


def _worker_start():
    global _BROWSER
    try:
        # A worker ends with the sweep that started it (Linux).
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)
    except (OSError, AttributeError):
        pass
    _BROWSER = Browser()


def _worker_job(stem, path, loads, shots):
    html = Path(path).read_text(encoding="utf-8")
    try:
        return stem, judge_page(_BROWSER, stem, html, loads, shots), None
    except Exception as exc:
        return stem, ([], dict(EMPTY), {}), f"{type(exc).__name__}: {exc}"


def chunks(plan, size=48):
    for stem in sorted(plan):
        loads = plan[stem]
        for i in range(0, len(loads), size):
            yield stem, loads[i:i + size]


def run(paths, plan, jobs=1, shots=None, progress=None):
    """Runs the planned loads ({stem: loads}) over the pages ({stem: path});
    answers the findings, the counts, the pages that could not be judged, and
    per method the pages it was tried on and the pages whose bytes it
    changed ({method: {"tried": [...], "acted": [...]}})."""
    findings, counts, broken = [], defaultdict(int), {}
    tried, acted = defaultdict(set), defaultdict(set)
    work = list(chunks(plan))
    done = 0

    def take(stem, result, error):
        nonlocal done
        found, c, methods = result
        findings.extend(found)
        for k, v in c.items():
            counts[k] += v
        for m, changed in methods.items():
            tried[m].add(stem)
            if changed:
                acted[m].add(stem)
        if error:
            broken[stem] = error
        done += 1
        if progress:
            progress(done, len(work))

    if jobs <= 1:
        global _BROWSER
        _worker_start()
        try:
            for stem, loads in work:
                take(*_worker_job(stem, str(paths[stem]), loads, shots))
        finally:
            _BROWSER.close()
            _BROWSER = None
    else:
        with ProcessPoolExecutor(max_workers=jobs, initializer=_worker_start) as pool:
            futures = [pool.submit(_worker_job, stem, str(paths[stem]), loads, shots) for stem, loads in work]
            for fut in as_completed(futures):
                take(*fut.result())
    findings.sort(key=lambda f: (f["check"], f["methods"], f["page"], f["window"]))
    per_method = {m: {"tried": sorted(tried[m]), "acted": sorted(acted[m])} for m in sorted(tried)}
    return findings, dict(counts), broken, per_method
