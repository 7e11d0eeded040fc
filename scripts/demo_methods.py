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


def save_tool_examples(out):
    """Daily visits with a second axis, frame animation, range tools and the
    developer panel, each added to the finished chart."""
    days = [f"2024-03-{d:02d}" for d in range(1, 16)]
    visits = [31, 35, 28, 40, 44, 38, 47, 52, 41, 45, 39, 50, 58, 49, 46]
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(
        {"labels": days, "values": visits, "title": "Visits per day", "x_label": "day", "y_label": "visits"})))
    tools = (chart.secondary_y([round(v * 0.07, 2) for v in visits], label="conversion %")
             .range_slider()
             .range_buttons()
             .png_button()
             .dev())
    frames = chart.frames([[v * f for v in visits] for f in (0.6, 0.8, 1.0, 1.2)], speed_ms=700,
                          labels=["Q1", "Q2", "Q3", "Q4"])
    paths = [out / "methods_tools.html", out / "methods_frames.html"]
    tools.save(str(paths[0]))
    frames.save(str(paths[1]))
    return paths
