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
    paths += save_composition_examples(out)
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
