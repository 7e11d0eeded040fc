"""Documentation records of the frame's transforms, and every name and second
name they list answers with its signature."""
import json

import pytest

import tarnwick
from tarnwick import TarnDFrame

# name: (aliases, signature)
METHODS = {
    "with_columns": ([], "($self, cols)"),
    "cumsum": ([], "($self, col)"), "cumprod": ([], "($self, col)"), "cummax": ([], "($self, col)"),
    "cummin": ([], "($self, col)"), "diff": ([], "($self, col)"), "shift": ([], "($self, col, periods=1)"),
    "pct_change": ([], "($self, col)"), "rank": ([], "($self, col)"), "bin": ([], "($self, col, n_bins=10)"),
    "normalize": ([], "($self, col)"), "astype": ([], "($self, col, dtype)"),
    "sample": ([], "($self, n, seed=None)"), "nlargest": (["top_k"], "($self, col, n)"),
    "nsmallest": (["bottom_k"], "($self, col, n)"), "agg": (["aggregate"], "($self, spec)"),
    "abs": ([], "($self)"), "round": ([], "($self, decimals)"), "replace": ([], "($self, col, old, new)"),
    "map_values": (["map"], "($self, col, mapping)"), "where_col": ([], "($self, col, cond_col, other)"),
    "mask_col": ([], "($self, col, cond_col, other)"), "str_upper": ([], "($self, col)"),
    "str_lower": ([], "($self, col)"), "str_strip": ([], "($self, col)"), "str_len": ([], "($self, col)"),
    "str_split_get": ([], "($self, col, sep, index)"),
    "str_cat": (["concat_str", "str_join"], "($self, cols, sep, out)"),
    "str_pad": (["pad_str"], "($self, col, width, side='left', fillchar=' ')"),
    "str_slice": (["substr"], "($self, col, start, end=None)"),
    "str_replace": ([], "($self, col, pattern, replacement)"), "str_contains": ([], "($self, col, pattern)"),
    "str_startswith": ([], "($self, col, prefix)"), "str_endswith": ([], "($self, col, suffix)"),
    "str_match": ([], "($self, col, pattern)"), "str_count": ([], "($self, col, pattern)"),
    "str_extract": ([], "($self, col, pattern)"), "to_datetime": ([], "($self, col)"),
    **{f"dt_{f}": ([], "($self, col)") for f in ["year", "month", "day", "hour", "minute", "second", "weekday",
                                                 "dayofyear", "quarter"]},
    "dt_floor": ([], "($self, col, unit)"), "dt_ceil": ([], "($self, col, unit)"),
    "dt_round": ([], "($self, col, unit)"), "dt_add_seconds": ([], "($self, col, seconds)"),
}


def test_records_and_aliases():
    listed = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name, (aliases, _) in METHODS.items():
        record = listed[f"TarnDFrame.{name}"]
        assert (record["category"], record["file"]) == ("data_method", "canvas/dframe.md"), name
        assert record["en"] and record["fr"] and sorted(record.get("aliases", [])) == sorted(aliases), name
    assert listed["TarnDFrame.shift"]["en"] == "Adds {col}_shiftN, values shifted by N periods."
    assert listed["TarnDFrame.str_pad"]["fr"].startswith("Complete une colonne texte a une largeur fixe")
    for alias in ["top_k", "aggregate", "map", "substr", "pad_str", "concat_str", "str_join"]:
        assert f"TarnDFrame.{alias}" not in listed


@pytest.mark.parametrize("name", sorted(set(METHODS) | {a for aliases, _ in METHODS.values() for a in aliases}))
def test_every_name_answers(name):
    owner = next(m for m, (aliases, _) in METHODS.items() if name == m or name in aliases)
    assert getattr(TarnDFrame, name).__text_signature__ == METHODS[owner][1]
