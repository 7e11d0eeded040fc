"""Text and pattern operations on TarnDFrame columns, against Python's own
string rules (case mappings over every code point, slicing, `len`,
`split`) and by hand where the rules are the frame's own."""
import math
import re

import numpy as np
import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
I64_MAX = 2**63 - 1
I64_MIN = -(2**63)

EVERY_CHAR = "".join(chr(c) for c in range(0x110000) if not 0xD800 <= c <= 0xDFFF)


def texts(cells):
    """A Str column (a text no number or flag reads keeps it as texts)."""
    return TarnDFrame({"s": list(cells) + ["\x00text"]})


def column(frame, name="s"):
    return frame[name][:-1]


# -- case, trimming --------------------------------------------------------------

def test_case_mappings_of_every_code_point_match_python():
    # One text of every character, in code point order, and the same reversed.
    f = texts([EVERY_CHAR, EVERY_CHAR[::-1]])
    assert column(f.str_upper("s")) == [EVERY_CHAR.upper(), EVERY_CHAR[::-1].upper()]
    assert column(f.str_lower("s")) == [EVERY_CHAR.lower(), EVERY_CHAR[::-1].lower()]


@pytest.mark.parametrize("text", [
    "ΑΣ", "ΑΣ ΟΔΟΣ.", "Σ", "ΣΑ", "ΑΣΑ", "Α'Σ", "ΑΣ'", "ΑΣ'Α", "Α\u0301Σ", "ΑΣ\u0301",
    "ΑΣ\u0301Β", "1Σ", "ΑΣ1", "ΑΣΣ", "aΣ b", "ΣΣΣ", "İstanbul", "ΑΣ\u00adΑ", "straße", "ǅ", "ﬃ", "ŉ",
])
def test_case_mappings_in_context_match_python(text):
    f = texts([text, text + " " + text])
    assert column(f.str_lower("s")) == [text.lower(), (text + " " + text).lower()]
    assert column(f.str_upper("s")) == [text.upper(), (text + " " + text).upper()]


def test_case_of_other_kinds_and_sizes():
    f = TarnDFrame({"a": [1.0, 2.0, 3.0], "x": [3.0, 2.5, NAN], "b": [True, False, True]})
    got = f.str_upper("x").str_upper("b")
    assert got.columns() == ["a", "x", "b"] and got.dtypes() == {"a": "float64", "x": "object", "b": "object"}
    assert got["x"] == ["3", "2.5", ""] and got["b"] == ["TRUE", "FALSE", "TRUE"]
    assert f.dtypes()["x"] == "float64"
    assert texts(["aßb"]).str_upper("s")["s"][0] == "ASSB"  # one character longer
    empty = TarnDFrame({"x": []})
    for method in ["str_upper", "str_lower", "str_strip"]:
        assert getattr(empty, method)("x").dtypes() == {"x": "object"}
    big = "ab" * 500_000
    assert texts([big]).str_upper("s")["s"][0] == big.upper()


WHITE = "\t\n\x0b\x0c\r \x85\xa0\u1680\u2000\u2005\u200a\u2028\u2029\u202f\u205f\u3000"


@pytest.mark.parametrize("text, expected", [
    (WHITE + "a b" + WHITE, "a b"),
    ("\t\n\xa0x\xa0 y \n", "x\xa0 y"),
    (WHITE, ""),
    ("", ""),
    ("\u200bx\u200b", "\u200bx\u200b"),  # zero width space is no white space
    # Python's strip also takes U+001C to U+001F; these are no White_Space.
    ("\x1cx\x1f", "\x1cx\x1f"),
])
def test_strip(text, expected):
    assert column(texts([text]).str_strip("s")) == [expected]


# -- lengths, slices, fills ------------------------------------------------------

def test_len():
    f = TarnDFrame({"s": ["héllo", "", "日本", "x"], "x": [NAN, 10.0, 2.5, 1e21]})
    got = f.str_len("s").str_len("x")
    assert got.columns() == ["s", "x", "s_len", "x_len"] and got.dtypes()["s_len"] == "float64"
    assert got["s_len"] == [5.0, 0.0, 2.0, 1.0] and got["x_len"] == [0.0, 2.0, 3.0, 22.0]
    assert got["s_len"] == [float(len(t)) for t in f["s"]]


