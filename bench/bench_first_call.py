"""A gallery row's first calls in a fresh process, in this build and another.

The duel (bench_duel.py) warms each row before it times it; what a user meets
first is not in its figures: the first call of a process, which pays for the
library's start-up (registries, page scripts) and for every page of memory
its buffers touch for the first time (a fault each), and the next few calls,
while the heap still grows to the row's size.

Each run is a fresh interpreter that imports the module, makes the row's
request text (outside the time) and times its first `--calls` calls one by
one. The runs of the two builds take turns on one core (`--core`), so that
both meet the same machine; a row's figure is the median over `--runs` runs
of each build, for the first call and for the sum of the calls after it.

    .venv/bin/python bench/bench_first_call.py --before /path/to/other/.venv/bin/python
        [--rows dendrogram_demo_bloom[,STEM...]] [--runs 15] [--calls 4] [--core N]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCRIPTS = HERE.parent / "scripts"


def child(stem, calls):
    sys.path.insert(0, str(SCRIPTS))
    import demo

    rows = {s: (b, r) for s, b, r in demo.request_pages()}
    builder, request = rows[stem]
    text = json.dumps(request)
    import tarnwick  # imported by the gallery's rows already
    times = []
    for _ in range(calls):
        t0 = time.perf_counter()
        tarnwick._tarn_call(builder, text)
        times.append(time.perf_counter() - t0)
    print(json.dumps({"calls": times}))


def run(python, stem, calls, core):
    out = subprocess.run([python, __file__, "--child", stem, "--calls", str(calls)], check=True, capture_output=True,
                         text=True, cwd=HERE.parent, preexec_fn=lambda: os.sched_setaffinity(0, {core}))
    return json.loads(out.stdout.strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", required=False, help="the other build's Python")
    ap.add_argument("--now", default=sys.executable, help="this build's Python")
    ap.add_argument("--rows", default="dendrogram_demo_bloom")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--calls", type=int, default=4)
    ap.add_argument("--core", type=int, default=min(os.sched_getaffinity(0)))
    ap.add_argument("--child", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child:
        child(args.child, max(args.calls, 1))
        return 0
    builds = [("now", args.now)] + ([("before", args.before)] if args.before else [])
    for stem in args.rows.split(","):
        got = {name: [] for name, _ in builds}
        for k in range(args.runs):
            # The order swapped from run to run: neither build always runs
            # first after the other's process has left.
            for name, python in builds if k % 2 == 0 else builds[::-1]:
                got[name].append(run(python, stem, args.calls, args.core))
        figures = {}
        for name, runs in got.items():
            first = statistics.median(r["calls"][0] for r in runs)
            rest = statistics.median(sum(r["calls"][1:]) for r in runs) if args.calls > 1 else 0.0
            figures[name] = (first, rest)
            each = " ".join(f"{statistics.median(r['calls'][i] for r in runs) * 1e3:.3f}" for i in range(args.calls))
            print(f"{stem} {name:>6}: first call {first * 1e3:8.3f} ms, the next {args.calls - 1} {rest * 1e3:8.3f} ms"
                  f" (median of {len(runs)} fresh processes; call by call {each} ms)")
        if "before" in figures:
            (f_now, r_now), (f_before, r_before) = figures["now"], figures["before"]
            print(f"{stem}: first call {f_now / f_before:.2f}x, the next {r_now / r_before if r_before else 1:.2f}x"
                  " the build before")
    return 0


if __name__ == "__main__":
    sys.exit(main())
