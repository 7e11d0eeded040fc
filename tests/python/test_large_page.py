"""Pages of tens of megabytes reach Python as the same text as any other page.

Such a page is handed over in pieces (each piece copied, then its memory given
back); a page that turns out not to be ASCII part way through is put back
together and decoded whole. These tests build pages above that size.
"""
import json
import re

import pytest

import tarnwick

BARS = 100_000  # a page of about 41 MB
LARGE = 32 << 20  # the size from which a page is handed over in pieces
TITLE = "Tarn levels"
LABELS = [f"item {i}" for i in range(BARS)]
VALUES = [i % 997 for i in range(BARS)]


def normalise_ids(page):
    return re.sub(r"twp\d+", "twp{N}", page)


def build(title=TITLE, labels=LABELS):
    return tarnwick._tarn_call("build_bar", json.dumps({"title": title, "labels": labels, "values": VALUES}))


@pytest.fixture(scope="module")
def ascii_page():
    page = build()
    assert len(page) > LARGE
    return page


def test_large_page_arrives_whole_and_in_order(ascii_page):
    assert ascii_page.startswith("<!DOCTYPE html><html")
    assert ascii_page.endswith("</body></html>")
    assert "\0" not in ascii_page
    assert re.findall(r'<rect data-idx="(\d+)"', ascii_page) == [str(i) for i in range(BARS)]
    assert re.findall(r'data-lbl="([^"]*)"', ascii_page) == LABELS
    assert re.findall(r'data-v="([^"]*)"', ascii_page) == [f"{v}.00" for v in VALUES]


def test_fast_call_gives_the_same_large_page(ascii_page):
    page = tarnwick._tarn_call_fast("bar", TITLE, labels=LABELS, values=VALUES)
    assert normalise_ids(page) == normalise_ids(ascii_page)


@pytest.mark.parametrize(
    "where, ascii_text, other_text",
    [
        # Found in the first piece, before anything was handed over.
        ("title", TITLE, "Tarn lévels"),
        # Found in the last piece, after all others were copied and given back.
        ("last label", LABELS[-1], "ítem 99999"),
    ],
)
def test_non_ascii_large_page_decodes_as_before(ascii_page, where, ascii_text, other_text):
    if where == "title":
        page = build(title=other_text)
    else:
        page = build(labels=LABELS[:-1] + [other_text])
    assert len(page.encode()) > LARGE
    assert normalise_ids(page) == normalise_ids(ascii_page).replace(ascii_text, other_text)
