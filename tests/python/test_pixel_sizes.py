"""`width` and `height` of a chart call: a fractional size is drawn at the
nearest whole pixel by every family, and a size no chart can be drawn at is
refused with an error naming it, never drawn as an empty page."""
import json
import math
import re

import numpy as np
import pytest

import tarnwick
from layout_sweep.hostile import kwargs as example_kwargs

call_fast = tarnwick._tarn_call_fast
PARSE_FAULT = "tarnwick: failed to parse chart input JSON"
EXAMPLES = json.loads(tarnwick._params_json())
DEFAULTS = json.loads(tarnwick._chart_variants_json())


def default_example(family):
    variants = EXAMPLES[family]
    variant = DEFAULTS.get(family, {}).get("default")
    data = example_kwargs(variants[variant] if variant in variants else next(iter(variants.values())))
    for key in ("title", "width", "height"):
        data.pop(key, None)
    return data


def unnumbered(page):
    return re.sub(r"(c3d|\btw[a-z_]*)\d+", r"\1", page)


@pytest.mark.parametrize("family", sorted(EXAMPLES))
def test_every_family_draws_a_half_pixel_at_the_nearest_pixel(family, capfd):
    data = default_example(family)
    half = call_fast(family, "T", **data, width=800.5, height=500.5)
    whole = call_fast(family, "T", **data, width=801, height=501)
    assert PARSE_FAULT not in capfd.readouterr().err
    assert half, family
    assert unnumbered(half) == unnumbered(whole)


@pytest.mark.parametrize("given, whole", [
    (800.0, 800), (800.4999, 800), (800.5, 801), (0.4, 0), (-0.6, -1), (-5, -5), (np.float32(640.6), 641),
    (np.float64(2.5), 3), (np.int16(420), 420), (2147483647.2, 2147483647),
])
def test_a_number_of_pixels_is_drawn_rounded(given, whole, capfd):
    page = call_fast("bar", labels=["a", "b"], values=[1, 2], width=given, height=given)
    assert PARSE_FAULT not in capfd.readouterr().err
    assert unnumbered(page) == unnumbered(call_fast("bar", labels=["a", "b"], values=[1, 2], width=whole, height=whole))
    assert f'width="{whole}" height="{whole}"' in page


@pytest.mark.parametrize("key", ["width", "height"])
@pytest.mark.parametrize("given, shown", [
    (math.nan, "nan"), (math.inf, "inf"), (-math.inf, "-inf"), (3e9, "3000000000.0"), (-2147483648.6, "-2147483648.6"),
    (2147483648, "2147483648"), (2**70, str(2**70)), ("800", "'800'"),
    (True, "True"), ([800], "[800]"),
])
def test_a_size_no_chart_has_is_refused_by_name(key, given, shown):
    with pytest.raises(ValueError, match=f"{key} must be a number of pixels within the 32-bit range, not {re.escape(shown)}$"):
        call_fast("bar", labels=["a", "b"], values=[1, 2], **{key: given})


def test_a_size_of_none_draws_the_family_default():
    assert unnumbered(call_fast("bar", labels=["a"], values=[1], width=None)) == \
        unnumbered(call_fast("bar", labels=["a"], values=[1]))


def test_the_large_data_route_takes_a_fractional_size():
    # Enough points for the native canvas route, which reads the size itself.
    page = call_fast("line", "T", values=np.arange(50_000.0), width=1200.5, height=300.2)
    assert unnumbered(page) == unnumbered(call_fast("line", "T", values=np.arange(50_000.0), width=1201, height=300))
