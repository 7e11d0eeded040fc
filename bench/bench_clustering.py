"""The clustering engines and cluster charts beside scikit-learn, same data.

Engines: the C++ program tarn_bench_clustering on matrices in memory against
scikit-learn on NumPy arrays, once with two CPUs (taskset) and once with all:
k-means on 1,000,000 x 8 blobs (k = 16, 20 iterations, one run, tolerance 0)
against KMeans(n_clusters=16, n_init=1, max_iter=20, tol=0), and DBSCAN on
200,000 points (blobs and 5% noise) in two and in three columns against
DBSCAN with the same eps and min_samples. Goal: at least 3x.

End to end: `_tarn_call` of both entries with a caller-built text, split into
building the text, the call (reading, engine, answer) and reading the answer.

Charts: build_kmeans_chart on 1,000,000 points and build_dbscan_chart on
200,000 through `_tarn_call_fast` with NumPy, against MiniBatchKMeans or
DBSCAN plus Plotly's go.Scattergl coloured by label and
to_html(include_plotlyjs=False). Goal: at least 5x; page bytes reported.

    python bench/bench_clustering.py [--bench PATH] [--skip-charts]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(HERE)

KMEANS_ROWS, KMEANS_COLS, K, ITERS = 1_000_000, 8, 16, 20
DBSCAN_ROWS, MIN_SAMPLES, EPS_2D, EPS_3D = 200_000, 10, 0.15, 0.3


def make_data(folder):
    from sklearn.datasets import make_blobs

    km, _ = make_blobs(n_samples=KMEANS_ROWS, n_features=KMEANS_COLS, centers=K, cluster_std=1.0, random_state=0)
    rng = np.random.default_rng(7)
    noise = DBSCAN_ROWS // 20
    sets = {}
    for d in (2, 3):
        blobs, _ = make_blobs(n_samples=DBSCAN_ROWS - noise, n_features=d, centers=8, cluster_std=0.5,
                              center_box=(-20, 20), random_state=d)
        pts = np.concatenate([blobs, rng.uniform(-25, 25, size=(noise, d))])
        sets[d] = pts[rng.permutation(len(pts))]
    km.astype(np.float64).tofile(os.path.join(folder, "kmeans.f64"))
    sets[2].tofile(os.path.join(folder, "dbscan2.f64"))
    sets[3].tofile(os.path.join(folder, "dbscan3.f64"))
    with open(os.path.join(folder, "sizes.txt"), "w") as f:
        f.write(f"{KMEANS_ROWS} {KMEANS_COLS} {K} {ITERS} {DBSCAN_ROWS} {MIN_SAMPLES} {EPS_2D} {EPS_3D}\n")
    for name, arr in (("kmeans", km), ("dbscan2", sets[2]), ("dbscan3", sets[3])):
        np.save(os.path.join(folder, name + ".npy"), arr)
    return km, sets[2], sets[3]


SKLEARN_SCRIPT = r"""
import json, sys, time
import numpy as np
from sklearn.cluster import DBSCAN, KMeans
folder = sys.argv[1]
out = {}
x = np.load(folder + "/kmeans.npy")
t = time.perf_counter()
m = KMeans(n_clusters=%(k)d, n_init=1, max_iter=%(iters)d, tol=0, random_state=0).fit(x)
out["kmeans"] = {"seconds": time.perf_counter() - t, "inertia": float(m.inertia_)}
for name, eps in (("dbscan_2d", %(eps2)r), ("dbscan_3col", %(eps3)r)):
    x = np.load(folder + ("/dbscan2.npy" if name == "dbscan_2d" else "/dbscan3.npy"))
    t = time.perf_counter()
    labels = DBSCAN(eps=eps, min_samples=%(ms)d).fit_predict(x)
    out[name] = {"seconds": time.perf_counter() - t, "clusters": int(labels.max() + 1), "noise": int((labels < 0).sum())}
