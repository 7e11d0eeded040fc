"""The everyday frame and table operations on 5,000,000 rows of floats against
pandas and polars, in one run, with the page faults of a repeated call.

Data (fixed seed): `a` normal with 10% NaN, `b` normal. TarnDFrame: shift,
diff, pct_change, abs, round(2), replace, fillna, dropna, filter_gt, between,
query, concat of two frames and melt (one identifier column, two value
columns: 10,000,000 rows); Table: filter_gt, pct_change and concat.
The peers: pandas 3 Series and DataFrame methods (`shift`, `diff`,
`pct_change(fill_method=None)`, masks, `query`, `concat(ignore_index=True)`,
`melt`), polars expressions (`shift`, `diff`, `pct_change`, `fill_nan`,
`drop_nans`, `filter`, `concat(rechunk=True)`, `unpivot`). Goals: at least
1.5x pandas and within 2x of polars (a polars ratio of 0.5 or more), and no
new page faults on a repeated call.

Every call is made as a loop makes it, `r = op()`: the previous result is
still alive while the next one is computed. Times are medians of the
repeats, wall time with the processor time of all threads beside it (the
steadier figure on a shared machine); ratios are the peer's wall time over
ours (above 1: tarnwick is faster). "faults" is the median of the minor page
faults (getrusage) of one repeated call, after two calls to warm up.

`--before DIR` times a second build of tarnwick (DIR holds its module, e.g.
an older build's site-packages) in a child process on the same data, each
operation right beside this build's, and prints both.

Run: .venv/bin/python bench/bench_frame_rows.py [--rows N] [--before DIR]
"""
import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import time

ROWS = 5_000_000
REPEATS = 7


def minor_faults():
    return resource.getrusage(resource.RUSAGE_SELF).ru_minflt


def measure(fn, repeats):
    """Median wall and processor seconds and median page faults of one call,
    each call made while the previous result is alive."""
    held = fn()
    held = fn()
    walls, cpus, faults = [], [], []
    for _ in range(repeats):
        f0, w0, c0 = minor_faults(), time.perf_counter(), time.process_time()
        result = fn()
        walls.append(time.perf_counter() - w0)
        cpus.append(time.process_time() - c0)
        faults.append(minor_faults() - f0)
        held = result
    del held
    return statistics.median(walls), statistics.median(cpus), statistics.median(faults)


def columns(n):
    import numpy as np
    rng = np.random.default_rng(11)
    a = rng.normal(size=n)
    a[rng.random(n) < 0.1] = np.nan
    b = rng.normal(size=n)
    # A value that `replace` finds about once in a thousand rows.
    b[rng.random(n) < 0.001] = 7.0
    return {"a": a, "b": b}


def tarnwick_cases(n):
    """Name -> call of this process's tarnwick on the shared data."""
    import tarnwick
    from tarnwick import TarnDFrame
    data = columns(n)
    f = TarnDFrame(data)
    g = TarnDFrame(columns(n))
    w = TarnDFrame(dict(data, c=-data["a"]))
    t = tarnwick.Table({k: v.tolist() for k, v in data.items()})
    cases = {
        "shift": lambda: f.shift("a", 1),
        "diff": lambda: f.diff("a"),
        "pct_change": lambda: f.pct_change("a"),
        "abs": f.abs,
        "round(2)": lambda: f.round(2),
        "replace": lambda: f.replace("b", 7.0, -1.0),
        "fillna": lambda: f.fillna(0.0),
        "dropna": f.dropna,
        "filter_gt": lambda: f.filter_gt("a", 0.0),
        "between": lambda: f.between("a", -0.5, 0.5),
        "query": lambda: f.query("a > 0"),
        "concat": lambda: f.concat(g),
        "melt": lambda: w.melt(["c"], ["a", "b"]),
        "Table.filter_gt": lambda: t.filter_gt("a", 0.0),
        "Table.pct_change": lambda: t.pct_change("a"),
        "Table.concat": lambda: t.concat(t),
    }
    return tarnwick.__file__, cases


