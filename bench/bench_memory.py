"""Bar page memory and cost per bar at 10,000, 100,000 and 1,000,000 bars.

Each size and call runs in a fresh child process, so one size's heap never
serves the next:
  call  `_tarn_call("build_bar", text)`, the JSON text made before the call;
  fast  `_tarn_call_fast("bar", "bench", labels=..., values=...)` with a list
        of labels and a NumPy array of values (the compact page at these
        sizes);
  wide  the call route with accented names ("ítem 0", ...): a page that is
        not ASCII, whose `str` is decoded from the text the page was written
        in.

The child reads its resident set before the call and the high-water mark of
the call (Linux: the mark is reset through /proc/self/clear_refs, then read
from /proc/self/status VmHWM), so the peak counts only what the call itself
holds at its busiest, the finished page included. It then times the call, best
of a few repeats. Reported per size: page size (of its `str`: a character a
byte here), time per bar (and its ratio to the first size's), the peak, the
peak over the page in kilobytes and peak / page.

With `--before DIR` the same run also measures the module found in DIR (an
earlier build, installed there with `pip install --target DIR .`), each child
of it right before the matching child of the installed module, so both see the
same machine.

    python bench/bench_memory.py [--sizes 10000,100000,1000000] [--repeats R] [--before DIR]
"""

import argparse
import json
import os
import sys

import _timing  # noqa: E402
from _timing import best_of


def data(n, route):
    import numpy as np

    rng = np.random.default_rng(n)
    labels = [f"\u00edtem {i}" if route == "wide" else f"item {i}" for i in range(n)]
    values = np.round(rng.uniform(0, 1000, n), 3)
    return labels, values


def status_kib(field):
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} in /proc/self/status")


def reset_high_water_mark():
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")


def child(route, n, repeats):
    import tarnwick

    labels, values = data(n, route)
    if route in ("call", "wide"):
        text = json.dumps({"title": "bench", "labels": labels, "values": values.tolist()})

        def run():
            return tarnwick._tarn_call("build_bar", text)

    else:

        def run():
            return tarnwick._tarn_call_fast("bar", "bench", labels=labels, values=values)

    # Library start-up (registries, page script) is not part of a page's cost.
    tarnwick._tarn_call("build_bar", json.dumps({"labels": ["a"], "values": [1]}))

    reset_high_water_mark()
    before = status_kib("VmRSS")
    page = run()
    peak = status_kib("VmHWM") - before
    page_bytes = len(page)
    # The SVG page writes one `data-idx` rectangle per bar; above 500 bars the
    # fast call answers the compact page, one `class="bar"` rectangle per bar.
    bars = page.count('<rect data-idx="') + page.count('<rect class="bar"')
    del page
    seconds = best_of(run, repeats)
    print(json.dumps({"page_bytes": page_bytes, "bars": bars, "peak_bytes": peak * 1024, "seconds": seconds}))


def run_child(route, n, repeats, module_dir=None):
    return _timing.run_child(__file__, ["--child", route, str(n), "--repeats", str(repeats)], module_dir)


def print_table(name, rows):
    print(name)
    print(
        f"{'route':>5} {'bars':>9} {'page MB':>9} {'ms':>9} {'ns/bar':>8} {'vs first':>9} {'peak MB':>9}"
        f" {'over kB':>9} {'peak/page':>10}"
    )
    first = {}
    for route, n, r in rows:
        per_bar = r["seconds"] / n
        first.setdefault(route, per_bar)
        print(
            f"{route:>5} {n:>9} {r['page_bytes'] / 1e6:>9.1f} {r['seconds'] * 1e3:>9.1f} {per_bar * 1e9:>8.0f}"
            f" {per_bar / first[route]:>9.2f} {r['peak_bytes'] / 1e6:>9.1f}"
            f" {(r['peak_bytes'] - r['page_bytes']) / 1e3:>9.0f} {r['peak_bytes'] / r['page_bytes']:>10.2f}"
        )


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sizes", default="10000,100000,1000000")
    ap.add_argument("--repeats", type=int, default=0, help="timed repeats per size (default: by size)")
    ap.add_argument("--before", metavar="DIR", help="also measure the module installed in DIR")
    ap.add_argument("--child", nargs=2, metavar=("ROUTE", "BARS"), help=argparse.SUPPRESS)
    args = ap.parse_args()

    if args.child:
        child(args.child[0], int(args.child[1]), max(args.repeats, 1))
        return 0

    sizes = [int(s) for s in args.sizes.split(",")]
    builds = ([("before", args.before)] if args.before else []) + [("installed", None)]
    rows = {name: [] for name, _ in builds}
    for route in ("call", "fast", "wide"):
        for n in sizes:
            repeats = args.repeats or max(3, min(20, 1_000_000 // n))
            for name, module_dir in builds:
                r = run_child(route, n, repeats, module_dir)
                assert r["bars"] == n, f"{r['bars']} bars on a page of {n}"
                rows[name].append((route, n, r))
    for name, module_dir in builds:
        print_table(f"{name}{f' ({module_dir})' if module_dir else ''}:", rows[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
