"""Transforms of TarnDFrame columns against pandas and polars, in one run.

1. 10,000,000 numbers (x normal with 10% NaN, k integers 0-999 as floats;
   fixed seed): cumsum, diff, shift, pct_change, rank, bin, normalize, abs,
   round(2), replace, astype("str"), nlargest(100), sample(1,000,000, seed)
   and agg.
2. 2,000,000 texts of 12 letters, 5% empty: str_upper, str_strip, str_len,
   str_slice, str_pad, str_split_get, str_cat of two, str_replace,
   str_contains, str_startswith, str_match, str_count, str_extract.
3. 2,000,000 ISO date-times: to_datetime, dt_year, dt_weekday, dt_floor("h").

The peers: pandas Series methods, `.str` and `.dt`,
`to_datetime(format="ISO8601")`; polars expressions (`cum_sum`, `diff`,
`shift`, `pct_change`, `rank("average")`, `str.to_uppercase`,
`str.contains(literal=True)`, `str.extract`, `str.strptime`, `dt.year`,
`dt.truncate("1h")`, ...). Goal: at least 2x pandas and within 1.5x of polars
(a polars ratio of 0.67 or more). Beside each timing, the bytes of the
result column (`memory_usage`) and pandas' `memory_usage(deep=True)` of its
result (goal: no more than pandas).

Each timing is the best of a few repeats, wall time with the processor time
of all threads beside it (the steadier figure on a shared machine); ratios
are reference wall time over tarnwick wall time (above 1: tarnwick is
faster).

Run: .venv/bin/python bench/bench_dframe_transform.py  (polars: pip install polars)
"""
import os
import sys

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.dirname(__file__))
from _timing import best_wall_and_cpu  # noqa: E402

import tarnwick  # noqa: E402
from tarnwick import TarnDFrame  # noqa: E402

try:
    import polars as pl
except ImportError:
    pl = None

NUMBERS = int(os.environ.get("BENCH_TRANSFORM_NUMBERS", 10_000_000))
TEXTS = int(os.environ.get("BENCH_TRANSFORM_TEXTS", 2_000_000))
REPEATS = 3
RESULTS = []


def pandas_bytes(result):
    if isinstance(result, pd.DataFrame):
        return int(result.memory_usage(deep=True).sum())
    if isinstance(result, pd.Series):
        return int(result.memory_usage(deep=True, index=False))
    return None


def compare(name, ours, column, with_pandas, with_polars):
    """Times the three, then reports the bytes of our result column (or of
    the whole result when `column` is None) beside pandas'."""
    t_ours, c_ours = best_wall_and_cpu(ours, REPEATS)
    t_pandas, c_pandas = best_wall_and_cpu(with_pandas, REPEATS)
    t_polars, c_polars = (best_wall_and_cpu(with_polars, REPEATS) if pl is not None and with_polars is not None
                          else (None, None))
    result = ours()
    mine = theirs = None
    if isinstance(result, TarnDFrame):  # masks are Python lists: no frame to weigh
        usage = result.memory_usage()
        mine = usage[column] if column is not None else sum(usage.values())
        theirs = pandas_bytes(with_pandas())
    parts = [f"{name:<24} tarnwick {t_ours * 1e3:7.1f} ms (cpu {c_ours * 1e3:7.1f})",
             f"pandas {t_pandas * 1e3:7.1f} ms (cpu {c_pandas * 1e3:7.1f}) {t_pandas / t_ours:5.2f}x"]
    ratios = {"pandas": t_pandas / t_ours}
    if t_polars is not None:
        parts.append(f"polars {t_polars * 1e3:7.1f} ms (cpu {c_polars * 1e3:7.1f}) {t_polars / t_ours:5.2f}x")
        ratios["polars"] = t_polars / t_ours
    if mine is not None:
        parts.append(f"result {mine / 2**20:7.1f} MiB" + (f" / pandas {theirs / 2**20:7.1f} MiB" if theirs else ""))
    print("  ".join(parts), flush=True)
    RESULTS.append((name, ratios, mine, theirs))


