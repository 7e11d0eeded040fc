"""The ml entries beside scikit-learn, the ml call path, and registry saves.

Fit alone: the C++ program tarn_bench_ml on matrices in memory against
scikit-learn on NumPy arrays, the same data (fixed seed), run once with two
CPUs (taskset) and once with all: the linear models, then the trees,
ensembles, isolation forest, SVMs, naive Bayes, neighbours and decompositions
(fit, plus predict where the entry predicts, on a copy of the data with 200
levels per feature for the trees, where binning loses nothing). Binned
boosting of 100 stages also beside HistGradientBoosting, LightGBM and XGBoost
when installed. End to end: `_tarn_call` with a caller-built text, split into
building the text, the call, and reading the answer. Registry: 1,000 saves of
10 kB payloads. NumPy straight in: `ml_pca` and `ml_standard_scaler` on
100,000 x 20 NumPy values through `_tarn_call_fast`, beside `_tarn_call` with
the request text made before the call and scikit-learn; with `--before PYTHON`
the same calls through that interpreter's tarnwick too (an earlier build), in
alternating rounds of one run.

    python bench/bench_ml.py [--rows N] [--cols D] [--bench PATH] [--skip-estimators]
    python bench/bench_ml.py --numpy-only [--before PYTHON]
"""

import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np


def make_data(rows, cols, folder):
    rng = np.random.default_rng(12345)
    x = rng.normal(size=(rows, cols))
    beta = rng.normal(size=cols)
    y = x @ beta + 0.5 + rng.normal(scale=0.5, size=rows)
    yb = (y > np.median(y)).astype(np.int32)
    ym = np.digitize(y, np.quantile(y, [0.2, 0.4, 0.6, 0.8])).astype(np.int32)
    x.astype(np.float64).tofile(os.path.join(folder, "x.f64"))
    y.astype(np.float64).tofile(os.path.join(folder, "y.f64"))
    yb.tofile(os.path.join(folder, "yb.i32"))
    ym.tofile(os.path.join(folder, "ym.i32"))
    return x, y, yb, ym


def sklearn_times(x, y, yb, ym):
    from sklearn.linear_model import (ElasticNet, Lasso, LinearRegression, LogisticRegression, Ridge,
                                      SGDClassifier, SGDRegressor)

    fits = {
        "ols": (LinearRegression(), y),
        "ridge": (Ridge(solver="cholesky"), y),
        "elastic_net": (ElasticNet(alpha=0.01, tol=1e-4, max_iter=1000), y),
        "lasso": (Lasso(alpha=0.01, tol=1e-4, max_iter=1000), y),
        "logistic_binary": (LogisticRegression(C=1.0, tol=1e-4, max_iter=100), yb),
        "logistic_5class": (LogisticRegression(C=1.0, tol=1e-4, max_iter=100), ym),
        "sgd_classifier": (SGDClassifier(max_iter=5, tol=None, shuffle=True, random_state=0), yb),
        "sgd_regressor": (SGDRegressor(max_iter=5, tol=None, random_state=0), y),
    }
    out = {}
    for name, (model, target) in fits.items():
        t0 = time.perf_counter()
        model.fit(x, target)
        out[name] = (time.perf_counter() - t0, int(np.max(getattr(model, "n_iter_", None) or 0)))
    return out


def ours(bench, folder, rows, cols, cpus, group="linear"):
    cmd = [bench, folder, str(rows), str(cols), group]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    lines = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.splitlines()
    return {r["model"]: (r["seconds"], r["iters"]) for r in map(json.loads, lines)}


def make_estimator_data(x, folder):
    rng = np.random.default_rng(54321)
    lo, hi = x.min(axis=0), x.max(axis=0)
    x200 = np.floor((x - lo) / (hi - lo) * 199.999)  # 200 levels per feature, 0 to 199
    x200.tofile(os.path.join(folder, "x200.f64"))
    rng.normal(size=(10_000, 8)).tofile(os.path.join(folder, "q8.f64"))
    rng.normal(size=(1_000, x.shape[1])).tofile(os.path.join(folder, "q20.f64"))
    wide = rng.normal(size=(100_000, 500)) * np.linspace(3.0, 0.5, 500)
    wide.tofile(os.path.join(folder, "wide.f64"))
    return x200, wide


def timed(fn):
    t0 = time.perf_counter()
    fn()
    return time.perf_counter() - t0


