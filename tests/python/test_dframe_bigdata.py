"""Sampling, row blocks, approximate quantiles, histograms and distinct counts."""
import math
import subprocess
import sys

import pytest

from tarnwick import TarnDFrame


def numbered(n):
    return TarnDFrame({"i": list(range(n)), "s": [f"r{k}" for k in range(n)]})


@pytest.mark.parametrize("frac, rows", [(0.5, 2), (1.0, 3), (7.0, 3), (0.0, 0), (-1.0, 0), (math.nan, 0)])
def test_sample_frac_sizes(frac, rows):
    got = numbered(3).sample_frac(frac, seed=1)
    assert got.columns() == ["i", "s"] and len(got) == rows
    assert got["i"] == sorted(got["i"])


def test_sample_frac_seeds():
    f = numbered(1000)
    assert f.sample_frac(0.1, seed=7)["i"] == f.sample_frac(0.1, 7)["i"]
    assert f.sample_frac(0.1, seed=7)["i"] != f.sample_frac(0.1, seed=8)["i"]
    assert len(set(f.sample_frac(0.1)["i"])) == 100
    with pytest.raises(OverflowError, match="argument 'seed'"):
        f.sample_frac(0.1, seed=-1)
    with pytest.raises(TypeError, match="argument 'frac'"):
        f.sample_frac("x")


@pytest.mark.parametrize("rows, size, lengths", [(10, 4, [4, 4, 2]), (3, 0, [1, 1, 1]), (10, 100, [10]),
                                                 (0, 5, []), (2, 2**64 - 1, [2])])
def test_chunks(rows, size, lengths):
    parts = numbered(rows).chunks(size)
    assert [len(p) for p in parts] == lengths
    assert [v for p in parts for v in p["i"]] == [float(k) for k in range(rows)]


@pytest.mark.parametrize("values, q, expected", [
    ([1, 2, 3, 4], 0.5, 2.5), ([1, 2, 3, 4], 1.5, 4.0), ([1, 2, 3, 4], -1, 1.0), ([4, 3, 2, 1], math.nan, 1.0),
    ([9], 0.3, 9.0), ([9], 5, 9.0), ([3, 1, 2], 0.25, 1.5),
])
def test_approx_quantile(values, q, expected):
    assert TarnDFrame({"v": values}).approx_quantile("v", q) == expected


def test_approx_quantile_edges():
    assert math.isnan(TarnDFrame({"v": [math.nan, math.nan]}).approx_quantile("v", 0.5))
    assert math.isnan(TarnDFrame({"v": ["", "x"]}).approx_quantile("v", 0.5))
    assert math.isnan(TarnDFrame({"v": [1, 2]}).approx_quantile("v", 0.5, max_samples=0))
    big = TarnDFrame({"v": list(range(100_000))})
    a = big.approx_quantile("v", 0.5, max_samples=1000, seed=3)
    assert a == big.approx_quantile("v", 0.5, 1000, 3) and 40_000 < a < 60_000
    with pytest.raises(KeyError, match="no column 'q'"):
        big.approx_quantile("q", 0.5)


def test_histogram():
    h = TarnDFrame({"v": [0, 1, 2, 3, 4, math.nan]}).histogram("v", bins=4)
    assert h.columns() == ["bin_low", "bin_high", "count"]
    assert h["bin_low"] == [0.0, 1.0, 2.0, 3.0] and h["bin_high"] == [1.0, 2.0, 3.0, 4.0]
    assert h["count"] == [1.0, 1.0, 1.0, 2.0]
    same = TarnDFrame({"v": [7, 7]}).histogram("v", 3)
    assert same["count"] == [2.0, 0.0, 0.0] and same["bin_high"][0] == 7 + 1e-12 / 3
    assert TarnDFrame({"v": [1, 5]}).histogram("v", 0)["count"] == [2.0]
    assert TarnDFrame({"v": [1, 2]}).histogram("v").shape == (10, 3)
    assert TarnDFrame({"v": ["x"]}).histogram("v").shape == (0, 3)
    with pytest.raises(MemoryError):
        TarnDFrame({"v": [1, 2]}).histogram("v", 2**64 - 1)


def test_nunique_all():
    f = TarnDFrame({"s": ["a", "", "a", ""], "z": [0.0, -0.0, math.nan, math.nan], "b": [True, True, True, True]})
    assert f.nunique_all() == {"s": 2, "z": 3, "b": 1}
    assert TarnDFrame({}).nunique_all() == {}


def test_histogram_bin_counts_beyond_memory_raise_in_a_limited_process():
    # Under an address-space limit the process must raise, not be killed.
    script = (
        "import resource, tarnwick\n"
        "resource.setrlimit(resource.RLIMIT_AS, (8 << 30, 8 << 30))\n"
        "f = tarnwick.TarnDFrame({'v': [1.0, 2.0, 3.0]})\n"
        "for bins in (10**9, 10**13, 2**63):\n"
        "    try:\n"
        "        f.histogram('v', bins)\n"
        "    except MemoryError:\n"
        "        print('refused', bins)\n"
        "print(f.histogram('v', 2)['count'])\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [f"refused {b}" for b in (10**9, 10**13, 2**63)] + ["[1.0, 2.0]"]
