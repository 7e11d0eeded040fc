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