def sklearn_estimator_times(x, x200, wide, y, yb, ym, folder):
    import warnings

    from sklearn.decomposition import PCA, TruncatedSVD
    from sklearn.ensemble import (AdaBoostClassifier, GradientBoostingClassifier, GradientBoostingRegressor,
                                  IsolationForest, RandomForestClassifier, RandomForestRegressor)
    from sklearn.naive_bayes import BernoulliNB, GaussianNB, MultinomialNB
    from sklearn.neighbors import KNeighborsClassifier, NearestCentroid
    from sklearn.svm import LinearSVC, LinearSVR
    from sklearn.tree import DecisionTreeClassifier, DecisionTreeRegressor

    warnings.simplefilter("ignore")
    m = min(len(x), 100_000)
    jobs = os.cpu_count()
    q8 = np.fromfile(os.path.join(folder, "q8.f64")).reshape(-1, 8)
    q20 = np.fromfile(os.path.join(folder, "q20.f64")).reshape(-1, x.shape[1])

    def fit_predict(model, data, target, test=None):
        return lambda: model.fit(data, target).predict(data[:m] if test is None else test)

    runs = {
        "tree_classifier": fit_predict(DecisionTreeClassifier(max_depth=12), x200, ym),
        "tree_regressor": fit_predict(DecisionTreeRegressor(max_depth=12), x200, y),
        "forest_classifier": fit_predict(RandomForestClassifier(32, max_depth=12, max_features="sqrt", n_jobs=jobs), x200, ym),
        "forest_regressor": fit_predict(RandomForestRegressor(32, max_depth=12, max_features="sqrt", n_jobs=jobs), x200, y),
        "boosting_regressor": fit_predict(GradientBoostingRegressor(n_estimators=10, max_depth=3), x200, y),
        "boosting_classifier": fit_predict(GradientBoostingClassifier(n_estimators=2, max_depth=3), x200, ym),
        "adaboost_stumps": fit_predict(AdaBoostClassifier(DecisionTreeClassifier(max_depth=1), n_estimators=10), x, yb),
        "isolation_forest": fit_predict(IsolationForest(n_estimators=100, max_samples=256, contamination=0.1,
                                                        n_jobs=jobs), x, None),
        "svc_binary": fit_predict(LinearSVC(dual=False), x, yb),
        "svc_5class": fit_predict(LinearSVC(dual=False), x, ym),
        "svr_100k": lambda: LinearSVR(dual=True, max_iter=1000).fit(x[:m], y[:m]).predict(x[:m]),
        "gaussian_nb": fit_predict(GaussianNB(), x, ym),
        "multinomial_nb": fit_predict(MultinomialNB(), x200, ym),
        "bernoulli_nb": fit_predict(BernoulliNB(), x, ym),
        "nearest_centroid": fit_predict(NearestCentroid(), x, ym),
        "knn_ball_tree": fit_predict(KNeighborsClassifier(5, algorithm="ball_tree", n_jobs=jobs), x[:, :8], ym, q8),
        "knn_brute": fit_predict(KNeighborsClassifier(5, algorithm="brute", n_jobs=jobs), x, ym, q20),
        "pca": lambda: PCA(n_components=2).fit(x).transform(x),
        "truncated_svd": lambda: TruncatedSVD(n_components=2).fit(x).transform(x),
        "pca_randomized_100k_500": lambda: PCA(n_components=2, svd_solver="randomized").fit(wide).transform(wide),
    }
    return {name: (timed(run), 0) for name, run in runs.items()}


def binned_boosting_peers(x200, y):
    """100 stages of depth 3 on 256 bins: fit and predict of the first 100,000 rows."""
    m = min(len(x200), 100_000)
    out = {}
    from sklearn.ensemble import HistGradientBoostingRegressor

    out["HistGradientBoostingRegressor"] = timed(lambda: HistGradientBoostingRegressor(
        max_iter=100, max_depth=3, max_bins=255, early_stopping=False).fit(x200, y).predict(x200[:m]))
    try:
        import lightgbm

        out["LightGBM"] = timed(lambda: lightgbm.LGBMRegressor(n_estimators=100, max_depth=3, num_leaves=8, max_bin=255,
                                                               verbose=-1).fit(x200, y).predict(x200[:m]))
    except ImportError:
        pass
    try:
        import xgboost

        out["XGBoost"] = timed(lambda: xgboost.XGBRegressor(n_estimators=100, max_depth=3, tree_method="hist",
                                                            max_bin=256).fit(x200, y).predict(x200[:m]))
    except ImportError:
        pass
    return out


