"""Chart method speed: a chain of twenty appearance methods (style blocks,
scripts, a title rewrite, a palette) on a 10,000-bar page and on a three-bar
page, against the same edits made with Python's `str.replace`, one copy of
the page per edit (the bare cost of editing a page as text).

Goal: within 2x of the bare cost on the large page and within 3x on the small
one, where the call overhead dominates.

A second chain of twenty overlays (labels, badges and annotations, each a
configuration and a page script before `</body>`) on the 10,000-bar page,
against twenty `str.replace` insertions of scripts of the same size. Goal:
within 2x of that bare cost.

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
    return (c.value_labels().delta_labels().pct_of_total().diff_from_mean().rank_badges(5).rank_labels()
            .error_bars(2.5).box_annotate().stats_badge().growth_badge().correlation_badge().annotate_max()
            .annotate_min().callout(3, "note").annotate_gap(1, 9).event_markers([2, 4], ["a", "b"])
            .value_labels(2).pct_of_total(0).callout(7, "again").annotate_max("Peak"))


def bare_scripts(page, fragments):
    for fragment in fragments:
        page = page.replace("</body>", fragment, 1)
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
              f"str.replace {t_bare * 1e3:8.3f} ms, ratio {t_methods / t_bare:5.2f} (goal {goal:.0f}x)")
        if n > 3:
            # Twenty scripts as large, on average, as the fragments of the chain.
            size = (len(str(overlay_chain(chart))) - len(page)) // 20
            fragments = ["<script>" + "x" * size + "</script></body>"] * 20
            t_overlays = best_of(lambda: overlay_chain(chart), repeats)
            t_scripts = best_of(lambda: bare_scripts(page, fragments), repeats)
            print(f"{n:>6} bars, twenty overlays: methods {t_overlays * 1e3:8.3f} ms, "
                  f"str.replace {t_scripts * 1e3:8.3f} ms, ratio {t_overlays / t_scripts:5.2f} (goal 2x)")


if __name__ == "__main__":
    main()
