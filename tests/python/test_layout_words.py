"""What every builder says it drew (`data-tw-layout` on its picture, the
words of kit/plot_box.h), read from the page each family's demo records
draw and from the pages of `make demo` drawn outside them (the cluster
charts and the stream): every family's picture says it, and the README's lists of the pages
the layout methods act on and leave alone are the families that say each
word."""
import itertools
import json
import pathlib
import re
import sys
from collections import defaultdict

import numpy as np
import pytest

import tarnwick

ROOT = pathlib.Path(__file__).resolve().parents[2]
README = ROOT / "README.md"
sys.path.insert(0, str(ROOT / "scripts"))
from demo_rows import UNLISTED_ROWS, demo_pages  # noqa: E402

PICTURE = re.compile(r"<(svg|canvas)\b[^>]*>")
WORD = re.compile(r"bars [vh] [0-9]+|lines|points|plot|cells|canvas|none|none h")
BEGIN = "<!-- what the builders say they drew: checked by tests/python/test_layout_words.py -->"
END = "<!-- end of what the builders say -->"
# What each word stands for in the README's list.
MEANING = {
    "bars": "`bars v N` and `bars h N` (N series of standing or lying bars)",
    "lines": "`lines` (lines and their points, and areas under a line)",
    "points": "`points` (points alone)",
    "plot": "`plot` (other marks in a plot box: stacked areas, tiles, cells, hexagons, icons)",
    "cells": "`cells` (marks in a grid of row and column categories, with no plot box)",
    "none": "`none` (no plot box; `none h` where its bars lie along rows)",
}


def pages_beside_the_rows():
    """(stem, family, page) of the gallery's pages that no family's demo row
    draws, small: the k-means and DBSCAN pages of scripts/demo_clusters.py
    and the stream of scripts/demo_canvas.py."""
    x = np.array([0.0, 0.5, 1.0, 6.0, 6.5, 7.0])
    y = np.array([0.0, 1.0, 0.5, 6.0, 5.5, 6.5])
    yield "kmeans_small", "kmeans", tarnwick._tarn_call_fast("build_kmeans_chart", "Two clusters", x=x, y=y, k=2)
    yield "dbscan_small", "dbscan", tarnwick._tarn_call_fast("build_dbscan_chart", "Density", x=x, y=y, eps=1.5,
                                                             min_samples=2)
    yield "firehose_small", "firehose", tarnwick._tarn_call("firehose", json.dumps({"title": "Stream",
                                                                                    "capacity": 100}))


@pytest.fixture(scope="module")
def drawn():
    """{stem: (family, word or None)} of the first picture of every demo page
    (pages of frames, whose frames are other families' pages, have none)."""
    out = {}
    families = sorted(set(json.loads(tarnwick._params_json())) | set(UNLISTED_ROWS))
    built = ((stem, chart, tarnwick._tarn_call(chart, json.dumps(request)))
             for stem, chart, request in demo_pages(families))
    for stem, chart, page in itertools.chain(built, pages_beside_the_rows()):
        root = PICTURE.search(str(page))
        if root:
            said = re.search(r'data-tw-layout="([^"]*)"', root.group(0))
            out[stem] = (chart, said.group(1) if said else None)
    return out


def families_by_word(drawn):
    by = defaultdict(set)
    for family, word in drawn.values():
        by["bars" if (word or "").startswith("bars ") else "none" if word == "none h" else word].add(family)
    return by


def block(drawn):
    by = families_by_word(drawn)
    lines = [BEGIN]
    for word, meaning in MEANING.items():
        lines.append(f"- {meaning}: {', '.join(sorted(by[word]))}.")
    lines.append(END)
    return "\n".join(lines)


def test_every_familys_picture_says_what_it_drew(drawn):
    unsaid = sorted(stem for stem, (_, word) in drawn.items() if word is None or not WORD.fullmatch(word))
    assert unsaid == []


def test_the_readme_lists_the_families_by_what_they_say(drawn):
    text = README.read_text(encoding="utf-8")
    assert block(drawn) in text, "the README's list differs; write it again from block()"


# The families the README names among the pages `margin` leaves alone for
# want of a plot box, and among those `flip` leaves as drawn for bars that lie
# already: what their builders say agrees.
@pytest.mark.parametrize("family, word", [
    ("pie", "none"), ("chord", "none"), ("sunburst", "none"), ("treemap", "none"), ("gauge", "none"),
    ("wordcloud", "none"), ("choropleth", "none"), ("gantt", "bars"), ("dumbbell", "lines"),
    ("kmeans", "points"), ("dbscan", "points"), ("firehose", "none"),
])
def test_the_readme_prose_agrees_with_the_builders(drawn, family, word):
    assert family in families_by_word(drawn)[word]
