"""Every family against the build before: which rows got slower.

Times one row per gallery page (the page built from its request, as
`make demo` builds it) and a few rows at scale (10,000 and 1,000,000 bars, a
700 x 700 heatmap, box plots of 10 x 100,000 values, PCA of 200,000 x 20),
in this build and in another one, in alternating rounds, each build in a
process of its own. A row's figure is its best round (the least disturbed:
on a busy machine the others mostly measure the machine), and it is reported
slower when that exceeds the other build's by more than the noise of the
two: the larger of 5 % and how far either build's second best round lies
from its best. Rows that are only faster or level are counted, not listed.

    .venv/bin/python bench/bench_duel.py --before /path/to/other/.venv/bin/python
    make bench BEFORE=/path/to/other/.venv/bin/python   (runs this first)

`--rounds R` (default 5), `--only WORD[,WORD...]` (rows whose name holds one of them), `--scale`
(only the rows at scale), `--json FILE` (every row's figures). The exit status is 1
when a row is slower.
"""
import argparse
import json
import os
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCRIPTS = HERE.parent / "scripts"
FLOOR = 0.05


def scale_rows():
    """The rows at scale; each one's input is made in the child, outside the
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


def child(names, repeats):
    """Times each named row `repeats` times in this process; prints
    {name: best seconds} as its last line."""
    sys.path.insert(0, str(SCRIPTS))
    import tarnwick
    rows = {}
    if any(not n.startswith(("bars ", "heatmap ", "box ", "pca ")) for n in names):
        import demo
        rows = {f"page {stem}": (builder, json.dumps(request)) for stem, builder, request in demo.request_pages()}
    best = {}
    for name in names:
        builder, request = rows[name] if name in rows else make_scale(name)
        if builder in ("fast:heatmap", "fast:boxplot"):
            call = lambda: tarnwick._tarn_call_fast(builder[5:], "bench", **request)  # noqa: E731
        elif builder == "fast:ml_pca":
            call = lambda: tarnwick._tarn_call_fast("ml_pca", x=request, n_components=2)  # noqa: E731
        else:
            call = lambda: tarnwick._tarn_call(builder, request)  # noqa: E731
        reps = 1 if name == "bars 1,000,000" else repeats
        t = float("inf")
        for _ in range(reps):
            t0 = time.perf_counter()
            call()
            t = min(t, time.perf_counter() - t0)
        best[name] = t
    print(json.dumps(best))


def spread(rounds):
    """How far the second best of sorted round times lies from the best."""
    return (rounds[1] - rounds[0]) / rounds[0] if len(rounds) > 1 and rounds[0] > 0 else 0.0


def run(python, names, repeats):
    out = subprocess.run([python, __file__, "--child", str(repeats), *names], check=True, capture_output=True,
                         text=True, cwd=HERE.parent).stdout
    return json.loads(out.strip().splitlines()[-1])


def page_rows():
    sys.path.insert(0, str(SCRIPTS))
    import demo
    return [f"page {stem}" for stem, _, _ in demo.request_pages()]


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--child":
        child(sys.argv[3:], int(sys.argv[2]))
        return 0
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True, help="the Python of the other build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--repeats", type=int, default=3, help="calls of a row per round; the best counts")
    parser.add_argument("--only", help="rows whose name holds one of these words (comma-separated)")
    parser.add_argument("--scale", action="store_true", help="only the rows at scale")
    parser.add_argument("--json", help="write every row's figures here")
    args = parser.parse_args()
    names = scale_rows() if args.scale else page_rows() + scale_rows()
    if args.only:
        words = [w for w in args.only.split(",") if w]
        names = [n for n in names if any(w in n for w in words)]
    now, before = sys.executable, os.path.abspath(args.before) if os.sep in args.before else args.before
    times = {"now": {n: [] for n in names}, "before": {n: [] for n in names}}
    for r in range(args.rounds):
        # Alternate which build goes first, so a machine growing busier
        # weighs on both alike.
        order = [("now", now), ("before", before)] if r % 2 == 0 else [("before", before), ("now", now)]
        for side, python in order:
            for name, t in run(python, names, args.repeats).items():
                times[side][name].append(t)
        print(f"round {r + 1} of {args.rounds} done", file=sys.stderr)
    slower, faster, level = [], 0, 0
    figures = {}
    for name in names:
        a, b = sorted(times["now"][name]), sorted(times["before"][name])
        ma, mb = a[0], b[0]
        noise = max(FLOOR, spread(a), spread(b))
        figures[name] = {"now": ma, "before": mb, "noise": noise}
        if mb > 0 and ma > mb * (1 + noise):
            slower.append((name, ma, mb, noise))
        elif mb > 0 and ma < mb / (1 + noise):
            faster += 1
        else:
            level += 1
    print(f"{len(names)} rows, {args.rounds} rounds: {len(slower)} slower, {faster} faster, {level} level "
          f"(within the noise)")
    for name, ma, mb, noise in sorted(slower, key=lambda s: s[1] / s[2], reverse=True):
        print(f"SLOWER {name}: {ma * 1e3:.3f} ms now, {mb * 1e3:.3f} ms before ({ma / mb:.2f}x; noise {noise:.0%})")
    if args.json:
        Path(args.json).write_text(json.dumps(figures, indent=1), encoding="utf-8")
    return 1 if slower else 0


if __name__ == "__main__":
    sys.exit(main())
