"""The machine-learning entries take NumPy arrays and lists straight from the
fast call: every argument, well formed or not, gives the answer and the
standard-error lines of the same request as a text."""
import json
import math

import numpy as np
import pytest

import tarnwick

RNG = np.random.default_rng(5)
X = np.round(RNG.normal(size=(12, 3)), 3)
Y = np.round(X @ [1.0, -2.0, 0.5] + 0.25, 3)
CLASSES = (Y > np.median(Y)).astype(np.int64)


def as_request(value):
    """What the request text holds for an argument: arrays as nested lists,
    NaN and the infinities as null (the text has no other form for them)."""
    if isinstance(value, np.ndarray):
        value = value.tolist()
    if isinstance(value, np.generic):
        value = value.item()
    if isinstance(value, (list, tuple)):
        return [as_request(v) for v in value]
    if isinstance(value, dict):
        return {k: as_request(v) for k, v in value.items()}
    if isinstance(value, float) and not math.isfinite(value):
        return None
    return value


def both_paths(entry, kwargs, capfd):
    """(answer, standard error) of the fast call and of the request text."""
    capfd.readouterr()
    fast = tarnwick._tarn_call_fast(entry, **kwargs)
    fast_err = capfd.readouterr().err
    text = json.dumps({"title": "", **{k: as_request(v) for k, v in kwargs.items()}})
    answer = tarnwick._tarn_call(entry, text)
    return (fast, fast_err), (answer, capfd.readouterr().err)


# ---- the matrix and the labels in every shape ---------------------------------------

def with_value(at, value):
    x = X.copy()
    x[at] = value
    return x


MATRICES = [
    pytest.param(X, id="float64"),
    pytest.param(with_value((2, 1), np.nan), id="NaN"),
    pytest.param(with_value((0, 0), -np.inf), id="infinity"),
    pytest.param(X.astype(np.float32), id="float32"),
    pytest.param(with_value((3, 2), np.nan).astype(np.float32), id="float32 NaN"),
    pytest.param(with_value((0, 0), np.nan).astype(np.float32), id="float32 NaN first"),
    pytest.param(with_value((11, 2), np.inf).astype(np.float32), id="float32 infinity last"),
    pytest.param(X.astype(np.float16), id="float16"),
    pytest.param(with_value((11, 2), np.nan).astype(np.float16), id="float16 NaN last"),
    pytest.param(np.ma.masked_array(X, mask=np.zeros(X.shape, bool)), id="masked, nothing masked"),
    pytest.param(np.ma.masked_array(X), id="masked, no mask"),
    pytest.param(np.ma.masked_array(X, mask=X > 1.5), id="masked elements"),
    pytest.param(np.ma.masked_array(X.astype(np.float32), mask=(X > 1.5))[::2], id="masked float32 rows"),
    pytest.param(np.ma.masked_array(np.round(X * 10).astype(np.int32), mask=X < -1.5), id="masked int32"),
    pytest.param(X.view(type("Matrix", (np.ndarray,), {})), id="subclass"),
    pytest.param(np.round(X * 10).astype(np.int64), id="int64"),
    pytest.param(np.round(X * 10 + 50).astype(np.uint8), id="uint8"),
    pytest.param(np.array([[2**64 - 1, 1], [3, 4]], dtype=np.uint64), id="uint64 beyond int64"),
    pytest.param(X > 0, id="bool"),
    pytest.param(X.astype(object), id="object"),
    pytest.param(X[:, 0], id="1-D"),
    pytest.param(X.tolist(), id="list of lists"),
    pytest.param([[1, 2.5], [3.0, 4]], id="list mixing integers and floats"),
    pytest.param([[1.0, 2.0], [3.0]], id="ragged list"),
    pytest.param([[1.0, 2.0], [3.0, None]], id="list holding None"),
    pytest.param((X[0].tolist(), X[1].tolist()), id="tuple of lists"),
    pytest.param(X.reshape(4, 3, 3), id="3-D"),
    pytest.param(X[:0], id="zero rows"),
    pytest.param(X[:, :0], id="zero columns"),
    pytest.param(np.asfortranarray(X), id="Fortran order"),
    pytest.param(X[::2], id="every second row"),
    pytest.param(X[:, ::2], id="every second column"),
    pytest.param(X.T, id="transposed"),
    pytest.param(np.array([[1.0, 2.0]], dtype=">f8"), id="big-endian"),
]

# Each entry with its matrix key and the rest of its request.
MATRIX_READERS = {
    "ml_ridge": ("x", {"y": Y, "x_test": X[:3]}),
    "ml_standard_scaler": ("x", {"x_test": X[:2]}),
    "ml_kmeans_fit_predict": ("data", {"k": 2, "n_init": 2}),
    "ml_dbscan_fit_predict": ("data", {"eps": 1.5, "min_samples": 2}),
}


