"""Chart method speed: a chain of twenty appearance methods (style blocks,
scripts, a title rewrite, a palette) on a 10,000-bar page and on a three-bar
page, against the same edits made with Python's `str.replace`, one copy of
the page per edit (the bare cost of editing a page as text).

Goal: within 2x of the bare cost on the large page and within 3x on the small
one, where the call overhead dominates.

A second chain adds twenty analytic overlays (each a configuration and a page
script before `</body>`) to the same pages, against twenty bare `</body>`
insertions, with the same goals.

    python bench/bench_methods.py [repeats]
"""
import json
import sys

import tarnwick
from _timing import best_of


def chain(c):
    return (c.palette([0x264653, 0x2A9D8F, 0xE9C46A]).title("Q3").title_color("#111827").title_size(18)
            .font("Inter").set_font_size(11).set_bg("#f8fafc").set_frame("#ffffff").set_opacity(0.9)
            .glow("#6366f1").shadow(18).outline("#334155", 1.0).despine().sparse_grid().text_auto(".0f")
            .rotate_labels(-30).set_padding(8).border_radius(10).animate(300).watermark("draft"))


# The same twenty edits as text replacements: (anchor, inserted text).
EDITS = [("#636efa", "#264653"), ("Chart</text>", "Q3</text>")] + [
    ("</head>", "<style>.x{a:b}</style></head>")] * 13 + [("</body>", "<script>void 0</script></body>")] * 5


def bare(page):
    for anchor, text in EDITS:
        page = page.replace(anchor, text, 1)
    return page


def overlay_chain(c):
    return (c.hline(40).grid_at(20, label="floor").mean().median().reference_band(10, 30).highlight_range(2, 9)
            .sigma_bands(1.5).iqr_band().percentile_band(5, 95).rolling_std_band(7).fill_between()
            .moving_average(5).rolling_median(5).cumulative_line().trendline().scatter_regression()
            .forecast_line(3).cadrage(["c1", "c2"]).hline(60, "#0ea5e9").mean("#111827"))


def bare_overlays(page):
    for _ in range(20):
        page = page.replace("</body>", "<script>void 0</script></body>", 1)
    return page


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    for n in (10_000, 3):
        request = {"labels": [f"c{i}" for i in range(n)], "values": [float(i % 97) for i in range(n)]}
        chart = tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))
        page = str(chart)
        t_methods = best_of(lambda: chain(chart), repeats)
        t_bare = best_of(lambda: bare(page), repeats)
        goal = 2.0 if n > 3 else 3.0
        print(f"{n:>6} bars, page {len(page) / 1e6:.2f} MB: methods {t_methods * 1e3:8.3f} ms, "
              f"str.replace {t_bare * 1e3:8.3f} ms, ratio {t_methods / t_bare:5.2f} "
              f"(goal at most {goal:.0f}x: {'met' if t_methods <= goal * t_bare else 'missed'})")
        t_overlays = best_of(lambda: overlay_chain(chart), repeats)
        t_bare_overlays = best_of(lambda: bare_overlays(page), repeats)
        print(f"{n:>6} bars, twenty overlays: methods {t_overlays * 1e3:8.3f} ms, "
              f"str.replace {t_bare_overlays * 1e3:8.3f} ms, ratio {t_overlays / t_bare_overlays:5.2f} "
              f"(goal at most {goal:.0f}x: {'met' if t_overlays <= goal * t_bare_overlays else 'missed'})")


if __name__ == "__main__":
    main()