def numbers():
    rng = np.random.default_rng(7)
    x = rng.normal(size=NUMBERS)
    x[rng.random(NUMBERS) < 0.1] = np.nan
    k = rng.integers(0, 1000, size=NUMBERS).astype(float)
    f = TarnDFrame({"x": x, "k": k})
    pdf = pd.DataFrame({"x": x, "k": k})
    s = pdf["x"]
    plf = pl.DataFrame({"x": x, "k": k}) if pl else None
    c = pl.col if pl else None
    xs = (lambda e: plf.select(e)) if pl else None
    print(f"\n{NUMBERS:,} numbers", flush=True)
    compare("cumsum", lambda: f.cumsum("x"), "x_cumsum", lambda: s.cumsum(),
            xs and (lambda: xs(c("x").fill_nan(None).cum_sum())))
    compare("diff", lambda: f.diff("x"), "x_diff", lambda: s.diff(), xs and (lambda: xs(c("x").diff())))
    compare("shift", lambda: f.shift("x"), "x_shift1", lambda: s.shift(1), xs and (lambda: xs(c("x").shift(1))))
    compare("pct_change", lambda: f.pct_change("x"), "x_pct_change", lambda: s.pct_change(fill_method=None),
            xs and (lambda: xs(c("x").pct_change())))
    compare("rank", lambda: f.rank("x"), "x_rank", lambda: s.rank(method="average"),
            xs and (lambda: xs(c("x").fill_nan(None).rank("average"))))
    compare("bin", lambda: f.bin("x"), "x_bin", lambda: pd.cut(s, 10, labels=False), None)
    compare("normalize", lambda: f.normalize("x"), "x_norm", lambda: (s - s.min()) / (s.max() - s.min()),
            xs and (lambda: xs((c("x") - c("x").min()) / (c("x").max() - c("x").min()))))
    compare("abs", f.abs, None, pdf.abs, (lambda: plf.select(c("x", "k").abs())) if pl else None)
    compare("round(2)", lambda: f.round(2), None, lambda: pdf.round(2),
            (lambda: plf.select(c("x", "k").round(2))) if pl else None)
    compare("replace", lambda: f.replace("k", 7, -1), "k", lambda: pdf["k"].replace(7.0, -1.0),
            xs and (lambda: xs(c("k").replace(7.0, -1.0))))
    compare("astype(str)", lambda: f.astype("x", "str"), "x", lambda: s.astype(str),
            xs and (lambda: xs(c("x").cast(pl.String))))
    compare("nlargest(100)", lambda: f.nlargest("x", 100), None, lambda: pdf.nlargest(100, "x"),
            (lambda: plf.top_k(100, by="x")) if pl else None)
    k = min(1_000_000, NUMBERS // 10)
    compare(f"sample({k:,}, seed)", lambda: f.sample(k, 7), None, lambda: pdf.sample(k, random_state=7),
            (lambda: plf.sample(k, seed=7)) if pl else None)
    compare("agg", lambda: f.agg({"x": "sum", "k": "mean"}), None, lambda: pdf.agg({"x": "sum", "k": "mean"}),
            (lambda: plf.select(c("x").sum(), c("k").mean())) if pl else None)


def texts():
    rng = np.random.default_rng(8)
    letters = np.frombuffer(b"abcdefghijklmnopqrstuvwxyz", dtype="S1")
    raw = rng.choice(letters, size=(TEXTS, 12)).view("S12").ravel().astype(str).astype(object)
    raw[rng.random(TEXTS) < 0.05] = ""
    other = np.roll(raw, 1)
    words = raw.tolist()
    f = TarnDFrame({"s": words, "t": other.tolist()})
    s = pd.Series(words)
    s2 = pd.Series(other.tolist())
    plf = pl.DataFrame({"s": words, "t": other.tolist()}) if pl else None
    c = pl.col if pl else None
    xs = (lambda e: plf.select(e)) if pl else None
    print(f"\n{TEXTS:,} texts", flush=True)
    compare("str_upper", lambda: f.str_upper("s"), "s", lambda: s.str.upper(),
            xs and (lambda: xs(c("s").str.to_uppercase())))
    compare("str_strip", lambda: f.str_strip("s"), "s", lambda: s.str.strip(),
            xs and (lambda: xs(c("s").str.strip_chars())))
    compare("str_len", lambda: f.str_len("s"), "s_len", lambda: s.str.len(), xs and (lambda: xs(c("s").str.len_chars())))
    compare("str_slice(2, 8)", lambda: f.str_slice("s", 2, 8), "s", lambda: s.str.slice(2, 8),
            xs and (lambda: xs(c("s").str.slice(2, 6))))
    compare("str_pad(16)", lambda: f.str_pad("s", 16), "s", lambda: s.str.pad(16),
            xs and (lambda: xs(c("s").str.pad_start(16))))
    compare("str_split_get(e, 1)", lambda: f.str_split_get("s", "e", 1), "s_split1",
            lambda: s.str.split("e").str[1], xs and (lambda: xs(c("s").str.split("e").list.get(1, null_on_oob=True))))
    compare("str_cat of two", lambda: f.str_cat(["s", "t"], "-", "u"), "u", lambda: s + "-" + s2,
            xs and (lambda: xs(pl.concat_str([c("s"), c("t")], separator="-"))))
    compare("str_replace(a, xy)", lambda: f.str_replace("s", "a", "xy"), "s",
            lambda: s.str.replace("a", "xy", regex=False),
            xs and (lambda: xs(c("s").str.replace_all("a", "xy", literal=True))))
    compare("str_contains(ab)", lambda: f.str_contains("s", "ab"), None,
            lambda: s.str.contains("ab", regex=False), xs and (lambda: xs(c("s").str.contains("ab", literal=True))))
    compare("str_startswith(a)", lambda: f.str_startswith("s", "a"), "s", lambda: s.str.startswith("a"),
            xs and (lambda: xs(c("s").str.starts_with("a"))))
    compare("str_match(^[a-f]+x)", lambda: f.str_match("s", "^[a-f]+x"), "s", lambda: s.str.contains("^[a-f]+x"),
            xs and (lambda: xs(c("s").str.contains("^[a-f]+x"))))
    compare("str_count(a)", lambda: f.str_count("s", "a"), "s_count", lambda: s.str.count("a"),
            xs and (lambda: xs(c("s").str.count_matches("a"))))
    compare("str_extract(([a-e]+)z)", lambda: f.str_extract("s", "([a-e]+)z"), "s_extract",
            lambda: s.str.extract("([a-e]+)z", expand=False), xs and (lambda: xs(c("s").str.extract("([a-e]+)z", 1))))


def dates():
    rng = np.random.default_rng(9)
    stamps = pd.to_datetime(rng.integers(0, 2_000_000_000, size=TEXTS), unit="s")
    iso = stamps.strftime("%Y-%m-%dT%H:%M:%S").tolist()
    f = TarnDFrame({"t": iso})
    s = pd.Series(iso)
    plf = pl.DataFrame({"t": iso}) if pl else None
    c = pl.col if pl else None
    parsed = f.to_datetime("t")
    ps = pd.to_datetime(s, format="ISO8601")
    pparsed = plf.select(c("t").str.strptime(pl.Datetime, "%Y-%m-%dT%H:%M:%S")) if pl else None
    print(f"\n{TEXTS:,} ISO date-times", flush=True)
    compare("to_datetime", lambda: f.to_datetime("t"), "t", lambda: pd.to_datetime(s, format="ISO8601"),
            (lambda: plf.select(c("t").str.strptime(pl.Datetime, "%Y-%m-%dT%H:%M:%S"))) if pl else None)
    compare("dt_year", lambda: parsed.dt_year("t"), "t_year", lambda: ps.dt.year,
            (lambda: pparsed.select(c("t").dt.year())) if pl else None)
    compare("dt_weekday", lambda: parsed.dt_weekday("t"), "t_weekday", lambda: ps.dt.day_of_week,
            (lambda: pparsed.select(c("t").dt.weekday())) if pl else None)
    compare("dt_floor(h)", lambda: parsed.dt_floor("t", "h"), "t_floor_h", lambda: ps.dt.floor("h"),
            (lambda: pparsed.select(c("t").dt.truncate("1h"))) if pl else None)


def summary():
    print("\ngoals (2x pandas, polars ratio 0.67 or more, result bytes no more than pandas)", flush=True)
    for name, ratios, mine, theirs in RESULTS:
        speed = ratios["pandas"] >= 2.0 and ratios.get("polars", 1.0) >= 0.67
        memory = theirs is None or mine is None or mine <= theirs
        print(f"{name:<28} speed {'met' if speed else 'NOT met':<8} memory {'met' if memory else 'NOT met'}",
              flush=True)


def main():
    print(f"tarnwick {getattr(tarnwick, '__version__', '?')}, pandas {pd.__version__}, "
          f"polars {pl.__version__ if pl else 'not installed'}, numpy {np.__version__}, "
          f"{len(os.sched_getaffinity(0))} cores available", flush=True)
    if pl is not None:
        print(f"polars threads: {pl.thread_pool_size()}", flush=True)
    numbers()
    texts()
    dates()
    summary()


if __name__ == "__main__":
    main()
