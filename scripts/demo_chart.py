"""Demo step: one chart saved as an HTML page, a bare SVG picture and a PNG image.

Called from the demo script as ``save_examples(out_dir)``; returns the paths it wrote.
"""
import json
import os

import tarnwick


def _sales_chart():
    request = {
        "title": "Quarterly sales",
        "labels": ["Q1", "Q2", "Q3", "Q4"],
        "values": [120, 135, 98, 160],
        "x_label": "Quarter",
        "y_label": "Units",
    }
    return tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))


def save_examples(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    chart = _sales_chart()
    written = []

    html_path = os.path.join(out_dir, "chart.html")
    chart.save(html_path)
    written.append(html_path)

    svg_path = os.path.join(out_dir, "chart.svg")
    chart.save_svg(svg_path)
    written.append(svg_path)

    png_path = os.path.join(out_dir, "chart.png")
    try:
        chart.export_png(png_path, scale=2.0)
        written.append(png_path)
    except ImportError as err:
        print(f"  PNG skipped: {err}")

    for path in written:
        print(f"  wrote {path} ({os.path.getsize(path)} bytes)")
    return written


if __name__ == "__main__":
    save_examples(os.path.join(os.path.dirname(__file__), "..", "out"))
