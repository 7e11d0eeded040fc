"""What the machine-learning entries cannot fit they refuse, in the library's
refusal form {"error": "{entry}: {what}"}, alike through the request text, the
fast call with lists and the fast call with NumPy arrays, and without a line
on standard error: a NaN or an infinity named by its row and column, labels
that are not integers, rows of unequal length, fewer labels than rows."""
import json
import math

import numpy as np
import pytest

import tarnwick

X = [[0.0, 1.0], [1.0, 0.5], [2.0, 2.0], [3.0, 1.5]]
Y = [0, 0, 1, 1]
X_TEST = [[1.5, 1.0], [0.5, 0.5]]

# A linear, a tree, a neighbour and a naive Bayes classifier, and a regressor.
CLASSIFIERS = ["ml_logistic_regression", "ml_random_forest_classifier", "ml_knn_classifier", "ml_gaussian_nb"]
ENTRIES = CLASSIFIERS + ["ml_ridge"]


def text_path(entry, **request):
    # json.dumps writes NaN and the infinities as the bare words NaN, Infinity, -Infinity.
    return json.loads(tarnwick._tarn_call(entry, json.dumps(request)))


def list_path(entry, **request):
    return json.loads(tarnwick._tarn_call_fast(entry, **request))


def numpy_path(entry, **request):
    return json.loads(tarnwick._tarn_call_fast(entry, **{k: np.asarray(v) for k, v in request.items()}))


PATHS = [text_path, list_path, numpy_path]


def with_value(rows, r, c, v):
    out = [list(row) for row in rows]
    out[r][c] = v
    return out


BAD_NUMBERS = [math.nan, math.inf, -math.inf]


@pytest.mark.parametrize("path", PATHS)
@pytest.mark.parametrize("entry", ENTRIES)
def test_a_number_that_is_not_finite_is_refused_by_its_place(entry, path, capfd):
    for v in BAD_NUMBERS:
        for key, rows, r, c in [("x", X, 0, 0), ("x", X, 3, 1), ("x_test", X_TEST, 1, 0)]:
            request = {"x": X, "y": Y, "x_test": X_TEST, key: with_value(rows, r, c, v)}
            want = f"{entry}: {key} row {r}, column {c} is NaN, an infinity or missing"
            assert path(entry, **request) == {"error": want}, (key, v)
    assert capfd.readouterr().err == ""


@pytest.mark.parametrize("path", PATHS)
def test_targets_that_are_not_finite_are_refused(path):
    for v in BAD_NUMBERS:
        got = path("ml_ridge", x=X, y=[0.5, v, 1.0, 2.0], x_test=X_TEST)
        assert got == {"error": "ml_ridge: y row 1 is NaN, an infinity or missing"}


@pytest.mark.parametrize("path", PATHS)
@pytest.mark.parametrize("entry", CLASSIFIERS)
def test_labels_must_be_integers(entry, path):
    floats = path(entry, x=X, y=[0.0, 0.0, 1.0, 1.0], x_test=X_TEST)
    assert floats == {"error": f"{entry}: y row 0 is floating point `0.0`, not an integer label: labels must be "
                               "integers (cast integral floats such as 1.0 to int)"}
    assert set(path(entry, x=X, y=[0, 0, 1, 1], x_test=X_TEST)["predictions"]) <= {0, 1}


@pytest.mark.parametrize("y, why", [
    ([0, math.nan, 1, 1], "y row 1 is NaN, an infinity or missing"),
    ([0, 1, 1, True], "y row 3 is boolean `true`, not an integer label"),
    ([0, "a", 1, 1], 'y row 1 is string "a", not an integer label'),
    ([0, 2 ** 40, 1, 1], "y row 1 is integer `1099511627776`, beyond the 32-bit integer labels"),
    ("0011", 'y is string "0011", not a list of labels'),
])
def test_labels_of_other_kinds_are_refused(y, why):
    for path in (text_path, list_path):
        assert path("ml_logistic_regression", x=X, y=y, x_test=X_TEST) == {"error": f"ml_logistic_regression: {why}"}


@pytest.mark.parametrize("path", PATHS[:2])
@pytest.mark.parametrize("request_, why", [
    ({"x": [[0.0, 1.0], [1.0]], "y": [0, 1], "x_test": X_TEST}, "training rows of unequal length"),
    ({"x": X, "y": [0, 1], "x_test": X_TEST}, "fewer labels than training rows (2 labels, 4 rows)"),
    ({"x": X, "x_test": X_TEST}, "fewer labels than training rows (0 labels, 4 rows)"),
    ({"x": X, "y": Y, "x_test": [[1.0]]}, "test rows not of the training width (1 numbers, 2 in a training row)"),
    ({"x": X, "y": Y, "x_test": [[1.0, 2.0], [1.0]]}, "test rows of unequal length"),
    ({"x_test": X_TEST}, "no class labels"),
    ({"x": [[0.0, "a"]], "y": [0], "x_test": X_TEST}, 'x row 0, column 1 is string "a", not a number'),
    ({"x": "abc", "y": [0]}, 'x is string "abc", not a list of rows'),
])
def test_input_beyond_the_fits_is_refused(path, request_, why):
    for entry in CLASSIFIERS:
        assert path(entry, **request_) == {"error": f"{entry}: {why}"}


