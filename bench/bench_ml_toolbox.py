"""The machine-learning toolbox beside scikit-learn and NumPy.

Core alone: the C++ program tarn_bench_ml_toolbox on arrays in memory against
scikit-learn on NumPy arrays, the same data (fixed seed), run with two CPUs
(taskset) and with all. End to end: `_tarn_call` with a caller-built text,
split into building the text, reading it, the work and the answer, beside
`json.loads` of the same text plus scikit-learn.

    python bench/bench_ml_toolbox.py [--pairs N] [--rows N] [--bench PATH]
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

sys.path.insert(0, os.path.dirname(__file__))
from _timing import best_of  # noqa: E402

COLS = 20
SILHOUETTE_ROWS = 20_000
POWER_ROWS = 100_000


def make_data(pairs, rows, folder):
    rng = np.random.default_rng(2024)
    data = {
        "ym_true": rng.integers(0, 5, pairs).astype(np.int32),
        "yb_true": rng.integers(0, 2, pairs).astype(np.int32),
        "score": rng.random(pairs),
        "r_true": rng.normal(size=pairs) * 3,
    }
    data["ym_pred"] = np.where(rng.random(pairs) < 0.7, data["ym_true"], rng.integers(0, 5, pairs)).astype(np.int32)
    data["r_pred"] = data["r_true"] + rng.normal(size=pairs)
    x = rng.normal(size=(rows, COLS))
    data["x"] = x
    data["clusters"] = rng.integers(0, 5, rows).astype(np.int32)
    data["x_small"] = x[:SILHOUETTE_ROWS]
    data["clusters_small"] = data["clusters"][:SILHOUETTE_ROWS]
    data["y"] = x @ rng.normal(size=COLS) + rng.normal(size=rows)
    data["y_class"] = (data["y"] > 0).astype(np.int32) + (data["y"] > 2).astype(np.int32)
    for name, values in data.items():
        suffix = ".i32" if values.dtype == np.int32 else ".f64"
        np.ascontiguousarray(values).tofile(os.path.join(folder, name + suffix))
    with open(os.path.join(folder, "sizes.txt"), "w") as f:
        f.write(f"{pairs} {rows} {COLS} {SILHOUETTE_ROWS} {POWER_ROWS}\n")
    return data


def sklearn_times(d):
    from sklearn import metrics as m
    from sklearn import preprocessing as p
    from sklearn.impute import SimpleImputer
    from sklearn.inspection import permutation_importance
    from sklearn.linear_model import Ridge, RidgeClassifier
    from sklearn.model_selection import GridSearchCV, KFold, cross_val_score

    x, y, folds = d["x"], d["y"], KFold(5, shuffle=True, random_state=42)
    ops = {
        "accuracy": lambda: m.accuracy_score(d["ym_true"], d["ym_pred"]),
        "f1_macro": lambda: m.f1_score(d["ym_true"], d["ym_pred"], average="macro"),
        "mcc": lambda: m.matthews_corrcoef(d["ym_true"], d["ym_pred"]),
        "kappa": lambda: m.cohen_kappa_score(d["ym_true"], d["ym_pred"]),
        "roc_auc": lambda: m.roc_auc_score(d["yb_true"], d["score"]),
        "average_precision": lambda: m.average_precision_score(d["yb_true"], d["score"]),
        "r2": lambda: m.r2_score(d["r_true"], d["r_pred"]),
        "median_absolute_error": lambda: m.median_absolute_error(d["r_true"], d["r_pred"]),
        "ari": lambda: m.adjusted_rand_score(d["ym_true"], d["ym_pred"]),
        "nmi": lambda: m.normalized_mutual_info_score(d["ym_true"], d["ym_pred"], average_method="geometric"),
        "fmi": lambda: m.fowlkes_mallows_score(d["ym_true"], d["ym_pred"]),
        "davies_bouldin": lambda: m.davies_bouldin_score(x, d["clusters"]),
        "calinski_harabasz": lambda: m.calinski_harabasz_score(x, d["clusters"]),
        "silhouette": lambda: m.silhouette_score(d["x_small"], d["clusters_small"]),
        "standard_scaler": lambda: p.StandardScaler().fit_transform(x),
        "minmax_scaler": lambda: p.MinMaxScaler().fit_transform(x),
        "robust_scaler": lambda: p.RobustScaler().fit_transform(x),
        "maxabs_scaler": lambda: p.MaxAbsScaler().fit_transform(x),
        "median_imputer": lambda: SimpleImputer(strategy="median").fit_transform(x),
        "polynomial_2": lambda: p.PolynomialFeatures(2).fit_transform(x),
        "quantile_1000": lambda: p.QuantileTransformer(n_quantiles=1000).fit_transform(x),
        "quantile_bins": lambda: p.KBinsDiscretizer(n_bins=5, encode="ordinal", strategy="quantile",
                                                    quantile_method="averaged_inverted_cdf").fit_transform(x),
        "yeo_johnson": lambda: p.PowerTransformer(standardize=False).fit_transform(x[:POWER_ROWS]),
        "kfold_split": lambda: list(folds.split(x)),
        "cross_val_ridge": lambda: cross_val_score(Ridge(), x, y, cv=folds),
        "cross_val_ridge_classifier": lambda: cross_val_score(RidgeClassifier(), x, d["y_class"], cv=folds),
        "grid_search_4": lambda: GridSearchCV(Ridge(), {"alpha": [0.1, 1.0, 10.0, 100.0]}, cv=folds).fit(x, y),
        "permutation_importance": lambda: permutation_importance(Ridge().fit(x, y), x, y, n_repeats=5,
                                                                 random_state=0),
    }
    single = {"silhouette", "polynomial_2", "yeo_johnson", "cross_val_ridge", "cross_val_ridge_classifier",
              "grid_search_4", "permutation_importance", "median_imputer", "quantile_1000", "robust_scaler"}
    return {name: best_of(fn, 1 if name in single else 3) for name, fn in ops.items()}


def ours(bench, folder, cpus):
    cmd = [bench, folder]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    lines = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.splitlines()
    return {r["op"]: r["seconds"] for r in map(json.loads, lines)}


# Reported beside their nearest scikit-learn forms, which differ by design.
NEAREST = {"quantile_bins", "yeo_johnson", "kfold_split"}


def end_to_end(d):
    """Metrics on the pairs through `_tarn_call`: text, reading, work, answer."""
    import tarnwick
    from sklearn import metrics as m

    cases = [
        ("accuracy_score", {"y_true": d["ym_true"], "y_pred": d["ym_pred"]},
         lambda r: m.accuracy_score(r["y_true"], r["y_pred"])),
        ("roc_auc_score", {"y_true": d["yb_true"], "y_score": d["score"]},
         lambda r: m.roc_auc_score(r["y_true"], r["y_score"])),
        ("r2_score", {"y_true": d["r_true"], "y_pred": d["r_pred"]}, lambda r: m.r2_score(r["y_true"], r["y_pred"])),
    ]
    print("end to end through _tarn_call, 1,000,000 pairs: seconds (goal: call <= json.loads + scikit-learn)")
    for name, arrays, sk in cases:
        t0 = time.perf_counter()
        text = json.dumps({"name": name, **{k: v.tolist() for k, v in arrays.items()}})
        t_text = time.perf_counter() - t0
        unread = text.replace(f'"name": "{name}"', '"name": "none"')
        t_read = best_of(lambda: tarnwick._tarn_call("ml_metric_score", unread), 3)
        t_call = best_of(lambda: tarnwick._tarn_call("ml_metric_score", text), 3)
        t_loads = best_of(lambda: json.loads(text), 3)
        request = json.loads(text)
        request = {k: np.asarray(v) for k, v in request.items() if k != "name"}
        t_sk = best_of(lambda: sk(request), 3)
        print(f"  {name:16s} text {t_text:.3f} ({len(text) / 1e6:.0f} MB)  reading {t_read:.3f}  work+answer "
              f"{t_call - t_read:.3f}  call {t_call:.3f}  |  json.loads {t_loads:.3f} + scikit-learn {t_sk:.3f} "
              f"= {t_loads + t_sk:.3f}  x{(t_loads + t_sk) / t_call:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pairs", type=int, default=1_000_000)
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--bench", default=None)
    parser.add_argument("--skip-sklearn", action="store_true")
    args = parser.parse_args()
    bench = args.bench or next(iter(sorted(glob.glob("build/*/bench/tarn_bench_ml_toolbox"))), None)
    with tempfile.TemporaryDirectory() as folder:
        data = make_data(args.pairs, args.rows, folder)
        runs = {}
        if bench:
            runs = {"2 cpus": ours(bench, folder, "0,1"), "all cpus": ours(bench, folder, None)}
        else:
            print("tarn_bench_ml_toolbox not built: core times skipped")
        ref = {} if args.skip_sklearn else sklearn_times(data)
    print(f"core alone, {args.pairs:,} pairs, {args.rows:,} x {COLS} (silhouette {SILHOUETTE_ROWS:,} rows, "
          f"Yeo-Johnson {POWER_ROWS:,}): seconds; ratio = scikit-learn / tarnwick (goal >= 3)")
    names = list(next(iter(runs.values())).keys()) if runs else list(ref)
    for name in names:
        sk = ref.get(name)
        label = name + (" (nearest form)" if name in NEAREST else "")
        cells = [f"{label:42s} scikit-learn " + (f"{sk:8.4f}" if sk is not None else "       -")]
        for run_label, got in runs.items():
            t = got[name]
            cells.append(f"{run_label} {t:8.4f}" + (f" x{sk / t:7.2f}" if sk else ""))
        print("  ".join(cells))
    end_to_end(data)


if __name__ == "__main__":
    main()
