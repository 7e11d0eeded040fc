"""How soon the deluxe parallel-coordinates page answers and settles in a
browser, with its marks' filter painted once on their group (as built) beside
the same page painting it on every line and dot (as it was), in one run; and
its exports.

The page of the gallery (3 rows of 4 axes) and the same page with 50 and 200
random rows, each opened in a fresh tab of headless Chromium (Debian's
`chromium`, through Playwright) and timed from the start of navigation on the
page's own clock, as `bench_browser_settle.py` times its pages:

  answers  when the loaded page answers a trivial script call within 50 ms
           eight times in a row;
  settled  the later of the load event's end and the last `animationend`.

  as built   the theme's mark filter on the group of all lines and dots;
  per mark   the same page with a style that lays the filter on each line
             and dot instead and none on the group, as the page was drawn
             before.

Then `save_svg` and `export_png` (scale 2) of each page, which need no
browser. Figures are medians over `--runs` loads or exports, in seconds.

    python bench/bench_deluxe_settle.py [--runs N] [--rows 3,50,200]
"""
import argparse
import json
import os
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _timing  # noqa: E402
from bench_browser_settle import chromium_path, launch, load_average, timings  # noqa: E402

AXES = ["Speed", "Power", "Range", "Cost"]
GALLERY = [[80, 65, 70, 40], [60, 80, 55, 60], [40, 70, 90, 75]]
SHADOW = "saturate(1.3) brightness(1.05) drop-shadow(0 0 8px rgba(0,200,255,0.5))"


def deluxe_page(rows):
    import random

    import tarnwick
    if rows == 3:
        series = GALLERY
    else:
        rng = random.Random(rows)
        series = [[round(rng.uniform(0, 100), 1) for _ in AXES] for _ in range(rows)]
    request = {"title": "Cars, deluxe theme", "theme": "deluxe", "axes": AXES, "series": series,
               "series_names": [f"car {i}" for i in range(rows)]}
    return tarnwick._tarn_call("build_parallel", json.dumps(request))


def per_mark(page):
    """The page with its theme filter on every mark and none on their group."""
    import re
    mark = re.search(r"url\(#(deluxe-[\w-]+)\)", page).group(1)
    group = ".tw-t-deluxe svg g[data-tw-marks][data-tw-marks]"
    style = (f"<style>{group}{{filter:none!important}}{group} [data-idx][data-idx]{{filter:url(#{mark}) "
             f"{SHADOW}!important}}</style>")
    return page.replace("</head>", style + "</head>", 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rows", default="3,50,200")
    args = parser.parse_args()
    rows = [int(r) for r in args.rows.split(",")]
    chromium = chromium_path()
    if chromium is None:
        print("deluxe settle: needs Chromium (Debian package 'chromium')")
        return
    from playwright.sync_api import sync_playwright

    import tarnwick
    with tempfile.TemporaryDirectory() as tmp, sync_playwright() as pw:
        browser = launch(pw, chromium)
        context = browser.new_context(viewport={"width": 1280, "height": 800})
        print(f"Headless Chromium {browser.version}, median of {args.runs}; load average {load_average()}")
        print(f"{'rows':>5} {'as built answers':>17} {'settled':>8} {'per mark answers':>17} {'settled':>8}"
              f" {'SVG':>7} {'PNG':>7}")
        for n in rows:
            page = deluxe_page(n)
            cells = []
            for name, html in (("built", page), ("marks", per_mark(page))):
                path = Path(tmp) / f"{name}-{n}.html"
                path.write_text(html, encoding="utf-8")
                loads = [timings(context, path) for _ in range(args.runs)]
                cells += [statistics.median(t[0] for t in loads), statistics.median(t[1] for t in loads)]
            chart = tarnwick.Chart(page)
            svg_s = _timing.median_of(lambda: chart.save_svg(os.path.join(tmp, "d.svg")), args.runs)
            png_s = _timing.median_of(lambda: chart.export_png(os.path.join(tmp, "d.png")), args.runs)
            print(f"{n:5} {cells[0]:17.2f} {cells[1]:8.2f} {cells[2]:17.2f} {cells[3]:8.2f} {svg_s:7.3f} {png_s:7.2f}")
        browser.close()
        print(f"load average after: {load_average()}")


if __name__ == "__main__":
    main()
