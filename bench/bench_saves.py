"""Saves to the stores and to a caller's paths, in one run.

Every figure is the median of a few rounds in a child process of its own,
with HOME in a scratch folder; with `--before DIR` the module found in DIR
(an earlier build, `pip install --target DIR .`, or a folder holding its
extension module) is measured too, each child right before the matching
child of the installed module, so both see the same machine. Alternating
rounds (`--rounds`) show how much the machine's load moves the figures.

  canvas     1,000 `canvas_save_named` of a small dashboard, half of them
             under a name in a folder ("team/q3"), then 1,000
             `canvas_load_named`; and `Canvas.save` 1,000 times.
  chart      `Chart.save` and `Chart.save_svg` of a page of 100,000 bars
             (about 8 MB), to a new file and over the last one.
  csv        `TarnDFrame.to_csv` of 1,000,000 rows of three columns.
  alias      `_alias_save` 1,000 times to the default alias file.

    python bench/bench_saves.py [--before DIR|PYTHON] [--runs N] [--rounds N] [--only NAME,...]
"""
import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _timing  # noqa: E402


def median_of(fn, runs):
    fn()  # warm
    return _timing.median_of(fn, runs)


def canvas(runs, folder):
    import tarnwick

    cv = tarnwick.Canvas(640, 480)
    for i in range(20):
        cv.circle(10 + i, 20, 5, name=f"dot{i}")

    def saves():
        for k in range(1000):
            tarnwick.canvas_save_named(cv, "team/q3" if k % 2 else "q3")

    def loads():
        for k in range(1000):
            tarnwick.canvas_load_named("team/q3" if k % 2 else "q3")

    path = os.path.join(folder, "given.json")
    return {"1,000 named saves": median_of(saves, runs), "1,000 named loads": median_of(loads, runs),
            "1,000 Canvas.save": median_of(lambda: [cv.save(path) for _ in range(1000)], runs)}


def chart(runs, folder):
    import tarnwick

    n = 100_000
    page = tarnwick._tarn_call_fast("bar", "bench", labels=[f"item {i}" for i in range(n)],
                                    values=[float(i % 997) for i in range(n)])
    c = tarnwick.Chart(page)
    html, svg = os.path.join(folder, "page.html"), os.path.join(folder, "page.svg")

    def fresh(call, path):
        def once():
            if os.path.exists(path):
                os.unlink(path)
            call(path)
        return once

    return {f"Chart.save {len(c) / 1e6:.0f} MB, new file": median_of(fresh(c.save, html), runs),
            "Chart.save over the last": median_of(lambda: c.save(html), runs),
            "Chart.save_svg over the last": median_of(lambda: c.save_svg(svg), runs)}


def csv(runs, folder):
    import numpy as np
    import tarnwick

    n = 1_000_000
    rng = np.random.default_rng(1)
    frame = tarnwick.TarnDFrame({"a": rng.uniform(0, 1, n).tolist(), "b": list(range(n)),
                                 "c": [f"k{i % 100}" for i in range(n)]})
    path = os.path.join(folder, "frame.csv")
    return {"to_csv 1,000,000 rows": median_of(lambda: frame.to_csv(path), runs)}


def alias(runs, folder):
    import tarnwick

    for i in range(50):
        tarnwick._alias_add(f"build_{i}", f"a{i}")
    return {"1,000 _alias_save": median_of(lambda: [tarnwick._alias_save() for _ in range(1000)], runs)}


MEASUREMENTS = {"canvas": canvas, "chart": chart, "csv": csv, "alias": alias}


def child(name, runs):
    folder = tempfile.mkdtemp(prefix="tw_bench_saves_")
    try:
        os.environ["HOME"] = folder
        os.environ.pop("USERPROFILE", None)
        print(json.dumps(MEASUREMENTS[name](runs, folder)))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run_child(name, runs, before):
    return _timing.run_child(__file__, ["--child", name, "--runs", str(runs)], before)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", metavar="DIR", help="also measure the module found in DIR (or installed for the "
                                                     "interpreter DIR names)")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--only", help="comma-separated measurements (default: all)")
    ap.add_argument("--child", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child:
        child(args.child, args.runs)
        return 0

    names = args.only.split(",") if args.only else list(MEASUREMENTS)
    print(f"  {'':<8} {'':<34} {'before':>10} {'now':>10}")
    for name in names:
        for _ in range(args.rounds):
            before = run_child(name, args.runs, args.before) if args.before else {}
            now = run_child(name, args.runs, None)
            for key, seconds in now.items():
                b = f"{before[key] * 1e3:10.1f}" if key in before else ""
                print(f"  {name:<8} {key:<34} {b:>10} {seconds * 1e3:10.1f} ms", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
