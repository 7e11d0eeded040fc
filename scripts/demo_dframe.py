"""A line chart from a long CSV file: the file is read with
`TarnDFrame.from_csv`, `to_chart_data` cuts its 200,000 rows down to 500 points
(bucket means), and the result goes straight into the line builder."""
import json
import math

import tarnwick


def save_examples(out):
    """Writes the CSV file and the chart page into `out`; returns the page's path."""
    source = out / "sensor.csv"
    with open(source, "w", encoding="utf-8") as f:
        f.write("t,reading\n")
        for t in range(200_000):
            reading = 20 + 5 * math.sin(t / 9000) + 1.5 * math.sin(t / 37) + (t % 97) / 97
            f.write(f"{t},{reading:.4f}\n")
    frame = tarnwick.TarnDFrame.from_csv(str(source))
    request = frame.to_chart_data("t", "reading", max_points=500)
    request.update({"title": "Sensor reading, 200,000 rows in 500 points (from sensor.csv)",
                    "x_label": "t", "y_label": "reading"})
    path = out / "dframe_line_from_csv.html"
    path.write_text(tarnwick._tarn_call("build_line", json.dumps(request)), encoding="utf-8")
    return path
