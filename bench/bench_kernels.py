"""The shared statistics kernels against NumPy on the same 10,000,000 values,
in one run: `stats_par` (minimum, maximum, sum and count in one pass) against
`a.min()`, `a.max()` and `a.sum()` together, `find_minmax` against `a.min()`
plus `a.max()`, `std_dev_par` against `a.std(ddof=1)`. The kernels run in the
C++ benchmark tarn_bench_kernels (built by `make bench`) on the array NumPy
wrote to a file. Each timing is the best of a few repeats; the ratio is NumPy's
time over the kernel's (above 1: the kernel is faster), printed beside the
pool's worker count.

    bench_kernels.py [--values N] [--repeats R]
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

import numpy as np

from _timing import best_of

# Goals: (two workers, eight workers) for each ratio.
GOALS = {"stats_par": (1.5, 3.0), "find_minmax": (1.5, 3.0), "std_dev_par": (4.0, 8.0)}


def bench_binary():
    found = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "build", "*", "bench",
                                          "tarn_bench_kernels")))
    return found[0] if found else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--values", type=int, default=10_000_000)
    parser.add_argument("--repeats", type=int, default=7)
    args = parser.parse_args()
    binary = bench_binary()
    if binary is None:
        print("bench_kernels: build the benchmarks first (make bench)")
        return 1

    a = np.random.default_rng(42).normal(10.0, 3.0, args.values)
    with tempfile.NamedTemporaryFile(suffix=".f64", delete=False) as f:
        path = f.name
    try:
        a.astype(np.float64).tofile(path)
        out = subprocess.run([binary, path, str(args.repeats)], capture_output=True, text=True, check=True).stdout
    finally:
        os.unlink(path)
    ours = dict(line.split() for line in out.splitlines())
    numpy_ms = {
        "stats_par": best_of(lambda: (a.min(), a.max(), a.sum()), args.repeats) * 1e3,
        "find_minmax": best_of(lambda: (a.min(), a.max()), args.repeats) * 1e3,
        "std_dev_par": best_of(lambda: a.std(ddof=1), args.repeats) * 1e3,
    }
    workers = int(ours["workers"])
    print(f"kernels on {args.values:,} values, {workers} worker(s), best of {args.repeats}")
    print(f"{'kernel':<12} {'tarnwick ms':>12} {'numpy ms':>10} {'ratio':>7}   goal (2 / 8 workers)")
    for name, (goal2, goal8) in GOALS.items():
        t = float(ours[name])
        ratio = numpy_ms[name] / t if t > 0 else float("inf")
        print(f"{name:<12} {t:>12.2f} {numpy_ms[name]:>10.2f} {ratio:>6.2f}x   {goal2}x / {goal8}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
