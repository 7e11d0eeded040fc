"""The candlestick family end to end: every variant by key, alias and language
prefix under every call name, lists and NumPy arrays through the fast call (the
builder's page up to 500 closes, the native page above), facets, the catalogue
rows and bad input."""
import base64
import html
import json
import re

import numpy as np
import pytest

import tarnwick
from page_probe import hover_data, probe

NAMES = ["build_candlestick", "candlestick", "candlestick_chart", "candlestick_family", "candlesticks", "ohlc",
         "ohlc_chart"]
DATA = {"labels": ["Mon", "Tue", "Wed", "Thu", "Fri"], "open": [100, 103, 102, 99, 101],
        "high": [104, 106, 104, 103, 108], "low": [98, 101, 97, 96, 100], "close": [103, 102, 99, 101, 107],
        "volume": [1200, 2400, 1800, 900, 3000]}

# What tells each variant's page from the others.
SIGNS = {
    "basic": lambda p: 'rx="1"' in p and 'stroke-opacity="1.00"' in p and "data-kv-Volume" not in p,
    "hollow": lambda p: 'fill="#ffffff" stroke="#22c55e" stroke-width="1.5"' in p,
    "ohlc": lambda p: 'stroke-width="1.6"/>' in p and "<rect data-idx" not in p and "<circle" not in p,
    "heikin": lambda p: 'rx="2" fill="#' in p and 'stroke-width="1"/>' in p,
    "outlined": lambda p: 'fill-opacity="0.18"' in p,
    "line": lambda p: 'r="10" fill="#fff"' in p,
    "mountain": lambda p: 'id="tw-cm-grad"' in p,
    "range": lambda p: 'fill-opacity="0.65"' in p,
    "volume": lambda p: "data-kv-Volume" in p and "tw-legend" not in p,
    "milestone": lambda p: 'stroke="#1e3a8a"' in p,
    "indicators": lambda p: ">MA70</text>" in p,
}

ALIASES = {
    "basic": ["default", "classic", "filled", "Basic", "VOLUME", "fr_", "nothing"],
    "hollow": ["empty", "japanese", "white_up", "fr_hollow"],
    "ohlc": ["western", "bar", "tick", "en-ohlc"],
    "heikin": ["heikin_ashi", "ha", "smoothed", "fr-ha"],
    "outlined": ["outline", "stroke", "wireframe"],
    "line": ["close", "lineplot", "trend"],
    "mountain": ["area", "filled_area", "shade"],
    "range": ["hl", "highlow", "spread"],
    "volume": ["crypto", "with_volume", "trading", "en_volume"],
    "milestone": ["milestones", "story", "narrative", "highlight_reel"],
    "indicators": ["multi_ma", "moving_averages", "technical"],
}
WORDS = [(key, key) for key in ALIASES] + [(a, key) for key, names in ALIASES.items() for a in names]


def call(name, request):
    return tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request))


def variant_of(page):
    return [v for v, sign in SIGNS.items() if sign(page)]


def same_page(a, b):
    return re.sub(r"twp\d+", "twp", a) == re.sub(r"twp\d+", "twp", b)


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("word,variant", WORDS)
def test_every_variant_by_every_word_and_name(name, word, variant):
    assert variant_of(call(name, {**DATA, "variant": word})) == [variant]


@pytest.mark.parametrize("variant", list(ALIASES))
def test_fast_call_with_lists_draws_the_variant(variant):
    page = tarnwick._tarn_call_fast("ohlc", "Lists", labels=DATA["labels"], **{k: v for k, v in DATA.items()
                                                                                if k != "labels"}, variant=variant)
    assert variant_of(page) == [variant] and "<title>Lists</title>" in page


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64, np.int32])
def test_fast_call_reads_arrays_as_the_lists(dtype):
    arrays = {k: np.array(DATA[k], dtype=dtype) for k in ("open", "high", "low", "close", "volume")}
    listed = tarnwick._tarn_call_fast("candlestick", "Arrays", labels=DATA["labels"],
                                      **{k: DATA[k] for k in arrays}, variant="volume")
    arrayed = tarnwick._tarn_call_fast("candlestick", "Arrays", labels=DATA["labels"], **arrays, variant="volume")
    assert same_page(listed, arrayed) and "data-kv-Volume" in arrayed


def walk(n, dtype=np.float64):
    rng = np.random.default_rng(n)
    close = 100 + np.cumsum(rng.normal(size=n))
    open_ = np.r_[close[0], close[:-1]]
    high = np.maximum(open_, close) + 1
    low = np.minimum(open_, close) - 1
    return {k: v.astype(dtype) for k, v in (("open", open_), ("high", high), ("low", low), ("close", close))}


