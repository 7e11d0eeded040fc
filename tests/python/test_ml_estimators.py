"""Linear SVMs, naive Bayes, nearest neighbours, PCA and truncated SVD through the call path."""
import json

import numpy as np
import pytest

import tarnwick


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def answer(name, request):
    return json.loads(call(name, request))


LINE = {"x": [[0], [1], [3], [4]], "y": [3, 3, 7, 7], "x_test": [[0], [4]]}
FIVE = {"x": [[1], [2], [3], [4], [5]], "y": [0, 0, 1, 1, 1], "x_test": [[0]]}
THIRDS = {"x": [[0, 1], [0, 2], [0, 3]], "y": [5, 5, 9], "x_test": [[0, 1], [0, 3]]}


@pytest.mark.parametrize(
    "name,req,expected",
    [
        ("ml_linear_svc", LINE, [3, 7]),
        # No Newton step: zero weights, a decision of exactly 0 goes to the larger class.
        ("ml_linear_svc", {**LINE, "max_iter": 0}, [7, 7]),
        ("ml_linear_svc", {**LINE, "max_iter": 10.0}, [3, 7]),
        ("ml_linear_svc", {**LINE, "y": [2, 2, 2, 2]}, [2, 2]),
        ("ml_linear_svc", {**LINE, "y": [1, 1, 5, 9], "x_test": [[0], [3], [4]]}, [1, 5, 9]),
        ("ml_linear_svr", {**LINE, "C": 0}, [0.0, 0.0]),
        ("ml_linear_svr", {"x_test": [[1], [2]]}, [0.0, 0.0]),
        ("ml_linear_svr", "not json", []),
        ("ml_gaussian_nb", THIRDS, [5, 9]),
        ("ml_multinomial_nb", {**THIRDS, "x": [[3, 0], [2, 1], [0, 3]], "x_test": [[3, 0], [0, 3]]}, [5, 9]),
        # Equal scores: the smaller label.
        ("ml_multinomial_nb", {"x": [[1], [1]], "y": [8, 4], "x_test": [[1]]}, [4]),
        ("ml_bernoulli_nb", {"x": [[0.5], [0.6]], "y": [1, 2], "binarize": 0.5, "x_test": [[0.4], [0.6], [0.5]]}, [1, 2, 1]),
        ("ml_gaussian_nb", {"y": [3, 1], "x_test": [[0], [1]]}, [1, 1]),  # no training rows: every prior is NaN
        ("ml_bernoulli_nb", "{}", []),
        ("ml_knn_classifier", {**FIVE, "n_neighbors": 3}, [0]),
        ("ml_knn_classifier", {**FIVE, "n_neighbors": 3, "weights": "distance"}, [0]),
        ("ml_knn_classifier", {**FIVE, "n_neighbors": 3, "weights": "Distance"}, [0]),
        # "n_neighbors" 3.0 is no count: 5, all rows, three votes for 1.
        ("ml_knn_classifier", {**FIVE, "n_neighbors": 3.0}, [1]),
        ("ml_knn_classifier", {"x": [[1], [1]], "y": [8, 4], "x_test": [[0]]}, [4]),
        ("ml_knn_classifier", {**FIVE, "n_neighbors": 0}, [0]),
        ("ml_knn_regressor", {"x": [[1], [2], [3], [4]], "y": [1, 2, 3, 6], "x_test": [[0]], "n_neighbors": 7}, [3.0]),
        ("ml_knn_regressor", {"x": [[1], [2]], "y": [10, 20], "x_test": [[1]], "n_neighbors": 7, "weights": "distance"},
         [10.000000001]),
        ("ml_knn_regressor", {"y": [1, 2], "x_test": [[1]]}, [None]),
        ("ml_knn_regressor", {**FIVE, "n_neighbors": 0}, [None]),
        # A class named only past the training rows sits at the origin.
        ("ml_nearest_centroid", {"x": [[5, 5], [6, 6]], "y": [3, 3, 1], "x_test": [[0.1, 0.1], [5, 6]]}, [1, 3]),
        ("ml_nearest_centroid", {"x": [[1], [3]], "y": [9, 2], "x_test": [[2]]}, [2]),
    ],
)
def test_predictions(name, req, expected):
    got = answer(name, req)["predictions"]
    if expected and isinstance(expected[0], float):
        assert got == pytest.approx(expected, rel=1e-9, abs=1e-12)
    else:
        assert got == expected


