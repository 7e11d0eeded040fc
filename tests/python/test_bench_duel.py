"""The duel's reading of paired ratios: a build slower by more than the noise
is named, a level one is not, whatever a few disturbed pairs read."""
import importlib.util
from pathlib import Path

import pytest

spec = importlib.util.spec_from_file_location("bench_duel", Path(__file__).resolve().parents[2] / "bench" / "bench_duel.py")
duel = importlib.util.module_from_spec(spec)
spec.loader.exec_module(duel)

# Fifteen pairs of a level row: small jitter both ways.
LEVEL = [0.98, 1.01, 0.99, 1.02, 1.00, 0.97, 1.03, 1.00, 0.99, 1.01, 1.02, 0.98, 1.00, 1.01, 0.99]


@pytest.mark.parametrize("ratios, expected", [
    (LEVEL, "level"),
    # Four pairs the machine split (one slice slowed to half speed) do not
    # move the median.
    (LEVEL[:11] + [1.9, 2.0, 0.5, 1.95], "level"),
    ([r * 1.20 for r in LEVEL], "slower"),
    ([r / 1.20 for r in LEVEL], "faster"),
    # Slower, but by less than the floor.
    ([r * 1.03 for r in LEVEL], "level"),
    # A median of 1.3 that half the pairs contradict is noise, not a verdict.
    ([0.8, 0.9, 1.0, 1.1, 1.3, 1.3, 1.3, 1.3, 1.3, 1.5, 1.6, 1.7, 1.8, 0.7, 0.75], "level"),
    # Five pairs: the interval is their whole range.
    ([1.21, 1.19, 1.22, 1.20, 1.18], "slower"),
    ([1.21, 1.19, 1.22, 1.20, 0.98], "level"),
])
def test_verdict(ratios, expected):
    side, median, noise = duel.verdict(ratios)
    assert side == expected, (median, noise)


@pytest.mark.parametrize("n, lo, hi", [(5, 0, 4), (9, 1, 7), (15, 3, 11), (25, 7, 17)])
def test_median_interval_holds_95_percent(n, lo, hi):
    # The order statistics of 0..n-1 name their own ranks.
    median, low, high = duel.median_interval(list(range(n))[::-1])
    assert (low, high) == (lo, hi)
    assert median == (n - 1) / 2
