"""Comparing lists of frame cells where NaN stands for a missing number and
equals NaN."""
import math

import pytest


def is_nan(x):
    return isinstance(x, float) and math.isnan(x)


def same(a, b, rel=0.0):
    """Equal cell lists: NaN equals NaN; numbers within `rel` when it is given."""
    assert len(a) == len(b), (a, b)
    for x, y in zip(a, b):
        if is_nan(x) and is_nan(y):
            continue
        if rel and isinstance(x, float) and isinstance(y, float):
            assert x == pytest.approx(y, rel=rel, abs=1e-12), (a, b)
        else:
            assert x == y, (a, b)
