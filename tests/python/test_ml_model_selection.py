"""Cross-validation, grid search and permutation importance beside scikit-learn
(other shuffles, so means agree to 0.01 on 100,000 rows)."""
import json

import numpy as np
import pytest
from sklearn.inspection import permutation_importance
from sklearn.linear_model import Ridge, RidgeClassifier
from sklearn.model_selection import GridSearchCV, KFold, cross_val_score

import tarnwick

ROWS = 100_000
RNG = np.random.default_rng(11)
X = RNG.normal(size=(ROWS, 4))
Y = X @ [1.5, -2.0, 0.0, 0.5] + RNG.normal(size=ROWS) * 2
LABELS = (Y > 0.3).astype(int) + (Y > 2).astype(int)
FOLDS = KFold(5, shuffle=True, random_state=0)


@pytest.fixture(scope="module")
def text():
    return json.dumps({"x": X.tolist(), "y": Y.tolist()})[:-1]


def call(name, text, **options):
    return json.loads(tarnwick._tarn_call(name, text + "".join(f',"{k}":{json.dumps(v)}' for k, v in options.items())
                                          + "}"))


def test_cross_validated_ridge(text):
    ours = call("ml_cross_val_score", text, alpha=3.0)
    theirs = cross_val_score(Ridge(alpha=3.0), X, Y, cv=FOLDS)
    assert len(ours["scores"]) == 5 and ours["mean"] == pytest.approx(sum(ours["scores"]) / 5, rel=1e-15)
    assert ours["mean"] == pytest.approx(theirs.mean(), abs=0.01)


def test_cross_validated_ridge_classifier():
    labels = json.dumps({"x": X.tolist(), "y": LABELS.tolist()})[:-1]
    ours = call("ml_cross_val_score", labels, classification=True, k=4)
    theirs = cross_val_score(RidgeClassifier(), X, LABELS, cv=KFold(4, shuffle=True, random_state=0))
    assert ours["mean"] == pytest.approx(theirs.mean(), abs=0.01)


def test_grid_search(text):
    alphas = [0.1, 10.0, 1000.0, 100000.0]
    ours = call("ml_grid_search_cv", text, alphas=alphas)
    theirs = GridSearchCV(Ridge(), {"alpha": alphas}, cv=FOLDS).fit(X, Y)
    assert ours["best_score"] == pytest.approx(theirs.best_score_, abs=0.01)
    assert ours["best_alpha"] in alphas[:3]


def test_permutation_importance(text):
    ours = call("ml_permutation_importance", text)
    theirs = permutation_importance(Ridge().fit(X, Y), X, Y, n_repeats=5, random_state=0)
    assert ours["importances_mean"] == pytest.approx(theirs.importances_mean.tolist(), abs=0.01)
    assert ours["importances_std"] == pytest.approx(theirs.importances_std.tolist(), abs=0.01)
