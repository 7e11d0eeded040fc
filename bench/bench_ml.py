"""Linear models beside scikit-learn, the ml call path, and registry saves.

Fit alone: the C++ program tarn_bench_ml on matrices in memory against
scikit-learn on NumPy arrays, the same data (fixed seed), run once with two
CPUs (taskset) and once with all. End to end: `_tarn_call` with a caller-built
text, split into building the text, the call, and reading the answer. Registry:
1,000 saves of 10 kB payloads.

    python bench/bench_ml.py [--rows N] [--cols D] [--bench PATH]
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


def ours(bench, folder, rows, cols, cpus):
    cmd = [bench, folder, str(rows), str(cols)]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    lines = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.splitlines()
    return {r["model"]: (r["seconds"], r["iters"]) for r in map(json.loads, lines)}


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
    args = parser.parse_args()
    bench = args.bench or next(iter(sorted(glob.glob("build/*/bench/tarn_bench_ml"))), None)
    with tempfile.TemporaryDirectory() as folder:
        x, y, yb, ym = make_data(args.rows, args.cols, folder)
        if bench:
            runs = {"2 cpus": ours(bench, folder, args.rows, args.cols, "0,1"),
                    "all cpus": ours(bench, folder, args.rows, args.cols, None)}
        else:
            print("tarn_bench_ml not built: fit times of the core skipped")
            runs = {}
        ref = sklearn_times(x, y, yb, ym)
    print(f"fit alone, {args.rows}x{args.cols}: seconds (iterations); ratio = scikit-learn / tarnwick")
    for name, (sk, sk_iter) in ref.items():
        cells = [f"{name:16s} scikit-learn {sk:8.3f}s ({sk_iter})"]
        for label, got in runs.items():
            t, it = got[name]
            cells.append(f"{label} {t:8.3f}s ({it}) x{sk / t:5.2f}")
        print("  ".join(cells))
    end_to_end(min(args.rows, 100_000), args.cols)
    registry_saves()


if __name__ == "__main__":
    main()
