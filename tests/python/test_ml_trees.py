"""Decision trees, forests, gradient boosting, AdaBoost and the isolation forest through the call path."""
import json
import warnings

import numpy as np
import pytest

import tarnwick


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def answer(name, request):
    return json.loads(call(name, request))


STEP = {"x": [[0], [0], [1], [1]], "x_test": [[0.5], [0.6]]}
STEP_CLS = {**STEP, "y": [0, 0, 1, 1]}
STEP_REG = {**STEP, "y": [1, 1, 5, 5]}
XOR = {"x": [[0, 0], [0, 1], [1, 0], [1, 1]], "y": [0, 1, 1, 0], "x_test": [[0, 0], [0, 1], [1, 0], [1, 1]]}
# One more [0, 0] row gives the first split a gain.
XOR5 = {**XOR, "x": XOR["x"] + [[0, 0]], "y": XOR["y"] + [0]}


@pytest.mark.parametrize(
    "name,req,expected",
    [
        # One split at 0.5; a value equal to the threshold goes left.
        ("ml_decision_tree_classifier", STEP_CLS, '{"predictions":[0,1],"feature_importances":[1.0],"classes":[0,1]}'),
        ("ml_decision_tree_regressor", STEP_REG, '{"predictions":[1.0,5.0],"feature_importances":[1.0]}'),
        ("ml_decision_tree_regressor", {**STEP_REG, "y": [2, 2, 2, 2]}, '{"predictions":[2.0,2.0],"feature_importances":[0.0]}'),
        ("ml_decision_tree_regressor", {**STEP_REG, "max_depth": 0}, '{"predictions":[3.0,3.0],"feature_importances":[0.0]}'),
        # Not an unsigned integer: no limit.
        ("ml_decision_tree_regressor", {**STEP_REG, "max_depth": 2.0}, '{"predictions":[1.0,5.0],"feature_importances":[1.0]}'),
        ("ml_decision_tree_regressor", {**STEP_REG, "max_depth": -1}, '{"predictions":[1.0,5.0],"feature_importances":[1.0]}'),
        # A single tree takes "sqrt" as every feature; a fractional count is 0 candidates.
        ("ml_decision_tree_regressor", {**STEP_REG, "max_features": "sqrt"}, '{"predictions":[1.0,5.0],"feature_importances":[1.0]}'),
        ("ml_decision_tree_regressor", {**STEP_REG, "max_features": 2.5}, '{"predictions":[3.0,3.0],"feature_importances":[0.0]}'),
        ("ml_decision_tree_regressor", "not json", '{"predictions":[],"feature_importances":[]}'),
        ("ml_decision_tree_classifier", {**STEP_CLS, "x_test": []}, '{"predictions":[],"feature_importances":[1.0],"classes":[0,1]}'),
        # Equal counts in a leaf: the largest label.
        ("ml_decision_tree_classifier", {**STEP_CLS, "y": [3, 7, 3, 7], "max_depth": 0, "criterion": "GINI"},
         '{"predictions":[7,7],"feature_importances":[0.0],"classes":[3,7]}'),
        ("ml_random_forest_regressor", "{}", '{"predictions":[],"feature_importances":[]}'),
        # No trees: 0 × an infinite factor.
        ("ml_random_forest_regressor", {**STEP_REG, "n_estimators": 0}, '{"predictions":[null,null],"feature_importances":[null]}'),
        ("ml_random_forest_classifier", {**STEP_CLS, "y": [7, 3, 7, 7], "n_estimators": 0},
         '{"predictions":[3,3],"feature_importances":[null]}'),
        ("ml_random_forest_regressor", {"x_test": [[1], [2]], "y": []}, '{"predictions":[null,null],"feature_importances":[]}'),
        ("ml_gradient_boosting_regressor", "{}", '{"predictions":[]}'),
        ("ml_gradient_boosting_regressor", {**STEP_REG, "n_estimators": 0}, '{"predictions":[3.0,3.0]}'),
        ("ml_gradient_boosting_regressor", {**STEP_REG, "learning_rate": 0}, '{"predictions":[3.0,3.0]}'),
        # ln(2/3) against ln(1/3): the more frequent label; the larger among equally frequent ones.
        ("ml_gradient_boosting_classifier", {"x": [[0], [1], [2]], "y": [0, 0, 1], "x_test": [[2]], "n_estimators": 0},
         '{"predictions":[0]}'),
        ("ml_gradient_boosting_classifier", {**STEP_CLS, "y": [4, 9, 9, 4], "n_estimators": 0}, '{"predictions":[9,9]}'),
        ("ml_gradient_boosting_classifier", {**STEP_CLS, "y": [6, 6, 6, 6]}, '{"predictions":[6,6]}'),
        # Stumps cannot split XOR (the first one has err ½ = 1 − 1/K): no learner, the largest label.
        ("ml_adaboost_classifier", XOR, '{"predictions":[1,1,1,1]}'),
        # max_depth 1 boosts stumps; 2 (and 0) weighted trees.
        ("ml_adaboost_classifier", XOR5, '{"predictions":[0,0,0,1]}'),
        ("ml_adaboost_classifier", {**XOR5, "max_depth": 2}, '{"predictions":[0,1,1,0]}'),
        ("ml_adaboost_classifier", {**STEP_CLS, "max_depth": 0}, '{"predictions":[1,1]}'),
        ("ml_adaboost_classifier", {**STEP_CLS, "n_estimators": 0}, '{"predictions":[1,1]}'),
        ("ml_adaboost_classifier", {**STEP_CLS, "y": [5, 5, 5, 5]}, '{"predictions":[5,5]}'),
        ("ml_adaboost_regressor", {**STEP_REG, "n_estimators": 0}, '{"predictions":[0.0,0.0]}'),
        ("ml_adaboost_regressor", STEP_REG, '{"predictions":[1.0,5.0]}'),  # the first tree fits exactly
        ("ml_adaboost_regressor", "[]", '{"predictions":[]}'),
        ("ml_isolation_forest", {"x": [[1], [2], [3], [4], [50]], "x_test": [[1], [2]]}, '{"predictions":[1,1]}'),
        ("ml_isolation_forest", {"x": [[1], [2], [3]], "n_estimators": 0}, '{"predictions":[1,1,1]}'),
        ("ml_isolation_forest", {"x_test": [[1], [2]]}, '{"predictions":[1,1]}'),
        ("ml_isolation_forest", {"x": [[], []]}, '{"predictions":[1,1]}'),
    ],
)
def test_worked_answers(name, req, expected):
    assert call(name, req) == expected


