"""CSV reading: `Table.from_csv` and `TarnDFrame.from_csv` against pandas'
and polars' `read_csv`, on 2,000,000 rows of an integer, a text and two floats
(written as Python writes floats: up to 17 significant digits), once without
quotes and once with every field quoted.

Every reader runs in a process of its own that stays up for the whole run, and
the rounds take turns (one call of each reader per round), so a busy machine
slows them alike; the figures are medians over the rounds, wall and processor
seconds and minor page faults per call. `--before PYTHON` adds the tarnwick
build of another interpreter (a build of an earlier commit) to the same run.
The goal: both readers at least 3x pandas and within 1.5x of polars.

    .venv/bin/python bench/bench_csv.py [--rows N] [--rounds R] [--before /path/to/python]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

# The worker: reads "<reader> <path>" lines, answers each with the wall and
# processor seconds and the minor page faults of one call.
WORKER = r"""
import json, resource, sys, time
kind = sys.argv[1]
if kind == "tarnwick":
    import tarnwick
    readers = {"Table": tarnwick.Table.from_csv, "TarnDFrame": tarnwick.TarnDFrame.from_csv}
elif kind == "pandas":
    import pandas as pd
    readers = {"pandas": pd.read_csv}
else:
    import polars as pl
    readers = {"polars": pl.read_csv}
print("ready", flush=True)
for line in sys.stdin:
    name, path = line.split(" ", 1)
    read = readers[name]
    faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    w, c = time.perf_counter(), time.process_time()
    result = read(path.strip())
    w, c = time.perf_counter() - w, time.process_time() - c
    faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt - faults
    del result
    print(json.dumps([w, c, faults]), flush=True)
"""


class Worker:
    def __init__(self, python, kind):
        self.proc = subprocess.Popen([python, "-c", WORKER, kind], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, cwd=tempfile.gettempdir())
        assert self.proc.stdout.readline().strip() == "ready"

    def time(self, reader, path):
        self.proc.stdin.write(f"{reader} {path}\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def write_files(directory, n):
    rng = np.random.default_rng(7)
    words = np.array(["north", "south", "east", "west", "centre", "harbour", "hill", "valley"])
    df = pd.DataFrame({
        "id": np.arange(n, dtype=np.int64) * 7 + 1000,
        "name": words[rng.integers(0, len(words), n)] + "-" + rng.integers(0, 1000, n).astype(str),
        "x": rng.normal(size=n),
        "y": rng.uniform(-1e3, 1e3, size=n),
    })
    plain = os.path.join(directory, "plain.csv")
    quoted = os.path.join(directory, "quoted.csv")
    df.to_csv(plain, index=False)
    df.to_csv(quoted, index=False, quoting=1)
    return [("quote-free", plain), ("fully quoted", quoted)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=2_000_000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--before", help="another interpreter whose tarnwick build is timed beside this one")
    args = parser.parse_args()

    workers = {"now": Worker(sys.executable, "tarnwick"), "pandas": Worker(sys.executable, "pandas")}
    try:
        import polars  # noqa: F401
        workers["polars"] = Worker(sys.executable, "polars")
    except ImportError:
        pass
    if args.before:
        workers["before"] = Worker(args.before, "tarnwick")

    with tempfile.TemporaryDirectory() as d:
        files = write_files(d, args.rows)
        print(f"{args.rows:,} rows (int, text, two floats), medians of {args.rounds} rounds; "
              f"wall s / cpu s / page faults per call", flush=True)
        for label, path in files:
            print(f"{label} ({os.path.getsize(path) / 1e6:.0f} MB)", flush=True)
            runs = [(who, reader) for reader in ["Table", "TarnDFrame"] for who in ["now", "before"] if who in workers]
            runs += [(who, who) for who in ["pandas", "polars"] if who in workers]
            times = {run: [] for run in runs}
            for _ in range(args.rounds):
                for who, reader in runs:
                    times[(who, reader)].append(workers[who].time(reader, path))
            med = {run: [statistics.median(t[i] for t in times[run]) for i in range(3)] for run in runs}
            pandas_wall = med[("pandas", "pandas")][0]
            polars_wall = med[("polars", "polars")][0] if ("polars", "polars") in med else None
            for run in runs:
                wall, cpu, faults = med[run]
                name = run[1] if run[0] in ("now", "pandas", "polars") else f"{run[1]} (before)"
                beside = f"  pandas/this {pandas_wall / wall:5.2f}x"
                if polars_wall is not None:
                    beside += f"  this/polars {wall / polars_wall:5.2f}x"
                print(f"  {name:<22} {wall:8.4f} s {cpu:8.3f} cpu {faults:9.0f} faults{beside}", flush=True)
    for w in workers.values():
        w.close()


if __name__ == "__main__":
    main()
