"""3D scatter page speed: tarnwick against Plotly, in one run, with the page
sizes beside the times, and the first drawn frame in headless Chromium.

tarnwick is called through `_tarn_call("build_scatter3d_chart", ...)` with the
request text made before timing; Plotly as `go.Scatter3d(mode="markers")` with
`to_html(include_plotlyjs=False)` on the same NumPy arrays. Each timing is the
best of a few repeats. The first frame is the time from navigation to the end
of the viewer's first drawing, with and without WebGL (Chromium at
/usr/bin/chromium through Playwright; skipped when either is missing). Needs
the bench extras (plotly).
"""
import json
import os
import sys
import tempfile
from pathlib import Path

import numpy as np

try:
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

SIZES = (10_000, 200_000)
CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")


def arrays(n):
    rng = np.random.default_rng(n)
    x, y = rng.normal(size=n), rng.normal(size=n)
    return x, y, x * y + rng.normal(scale=0.3, size=n)


def first_frame_ms(html, flags):
    """Milliseconds from navigation start to the end of the page script (which draws the first frame)."""
    try:
        from playwright.sync_api import sync_playwright
    except ImportError:
        return None
    if not os.access(CHROMIUM, os.X_OK):
        return None
    with tempfile.TemporaryDirectory() as tmp, sync_playwright() as pw:
        path = Path(tmp) / "page.html"
        path.write_text(html.replace("})();</script></body>", "window.__drawn=performance.now();})();</script></body>"),
                        encoding="utf-8")
        browser = pw.chromium.launch(executable_path=CHROMIUM, headless=True, args=["--no-sandbox", *flags])
        page = browser.new_page(viewport={"width": 1000, "height": 700})
        best = float("inf")
        for _ in range(3):
            page.goto(path.as_uri())
            best = min(best, page.evaluate("() => window.__drawn"))
        browser.close()
        return best


def main():
    if MISSING is not None:
        print(f"bench_3d_scatter: needs plotly ({MISSING})", file=sys.stderr)
        return 1
    print(f"{'points':>8} {'tarnwick ms':>12} {'plotly ms':>10} {'speed-up':>9} {'tarnwick KB':>12} {'plotly KB':>10}")
    pages = {}
    for n in SIZES:
        x, y, z = arrays(n)
        request = json.dumps({"x": x.tolist(), "y": y.tolist(), "z": z.tolist(), "title": "bench"})
        repeats = 5 if n <= 10_000 else 3
        ours = best_of(lambda: tarnwick._tarn_call("build_scatter3d_chart", request), repeats)
        theirs = best_of(lambda: go.Figure(go.Scatter3d(x=x, y=y, z=z, mode="markers")).to_html(
            include_plotlyjs=False), repeats)
        page = tarnwick._tarn_call("build_scatter3d_chart", request)
        their_page = go.Figure(go.Scatter3d(x=x, y=y, z=z, mode="markers")).to_html(include_plotlyjs=False)
        pages[n] = page
        print(f"{n:>8} {ours * 1e3:>12.2f} {theirs * 1e3:>10.2f} {theirs / ours:>8.1f}x "
              f"{len(page.encode()) / 1024:>12.0f} {len(their_page.encode()) / 1024:>10.0f}")
    for label, flags in (("WebGL", ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]),
                         ("no WebGL", ["--disable-webgl"])):
        ms = first_frame_ms(pages[10_000], flags)
        print(f"first frame, 10,000 points, {label}: " + ("skipped (no Chromium)" if ms is None else f"{ms:.0f} ms"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
