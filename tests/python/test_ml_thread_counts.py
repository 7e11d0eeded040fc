"""Every tree, ensemble, SVM, naive Bayes, neighbour and decomposition entry answers the same bytes on one
CPU, two CPUs and all of them, with inputs past each of their parallel thresholds."""
import os
import shutil
import subprocess
import sys

import pytest

# Sizes past the thresholds: split scans from 1,000 rows and 8 candidates,
# predictions from 64 to 512 rows, the SVM's sums from 4,096 training rows,
# naive Bayes counts from 8,192, the ball tree from 5,000 rows of at most 12
# columns, PCA's randomized path and its sums from 200,000 values.
SCRIPT = r"""
import hashlib, json, numpy as np, tarnwick
rng = np.random.default_rng(9)
def req(rows, cols, classes=None, test=600, **options):
    x = rng.normal(size=(rows, cols)).round(3)
    y = (rng.integers(0, classes, rows) if classes else x[:, 0] * 2 + np.sin(x[:, 1]))
    return json.dumps({"x": x.tolist(), "y": y.tolist(), "x_test": rng.normal(size=(test, cols)).round(3).tolist(), **options})
calls = [
    ("ml_decision_tree_classifier", req(1200, 10, 3)),
    ("ml_decision_tree_regressor", req(1200, 10)),
    ("ml_random_forest_classifier", req(1200, 10, 3, n_estimators=12, max_features="all")),
    ("ml_random_forest_regressor", req(1200, 10, n_estimators=12, max_depth=6)),
    ("ml_gradient_boosting_classifier", req(1200, 10, 3, n_estimators=4)),
    ("ml_gradient_boosting_regressor", req(1200, 10, n_estimators=5)),
    ("ml_adaboost_classifier", req(1200, 10, 3, n_estimators=8)),
    ("ml_adaboost_classifier", req(1200, 10, 3, n_estimators=4, max_depth=3)),
    ("ml_adaboost_regressor", req(1200, 10, n_estimators=6)),
    ("ml_isolation_forest", req(1200, 4, n_estimators=30)),
    ("ml_linear_svc", req(4200, 6, 2)),
    ("ml_linear_svc", req(1500, 6, 3)),
    ("ml_linear_svr", req(1000, 6, max_iter=30)),
    ("ml_gaussian_nb", req(600, 6, 3)),
    ("ml_multinomial_nb", req(8300, 6, 3)),
    ("ml_bernoulli_nb", req(8300, 6, 3)),
    ("ml_knn_classifier", req(5000, 4, 3, test=200, weights="distance")),
    ("ml_knn_regressor", req(5000, 12, test=100)),
    ("ml_nearest_centroid", req(600, 6, 3, test=300)),
    ("ml_pca", req(1000, 250, test=0)),
    ("ml_pca", req(20000, 12, test=0, n_components=3)),
    ("ml_truncated_svd", req(3000, 70, test=0)),
]
for name, text in calls:
    print(name, hashlib.sha256(tarnwick._tarn_call(name, text).encode()).hexdigest())
"""


def cpu_sets():
    cpus = sorted(os.sched_getaffinity(0))
    sets = [[cpus[0]], cpus[:2], cpus]
    return [",".join(map(str, s)) for s in sets]


@pytest.mark.skipif(shutil.which("taskset") is None, reason="needs taskset")
def test_same_bytes_on_any_number_of_cpus():
    runs = {}
    for cpus in dict.fromkeys(cpu_sets()):
        out = subprocess.run(["taskset", "-c", cpus, sys.executable, "-c", SCRIPT], capture_output=True, text=True,
                             check=True, timeout=300)
        runs[cpus] = out.stdout.splitlines()
    first = next(iter(runs.values()))
    assert len(first) == 22
    for cpus, lines in runs.items():
        assert lines == first, cpus
