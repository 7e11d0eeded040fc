"""Point thinning speed: `downsample` to 2,000 points on a page of 100,000
point marks (scan of the page for the marks' data-idx, data-x and data-y,
the Largest-Triangle-Three-Buckets choice, insertion of the hiding script),
against pulling the same three attributes out of the page with Python's
`re.findall` alone, in the same run.

Goal: the whole method at least 10x faster than that extraction.

    python bench/bench_overlays.py [repeats]
"""
import json
import math
import re
import sys

import tarnwick
from _timing import best_of

MARKS = 100_000
TARGET = 2_000

# One pattern for the three attributes, in the order the marks carry them.
ATTRS = re.compile(r'data-idx="([^"]*)" data-x="([^"]*)" data-y="([^"]*)"')


def point_page(n):
    """A scatter page whose picture holds `n` point marks written as the
    scatter builder writes its SVG points (the builder itself draws pages this
    large on a canvas)."""
    shell = tarnwick._tarn_call("scatter", json.dumps({"x": [0, 1], "y": [0, 1]}))
    at = shell.index("</svg>")
    marks = []
    for k in range(n):
        y = math.sin(k / 500) * 100 + (k * 7919 % 101) / 10
        marks.append(f'<circle data-idx="{k}" data-x="{k}.00" data-y="{y:.2f}" cx="{56 + k % 824}" '
                     f'cy="{36 + k % 456}" r="3" fill="#636efa" class="tw"/>')
    return shell[:at] + "".join(marks) + shell[at:]


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    page = point_page(MARKS)
    chart = tarnwick.Chart(page)
    found = ATTRS.findall(page)
    assert len(found) == MARKS + 2
    thinned = str(chart.downsample(TARGET))
    kept = thinned[thinned.index("var keep=new Set([") + 18:]
    assert kept[:kept.index("])")].count(",") + 1 == TARGET
    t_method = best_of(lambda: chart.downsample(TARGET), repeats)
    t_regex = best_of(lambda: ATTRS.findall(page), repeats)
    ratio = t_regex / t_method
    print(f"downsample {MARKS:,} marks to {TARGET:,}, page {len(page) / 1e6:.2f} MB: method {t_method * 1e3:8.3f} ms, "
          f"re.findall {t_regex * 1e3:8.3f} ms, {ratio:5.1f}x faster (goal 10x: {'met' if ratio >= 10 else 'not met'})")


if __name__ == "__main__":
    main()
