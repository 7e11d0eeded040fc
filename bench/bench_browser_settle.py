"""How soon large SVG pages answer and settle in a browser, beside their still
twins and Plotly's page, in one run.

Each page is opened in a fresh tab of headless Chromium (Debian's `chromium`,
through Playwright, as the browser tests run it) and timed twice in the same
load, from the start of navigation on the page's own clock:

  answers  when the loaded page answers a trivial script call within 50 ms
           eight times in a row (the time of the first of the eight): from
           then on the tab takes a click or a key at once;
  settled  the later of the load event's end and the last `animationend`:
           what a person waits for before the chart stands still. The page
           counts its animations' start and end events itself: asking the
           browser for its running animations (`getAnimations()`) over tens of
           thousands of marks would itself slow the page down.

The figure is the median over a few loads. The pages, each beside its twins:

  scatter 3,000        3,000 points through `_tarn_call_fast("scatter")`, the
                       SVG page just under the canvas threshold;
  heatmap 50 x 50      a 50 x 50 heatmap (2,500 cells), as the builder draws it;
  heatmap 100 x 100    a 100 x 100 heatmap (10,000 cells);
  heatmap 200 x 200    a 200 x 200 heatmap (40,000 cells);
  correlogram 200 x 200  the correlogram "heatmap" with its values written in
                       the cells (40,000 cells);
  canvas scatter 1,000,000  a million points on the canvas scatter page (no
                       still twin, no Plotly page), and the same page with
                       `scatter_regression().correlation_badge()`;
  still twin           the same page with every mark's animation turned off by
                       `chart.inject_css("svg [data-idx]{animation:none!important}")`;
  Plotly               Plotly's page of the same data (plotly.js inline): a
                       `go.Scatter` of markers, a `go.Heatmap`, and for the
                       correlogram a heatmap with its values as a `texttemplate`.

Beside them, `drawn` is the time from the data to a drawn chart: the time to
build the page from the data (tarnwick's call, Plotly's `go.Figure(...)`
written by `to_html`), best of three, plus the time until the page answers.

The machine's load average is printed before and after the run: on a shared
machine the figures move with it.

    python bench/bench_browser_settle.py [--runs N] [--only NAME ...]
"""
import argparse
import os
import shutil
import statistics
import tempfile
import time
from pathlib import Path

import numpy as np

STILL = "svg [data-idx]{animation:none!important}"
# Counts the document's animations as they start and end, with the time of the last end.
COUNTER = """window.__settle = {started: 0, ended: 0, last: 0};
for (const [kind, key] of [['animationstart', 'started'], ['animationend', 'ended'], ['animationcancel', 'ended']])
    document.addEventListener(kind, () => { window.__settle[key]++; window.__settle.last = performance.now(); }, true);"""
STATE = """() => [document.readyState === 'complete' ? performance.getEntriesByType('navigation')[0].loadEventEnd : 0,
    window.__settle.started, window.__settle.ended, window.__settle.last]"""
# Quiet time after which a page whose started animations have all ended counts
# as settled: longer than any entrance delay, so no animation is still to start.
QUIET = 2.0
# A page answers when this many script calls in a row come back within PROMPT seconds.
ANSWERS_IN_A_ROW = 8
PROMPT = 0.05


def scatter_values():
    rng = np.random.default_rng(3000)
    return rng.normal(size=3000), rng.normal(size=3000)


def heatmap_values(n):
    rng = np.random.default_rng(n)
    return [f"r{i}" for i in range(n)], [f"c{i}" for i in range(n)], rng.random((n, n)).round(3)


def correlogram_values():
    n = 200
    rng = np.random.default_rng(n)
    x = rng.normal(size=(300, n))
    x[:, 1::2] += x[:, ::2][:, : x[:, 1::2].shape[1]]
    return [f"v{i}" for i in range(n)], np.corrcoef(x.T)


def built_in(make):
    """The page `make` writes and the best of three times to write it, in seconds."""
    best, page = float("inf"), None
    for _ in range(3):
        start = time.perf_counter()
        page = make()
        best = min(best, time.perf_counter() - start)
    return page, best


def canvas_scatter_values():
    rng = np.random.default_rng(7)
    x = rng.normal(size=1_000_000)
    return x, 0.6 * x + rng.normal(scale=0.5, size=x.size)


