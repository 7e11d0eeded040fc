"""The frame's row choosers, distinct values and groups answer the same on
one worker and on all, on either side of the size where work moves to the
worker pool, and the number route for number columns agrees with comparing
their texts."""
import math
import os
import subprocess
import sys

from tarnwick import TarnDFrame

SPECIAL = [1e-10, -0.0, 2.0000000001, 1.9999999999, 2.0**63, 1e20, math.nan, math.inf, -math.inf, 0.0, 2.0, 1.0]

# Runs in a fresh interpreter: answers with the whole pool, then in a forked
# child, whose pool runs every piece on the calling thread.
SCRIPT = r"""
import math, os, struct, sys
from tarnwick import TarnDFrame

SPECIAL = [float(v) for v in %r]

def frame(n):
    x = [SPECIAL[(i * 7919) %% len(SPECIAL)] if i %% 3 else float((i * 31) %% 101) for i in range(n)]
    c = ["c%%d" %% ((i * 17) %% 23) for i in range(n)]
    return TarnDFrame({"x": x, "c": c, "b": [i %% 5 == 0 for i in range(n)]})

def cells(column):
    # Exact bytes of the cells, NaN bits included.
    if column and isinstance(column[0], str):
        return "\0".join(column)
    return struct.pack("%%dd" %% len(column), *column)

def answers(f):
    out = []
    for g in [f.filter_eq("x", 2), f.filter_in("x", ["2", "0", "inf", ""]), f.filter_gt("x", 1.5),
              f.between("x", 0, 50), f.dropna(), f.drop_duplicates(["x"]), f.drop_duplicates(["c", "b"]),
              f.sort_values(["c", "x"]), f.sort_values("x", ascending=False), f.query("x > 3 or c == 'c4'"),
              f.groupby("x").size(), f.groupby(["c", "b"]).agg({"x": "count"}), f.groupby(["c", "x"]).agg({"b": "max"}),
              f.groupby("c").agg({"x": "min"}), f.groupby("c").nth(-2), f.groupby("c").tail(2),
              f.get_dummies("c"), f.value_counts("x"), f.isna()]:
        out.append([(c, cells(g[c])) for c in g.columns()])
    out.append(repr([f.unique("x"), f.duplicated(["x"]), f.isin("x", ["1", "0"]), f.mode("c"), f.any("b"),
                     f.median("x"), f.quantile("x", 0.3), f.idxmax("x"), f.min("x"), f.max("x")]))
    return out

frames = {n: frame(n) for n in (49_999, 50_000, 70_000)}
results = {n: answers(f) for n, f in frames.items()}
pid = os.fork()
if pid == 0:
    same = all(answers(frames[n]) == results[n] for n in results)
    os._exit(0 if same else 3)
_, status = os.waitpid(pid, 0)
sys.exit(os.waitstatus_to_exitcode(status))
""" % ([repr(v) for v in SPECIAL],)


def test_one_worker_and_all_agree():
    run = subprocess.run([sys.executable, "-c", SCRIPT], capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stdout + run.stderr


def text_frame(texts):
    # A text column of exactly these texts: one more text that is no number
    # keeps the column as texts, then is cut off.
    return TarnDFrame({"x": texts + ["zz"]}).head(len(texts))


def test_number_route_equals_text_route():
    values = [SPECIAL[(i * 5) % len(SPECIAL)] for i in range(120_000)]
    nums = TarnDFrame({"x": values})
    texts = text_frame(nums.column_str("x"))
    assert texts.dtypes()["x"] == "object"
    assert nums.unique("x") == texts.unique("x")
    assert nums.value_counts("x").equals(texts.value_counts("x"))
    assert nums.groupby("x").size().equals(texts.groupby("x").size())
    assert nums.get_dummies("x").columns() == texts.get_dummies("x").columns()
    for wanted in [["2"], ["0", "inf", "-inf"], ["9223372036854776000", "100000000000000000000"],
                   ["1.9999999999", ""], ["NaN"]]:
        assert nums.isin("x", wanted) == texts.isin("x", wanted)
        assert nums.filter_in("x", wanted).shape == texts.filter_in("x", wanted).shape
    for value in SPECIAL:
        assert nums.filter_eq("x", value).shape == texts.filter_eq("x", value).shape
