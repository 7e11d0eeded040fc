"""The README's conventions that differ from pandas: each line stands in the
README and holds in the module, with the numbers the line gives."""
import math
import pathlib
import re

import pytest

from cells import same
from tarnwick import Table, TarnDFrame

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def section():
    text = README.read_text(encoding="utf-8")
    start = text.index("## Conventions that differ from pandas, Plotly and scikit-learn")
    # One space between words, whatever the line breaks.
    return re.sub(r"\s+", " ", text[start:text.index("\n## ", start + 1)])


def check_count():
    f = TarnDFrame({"k": ["a", "a"], "x": [1.0, math.nan]})
    assert f.agg({"x": "count"})["x"] == [2.0]
    assert f.groupby("k").agg({"x": "count"})["x"] == [1.0]


def check_text_arithmetic():
    f = TarnDFrame({"c": ["1,000", "2"]})
    assert f.sum("c") == 2.0 and f.mean("c") == 2.0
    assert f.str_replace("c", ",", "").astype("c", "float").sum("c") == 1002.0
    t = Table({"g": ["a", "a", "a"], "c": ["1,000", "", "2"]})
    assert t.groupby_agg("g", "c", "sum").column("c") == [2.0]
    assert t.groupby_agg("g", "c", "count").column("c") == [2.0]


def check_drop():
    f = TarnDFrame({"a": [1.0], "b": [2.0]})
    assert f.drop(["typo"]).to_dicts() == f.to_dicts()
    assert f.drop(["typo", "a"]).columns() == ["b"]


def check_resample():
    got = TarnDFrame({"t": [0.0, 10.0, 200.0], "v": [1.0, 2.0, 3.0]}).resample("t", 60, {"v": "sum"})
    assert got["t"] == [0.0, 180.0] and got["v_sum"] == [3.0, 3.0]


def check_qcut():
    got = TarnDFrame({"v": [1.0, 1.0, 1.0, 1.0, 2.0, 3.0]}).qcut("v", 2)
    same(got["v_qbin"], [0.0, 0.0, 0.0, 1.0, 1.0, 1.0])


@pytest.mark.parametrize("line, check", [
    ('frame `agg` "count" counts missing cells too (`{"x": "count"}` of 1, NaN is 2); the group-by\'s count does '
     "not (1);", check_count),
    ("a text column's arithmetic reads each cell as a number and skips texts that are not numbers (\"1,000\" is "
     "not one: the sum of \"1,000\" and \"2\" is 2); clean such texts with `str_replace` and `astype` first. A "
     "`Table` reads such a text as 0 and leaves out only the empty one;", check_text_arithmetic),
    ("`drop` ignores names that are not columns (`drop([\"typo\"])` gives the frame unchanged, no `KeyError`);",
     check_drop),
    ("`resample` writes no row for a bucket without rows (times 0, 10 and 200 s in one-minute buckets give the rows "
     "0 and 180, none for 60 and 120): fill the gaps before a rolling window over time;", check_resample),
    ("`qcut` may split equal values across bins (1, 1, 1, 1, 2, 3 in two bins put the fourth 1 in the upper bin "
     "beside 2 and 3);", check_qcut),
])
def test_convention_is_written_and_holds(line, check):
    assert line in section()
    check()
