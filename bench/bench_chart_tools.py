"""Chart tool speed: the second axis (10,000 values), a ten-frame animation
(10,000 values a frame), the four quick tools and the developer panel on a
10,000-bar page, against the bare cost of the same insertions made with
Python: the configuration written with `json.dumps` and one `str.replace`
of the first `</body>` per method.

Goal: within 2x of the bare cost.

    python bench/bench_chart_tools.py [repeats]
"""
import json
import sys

import tarnwick
from _timing import best_of

N = 10_000
VALUES = [float(i % 89) + 0.5 for i in range(N)]
FRAMES = [[v * (1 + k / 10) for v in VALUES] for k in range(10)]
SCRIPT = "<script>" + "(function(){var x=1;})();" * 200 + "</script></body>"


def chain(c):
    return (c.secondary_y(VALUES, "#0ea5e9", "rate").frames(FRAMES, 500, [f"f{k}" for k in range(10)])
            .png_button().lasso().range_slider().range_buttons().dev())


def bare(page):
    configs = ["window.__tw_sec_y__=" + json.dumps({"v": VALUES, "c": "#0ea5e9", "l": "rate"}),
               "window.__tw_frames__=" + json.dumps({"f": FRAMES, "s": 500, "l": [f"f{k}" for k in range(10)]})]
    for config in configs:
        page = page.replace("</body>", "<script>" + config + "</script>" + SCRIPT, 1)
    for _ in range(5):
        page = page.replace("</body>", SCRIPT, 1)
    return page


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    request = {"labels": [f"c{i}" for i in range(N)], "values": VALUES}
    chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))
    page = str(chart)
    t_methods = best_of(lambda: chain(chart), repeats)
    t_bare = best_of(lambda: bare(page), repeats)
    print(f"{N} bars, page {len(page) / 1e6:.2f} MB: tools {t_methods * 1e3:8.3f} ms, "
          f"bare {t_bare * 1e3:8.3f} ms, ratio {t_methods / t_bare:5.2f} (goal 2x)")


if __name__ == "__main__":
    main()