SLICE_TEXTS = ["hello", "", "héllo wörld", "日本語テキスト", "a"]
SLICE_BOUNDS = [(1, 3), (-3, None), (10, None), (0, -1), (0, 100), (3, 1), (-10, None), (-2, -4), (2, 2),
                (I64_MIN, I64_MAX), (I64_MAX, None), (I64_MIN, I64_MIN), (-1, I64_MAX)]


@pytest.mark.parametrize("start, end", SLICE_BOUNDS)
def test_slice_matches_python(start, end):
    f = texts(SLICE_TEXTS)
    got = f.str_slice("s", start) if end is None else f.str_slice("s", start, end)
    assert column(got) == [t[start:end] for t in SLICE_TEXTS]
    assert got.equals(f.substr("s", start, end))


@pytest.mark.parametrize("text, width, side, fill, expected", [
    ("ab", 5, "left", "x", "xxxab"),
    ("ab", 5, "right", "x", "abxxx"),
    ("ab", 5, "both", "x", "xabxx"),
    ("ab", 6, "both", "x", "xxabxx"),
    ("ab", 2, "left", "x", "ab"),
    ("ab", 0, "right", "x", "ab"),
    ("ab", 4, "left", "xyz", "xxab"),
    ("ab", 4, "left", "", "  ab"),
    ("", 3, "left", "x", "xxx"),
    ("ab", 4, "Right", "x", "xxab"),
    ("ab", 4, "centre", "x", "xxab"),
    ("日本", 4, "right", "é", "日本éé"),
    ("ab", 4, "left", "日本", "日日ab"),
])
def test_pad(text, width, side, fill, expected):
    f = texts([text])
    assert column(f.str_pad("s", width, side, fill)) == [expected]
    assert f.pad_str("s", width, side=side, fillchar=fill).equals(f.str_pad("s", width, side, fill))


def test_pad_defaults_and_refusals():
    f = texts(["ab"])
    assert column(f.str_pad("s", 4)) == ["  ab"]
    with pytest.raises(MemoryError):
        f.str_pad("s", 2**62)
    with pytest.raises(MemoryError):
        f.str_pad("s", 2**64 - 1, "right", "日")
    with pytest.raises(OverflowError):
        f.str_pad("s", -1)
    with pytest.raises(TypeError):
        f.str_pad("s", 3, fillchar=1)


# -- fields after splitting, joins -----------------------------------------------

SPLIT_TEXTS = ["a,b,,c", "a,b,", "abc", "", ",", "日,本,,"]


@pytest.mark.parametrize("index", [0, 1, 2, 3, 4, 2**64 - 1])
def test_split_get_matches_python(index):
    f = texts(SPLIT_TEXTS)
    got = f.str_split_get("s", ",", index)
    name = f"s_split{index}"
    assert got.columns() == ["s", name]
    expected = [t.split(",")[index] if index < len(t.split(",")) else "" for t in SPLIT_TEXTS]
    assert column(got, name) == expected


@pytest.mark.parametrize("text, sep, index, expected", [
    ("abc", "", 0, ""), ("abc", "", 1, "a"), ("abc", "", 3, "c"), ("abc", "", 4, ""), ("abc", "", 9, ""),
    ("日本", "", 2, "本"), ("", "", 0, ""), ("", "", 1, ""),
    ("a--b---c", "--", 2, "-c"), ("aaa", "aa", 1, "a"),
])
def test_split_get_by_hand(text, sep, index, expected):
    assert column(texts([text]).str_split_get("s", sep, index), f"s_split{index}") == [expected]


