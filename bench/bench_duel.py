"""Every family against another build: which rows got slower.

Times one row per gallery page (the page built from its request, as
`make demo` builds it) and a few rows at scale (10,000 and 1,000,000 bars, a
700 x 700 heatmap, box plots of 10 x 100,000 values, PCA of 200,000 x 20), in
this build and in another one, side by side.

Why side by side: on a shared machine a core's speed is not its own. Here each
core runs at full speed for a while and then at about half of it (the work
beside it on the host), in stretches of a quarter second to seconds, core by
core; a pure Python loop timed on one quiet core reads 1.0x and 2.0x in turn.
A figure taken in one process and compared with one taken seconds later in
another process compares two states of the machine, not two builds: whole
stretches of rows then read 1.5-2x slower or faster in one run and level in
the next.

So each build runs in one worker process of its own, alive for the whole run,
both workers held on the same core (`--core`, by default the first this
process may use; the rows at scale get a pair of their own on every core this
process may use, as their builders share their work out). For each row both
workers first warm it, then are asked in turn for slices of calls of it
(as many as fill `--slice` seconds, the same count for both), three slices a
build in a pair, the order swapped from slice to slice; a pair compares the
best slice of each build. The slices of a pair lie milliseconds apart, on the
same core, and mostly see the same machine; a pair whose slices the machine
split reads far off and the median passes over it. A row's figure is the
median of its pairs' ratios (this build's time over the other's); its noise
is how far the median can lie from the true ratio: the distance to the
farther end of the interval the pairs' order statistics give it at 95 %. A
row whose noise exceeds 5 % gets more pairs, up to three times as many.
A row is slower when its median exceeds 1 + max(5 %, noise) and the interval
lies above 1.

Other things the figures can meet on this kind of machine: a copy the
processor slows by where it lands (see `kit::append_text`) moves a page's
time with every byte written before it, so two builds whose pages differ by a
few bytes may differ by microseconds; that is a real difference, and the
duel shows it.

    .venv/bin/python bench/bench_duel.py --before /path/to/other/.venv/bin/python
    make bench BEFORE=/path/to/other/.venv/bin/python   (runs this first)

`--pairs P` (default 15), `--slice S` (seconds, default 0.001), `--core N`, `--now PY`,
`--only WORD[,WORD...]` (rows whose name holds one of them), `--scale` (only the
rows at scale), `--json FILE` (every row's figures). The exit status is 1 when
a row is slower.
"""
import argparse
import gc
import json
import math
import os
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCRIPTS = HERE.parent / "scripts"
FLOOR = 0.05
WARM = 0.01
# Slices a build gets in each pair; the pair compares the best of each
# build's (a slice the machine slowed weighs on neither build's figure).
SUB = 3
# A row gets more pairs, EXTRA at a time up to MORE times --pairs, while its
# noise exceeds FLOOR; a row whose pairs take longer than ROW_BUDGET seconds
# gets fewer (MIN_PAIRS at least; BIG_PAIRS and one slice a build for a row
# of more than BIG seconds a call), so that the large rows keep the run within
# minutes.
MORE = 3
EXTRA = 6
ROW_BUDGET = 1.5
MIN_PAIRS = 5
BIG = 0.25
BIG_PAIRS = 3


def scale_rows():
    """The rows at scale; each one's input is made in the worker, outside the
    time (`make_scale`)."""
    return ["bars 10,000", "bars 1,000,000", "heatmap 700x700", "box 10x100,000", "pca 200,000x20"]


def make_scale(name):
    import random

    import numpy as np
    rng = random.Random(7)
    if name.startswith("bars"):
        n = int(name.split()[1].replace(",", ""))
        labels = [f"item {i}" for i in range(n)]
        values = [round(rng.uniform(0, 1000), 3) for _ in range(n)]
        return "build_bar", json.dumps({"title": "bench", "labels": labels, "values": values})
    if name.startswith("heatmap"):
        side = 700
        return "fast:heatmap", {"labels": [f"r{i}" for i in range(side)], "col_labels": [f"c{i}" for i in range(side)],
                                "values": np.random.default_rng(7).normal(size=side * side)}
    if name.startswith("box"):
        per = 100_000
        values = np.concatenate([np.random.default_rng(g).normal(10 + g, 1 + g / 4, per) for g in range(10)])
        return "fast:boxplot", {"labels": [f"group {g}" for g in range(10) for _ in range(per)], "values": values}
    if name.startswith("pca"):
        return "fast:ml_pca", np.random.default_rng(7).normal(size=(200_000, 20))
    raise KeyError(name)


