"""Composition speed: `hstack` of two 10,000-bar pages followed by ten chart
methods on the stacked page (each edit reaches both embedded pages), and
`compare` of four 10,000-bar pages with rescaling, against the bare cost of
the same text work in Python, timed in the same run:

- stacking: `html.escape` of each page into its frame; each edit: one
  `str.replace` in the outer page and, per embedded page, `html.unescape`,
  `str.replace` and `html.escape`;
- comparing: a regular-expression scan of the `data-v` values of each page
  (score and largest value), one `str.replace` per page for the rescaling
  script, and `html.escape` of each page into its frame.

Goal: within 2x of the bare cost.

    python bench/bench_compose.py [repeats]
"""
import html
import json
import re
import sys

import tarnwick
from _timing import best_of

SRCDOC = re.compile(r'srcdoc="([^"]*)"')
DATA_V = re.compile(r'data-v="([^"]*)"')


def ten_methods(c):
    return (c.stamp("DRAFT").flourish(0.2).image_bg("paper.png").set_bg("#f8fafc").shadow(18)
            .outline("#334155", 1.0).set_opacity(0.9).inject_css(".x{a:b}").inject_js("void 0").glow("#6366f1"))


# The ten edits as (anchor, inserted text), each applied to the outer page and
# to every embedded page.
EDITS = [("</svg>", "<text>DRAFT</text></svg>"), ("</svg>", "<g class='f'></g></svg>"), ("<svg", "<svg")] + [
    ("</head>", "<style>.x{a:b}</style></head>")] * 5 + [("</body>", "<script>void 0</script></body>")] * 2


def bare_stack(first, second):
    doc = ("<!DOCTYPE html><html><head></head><body><div class='tw-hstack'>" + "".join(
        f'<iframe srcdoc="{html.escape(p)}"></iframe>' for p in (first, second)) + "</div></body></html>")
    for anchor, text in EDITS:
        doc = doc.replace(anchor, text, 1)
        parts, pos = [], 0
        for m in SRCDOC.finditer(doc):
            inner = html.unescape(m.group(1)).replace(anchor, text, 1)
            parts += [doc[pos:m.start(1)], html.escape(inner)]
            pos = m.end(1)
        doc = "".join(parts) + doc[pos:]
    return doc


def bare_compare(pages):
    top = max(max(float(v) for v in DATA_V.findall(p)) for p in pages)
    cards = []
    for p in pages:
        score = sum(float(v) for v in DATA_V.findall(p))
        shown = p.replace("</body>", f"<script>({top});</script></body>", 1)
        cards.append((score, f'<div>{score:.2f}</div><iframe srcdoc="{html.escape(shown)}"></iframe>'))
    cards.sort(key=lambda c: -c[0])
    return "<!DOCTYPE html><html><body><div>" + "".join(c for _, c in cards) + "</div></body></html>"


def bars(n, seed):
    request = {"labels": [f"c{i}" for i in range(n)], "values": [float((i * seed) % 97) for i in range(n)]}
    return tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(request)))


def report(what, size, t_lib, t_bare):
    print(f"{what:<34} page {size / 1e6:6.2f} MB: tarnwick {t_lib * 1e3:8.2f} ms, bare Python {t_bare * 1e3:8.2f} ms, "
          f"ratio {t_lib / t_bare:5.2f} (goal 2x)")


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    charts = [bars(10_000, s) for s in (1, 3, 7, 11)]
    pages = [str(c) for c in charts]

    stacked = ten_methods(charts[0].hstack(charts[1]))
    t_lib = best_of(lambda: ten_methods(charts[0].hstack(charts[1])), repeats)
    t_bare = best_of(lambda: bare_stack(pages[0], pages[1]), repeats)
    report("hstack + ten methods", len(str(stacked)), t_lib, t_bare)

    compared = charts[0].compare(charts[1:], scale=True)
    t_lib = best_of(lambda: charts[0].compare(charts[1:], scale=True), repeats)
    t_bare = best_of(lambda: bare_compare(pages), repeats)
    report("compare of four, rescaled", len(str(compared)), t_lib, t_bare)


if __name__ == "__main__":
    main()