def test_cat():
    f = TarnDFrame({"x": ["x", "x", "x"], "y": ["y", "", "z"], "n": [1.0, 2.5, NAN]})
    got = f.str_cat(["x", "y", "n"], "-", "out")
    assert got.columns() == ["x", "y", "n", "out"] and got["out"] == ["x-y-1", "x--2.5", "x-z-"]
    assert f.str_cat([], "-", "out")["out"] == ["", "", ""]
    assert f.str_cat(["x", "x"], "", "out")["out"] == ["xx"] * 3
    in_place = f.str_cat(["y", "x"], "+", "x")
    assert in_place.columns() == ["x", "y", "n"] and in_place["x"] == ["y+x", "+x", "z+x"]
    for alias in ["concat_str", "str_join"]:
        assert getattr(f, alias)(["x", "y"], "/", "o").equals(f.str_cat(["x", "y"], "/", "o"))
    with pytest.raises(KeyError, match="no column 'q'"):
        f.str_cat(["x", "q", "r"], "-", "o")
    with pytest.raises(TypeError):
        f.str_cat("x", "-", "o")


def test_zero_rows_keep_their_result_kinds():
    f = TarnDFrame({"s": []})
    assert f.str_len("s").dtypes() == {"s": "float64", "s_len": "float64"}
    assert f.str_split_get("s", ",", 1).dtypes() == {"s": "float64", "s_split1": "object"}
    assert f.str_slice("s", 1).shape == (0, 1) and f.str_cat(["s"], ",", "o").dtypes()["o"] == "object"


def test_long_columns_match_pandas():
    rng = np.random.default_rng(8)
    letters = np.array(list("abcdefghijklmnopqrstuvwxyz ÉÀ"))
    grid = rng.choice(letters, size=(30_000, 13))
    lengths = rng.integers(0, 14, size=grid.shape[0])
    words = ["".join(row[:k]) for row, k in zip(grid.tolist(), lengths)]
    f = TarnDFrame({"s": words + ["x"]})
    s = pd.Series(words + ["x"])
    assert f.str_upper("s")["s"] == s.str.upper().tolist()
    assert f.str_slice("s", 2, -1)["s"] == s.str.slice(2, -1).tolist()
    assert f.str_len("s")["s_len"] == s.str.len().astype(float).tolist()
    assert f.str_contains("s", "ab") == s.str.contains("ab", regex=False).tolist()
    assert f.str_count("s", "a")["s_count"] == s.str.count("a").astype(float).tolist()
    assert f.str_replace("s", "a", "<A>")["s"] == s.str.replace("a", "<A>", regex=False).tolist()


# -- plain replacement and tests -------------------------------------------------

@pytest.mark.parametrize("text, pattern, replacement, expected", [
    ("aaa", "aa", "b", "ba"),
    ("abc", "", "-", "-a-b-c-"),
    ("", "", "-", "-"),
    ("日本", "", "|", "|日|本|"),
    ("a.c", ".", "$1", "a$1c"),
    ("abc", "x", "y", "abc"),
    ("abab", "ab", "", ""),
])
def test_replace(text, pattern, replacement, expected):
    f = texts([text])
    got = f.str_replace("s", pattern, replacement)
    assert got.columns() == ["s"] and column(got) == [expected]


def test_replace_sizes_are_checked():
    f = texts(["a" * 1000] * 4)
    with pytest.raises(MemoryError):
        f.str_replace("s", "", "x" * (2**40))


@pytest.mark.parametrize("method, needle, expected", [
    ("str_contains", "", [True, True, True, True]),
    ("str_contains", "a.c", [False, True, False, False]),
    ("str_contains", "b", [True, False, False, False]),
    ("str_startswith", "ab", [True, False, False, False]),
    ("str_startswith", "AB", [False, False, False, False]),
    ("str_startswith", "abcd", [False, False, False, False]),
    ("str_startswith", "", [True, True, True, True]),
    ("str_endswith", "c", [True, True, False, False]),
    ("str_endswith", "", [True, True, True, True]),
    ("str_endswith", "本", [False, False, False, True]),
])
def test_plain_tests(method, needle, expected):
    f = TarnDFrame({"s": ["abc", "a.c", "", "日本"]})
    assert getattr(f, method)("s", needle) == expected


def test_plain_tests_read_numbers_as_texts():
    f = TarnDFrame({"x": [1.5, 10.0, NAN]})
    assert f.str_contains("x", "1") == [True, True, False]
    assert TarnDFrame({"x": []}).str_contains("x", "1") == []
    with pytest.raises(KeyError):
        f.str_contains("nope", "1")


