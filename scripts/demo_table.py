"""A bar chart from a CSV file: the file is read with `Table.from_csv`, the
crates are summed per fruit with `groupby_agg`, and the bar builder draws the
totals."""
import csv
import json

import tarnwick

DELIVERIES = [
    ("apples", "mon", 12), ("pears", "mon", 7), ("apples", "tue", 18), ("plums", "tue", 9),
    ("pears", "wed", 10), ("cherries", "wed", 21), ("apples", "thu", 12), ("plums", "thu", 20),
    ("cherries", "fri", 34), ("figs", "fri", 8),
]


def save_examples(out):
    """Writes the CSV file and the chart page into `out`; returns the page's path."""
    source = out / "deliveries.csv"
    with open(source, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f)
        writer.writerow(["fruit", "day", "crates"])
        writer.writerows(DELIVERIES)
    totals = tarnwick.Table.from_csv(str(source)).groupby_agg("fruit", "crates", "sum").sort_by("crates", desc=True)
    request = {
        "title": "Crates delivered this week (from deliveries.csv)",
        "labels": totals.column_str("fruit"),
        "values": totals.column_f64("crates"),
        "x_label": "fruit", "y_label": "crates", "show_values": True,
    }
    path = out / "table_bar_from_csv.html"
    path.write_text(tarnwick._tarn_call("build_bar", json.dumps(request)), encoding="utf-8")
    return path
