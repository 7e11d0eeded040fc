"""Frames shown to a person: repr, info, glimpse, HTML and Markdown tables."""
from tarnwick import TarnDFrame


def test_repr_and_info():
    assert repr(TarnDFrame({"a": [1, 2, 3], "b": ["x", "y", "z"]})) == "TarnDFrame(3 rows x 2 cols)"
    cases = [
        ({"x": [1, 2, 3, 4]}, "TarnDFrame: 4 rows x 1 columns\n  x" + " " * 23 + " float64\nmemory usage: 0.0 KB\n"),
        ({}, "TarnDFrame: 0 rows x 0 columns\nmemory usage: 0.0 KB\n"),
        ({"s": ["ab", "", "xyz"] * 100, "a_name_longer_than_24_chars": [True] * 300},
         "TarnDFrame: 300 rows x 2 columns\n  s" + " " * 23 + " object\n  a_name_longer_than_24_chars bool\n"
         "memory usage: 7.8 KB\n"),
    ]
    for columns, text in cases:
        assert TarnDFrame(columns).info() == text
    # Names are padded by characters, not bytes.
    for name in ["é", "日本", "a" * 24]:
        line = TarnDFrame({name: [1]}).info().splitlines()[1]
        assert line == "  " + name + " " * max(24 - len(name), 0) + " float64"


def test_glimpse(capsys):
    f = TarnDFrame({"n": [1, 2.5, float("nan")], "w": [2.0000000001] * 8, "s": ["a", ""], "b": [True]})
    assert f.glimpse() is None
    assert capsys.readouterr().out == (
        "Rows: 8\nColumns: 4\n$ n <float64> 1, 2.5, NaN, NaN, NaN\n"
        "$ w <float64> 2.0000000001, 2.0000000001, 2.0000000001, 2.0000000001, 2.0000000001\n"
        "$ s <object> a, , , , \n$ b <bool> true, false, false, false, false\n\n")
    TarnDFrame({"e": []}).glimpse()
    assert capsys.readouterr().out == "Rows: 0\nColumns: 1\n$ e <float64> \n\n"


def test_to_html():
    f = TarnDFrame({"a<b": ["a<b & c", "'q\""], "n": [float("nan"), 2.0000000001]})
    assert f.to_html() == (
        '<table border="1" class="dataframe">\n<thead><tr><th>a&lt;b</th><th>n</th></tr></thead>\n<tbody>\n'
        "<tr><td>a&lt;b &amp; c</td><td></td></tr>\n<tr><td>&#39;q&quot;</td><td>2</td></tr>\n</tbody>\n</table>")
    assert TarnDFrame({"a": []}).to_html() == (
        '<table border="1" class="dataframe">\n<thead><tr><th>a</th></tr></thead>\n<tbody>\n</tbody>\n</table>')
    assert TarnDFrame.from_records([{}, {}]).to_html() == (
        '<table border="1" class="dataframe">\n<thead><tr></tr></thead>\n<tbody>\n<tr></tr>\n<tr></tr>\n'
        "</tbody>\n</table>")


def test_to_markdown():
    f = TarnDFrame({"a": [1, 22], "name": ["x", "y"]})
    assert f.to_markdown() == "| a  | name |\n| -- | ---- |\n| 1  | x    |\n| 22 | y    |\n"
    assert TarnDFrame({"": [""]}).to_markdown() == "|  |\n|  |\n|  |\n"
    # Widths count bytes, padding counts characters.
    assert TarnDFrame({"é": ["x"]}).to_markdown() == "| é  |\n| -- |\n| x  |\n"
