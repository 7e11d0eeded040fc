"""Pages of tens of megabytes reach Python as the same text as any other page.

Such a page is handed over in pieces (each piece copied, then its memory given
back); a page that turns out not to be ASCII part way through is put back
together and decoded whole. These tests build pages above that size.
"""
import html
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


def test_fast_call_gives_the_same_large_page():
    # "build_bar_chart" has no native route: the fast call builds the request
    # page too ("bar" with this many bars takes the compact page instead).
    request = json.dumps({"title": TITLE, "labels": LABELS, "values": VALUES})
    expected = tarnwick._tarn_call("build_bar_chart", request)
    assert len(expected) > LARGE
    page = tarnwick._tarn_call_fast("build_bar_chart", TITLE, labels=LABELS, values=VALUES)
    assert normalise_ids(page) == normalise_ids(expected)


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


def bar_data(page):
    return (
        re.findall(r'<rect data-idx="(\d+)"', page),
        [html.unescape(t) for t in re.findall(r'data-lbl="([^"]*)"', page)],
        re.findall(r'data-v="([^"]*)"', page),
    )


@pytest.mark.parametrize(
    "extra, labels, order",
    [
        # Horizontal bars with value labels, the labels read from their copy.
        ({"orientation": "h", "show_values": True}, LABELS, range(BARS)),
        # Sorted: the bars are drawn from the sorted lists the page made.
        ({"sort_order": "descending"}, LABELS, sorted(range(BARS), key=lambda i: -VALUES[i])),
        # Labels longer than a text holds in place, accented ones among them.
        ({}, [f"r\u00e9servoir number {i} of the upper tarn" for i in range(BARS)], range(BARS)),
        # Labels escaped to five times their length: the page outgrows the
        # room it was given and is handed over from a buffer of its own.
        ({}, [f"{i}&&&&&&&&&&<>" for i in range(BARS)], range(BARS)),
    ],
    ids=["horizontal", "sorted", "long labels", "outgrown"],
)
def test_large_page_draws_every_bar_from_its_lists(extra, labels, order):
    request = {"title": TITLE, "labels": labels, "values": VALUES, **extra}
    page = tarnwick._tarn_call("build_bar", json.dumps(request))
    assert len(page) > LARGE and page.endswith("</body></html>")
    idx, drawn_labels, drawn_values = bar_data(page)
    assert idx == [str(i) for i in range(BARS)]
    assert drawn_labels == [labels[i] for i in order]
    assert drawn_values == [f"{VALUES[i]}.00" for i in order]
    # The same request again gives the same page (its id aside): nothing of
    # the first call's lent or given-back memory shows in the second.
    again = tarnwick._tarn_call("build_bar", json.dumps(request))
    assert normalise_ids(again) == normalise_ids(page)


@pytest.mark.parametrize(
    "mark",
    # The widest character sets how wide the `str` is: one, two or four bytes
    # a character. Thirty of them a name put many a character of several
    # bytes across the places where the page is given back behind the decoder.
    ["\u00e9", "\u2014", "\U0001f30a"],
    ids=["latin-1", "two bytes", "four bytes"],
)
def test_large_page_of_wide_names_reads_every_name(mark):
    labels = [f"{mark * 30} {i}" for i in range(BARS)]
    page = build(labels=labels)
    assert len(page.encode()) > LARGE
    assert page.startswith("<!DOCTYPE html><html") and page.endswith("</body></html>")
    # Memory given back before it was read would read as zeros.
    assert "\0" not in page
    idx, drawn_labels, drawn_values = bar_data(page)
    assert idx == [str(i) for i in range(BARS)]
    assert drawn_labels == labels
    assert drawn_values == [f"{v}.00" for v in VALUES]
    assert normalise_ids(build(labels=labels)) == normalise_ids(page)
