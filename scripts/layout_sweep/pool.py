"""Browsers side by side: work dealt out in batches to worker processes, each
with its own Chromium (and whatever else a worker holds), and the planned
loads of the sweep run that way, in batches of one page's loads."""
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor, as_completed
from functools import partial
import time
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
    # A worker leaves through multiprocessing's exit, which runs its own
    # finalizers but not `atexit`: without this the browser's folder of page
    # texts stayed behind in the temporary directory after every run.
    from multiprocessing.util import Finalize
    Finalize(None, _worker_end, exitpriority=10)


def _worker_end():
    global _HELD
    held, _HELD = _HELD, None
    if held is not None:
        try:
            held.close()
        except Exception:
            pass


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


def chunks(plan, paths):
    """The batches of a run: one page's loads in one window each (a page as
    built is opened, and opened again, once per batch), the costliest first
    (the most loads of the largest pages), so that none is left to run
    alone at the end."""
    batches = []
    for stem in sorted(plan):
        by_window = defaultdict(list)
        for load in plan[stem]:
            by_window[load.window].append(load)
        weight = 1 + Path(paths[stem]).stat().st_size / 2 ** 20
        batches += [(len(loads) * weight, stem, loads) for loads in by_window.values()]
    batches.sort(key=lambda b: -b[0])
    return [(stem, loads) for _, stem, loads in batches]


def _judge(browser, stem, path, loads, shots):
    browser.peaks = []
    found, counts, methods = judge_page(browser, stem, Path(path).read_text(encoding="utf-8"), loads, shots)
    return found, counts, methods, browser.peaks


# The loads named in a report as the ones whose renderer held the most.
HEAVIEST = 30


def run(paths, plan, jobs=1, shots=None, progress=None, memory_limit=None, checkpoint=None, earlier=None):
    """Runs the planned loads ({stem: loads}) over the pages ({stem: path});
    answers the findings, the counts, the pages that could not be judged, per
    method the pages it was tried on and the pages whose bytes it changed
    ({method: {"tried": [...], "acted": [...]}}), the loads whose renderer
    held the most memory, and the batches done ([page, window]).
    `memory_limit`: MB past which a load's renderer is ended and the load is
    a `memory` finding; `checkpoint`, when given, is handed the same answers
    so far about once a minute; `earlier`, a report of a run stopped before
    its end: its batches done are not run again and what it found is kept."""
    earlier = earlier or {}
    # The batches that failed before are run again.
    findings, counts, broken = list(earlier.get("findings", [])), defaultdict(int, earlier.get("counts", {})), {}
    tried, acted = defaultdict(set), defaultdict(set)
    for m, pages in earlier.get("methods_acted", {}).items():
        tried[m].update(pages["tried"])
        acted[m].update(pages["acted"])
    heaviest = list(earlier.get("heaviest", []))
    done = [tuple(d) for d in earlier.get("done", [])]
    skip = {(stem, tuple(window)) for stem, window in done}
    work = [(stem, str(paths[stem]), loads, shots) for stem, loads in chunks(plan, paths)
            if (stem, tuple(loads[0].window)) not in skip]

    def answers():
        # A page whose loads came in several batches was judged as built in each.
        seen = set()
        kept = [f for f in findings if f["methods"] or
                (key := (f["page"], tuple(f["window"]), f["check"])) not in seen and not seen.add(key)]
        kept.sort(key=lambda f: (f["check"], f["methods"], f["page"], f["window"]))
        per_method = {m: {"tried": sorted(tried[m]), "acted": sorted(acted[m])} for m in sorted(tried)}
        return kept, dict(counts), dict(broken), per_method, list(heaviest), [[s, list(w)] for s, w in done]

    make = partial(Browser, memory_limit=memory_limit)
    saved = time.monotonic()
    for (stem, _, loads, _), result, error in deal(work, _judge, make, jobs, progress):
        found, c, methods, peaks = result if error is None else ([], dict(EMPTY), {}, [])
        findings.extend(found)
        for k, v in c.items():
            counts[k] += v
        for m, changed in methods.items():
            tried[m].add(stem)
            if changed:
                acted[m].add(stem)
        heaviest[:] = sorted(heaviest + peaks, key=lambda p: -p["mb"])[:HEAVIEST]
        if error:
            broken[stem] = error
        else:
            done.append((stem, tuple(loads[0].window)))
        if checkpoint and time.monotonic() - saved > 60:
            checkpoint(*answers())
            saved = time.monotonic()
    return answers()
