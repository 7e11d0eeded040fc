"""Documentation records of the frame's selection, summary and group-by
methods, and every name and second name they list answers."""
import json

import pytest

import tarnwick
from tarnwick import TarnDFrame, TarnDFrameGroupBy

RECORDS = {
    "TarnDFrame.filter_eq": ["where_eq"], "TarnDFrame.filter_gt": [], "TarnDFrame.filter_lt": [],
    "TarnDFrame.between": [], "TarnDFrame.filter_in": [], "TarnDFrame.dropna": [], "TarnDFrame.fillna": [],
    "TarnDFrame.ffill": [], "TarnDFrame.bfill": [], "TarnDFrame.duplicated": ["is_duplicated"],
    "TarnDFrame.drop_duplicates": ["dedupe"], "TarnDFrame.sort_values": ["sort"],
    "TarnDFrame.isna": ["is_null", "isnull"], "TarnDFrame.notna": ["is_not_null", "notnull"],
    "TarnDFrame.equals": [], "TarnDFrame.isin": ["is_in"], "TarnDFrame.query": ["filter"],
    "TarnDFrame.sum": [], "TarnDFrame.mean": [], "TarnDFrame.min": [], "TarnDFrame.max": [], "TarnDFrame.std": [],
    "TarnDFrame.var": [], "TarnDFrame.median": [], "TarnDFrame.quantile": [], "TarnDFrame.idxmax": [],
    "TarnDFrame.idxmin": [], "TarnDFrame.first": [], "TarnDFrame.last": [], "TarnDFrame.describe": [],
    "TarnDFrame.sem": [], "TarnDFrame.skew": [], "TarnDFrame.kurt": ["kurtosis"], "TarnDFrame.any": [],
    "TarnDFrame.all": [], "TarnDFrame.unique": [], "TarnDFrame.value_counts": ["counts"], "TarnDFrame.mode": [],
    "TarnDFrame.cov": [], "TarnDFrame.corr": [], "TarnDFrame.corr_matrix": [], "TarnDFrame.corrwith": [],
    "TarnDFrame.get_dummies": [], "TarnDFrame.groupby": ["group_by"], "TarnDFrameGroupBy.agg": [],
    "TarnDFrameGroupBy.mean": [], "TarnDFrameGroupBy.sum": [], "TarnDFrameGroupBy.size": [],
    "TarnDFrameGroupBy.transform": [], "TarnDFrameGroupBy.head": [], "TarnDFrameGroupBy.tail": [],
    "TarnDFrameGroupBy.nth": [],
}


def docs():
    return {d["name"]: d for d in json.loads(tarnwick._docs_json())}


def test_records_and_aliases():
    listed = docs()
    for name, aliases in RECORDS.items():
        record = listed[name]
        assert (record["category"], record["file"]) == ("data_method", "canvas/dframe.md"), name
        assert record["en"] and record["fr"] and sorted(record.get("aliases", [])) == sorted(aliases), name
    assert listed["TarnDFrame.isna"]["en"] == "Per-cell missing-value boolean mask."
    assert listed["TarnDFrameGroupBy.nth"]["fr"] == "La n-ieme ligne de chaque groupe (index negatif depuis la fin)."
    for name in ["TarnDFrame.filter_ge", "TarnDFrame.filter_le", "TarnDFrame.nunique", "TarnDFrameGroupBy.min",
                 "TarnDFrameGroupBy.max", "TarnDFrameGroupBy.count"]:
        assert name not in listed


@pytest.mark.parametrize("name", sorted({n.split(".")[1] for n in RECORDS}
                                        | {a for v in RECORDS.values() for a in v}
                                        | {"filter_ge", "filter_le", "nunique"}))
def test_every_name_answers(name):
    cls = TarnDFrameGroupBy if f"TarnDFrameGroupBy.{name}" in RECORDS else TarnDFrame
    method = getattr(cls, name)
    assert method.__text_signature__.startswith("($self")
    assert callable(method)


def test_group_by_methods_without_records_answer():
    for name, signature in [("min", "($self)"), ("max", "($self)"), ("count", "($self)"),
                            ("agg", "($self, spec)"), ("transform", "($self, col, agg)")]:
        assert getattr(TarnDFrameGroupBy, name).__text_signature__ == signature
