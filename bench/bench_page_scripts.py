"""What the layout methods' page scripts cost a large page in a browser, and
what a chain of them costs a small page in Python, in one run.

Large pages, each as built and after each layout method of the layout sweep
(`scripts/layout_sweep/plan.py`, one method at a time, with the sweep's
arguments):

  bars 10,000        10,000 bars through `_tarn_call_fast("bar")` (the
                     compact page);
  scatter 5,000      5,000 points through `_tarn_call_fast("scatter")`;
  heatmap 100 x 100  a 100 x 100 heatmap (10,000 cells).

Each page is opened in a fresh tab of headless Chromium (Debian's `chromium`,
through Playwright) and timed from the start of navigation on the page's own
clock until it answers (a trivial script call comes back within 50 ms eight
times in a row, as in `bench_browser_settle.py`): a method's script that lays
the page out again delays that. The figure is the median over a few loads,
with the page's size in bytes.

The small page, a three-bar page: the layout chain `margin(40).bar_gap(0.5)
.flip().legend("right").subtitle(...).title(...)` and the twenty appearance
methods of `bench_methods.py`, each timed from Python up to the finished page
text (the best of many repeats) and divided by its calls, with the bytes of
the page after it; and the bytes of the page after twenty `title()` calls.

With `--before DIR` (a folder holding another build's extension module, or
another environment's `python`) the same is measured for that build in a
fresh interpreter right before this one's, so both columns come from one run
on the same machine. The machine's load average is printed before and after.

    python bench/bench_page_scripts.py [--before DIR|PYTHON] [--runs N] [--methods margin,flip,...]
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

import numpy as np

import _timing
from bench_browser_settle import answer_time, heatmap_values, load_average
from bench_methods import chain as appearance_chain

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "scripts"))
from layout_sweep.plan import METHODS  # noqa: E402

REPEATS = 400


def layout_chain(c):
    return c.margin(40).bar_gap(0.5).flip().legend("right").subtitle("Weekly figures").title("Crates sold")


# The chains timed on the small page, with their number of calls.
CHAINS = {"layout": (layout_chain, 6), "appearance": (appearance_chain, 20)}


def large_pages():
    """{name: page as built} for the three large pages."""
    import tarnwick
    rng = np.random.default_rng(10_000)
    bars = tarnwick._tarn_call_fast("bar", "bench", labels=[f"day {i}" for i in range(10_000)],
                                    values=rng.random(10_000) * 100)
    x, y = rng.normal(size=5000), rng.normal(size=5000)
    scatter = tarnwick._tarn_call_fast("scatter", "bench", x=x, values=y)
    rows, cols, z = heatmap_values(100)
    heatmap = tarnwick._tarn_call_fast("heatmap", "bench", labels=rows, col_labels=cols, matrix=z.tolist())
    return {"bars 10,000": bars, "scatter 5,000": scatter, "heatmap 100 x 100": heatmap}


def small_chains():
    """Per chain on a three-bar page: the time per call in ms (up to the
    finished page text) and the bytes of the page after it, with the bytes of
    the page as built and after twenty `title()` calls."""
    import tarnwick
    request = {"labels": ["north", "south", "east"], "values": [12.0, 30.0, 21.0]}
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))
    out = {"built": len(str(chart).encode())}
    for name, (chain, calls) in CHAINS.items():
        try:
            out[name] = {"ms": _timing.best_of(lambda: str(chain(chart)), REPEATS) * 1e3, "calls": calls,
                         "bytes": len(str(chain(chart)).encode())}
        except Exception:  # a method this build does not have
            out[name] = None
    titled = chart
    for i in range(20):
        titled = titled.title(f"Crates sold, take {i}")
    out["twenty_titles"] = len(str(titled).encode())
    return out


def measure(runs, methods):
    """Every figure of this build, as one JSON-ready record."""
    import tarnwick
    from playwright.sync_api import sync_playwright
    chromium = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")
    if not os.access(chromium, os.X_OK):
        chromium = shutil.which("chromium")
    out = {"chains": small_chains(), "pages": {}}
    with tempfile.TemporaryDirectory() as tmp, sync_playwright() as pw:
        browser = pw.chromium.launch(executable_path=chromium, headless=True,
                                     args=["--no-sandbox", "--disable-gpu", "--disable-background-networking"])
        context = browser.new_context(viewport={"width": 1400, "height": 1000})
        path = Path(tmp) / "page.html"

        def answers(html):
            path.write_text(html, encoding="utf-8")
            times = []
            for _ in range(runs):
                tab = context.new_page()
                tab.goto(path.as_uri(), wait_until="commit", timeout=0)
                times.append(answer_time(tab) / 1000)
                tab.close()
            return statistics.median(times)

        for name, built in large_pages().items():
            rows = {"as built": (answers(built), len(built.encode()))}
            for m in methods:
                try:
                    after = str(METHODS[m](tarnwick.Chart(built)))
                except Exception:  # a method this build does not have
                    rows[m] = None
                    continue
                rows[m] = (answers(after), len(after.encode())) if after != built else "same"
            out["pages"][name] = rows
        browser.close()
    return out


def cell(row):
    if row is None:
        return f"{'-':>10} {'-':>6}"
    if row == "same":
        return f"{'same':>10} {'':>6}"
    return f"{row[0]:10.2f} {row[1] / 1e6:6.2f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--before", metavar="DIR", help="also measure the module found in DIR (or installed for the "
                                                    "interpreter DIR names), right before this one")
    ap.add_argument("--runs", type=int, default=3, help="loads of each page, default 3")
    ap.add_argument("--methods", default=",".join(METHODS), help="comma-separated layout methods of the sweep")
    ap.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    methods = [m for m in args.methods.split(",") if m]
    unknown = [m for m in methods if m not in METHODS]
    if unknown:
        ap.error(f"unknown methods: {', '.join(unknown)}")
    if args.child:
        print(json.dumps(measure(args.runs, methods)))
        return
    if shutil.which("chromium") is None and not os.access(os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium"),
                                                          os.X_OK):
        print("page scripts: needs Chromium (Debian package 'chromium')")
        return
    child = ["--child", "--runs", str(args.runs), "--methods", ",".join(methods)]
    print(f"load average {load_average()} (1, 5, 15 min); median of {args.runs} loads in headless Chromium")
    before = _timing.run_child(__file__, child, args.before) if args.before else None
    now = _timing.run_child(__file__, child)
    sides = ([("before", before)] if before else []) + [("now", now)]

    print("\non a three-bar page: the layout chain margin.bar_gap.flip.legend.subtitle.title, the twenty "
          "appearance methods of bench_methods.py, twenty title() calls")
    print(f"{'':8} {'built':>7} {'layout':>24} {'appearance':>24} {'20 titles':>10}")
    print(f"{'':8} {'KB':>7}" + f" {'ms':>7} {'ms/call':>8} {'KB':>7}" * 2 + f" {'KB':>10}")
    for side, figures in sides:
        c = figures["chains"]
        row = f"{side:8} {c['built'] / 1e3:7.1f}"
        for name in CHAINS:
            got = c.get(name)
            row += f" {'-':>7} {'-':>8} {'-':>7}" if got is None else \
                f" {got['ms']:7.3f} {got['ms'] / got['calls']:8.4f} {got['bytes'] / 1e3:7.1f}"
        print(row + f" {c['twenty_titles'] / 1e3:10.1f}")

    for name in now["pages"]:
        print(f"\n{name}:")
        print(f"{'method':18}" + "".join(f" {side + ' (s)':>10} {'MB':>6}" for side, _ in sides))
        for m in now["pages"][name]:
            print(f"{m:18}" + "".join(" " + cell(figures["pages"].get(name, {}).get(m)) for _, figures in sides))
    print(f"\nload average {load_average()}")


if __name__ == "__main__":
    main()
