"""Exports through the browser beside the bare export and Plotly's static
image export, in one run.

A bar chart of 12 months with a subtitle, a reference line with its label and
the mean line (all drawn by the page's scripts) is exported as SVG and as PNG:

  browser     `save_svg` / `export_png` of that page: the page is settled in
              the module's headless Chromium (started by the first export,
              which is timed on its own, then reused) and its picture written
              as seen;
  bare        the same exports of the same bars without the methods, which
              write the picture as built and never start a browser;
  glow        the bars with `glow()`, whose filter the PNG converter cannot
              paint: the browser draws that PNG itself;
  frames      the bars beside a line of 12 months (`hstack`), whose pictures
              lie in frames: composed as the page lays them out;
  Plotly      `plotly.graph_objects.Figure.write_image` of the same bars with
              a title, a subtitle and a labelled horizontal line, where its
              static image engine (kaleido) is installed; else left out.

Each figure is the median over a few exports, in milliseconds.

Then a large picture written as built, 10,000 bars with their 10,000 tick
labels (`build_bar`, whose page draws nothing with its scripts), exported as
PNG at the default scale 2, in the same run:

  drawn here  `export_png`, the PNG drawn by the module itself (librsvg);
  cairosvg    the same export through the Python converter
              (`TARNWICK_PNG_CONVERTER=cairosvg`), as it was before;
  Plotly      `write_image` of a `go.Bar` of the same 10,000 bars at scale 2
              through kaleido, where it is installed (its browser started by
              an export before the timed ones).

Each PNG is checked to be an image of the same size for both converters;
the figure is the median over `--large-runs` exports, in seconds.

    python bench/bench_export_browser.py [--runs N] [--large-runs N] [--large-only]
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _timing  # noqa: E402

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
VALUES = [412, 388, 455, 430, 497, 520, 561, 548, 503, 470, 441, 462]


def charts():
    import tarnwick

    bare = tarnwick.Chart(tarnwick._tarn_call_fast("bar", "Admissions", labels=MONTHS, values=VALUES))
    drawn = bare.subtitle("by month").hline(480, label="target").mean()
    line = tarnwick.Chart(tarnwick._tarn_call_fast("line", "Trend", labels=MONTHS, values=VALUES))
    return bare, drawn, bare.glow(), bare.hstack(line)


def plotly_export(folder):
    """Plotly's figure and its exporter, or None where kaleido is missing."""
    try:
        import kaleido  # noqa: F401
        import plotly.graph_objects as go
    except ImportError:
        return None
    fig = go.Figure(go.Bar(x=MONTHS, y=VALUES))
    fig.update_layout(title={"text": "Admissions", "subtitle": {"text": "by month"}})
    fig.add_hline(y=480, annotation_text="target")
    return lambda kind: fig.write_image(os.path.join(folder, "plotly." + kind), format=kind)


LARGE = 10_000


def large_bars():
    import json

    import tarnwick

    labels = [f"item {i}" for i in range(LARGE)]
    values = [float((i * 37) % 101) for i in range(LARGE)]
    page = tarnwick._tarn_call("build_bar", json.dumps({"title": "Ten thousand bars", "labels": labels,
                                                         "values": values}))
    return tarnwick.Chart(page), labels, values


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def large(runs):
    chart, labels, values = large_bars()
    with tempfile.TemporaryDirectory() as folder:
        here, there = os.path.join(folder, "here.png"), os.path.join(folder, "cairosvg.png")

        def through_cairosvg():
            os.environ["TARNWICK_PNG_CONVERTER"] = "cairosvg"
            try:
                chart.export_png(there)
            finally:
                del os.environ["TARNWICK_PNG_CONVERTER"]

        rows = [("drawn here", lambda: chart.export_png(here)), ("cairosvg", through_cairosvg)]
        try:
            import kaleido  # noqa: F401
            import plotly.graph_objects as go
        except ImportError:
            print("Plotly: kaleido is not installed, its static export is left out")
        else:
            fig = go.Figure(go.Bar(x=labels, y=values))
            fig.update_layout(title={"text": "Ten thousand bars"})
            target = os.path.join(folder, "plotly.png")
            fig.write_image(target, scale=2)  # its browser starts on the first export
            rows.append(("Plotly", lambda: fig.write_image(target, scale=2)))
        print(f"{LARGE:,} bars, PNG at scale 2, load average {os.getloadavg()[0]:.1f}")
        for name, export in rows:
            print(f"{name:10} {_timing.median_of(export, runs):10.2f} s")
        if os.path.exists(there):
            assert png_size(here) == png_size(there), (png_size(here), png_size(there))
            print(f"both converters' PNGs are {png_size(here)[0]} x {png_size(here)[1]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--large-runs", type=int, default=3)
    parser.add_argument("--large-only", action="store_true", help="only the 10,000 bars")
    args = parser.parse_args()
    if args.large_only:
        large(args.large_runs)
        return
    runs = args.runs
    bare, drawn, glow, frames = charts()
    with tempfile.TemporaryDirectory() as folder:
        svg, png = os.path.join(folder, "chart.svg"), os.path.join(folder, "chart.png")
        t0 = time.perf_counter()
        drawn.save_svg(svg)
        first = time.perf_counter() - t0
        print(f"first export through the browser (starts Chromium): {first * 1000:8.1f} ms")
        rows = [
            ("browser", lambda: drawn.save_svg(svg), lambda: drawn.export_png(png)),
            ("bare", lambda: bare.save_svg(svg), lambda: bare.export_png(png)),
            ("glow", lambda: glow.save_svg(svg), lambda: glow.export_png(png)),
            ("frames", lambda: frames.save_svg(svg), lambda: frames.export_png(png)),
        ]
        plotly = plotly_export(folder)
        if plotly is not None:
            plotly("svg")  # its engine starts on the first export
            rows.append(("Plotly", lambda: plotly("svg"), lambda: plotly("png")))
        else:
            print("Plotly: kaleido is not installed, its static export is left out")
        print(f"{'path':10} {'SVG ms':>10} {'PNG ms':>10}")
        for name, to_svg, to_png in rows:
            try:
                svg_s = _timing.median_of(to_svg, runs)
                png_s = _timing.median_of(to_png, runs)
            except ValueError as exc:  # a module that cannot export the page
                print(f"{name:10} {'':>10} {'':>10}  ({exc})")
                continue
            print(f"{name:10} {svg_s * 1000:10.1f} {png_s * 1000:10.1f}")
    large(args.large_runs)


if __name__ == "__main__":
    main()