def worker():
    """Answers the parent's lines on stdin, one JSON line each on stdout:
    `prep NAME` makes the row's call and warms it ({"first": seconds of the
    first call, "warm": seconds of one warm call}), `time N` times N calls of
    it ({"t": seconds a call}). Anything the module prints goes to stderr."""
    out = os.fdopen(os.dup(1), "w")
    os.dup2(2, 1)
    sys.path.insert(0, str(SCRIPTS))
    import tarnwick
    pages = {}
    call = None
    for line in sys.stdin:
        word, _, arg = line.strip().partition(" ")
        try:
            if word == "pages":
                import demo
                pages = {f"page {stem}": (builder, json.dumps(request)) for stem, builder, request in
                         demo.request_pages()}
                gc.collect()
                gc.freeze()
                # The calls make no cycles; a collection inside a slice would
                # be timed as the row's.
                gc.disable()
                answer = {"rows": list(pages)}
            elif word == "prep":
                call = None
                gc.collect()
                builder, request = pages[arg] if arg in pages else make_scale(arg)
                if builder in ("fast:heatmap", "fast:boxplot"):
                    call = lambda b=builder[5:], r=request: tarnwick._tarn_call_fast(b, "bench", **r)  # noqa: E731
                elif builder == "fast:ml_pca":
                    call = lambda r=request: tarnwick._tarn_call_fast("ml_pca", x=r, n_components=2)  # noqa: E731
                else:
                    call = lambda b=builder, r=request: tarnwick._tarn_call(b, r)  # noqa: E731
                t0 = time.perf_counter()
                call()
                first = time.perf_counter() - t0
                warm, spent, calls = first, first, 1
                while spent < WARM and calls < 1000:
                    t0 = time.perf_counter()
                    call()
                    t = time.perf_counter() - t0
                    warm, spent, calls = min(warm, t), spent + t, calls + 1
                answer = {"first": first, "warm": warm}
            elif word == "time":
                n = int(arg)
                t0 = time.perf_counter()
                for _ in range(n):
                    call()
                answer = {"t": (time.perf_counter() - t0) / n}
            else:
                answer = {"error": f"unknown command {word!r}"}
        except Exception as e:  # a row this build cannot make: reported, not fatal
            call = None
            answer = {"error": f"{type(e).__name__}: {e}"}
        out.write(json.dumps(answer) + "\n")
        out.flush()


