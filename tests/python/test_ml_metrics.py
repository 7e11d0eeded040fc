"""The metric and curve entries against scikit-learn on random inputs."""
import json

import numpy as np
import pytest
from sklearn import metrics as skm

import tarnwick


def score(name, **request):
    text = json.dumps({"name": name, **{k: np.asarray(v).tolist() for k, v in request.items()}})
    answer = tarnwick._tarn_call("ml_metric_score", text)
    return float(json.loads(answer.replace("NaN", "null").replace("-inf", "null").replace("inf", "null"))["value"])


def close(ours, theirs):
    assert ours == pytest.approx(theirs, rel=1e-12, abs=1e-15)


RNG = np.random.default_rng(2024)
N = 300
BINARY_TRUE, BINARY_PRED = RNG.integers(0, 2, N), RNG.integers(0, 2, N)
MULTI_TRUE, MULTI_PRED = RNG.integers(-1, 4, N), RNG.integers(-1, 4, N)
PROBABILITY = RNG.uniform(0.01, 0.99, N)
SCORES = RNG.permutation(N) / N  # distinct
TRUTH = RNG.normal(size=N) * 3
PREDICTED = TRUTH + RNG.normal(size=N)
POSITIVE_TRUTH, POSITIVE_PREDICTED = np.abs(TRUTH), np.abs(PREDICTED)


@pytest.mark.parametrize("name,sk,kwargs", [
    ("precision_score", skm.precision_score, {}),
    ("recall_score", skm.recall_score, {}),
    ("f1_score", skm.f1_score, {}),
    ("fbeta_score", skm.fbeta_score, {"beta": 0.5}),
])
@pytest.mark.parametrize("average", ["binary", "macro", "weighted"])
def test_averaged_scores(name, sk, kwargs, average):
    truth, pred = (BINARY_TRUE, BINARY_PRED) if average == "binary" else (MULTI_TRUE, MULTI_PRED)
    theirs = sk(truth, pred, average=average, zero_division=0, **kwargs)
    close(score(name, y_true=truth, y_pred=pred, average=average, **kwargs), theirs)


@pytest.mark.parametrize("name,sk", [
    ("accuracy_score", skm.accuracy_score),
    ("balanced_accuracy_score", skm.balanced_accuracy_score),
    ("matthews_corrcoef", skm.matthews_corrcoef),
    ("cohen_kappa_score", skm.cohen_kappa_score),
    ("hamming_loss", skm.hamming_loss),
    ("zero_one_loss", skm.zero_one_loss),
])
def test_label_scores(name, sk):
    close(score(name, y_true=MULTI_TRUE, y_pred=MULTI_PRED), sk(MULTI_TRUE, MULTI_PRED))
    close(score(name, y_true=BINARY_TRUE, y_pred=BINARY_PRED), sk(BINARY_TRUE, BINARY_PRED))


def test_binary_scores():
    close(score("jaccard_score", y_true=BINARY_TRUE, y_pred=BINARY_PRED), skm.jaccard_score(BINARY_TRUE, BINARY_PRED))
    close(score("binary_log_loss", y_true=BINARY_TRUE, y_pred=PROBABILITY), skm.log_loss(BINARY_TRUE, PROBABILITY))
    close(score("brier_score_loss", y_true=BINARY_TRUE, y_pred=PROBABILITY),
          skm.brier_score_loss(BINARY_TRUE, PROBABILITY))
    decision = PROBABILITY * 4 - 2
    close(score("hinge_loss", y_true=BINARY_TRUE, y_pred=decision), skm.hinge_loss(BINARY_TRUE, decision))
    close(score("roc_auc_score", y_true=BINARY_TRUE, y_score=SCORES), skm.roc_auc_score(BINARY_TRUE, SCORES))
    close(score("average_precision_score", y_true=BINARY_TRUE, y_score=SCORES),
          skm.average_precision_score(BINARY_TRUE, SCORES))