def test_settings_that_fall_back_to_their_defaults():
    rng = np.random.default_rng(4)
    x = rng.normal(size=(60, 3)).round(2)
    req = {"x": x.tolist(), "y": (x[:, 0] > 0).astype(int).tolist(), "x_test": x[:10].tolist()}
    for name in ("ml_random_forest_classifier", "ml_gradient_boosting_classifier", "ml_adaboost_classifier"):
        base = call(name, req)
        for bad in (5.0, -3, "5"):
            assert call(name, {**req, "n_estimators": bad}) == base, (name, bad)
    assert call("ml_gradient_boosting_regressor", {**req, "learning_rate": "0.5"}) == call("ml_gradient_boosting_regressor", req)
    assert call("ml_adaboost_classifier", {**req, "learning_rate": 1}) == call("ml_adaboost_classifier", req)
    # "none" is "all"; any other text the square root.
    forest = {**req, "n_estimators": 5}
    assert call("ml_random_forest_classifier", {**forest, "max_features": "none"}) == call(
        "ml_random_forest_classifier", {**forest, "max_features": "all"})
    assert call("ml_random_forest_classifier", {**forest, "max_features": "auto"}) == call("ml_random_forest_classifier", forest)
    # No candidate feature (0, negative, fractional): every tree is one leaf.
    for k in (0, -2, 0.5):
        got = answer("ml_random_forest_regressor", {**forest, "y": x[:, 1].tolist(), "max_features": k})
        assert got["feature_importances"] == [0.0, 0.0, 0.0] and len(set(got["predictions"])) == 1


def test_isolation_forest_threshold():
    rng = np.random.default_rng(8)
    x = rng.normal(size=(100, 2))
    labels = answer("ml_isolation_forest", {"x": x.tolist()})["predictions"]
    assert labels.count(-1) == 9  # the 10th lowest training score is the threshold
    assert answer("ml_isolation_forest", {"x": x[:5].tolist()})["predictions"] == [1] * 5
    # Nothing scores below every training row here: "contamination" 0 flags none.
    assert answer("ml_isolation_forest", {"x": x.tolist(), "x_test": [[0, 0]], "contamination": 0})["predictions"] == [1]
    assert answer("ml_isolation_forest", {"x": x.tolist(), "x_test": [[40, -40]]})["predictions"] == [-1]
    # A constant feature never splits, whatever it holds.
    flat = {"x": [[1.0, v] for v in x[:, 0]], "seed": 3}
    assert answer("ml_isolation_forest", flat) == answer("ml_isolation_forest", {**flat, "x": [[9.0, v] for v in x[:, 0]]})


def test_no_class_and_short_labels(capfd):
    got = answer("ml_random_forest_classifier", {"x_test": [[1], [2]]})
    assert got == {"error": "ml_random_forest_classifier: no class labels"}
    # Nothing to predict and nothing to fit: the empty answer.
    assert answer("ml_random_forest_classifier", {}) == {"predictions": [], "feature_importances": []}
    got = answer("ml_decision_tree_classifier", {"x": [[1], [2]], "y": [1], "x_test": [[1]]})
    assert got == {"error": "ml_decision_tree_classifier: fewer labels than training rows (1 labels, 2 rows)"}
    assert capfd.readouterr().err == ""


def classification_data(rng, rows, cols=4, levels=40):
    x = rng.integers(0, levels, size=(rows, cols)).astype(float)
    score = x[:, 0] + 0.5 * x[:, 1] + rng.normal(0, 4, rows)
    y = (score > 30).astype(int) + (x[:, 2] > 25) * 2
    return x, y