# -- regular expressions ----------------------------------------------------------

# Matches never overlap, and an empty match where the previous one ended is
# not counted: "a*" on "baaa" gives 2 where Python's re.findall finds three.
@pytest.mark.parametrize("pattern, text, count", [
    ("a", "banana", 3), ("ana", "banana", 1), ("", "abc", 4), ("a*", "baaa", 2), ("a*", "", 1),
    ("", "日本", 3), ("x*", "日本", 3), ("^a", "aaa", 1), ("a$", "aaa", 1), ("(?i)A", "aAa", 3),
    (".", "a\nb", 2), (r"\d+", "a12b345", 2),
])
def test_count(pattern, text, count):
    f = texts([text])
    got = f.str_count("s", pattern)
    assert got.columns() == ["s", "s_count"] and column(got, "s_count") == [float(count)]


@pytest.mark.parametrize("pattern, text, expected", [
    (r"(\d+)-(\d+)", "12-34", "12"),
    (r"\d+", "ab12cd", "12"),
    (r"(x)?\d+", "ab12cd", "12"),
    (r"(\d+)", "abc", ""),
    ("cd", "ab12cd", "cd"),
    ("本", "日本", "本"),
    ("x", "abc", ""),
    ("a|ab", "ab", "a"),
    ("(a+)(b+)", "xaab", "aa"),
    (r"(\p{Greek}+)", "abc αβγ", "αβγ"),
    (r"(?i)(straße)", "STRASSE Straße", "Straße"),
])
def test_extract(pattern, text, expected):
    got = texts([text]).str_extract("s", pattern)
    assert got.columns() == ["s", "s_extract"] and column(got, "s_extract") == [expected]


@pytest.mark.parametrize("pattern, expected", [
    ("a.c", [True, True, False, False]),
    ("^ab", [True, False, False, False]),
    ("ab", [True, False, True, False]),
    ("c$", [True, True, False, False]),
    ("^$", [False, False, False, True]),
])
def test_match(pattern, expected):
    f = TarnDFrame({"s": ["abc", "a.c", "cab", ""]})
    assert f.str_match("s", pattern) == expected


@pytest.mark.parametrize("method", ["str_match", "str_count", "str_extract"])
def test_refused_patterns(method):
    f = texts(["a"])
    with pytest.raises(ValueError, match="missing \\)"):
        getattr(f, method)("nope", "(ab")
    with pytest.raises(ValueError, match="nesting"):
        getattr(f, method)("s", "(" * 251 + "a" + ")" * 251)
    assert getattr(f, method)("s", "(" * 250 + "a" + ")" * 250) is not None
    with pytest.raises(ValueError, match="^Compiled regex exceeds size limit of 10485760 bytes.$"):
        getattr(f, method)("s", "a" * 1_000_000 + "(b|c)*" + "d{1000}")
    with pytest.raises(KeyError):
        getattr(f, method)("nope", "a")


def test_hostile_patterns_run_in_linear_time():
    f = texts(["a" * 200_000, "a" * 1000 + "b"])
    assert f.str_match("s", "(a*)*b")[:2] == [False, True]
    assert column(f.str_count("s", "(a|aa)*c"), "s_count") == [0.0, 0.0]


def test_derived_pattern_columns_replace_in_place():
    f = texts(["banana"]).str_count("s", "a").str_extract("s", "(n)")
    again = f.str_count("s", "n")
    assert again.columns() == ["s", "s_count", "s_extract"] and column(again, "s_count") == [2.0]
    empty = TarnDFrame({"s": []})
    assert empty.str_match("s", "a") == [] and empty.str_count("s", "a").shape == (0, 2)
    assert empty.str_extract("s", "a").dtypes()["s_extract"] == "object"


def test_python_regex_oracle_on_plain_patterns():
    words = ["banana", "abcabc", "", "aaa", "ab12cd34", "日本日本"]
    f = texts(words)
    for pattern in ["a", "ab", r"\d", "本", "b."]:
        assert column(f.str_count("s", pattern), "s_count") == [float(len(re.findall(pattern, w))) for w in words]
        assert f.str_match("s", pattern)[:-1] == [re.search(pattern, w) is not None for w in words]