def estimators(args, bench, folder, x, y, yb, ym):
    x200, wide = make_estimator_data(x, folder)
    runs = {}
    if bench:
        runs = {"2 cpus": ours(bench, folder, args.rows, args.cols, "0,1", "estimators"),
                "all cpus": ours(bench, folder, args.rows, args.cols, None, "estimators")}
    ref = sklearn_estimator_times(x, x200, wide, y, yb, ym, folder)
    print(f"fit and predict, {args.rows}x{args.cols}: seconds (our iterations or learners); ratio = scikit-learn / tarnwick")
    for name, (sk, _) in ref.items():
        cells = [f"{name:24s} scikit-learn {sk:8.3f}s"]
        for label, got in runs.items():
            t, it = got[name]
            cells.append(f"{label} {t:8.3f}s ({it}) x{sk / t:5.2f}")
        print("  ".join(cells))
    peers = binned_boosting_peers(x200, y)
    for label, got in runs.items():
        ours_t = got["binned_boosting_100"][0]
        line = "  ".join(f"{name} {t:.3f}s (x{t / ours_t:.2f})" for name, t in peers.items())
        print(f"binned boosting, 100 stages depth 3, {label}: tarnwick {ours_t:.3f}s; {line}")


def end_to_end_estimators(rows, cols):
    import tarnwick

    rng = np.random.default_rng(8)
    x = np.floor(rng.normal(size=(rows, cols)) * 20)
    y = x[:, 0] * 0.5 + np.sin(x[:, 1])
    text = json.dumps({"x": x.tolist(), "y": y.tolist(), "x_test": x[:1000].tolist(), "n_estimators": 10,
                       "max_depth": 8})
    for entry in ("ml_random_forest_regressor", "ml_gradient_boosting_regressor", "ml_knn_regressor", "ml_pca"):
        t1 = time.perf_counter()
        answer = tarnwick._tarn_call(entry, text)
        t2 = time.perf_counter()
        json.loads(answer)
        t3 = time.perf_counter()
        print(f"end to end {entry} {rows}x{cols}: call {t2 - t1:.3f}s ({len(text) / 1e6 / (t2 - t1):.0f} MB/s incl. fit), "
              f"answer {t3 - t2:.4f}s")


def end_to_end(rows, cols):
    import tarnwick

    rng = np.random.default_rng(7)
    x = rng.normal(size=(rows, cols))
    y = x @ rng.normal(size=cols)
    t0 = time.perf_counter()
    text = json.dumps({"x": x.tolist(), "y": y.tolist(), "x_test": x[:1000].tolist()})
    t1 = time.perf_counter()
    answer = tarnwick._tarn_call("ml_ridge", text)
    t2 = time.perf_counter()
    json.loads(answer)
    t3 = time.perf_counter()
    mb = len(text) / 1e6
    print(f"end to end ml_ridge {rows}x{cols}: text {t1 - t0:.3f}s ({mb:.0f} MB), call {t2 - t1:.3f}s "
          f"({mb / (t2 - t1):.0f} MB/s incl. fit), answer {t3 - t2:.4f}s")


NUMPY_ENTRIES = ("ml_pca", "ml_standard_scaler")


def numpy_calls(rows, cols, repeats):
    """Median seconds of each call of `NUMPY_ENTRIES` in this interpreter: the
    fast call with the NumPy array, the text call with its request made before."""
    import statistics

    import tarnwick

    x = np.random.default_rng(11).normal(size=(rows, cols))
    text = json.dumps({"x": x.tolist()})
    out = {}
    for entry in NUMPY_ENTRIES:
        assert tarnwick._tarn_call_fast(entry, x=x) == tarnwick._tarn_call(entry, text)
        for path, call in (("fast", lambda: tarnwick._tarn_call_fast(entry, x=x)),
                           ("text", lambda: tarnwick._tarn_call(entry, text))):
            times = []
            for _ in range(repeats):
                t0 = time.perf_counter()
                call()
                times.append(time.perf_counter() - t0)
            out[f"{entry} {path}"] = statistics.median(times)
    # One NaN, first or last: refused by its place, as the text call refuses it.
    for place, at in (("first", (0, 0)), ("last", (-1, -1))):
        bad = x.copy()
        bad[at] = np.nan
        answer = tarnwick._tarn_call_fast("ml_pca", x=bad)
        assert answer == tarnwick._tarn_call("ml_pca", json.dumps({"x": bad.tolist()})) and '"error"' in answer
        times = []
        for _ in range(repeats):
            t0 = time.perf_counter()
            tarnwick._tarn_call_fast("ml_pca", x=bad)
            times.append(time.perf_counter() - t0)
        out[f"ml_pca NaN {place}"] = statistics.median(times)
    return out


