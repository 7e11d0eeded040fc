"""Documentation records of the combining, window and export methods; every
name and second name answers with its text signature."""
import inspect
import json

import pytest

import tarnwick
from tarnwick import TarnDFrame

RECORDS = {
    "TarnDFrame.apply": [], "TarnDFrame.applymap": [], "TarnDFrame.merge": ["join"],
    "TarnDFrame.join_asof": ["merge_asof", "asof_join"], "TarnDFrame.concat": [], "TarnDFrame.to_csv": [],
    "TarnDFrame.to_json": [], "TarnDFrame.to_records": ["to_dicts"], "TarnDFrame.pivot": [],
    "TarnDFrame.crosstab": [], "TarnDFrame.align": [], "TarnDFrame.update": [], "TarnDFrame.combine_first": [],
    "TarnDFrame.compare": [], "TarnDFrame.factorize": [], "TarnDFrame.melt": [], "TarnDFrame.qcut": [],
    "TarnDFrame.interpolate": [], "TarnDFrame.rolling_sum": [], "TarnDFrame.rolling_min": [],
    "TarnDFrame.rolling_max": [], "TarnDFrame.rolling_std": [], "TarnDFrame.rolling_mean": [],
    "TarnDFrame.expanding_mean": [], "TarnDFrame.expanding_sum": [], "TarnDFrame.expanding_std": [],
    "TarnDFrame.ewm_mean": [], "TarnDFrame.resample": [],
}

SIGNATURES = {
    "merge": '(other, on, how="inner")', "join": '(other, on, how="inner")',
    "join_asof": '(other, left_on, right_on=None, direction="backward")',
    "asof_join": '(other, left_on, right_on=None, direction="backward")',
    "pivot": '(index, columns, values, agg="mean")', "qcut": "(col, q=4)", "to_json": "(orient='records')",
    "to_records": "()", "unpivot": "(id_vars, value_vars)", "rolling_std": "(col, window)",
    "resample": "(time_col, freq_seconds, spec)", "ewm_mean": "(col, alpha)",
}


def test_records():
    listed = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name, aliases in RECORDS.items():
        record = listed[name]
        assert (record["category"], record["file"], record.get("module", "")) == ("data_method", "canvas/dframe.md",
                                                                                  ""), name
        assert record["en"] and record["fr"] and sorted(record.get("aliases", [])) == sorted(aliases), name
    assert "TarnDFrame.unpivot" not in listed
    assert listed["TarnDFrame.crosstab"]["fr"] == "Tableau croise de frequences de deux colonnes."
    assert listed["TarnDFrame.ewm_mean"]["en"].endswith("(adjust=False semantics).")


@pytest.mark.parametrize("name", sorted({n.split(".")[1] for n in RECORDS}
                                        | {a for v in RECORDS.values() for a in v} | {"unpivot"}))
def test_every_name_answers(name):
    method = getattr(TarnDFrame, name)
    # help() answers with the English text of the record the name belongs to.
    listed = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    record = next((r for n, r in listed.items() if n == f"TarnDFrame.{name}" or
                   (n.startswith("TarnDFrame.") and name in r["aliases"])), None)
    assert (" ".join(method.__doc__.split()) if method.__doc__ else None) == (record and record["en"]), name
    if name in SIGNATURES:
        got = str(inspect.signature(method)).replace("self, /, ", "").replace("(self, /)", "()")
        assert got.replace("'", '"') == SIGNATURES[name].replace("'", '"'), name