print(json.dumps(out))
""" % {"k": K, "iters": ITERS, "eps2": EPS_2D, "eps3": EPS_3D, "ms": MIN_SAMPLES}


def taskset(cpus, cmd):
    return (["taskset", "-c", cpus] if cpus else []) + cmd


def run_ours(bench, folder, cpus):
    lines = subprocess.run(taskset(cpus, [bench, folder]), capture_output=True, text=True, check=True).stdout
    return {r["run"]: r for r in map(json.loads, lines.splitlines())}


def run_sklearn(folder, cpus):
    out = subprocess.run(taskset(cpus, [sys.executable, "-c", SKLEARN_SCRIPT, folder]), capture_output=True,
                         text=True, check=True).stdout
    return json.loads(out.splitlines()[-1])


def engines(bench, folder):
    print("engines (seconds; ratio = scikit-learn / ours, goal >= 3)")
    for label, cpus in (("2 CPUs", "0,1"), ("all CPUs", None)):
        ours = run_ours(bench, folder, cpus)
        theirs = run_sklearn(folder, cpus)
        for name in ("kmeans", "dbscan_2d", "dbscan_3col"):
            o, t = ours[name], theirs[name]
            extra = (f"inertia ours {o['inertia']:.1f} sklearn {t['inertia']:.1f}" if name == "kmeans" else
                     f"clusters {o['clusters']}/{t['clusters']} noise {o['noise']}/{t['noise']}")
            print(f"  {label:8s} {name:12s} ours {o['seconds']:.3f} (cpu {o['cpu_seconds']:.3f})"
                  f"  sklearn {t['seconds']:.3f}  ratio {t['seconds'] / o['seconds']:.1f}x  {extra}")


def end_to_end(km, two):
    import tarnwick
    from _timing import best_of

    print("end to end through _tarn_call (seconds)")
    for name, data, request in (
        ("ml_kmeans_fit_predict", km[:200_000], {"k": K, "max_iter": ITERS, "n_init": 1}),
        ("ml_dbscan_fit_predict", two, {"eps": EPS_2D, "min_samples": MIN_SAMPLES}),
    ):
        holder = {}

        def build():
            holder["text"] = json.dumps({"data": data.tolist(), **request})

        def call():
            holder["answer"] = tarnwick._tarn_call(name, holder["text"])

        def read():
            json.loads(holder["answer"])

        text_s, call_s, read_s = best_of(build, 2), best_of(call, 2), best_of(read, 2)
        print(f"  {name} on {len(data):,} x {data.shape[1]}: text {text_s:.3f}  call {call_s:.3f}"
              f" (reading, engine and answer)  answer read {read_s:.3f}  text {len(holder['text']) / 1e6:.1f} MB")


def charts(km, two):
    import plotly.graph_objects as go
    import tarnwick
    from sklearn.cluster import DBSCAN, MiniBatchKMeans
    from _timing import best_of

    print("charts (seconds; ratio = scikit-learn + Plotly / ours, goal >= 5)")
    pts = km[:, :2].copy()
    x, y = np.ascontiguousarray(pts[:, 0]), np.ascontiguousarray(pts[:, 1])
    pages = {}

    def ours_kmeans():
        pages["kmeans"] = str(tarnwick._tarn_call_fast("build_kmeans_chart", x=x, y=y, k=K))

    def theirs_kmeans():
        labels = MiniBatchKMeans(n_clusters=K, batch_size=1000, random_state=0, n_init=1).fit_predict(pts)
        fig = go.Figure(go.Scattergl(x=x, y=y, mode="markers", marker={"color": labels}))
        pages["plotly_kmeans"] = fig.to_html(include_plotlyjs=False)

    tx, ty = np.ascontiguousarray(two[:, 0]), np.ascontiguousarray(two[:, 1])

    def ours_dbscan():
        pages["dbscan"] = str(tarnwick._tarn_call_fast("build_dbscan_chart", x=tx, y=ty, eps=EPS_2D,
                                                       min_samples=MIN_SAMPLES))

    def theirs_dbscan():
        labels = DBSCAN(eps=EPS_2D, min_samples=MIN_SAMPLES).fit_predict(two)
        fig = go.Figure(go.Scattergl(x=tx, y=ty, mode="markers", marker={"color": labels}))
        pages["plotly_dbscan"] = fig.to_html(include_plotlyjs=False)

    for name, ours, theirs, n in (("build_kmeans_chart", ours_kmeans, theirs_kmeans, len(x)),
                                  ("build_dbscan_chart", ours_dbscan, theirs_dbscan, len(tx))):
        o, t = best_of(ours, 2), best_of(theirs, 1)
        key = "kmeans" if "kmeans" in name else "dbscan"
        print(f"  {name} on {n:,} points: ours {o:.3f}  sklearn+plotly {t:.3f}  ratio {t / o:.1f}x"
              f"  page {len(pages[key]) / 1e6:.2f} MB vs {len(pages['plotly_' + key]) / 1e6:.2f} MB")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "bench", "bench", "tarn_bench_clustering"))
    parser.add_argument("--skip-charts", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        km, two, _ = make_data(folder)
        if os.path.exists(args.bench):
            engines(args.bench, folder)
        else:
            print(f"engines skipped: {args.bench} not built (make bench builds it)")
        end_to_end(km, two)
        if not args.skip_charts:
            charts(km, two)


if __name__ == "__main__":
    main()
