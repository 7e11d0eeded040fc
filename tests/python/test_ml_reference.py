"""The reference page of the `ml_*` entries (docs/ml_reference.md) against
the entries' key records, and the records against the entries: every entry
has one, each default is what the entry reads without the key, and each
answer writes the keys its record lists."""
import importlib.util
import json
import pathlib

import pytest

import tarnwick

ROOT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("ml_reference", ROOT / "scripts" / "ml_reference.py")
ml_reference = importlib.util.module_from_spec(spec)
spec.loader.exec_module(ml_reference)

RECORDS = json.loads(tarnwick._ml_keys_json())
BY_ENTRY = {r["entry"]: r for r in RECORDS}

X = [[0.0, 1.0], [1.0, 0.5], [2.0, 2.0], [3.0, 1.5], [0.5, 0.2], [2.5, 1.9], [1.5, 1.2], [0.2, 0.9]]
LABELS = [0, 0, 1, 1, 0, 1, 1, 0]
TARGETS = [0.1, 0.3, 0.9, 1.2, 0.2, 1.1, 0.7, 0.25]
# A request each entry answers in full; an estimator not listed takes the
# labels or the targets its record names.
SAMPLES = {
    "ml_save_model": {"name": "reference"},
    "ml_load_model": {"name": "reference"},
    "ml_metric_score": {"name": "accuracy_score", "y_true": [0, 1, 1], "y_pred": [0, 1, 0]},
    "ml_metric_curve": {"name": "roc_curve", "y_true": [0, 1, 1, 0], "y_score": [0.2, 0.8, 0.6, 0.3]},
    "ml_fit_transform": {"name": "StandardScaler", "data": X},
    "ml_kfold_split": {"n": 8, "k": 2},
    "ml_kmeans_fit_predict": {"data": X, "k": 2},
    "ml_dbscan_fit_predict": {"data": X, "min_samples": 2},
    "ml_cross_val_score": {"x": X, "y": TARGETS, "k": 2},
    "ml_grid_search_cv": {"x": X, "y": TARGETS, "k": 2},
    "ml_permutation_importance": {"x": X, "y": TARGETS, "n_repeats": 2},
}


def sample(entry):
    if entry in SAMPLES:
        return dict(SAMPLES[entry])
    y = next((k for k in BY_ENTRY[entry]["request"] if k["name"] == "y"), None)
    request = {"x": X, "x_test": X[:3]}
    if y is not None:
        request["y"] = LABELS if y["type"] == "list[int]" else TARGETS
    return request


def call(entry, request):
    return tarnwick._tarn_call(entry, json.dumps(request))


def test_the_page_is_written_from_the_records():
    page = (ROOT / "docs" / "ml_reference.md").read_text(encoding="utf-8")
    assert page == ml_reference.render(RECORDS), "run scripts/ml_reference.py to write the page again"
    assert "(docs/ml_reference.md)" in (ROOT / "README.md").read_text(encoding="utf-8")


def test_every_entry_has_one_record():
    entries = {d["name"] for d in json.loads(tarnwick._docs_json()) if d["name"].startswith("ml_")}
    assert [r["entry"] for r in RECORDS] == list(BY_ENTRY) and set(BY_ENTRY) == entries
    for r in RECORDS:
        names = [k["name"] for k in r["request"]]
        assert len(names) == len(set(names)) and r["answer"], r["entry"]


# Saves add a version at each call, so their answers differ whatever the keys.
DEFAULTS = [(r["entry"], k["name"], k["default"]) for r in RECORDS if r["entry"] != "ml_save_model"
            for k in r["request"] if k["default"] is not None]


@pytest.mark.parametrize("entry, key, default", DEFAULTS)
def test_each_default_is_what_the_entry_reads_without_the_key(entry, key, default):
    request = sample(entry)
    request.pop(key, None)
    assert call(entry, {**request, key: json.loads(default)}) == call(entry, request)


@pytest.mark.parametrize("entry", list(BY_ENTRY))
def test_each_answer_writes_the_keys_of_its_record(entry):
    if entry == "ml_load_model":
        call("ml_save_model", {"name": "reference"})
    answer = json.loads(call(entry, sample(entry)).replace(":NaN", ":null"))
    objects = answer if entry == "ml_kfold_split" else [answer]
    for got in objects:
        assert list(got) == [k["name"] for k in BY_ENTRY[entry]["answer"]], got
