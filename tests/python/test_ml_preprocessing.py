"""The scaler and transformer entries against scikit-learn on random inputs."""
import json

import numpy as np
import pytest
from sklearn import preprocessing as skp
from sklearn.impute import SimpleImputer

import tarnwick

RNG = np.random.default_rng(7)
DATA = RNG.normal(size=(200, 4)) * [1, 3, 0.1, 50] + [0, 5, -2, 100]


def fit_transform(name, data=DATA, **options):
    answer = json.loads(tarnwick._tarn_call("ml_fit_transform", json.dumps({"name": name, "data": data.tolist(),
                                                                           **options})))
    return answer, np.array(answer["data"])


def close(ours, theirs):
    np.testing.assert_allclose(ours, theirs, rtol=1e-12, atol=1e-12)


@pytest.mark.parametrize("name,model", [
    ("StandardScaler", skp.StandardScaler()),
    ("MinMaxScaler", skp.MinMaxScaler()),
    ("RobustScaler", skp.RobustScaler()),
    ("MaxAbsScaler", skp.MaxAbsScaler()),
])
def test_scalers_by_name(name, model):
    answer, data = fit_transform(name)
    assert (answer["n"], answer["cols"]) == DATA.shape
    close(data, model.fit_transform(DATA))


def test_scaler_entries_with_test_rows():
    train, test = DATA[:150], DATA[150:]
    request = json.dumps({"x_train": train.tolist(), "x_test": test.tolist(), "feature_range_min": -1,
                          "feature_range_max": 2})
    answer = json.loads(tarnwick._tarn_call("ml_standard_scaler", request))
    model = skp.StandardScaler().fit(train)
    close(answer["data"], model.transform(test))
    close(answer["mean"], model.mean_)
    close(answer["scale"], model.scale_)
    close(json.loads(tarnwick._tarn_call("ml_minmax_scaler", request))["data"],
          skp.MinMaxScaler(feature_range=(-1, 2)).fit(train).transform(test))
    close(json.loads(tarnwick._tarn_call("ml_robust_scaler", request))["data"],
          skp.RobustScaler().fit(train).transform(test))


@pytest.mark.parametrize("options", [{}, {"degree": 3}, {"interaction_only": True, "degree": 3},
                                     {"include_bias": False}])
def test_polynomial_features_in_the_same_term_order(options):
    answer, data = fit_transform("PolynomialFeatures", DATA[:20], **options)
    sk_options = {k: v for k, v in options.items()}
    theirs = skp.PolynomialFeatures(**sk_options).fit_transform(DATA[:20])
    assert answer["n_features_out"] == answer["cols"] == theirs.shape[1]
    close(data, theirs)


@pytest.mark.parametrize("strategy", ["mean", "median", "most_frequent"])
def test_imputer_statistics(strategy):
    data = np.round(DATA[:31] / 10) if strategy == "most_frequent" else DATA[:31]
    answer, out = fit_transform("SimpleImputer", data, strategy=strategy)
    close(answer["statistics"], SimpleImputer(strategy=strategy).fit(data).statistics_)
    close(out, data)


def test_uniform_bins():
    _, data = fit_transform("KBinsDiscretizer", strategy="uniform", n_bins=7)
    close(data, skp.KBinsDiscretizer(n_bins=7, encode="ordinal", strategy="uniform").fit_transform(DATA))


def test_power_and_quantile_by_their_own_rules():
    # The exponent of smallest variance on the grid -2 … 2, not standardised:
    # -2 squeezes 0, 1, 3 into 0, ((1 + 1)^-2 − 1) / -2 and ((3 + 1)^-2 − 1) / -2.
    answer, data = fit_transform("PowerTransformer", np.array([[0.0], [1.0], [3.0]]))
    assert answer["lambdas"] == [-2.0]
    assert data.ravel().tolist() == [0.0, 0.375, 0.46875]
    # Five stored quantiles of 1 … 10 at the nearest ranks 0, 2, 5, 7, 9
    # (4.5 rounds away from zero): 1, 3, 6, 8, 10.
    _, data = fit_transform("QuantileTransformer", np.arange(1.0, 11.0).reshape(10, 1), n_quantiles=5)
    assert data.ravel().tolist() == [0.2, 0.2, 0.4, 0.4, 0.4, 0.6, 0.6, 0.8, 0.8, 1.0]
