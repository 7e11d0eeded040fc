"""The two clustering entries beside scikit-learn on the same data, through
`_tarn_call`, the aliases and `_tarn_call_fast` with NumPy."""
import json

import numpy as np
import pytest

import tarnwick

sklearn = pytest.importorskip("sklearn")
from sklearn.cluster import DBSCAN, KMeans  # noqa: E402
from sklearn.datasets import make_blobs  # noqa: E402
from sklearn.metrics import adjusted_rand_score  # noqa: E402


def answer(name, request):
    return json.loads(tarnwick._tarn_call(name, json.dumps(request)))


def blobs(n, d, centers, std, seed):
    x, _ = make_blobs(n_samples=n, n_features=d, centers=centers, cluster_std=std, random_state=seed)
    return x


@pytest.mark.parametrize("n,d,k", [(600, 2, 4), (3000, 5, 6)])
def test_kmeans_agrees_with_scikit_learn(n, d, k):
    x = blobs(n, d, k, 0.5, 3)
    ours = answer("ml_kmeans_fit_predict", {"data": x.tolist(), "k": k, "n_init": 10})
    theirs = KMeans(n_clusters=k, n_init=10, random_state=0).fit(x)
    assert adjusted_rand_score(theirs.labels_, ours["labels"]) == 1.0
    assert ours["inertia"] == pytest.approx(theirs.inertia_, rel=0.01)


@pytest.mark.parametrize("d,eps,min_samples", [(3, 0.6, 5), (4, 0.8, 4)])
def test_dbscan_rows_agree_with_scikit_learn(d, eps, min_samples):
    rng = np.random.default_rng(5)
    x = np.concatenate([blobs(1500, d, 3, 0.35, 7), rng.uniform(-12, 12, size=(80, d))])
    ours = np.array(answer("ml_dbscan_fit_predict", {"data": x.tolist(), "eps": eps, "min_samples": min_samples})["labels"])
    theirs = DBSCAN(eps=eps, min_samples=min_samples).fit_predict(x)
    assert set(np.flatnonzero(ours == -1)) == set(np.flatnonzero(theirs == -1))
    assert adjusted_rand_score(theirs, ours) >= 0.999


def test_dbscan_two_columns_close_to_scikit_learn():
    # The grid shortcuts change some labels on two columns; the index stays high.
    x = blobs(2000, 2, 4, 0.4, 11)
    ours = answer("dbscan_fit_predict", {"data": x.tolist(), "eps": 0.3, "min_samples": 5})["labels"]
    theirs = DBSCAN(eps=0.3, min_samples=5).fit_predict(x)
    assert adjusted_rand_score(theirs, ours) > 0.9


@pytest.mark.parametrize("alias", ["ml_kmeans", "KMeans_fit_predict", "cluster_kmeans", "kmeans_fit_predict"])
def test_kmeans_aliases(alias):
    got = answer(alias, {"data": [[0, 0], [0, 1], [10, 10], [10, 11]], "k": 2})
    assert got == {"labels": [1, 1, 0, 0], "inertia": 1.0}


@pytest.mark.parametrize("alias", ["ml_dbscan", "DBSCAN_fit_predict", "cluster_dbscan", "dbscan_fit_predict"])
def test_dbscan_aliases(alias):
    got = answer(alias, {"data": [[0, 0], [0.1, 0], [5, 5]], "eps": 0.5, "min_samples": 2})
    assert got == {"labels": [0, 0, -1], "n_clusters": 1, "n_noise": 1}
    assert got["n_noise"] == got["labels"].count(-1)


def test_entries_through_the_fast_call():
    x = np.array([[0.0, 0.0], [0.0, 1.0], [10.0, 10.0], [10.0, 11.0]])
    got = json.loads(str(tarnwick._tarn_call_fast("ml_kmeans_fit_predict", data=x, k=2)))
    assert got == {"labels": [1, 1, 0, 0], "inertia": 1.0}
    got = json.loads(str(tarnwick._tarn_call_fast("ml_dbscan_fit_predict", data=x, eps=1.5, min_samples=2)))
    assert got["labels"] == [0, 0, 1, 1]


def test_chart_builders_through_the_fast_call():
    x = np.array([0, 0.1, 5, 5.1])
    y = np.array([0, 0.1, 5, 5])
    page = str(tarnwick._tarn_call_fast("kmeans", x=x, y=y, k=2))
    assert "ctx.fillText('inertia: 0'" in page and "'Cluster 2'" in page
    page = str(tarnwick._tarn_call_fast("dbscan", "Pts", x=x, y=y, min_samples=2))
    assert "Pts \u2014 2 clusters, 0 pts bruit (4 total)" in page
    page = str(tarnwick._tarn_call_fast("dbscan_3d", x=x, y=y, z=np.zeros(4), min_samples=2))
    assert "'Cluster 2','Noise'" in page
    chart = tarnwick.Chart(tarnwick._tarn_call_fast("kmeans_chart", x=x, y=y))
    assert "twcv" in chart.html
