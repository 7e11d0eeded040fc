"""PCA and truncated SVD of large NumPy arrays: the rows read where they lie
and projected piece by piece as they are written give the very text of the
same request written out, for every kind and layout of array, and agree with
scikit-learn."""
import json

import numpy as np
import pytest

import tarnwick

RNG = np.random.default_rng(23)
# Large enough for the pooled sums, the pooled writer and pieces of rows that
# are no whole groups of four.
TALL = RNG.normal(size=(41_003, 7)) * [1.0, 3.0, 0.5, 2.0, 1.0, 0.1, 4.0] + [5.0, -2.0, 0.0, 1e3, 0.0, 7.0, -1.0]


def with_value(at, value):
    x = TALL.copy()
    x[at] = value
    return x


ARRAYS = [
    pytest.param(TALL, 2, id="C order"),
    pytest.param(TALL, 3, id="three components"),
    pytest.param(TALL, 7, id="as many components as columns"),
    pytest.param(np.asfortranarray(TALL), 2, id="Fortran order"),
    pytest.param(TALL[::2], 2, id="every second row"),
    pytest.param(TALL[:, 1:6], 2, id="inner columns"),
    pytest.param(TALL.astype(np.float32), 2, id="float32"),
    pytest.param(np.round(TALL * 10).astype(np.int64), 2, id="int64"),
    pytest.param(np.round(TALL * 10).astype(np.int32), 2, id="int32"),
    pytest.param(np.column_stack([TALL[:, :3], np.full(len(TALL), 2.5), TALL[:, 3:]]), 3, id="a constant column"),
    pytest.param(TALL[:1], 2, id="one row"),
    pytest.param(TALL[:6], 2, id="six rows"),
    pytest.param(TALL[:, :2], 1, id="two columns, one component"),
    pytest.param(TALL[:, :1], 1, id="one column"),
    pytest.param(RNG.normal(size=(1200, 250)), 3, id="wide: the randomized fit"),
    pytest.param(RNG.normal(size=(300, 90)), 4, id="fewer rows than four a column: the full fit"),
    pytest.param(with_value((30_001, 4), np.nan), 2, id="NaN"),
    pytest.param(with_value((17, 0), np.inf), 2, id="infinity"),
    pytest.param(with_value((41_002, 6), -np.inf).astype(np.float32), 2, id="float32 infinity"),
    pytest.param(np.full((50_000, 3), 1e308) * [1.0, -1.0, 0.5], 2, id="sums beyond the largest double"),
]


def request_text(entry, **request):
    text = json.dumps({"title": "", **{k: v.tolist() if isinstance(v, np.ndarray) else v for k, v in request.items()}})
    return tarnwick._tarn_call(entry, text)


@pytest.mark.parametrize("entry", ["ml_pca", "ml_truncated_svd"])
@pytest.mark.parametrize("x, k", ARRAYS)
def test_arrays_answer_as_their_request_text(entry, x, k):
    fast = tarnwick._tarn_call_fast(entry, x=x, n_components=k)
    if np.isfinite(x).all():
        # The text path writes a NaN or an infinity as null, which it refuses alike.
        assert fast == request_text(entry, x=x, n_components=k)
    else:
        assert fast.startswith('{"error":') and "is NaN, an infinity or missing" in fast
        assert fast == request_text(entry, x=np.where(np.isfinite(x), x, np.nan).astype(float), n_components=k)


def test_test_rows_are_projected_by_the_training_fit():
    x_test = RNG.normal(size=(33_333, 7))
    fast = tarnwick._tarn_call_fast("ml_pca", x=TALL, x_test=x_test, n_components=3)
    assert fast == request_text("ml_pca", x=TALL, x_test=x_test, n_components=3)
    assert len(json.loads(fast)["components"]) == len(x_test)


@pytest.mark.parametrize("x, x_test", [
    pytest.param(with_value((9, 2), np.nan), RNG.normal(size=(40, 5)), id="NaN and test rows of another width"),
    pytest.param(TALL, RNG.normal(size=(40, 5)), id="test rows of another width"),
    pytest.param(with_value((9, 2), np.inf), np.full((40, 7), np.nan), id="infinities in both"),
])
def test_refusals_name_what_the_request_text_names(x, x_test):
    fast = tarnwick._tarn_call_fast("ml_pca", x=x, x_test=x_test, n_components=2)
    assert fast.startswith('{"error":')
    clean = [np.where(np.isfinite(a), a, np.nan) for a in (x, x_test)]
    assert fast == request_text("ml_pca", x=clean[0], x_test=clean[1], n_components=2)


@pytest.mark.parametrize("call", [
    pytest.param(lambda entry, **keys: tarnwick._tarn_call_fast(entry, **keys), id="fast call"),
    pytest.param(lambda entry, **keys: getattr(tarnwick, entry)(**keys), id="module function"),
])
@pytest.mark.parametrize("entry", ["ml_pca", "ml_truncated_svd"])
def test_long_answers_are_whole_strings_of_the_request_text(call, entry):
    # Long enough that the answer is written straight into the string handed
    # back; the string then behaves as any other.
    x = RNG.normal(size=(120_001, 3)) * [1e-7, 1.0, 3e16]
    got = call(entry, x=x, n_components=2)
    want = request_text(entry, x=x, n_components=2)
    assert type(got) is str and got.isascii()
    assert got == want and hash(got) == hash(want) and got.encode() == want.encode()
    assert got.endswith("}") and len(json.loads(got)["components"]) == len(x)


def test_the_array_is_left_as_it_was():
    x = TALL.copy()
    tarnwick._tarn_call_fast("ml_pca", x=x, n_components=2)
    assert np.array_equal(x, TALL)


sklearn = pytest.importorskip("sklearn.decomposition")


@pytest.mark.parametrize("x, k", [
    pytest.param(TALL, 2, id="C order"),
    pytest.param(TALL, 7, id="as many components as columns"),
    pytest.param(np.asfortranarray(TALL[:, :5]), 3, id="Fortran order"),
    pytest.param(TALL.astype(np.float32), 2, id="float32"),
])
def test_projections_and_ratios_agree_with_scikit_learn(x, k):
    got = json.loads(tarnwick._tarn_call_fast("ml_pca", x=x, n_components=k))
    peer = sklearn.PCA(n_components=k).fit(np.asarray(x, dtype=float))
    want = peer.transform(np.asarray(x, dtype=float))
    mine = np.array(got["components"])
    scale = np.abs(want).max()
    for c in range(k):
        sign = 1.0 if np.dot(mine[:, c], want[:, c]) >= 0 else -1.0
        np.testing.assert_allclose(sign * mine[:, c], want[:, c], atol=1e-9 * scale, rtol=0)
    np.testing.assert_allclose(got["explained_variance_ratio"], peer.explained_variance_ratio_, rtol=1e-7, atol=1e-12)