def numpy_straight_in(rows, cols, before, rounds=5, repeats=3):
    """The fast call with NumPy against the text call, medians over alternating
    rounds (each round a fresh process per build), scikit-learn beside."""
    import statistics

    from sklearn.decomposition import PCA
    from sklearn.preprocessing import StandardScaler

    builds = {"after": sys.executable}
    if before:
        builds["before"] = before
    script = ("import json,sys;sys.path.insert(0,%r);import bench_ml;"
              "print(json.dumps(bench_ml.numpy_calls(%d,%d,%d)))" % (os.path.dirname(os.path.abspath(__file__)),
                                                                   rows, cols, repeats))
    got = {label: {} for label in builds}
    for _ in range(rounds):
        for label, python in builds.items():
            lines = subprocess.run([python, "-c", script], capture_output=True, text=True, check=True).stdout
            for key, t in json.loads(lines.splitlines()[-1]).items():
                got[label].setdefault(key, []).append(t)
    x = np.random.default_rng(11).normal(size=(rows, cols))
    peers = {"ml_pca": lambda: PCA(n_components=2).fit(x).transform(x),
             "ml_standard_scaler": lambda: StandardScaler().fit_transform(x)}
    print(f"NumPy straight in, {rows:,} x {cols} float64: median seconds of {rounds} rounds x {repeats} calls "
          "(goal: fast call with NumPy below the text call with its text made before)")
    for entry in NUMPY_ENTRIES:
        sk = statistics.median(timed(peers[entry]) for _ in range(rounds * repeats))
        cells = [f"{entry:20s} scikit-learn {sk:.4f}"]
        for label in builds:
            fast = statistics.median(got[label][f"{entry} fast"])
            text = statistics.median(got[label][f"{entry} text"])
            cells.append(f"{label}: fast {fast:.4f} text {text:.4f} (x{text / fast:.2f})")
        print("  ".join(cells))
    print("one NaN in the NumPy input of ml_pca, refused (goal: at once, far below a valid call):")
    for place in ("first", "last"):
        cells = [f"  NaN {place:5s}"]
        for label in builds:
            valid = statistics.median(got[label]["ml_pca fast"])
            refused = statistics.median(got[label][f"ml_pca NaN {place}"])
            cells.append(f"{label}: {refused:.4f}s ({refused / valid:.2f} of a valid call)")
        print("  ".join(cells))


def registry_saves():
    script = ("import json,time,tarnwick\n"
              "p='x'*10000\nt=time.perf_counter()\n"
              "for i in range(1000): tarnwick._tarn_call('ml_save_model', json.dumps({'name':'m%d'%(i%10),'payload':p}))\n"
              "print((time.perf_counter()-t))\n")
    with tempfile.TemporaryDirectory() as folder:
        env = {**os.environ, "TARNWICK_REGISTRY_DIR": folder}
        seconds = float(subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True,
                                       check=True).stdout)
    print(f"registry: 1,000 saves of 10 kB payloads, {seconds:.2f}s, {seconds:.3f} ms per save")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--cols", type=int, default=20)
    parser.add_argument("--bench", default=None)
    parser.add_argument("--skip-estimators", action="store_true")
    parser.add_argument("--skip-linear", action="store_true")
    parser.add_argument("--numpy-only", action="store_true", help="only the NumPy-straight-in calls")
    parser.add_argument("--before", default=None, help="a Python whose tarnwick is the build to compare with")
    args = parser.parse_args()
    if args.numpy_only:
        numpy_straight_in(min(args.rows, 100_000), args.cols, args.before)
        return
    bench = args.bench or next(iter(sorted(glob.glob("build/*/bench/tarn_bench_ml"))), None)
    with tempfile.TemporaryDirectory() as folder:
        x, y, yb, ym = make_data(args.rows, args.cols, folder)
        if not bench:
            print("tarn_bench_ml not built: fit times of the core skipped")
        if not args.skip_linear:
            runs = {}
            if bench:
                runs = {"2 cpus": ours(bench, folder, args.rows, args.cols, "0,1"),
                        "all cpus": ours(bench, folder, args.rows, args.cols, None)}
            ref = sklearn_times(x, y, yb, ym)
            print(f"fit alone, {args.rows}x{args.cols}: seconds (iterations); ratio = scikit-learn / tarnwick")
            for name, (sk, sk_iter) in ref.items():
                cells = [f"{name:16s} scikit-learn {sk:8.3f}s ({sk_iter})"]
                for label, got in runs.items():
                    t, it = got[name]
                    cells.append(f"{label} {t:8.3f}s ({it}) x{sk / t:5.2f}")
                print("  ".join(cells))
        if not args.skip_estimators:
            estimators(args, bench, folder, x, y, yb, ym)
    if not args.skip_linear:
        end_to_end(min(args.rows, 100_000), args.cols)
    if not args.skip_estimators:
        end_to_end_estimators(min(args.rows, 100_000), args.cols)
    numpy_straight_in(min(args.rows, 100_000), args.cols, args.before)
    registry_saves()


if __name__ == "__main__":
    main()
