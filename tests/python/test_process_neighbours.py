"""The library must not change how other extensions in the process allocate."""
import subprocess
import sys

import pytest


@pytest.mark.parametrize("first,second", [("tarnwick", "numpy"), ("numpy", "tarnwick")])
def test_import_beside_other_cpp_extensions(first, second):
    code = (
        f"import {first}, {second}\n"
        "import numpy, tarnwick\n"
        "a = numpy.arange(1000.0)\n"
        "page = tarnwick._tarn_call('bar', '{\"labels\":[\"a\"],\"values\":[1]}')\n"
        "assert a.sum() == 499500.0 and page.startswith('<!DOCTYPE html>')\n"
        # A long column runs on the worker pool, whose library shares the C++ runtime.
        "big = tarnwick._tarn_call_fast('bar', 't', [str(i) for i in range(60000)], [float(i) for i in range(60000)])\n"
        "assert big.startswith('<!DOCTYPE html>') and numpy.sort(a)[-1] == 999.0\n"
    )
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