@pytest.mark.parametrize(
    "name,req,rows,ratios",
    [
        ("ml_pca", {"x": [[10, 0], [10, 1], [10, 2]], "n_components": 1}, [[1.0], [0.0], [-1.0]], [1.0]),
        ("ml_truncated_svd", {"x": [[10, 0], [10, 1], [10, 2]], "n_components": 1},
         [[9.949715227769415], [10.049873446917593], [10.150031666065768]], None),
        ("ml_pca", {"x": [[1, 2, 3]] * 5, "x_test": [[0, 0, 0], [1, 1, 1]]}, [[0.0, 0.0], [0.0, 0.0]], [0.0, 0.0]),
        ("ml_pca", {"x": [[1, 2, 3], [2, 4, 7]], "n_components": 0}, [[], []], []),
        ("ml_pca", {"x": [[1, 2, 3], [2, 4, 7]], "n_components": -1}, None, None),
        ("ml_truncated_svd", "{}", [], None),
    ],
)
def test_projections(name, req, rows, ratios):
    got = answer(name, req)
    if rows is None:  # the default: min(2, d) components, here limited by the 2 rows
        assert len(got["components"]) == 2 and all(len(r) == 2 for r in got["components"])
        return
    # Each component keeps the sign its solver found.
    for got_row, want in zip(got["components"], rows):
        assert np.abs(got_row) == pytest.approx(np.abs(want), abs=1e-9)
    assert len(got["components"]) == len(rows)
    if ratios is not None:
        assert got["explained_variance_ratio"] == pytest.approx(ratios, abs=1e-12)


def test_pca_components_are_clamped_and_the_test_rows_projected():
    rng = np.random.default_rng(2)
    x = rng.normal(size=(100, 3))
    got = answer("ml_pca", {"x": x.tolist(), "n_components": 5, "x_test": x[:4].tolist()})
    assert len(got["components"]) == 4 and all(len(r) == 3 for r in got["components"])
    ratios = got["explained_variance_ratio"]
    assert len(ratios) == 3 and ratios == sorted(ratios, reverse=True) and sum(ratios) == pytest.approx(1.0)


def labelled(rng, rows, cols, classes):
    centres = rng.normal(scale=2.0, size=(classes, cols))
    y = rng.integers(0, classes, size=rows)
    return centres[y] + rng.normal(size=(rows, cols)), y


def test_linear_svms_score_like_the_reference():
    from sklearn.metrics import accuracy_score, r2_score
    from sklearn.svm import LinearSVC, LinearSVR

    rng = np.random.default_rng(31)
    for classes in (2, 4):
        x, y = labelled(rng, 400, 5, classes)
        x_test, y_test = labelled(rng, 200, 5, classes)
        got = answer("ml_linear_svc", {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist()})["predictions"]
        ref = LinearSVC(dual=False).fit(x, y).predict(x_test)
        assert abs(accuracy_score(y_test, got) - accuracy_score(y_test, ref)) <= 0.02
    x = rng.normal(size=(400, 4))
    y = x @ np.array([1.5, -2.0, 0.5, 0.0]) + 0.3 + rng.normal(scale=0.1, size=400)
    got = answer("ml_linear_svr", {"x": x.tolist(), "y": y.tolist(), "x_test": x.tolist()})["predictions"]
    ref = LinearSVR(dual=True, random_state=0, max_iter=10000).fit(x, y).predict(x)
    assert abs(r2_score(y, got) - r2_score(y, ref)) <= 0.02


