"""A page reaches Python as the text its bytes spell, whatever characters it
holds: an ASCII page is copied as it is; one that holds other characters is
decoded once, from the first of them on, into a `str` of one, two or four
bytes per character. These pages span many of the parts the copy works in,
with the first non-ASCII character at the start or near the end."""
import json
import re

import pytest

import tarnwick

BARS = 3_000  # a page of about 1.2 MB
LABELS = [f"item {i}" for i in range(BARS)]
VALUES = [i % 97 for i in range(BARS)]


def normalise_ids(page):
    return re.sub(r"twp\d+", "twp{N}", page)


def build(title="Tarn levels", labels=LABELS):
    return tarnwick._tarn_call("build_bar", json.dumps({"title": title, "labels": labels, "values": VALUES}))


@pytest.fixture(scope="module")
def ascii_page():
    return normalise_ids(build())


@pytest.mark.parametrize("title", ["Tarn lévels", "Tarn Δ levels", "Tarn 😀 levels", "Tarn é Δ 😀"])
@pytest.mark.parametrize("last_label", [LABELS[-1], "ítem 2999", "item Ω", "item 𝄞"])
def test_page_with_other_characters_is_the_text_its_bytes_spell(ascii_page, title, last_label):
    page = build(title=title, labels=LABELS[:-1] + [last_label])
    expected = ascii_page.replace("Tarn levels", title).replace(f">{LABELS[-1]}<", f">{last_label}<")
    expected = expected.replace(f'"{LABELS[-1]}"', f'"{last_label}"')
    assert normalise_ids(page) == expected
    assert page.encode("utf-8").decode("utf-8") == page


def test_3d_page_holds_its_export_arrow():
    page = tarnwick._tarn_call_fast("surface", "bench", matrix=[[0, 1, 2], [1, 2, 3], [2, 3, 5]])
    assert page.count("&#10515;") == 1  # the arrow as a reference: the page stays ASCII
    assert page.startswith("<!DOCTYPE html>") and page.endswith("</html>")
    assert "var X=[0.00,1.00,2.00,0.00,1.00,2.00,0.00,1.00,2.00]" in page


def test_chart_hands_out_one_str_until_its_page_is_replaced():
    import pickle

    chart = tarnwick.Chart(build(labels=LABELS[:20] + ["é"]))
    first = chart.html
    assert chart.html is first and str(chart) is first
    assert len(chart) == len(first.encode("utf-8"))
    copy = pickle.loads(pickle.dumps(chart))
    assert copy.html == first
    chart.__setstate__("<html><body>Δ</body></html>")
    assert chart.html == "<html><body>Δ</body></html>" and len(chart) == 28


@pytest.mark.parametrize("accented", [1, 60, 3_000], ids=["one", "some", "every_label"])
def test_many_other_characters_and_those_of_a_step_read_as_written(ascii_page, accented):
    # The cases fall below and far above the number of characters the decoder
    # notes as it counts them; the subtitle and the caption are the steps'
    # text, pieces of the page of their own.
    labels = [f"\u00edtem {i}" if i < accented else LABELS[i] for i in range(BARS)]
    extras = {"subtitle": "Sub \u0394 here", "caption": "cap \u00e9 \U0001d11e"}
    page = tarnwick._tarn_call("build_bar", json.dumps({"title": "Tarn levels", "labels": labels, "values": VALUES,
                                                        **extras}))
    plain = tarnwick._tarn_call("build_bar", json.dumps({"title": "Tarn levels", "labels": LABELS, "values": VALUES,
                                                         **{k: v.encode("ascii", "replace").decode() for k, v in
                                                            extras.items()}}))
    expected = normalise_ids(plain)
    for i in range(accented):
        expected = expected.replace(f'"item {i}"', f'"\u00edtem {i}"').replace(f">item {i}<", f">\u00edtem {i}<")
    expected = expected.replace("Sub ? here", extras["subtitle"]).replace("cap ? ?", extras["caption"])
    assert normalise_ids(page) == expected
