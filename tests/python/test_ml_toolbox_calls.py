"""The ten toolbox entries through both call paths, their documentation, bad
input, and the same bytes on one, two and all processors."""
import hashlib
import json
import os
import subprocess
import sys

import numpy as np
import pytest

import tarnwick

ALIASES = {
    "ml_metric_score": ["metric_score", "ml_metric", "score_metric"],
    "ml_metric_curve": ["metric_curve", "ml_curve", "pr_curve"],
    "ml_fit_transform": ["fit_transform", "ml_transform", "preprocess_fit_transform"],
    "ml_standard_scaler": ["StandardScaler", "standard_scaler"],
    "ml_minmax_scaler": ["MinMaxScaler", "minmax_scaler"],
    "ml_robust_scaler": ["RobustScaler", "robust_scaler"],
    "ml_kfold_split": ["kfold_split"],
    "ml_cross_val_score": ["cross_val_score"],
    "ml_grid_search_cv": ["grid_search_cv"],
    "ml_permutation_importance": ["permutation_importance"],
}
X = np.array([[0.0, 1.0], [1.0, 0.5], [2.0, 2.5], [3.0, 1.5], [4.0, 4.0], [5.0, 3.0]])
Y = np.array([1.0, 2.0, 4.5, 5.0, 8.0, 9.5])
REQUESTS = {
    "ml_metric_score": {"name": "r2_score", "y_true": Y, "y_pred": Y[::-1]},
    # "pr_curve" picks no curve: the request's name does.
    "ml_metric_curve": {"name": "roc_curve", "y_true": [0, 1, 1, 0, 1, 0], "y_score": Y},
    "ml_fit_transform": {"name": "PolynomialFeatures", "data": X},
    "ml_standard_scaler": {"x": X, "x_test": X[:2]},
    "ml_minmax_scaler": {"x": X, "feature_range_min": -1},
    "ml_robust_scaler": {"x_train": X},
    "ml_kfold_split": {"k": 3, "stratified": True, "y": np.array([0, 1, 1, 0, 1, 0])},
    "ml_cross_val_score": {"x": X, "y": Y, "k": 3},
    "ml_grid_search_cv": {"x": X, "y": Y, "k": 2, "alphas": [0.5, 2.0]},
    "ml_permutation_importance": {"x": X, "y": Y, "n_repeats": 2},
}


def text_of(request):
    return json.dumps({k: v.tolist() if isinstance(v, np.ndarray) else v for k, v in request.items()})


@pytest.mark.parametrize("entry", sorted(ALIASES))
def test_entry_and_aliases_on_both_paths(entry):
    request = REQUESTS[entry]
    want = tarnwick._tarn_call(entry, text_of(request))
    assert "error" not in want
    for name in [entry, *ALIASES[entry]]:
        assert tarnwick._tarn_call(name, text_of(request)) == want
        if "name" not in request:  # `name` is the fast call's own first argument
            assert tarnwick._tarn_call_fast(name, **request) == want


DOCS = {
    "ml_metric_score": ("Metrics", "metrics.md",
                        "Compute a named metric score (accuracy, r2, f1, etc.) from predictions.",
                        "Calcule un score de métrique nommée (accuracy, r2, f1, etc.) à partir des prédictions."),
    "ml_metric_curve": ("Metrics", "metrics.md", "metric_curve — computes ROC or precision-recall curve arrays.",
                        "metric_curve — calcule les tableaux de courbe ROC ou precision-rappel."),
    "ml_fit_transform": ("Preprocessing", "preprocessing.md",
                         "fit_transform — applies a named preprocessing transformer to tabular data.",
                         "fit_transform — applique un transformeur de preprocessing nomme sur des donnees tabulaires."),
    "ml_minmax_scaler": ("Preprocessing", "preprocessing.md",
                         "MinMaxScaler — rescales each feature into a configured numeric range.",
                         "MinMaxScaler — remet chaque feature dans une plage numerique configuree."),
    "ml_robust_scaler": ("Preprocessing", "preprocessing.md",
                         "RobustScaler — centers and scales features with robust statistics.",
                         "RobustScaler — centre et scale les features avec des statistiques robustes."),
    "ml_standard_scaler": ("Preprocessing", "preprocessing.md",
                           "StandardScaler — zero-mean unit-variance standardisation.",
                           "StandardScaler — standardisation à moyenne nulle et variance unitaire."),
    "ml_kfold_split": ("Model Selection", "cv-splitters.md",
                       "K-Fold split — returns train/test index arrays for k-fold cross-validation.",
                       "Division K-Fold — retourne les tableaux d'indices train/test pour la validation croisée k-fold."),
    "ml_cross_val_score": ("Model Selection", "cv-splitters.md",
                           "cross_val_score — evaluates a Ridge model with k-fold cross-validation.",
                           "cross_val_score — evalue un modele Ridge par validation croisee k-fold."),
    "ml_grid_search_cv": ("Model Selection", "grid-search.md",
                          "GridSearchCV — searches alpha values with k-fold validation.",
                          "GridSearchCV — cherche des valeurs alpha avec validation k-fold."),
    "ml_permutation_importance": (
        "Model Selection", "permutation-importance.md",
        "Permutation importance — feature importance by permuting each column and measuring score drop.",
        "Importance par permutation — importance des features en permutant chaque colonne et mesurant la baisse de "
        "score."),
}


