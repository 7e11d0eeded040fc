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
