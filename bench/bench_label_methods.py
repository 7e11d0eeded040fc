"""Speed of the label, tooltip, sorting and bar-scale chart methods on a
10,000-bar page: a chain of nine such methods, and the tooltip data of 10,000
slots sharing ten images, against the bare cost of the same work in Python
(`str.replace` per inserted script; `json.loads`, the image table and
`json.dumps` for the slots).

Goal: within 2x of the bare cost.

    python bench/bench_label_methods.py [repeats]
"""
import json
import sys

import tarnwick
from _timing import best_of

N = 10_000


def chain(c):
    return (c.title_offset(4, -2).legend_offset(10, 0).x_labels_rotation(-30).y_labels_rotation(0)
            .label_position("top").sort_by("asc").group("g").bar_scale([1.5] * N).tilt_x(15))


def bare_chain(page):
    for _ in range(9):
        page = page.replace("</body>", "<script>void 0</script></body>", 1)
    return page


def bare_slots(page, text):
    slots = json.loads(text)
    index, table = {}, []
    for s in slots:
        image = s.pop("image", None)
        if isinstance(image, str):
            s["imgIdx"] = index.setdefault(image, len(table))
            if s["imgIdx"] == len(table):
                table.append(image)
    data = json.dumps(slots, separators=(",", ":"), sort_keys=True)
    start = page.index("var data=") + 9
    end = page.index(";\n\n", start)
    return page[:start] + data + ";\nvar _hsImgs=" + json.dumps(table) + page[end:]


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    request = {"labels": [f"c{i}" for i in range(N)], "values": [float(i % 97) for i in range(N)]}
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))
    page = str(chart)
    slots = json.dumps([{"title": f"c{i}", "kv": [["v", str(i % 97)]],
                         "image": f"data:image/png;base64,{'A' * 200}{i % 10}"} for i in range(N)])
    for name, t_methods, t_bare in [
        ("nine methods", best_of(lambda: chain(chart), repeats), best_of(lambda: bare_chain(page), repeats)),
        ("hover slots", best_of(lambda: chart.hover_slots(slots), repeats),
         best_of(lambda: bare_slots(page, slots), repeats)),
    ]:
        print(f"{name:>12}, page {len(page) / 1e6:.2f} MB: methods {t_methods * 1e3:8.3f} ms, "
              f"Python {t_bare * 1e3:8.3f} ms, ratio {t_methods / t_bare:5.2f} (goal 2x)")


if __name__ == "__main__":
    main()
