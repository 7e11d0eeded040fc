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
    paths += marker_overlays(out)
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