def native(page):
    return "twohlcsvg" in page and "data-idx=" not in page


@pytest.mark.parametrize("dtype", [np.float64, np.float32, np.int64])
def test_above_five_hundred_closes_the_native_page(dtype):
    labels = [f"d{i}" for i in range(501)]
    assert not native(tarnwick._tarn_call_fast("candlestick", "Walk", labels=labels[:500],
                                               **{k: v[:500] for k, v in walk(501, dtype).items()}))
    page = tarnwick._tarn_call_fast("candlestick", "Walk", labels=labels, **walk(501, dtype))
    assert native(page) and page.count('class="wick"') == 501 and page.count('class="body"') == 501
    # Without labels the native page all the same; NumPy and lists alike.
    assert native(tarnwick._tarn_call_fast("ohlc", **walk(501, dtype)))
    assert native(tarnwick._tarn_call_fast("ohlc", **{k: v.tolist() for k, v in walk(501, dtype).items()}))


def test_native_page_size_and_packed_prices():
    data = walk(600)
    page = tarnwick._tarn_call_fast("candlestick", "Walk", width=800, height=300, **data)
    assert 'width="800" height="300"' in page and "axisPx=216;" in page
    packed = re.search(r"var V=b64\('([^']*)'\)", page).group(1)
    values = np.frombuffer(base64.b64decode(packed), dtype="<i2").reshape(-1, 4)
    lo = min(v.min() for v in data.values())
    hi = max(v.max() for v in data.values())
    expected = np.trunc((data["close"] - lo) * 216 / (hi - lo)).astype(int)
    assert (values[:, 3] == expected).all()
    assert values.min() == 0 and values.max() in (215, 216)


def test_strided_close_or_missing_low_takes_the_request_route():
    data = walk(1002)
    strided = {k: v[::2] for k, v in data.items()}
    labels = [f"d{i}" for i in range(501)]
    page = tarnwick._tarn_call_fast("candlestick", labels=labels, **strided)
    assert not native(page) and page.count("data-kv-Open") > 0
    without_low = {k: v for k, v in walk(600).items() if k != "low"}
    assert tarnwick._tarn_call_fast("candlestick", labels=labels, **without_low) == ""


def test_max_points_thins_long_series():
    data = walk(2000)
    labels = [str(i) for i in range(2000)]
    page = call("candlestick", {"labels": labels, **{k: v.tolist() for k, v in data.items()}, "max_points": 100})
    bodies = [r for r in probe(page).find("rect") if "data-idx" in r]
    assert len(bodies) == 100 and bodies[0]["data-lbl"] == "0" and bodies[-1]["data-lbl"] == "1999"


def test_hover_slots_by_position_after_sorting():
    slots = [{"title": f"slot {i}"} for i in range(2)]
    page = call("candlestick", {**DATA, "sort_order": "desc", "hover_json": json.dumps(slots)})
    assert [s["title"] for s in hover_data(page)] == ["slot 0", "slot 1"]
    first = [r for r in probe(page).find("rect") if r.get("data-idx") == "0"][0]
    assert first["data-lbl"] == "Fri" and first["data-kv-close"] == "107.00"


@pytest.mark.parametrize("variant", list(SIGNS))
def test_facets_draw_candlestick_cells(variant):
    page = call("build_facet", {"family": "candlestick", "variant": variant, "facet_by": ["p"] * 5 + ["q"] * 5,
                                **{k: v * 2 for k, v in DATA.items()}})
    cells = [html.unescape(c) for c in re.findall(r'srcdoc="([^"]*)"', page)]
    assert len(cells) == 2 and all(variant_of(c) == [variant] for c in cells)


def test_catalogue_rows():
    family = json.loads(tarnwick._chart_variants_json())["candlestick"]
    assert family["default"] == "basic"
    assert [v["key"] for v in family["variants"]] == list(ALIASES)
    assert family["variants"][9]["aliases"] == ["milestones", "story", "narrative", "highlight_reel"]
    assert "candlestick" in tarnwick._demos()
    assert sorted(json.loads(tarnwick._params_json("candlestick"))) == sorted(ALIASES)
    required = json.loads(tarnwick._required_params_json("candlestick"))
    truly = json.loads(tarnwick._true_required_params_json("candlestick"))
    assert sorted(required) == sorted(ALIASES)
    for variant, names in truly.items():
        assert set(names) <= set(required[variant]), variant
    assert truly["indicators"] == ["volume", "open", "high", "low", "close", "labels"]


