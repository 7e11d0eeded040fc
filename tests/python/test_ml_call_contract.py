"""Every machine-learning entry and alias through both call paths, and bad input."""
import json

import pytest

import tarnwick

ENTRIES = {
    "ml_linear_regression": ["linear_regression", "linreg"],
    "ml_ridge": ["ridge", "ridge_regression"],
    "ml_ridge_classifier": ["ridge_classifier", "ridge_cls"],
    "ml_elastic_net": ["elastic_net", "elasticnet"],
    "ml_lasso": ["lasso"],
    "ml_logistic_regression": ["logistic", "logistic_regression"],
    "ml_sgd_classifier": ["sgd_classifier", "sgd_cls"],
    "ml_sgd_regressor": ["sgd_reg", "sgd_regressor"],
    "ml_decision_tree_classifier": ["decision_tree_classifier", "dt_cls"],
    "ml_decision_tree_regressor": ["decision_tree_regressor", "dt_reg"],
    "ml_random_forest_classifier": ["random_forest_classifier", "rf_cls"],
    "ml_random_forest_regressor": ["random_forest_regressor", "rf_reg"],
    "ml_gradient_boosting_classifier": ["gradient_boosting_classifier", "gb_cls"],
    "ml_gradient_boosting_regressor": ["gradient_boosting_regressor", "gb_reg"],
    "ml_adaboost_classifier": ["adaboost_classifier", "ada_cls"],
    "ml_adaboost_regressor": ["adaboost_regressor", "ada_reg"],
    "ml_isolation_forest": ["isolation_forest"],
    "ml_linear_svc": ["linear_svc", "svc"],
    "ml_linear_svr": ["linear_svr", "svr"],
    "ml_gaussian_nb": ["gaussian_nb"],
    "ml_multinomial_nb": ["multinomial_nb"],
    "ml_bernoulli_nb": ["bernoulli_nb"],
    "ml_knn_classifier": ["knn_classifier", "knn_cls"],
    "ml_knn_regressor": ["knn_regressor", "knn_reg"],
    "ml_nearest_centroid": ["nearest_centroid"],
    "ml_pca": ["pca"],
    "ml_truncated_svd": ["truncated_svd"],
}
CATEGORY = {
    **{name: "Tree-Based" for name in ENTRIES if "tree" in name or "forest" in name or "boost" in name},
    "ml_isolation_forest": "Anomaly Detection",
    "ml_linear_svc": "SVM", "ml_linear_svr": "SVM",
    "ml_gaussian_nb": "Naive Bayes", "ml_multinomial_nb": "Naive Bayes", "ml_bernoulli_nb": "Naive Bayes",
    "ml_knn_classifier": "Neighbors", "ml_knn_regressor": "Neighbors", "ml_nearest_centroid": "Neighbors",
    "ml_pca": "Decomposition", "ml_truncated_svd": "Decomposition",
}
DATA = {"x": [[0.0, 1.0], [1.0, 0.5], [2.0, 2.0], [3.0, 1.5]], "y": [0, 0, 1, 1], "x_test": [[1.5, 1.0]]}


@pytest.mark.parametrize("entry", sorted(ENTRIES))
def test_entry_and_aliases_answer_alike_on_both_paths(entry):
    want = tarnwick._tarn_call(entry, json.dumps(DATA))
    assert next(iter(json.loads(want).values()))  # predictions, or the projected rows
    for name in [entry, *ENTRIES[entry]]:
        assert tarnwick._tarn_call(name, json.dumps(DATA)) == want
        assert tarnwick._tarn_call_fast(name, **DATA) == want


def test_docs_list_every_record():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    for name in [*ENTRIES, "ml_save_model", "ml_load_model"]:
        assert docs[name]["module"] == "" and docs[name]["params"] == [] and docs[name]["aliases"] == []
        assert docs[name]["category"] == ("Registry" if name.endswith("_model") else CATEGORY.get(name, "Linear"))


DEEP = "[" * 128 + "]" * 128
BAD = [
    "", "{", "[1,2", "null", "42", '"x"', DEEP, '{"x":' + DEEP + "}",
    '{"x":[[1,NaN]],"y":[1]}', '{"x":[[1,Infinity]],"y":[1]}', '{"x":[[1e400]],"y":[1]}',
    '{"x":[["1"]],"y":[1]}', '{"x":[[null]],"y":[1]}', '{"x":[[1],[2,3]],"y":[1,2]}', '{"x":[[],[]],"y":[1,2]}',
    '{"x":[[1],[2]],"y":[3000000000,1]}', '{"x":[[1],[2]],"y":[1]}', '{"x":[[1],[2]],"y":"ab"}',
    '{"x":[[1],[2]],"y":[0,1],"x_test":[[1,2]]}', '{"x":[[1],[2]],"y":[0,1],"x_test":[[1],[1,2]]}',
    '{"x":[[1],[2]],"y":[0,1],"x_test":[[]]}', '{"x_test":[[1,2],[3]]}',
    '{"x":[[1],[2],[3]],"y":[1,2,3],"tol":0,"max_iter":1000000000000}',
    '{"x":[[1],[2]],"y":[0,1],"alpha":-1,"C":0,"eta0":-5,"l1_ratio":7}',
    '{"x":[[1e308],[-1e308]],"y":[0,1],"x_test":[[1e308]]}',
    '{"x":[[1],[2]],"y":[0,1],"x_test":[[1]],"name":"\\u0000\\n\\"","loss":"\\ud800"}',
    b'{"x":[[1]],"y":[1],"k":"\xff\xfe"}'.decode("latin-1"),
]


@pytest.mark.parametrize("text", BAD)
def test_bad_input_never_raises(text):
    for entry in ENTRIES:
        answer = tarnwick._tarn_call(entry, text)
        # Non-finite intercepts are written NaN/inf, outside strict JSON by design.
        parsed = json.loads(answer.replace(":NaN", ":null").replace(":-inf", ":null").replace(":inf", ":null"))
        # An answer, or the entry's refusal of what it cannot use.
        if "error" in parsed:
            assert list(parsed) == ["error"] and parsed["error"].startswith(f"{entry}: ")
        else:
            assert set(parsed) >= ({"components"} if entry in ("ml_pca", "ml_truncated_svd") else {"predictions"})


def test_large_payload_with_quotes_and_control_characters():
    text = json.dumps({"x": [[float(i), 1.0] for i in range(20000)], "y": [i % 2 for i in range(20000)],
                       "note": ("\"\n\t\x01" * 200000), "x_test": [[1.0, 1.0]]})
    for entry in ("ml_ridge", "ml_logistic_regression", "ml_sgd_classifier"):
        assert json.loads(tarnwick._tarn_call(entry, text))["predictions"]
