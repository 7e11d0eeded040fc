"""Least squares, ridge regression and the ridge classifier through the call path."""
import json

import numpy as np
import pytest

import tarnwick


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


ONE_FEATURE = {"x": [[1], [2], [3], [4]], "y": [3, 5, 7, 9], "x_test": [[5]]}


@pytest.mark.parametrize(
    "name,req,answer",
    [
        ("ml_linear_regression", ONE_FEATURE, '{"predictions":[11.0],"coef":[2.0],"intercept":1}'),
        ("ml_ridge", {**ONE_FEATURE, "alpha": 1},
         '{"predictions":[10.166666666666668],"coef":[1.666666666666667],"intercept":1.8333333333333321}'),
        ("ridge", {**ONE_FEATURE, "alpha": "1"},
         '{"predictions":[10.166666666666668],"coef":[1.666666666666667],"intercept":1.8333333333333321}'),
        ("linreg", {**ONE_FEATURE, "fit_intercept": False}, None),
        ("ml_ridge", "{}", '{"predictions":[],"coef":[],"intercept":NaN}'),
        ("ml_ridge", "not json", '{"predictions":[],"coef":[],"intercept":NaN}'),
        ("ml_ridge", {"x_test": [[1, 2], [3, 4]]}, '{"predictions":[null,null],"coef":[],"intercept":NaN}'),
        ("ml_ridge", {"x": [[0], [1]], "y": [0.5, 0.5], "x_test": [[2]]},
         '{"predictions":[0.5],"coef":[0.0],"intercept":0.5}'),
        ("ml_ridge", {"x": [[1], [2]], "y": [2, 2, 99], "fit_intercept": 0, "x_test": []},
         '{"predictions":[],"coef":[0.0],"intercept":2}'),
        ("ml_linear_regression", {"x": [[1], [2]], "y": [2, 4], "fit_intercept": False},
         '{"predictions":[],"coef":[2.0],"intercept":0}'),
    ],
)
def test_regression_answers(name, req, answer):
    got = call(name, req)
    if answer is None:  # no intercept: the line through the origin
        got = json.loads(got)
        assert got["intercept"] == 0
        assert got["coef"] == pytest.approx([70 / 30])
    else:
        assert got == answer


def test_zero_column_takes_the_qr_road(capfd):
    data = {"x": [[1, 0], [2, 0], [3, 0], [5, 0]], "y": [1, 3, 2, 6], "x_test": [[4, 0]]}
    ridge = json.loads(call("ml_ridge", data))
    assert ridge["coef"][1] == 0.0 and capfd.readouterr().err == ""
    unpenalised = json.loads(call("ml_ridge", {**data, "alpha": 0}))
    assert capfd.readouterr().err == (
        "Ridge: normal-equation solve failed (ill-conditioned design matrix), falling back to QR least-squares\n")
    ols = json.loads(call("ml_linear_regression", data))
    assert capfd.readouterr().err == ""
    assert unpenalised["coef"] == pytest.approx(ols["coef"]) and ols["coef"][1] == 0.0


def test_negative_alpha_falls_back_to_least_squares(capfd):
    data = {"x": [[0], [1], [2]], "y": [1, 2, 4], "alpha": -10}
    got = json.loads(call("ml_ridge", data))
    assert capfd.readouterr().err.count("Ridge: normal-equation solve failed") == 1
    assert got["coef"] == pytest.approx([1.5])


@pytest.mark.parametrize("rows", [1023, 1024, 5000])
def test_chunked_gram_matches_sklearn(rows):
    from sklearn.linear_model import LinearRegression, Ridge

    rng = np.random.default_rng(rows)
    x = rng.normal(size=(rows, 6))
    y = x @ rng.normal(size=6) + 0.3 + rng.normal(scale=0.1, size=rows)
    request = {"x": x.tolist(), "y": y.tolist(), "x_test": x[:5].tolist(), "alpha": 2.5}
    for name, ref in (("ml_ridge", Ridge(alpha=2.5)), ("ml_linear_regression", LinearRegression())):
        got = json.loads(call(name, request))
        ref.fit(x, y)
        np.testing.assert_allclose(got["coef"], ref.coef_, rtol=1e-9)
        np.testing.assert_allclose(got["intercept"], ref.intercept_, rtol=1e-9)
        np.testing.assert_allclose(got["predictions"], ref.predict(x[:5]), rtol=1e-9)


