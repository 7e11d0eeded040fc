"""Demo step: one chart restyled by a chain of chart methods, each returning a
new chart, and the same restyling asked for by request keys."""
import json

import tarnwick

REQUEST = {
    "labels": ["north", "south", "east", "west", "centre"],
    "values": [42, 17, 29, 55, 23],
    "x_label": "region", "y_label": "orders",
}


def save_examples(out):
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(REQUEST)))
    restyled = (chart.title("Q3 orders by region")
                .subtitle("chained chart methods")
                .palette([0x264653, 0x2A9D8F, 0xE9C46A, 0xF4A261, 0xE76F51])
                .font("Inter")
                .legend("top")
                .text_auto(".0f")
                .corner_radius_bars("6")
                .sparse_grid()
                .shadow(18)
                .watermark("draft"))
    paths = [out / "methods_chain.html", out / "methods_request_keys.html"]
    restyled.save(str(paths[0]))
    by_keys = tarnwick._tarn_call("build_bar", json.dumps({
        **REQUEST, "title": "Q3 orders by region", "glow": "#6366f1", "text_auto": {"format": ".0f"},
        "set_bg": "#eef2ff", "pattern_overlay": {"pattern": "dots", "opacity": 0.3}}))
    paths[1].write_text(by_keys, encoding="utf-8")
    paths += save_overlay_lines(out)
    paths += save_label_overlays(out)
    paths += save_composition_examples(out)
    return paths


def save_overlay_lines(out):
    """Reference lines, bands and fitted lines on a bar chart and a scatter
    chart, by chained methods and by request options."""
    months = {"labels": ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct"],
              "values": [31, 42, 38, 55, 47, 61, 58, 72, 66, 79]}
    bars = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(months)))
    bars = (bars.title("Monthly sign-ups").iqr_band().grid_at(50, label="break-even").moving_average(3)
            .trendline().mean())
    points = tarnwick.Chart(tarnwick._tarn_call("scatter", json.dumps(
        {"x": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], "y": [2.1, 2.9, 4.2, 3.8, 5.5, 6.1, 5.9, 7.4, 8.2, 8.8]})))
    points = points.title("Dose and response").sigma_bands(1).scatter_regression().median()
    paths = [out / "overlays_bar.html", out / "overlays_scatter.html", out / "overlays_request_options.html"]
    bars.save(str(paths[0]))
    points.save(str(paths[1]))
    by_options = tarnwick._tarn_call("build_bar", json.dumps({
        **months, "title": "Monthly sign-ups", "hline_value": 70, "hline_label": "target",
        "rolling_std_band_window": 3, "cumulative_line_color": "#0ea5e9"}))
    paths[2].write_text(by_options, encoding="utf-8")
    return paths


def save_label_overlays(out):
    """A bar chart and a scatter chart carrying labels, badges and annotations
    drawn by the page from its own marks."""
    bar = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({**REQUEST, "title": "Orders by region"})))
    labelled = (bar.value_labels()
                .delta_labels()
                .rank_badges(top_n=2)
                .stats_badge()
                .box_annotate()
                .annotate_gap(1, 3))
    scatter = tarnwick.Chart(tarnwick._tarn_call("build_scatter_chart", json.dumps({
        "x": [1, 2, 3, 4, 5, 6, 7, 8], "y": [3, 4, 4.5, 6, 6.2, 8, 7.5, 9.8], "categories": ["trial"] * 8,
        "variant": "facet"})))
    annotated = scatter.correlation_badge().callout(5, "outlier?").annotate_gap(0, 7)
    paths = [out / "methods_labels_bar.html", out / "methods_labels_scatter.html"]
    labelled.save(str(paths[0]))
    annotated.save(str(paths[1]))
    return paths


def save_composition_examples(out):
    """A comparison page of three charts on one scale, and two charts stacked
    side by side, one of them stamped and textured."""
    def bar(title, values):
        return tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({**REQUEST, "title": title, "values": values})))

    q1, q2, q3 = bar("Q1 orders", [30, 12, 25, 41, 18]), bar("Q2 orders", [35, 20, 22, 38, 30]), bar("Q3 orders", [42, 17, 29, 55, 23])
    paths = [out / "methods_compare.html", out / "methods_stacked.html"]
    q1.compare([q2, q3], arrows=True, scale=True).save(str(paths[0]))
    q3.stamp("PRELIMINARY", size=48, color="#ef4444", opacity=0.12).hstack(q2.flourish(0.3, color="#6366f1")).save(
        str(paths[1]))
    return paths
