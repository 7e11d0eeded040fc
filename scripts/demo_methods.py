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
    paths += marker_overlays(out)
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


def marker_overlays(out):
    """Detection markers, clusters, emphasis and a drawn line on a bar chart,
    and a thinned, clustered scatter chart."""
    values = [12, 14, 13, 31, 15, 16, 14, 9, 17, 18, 40, 19]
    bars = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({
        "labels": [f"w{k + 1}" for k in range(len(values))], "values": values,
        "title": "Weekly orders: markers and emphasis", "pareto_marker_threshold": 80})))
    bars = (bars.outliers(1.5).turning_points().threshold_crossings(20)
            .trace(0, 0.5, 1, 0.5, color="#0ea5e9", dash="dashed").highlight(7).dim_below(12, 0.35))
    xs = [k % 40 + (k // 40) * 0.3 for k in range(600)]
    ys = [(k % 40) * 0.5 + (8 if (k // 40) % 3 == 0 else 0) + (k * 7 % 11) * 0.1 for k in range(600)]
    points = tarnwick.Chart(tarnwick._tarn_call("scatter", json.dumps({"x": xs, "y": ys, "title": "Thinned and clustered"})))
    points = points.downsample(150).cluster(1.2, 3).trace(values=[0, 6, 14, 20, 28])
    paths = [out / "methods_markers_bar.html", out / "methods_markers_scatter.html"]
    bars.save(str(paths[0]))
    points.save(str(paths[1]))
    return paths


def save_interaction(out):
    """One chart to sketch on, rank bars of (Shift-click) and zoom, and two
    charts side by side ranked against each other by Shift-click."""
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({**REQUEST, "title": "Orders"})))
    board = (chart.no_select().draw_tool("#e11d48").pick().crosshair()
             .add_media("text", "Shift-click bars to rank them", x=0.0, y=0.92, width=0.3, height=0.05))
    other = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {**REQUEST, "values": [12, 40, 8, 30, 19], "title": "Returns"})))
    paths = [out / "methods_interaction.html", out / "methods_compare_ticker.html"]
    board.save(str(paths[0]))
    chart.subplot([other]).compare_ticker().save(str(paths[1]))
    return paths


def save_interaction_examples(out):
    """Bars sorted in the browser, rotated tick labels, a moved title and
    rescaled bars; and two charts gathered into tabs on one grid page."""
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({**REQUEST, "title": "Orders"})))
    arranged = (chart.sort_by("desc").x_labels_rotation(-30).title_offset(0, 4)
                .bar_scale([1, 1, 1, 0.8, 1]))
    costs = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({
        **REQUEST, "values": [12, 9, 14, 20, 7], "title": "Costs"})))
    tabs = chart.group("regions", "top").subplot([costs.group("regions", "top")])
    paths = [out / "methods_sorted_bars.html", out / "methods_tab_group.html"]
    arranged.save(str(paths[0]))
    tabs.save(str(paths[1]))
    return paths


def save_tool_examples(out):
    """Daily visits with a second axis, range tools, the drawing tool and the
    developer panel on one finished chart, and a frame animation."""
    days = [f"2024-03-{d:02d}" for d in range(1, 16)]
    visits = [31, 35, 28, 40, 44, 38, 47, 52, 41, 45, 39, 50, 58, 49, 46]
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {"labels": days, "values": visits, "title": "Visits per day", "x_label": "day", "y_label": "visits"})))
    tools = (chart.secondary_y([round(v * 0.07, 2) for v in visits], label="conversion %")
             .range_slider()
             .range_buttons()
             .png_button()
             .draw_tool()
             .dev())
    frames = chart.frames([[v * f for v in visits] for f in (0.6, 0.8, 1.0, 1.2)], speed_ms=700,
                          labels=["Q1", "Q2", "Q3", "Q4"])
    paths = [out / "methods_tools.html", out / "methods_frames.html"]
    tools.save(str(paths[0]))
    frames.save(str(paths[1]))
    return paths