def peer_cases(n):
    import pandas as pd
    try:
        import polars as pl
    except ImportError:
        pl = None
    data = columns(n)
    other = columns(n)
    pdf = pd.DataFrame(data)
    pdg = pd.DataFrame(other)
    pdw = pd.DataFrame(dict(data, c=-data["a"]))
    s = pdf["a"]
    pandas = {
        "shift": lambda: s.shift(1),
        "diff": lambda: s.diff(),
        "pct_change": lambda: s.pct_change(fill_method=None),
        "abs": pdf.abs,
        "round(2)": lambda: pdf.round(2),
        "replace": lambda: pdf["b"].replace(7.0, -1.0),
        "fillna": lambda: pdf.fillna(0.0),
        "dropna": pdf.dropna,
        "filter_gt": lambda: pdf[pdf["a"] > 0.0],
        "between": lambda: pdf[pdf["a"].between(-0.5, 0.5)],
        "query": lambda: pdf.query("a > 0"),
        "concat": lambda: pd.concat([pdf, pdg], ignore_index=True),
        "melt": lambda: pdw.melt(id_vars=["c"], value_vars=["a", "b"]),
    }
    pandas["Table.filter_gt"] = pandas["filter_gt"]
    pandas["Table.pct_change"] = pandas["pct_change"]
    pandas["Table.concat"] = lambda: pd.concat([pdf, pdf], ignore_index=True)
    polars = {}
    if pl is not None:
        plf = pl.DataFrame(data)
        plg = pl.DataFrame(other)
        plw = pl.DataFrame(dict(data, c=-data["a"]))
        c = pl.col
        polars = {
            "shift": lambda: plf.select(c("a").shift(1)),
            "diff": lambda: plf.select(c("a").diff()),
            "pct_change": lambda: plf.select(c("a").pct_change()),
            "abs": lambda: plf.select(c("a", "b").abs()),
            "round(2)": lambda: plf.select(c("a", "b").round(2)),
            "replace": lambda: plf.select(c("b").replace(7.0, -1.0)),
            "fillna": lambda: plf.fill_nan(0.0),
            "dropna": plf.drop_nans,
            "filter_gt": lambda: plf.filter(c("a") > 0.0),
            "between": lambda: plf.filter(c("a").is_between(-0.5, 0.5)),
            "query": lambda: plf.filter(c("a") > 0),
            "concat": lambda: pl.concat([plf, plg], rechunk=True),
            "melt": lambda: plw.unpivot(index="c", on=["a", "b"]),
        }
        polars["Table.filter_gt"] = polars["filter_gt"]
        polars["Table.pct_change"] = polars["pct_change"]
        polars["Table.concat"] = lambda: pl.concat([plf, plf], rechunk=True)
    return pandas, polars


def serve(n, repeats):
    """The child of `--before`: times the named case for each line read."""
    where, cases = tarnwick_cases(n)
    print(json.dumps({"module": where}), flush=True)
    for line in sys.stdin:
        name = line.strip()
        print(json.dumps(measure(cases[name], repeats)), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=int(os.environ.get("BENCH_FRAME_ROWS", ROWS)))
    parser.add_argument("--repeats", type=int, default=REPEATS)
    parser.add_argument("--before", help="a folder holding another build of the tarnwick module")
    parser.add_argument("--only", help="comma-separated case names")
    parser.add_argument("--serve", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.serve:
        serve(args.rows, args.repeats)
        return
    child = None
    if args.before:
        env = dict(os.environ, PYTHONPATH=os.pathsep.join([args.before, os.environ.get("PYTHONPATH", "")]))
        child = subprocess.Popen([sys.executable, __file__, "--serve", "--rows", str(args.rows),
                                  "--repeats", str(args.repeats)],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
        print("before:", json.loads(child.stdout.readline())["module"])
    where, ours = tarnwick_cases(args.rows)
    print("after: ", where)
    pandas, polars = peer_cases(args.rows)
    names = args.only.split(",") if args.only else list(ours)
    print(f"\n{args.rows:,} rows, medians of {args.repeats}; ratios: peer time / ours", flush=True)
    for name in names:
        parts = [f"{name:<17}"]
        if child is not None:
            child.stdin.write(name + "\n")
            child.stdin.flush()
            w, c, flt = json.loads(child.stdout.readline())
            parts.append(f"before {w * 1e3:7.1f} ms (cpu {c * 1e3:7.1f}, {flt:6.0f} faults)")
        w, c, flt = measure(ours[name], args.repeats)
        parts.append(f"tarnwick {w * 1e3:7.1f} ms (cpu {c * 1e3:7.1f}, {flt:6.0f} faults)")
        pw, pc, pf = measure(pandas[name], args.repeats)
        parts.append(f"pandas {pw * 1e3:7.1f} ms {pw / w:5.2f}x ({pf:5.0f} faults)")
        if name in polars:
            lw, lc, lf = measure(polars[name], args.repeats)
            parts.append(f"polars {lw * 1e3:7.1f} ms {lw / w:5.2f}x")
        print("  ".join(parts), flush=True)
    if "shift" in names and "shift" in polars:
        # polars answers shift with a column of two chunks (one of nulls) and
        # copies nothing; made contiguous, as our column is:
        rechunked = measure(lambda: polars["shift"]().rechunk(), args.repeats)[0]
        print(f"\npolars shift(1) made contiguous with rechunk(): {rechunked * 1e3:.1f} ms")
    if child is not None:
        child.stdin.close()
        child.wait()


if __name__ == "__main__":
    main()