def regression_data(rng, rows, cols=4, levels=40):
    x = rng.integers(0, levels, size=(rows, cols)).astype(float)
    y = 0.3 * x[:, 0] + np.sin(x[:, 1]) + 0.01 * x[:, 2] ** 2 + rng.normal(0, 0.2, rows)
    return x, y


def test_single_trees_match_the_reference():
    from sklearn.tree import DecisionTreeClassifier, DecisionTreeRegressor

    rng = np.random.default_rng(21)
    x, y = regression_data(rng, 500)
    for depth in (3, None):
        req = {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(), **({"max_depth": depth} if depth else {})}
        got = np.array(answer("ml_decision_tree_regressor", req)["predictions"])
        ref = DecisionTreeRegressor(max_depth=depth, max_features=None, random_state=0).fit(x, y)
        np.testing.assert_allclose(got, ref.predict(x), rtol=1e-12, atol=1e-12)
    x, y = classification_data(rng, 500)
    for depth in (4, None):
        req = {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(), **({"max_depth": depth} if depth else {})}
        got = np.array(answer("ml_decision_tree_classifier", req)["predictions"])
        ref = DecisionTreeClassifier(max_depth=depth, max_features=None, random_state=0).fit(x, y)
        # Rows below a split whose gain another feature ties may go another way.
        assert np.mean(got == ref.predict(x)) >= 0.98


def test_boosting_matches_the_reference():
    from sklearn.ensemble import AdaBoostClassifier, GradientBoostingRegressor
    from sklearn.tree import DecisionTreeClassifier

    rng = np.random.default_rng(22)
    x, y = regression_data(rng, 400)
    got = np.array(answer("ml_gradient_boosting_regressor", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist()})["predictions"])
    ref = GradientBoostingRegressor(n_estimators=100, learning_rate=0.1, max_depth=3, random_state=0).fit(x, y)
    np.testing.assert_allclose(got, ref.predict(x), rtol=1e-9)

    x, y = classification_data(rng, 600)
    x_test, _ = classification_data(rng, 1000)
    got = np.array(answer("ml_adaboost_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist()})["predictions"])
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        ref = AdaBoostClassifier(DecisionTreeClassifier(max_depth=1), n_estimators=50, random_state=0).fit(x, y)
    assert np.mean(got == ref.predict(x_test)) >= 0.999


def test_ensembles_score_like_the_reference():
    from sklearn.ensemble import (AdaBoostRegressor, GradientBoostingClassifier, IsolationForest, RandomForestClassifier,
                                  RandomForestRegressor)
    from sklearn.metrics import accuracy_score, r2_score
    from sklearn.tree import DecisionTreeRegressor

    rng = np.random.default_rng(23)
    x, y = classification_data(rng, 500)
    x_test, y_test = classification_data(rng, 300)
    req = {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist(), "n_estimators": 30}
    for name, ref in (("ml_random_forest_classifier", RandomForestClassifier(n_estimators=30, random_state=0)),
                      ("ml_gradient_boosting_classifier", GradientBoostingClassifier(n_estimators=30, random_state=0))):
        ours = accuracy_score(y_test, answer(name, req)["predictions"])
        assert abs(ours - accuracy_score(y_test, ref.fit(x, y).predict(x_test))) <= 0.02, name

    x, y = regression_data(rng, 500)
    x_test, y_test = regression_data(rng, 300)
    req = {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist(), "n_estimators": 30}
    for name, ref in (("ml_random_forest_regressor", RandomForestRegressor(n_estimators=30, random_state=0)),
                      ("ml_adaboost_regressor", AdaBoostRegressor(DecisionTreeRegressor(max_depth=3), n_estimators=30,
                                                                  random_state=0))):
        ours = r2_score(y_test, answer(name, req)["predictions"])
        assert abs(ours - r2_score(y_test, ref.fit(x, y).predict(x_test))) <= 0.02, name

    x = rng.normal(size=(800, 3))
    x[:40] *= 6
    ours = np.array(answer("ml_isolation_forest", {"x": x.tolist(), "max_samples": 256})["predictions"])
    ref = IsolationForest(max_samples=256, contamination=0.1, random_state=0).fit(x).predict(x)
    assert np.mean(ours == ref) >= 0.9


def test_numpy_arrays_answer_as_the_text():
    rng = np.random.default_rng(5)
    x = rng.normal(size=(80, 3))
    y = (x[:, 0] > 0).astype(np.int64)
    x_test = rng.normal(size=(7, 3))
    want = call("rf_cls", {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist(), "n_estimators": 7})
    assert tarnwick._tarn_call_fast("rf_cls", x=x, y=y, x_test=x_test, n_estimators=7) == want
    want = call("gb_reg", {"x": x.tolist(), "y": x[:, 1].tolist(), "x_test": x_test.tolist()})
    assert tarnwick._tarn_call_fast("gb_reg", x=x, y=x[:, 1], x_test=x_test) == want