@pytest.mark.parametrize("matrix", MATRICES)
@pytest.mark.parametrize("entry", sorted(MATRIX_READERS))
def test_a_matrix_answers_as_its_request_text(entry, matrix, capfd):
    key, rest = MATRIX_READERS[entry]
    fast, text = both_paths(entry, {key: matrix, **rest}, capfd)
    assert fast == text


LABELS = [
    pytest.param(Y, id="float64"),
    pytest.param(CLASSES, id="int64"),
    pytest.param(CLASSES.astype(np.int32), id="int32"),
    pytest.param(CLASSES.astype(np.float64), id="whole floats"),
    pytest.param(CLASSES * 3_000_000_000, id="beyond 32 bits"),
    pytest.param(CLASSES.astype(bool), id="bool"),
    pytest.param(np.where(np.arange(12) == 4, np.nan, Y), id="NaN"),
    pytest.param(np.stack([CLASSES, CLASSES], axis=1), id="2-D"),
    pytest.param([0, 1, None, 1] * 3, id="list holding None"),
    pytest.param([0, 1.0] * 6, id="list mixing integers and floats"),
    pytest.param(CLASSES.astype(object), id="object"),
    pytest.param(CLASSES[::-1], id="reversed view"),
    pytest.param(CLASSES[:0], id="zero length"),
]

LABEL_READERS = {
    "ml_ridge": {"x": X, "x_test": X[:2]},
    "ml_logistic_regression": {"x": X, "x_test": X[:2]},
    "ml_kfold_split": {"k": 3, "stratified": True},
}


@pytest.mark.parametrize("labels", LABELS)
@pytest.mark.parametrize("entry", sorted(LABEL_READERS))
def test_labels_answer_as_their_request_text(entry, labels, capfd):
    fast, text = both_paths(entry, {"y": labels, **LABEL_READERS[entry]}, capfd)
    assert fast == text


# ---- every entry with its main array ---------------------------------------------------

