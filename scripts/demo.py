"""Renders a small gallery of bar charts into out/*.html and prints their paths.

Run with the package installed (`make demo`), or with PYTHONPATH pointing at a
build directory that holds the tarnwick module.
"""
import json
from pathlib import Path

import tarnwick

OUT = Path(__file__).resolve().parent.parent / "out"

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]

# (file name, builder, request)
GALLERY = [
    ("bar_basic", "build_bar", {
        "title": "Fruit sold this week",
        "labels": FRUIT, "values": SALES,
        "x_label": "fruit", "y_label": "crates",
    }),
    ("bar_horizontal", "build_hbar", {
        "title": "Fruit sold this week (horizontal)",
        "labels": FRUIT, "values": SALES, "x_label": "crates",
    }),
    ("bar_sorted", "build_bar", {
        "title": "Best sellers first",
        "labels": FRUIT, "values": SALES, "sort_order": "desc",
        "show_values": True, "gridlines": True,
    }),
    ("bar_palette", "build_bar_chart", {
        "title": "Grouped by season, own palette",
        "labels": FRUIT, "values": SALES,
        "color_groups": ["autumn", "autumn", "summer", "summer", "summer", "autumn"],
        "legend_position": "right",
        "palette": [0xE76F51, 0x2A9D8F],
    }),
    ("bar_annotations", "build_bar", {
        "title": "Target line and a note",
        "labels": FRUIT, "values": SALES, "gridlines": True,
        "annotations": [
            {"kind": "hline", "y": 0.35, "frac": True, "color": "#e11d48", "dash": "4 3"},
            {"kind": "text", "x": 0.62, "y": 0.12, "frac": True, "text": "cherries peak"},
        ],
        "hover_json": json.dumps([{"title": f, "kv": [["crates", str(v)]]} for f, v in zip(FRUIT, SALES)]),
    }),
    ("bar_hostile_labels", "build_bar", {
        "title": "</script><b>not bold</b>",
        "labels": ["</script><b>", "<img src=x onerror=alert(1)>", "A & B", "\"quoted\" 'single'"],
        "values": [3, 1, 4, 1.5],
        "hover_json": json.dumps([{"title": "</script><script>alert(1)</script>"}]),
        "x_label": "<i>x</i>", "show_values": True,
    }),
]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for stem, builder, request in GALLERY:
        page = tarnwick._tarn_call(builder, json.dumps(request))
        path = OUT / f"{stem}.html"
        path.write_text(page, encoding="utf-8")
        print(path)


if __name__ == "__main__":
    main()
