"""Stochastic gradient descent: classifier and regressor."""
import json

import numpy as np
import pytest

import tarnwick


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


@pytest.mark.parametrize(
    "req,answer",
    [
        ({"x": [[1], [2]], "y": [3, 7], "x_test": [[5], [-5]], "max_iter": 0},
         '{"predictions":[7,7],"coef":[0.0],"intercept":0}'),
        ({"x": [[1], [2], [3]], "y": [5, 1, 3], "x_test": [[9]], "max_iter": 0},
         '{"predictions":[1],"coef":[],"intercept":0}'),
        ({"x": [[1], [2]], "y": [4, 4], "x_test": [[0], [9]]}, None),
        # A label past the training rows still becomes a class: one-vs-rest.
        ({"x": [[1], [2]], "y": [0, 1, 2], "x_test": [[0]], "max_iter": 0},
         '{"predictions":[0],"coef":[],"intercept":0}'),
        ("{}", '{"predictions":[],"coef":[],"intercept":0}'),
    ],
)
def test_classifier_answers(req, answer):
    for name in ("ml_sgd_classifier", "sgd_classifier", "sgd_cls"):
        got = call(name, req)
        if answer is None:
            assert json.loads(got)["predictions"] == [4, 4]
        else:
            assert got == answer


@pytest.mark.parametrize("loss", ["hinge", 3, "LOG", "log", "log_loss", "modified_huber", "squared_hinge"])
def test_classifier_learns_separable_data_with_every_loss(loss):
    rng = np.random.default_rng(2)
    x = rng.normal(size=(3000, 2))
    y = (x[:, 0] + x[:, 1] > 0).astype(int)
    got = json.loads(call("ml_sgd_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(), "loss": loss}))
    assert np.mean(np.array(got["predictions"]) == y) > 0.95
    again = json.loads(call("ml_sgd_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist(), "loss": loss}))
    assert again == got  # the same seed gives the same answer


def test_classifier_accuracy_near_sklearn():
    from sklearn.linear_model import SGDClassifier

    rng = np.random.default_rng(8)
    x = rng.normal(size=(4000, 4))
    y = rng.integers(0, 3, size=4000)
    x[np.arange(4000), y] += 2.0
    test_y = rng.integers(0, 3, size=1000)
    test = rng.normal(size=(1000, 4))
    test[np.arange(1000), test_y] += 2.0
    got = json.loads(call("ml_sgd_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": test.tolist()}))
    ours = np.mean(np.array(got["predictions"]) == test_y)
    theirs = SGDClassifier(random_state=0).fit(x, y).score(test, test_y)
    assert got["coef"] == [] and got["intercept"] == 0
    assert ours > theirs - 0.05
    # 255 and 256 test rows: the pooled prediction keeps the row order.
    few = json.loads(call("ml_sgd_classifier", {"x": x.tolist(), "y": y.tolist(), "x_test": test[:255].tolist()}))
    assert few["predictions"] == got["predictions"][:255]


@pytest.mark.parametrize("rows", [2000, 100000])
def test_regressor_r2_near_sklearn(rows):
    from sklearn.linear_model import SGDRegressor
    from sklearn.metrics import r2_score

    rng = np.random.default_rng(rows)
    x = rng.normal(size=(rows, 3))
    y = x @ np.array([2.0, -1.0, 0.5]) + 1.0 + rng.normal(scale=0.1, size=rows)
    test = rng.normal(size=(3000, 3))  # 9,000 cells: the dense kernel predicts
    test_y = test @ np.array([2.0, -1.0, 0.5]) + 1.0
    req = {"x": x.tolist(), "y": y.tolist(), "x_test": test.tolist()}
    if rows >= 100000:
        req["eta0"] = 0.5  # one full-batch step per epoch needs a larger rate
    got = json.loads(call("sgd_regressor", req))
    ours = r2_score(test_y, got["predictions"])
    theirs = SGDRegressor(random_state=0).fit(x, y).score(test, test_y)
    assert ours > theirs - 0.05
    few = json.loads(call("sgd_reg", {**req, "x_test": test[:10].tolist()}))
    np.testing.assert_allclose(few["predictions"], got["predictions"][:10], rtol=1e-12)


def test_regressor_edges():
    assert call("ml_sgd_regressor", {"x": [[1], [2]], "y": [1, 2], "x_test": [[1]], "max_iter": 0}) == \
        '{"predictions":[0.0],"coef":[0.0],"intercept":0}'
    flat = json.loads(call("ml_sgd_regressor", {"x": [[], [], []], "y": [2, 2, 2], "x_test": [[], []], "eta0": 0.1,
                                                "tol": 0}))
    assert flat["coef"] == [] and flat["predictions"] == [flat["intercept"]] * 2
    assert flat["intercept"] == pytest.approx(2, abs=1e-6)
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["ml_sgd_classifier"]["file"] == "sgd.md" and docs["ml_sgd_regressor"]["category"] == "Linear"