@pytest.mark.parametrize("name,sk,data", [
    ("mean_squared_error", skm.mean_squared_error, None),
    ("root_mean_squared_error", skm.root_mean_squared_error, None),
    ("mean_absolute_error", skm.mean_absolute_error, None),
    ("median_absolute_error", skm.median_absolute_error, None),
    ("r2_score", skm.r2_score, None),
    ("explained_variance_score", skm.explained_variance_score, None),
    ("max_error", skm.max_error, None),
    ("mean_absolute_percentage_error", skm.mean_absolute_percentage_error, None),
    ("mean_pinball_loss", skm.mean_pinball_loss, None),
    ("d2_absolute_error_score", skm.d2_absolute_error_score, None),
    ("mean_squared_log_error", skm.mean_squared_log_error, "positive"),
    ("root_mean_squared_log_error", skm.root_mean_squared_log_error, "positive"),
])
def test_regression_scores(name, sk, data):
    truth, pred = (POSITIVE_TRUTH, POSITIVE_PREDICTED) if data else (TRUTH, PREDICTED)
    close(score(name, y_true=truth, y_pred=pred), sk(truth, pred))
    # An even count takes the median between the two middle values.
    close(score(name, y_true=truth[:-1], y_pred=pred[:-1]), sk(truth[:-1], pred[:-1]))


def test_pinball_alpha():
    close(score("mean_pinball_loss", y_true=TRUTH, y_pred=PREDICTED, alpha=0.9),
          skm.mean_pinball_loss(TRUTH, PREDICTED, alpha=0.9))


POINTS = np.concatenate([RNG.normal(size=(60, 3)), RNG.normal(size=(60, 3)) + 3, RNG.normal(size=(40, 3)) - 2])
CLUSTERS = np.repeat([0, -1, 5], [60, 60, 40])
CLUSTERS[::7] = 9


@pytest.mark.parametrize("name,sk", [
    ("silhouette_score", skm.silhouette_score),
    ("davies_bouldin_score", skm.davies_bouldin_score),
    ("calinski_harabasz_score", skm.calinski_harabasz_score),
])
def test_cluster_indices(name, sk):
    close(score(name, x=POINTS, labels=CLUSTERS), sk(POINTS, CLUSTERS))
    # Many clusters (each sample then runs over all others on its own).
    many = np.arange(len(POINTS)) % 70
    close(score(name, x=POINTS, labels=many), sk(POINTS, many))


@pytest.mark.parametrize("name,sk", [
    ("adjusted_rand_score", skm.adjusted_rand_score),
    ("normalized_mutual_info_score", lambda a, b: skm.normalized_mutual_info_score(a, b, average_method="geometric")),
    ("fowlkes_mallows_score", skm.fowlkes_mallows_score),
    ("homogeneity_score", skm.homogeneity_score),
    ("completeness_score", skm.completeness_score),
    ("v_measure_score", skm.v_measure_score),
])
def test_labelling_comparisons(name, sk):
    close(score(name, labels_true=MULTI_TRUE, labels_pred=MULTI_PRED), sk(MULTI_TRUE, MULTI_PRED))
    close(score(name, labels_true=CLUSTERS, labels_pred=MULTI_TRUE[:160]), sk(CLUSTERS, MULTI_TRUE[:160]))


def test_curves_trace_the_same_points():
    answer = json.loads(tarnwick._tarn_call("ml_metric_curve", json.dumps(
        {"name": "roc_curve", "y_true": BINARY_TRUE.tolist(), "y_score": SCORES.tolist()})))
    fpr, tpr, thresholds = skm.roc_curve(BINARY_TRUE, SCORES, drop_intermediate=False)
    # scikit-learn starts at an infinite threshold where ours starts with (0, 0) twice.
    assert answer["fpr"][1:] == pytest.approx(fpr.tolist(), abs=1e-15)
    assert answer["tpr"][1:] == pytest.approx(tpr.tolist(), abs=1e-15)
    assert answer["thresholds"] == thresholds[1:].tolist()
    answer = json.loads(tarnwick._tarn_call("ml_metric_curve", json.dumps(
        {"name": "precision_recall_curve", "y_true": BINARY_TRUE.tolist(), "y_score": SCORES.tolist()})))
    precision, recall, thresholds = skm.precision_recall_curve(BINARY_TRUE, SCORES, drop_intermediate=False)
    assert answer["precision"] == pytest.approx(precision[::-1].tolist()[1:] + [1.0], abs=1e-15)
    assert answer["recall"] == pytest.approx(recall[::-1].tolist()[1:] + [0.0], abs=1e-15)
    assert answer["thresholds"] == thresholds[::-1].tolist()
