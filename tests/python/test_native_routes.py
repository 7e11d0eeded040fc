"""The native routes of `_tarn_call_fast`: large inputs reach the canvas and
compact pages straight from NumPy arrays and sequences, with no request JSON;
everything else takes the request route."""
import re
import sys

import numpy as np
import pytest

import tarnwick
from page_probe import KIT_SECTION

call_fast = tarnwick._tarn_call_fast

NOTE = [{"kind": "text", "x": 0.5, "y": 0.5, "frac": True, "text": "NOTE-MARK"}]


def header(page, name):
    """A number of the canvas page script's header (`name=...`), not a name
    of the picture kit's sections, whose minified names are their own."""
    m = re.search(r"[ ,]" + name + r"=([^,;]*)[,;]", KIT_SECTION.sub("", page))
    return m.group(1) if m else None


def route(page):
    """Which page a call produced."""
    if "twbarsvg" in page:
        return "compact bars"
    if "<canvas" in page:
        return "canvas"
    if "<svg" in page:
        return "svg"
    return "other"


# ---- x-y route ---------------------------------------------------------------------

def test_line_threshold():
    # Up to 3,000 values the request route draws the SVG page; above, the
    # native canvas page (900 x 500 by default, where the builder's is 480 high).
    assert route(call_fast("build_line_chart", values=np.ones(3000), labels=["a"] * 3000)) == "svg"
    page = call_fast("build_line_chart", values=np.ones(3001))
    assert route(page) == "canvas"
    assert (header(page, "N"), header(page, "H")) == ("3001", "500")
    assert (header(page, "minX"), header(page, "maxX")) == ("0.00", "3000.00")
    assert type(page) is str


@pytest.mark.parametrize("name", ["line", "line_chart", "build_line", "build_area_chart", "build_line_chart"])
def test_line_records_and_their_aliases(name):
    page = call_fast(name, "T", values=np.arange(5000.0))
    assert route(page) == "canvas"
    assert header(page, "MODE") == "1"


def test_x_from_keyword_or_numeric_labels():
    y = np.arange(5000.0)
    from_labels = call_fast("build_line_chart", labels=list(range(10, 5010)), values=y)
    assert (header(from_labels, "minX"), header(from_labels, "maxX")) == ("10.00", "5009.00")
    text_labels = call_fast("build_line_chart", labels=[f"t{i}" for i in range(5000)], values=y)
    assert (header(text_labels, "minX"), header(text_labels, "maxX")) == ("0.00", "4999.00")
    keyword = call_fast("build_line_chart", labels=list(range(5000)), values=y, x=np.linspace(-1, 1, 5000))
    assert (header(keyword, "minX"), header(keyword, "maxX")) == ("-1.00", "1.00")


def test_scatter_takes_y_keyword():
    page = call_fast("scatter", "S", x=np.arange(4000.0), y=np.arange(4000.0) * 2)
    assert route(page) == "canvas"
    assert (header(page, "N"), header(page, "rY")) == ("4000", "7998.00")


def test_options_reach_the_renderer():
    page = call_fast("scatter", "S", x=np.arange(4000.0), values=np.arange(4000.0),
                     width=640, height=300, color_hex=0x123456, gridlines=False, x_label="xs",
                     show_regression=True, regression_type="log", categories=["a", "b"] * 2000,
                     theme="dark", variant="anything", annotations=NOTE)
    assert header(page, "W") == "640" and header(page, "H") == "300"
    assert "var GL=0;" in page
    assert "var GN=['a','b'];" in page
    assert "ctx.fillText('xs',pL+pW/2,H-4);" in page
    assert "setLineDash([8,4])" in page
    # Nothing else is applied: no post-pass, no theme.
    assert "NOTE-MARK" not in page


@pytest.mark.parametrize("width, drawn", [(None, "900"), (2.5, "3"), (640.4, "640")])
def test_a_size_keyword_is_read_as_whole_pixels(width, drawn):
    page = call_fast("build_line_chart", values=np.ones(4000), width=width)
    assert header(page, "W") == drawn


@pytest.mark.parametrize("width", ["wide", 2**40, float("nan")])
def test_a_size_no_page_has_is_refused(width):
    # Drawn at the default size instead, the caller's fault would pass unseen.
    with pytest.raises(ValueError, match="width must be a number of pixels"):
        call_fast("build_line_chart", values=np.ones(4000), width=width)


def test_extreme_sizes_still_give_pages():
    for w, h in [(0, 0), (-5, 1), (2**31 - 1, -(2**31)), (1, 1)]:
        for name in ("build_line_chart", "scatter"):
            page = call_fast(name, values=np.ones(4000), width=w, height=h)
            assert header(page, "W") == str(w)
        bars = call_fast("bar", labels=["a"] * 600, values=np.ones(600), width=w, height=h)
        assert f'width="{w}" height="{h}"' in bars


# ---- number sources --------------------------------------------------------------

def test_strided_counted_series_takes_the_request_route():
    strided = np.arange(8000.0)[::2]
    page = call_fast("build_line_chart", values=strided)
    # The builder's canvas page (480 high) drew it, from a request.
    assert route(page) == "canvas" and header(page, "H") == "480"
    assert header(page, "N") == "4000"
    # The same values in one run take the native route.
    assert header(call_fast("build_line_chart", values=np.ascontiguousarray(strided)), "H") == "500"
    reversed_values = np.arange(4000.0)[::-1]
    assert header(call_fast("build_line_chart", values=reversed_values), "H") == "480"