class Worker:
    def __init__(self, python, cpus):
        self.proc = subprocess.Popen([python, __file__, "--worker"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, cwd=HERE.parent, preexec_fn=lambda: os.sched_setaffinity(0, cpus))

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError(f"the worker of {self.proc.args[0]} ended (exit {self.proc.wait()})")
        return json.loads(answer)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def median_interval(ratios):
    """The median of `ratios` and the order-statistics interval that holds
    the true median with 95 % or more (the whole range below 6 values)."""
    r = sorted(ratios)
    n = len(r)
    m = r[n // 2] if n % 2 else (r[n // 2 - 1] + r[n // 2]) / 2
    # The largest k with P(Binomial(n, 1/2) < k) <= 2.5 %.
    k, tail = 0, 0.0
    while k < (n + 1) // 2:
        tail += math.comb(n, k) / 2 ** n
        if tail > 0.025:
            break
        k += 1
    k = max(k, 1)
    return m, r[k - 1], r[n - k]


def verdict(ratios, floor=FLOOR):
    """'slower', 'faster' or 'level', with the median and its noise."""
    m, lo, hi = median_interval(ratios)
    noise = max(m - lo, hi - m) / m
    if m > 1 + max(floor, noise) and lo > 1:
        return "slower", m, noise
    if m < 1 / (1 + max(floor, noise)) and hi < 1:
        return "faster", m, noise
    return "level", m, noise


def duel_row(now, before, name, pairs, slice_s):
    """Times one row in both workers; answers its figures, or None and the
    reason when a build cannot make it."""
    a, b = now.ask(f"prep {name}"), before.ask(f"prep {name}")
    if "error" in a or "error" in b:
        return None, a.get("error") or b.get("error")
    one = max(a["warm"], b["warm"])
    n = max(1, round(slice_s / max(one, 1e-7)))
    sub = 1 if one > BIG else SUB
    most = max(BIG_PAIRS if one > BIG else MIN_PAIRS, min(MORE * pairs, int(ROW_BUDGET / (2 * sub * n * one))))
    ta, tb, ratios = [], [], []

    def pair():
        best = {id(now): math.inf, id(before): math.inf}
        for s in range(sub):
            for w in ((now, before) if (len(ratios) + s) % 2 == 0 else (before, now)):
                best[id(w)] = min(best[id(w)], w.ask(f"time {n}")["t"])
        ta.append(best[id(now)])
        tb.append(best[id(before)])
        ratios.append(ta[-1] / tb[-1])

    while len(ratios) < min(pairs, most):
        pair()
    side, m, noise = verdict(ratios)
    # A noisy row gets more pairs, up to MORE times as many, while it can
    # neither be told level within FLOOR nor slower or faster beyond its noise.
    while noise > FLOOR and len(ratios) < most:
        for _ in range(min(EXTRA, most - len(ratios))):
            pair()
        side, m, noise = verdict(ratios)
    ta.sort()
    tb.sort()
    return {"now": ta[len(ta) // 2], "before": tb[len(tb) // 2], "ratio": m, "noise": noise, "verdict": side,
            "pairs": len(ratios), "calls": n, "first_now": a["first"], "first_before": b["first"],
            "ratios": [round(r, 4) for r in ratios]}, None


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--worker":
        worker()
        return 0
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True, help="the Python of the other build")
    parser.add_argument("--now", default=sys.executable, help="the Python of this build (the one running this)")
    parser.add_argument("--pairs", type=int, default=15, help="pairs of slices a row (fewer for rows of over 50 ms)")
    parser.add_argument("--slice", type=float, default=0.001, help="seconds of calls in a slice (one call at least)")
    parser.add_argument("--core", type=int, help="the core the page rows' workers share")
    parser.add_argument("--only", help="rows whose name holds one of these words (comma-separated)")
    parser.add_argument("--scale", action="store_true", help="only the rows at scale")
    parser.add_argument("--json", help="write every row's figures here")
    args = parser.parse_args()
    before = os.path.abspath(args.before) if os.sep in args.before else args.before
    this = os.path.abspath(args.now) if os.sep in args.now else args.now
    cpus = sorted(os.sched_getaffinity(0))
    core = args.core if args.core is not None else cpus[0]
    words = [w for w in (args.only or "").split(",") if w]
    chosen = lambda names: [n for n in names if not words or any(w in n for w in words)]  # noqa: E731
    figures, failed = {}, {}
    started = time.perf_counter()
    groups = [] if args.scale else [("pages", {core})]
    groups.append(("scale", set(cpus)))
    for group, group_cpus in groups:
        names = chosen(scale_rows()) if group == "scale" else None
        if names == []:
            continue
        now, other = Worker(this, group_cpus), Worker(before, group_cpus)
        try:
            if group == "pages":
                rows = now.ask("pages")
                other_rows = other.ask("pages")
                if "error" in rows or "error" in other_rows:
                    raise RuntimeError(rows.get("error") or other_rows.get("error"))
                names = chosen(rows["rows"])
            for i, name in enumerate(names):
                row, why = duel_row(now, other, name, args.pairs, args.slice)
                if row is None:
                    failed[name] = why
                else:
                    figures[name] = row
                if (i + 1) % 50 == 0:
                    print(f"{group}: {i + 1} of {len(names)} rows", file=sys.stderr)
        finally:
            now.close()
            other.close()
    slower = [n for n, f in figures.items() if f["verdict"] == "slower"]
    faster = sum(f["verdict"] == "faster" for f in figures.values())
    noises = sorted(f["noise"] for f in figures.values())
    print(f"{len(figures)} rows, {len(slower)} slower, {faster} faster, {len(figures) - len(slower) - faster} level "
          f"(median noise {noises[len(noises) // 2] if noises else 0:.1%}; page rows on core {core}, "
          f"{time.perf_counter() - started:.0f} s)")
    for name in sorted(slower, key=lambda n: figures[n]["ratio"], reverse=True):
        f = figures[name]
        print(f"SLOWER {name}: {f['now'] * 1e3:.4f} ms now, {f['before'] * 1e3:.4f} ms before "
              f"({f['ratio']:.2f}x; noise {f['noise']:.1%})")
    for name, why in failed.items():
        print(f"NOT COMPARED {name}: {why}")
    if args.json:
        Path(args.json).write_text(json.dumps({"rows": figures, "failed": failed}, indent=1), encoding="utf-8")
    return 1 if slower else 0


if __name__ == "__main__":
    sys.exit(main())