@pytest.mark.parametrize("variant", list(ALIASES))
def test_every_demo_renders(variant):
    kwargs = eval(f"dict({json.loads(tarnwick._params_json('candlestick', variant))})")
    kwargs.setdefault("variant", variant)
    page = tarnwick._tarn_call_fast("candlestick", kwargs.pop("title", "Demo"), **kwargs)
    assert "data-idx" in page and "</svg>" in page
    assert variant_of(page) == [variant]


def days(n):
    return [f"d{i}" for i in range(n)]


BAD = [
    "not json",
    {"open": [1], "high": [2], "low": [0], "close": [1]},
    {"labels": ["a", "b"]},
    {"labels": [], "open": [], "high": [], "low": [], "close": []},
    {"labels": days(5), "open": [1, 2], "high": [3, 4, 5], "low": [0], "close": [1, 2, 3, 4]},
    {"labels": ["one"], "open": [1], "high": [2], "low": [0], "close": [1.5], "volume": [7]},
    {"labels": days(4), "open": [5] * 4, "high": [5] * 4, "low": [5] * 4, "close": [5] * 4, "volume": [0] * 4},
    {"labels": days(4), "open": [-1, -5, -3, -2], "high": [-1, -2, -1, 0], "low": [-9, -8, -7, -6],
     "close": [-2, -3, -4, -1]},
    {"labels": days(4), "open": [1e308, -1e308, 0, 1], "high": [1e308] * 4, "low": [-1e308] * 4,
     "close": [-1e308, 1e308, 1, 0], "volume": [1e308, -1e308, 0, 1]},
    {"labels": days(3), "open": [3, 2, 1], "high": [1, 1, 1], "low": [5, 5, 5], "close": [1, 2, 3]},
] + [{"labels": days(50), "open": list(range(50)), "high": list(range(1, 51)), "low": list(range(50)),
      "close": list(range(50)), "max_points": m} for m in (0, 1, 2, 3, 2**64 - 1)] + [
    {"labels": days(5), **{k: DATA[k] for k in ("open", "high", "low", "close", "volume")}, "width": w, "height": h}
    for w, h in ((0, 0), (-1, -1), (-2**31, -2**31), (2**31 - 1, 2**31 - 1), (1100, 60))
] + [
    {"labels": ["<b>&\"'", "</script>", "\u00e9" * 9, "a" + "\u00e9" * 9, "\u20ac" * 7], "title": "</script><i>",
     **{k: DATA[k] for k in ("open", "high", "low", "close", "volume")}},
] + [{"labels": days(6), "open": [5, 1, 4, 2, 6, 3], "high": [9] * 6, "low": [0] * 6, "close": [5, 1, 4, 2, 6, 3],
      "sort_order": s} for s in ["asc", "desc", "alpha", "alpha_desc", "none", "", "odd"]]


@pytest.mark.parametrize("request_", BAD, ids=range(len(BAD)))
def test_bad_input_gives_a_page_or_empty_text(request_):
    for variant in ALIASES:
        body = request_ if isinstance(request_, str) else json.dumps({**request_, "variant": variant})
        page = tarnwick._tarn_call("candlestick", body)
        assert page.startswith("<style>") or page.startswith("<!DOCTYPE html>") or page == "", variant
        if isinstance(request_, dict) and request_.get("labels") and request_.get("close") and request_.get("low"):
            picture = page.split("<svg", 1)[1].split("</svg>")[0]
            assert "<b>" not in picture and "</script>" not in picture and "<i>" not in picture


NATIVE_BAD = [
    {"open": [], "high": [], "low": [], "close": [1.0] * 501},
    {"open": [1.0] * 501, "high": [2.0] * 700, "low": [0.0] * 600, "close": [1.5] * 501},
    {k: [float("nan")] * 501 for k in ("open", "high", "low", "close")},
    {"open": [float("inf")] * 501, "high": [2.0] * 501, "low": [0.0] * 501, "close": [-float("inf")] * 501},
    {k: [3.0] * 501 for k in ("open", "high", "low", "close")},
]


@pytest.mark.parametrize("arrays", NATIVE_BAD, ids=range(len(NATIVE_BAD)))
@pytest.mark.parametrize("size", [(1100, 500), (80, 94), (0, 0), (-5, -5), (2**31 - 1, 2**31 - 1)])
def test_native_page_on_bad_arrays(arrays, size):
    page = tarnwick._tarn_call_fast("candlestick", "<&>", width=size[0], height=size[1],
                                    **{k: np.array(v) for k, v in arrays.items()})
    assert native(page) and "&lt;&amp;&gt;" in page
    n = min(len(v) for v in arrays.values())
    assert page.count('class="wick"') == n
