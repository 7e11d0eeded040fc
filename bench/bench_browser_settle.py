"""How long large SVG pages take to settle in a browser, beside Plotly's page.

A page is settled when it has loaded and every CSS animation of its document
has ended: what a person waits for before the chart stands still and answers
the mouse. Each page is opened in a fresh tab of headless Chromium (Debian's
`chromium`, through Playwright, as the browser tests run it); the figure is
the median over a few loads of the time from the start of navigation to the
later of the load event's end and the last `animationend`, read from the
page's own clock. The page counts its animations' start and end events
itself: asking the browser for its running animations (`getAnimations()`)
over tens of thousands of marks would itself slow the page down.

  heatmap      a 100 x 100 heatmap (10,000 cells), as the builder draws it;
  correlogram  the 200 x 200 correlogram "heatmap" with its values written in
               the cells (40,000 cells);
  no entrance  each of them with the marks' entrance animation turned off by
               `chart.inject_css("svg [data-idx]{animation:none!important}")`;
  plotly       Plotly's heatmap of the same values (plotly.js inline, values
               as a `texttemplate` for the correlogram).

    python bench/bench_browser_settle.py [--runs N]
"""
import argparse
import os
import shutil
import statistics
import tempfile
import time
from pathlib import Path

import numpy as np

NO_ENTRANCE = "svg [data-idx]{animation:none!important}"
# Counts the document's animations as they start and end, with the time of the last end.
COUNTER = """window.__settle = {started: 0, ended: 0, last: 0};
for (const [kind, key] of [['animationstart', 'started'], ['animationend', 'ended'], ['animationcancel', 'ended']])
    document.addEventListener(kind, () => { window.__settle[key]++; window.__settle.last = performance.now(); }, true);"""
STATE = """() => [document.readyState === 'complete' ? performance.getEntriesByType('navigation')[0].loadEventEnd : 0,
    window.__settle.started, window.__settle.ended, window.__settle.last]"""
# Quiet time after which a page whose started animations have all ended counts
# as settled: longer than any entrance delay, so no animation is still to start.
QUIET = 2.0


def heatmap_values():
    n = 100
    rng = np.random.default_rng(n)
    return [f"r{i}" for i in range(n)], [f"c{i}" for i in range(n)], rng.random((n, n)).round(3)


def correlogram_values():
    n = 200
    rng = np.random.default_rng(n)
    x = rng.normal(size=(300, n))
    x[:, 1::2] += x[:, ::2][:, : x[:, 1::2].shape[1]]
    return [f"v{i}" for i in range(n)], np.corrcoef(x.T)


def pages():
    import tarnwick

    rows, cols, z = heatmap_values()
    heat = tarnwick.Chart(tarnwick._tarn_call_fast("heatmap", "bench", labels=rows, col_labels=cols,
                                                   matrix=z.tolist()))
    labels, r = correlogram_values()
    corr = tarnwick.Chart(tarnwick._tarn_call_fast("correlogram", "bench", labels=labels, matrix=r,
                                                   variant="heatmap", show_values=True))
    out = {
        "heatmap 100 x 100": str(heat),
        "heatmap 100 x 100, no entrance": str(heat.inject_css(NO_ENTRANCE)),
        "correlogram 200 x 200": str(corr),
        "correlogram 200 x 200, no entrance": str(corr.inject_css(NO_ENTRANCE)),
    }
    try:
        import plotly.graph_objects as go
    except ImportError:
        return out
    out["plotly heatmap 100 x 100"] = go.Figure(go.Heatmap(z=z, x=cols, y=rows)).to_html(include_plotlyjs=True)
    out["plotly heatmap 200 x 200, values"] = go.Figure(go.Heatmap(z=r, texttemplate="%{z:.2f}")).to_html(
        include_plotlyjs=True)
    return out


def settle_time(context, path):
    tab = context.new_page()
    tab.add_init_script(COUNTER)
    tab.goto(path.as_uri(), wait_until="load", timeout=0)
    seen, since = None, time.monotonic()
    while True:
        loaded, started, ended, last = tab.evaluate(STATE)
        if (loaded, started, ended) != seen:
            seen, since = (loaded, started, ended), time.monotonic()
        elif loaded and started == ended and time.monotonic() - since > QUIET:
            break
        time.sleep(0.25)
    tab.close()
    return max(loaded, last) / 1000


def marks(html):
    return html.count("data-idx=")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    chromium = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")
    if not os.access(chromium, os.X_OK):
        chromium = shutil.which("chromium")
    if chromium is None:
        print("browser settle: needs Chromium (Debian package 'chromium')")
        return
    from playwright.sync_api import sync_playwright

    with tempfile.TemporaryDirectory() as tmp, sync_playwright() as pw:
        browser = pw.chromium.launch(executable_path=chromium, headless=True,
                                     args=["--no-sandbox", "--disable-gpu", "--disable-background-networking"])
        context = browser.new_context(viewport={"width": 1280, "height": 800})
        print(f"Settle time in headless Chromium {browser.version}, median of {args.runs} loads")
        print(f"{'page':38} {'marks':>7} {'MB':>6} {'settled (s)':>12}")
        for name, html in pages().items():
            path = Path(tmp) / "page.html"
            path.write_text(html, encoding="utf-8")
            settled = statistics.median(settle_time(context, path) for _ in range(args.runs))
            print(f"{name:38} {marks(html):7} {len(html.encode()) / 1e6:6.1f} {settled:12.2f}", flush=True)
        browser.close()


if __name__ == "__main__":
    main()
