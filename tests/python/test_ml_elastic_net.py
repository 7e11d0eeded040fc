"""Elastic net and lasso by coordinate descent."""
import json

import numpy as np
import pytest

import tarnwick

THREE = {"x": [[1], [2], [3]], "y": [2, 4, 6], "x_test": [[4]]}


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


@pytest.mark.parametrize(
    "name,req,answer",
    [
        ("ml_elastic_net", "{}", '{"predictions":[],"coef":[],"intercept":NaN}'),
        ("ml_lasso", "not json", '{"predictions":[],"coef":[],"intercept":NaN}'),
        ("ml_elastic_net", {"fit_intercept": False}, '{"predictions":[],"coef":[],"intercept":0}'),
        ("ml_lasso", {**THREE, "alpha": 100}, '{"predictions":[4.0],"coef":[0.0],"intercept":4}'),
        ("ml_elastic_net", {**THREE, "max_iter": 0}, '{"predictions":[4.0],"coef":[0.0],"intercept":4}'),
        ("lasso", {"x_test": [[1], [2]]}, '{"predictions":[null,null],"coef":[],"intercept":NaN}'),
    ],
)
def test_exact_answers(name, req, answer):
    assert call(name, req) == answer


@pytest.mark.parametrize(
    "name,req,coef,intercept,prediction",
    [
        ("ml_elastic_net", THREE, 0.925085, 2.149830, 5.850170),
        ("elastic_net", {**THREE, "max_iter": 5.0}, 0.925085, 2.149830, 5.850170),
        ("elasticnet", {**THREE, "max_iter": -1, "y": [2, 4, 6, 100]}, 0.925085, 2.149830, 5.850170),
        ("ml_lasso", {**THREE, "alpha": 1, "l1_ratio": 0.1}, 0.775255, 2.449490, 0.775255 * 4 + 2.449490),
        ("ml_elastic_net", {**THREE, "fit_intercept": False}, 1.709677, 0, 6.838710),
    ],
)
def test_worked_examples(name, req, coef, intercept, prediction):
    got = json.loads(call(name, req))
    assert got["coef"] == pytest.approx([coef], abs=1e-6)
    assert got["intercept"] == pytest.approx(intercept, abs=1e-6)
    assert got["predictions"] == pytest.approx([prediction], abs=1e-6)


def test_matches_sklearn_on_the_same_objective():
    from sklearn.linear_model import ElasticNet, Lasso

    rng = np.random.default_rng(11)
    x = rng.normal(size=(300, 5))
    y = x @ np.array([1.5, 0, -2, 0.3, 0]) + 0.7 + rng.normal(scale=0.1, size=300)
    base = {"x": x.tolist(), "y": y.tolist(), "tol": 1e-12, "max_iter": 100000}
    for fit_intercept in (False, True):
        # With an intercept the features are standardised by their population
        # deviation: the reference sees the same standardised data.
        mean, sd = x.mean(axis=0), x.std(axis=0)
        xs = (x - mean) / sd if fit_intercept else x
        for name, ref in (("ml_elastic_net", ElasticNet(alpha=0.1, l1_ratio=0.3, tol=1e-12, max_iter=100000,
                                                         fit_intercept=fit_intercept)),
                          ("ml_lasso", Lasso(alpha=0.1, tol=1e-12, max_iter=100000, fit_intercept=fit_intercept))):
            got = json.loads(call(name, {**base, "alpha": 0.1, "l1_ratio": 0.3, "fit_intercept": fit_intercept}))
            ref.fit(xs, y)
            want = ref.coef_ / sd if fit_intercept else ref.coef_
            np.testing.assert_allclose(got["coef"], want, atol=1e-6)
            if fit_intercept:
                np.testing.assert_allclose(got["intercept"], ref.intercept_ - (ref.coef_ / sd) @ mean, atol=1e-6)


def test_gram_mode_matches_sklearn():
    from sklearn.linear_model import ElasticNet

    rng = np.random.default_rng(5)
    x = rng.normal(size=(50000, 4))  # 200,000 cells, at most 256 features: Gram mode
    y = x @ np.array([1.0, -0.5, 0.0, 2.0]) + rng.normal(size=50000)
    got = json.loads(call("ml_elastic_net", {"x": x.tolist(), "y": y.tolist(), "alpha": 0.05, "tol": 1e-12,
                                             "fit_intercept": False}))
    ref = ElasticNet(alpha=0.05, tol=1e-12, max_iter=100000, fit_intercept=False).fit(x, y)
    np.testing.assert_allclose(got["coef"], ref.coef_, atol=1e-6)


def test_docs():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["ml_lasso"]["file"] == "lasso.md" and docs["ml_elastic_net"]["category"] == "Linear"
