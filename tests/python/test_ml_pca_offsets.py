"""PCA of data far from zero: the ratios and the projections are those of the
same rows centred exactly (here the offset is taken off first, which is exact
for these values, and NumPy decomposes what is left), whatever the offset."""
import json

import numpy as np
import pytest

import tarnwick

RNG = np.random.default_rng(7)
SPREAD = RNG.normal(size=(5000, 4)) * [3.0, 2.0, 1.0, 0.5]


def pca(x, k=2):
    return json.loads(tarnwick._tarn_call_fast("ml_pca", x=x, n_components=k))


def centred_reference(y, k):
    """Ratios and projections of NumPy's SVD of `y` about its mean."""
    yc = y - y.mean(axis=0)
    _, s, vt = np.linalg.svd(yc, full_matrices=False)
    variance = s ** 2 / (len(y) - 1)
    return variance[:k] / variance.sum(), yc @ vt[:k].T


def same_up_to_sign(ours, theirs):
    ours = np.array(ours)
    signs = np.sign(np.sum(ours * theirs, axis=0))
    return np.max(np.abs(ours * signs - theirs)) / np.max(np.abs(theirs))


@pytest.mark.parametrize("offset", [
    pytest.param(np.zeros(4), id="at zero"),
    pytest.param(np.full(4, 1e4), id="1e4"),
    pytest.param(np.full(4, 1e8), id="1e8"),
    pytest.param(np.full(4, 1e12), id="1e12"),
    pytest.param(np.array([1e8, 0.0, -1e12, 3.0]), id="mixed"),
])
def test_ratios_and_projections_are_those_of_the_centred_rows(offset):
    x = SPREAD + offset
    ratios, projection = centred_reference(x - offset, 2)
    answer = pca(x)
    np.testing.assert_allclose(answer["explained_variance_ratio"], ratios, rtol=1e-9)
    assert same_up_to_sign(answer["components"], projection) < 1e-9


@pytest.mark.parametrize("level", [0.37, 1e8 + 0.37, -1e12])
def test_a_constant_column_has_no_variance(level):
    x = np.column_stack([SPREAD[:, :2], np.full(len(SPREAD), level)])
    ratios, projection = centred_reference(x - [0.0, 0.0, level], 2)
    answer = pca(x, 3)
    assert answer["explained_variance_ratio"][2] == 0.0
    np.testing.assert_allclose(answer["explained_variance_ratio"][:2], ratios, rtol=1e-9)
    assert same_up_to_sign(np.array(answer["components"])[:, :2], projection) < 1e-9


@pytest.mark.parametrize("rows", [
    pytest.param([[1e8, 2.0, 3.0]], id="one row"),
    pytest.param([[1e8 + 1, 2.0, 3.0], [1e8 + 1, 2.0, 3.0]], id="two equal rows"),
])
def test_rows_without_spread_project_to_zero(rows):
    answer = pca(np.array(rows), 1)
    assert answer["components"] == [[0.0]] * len(rows)


@pytest.mark.parametrize("bad", [np.nan, np.inf, -np.inf])
def test_values_that_are_no_number_are_still_refused_far_from_zero(bad):
    x = SPREAD + 1e8
    x[123, 2] = bad
    answer = json.loads(tarnwick._tarn_call_fast("ml_pca", x=x, n_components=2))
    assert "error" in answer


@pytest.mark.parametrize("shape, k", [
    pytest.param((60, 20), 3, id="fewer rows than four a column: the full fit"),
    pytest.param((1200, 250), 3, id="wide: the randomized fit"),
])
def test_the_other_fits_far_from_zero_give_what_they_give_at_zero(shape, k):
    # Both solve iteratively, to their own precision: they are held to what
    # they give the same rows at zero.
    x = RNG.normal(size=shape) * np.linspace(3.0, 0.5, shape[1]) + 1e8
    at_zero = pca(x - 1e8, k)  # the same rows: the offset is taken off exactly
    answer = pca(x, k)
    np.testing.assert_allclose(answer["explained_variance_ratio"], at_zero["explained_variance_ratio"], rtol=1e-9)
    assert same_up_to_sign(answer["components"], np.array(at_zero["components"])) < 1e-9