def pages():
    """{page name: a function that builds ((built, seconds), (still twin, seconds),
    (Plotly's page, seconds) or None)}."""
    import tarnwick

    try:
        import plotly.graph_objects as go
    except ImportError:
        go = None

    def row(make, trace):
        def variants():
            page, seconds = built_in(lambda: str(make()))
            twin = built_in(lambda: str(make().inject_css(STILL)))
            theirs = None if go is None else built_in(lambda: go.Figure(trace()).to_html(include_plotlyjs=True))
            return (page, seconds), twin, theirs
        return variants

    out = {}
    x, y = scatter_values()
    out["scatter 3,000"] = row(
        lambda: tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "bench", x=x, values=y)),
        lambda: go.Scatter(x=x, y=y, mode="markers"))
    for n in (50, 100, 200):
        rows, cols, z = heatmap_values(n)
        out[f"heatmap {n} x {n}"] = row(
            lambda rows=rows, cols=cols, z=z: tarnwick.Chart(tarnwick._tarn_call_fast(
                "heatmap", "bench", labels=rows, col_labels=cols, matrix=z.tolist())),
            lambda rows=rows, cols=cols, z=z: go.Heatmap(z=z, x=cols, y=rows))
    # The canvas scatter of a million points as built, and with the fitted
    # line and the correlation badge, which read the sums the page carries.
    cx, cy = canvas_scatter_values()
    out["canvas scatter 1,000,000"] = lambda: (
        built_in(lambda: tarnwick._tarn_call_fast("scatter", "bench", x=cx, values=cy)), None, None)
    out["canvas scatter 1M + fit"] = lambda: (
        built_in(lambda: str(tarnwick.Chart(tarnwick._tarn_call_fast("scatter", "bench", x=cx, values=cy))
                             .scatter_regression().correlation_badge())), None, None)
    labels, r = correlogram_values()
    out["correlogram 200 x 200"] = row(
        lambda: tarnwick.Chart(tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r,
                                                        variant="heatmap", show_values=True)),
        lambda: go.Heatmap(z=r, texttemplate="%{z:.2f}"))
    return out


def answer_time(tab):
    """The page clock when the loaded page began answering promptly, in ms.
    Calls made while the document still loads do not count: the parser
    yields between its chunks, and the marks' animations start after it."""
    streak, first = 0, 0.0
    while streak < ANSWERS_IN_A_ROW:
        asked = time.perf_counter()
        loaded, now = tab.evaluate("() => [document.readyState === 'complete', performance.now()]")
        if loaded and time.perf_counter() - asked <= PROMPT:
            first = now if streak == 0 else first
            streak += 1
        else:
            streak = 0
    return first


def settle_time(tab):
    """The page clock when the page had loaded and its last animation ended, in ms."""
    seen, since = None, time.monotonic()
    while True:
        loaded, started, ended, last = tab.evaluate(STATE)
        if (loaded, started, ended) != seen:
            seen, since = (loaded, started, ended), time.monotonic()
        elif loaded and started == ended and time.monotonic() - since > QUIET:
            return max(loaded, last)
        time.sleep(0.25)


def timings(context, path):
    """(answers, settled) in seconds for one load of the page."""
    tab = context.new_page()
    tab.add_init_script(COUNTER)
    tab.goto(path.as_uri(), wait_until="commit", timeout=0)
    answered = answer_time(tab)
    settled = settle_time(tab)
    tab.close()
    return answered / 1000, settled / 1000


def median_timings(context, path, html, runs):
    path.write_text(html, encoding="utf-8")
    loads = [timings(context, path) for _ in range(runs)]
    return statistics.median(t[0] for t in loads), statistics.median(t[1] for t in loads)


def marks(html):
    return html.count("data-idx=")


def load_average():
    return " ".join(f"{v:.1f}" for v in os.getloadavg())


def chromium_path():
    """Debian's Chromium, or the one `TARNWICK_CHROMIUM` names; None without one."""
    chromium = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")
    return chromium if os.access(chromium, os.X_OK) else shutil.which("chromium")


def launch(pw, chromium):
    """Headless Chromium as every page here is timed in."""
    return pw.chromium.launch(executable_path=chromium, headless=True,
                              args=["--no-sandbox", "--disable-gpu", "--disable-background-networking"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", nargs="*", metavar="NAME",
                        help="time only the pages whose name starts with one of these (e.g. heatmap correlogram)")
    args = parser.parse_args()
    chromium = chromium_path()
    if chromium is None:
        print("browser settle: needs Chromium (Debian package 'chromium')")
        return
    from playwright.sync_api import sync_playwright

    with tempfile.TemporaryDirectory() as tmp, sync_playwright() as pw:
        browser = launch(pw, chromium)
        context = browser.new_context(viewport={"width": 1280, "height": 800})
        print(f"Headless Chromium {browser.version}, median of {args.runs} loads; "
              f"load average {load_average()} (1, 5, 15 min)")
        print(f"{'':24} {'':>6} {'':>5} {'as built (s)':>24} {'still twin (s)':>24} {'Plotly (s)':>24}")
        print(f"{'page':24} {'marks':>6} {'MB':>5}" + f" {'answers':>8} {'settled':>7} {'drawn':>7}" * 3)
        path = Path(tmp) / "page.html"
        for name, make in pages().items():
            if args.only and not any(name.startswith(o) for o in args.only):
                continue
            variants = make()
            cells = []
            for variant in variants:
                if variant is None:
                    cells.append(f" {'-':>8} {'-':>7} {'-':>7}")
                    continue
                html, seconds = variant
                answered, settled = median_timings(context, path, html, args.runs)
                cells.append(f" {answered:8.2f} {settled:7.2f} {seconds + answered:7.2f}")
            built = variants[0][0]
            print(f"{name:24} {marks(built):6} {len(built.encode()) / 1e6:5.1f}" + "".join(cells), flush=True)
        browser.close()
    print(f"load average {load_average()}")


if __name__ == "__main__":
    main()