@pytest.mark.parametrize("path", PATHS)
def test_clustering_refuses_data_that_is_not_finite(path, capfd):
    data = [[0.0, 0.0], [0.1, 0.2], [5.0, 5.0], [5.1, 4.9]]
    for v in BAD_NUMBERS:
        for entry in ("ml_kmeans_fit_predict", "ml_dbscan_fit_predict"):
            got = path(entry, data=with_value(data, 2, 1, v))
            assert got == {"error": f"{entry}: data row 2, column 1 is NaN, an infinity or missing"}
    assert path("ml_kmeans_fit_predict", data=data, k=2)["labels"] in ([0, 0, 1, 1], [1, 1, 0, 0])
    assert capfd.readouterr().err == ""


def test_bare_words_elsewhere_in_the_text():
    # A bare NaN as an option reads as that option absent; the word inside a
    # string is text, left as it is.
    plain = {"x": X, "y": Y, "x_test": X_TEST}
    want = tarnwick._tarn_call("ml_logistic_regression", json.dumps(plain))
    text = json.dumps({**plain, "C": math.nan, "note": "NaN, Infinity"})
    assert tarnwick._tarn_call("ml_logistic_regression", text) == want


# ---- NumPy arrays: a NaN or an infinity first, last or nowhere ----------------------
# Found by a scan of the array where its numbers lie (its text is never written
# for that), and named as the request text names it.

RNG = np.random.default_rng(11)
NP_X = np.round(RNG.normal(size=(40, 3)), 3)
NP_Y = np.round(NP_X @ [1.0, -2.0, 0.5], 3)

# (entry, the key that holds the array, the rest of the call)
ARRAYS = [
    ("ml_pca", "x", {}),
    ("ml_ridge", "x", {"y": NP_Y}),
    ("ml_ridge", "y", {"x": NP_X}),
    ("ml_standard_scaler", "x", {}),
    ("ml_kmeans_fit_predict", "data", {"k": 2}),
]
PLACES = {"first": 0, "last": -1, "nowhere": None}


def with_bad(array, where, value):
    out = array.copy()
    if where is not None:
        out.flat[where] = value
    return out


def place_text(array, where):
    flat = where % array.size
    if array.ndim == 1:
        return f"row {flat}"
    return f"row {flat // array.shape[1]}, column {flat % array.shape[1]}"


@pytest.mark.parametrize("value", [np.nan, np.inf, -np.inf], ids=["NaN", "infinity", "minus infinity"])
@pytest.mark.parametrize("place", PLACES)
@pytest.mark.parametrize("entry,key,rest", ARRAYS, ids=[f"{e}-{k}" for e, k, _ in ARRAYS])
def test_a_non_finite_number_in_an_array_is_refused_by_its_place_wherever_it_lies(entry, key, rest, place, value, capfd):
    array = with_bad(NP_X if key != "y" else NP_Y, PLACES[place], value)
    capfd.readouterr()
    fast = json.loads(tarnwick._tarn_call_fast(entry, **rest, **{key: array}))
    text = json.loads(tarnwick._tarn_call(entry, json.dumps({k: v.tolist() if isinstance(v, np.ndarray) else v
                                                             for k, v in {**rest, key: array}.items()})))
    assert capfd.readouterr() == ("", "")
    assert fast == text
    if PLACES[place] is None:
        assert "error" not in fast
    else:
        what = f"{key} {place_text(array, PLACES[place])} is NaN, an infinity or missing"
        assert fast == {"error": f"{entry}: {what}"}


# (entry, request text): the metric and the transformer name the NaN, bare or
# as null, before any other fault; k-means refuses rows of unequal length.
REFUSALS = [
    ("ml_metric_score", '{"name": "mean_squared_error", "y_true": [1.0, NaN, 0.0], "y_pred": [1.0, 0.0, 0.0]}',
     "y_true row 1 is NaN, an infinity or missing"),
    ("ml_metric_score", '{"name": "accuracy_score", "y_true": [1, 0], "y_pred": [0, -Infinity]}',
     "y_pred row 1 is NaN, an infinity or missing"),
    ("ml_metric_score", '{"labels": ["a"], "x": [[1.0, 2.0], [3.0, null]], "name": "silhouette_score"}',
     "x row 1, column 1 is NaN, an infinity or missing"),
    ("ml_fit_transform", '{"name": "StandardScaler", "data": [[1.0, 2.0], [NaN, 3.0]]}',
     "data row 1, column 0 is NaN, an infinity or missing"),
    ("ml_fit_transform", '{"name": "MinMaxScaler", "data": [[1.0, null]]}',
     "data row 0, column 1 is NaN, an infinity or missing"),
    ("ml_kmeans_fit_predict", '{"data": [[1.0, 2.0], [3.0], [4.0, 5.0]], "k": 2}', "data rows of unequal length"),
    ("ml_kmeans_fit_predict", '{"data": [[1.0], [2.0, 3.0]], "k": 1}', "data rows of unequal length"),
]


@pytest.mark.parametrize("entry,request_,what", REFUSALS)
def test_each_refusal_answers_in_its_form_and_prints_nothing(entry, request_, what, capfd):
    capfd.readouterr()
    assert json.loads(tarnwick._tarn_call(entry, request_)) == {"error": f"{entry}: {what}"}
    assert capfd.readouterr() == ("", "")


def test_k_means_refuses_ragged_rows_given_as_lists_too(capfd):
    capfd.readouterr()
    answer = tarnwick._tarn_call_fast("ml_kmeans_fit_predict", data=[[1.0, 2.0], [3.0], [4.0, 5.0]], k=2)
    assert json.loads(answer) == {"error": "ml_kmeans_fit_predict: data rows of unequal length"}
    even = json.loads(tarnwick._tarn_call_fast("ml_kmeans_fit_predict", data=[[1.0, 2.0], [3.0, 1.0]], k=1))
    assert even["labels"] == [0, 0]
    assert capfd.readouterr() == ("", "")