def test_strided_x_is_copied_not_dropped():
    x = np.arange(8000.0)[::2]
    page = call_fast("scatter", x=x, values=np.ones(4000))
    assert header(page, "N") == "4000"
    assert (header(page, "minX"), header(page, "rX")) == ("0.00", "7998.00")
    from_labels = call_fast("build_line_chart", labels=x, values=np.ones(4000))
    assert header(from_labels, "maxX") == "7998.00"


@pytest.mark.parametrize(
    "values",
    [
        np.ones((2, 2000)),                          # counted whole, in memory order
        np.asfortranarray(np.ones((2000, 2))),
        np.ones(4000, dtype=np.float32),             # copied
        np.ones(4000, dtype=np.int64),
        np.array([1.0] * 4000, dtype=object),
        [1] * 4000,
        memoryview(np.ones(4000)),
    ],
    ids=["2d", "fortran", "float32", "int64", "object", "list", "memoryview"],
)
def test_number_sources_of_every_kind(values):
    page = call_fast("build_line_chart", values=values)
    assert (header(page, "N"), header(page, "H")) == ("4000", "500")


def test_arrays_are_read_in_place_and_released():
    values = np.linspace(0, 1, 4000)
    values.flags.writeable = False
    before = sys.getrefcount(values)
    assert route(call_fast("build_line_chart", values=values)) == "canvas"
    assert sys.getrefcount(values) == before
    assert values[-1] == 1.0


@pytest.mark.parametrize(
    "values", [np.array(5.0), np.array(["1"] * 4000), [1, "x"] * 2000, "1" * 4000],
    ids=["0-d", "texts", "mixed", "str"])
def test_unreadable_series_fall_through(values):
    # No number source: the request route answers as it would without the
    # fast path (here the builder draws nothing from no values).
    page = call_fast("build_line_chart", values=values)
    assert route(page) == "other"


def test_non_finite_and_constant_values():
    values = np.full(4000, 7.0)
    values[5] = np.nan
    values[6] = np.inf
    page = call_fast("build_line_chart", values=values)
    assert header(page, "maxY") == "184467440737095516.15"
    constant = call_fast("scatter", x=np.ones(4000), values=np.full(4000, 2.0))
    assert (header(constant, "rX"), header(constant, "rY")) == ("0.00", "0.00")


# ---- label-value route -------------------------------------------------------------

def test_bar_threshold_and_labels():
    labels = [f"b{i}" for i in range(501)]
    assert route(call_fast("bar", labels=labels, values=np.ones(501))) == "compact bars"
    assert route(call_fast("bar", labels=labels[:500], values=np.ones(501))) == "svg"
    assert route(call_fast("bar", labels=list(range(501)), values=np.ones(501))) == "svg"
    assert route(call_fast("bar", values=np.ones(501))) == "other"  # no labels: nothing to draw
    assert route(call_fast("bar", labels=labels, values=np.ones(500))) == "svg"
    # A strided series never qualifies.
    assert route(call_fast("bar", labels=labels, values=np.ones(1002)[::2])) == "svg"


def test_bar_options():
    labels = [f"b{i}" for i in range(600)]
    page = call_fast("bar", "Many", labels=labels, values=np.arange(600.0), variant="horizontal",
                     color_hex=0xFF8000, gridlines=False, annotations=NOTE)
    assert page.count('<rect class="bar"') == 600
    assert 'fill="#ff8000"' in page
    assert "setAttribute('width',H[i])" in page
    assert '<g stroke="#e2e8f0">' not in page
    assert "NOTE-MARK" not in page


def test_matrix_labels_with_column_labels():
    # Through the bar record: 30 labels x 20 column labels cover 600 values.
    page = call_fast("bar", labels=[f"r{i}" for i in range(30)], values=np.ones(600),
                     col_labels=[f"c{j}" for j in range(20)])
    assert route(page) == "compact bars"
    assert page.count('<rect class="bar"') == 30


# ---- bad input -----------------------------------------------------------------------

@pytest.mark.parametrize("title", ["it's", 'a"b', "back\\slash", "line\nbreak\r", "</script><u>", "\u2028\u2029"])
def test_titles_stay_inside_their_strings(title):
    for page in (call_fast("build_line_chart", title, values=np.ones(4000)),
                 call_fast("scatter", title, x=np.ones(4000), values=np.ones(4000), categories=[title] * 4000),
                 call_fast("bar", title, labels=[title] * 600, values=np.ones(600))):
        assert page.count("<script>") == page.count("</script>")
        assert "<u>" not in page


def test_unencodable_texts():
    with pytest.raises(UnicodeEncodeError):
        call_fast("scatter", "\udc80", x=np.ones(4000), values=np.ones(4000))
    # An unreadable list of names counts as absent: one group.
    page = call_fast("scatter", x=np.ones(4000), values=np.ones(4000), categories=["\udc80"] * 4000)
    assert "var GN=[];" in page


def test_mismatched_lengths():
    page = call_fast("scatter", x=np.arange(10.0), values=np.ones(4000))
    assert header(page, "N") == "10"
    page = call_fast("build_line_chart", x=np.arange(5000.0), values=np.ones(4000))
    assert (header(page, "N"), header(page, "maxX")) == ("4000", "4999.00")