def test_without_intercept_matches_sklearn():
    from sklearn.linear_model import LinearRegression

    rng = np.random.default_rng(3)
    for rows, cols in ((10, 4), (2000, 3)):  # the QR road below 4·p rows, normal equations above
        x = rng.normal(size=(rows, cols))
        y = rng.normal(size=rows)
        got = json.loads(call("ml_linear_regression", {"x": x.tolist(), "y": y.tolist(), "fit_intercept": False}))
        np.testing.assert_allclose(got["coef"], LinearRegression(fit_intercept=False).fit(x, y).coef_, rtol=1e-9)


@pytest.mark.parametrize(
    "req,predictions",
    [
        ({"x": [[0], [1], [2], [3]], "y": [0, 0, 1, 1], "x_test": [[1.5], [1.4]]}, [1, 0]),
        ({"x": [[0], [1], [2], [3]], "y": [-1, -1, 1, 1], "x_test": [[3], [0]]}, [1, -1]),
        ({"x": [[0], [1]], "y": [7, 7], "x_test": [[0], [5]]}, [7, 7]),
        ({"y": [4, 2, 9], "x_test": [[0], [5]]}, [2, 2]),
        ({"x": [[0], [1], [2]], "y": [0, 1, 2], "x_test": []}, []),
        # Three classes tying on every row: the smallest label wins.
        ({"x": [[0], [0], [0]], "y": [5, 3, 4], "x_test": [[1]]}, [3]),
    ],
)
def test_ridge_classifier_cases(req, predictions):
    for name in ("ml_ridge_classifier", "ridge_classifier", "ridge_cls"):
        assert json.loads(call(name, req)) == {"predictions": predictions}


def test_ridge_classifier_failed_factorisation(capfd):
    data = {"x": [[0, 1], [0, 2], [0, 3], [0, 4]], "alpha": 0, "x_test": [[0, 1], [0, 4]]}
    three = json.loads(call("ml_ridge_classifier", {**data, "y": [0, 1, 2, 2]}))
    assert three == {"predictions": [0, 0]} and capfd.readouterr().err == ""
    json.loads(call("ml_ridge_classifier", {**data, "y": [0, 0, 1, 1]}))
    assert capfd.readouterr().err.startswith("Ridge: normal-equation solve failed")


def test_ridge_classifier_matches_sklearn():
    from sklearn.linear_model import RidgeClassifier

    rng = np.random.default_rng(7)
    for classes in (2, 4):
        x = rng.normal(size=(400, 5))
        y = rng.integers(0, classes, size=400) * 3 - 2
        x += y[:, None] * 0.3
        got = json.loads(call("ml_ridge_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(), "alpha": 0.7}))
        assert got["predictions"] == RidgeClassifier(alpha=0.7).fit(x, y).predict(x).tolist()


@pytest.mark.parametrize(
    "req,message",
    [
        ({"x": [[1, 2], [3]], "y": [1, 2], "x_test": [[1, 2]]}, "training rows of unequal length"),
        ({"x": [[1, 2], [3, 4]], "y": [1], "x_test": [[1, 2]]}, "fewer labels than training rows (1 labels, 2 rows)"),
        ({"x": [[1, 2], [3, 4]], "y": [1, 2], "x_test": [[1]]},
         "test rows not of the training width (1 numbers, 2 in a training row)"),
        ({"x": [[1, 2], [3, 4]], "y": [1, 2], "x_test": [[1, 2], [1]]}, "test rows of unequal length"),
    ],
)
def test_inputs_beyond_the_limits_are_refused(req, message, capfd):
    for name in ("ml_ridge", "ml_linear_regression", "ml_ridge_classifier"):
        assert json.loads(call(name, req)) == {"error": f"{name}: {message}"}
        assert capfd.readouterr().err == ""


def test_fast_call_and_docs():
    assert tarnwick._tarn_call_fast("ml_ridge", **ONE_FEATURE, alpha=1.0) == call("ml_ridge", {**ONE_FEATURE, "alpha": 1})
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d["name"].startswith("ml_")}
    assert docs["ml_ridge"]["category"] == "Linear" and docs["ml_ridge"]["file"] == "ridge.md"
    assert docs["ml_linear_regression"]["en"].startswith("Ordinary Least Squares")
    assert docs["ml_ridge_classifier"]["fr"] == "RidgeClassifier — classifieur lineaire regularise L2."
    assert {"ml_save_model", "ml_load_model"} <= docs.keys()
