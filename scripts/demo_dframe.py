"""Charts from data frames: a line chart from a long CSV file (the file is read
with `TarnDFrame.from_csv`, `to_chart_data` cuts its 200,000 rows down to 500
points, bucket means, and the result goes straight into the line builder), and
a bar chart of a group-by mean (`groupby(...).mean()`, sorted by the mean),
and a line chart of a resampled series beside its rolling mean."""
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


def save_group_means(out):
    """A bar chart of the mean delivery time per city; returns the page's path."""
    cities = ["Lyon", "Nantes", "Lille", "Rennes", "Nice"]
    minutes = [31.0, 24.5, 27.0, 35.5, 22.0, 29.5, 26.0, 33.0, 23.5, 38.0, 30.5, 25.0, 28.5, 36.0, 21.0]
    frame = tarnwick.TarnDFrame({"city": [cities[i % 5] for i in range(15)], "minutes": minutes,
                                 "late": [m > 30 for m in minutes]})
    means = frame.groupby("city").mean().sort_values("minutes", ascending=False)
    request = {"labels": means["city"], "values": [round(v, 2) for v in means["minutes"]],
               "title": "Mean delivery time per city (TarnDFrame.groupby(\"city\").mean())",
               "x_label": "city", "y_label": "minutes"}
    path = out / "dframe_groupby_mean_bar.html"
    path.write_text(tarnwick._tarn_call("build_bar", json.dumps(request)), encoding="utf-8")
    return path


def save_resampled(out):
    """A line chart of a minute-by-minute series resampled into 10-minute
    means (`resample`) beside the rolling mean of those means over six
    buckets (`rolling_mean`); returns the page's path."""
    seconds = list(range(0, 24 * 3600, 60))
    load = [50 + 20 * math.sin(t / 9000) + 8 * math.sin(t / 700) + (t // 60 % 13) for t in seconds]
    frame = tarnwick.TarnDFrame({"t": seconds, "load": load})
    buckets = frame.resample("t", 600, {"load": "mean"}).rolling_mean("load_mean", 6)
    # The first five buckets have no full window of six: the chart starts
    # at the sixth.
    times, means, smooth = (buckets[c][5:] for c in ["t", "load_mean", "load_mean_roll6_mean"])
    request = {"x_labels": [f"{int(t) // 3600:02d}:{int(t) % 3600 // 60:02d}" for t in times],
               "series": [[round(v, 2) for v in means], [round(v, 2) for v in smooth]],
               "series_names": ["10-min mean", "rolling 6"],
               "variant": "multi", "title": "Load per 10 minutes and its hourly rolling mean (TarnDFrame.resample)",
               "x_label": "time of day", "y_label": "load"}
    path = out / "dframe_resample_rolling_line.html"
    path.write_text(tarnwick._tarn_call("build_line", json.dumps(request)), encoding="utf-8")
    return path
