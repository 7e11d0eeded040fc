"""How fast a NumPy input holding a NaN is refused, beside the valid call.

`ml_pca`, `ml_standard_scaler` and `ml_kmeans_fit_predict` of 2,000,000 x 2
values (200,000 x 2 for the masked array and the subclass) in every dtype and
layout the fast call reads through the array's buffer: float64, float32,
float16, int32, Fortran order, every second row, a masked array (its mask
counting as missing values) and a subclass of ndarray; each with the NaN (a
masked element for the masked array) in its first row and in its last, beside
the same call with none. Best of three calls. A refusal should take less time
than the valid call it refuses.

    .venv/bin/python bench/bench_ml_refusals.py [--entry ml_pca]
"""
import argparse
import json
import time

import numpy as np

import tarnwick

ROWS = 2_000_000


def best(call, repeats=3):
    t = float("inf")
    for _ in range(repeats):
        t0 = time.perf_counter()
        answer = call()
        t = min(t, time.perf_counter() - t0)
    return t, answer


class Subclass(np.ndarray):
    pass


def kinds():
    x = np.random.default_rng(3).normal(size=(ROWS, 2))
    small = x[:200_000]
    return [("float64", x), ("float32", x.astype(np.float32)), ("float16", x.astype(np.float16)),
            ("int32", (x * 100).astype(np.int32)), ("Fortran order", np.asfortranarray(x)), ("every second row", x[::2]),
            ("masked", np.ma.masked_array(small, mask=np.zeros(small.shape, bool))), ("subclass", small.view(Subclass))]


def spoiled(x, row):
    if isinstance(x, np.ma.MaskedArray):
        bad = x.copy()
        bad[row, 1] = np.ma.masked
        return bad
    bad = x.astype(np.float64) if x.dtype.kind == "i" else x.copy()
    bad[row, 1] = np.nan
    return bad


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--entry", action="append", help="only this entry (repeatable)")
    args = parser.parse_args()
    entries = args.entry or ["ml_pca", "ml_standard_scaler", "ml_kmeans_fit_predict"]
    extra = {"ml_pca": {"n_components": 2}, "ml_standard_scaler": {}, "ml_kmeans_fit_predict": {"k": 3, "n_init": 1}}
    key = {"ml_pca": "x", "ml_standard_scaler": "x", "ml_kmeans_fit_predict": "data"}
    print(f"{'entry':24} {'array':18} {'valid':>10} {'NaN first':>10} {'NaN last':>10}  refused in less time")
    for entry in entries:
        for name, x in kinds():
            call = lambda a: tarnwick._tarn_call_fast(entry, **{key[entry]: a}, **extra[entry])  # noqa: E731
            valid, _ = best(lambda: call(x))
            times = []
            for row in (0, -1):
                bad = spoiled(x, row)
                t, answer = best(lambda: call(bad))
                assert "error" in json.loads(answer), answer[:200]
                times.append(t)
            ok = "yes" if max(times) < valid else "NO"
            print(f"{entry:24} {name:18} {valid * 1e3:8.1f}ms {times[0] * 1e3:8.1f}ms {times[1] * 1e3:8.1f}ms  {ok}")


if __name__ == "__main__":
    main()
