"""Throughput of the chart request reader beside Python's json.loads.

Generates a request of labels and values (about 10 MB by default), runs the C++
benchmark `tarn_bench_parse` on it (parse_all is not reachable from Python), and
times json.loads on the same text.

    python bench/bench_parse.py [--points N] [--repeats R] [--bench PATH]

PATH defaults to build/*/bench/tarn_bench_parse (the first one found).
"""

import argparse
import glob
import json
import os
import random
import subprocess
import sys
import tempfile

from _timing import best_of


def make_request(points: int) -> str:
    rng = random.Random(42)
    return json.dumps(
        {
            "title": "Benchmark",
            "labels": [f"item_{i}" for i in range(points)],
            "values": [rng.gauss(0.0, 1000.0) for _ in range(points)],
            "width": 900,
            "height": 500,
        },
        separators=(",", ":"),
    )


def find_bench() -> str | None:
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = sorted(glob.glob(os.path.join(root, "build", "*", "bench", "tarn_bench_parse")))
    return found[0] if found else None


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--points", type=int, default=300_000)
    ap.add_argument("--repeats", type=int, default=10)
    ap.add_argument("--bench", default=None)
    args = ap.parse_args()

    text = make_request(args.points)
    mb = len(text.encode()) / 1e6
    print(f"request: {mb:.2f} MB ({args.points} labels and values)")

    secs = best_of(lambda: json.loads(text), args.repeats)
    print(f"json.loads:               {mb / secs:8.1f} MB/s  ({secs * 1e3:.2f} ms)")

    bench = args.bench or find_bench()
    if not bench or not os.path.exists(bench):
        print("tarn_bench_parse not found (build it, or pass --bench PATH)", file=sys.stderr)
        return 1
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        f.write(text)
        path = f.name
    try:
        out = subprocess.run([bench, path, str(args.repeats)], check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    for line in out.splitlines():
        if not line.startswith("request:"):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
