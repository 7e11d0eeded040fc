"""The cluster charts of `make demo`: a million points clustered by k-means, a
DBSCAN page with noise, and DBSCAN clusters of 3-D points in the 3D viewer."""
import os

import numpy as np

import tarnwick

call_fast = tarnwick._tarn_call_fast


def _blobs(rng, n, centres, spread):
    centres = np.asarray(centres, dtype=float)
    picks = rng.integers(0, len(centres), size=n)
    return centres[picks] + rng.normal(0.0, spread, size=(n, centres.shape[1]))


def _pages():
    rng = np.random.default_rng(35)
    million = _blobs(rng, 1_000_000, [(0, 0), (6, 5), (-4, 7), (8, -3), (2, 10), (-6, -5)], 1.2)
    yield "kmeans_million", call_fast("build_kmeans_chart", "A million points, six clusters",
                                      x=million[:, 0], y=million[:, 1], k=6, x_label="x", y_label="y")
    flat = np.concatenate([_blobs(rng, 20_000, [(0, 0), (5, 5), (0, 6), (7, 0)], 0.6),
                           rng.uniform(-3, 10, size=(1_000, 2))])
    yield "dbscan_noise", call_fast("build_dbscan_chart", "Density clusters", x=flat[:, 0], y=flat[:, 1],
                                    eps=0.25, min_samples=8, x_label="x", y_label="y")
    space = np.concatenate([_blobs(rng, 1_500, [(0, 0, 0), (4, 4, 0), (0, 4, 4)], 0.5),
                            rng.uniform(-2, 6, size=(100, 3))])
    yield "dbscan_3d", call_fast("build_dbscan_chart_3d", "Clusters in space", x=space[:, 0], y=space[:, 1],
                                 z=space[:, 2], eps=0.6, min_samples=6)


def save_examples(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for stem, page in _pages():
        path = os.path.join(out_dir, f"{stem}.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(str(page))
        written.append(path)
    return written
