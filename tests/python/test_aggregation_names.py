"""Aggregation names of the frame, group-by and table methods: every name a
method accepts answers its aggregation, and any other name (a typo, another
library's name, the empty text, another letter case) raises ValueError naming
the method, the name and the names accepted, before a column is read."""
import math
import re

import pytest

from cells import same
from tarnwick import Table, TarnDFrame

NAN = math.nan

# k: groups a, a, b; c: one pivot column p; x: 1, 2, 4; t: two rows in the minute from 0, one in the next.
FRAME = TarnDFrame({"k": ["a", "a", "b"], "c": ["p", "p", "p"], "x": [1.0, 2.0, 4.0], "t": [0.0, 30.0, 60.0]})
TABLE = Table({"k": ["a", "a", "b"], "c": ["p", "p", "p"], "x": [1, 2, 4]})

GROUP_NAMES = "count/sum/min/max/std/mean"
COLUMN_NAMES = "count/sum/min/max/mean"
TABLE_NAMES = "sum/mean/avg/count/min/max/median"

# method: (the call with one aggregation name, the names accepted, the answer
# of each by hand).
METHODS = {
    "TarnDFrameGroupBy.agg": (
        lambda name: FRAME.groupby("k").agg({"x": name})["x"], GROUP_NAMES,
        {"count": [2, 1], "sum": [3, 4], "min": [1, 4], "max": [2, 4], "std": [0.5, 0], "mean": [1.5, 4]}),
    "TarnDFrameGroupBy.transform": (
        lambda name: FRAME.groupby("k").transform("x", name)[f"x_{name}"], GROUP_NAMES,
        {"count": [2, 2, 1], "sum": [3, 3, 4], "min": [1, 1, 4], "max": [2, 2, 4], "std": [0.5, 0.5, 0],
         "mean": [1.5, 1.5, 4]}),
    "TarnDFrame.agg": (
        lambda name: FRAME.agg({"x": name})["x"], COLUMN_NAMES,
        {"count": [3], "sum": [7], "min": [1], "max": [4], "mean": [7 / 3]}),
    "TarnDFrame.resample": (
        lambda name: FRAME.resample("t", 60, {"x": name})[f"x_{name}"], COLUMN_NAMES,
        {"count": [2, 1], "sum": [3, 4], "min": [1, 4], "max": [2, 4], "mean": [1.5, 4]}),
    "TarnDFrame.pivot": (
        lambda name: FRAME.pivot("k", "c", "x", name)["p"], COLUMN_NAMES,
        {"count": [2, 1], "sum": [3, 4], "min": [1, 4], "max": [2, 4], "mean": [1.5, 4]}),
    "Table.groupby_agg": (
        lambda name: TABLE.groupby_agg("k", "x", name).column("x"), TABLE_NAMES,
        {"sum": [3, 4], "mean": [1.5, 4], "avg": [1.5, 4], "count": [2, 1], "min": [1, 4], "max": [2, 4],
         "median": [1.5, 4]}),
    "Table.pivot": (
        lambda name: TABLE.pivot("k", "c", "x", name).column("p"), TABLE_NAMES,
        {"sum": [3, 4], "mean": [1.5, 4], "avg": [1.5, 4], "count": [2, 1], "min": [1, 4], "max": [2, 4],
         "median": [1.5, 4]}),
    "Table.to_grouped_bar": (
        lambda name: TABLE.to_grouped_bar("k", "c", "x", name)["values"], TABLE_NAMES,
        {"sum": [3, 4], "mean": [1.5, 4], "avg": [1.5, 4], "count": [2, 1], "min": [1, 4], "max": [2, 4],
         "median": [1.5, 4]}),
}

ACCEPTED = [(method, name, want) for method, (_, _, answers) in METHODS.items() for name, want in answers.items()]

# Names no method knows, and names some methods know but others do not.
FOREIGN = ["medain", "median", "var", "first", "last", "prod", "nunique", "avg", "std", "", "Mean", "SUM",
           "MAX", " sum", "sum ", "mean\x00"]
REFUSED = [(method, name) for method, (_, names, _) in METHODS.items() for name in FOREIGN
           if name not in names.split("/")]


@pytest.mark.parametrize("method, name, want", ACCEPTED)
def test_every_accepted_name_answers(method, name, want):
    same(METHODS[method][0](name), [float(v) for v in want], rel=1e-15)


@pytest.mark.parametrize("method, name", REFUSED)
def test_other_names_are_refused(method, name):
    call, names, _ = METHODS[method]
    message = f"{method}: unknown aggregation '{name}', expected one of {names}"
    with pytest.raises(ValueError, match=f"^{re.escape(message)}$"):
        call(name)


# The name is refused before any column is looked up, whatever comes first in
# the mapping, and no partial result is made.
@pytest.mark.parametrize("call", [
    lambda: FRAME.groupby("zz").agg({"zz": "sum", "x": "medain"}),
    lambda: FRAME.groupby("zz").transform("zz", "var"),
    lambda: FRAME.agg({"zz": "sum", "x": "Sum"}),
    lambda: FRAME.resample("zz", 60, {"zz": "sum", "x": "first"}),
    lambda: FRAME.pivot("zz", "zz", "zz", "median"),
    lambda: TABLE.groupby_agg("zz", "zz", "Mean"),
    lambda: TABLE.pivot("zz", "zz", "zz", "nunique"),
    lambda: TABLE.to_grouped_bar("zz", "zz", "zz", ""),
])
def test_names_are_checked_before_columns(call):
    with pytest.raises(ValueError, match="unknown aggregation"):
        call()


def test_spec_type_errors_still_come_first():
    with pytest.raises(TypeError, match="argument 'spec'"):
        FRAME.groupby("k").agg({"x": 1})
    with pytest.raises(TypeError, match="argument 'agg'"):
        TABLE.groupby_agg("k", "x", None)

