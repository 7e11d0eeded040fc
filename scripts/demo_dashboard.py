"""Demo step: a dashboard canvas of two charts, callouts pinned to their bars
and points, a frieze, shapes with tooltip cards and a hover group, saved as
its page, its dev page (drag and resize named elements, then take the layout
away as JSON or Python) and its state file.

Called from the demo script as ``save_examples(out_dir)``; returns the paths it wrote.
"""
import json
import os

import tarnwick

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]
ORDERS = [42, 55, 38, 71, 64, 80]


def _charts():
    bars = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps({
        "title": "Orders per month", "labels": MONTHS, "values": ORDERS, "y_label": "orders"})))
    points = tarnwick.Chart(tarnwick._tarn_call_fast(
        "scatter", "Basket size against visits", x=[3, 5, 8, 9, 12, 15, 18], y=[22, 30, 31, 45, 41, 60, 58]))
    return bars, points


def dashboard():
    bars, points = _charts()
    cv = tarnwick.Canvas(1400, 900, "#f1f5f9")
    cv.text("Shop dashboard", 40, 56, size=30, color="#0f172a", weight="700", name="title")
    cv.grid(40, 90, 1320, 430, 1, 2, gap_x=40)
    orders = cv.fill("cell_0_0", bars, name="orders", group="sales")
    baskets = cv.fill("cell_0_1", points, name="baskets")
    cv.attach_bar(orders, ORDERS, 900, 480)
    cv.annotate_at(orders, "bar:5:top", "best month", offset_x=-120, offset_y=-10, color="#0f172a",
                   bg="#e2e8f0", name="best")
    cv.pin_frac(baskets, "corner", 0.95, 0.1)
    cv.connect(orders, "bar:5:top", baskets, "corner", color="#6366f1", width=2, bend=0.25, name="link")
    cv.frieze(["Plan", "Buy", "Stock", "Sell", "Ship"], weights=[2, 3, 5, 8, 4], cols=5, cell_w=150, cell_h=150,
              x0=120, y0=640, label_color="#0f172a")
    cv.gradient("warm", "#f97316", "#ef4444")
    cv.rect(900, 580, 200, 120, fill="url(#warm)", rx=12, stroke="none", name="target")
    cv.text("Target: 90", 1000, 648, size=20, color="#ffffff", anchor="middle", weight="700", name="target-text")
    cv.link("sales", ["target", "target-text"])
    for k, (x, label, value) in enumerate([(1180, "Returns", "3.2%"), (1260, "Refunds", "41"), (1340, "Reviews", "4.6")]):
        cv.circle(x, 640, 28, fill="#0ea5e9", stroke="#ffffff", stroke_width=3, name=f"kpi{k}")
        cv.tooltip(f"kpi{k}", label, kv=[("this month", value)])
    cv.wedge(1260, 780, 30, 60, 0, 250, fill="#22c55e", name="share")
    return cv


def save_examples(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    cv = dashboard()
    written = []
    for stem, page in (("dashboard", cv.build()), ("dashboard_dev", cv.dev())):
        path = os.path.join(out_dir, f"{stem}.html")
        page.save(path)
        written.append(path)
    state = os.path.join(out_dir, "dashboard_state.json")
    cv.save(state)
    written.append(state)
    return written