NAN_X = with_value((1, 1), np.nan)
EVERY_ENTRY = {
    "ml_linear_regression": dict(x=NAN_X, y=Y, x_test=X[:2]),
    "ml_ridge": dict(x=X.astype(np.float32), y=np.round(Y).astype(np.int64), x_test=X[:2], alpha=np.float64(0.5)),
    "ml_ridge_classifier": dict(x=X, y=Y, x_test=X[:2]),
    "ml_elastic_net": dict(x=np.asfortranarray(X), y=Y, x_test=X[::5], alpha="0.1"),
    "ml_lasso": dict(x=np.round(X * 4).astype(np.int64), y=Y, x_test=X[:2], alpha=0.01),
    "ml_logistic_regression": dict(x=X, y=CLASSES.astype(bool), x_test=X[:2]),
    "ml_sgd_classifier": dict(x=X, y=CLASSES * 3_000_000_000, x_test=X[:2]),
    "ml_sgd_regressor": dict(x=X[:, 0], y=Y, x_test=X[:2, :1], max_iter=np.int64(5)),
    "ml_decision_tree_classifier": dict(x=[[1.0, 2.0], [3.0]] * 6, y=CLASSES, x_test=X[:2]),
    "ml_decision_tree_regressor": dict(x=X.reshape(4, 3, 3), y=Y, x_test=X[:2]),
    "ml_random_forest_classifier": dict(x=X[:0], y=CLASSES[:0], x_test=X[:2], n_estimators=5),
    "ml_random_forest_regressor": dict(x=X[:, :0], y=Y, x_test=X[:2, :0], n_estimators=5),
    "ml_gradient_boosting_classifier": dict(x=X.astype(object), y=CLASSES, x_test=X[:2], n_estimators=5),
    "ml_gradient_boosting_regressor": dict(x=with_value((0, 2), np.inf), y=Y, x_test=X[:2], n_estimators=5),
    "ml_adaboost_classifier": dict(x=X > 0, y=CLASSES, x_test=X[:2], n_estimators=5),
    "ml_adaboost_regressor": dict(x=X, y=Y, x_test=X[:2, :2], n_estimators=5),
    "ml_isolation_forest": dict(x=X.T.copy().T, x_test=X[:3], unknown=np.zeros((2, 2)), n_estimators=5),
    "ml_linear_svc": dict(x=[[1, 2.5], [3.0, 4]] * 6, y=CLASSES, x_test=X[:2, :2], C="1"),
    "ml_linear_svr": dict(x=X, y=np.stack([Y, Y], axis=1), x_test=X[:2]),
    "ml_gaussian_nb": dict(x=X, y=[0, 1, None] * 4, x_test=X[:2]),
    "ml_bernoulli_nb": dict(x=np.round(X + 3).astype(np.uint8), y=CLASSES, x_test=X[:2]),
    "ml_multinomial_nb": dict(x=np.abs(X)[::2], y=CLASSES[::2], x_test=np.abs(X)[:2]),
    "ml_knn_classifier": dict(x=X, y=CLASSES, x_test=NAN_X[:2], n_neighbors=np.int64(3)),
    "ml_nearest_centroid": dict(x_train=X[:6], x=X, y=CLASSES, test_x=X[:2]),
    "ml_knn_regressor": dict(x=X, y=Y, x_test=X[:2], n_neighbors=3.0),
    "ml_pca": dict(x=X, x_test=X[:4].astype(np.float32), n_components=np.float64(2.0)),
    "ml_truncated_svd": dict(x=np.array([[2**64 - 1, 1], [3, 4], [5, 6]], dtype=np.uint64)),
    "ml_metric_score": dict(y_true=np.where(CLASSES > 0, np.nan, 1.0), y_pred=Y, labels=CLASSES),
    "ml_metric_curve": dict(y_true=CLASSES, y_score=Y.astype(np.float32), pos_label=np.int64(1)),
    "ml_fit_transform": dict(data=X[:, ::2], strategy=np.str_("mean")),
    "ml_minmax_scaler": dict(x=with_value((5, 0), np.nan).astype(np.float32), feature_range_min=np.float32(-1)),
    "ml_robust_scaler": dict(x=[[1.0, 2.0], [3.0]], with_scaling=np.bool_(False)),
    "ml_standard_scaler": dict(x=X, x_test=X[:2, :2], with_mean=np.bool_(False)),
    "ml_kfold_split": dict(y=CLASSES.astype(np.int32), stratified=True, k=np.int64(3)),
    "ml_cross_val_score": dict(x=X, y=np.where(np.arange(12) == 3, np.inf, Y), k=3),
    "ml_grid_search_cv": dict(x=X, y=Y, k=3, alphas=np.array([0.5, 2.0])),
    "ml_permutation_importance": dict(x=X, y=Y, classification=True, n_repeats=2),
    "ml_kmeans_fit_predict": dict(data=NAN_X, k=2),
    "ml_dbscan_fit_predict": dict(data=X[:, 0], eps=0.5),
    "ml_save_model": dict(kind=np.str_("ridge"), tags=np.array(["a", "b"]), metrics={"r2": np.float64(0.5)}),
    "ml_load_model": dict(version=np.array([1, 2])),
}


def test_the_table_names_every_entry():
    names = {d["name"] for d in json.loads(tarnwick._docs_json()) if d["name"].startswith("ml_")}
    assert names == set(EVERY_ENTRY)


@pytest.mark.parametrize("entry", sorted(EVERY_ENTRY))
def test_every_entry_takes_its_arrays_as_their_request_text(entry, capfd):
    fast, text = both_paths(entry, EVERY_ENTRY[entry], capfd)
    if entry == "ml_save_model":  # each save is a new version
        fast = (json.loads(fast[0]) | {"version": 0}, fast[1])
        text = (json.loads(text[0]) | {"version": 0}, text[1])
    assert fast == text


# ---- keys and scalars ---------------------------------------------------------------


@pytest.mark.parametrize("extra", [
    pytest.param(dict(x_train=X[:6]), id="x_train before x"),
    pytest.param(dict(x_train=None), id="x_train None"),
    pytest.param(dict(y_train=[1.0, "a"]), id="y_train unusable"),
    pytest.param(dict(test_x=X[:2]), id="test_x beside x_test"),
    pytest.param(dict(alpha=[1.0, 2.0], fit_intercept=np.array([1, 0])), id="lists for scalars"),
    pytest.param(dict(alpha=np.array(2.0), fit_intercept=1), id="zero-dimensional array and an integer flag"),
    pytest.param(dict(unknown=np.ones((3, 3)), more={"deep": [np.nan]}), id="unknown keys"),
])
def test_keys_answer_as_their_request_text(extra, capfd):
    fast, text = both_paths("ml_ridge", {"x": X, "y": Y, "x_test": X[:3], **extra}, capfd)
    assert fast == text


def test_positional_arguments_take_the_request_text():
    # `values`, `labels` and a theme are written as request keys, as before.
    want = tarnwick._tarn_call("ml_pca", json.dumps({"title": "T", "values": [1.0, 2.0], "x": X.tolist()}))
    assert tarnwick._tarn_call_fast("ml_pca", "T", values=np.array([1.0, 2.0]), x=X) == want

