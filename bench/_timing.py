"""Timing helper shared by the benchmark scripts."""
import statistics
import time


def best_of(fn, repeats):
    """Seconds of the fastest of `repeats` calls of `fn` (the least disturbed run)."""
    best = float("inf")
    for _ in range(repeats):
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
    return best


def best_wall_and_cpu(fn, repeats):
    """Wall and processor seconds (all threads of the process) of the fastest
    of `repeats` calls: on a shared machine the processor time is the steadier
    of the two."""
    best = (float("inf"), float("inf"))
    for _ in range(repeats):
        w0, c0 = time.perf_counter(), time.process_time()
        fn()
        best = min(best, (time.perf_counter() - w0, time.process_time() - c0))
    return best


def median_of(fn, repeats):
    """Seconds of the median of `repeats` calls of `fn`."""
    times = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t0)
    return statistics.median(times)


def run_child(script, args, before=None):
    """Runs `script` again in a fresh interpreter with `args` and answers the
    JSON of its last output line. `before` measures another build: a folder
    holding the module (put first on the path) or a Python interpreter with
    the module installed."""
    import json
    import os
    import subprocess
    import sys
    env = dict(os.environ)
    python = sys.executable
    if before and os.path.basename(before).startswith("python"):
        python = before
    elif before:
        env["PYTHONPATH"] = os.pathsep.join(filter(None, [os.path.abspath(before), env.get("PYTHONPATH")]))
    out = subprocess.run([python, os.path.abspath(script), *args], check=True, capture_output=True, text=True,
                         env=env).stdout
    return json.loads(out.strip().splitlines()[-1])
