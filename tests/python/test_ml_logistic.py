"""Logistic regression with the L-BFGS loop."""
import json

import numpy as np
import pytest

import tarnwick


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


@pytest.mark.parametrize(
    "req,answer",
    [
        # max_iter 0: zero weights, every row scores 0 and gets the larger label.
        ({"x": [[1], [2]], "y": [3, 7], "x_test": [[5], [-5]], "max_iter": 0},
         {"predictions": [7, 7], "coef": [0.0], "intercept": 0, "classes": [3, 7]}),
        # Three classes and max_iter 0: the smallest label wins every tie.
        ({"x": [[1], [2], [3]], "y": [5, 1, 3], "x_test": [[9]], "max_iter": 0},
         {"predictions": [1], "coef": [], "intercept": 0, "classes": [1, 3, 5]}),
        ({"x": [[1], [2]], "y": [4, 4], "x_test": [[0], [9]]},
         {"predictions": [4, 4], "coef": [], "intercept": 0, "classes": [4]}),
        # Labels but no training rows.
        ({"y": [0, 1], "x_test": [[1]]}, {"predictions": [1], "coef": [], "intercept": 0, "classes": [0, 1]}),
        ({"y": [0, 1, 2], "x_test": [[1]]}, {"predictions": [0], "coef": [], "intercept": 0, "classes": [0, 1, 2]}),
        # Extra labels name classes but enter no loss term.
        ({"x": [[0], [1]], "y": [0, 1, 2], "x_test": [], "max_iter": 0},
         {"predictions": [], "coef": [], "intercept": 0, "classes": [0, 1, 2]}),
        ("{}", {"predictions": [], "coef": [], "intercept": 0, "classes": []}),
    ],
)
def test_answers(req, answer):
    for name in ("ml_logistic_regression", "logistic", "logistic_regression"):
        assert json.loads(call(name, req)) == answer


def test_binary_number_forms_and_defaults():
    base = {"x": [[0], [1], [2], [3]], "y": [0, 0, 1, 1], "x_test": [[0], [3]]}
    text = call("ml_logistic_regression", base)
    assert text.startswith('{"predictions":[0,1],"coef":[') and '"classes":[0,1]}' in text
    same = [call("ml_logistic_regression", {**base, **extra})
            for extra in ({"max_iter": 100.0}, {"max_iter": -5}, {"max_iter": "x"}, {"C": "2"}, {"fit_intercept": 0})]
    assert same == [text] * 5
    no_intercept = call("ml_logistic_regression", {**base, "fit_intercept": False})
    assert no_intercept.endswith(',"intercept":0,"classes":[0,1]}')


def test_matches_sklearn():
    from sklearn.linear_model import LogisticRegression

    rng = np.random.default_rng(21)
    for classes in (2, 4):
        x = rng.normal(size=(600, 5))
        y = rng.integers(0, classes, size=600)
        x += np.eye(5)[y % 5] * 1.5
        test = rng.normal(size=(700, 5))
        got = json.loads(call("ml_logistic_regression", {"x": x.tolist(), "y": y.tolist(), "x_test": test.tolist(),
                                                         "C": 0.5, "tol": 1e-10, "max_iter": 1000}))
        ref = LogisticRegression(C=0.5, tol=1e-10, max_iter=1000).fit(x, y)
        assert got["predictions"] == ref.predict(test).tolist()
        assert got["classes"] == list(range(classes))
        if classes == 2:
            np.testing.assert_allclose(got["coef"], ref.coef_[0], atol=1e-4)
            np.testing.assert_allclose(got["intercept"], ref.intercept_[0], atol=1e-4)


def test_pooled_paths_agree_with_serial_ones():
    rng = np.random.default_rng(4)
    x = rng.normal(size=(4096, 3))
    y = (x @ np.array([1.0, -1.0, 0.5]) > 0).astype(int) + (x[:, 0] > 1)
    test = rng.normal(size=(512, 3))
    base = {"y": y.tolist(), "C": 1.0, "max_iter": 30}
    big = json.loads(call("ml_logistic_regression", {**base, "x": x.tolist(), "x_test": test.tolist()}))
    small = json.loads(call("ml_logistic_regression", {**base, "x": x.tolist(), "x_test": test[:511].tolist()}))
    assert big["predictions"][:511] == small["predictions"]
    fewer = json.loads(call("ml_logistic_regression", {**base, "x": x[:4095].tolist(), "x_test": test.tolist()}))
    agree = np.mean(np.array(fewer["predictions"]) == np.array(big["predictions"]))
    assert agree > 0.99


def test_docs():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["ml_logistic_regression"]["file"] == "logistic-regression.md"


def test_nearly_separable_binary_data_still_converges():
    """Rows whose probability rounds to exactly 1 add no loss, not NaN."""
    from sklearn.linear_model import LogisticRegression

    rng = np.random.default_rng(12345)
    x = rng.normal(size=(5000, 20))
    y = (x @ rng.normal(size=20) + rng.normal(scale=0.5, size=5000) > 0).astype(int)
    got = json.loads(call("ml_logistic_regression", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(),
                                                     "tol": 1e-8, "max_iter": 1000}))
    ref = LogisticRegression(tol=1e-8, max_iter=1000).fit(x, y)
    np.testing.assert_allclose(got["coef"], ref.coef_[0], atol=1e-4 * np.abs(ref.coef_).max())
    assert np.mean(np.array(got["predictions"]) == ref.predict(x)) > 0.999
