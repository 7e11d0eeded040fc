"""Throughput of the chart request reader beside simdjson, json.loads and orjson.

One driver, one run, the same bytes for every reader. Three requests:

- labels and values: 300,000 short labels and 300,000 doubles (about 10 MB,
  the shape the Python layer sends for big bar and line charts);
- numbers: 1,000,000 values and no labels;
- texts: 100,000 labels of 100 characters, with escapes and multi-byte UTF-8.

For each, the C++ program `tarn_bench_parse` times `parse_all`, the reader as it
stood before its fast paths and simdjson's parse (parse_all is not reachable
from Python); this script times json.loads and orjson.loads on the same text.
Every figure is the median of several runs (5 at least).

    python bench/bench_parse.py [--runs R] [--bench PATH]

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _timing import median_of  # noqa: E402

try:
    import orjson
except ImportError:  # reported in the table
    orjson = None


def labels_and_values(points: int = 300_000) -> str:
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


def numbers(count: int = 1_000_000) -> str:
    rng = random.Random(7)
    return json.dumps({"title": "Numbers", "values": [rng.gauss(0.0, 1000.0) for _ in range(count)]}, separators=(",", ":"))


def texts(count: int = 100_000, length: int = 100) -> str:
    rng = random.Random(9)
    pieces = ["a", "b", "Z", " ", "7", '"', "\\", "\n", "\t", "é", "ü", "€", "中", "😀", "/"]
    weights = [20, 20, 10, 10, 5, 2, 2, 1, 1, 4, 2, 2, 2, 1, 1]
    labels = ["".join(rng.choices(pieces, weights, k=length)) for _ in range(count)]
    return json.dumps({"title": "Texts", "labels": labels}, ensure_ascii=False, separators=(",", ":"))




def find_bench() -> str | None:
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = sorted(glob.glob(os.path.join(root, "build", "*", "bench", "tarn_bench_parse")))
    return found[0] if found else None


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--bench", default=None)
    args = ap.parse_args()
    runs = max(5, args.runs)

    bench = args.bench or find_bench()
    if not bench or not os.path.exists(bench):
        print("tarn_bench_parse not found (build it, or pass --bench PATH)", file=sys.stderr)
        return 1

    requests = {"labels and values": labels_and_values(), "numbers": numbers(), "texts": texts()}
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in requests.items():
            data = text.encode()
            path = os.path.join(tmp, name.replace(" ", "_") + ".json")
            with open(path, "wb") as f:
                f.write(data)
            out = subprocess.run([bench, "--runs", str(runs), path], check=True, capture_output=True, text=True).stdout
            mb = len(data) / 1e6
            print(f"{name}: {mb:.2f} MB, median of {runs}")
            for line in out.splitlines()[1:]:
                if not line.lstrip().startswith("("):
                    print(line)
            secs = median_of(lambda: json.loads(text), runs)
            print(f"  {'json.loads':<26} {mb / secs:8.1f} MB/s  ({secs * 1e3:.2f} ms)")
            if orjson is None:
                print(f"  {'orjson.loads':<26} (not installed: pip install orjson)")
            else:
                secs = median_of(lambda: orjson.loads(data), runs)
                print(f"  {'orjson.loads':<26} {mb / secs:8.1f} MB/s  ({secs * 1e3:.2f} ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