def test_docs_list_the_ten_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name, (category, page, en, fr) in DOCS.items():
        assert docs[name] == {"name": name, "category": category, "module": "", "file": page, "en": en, "fr": fr,
                              "params": [], "aliases": []}


DEEP = "[" * 128 + "]" * 128
BAD = [
    "", "{", "null", "42", '"x"', DEEP, '{"x":' + DEEP + "}", '{"data":' + DEEP + "}",
    '{"name":"accuracy_score","y_true":[1,NaN],"y_pred":[1,1]}', '{"x":[[1,Infinity]],"y":[1]}', '{"x":[[1e400]]}',
    '{"name":"StandardScaler","name":"MinMaxScaler","data":[[1]]}', '{"x":[[1],[2,3]],"y":[1,2]}',
    '{"x":[[]],"data":[[]],"y":[]}', '{"x":[[1],[2]],"y":[1]}', '{"x":[[1],[2]],"y":"ab"}',
    '{"name":"a\\"b\\\\c\\u0001","method":"\\n"}', '{"name":"PowerTransformer","method":"\\"x"}',
    '{"k":0,"n":0,"n_repeats":0,"n_bins":0,"n_quantiles":0,"degree":0}',
    '{"k":3.0,"n":-1,"n_repeats":"5","n_bins":-1,"degree":3.0}',
    '{"k":18446744073709551615,"n":18446744073709551615,"n_bins":18446744073709551615,"n_quantiles":18446744073709551615,'
    '"degree":18446744073709551615,"name":"PolynomialFeatures","data":[[1,2]],"x":[[1],[2]],"y":[1,2]}',
    '{"alpha":1e300,"beta":0,"x":[[1e308,-1e308],[-1e308,1e308],[0,1]],"y":[1e308,-1e308,0],"data":[[1e308],[-1e308]],'
    '"name":"PolynomialFeatures","degree":5}',
    '{"alpha":-1,"beta":-1,"alphas":[],"labels_true":[1,2],"labels_pred":[3],"name":"v_measure_score"}',
]


@pytest.mark.parametrize("text", BAD)
def test_bad_input_answers(text):
    for entry in ALIASES:
        answer = tarnwick._tarn_call(entry, text)
        # Single numbers are written NaN/inf/-inf, outside strict JSON by design.
        parsed = json.loads(answer.replace(":NaN", ":null").replace(":-inf", ":null").replace(":inf", ":null"))
        assert isinstance(parsed, list if entry == "ml_kfold_split" and "error" not in answer else dict)


SCRIPT = r"""
import hashlib, json, sys
import numpy as np
import tarnwick
rng = np.random.default_rng(5)
big = rng.normal(size=(50_000, 4)).round(3)
calls = [
    ("ml_standard_scaler", {"x": big}), ("ml_minmax_scaler", {"x": big}), ("ml_robust_scaler", {"x": big}),
    ("ml_fit_transform", {"name": "MaxAbsScaler", "data": big}),
    ("ml_fit_transform", {"name": "QuantileTransformer", "data": big[:12_500], "output_distribution": "normal"}),
    ("ml_fit_transform", {"name": "PolynomialFeatures", "data": big[:2_000, :3], "degree": 3}),
    ("ml_metric_score", {"name": "silhouette_score", "x": big[:600], "labels": (big[:600, 0] > 0).astype(int)}),
    ("ml_metric_score", {"name": "silhouette_score", "x": big[:600], "labels": np.arange(600) % 70}),
    ("ml_metric_score", {"name": "median_absolute_error", "y_true": np.concatenate([big.ravel(), big[:, 0]]),
                         "y_pred": np.concatenate([big[::-1].ravel(), big[:, 1]])}),
    ("ml_cross_val_score", {"x": big[:3_000], "y": big[:3_000] @ [1, 2, 3, 4]}),
    ("ml_cross_val_score", {"x": big[:3_000], "y": (big[:3_000, 0] > 0).astype(int), "classification": True}),
    ("ml_permutation_importance", {"x": big[:3_000], "y": big[:3_000] @ [1, 0, 3, 4]}),
    ("ml_grid_search_cv", {"x": big[:3_000], "y": big[:3_000] @ [1, 0, 3, 4], "alphas": [1e-3, 1e3]}),
]
for name, request in calls:
    text = json.dumps({k: v.tolist() if isinstance(v, np.ndarray) else v for k, v in request.items()})
    print(name, hashlib.sha256(tarnwick._tarn_call(name, text).encode()).hexdigest())
"""


def test_same_bytes_on_any_number_of_processors():
    cpus = sorted(os.sched_getaffinity(0))
    runs = {}
    for label, prefix in [("one", ["taskset", "-c", str(cpus[0])]),
                          ("two", ["taskset", "-c", ",".join(map(str, cpus[:2]))]), ("all", [])]:
        out = subprocess.run(prefix + [sys.executable, "-c", SCRIPT], capture_output=True, text=True, check=True)
        runs[label] = out.stdout
    assert runs["one"] == runs["two"] == runs["all"]
    assert len(runs["one"].splitlines()) == 13
