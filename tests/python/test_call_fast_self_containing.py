"""Keyword values that hold themselves: a list or dictionary met again inside
itself is written as null there, so the request stays as small as the objects
given; the same object shared (not cyclic) is written in full each time."""
import json
import re
import subprocess
import sys

import tarnwick

PARSE_FAULT = "tarnwick: failed to parse chart input JSON"
FACET_LABEL = re.compile(r'<div class="tw-facet-label">([^<]*)</div>')

# Run in a child process: without the cycle check these calls never return.
CHILD = r"""
import json, re, tarnwick
call_fast = tarnwick._tarn_call_fast
twice = [1.0]
twice.append(twice)
twice.append(twice)
d = {"k": 1}
d["self"] = d
d["again"] = [d, d]
bar = call_fast("bar", "t", ["a"], [1.0], foo=twice, bar=d)
rows = ["a", "b"]
rows.append(rows)
rows.append(rows)
facet = call_fast("build_facet", family="bar", facet_by=rows, labels=["x", "y", "z", "w"], values=[1, 2, 3, 4])
print(json.dumps({"bar": bar.count('<rect data-idx="0"'),
                  "labels": re.findall(r'<div class="tw-facet-label">([^<]*)</div>', facet)}))
"""


def test_values_holding_themselves_are_cut_where_they_recur():
    # The timeout only keeps a regression from hanging the suite.
    done = subprocess.run([sys.executable, "-c", CHILD], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    assert PARSE_FAULT not in done.stderr
    result = json.loads(done.stdout)
    assert result["bar"] == 1
    # facet_by became ["a","b",null,null]: the two cut rows share the group "?".
    assert result["labels"] == ["a", "b", "?"]


def test_shared_values_are_written_in_full(capfd):
    shared = [1.0, 2.0]
    rows = ["a", "b"]
    # Both rows of `series` are the same list; nulls there would fail the parse.
    page = tarnwick._tarn_call_fast("build_facet", family="bar", facet_by=rows, labels=["x", "y"],
                                    values=[1, 2], series=[shared, shared], pair={"p": shared, "q": shared})
    assert FACET_LABEL.findall(page) == ["a", "b"]
    assert PARSE_FAULT not in capfd.readouterr().err