def test_naive_bayes_predicts_as_the_reference():
    from sklearn.naive_bayes import BernoulliNB, GaussianNB, MultinomialNB

    rng = np.random.default_rng(32)
    counts = rng.poisson(lam=rng.uniform(0.5, 4, size=(3, 6))[rng.integers(0, 3, 300)])
    y = rng.integers(0, 3, 300) * 5 - 3
    counts[y == 2] += rng.poisson(2, size=(np.sum(y == 2), 6))
    test = rng.poisson(2, size=(200, 6))
    req = {"x": counts.tolist(), "y": y.tolist(), "x_test": test.tolist()}
    assert answer("ml_multinomial_nb", {**req, "alpha": 0.7})["predictions"] == MultinomialNB(alpha=0.7).fit(counts, y).predict(test).tolist()
    assert answer("ml_bernoulli_nb", {**req, "binarize": 1.5})["predictions"] == BernoulliNB(binarize=1.5).fit(counts, y).predict(test).tolist()
    x, y = labelled(rng, 300, 4, 3)
    x = (x - x.mean(axis=0)) / x.std(axis=0)  # standardised: the unscaled smoothing then matches
    x_test, _ = labelled(rng, 200, 4, 3)
    got = answer("ml_gaussian_nb", {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist()})["predictions"]
    assert got == GaussianNB().fit(x, y).predict(x_test).tolist()


@pytest.mark.parametrize("rows,cols", [(300, 4), (5000, 3)])  # brute force, then the ball tree
def test_neighbours_predict_as_the_reference(rows, cols):
    from sklearn.neighbors import KNeighborsClassifier, KNeighborsRegressor, NearestCentroid

    rng = np.random.default_rng(rows)
    x, y = labelled(rng, rows, cols, 3)
    x_test, _ = labelled(rng, 150, cols, 3)
    target = x[:, 0] * 2 + np.sin(x[:, 1])
    algorithm = "brute" if rows < 5000 else "ball_tree"
    for weights in ("uniform", "distance"):
        req = {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist(), "n_neighbors": 7, "weights": weights}
        ref = KNeighborsClassifier(n_neighbors=7, weights=weights, algorithm=algorithm).fit(x, y)
        assert answer("ml_knn_classifier", req)["predictions"] == ref.predict(x_test).tolist()
        ref = KNeighborsRegressor(n_neighbors=7, weights=weights, algorithm=algorithm).fit(x, target)
        got = answer("ml_knn_regressor", {**req, "y": target.tolist()})["predictions"]
        np.testing.assert_allclose(got, ref.predict(x_test), rtol=1e-12)
    got = answer("ml_nearest_centroid", {"x": x.tolist(), "y": y.tolist(), "x_test": x_test.tolist()})["predictions"]
    assert got == NearestCentroid().fit(x, y).predict(x_test).tolist()


@pytest.mark.parametrize("rows,cols,solver", [(300, 6, "covariance_eigh"), (20, 8, "full")])
def test_decompositions_match_the_reference(rows, cols, solver):
    from sklearn.decomposition import PCA, TruncatedSVD

    rng = np.random.default_rng(cols)
    x = rng.normal(size=(rows, cols)) * np.linspace(3, 0.5, cols) + 1.5
    x_test = rng.normal(size=(10, cols))
    got = answer("ml_pca", {"x": x.tolist(), "x_test": x_test.tolist(), "n_components": 3})
    ref = PCA(n_components=3, svd_solver=solver).fit(x)
    np.testing.assert_allclose(got["explained_variance_ratio"], ref.explained_variance_ratio_, rtol=1e-9)
    want = ref.transform(x_test)
    proj = np.array(got["components"])
    for i in range(3):  # up to each component's sign
        sign = 1.0 if np.dot(proj[:, i], want[:, i]) >= 0 else -1.0
        np.testing.assert_allclose(sign * proj[:, i], want[:, i], atol=1e-8)

    got = np.array(answer("ml_truncated_svd", {"x": x.tolist(), "n_components": 2})["components"])
    want = TruncatedSVD(n_components=2, algorithm="arpack").fit_transform(x)
    for i in range(2):
        sign = 1.0 if np.dot(got[:, i], want[:, i]) >= 0 else -1.0
        np.testing.assert_allclose(sign * got[:, i], want[:, i], atol=1e-8)
