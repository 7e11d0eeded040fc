"""`Table`: cells, construction, column access, filters, sorting, derived
columns, aggregation, pivot, join, concat, describe and the chart-shaped
exports. pandas serves as the reference where the table agrees with it."""
import csv
import fractions
import decimal
import math
import pathlib

import numpy as np
import pandas as pd
import pytest

import tarnwick
from tarnwick import Table, TarnDFrame

NAN = float("nan")


def same(a, b):
    """Lists of floats equal, NaN matching NaN."""
    assert len(a) == len(b), (a, b)
    for x, y in zip(a, b):
        assert (math.isnan(x) and math.isnan(y)) or x == pytest.approx(y, rel=1e-12, abs=1e-12), (a, b)
    return True


def cols(t):
    return {name: t.column(name) for name in t.columns()}


# ---- cells and construction -----------------------------------------------------------

class Boom:
    def __float__(self):
        raise RuntimeError("no float")


@pytest.mark.parametrize(
    "value,cell,text,number",
    [
        (True, True, "true", 1.0),
        (1, 1.0, "1", 1.0),
        ("1", "1", "1", 1.0),
        (2.5, 2.5, "2.5", 2.5),
        (-0.0, -0.0, "0", -0.0),
        (1e-10, 1e-10, "0", 1e-10),
        (3.0000000001, 3.0000000001, "3", 3.0000000001),
        (123456789.5, 123456789.5, "123456789.5", 123456789.5),
        (2**62, float(2**62), "4611686018427387904", float(2**62)),
        (1e20, 1e20, "100000000000000000000", 1e20),
        (1e-7, 1e-7, "0.0000001", 1e-7),
        (decimal.Decimal("1.5"), 1.5, "1.5", 1.5),
        (fractions.Fraction(1, 4), 0.25, "0.25", 0.25),
        (np.int64(7), 7.0, "7", 7.0),
        (np.float32(0.5), 0.5, "0.5", 0.5),
        (type("S", (str,), {})("x"), "x", "x", 0.0),
        ("1e3", "1e3", "1e3", 1000.0),
        (".5", ".5", ".5", 0.5),
        ("5.", "5.", "5.", 5.0),
        ("-Infinity", "-Infinity", "-Infinity", -math.inf),
        (" 1", " 1", " 1", 0.0),
        ("", "", "", 0.0),
        ("abc", "abc", "abc", 0.0),
    ],
)
def test_cell_conversion_text_form_and_numeric_reading(value, cell, text, number):
    t = Table({"a": [value]})
    got = t.column("a")[0]
    assert type(got) is type(cell) and (got == cell)
    assert t.column_str("a") == [text]
    assert t.column_f64("a") == [number] or (math.isnan(number) and math.isnan(t.column_f64("a")[0]))


def test_nan_text_forms():
    t = Table({"a": [NAN, "NaN", "nan"]})
    assert t.column_str("a") == ["NaN", "NaN", "nan"]
    assert all(math.isnan(v) for v in t.column_f64("a"))


def test_numpy_values_as_cells():
    t = Table({"f": np.array([1.5, 2.5]), "i": np.arange(2), "b": np.array([True, False]), "t": (1, 2), "r": range(2)})
    assert t.column("f") == [1.5, 2.5] and t.column("i") == [0.0, 1.0]
    assert t.column("t") == [1.0, 2.0] and t.column("r") == [0.0, 1.0]
    assert t.column("b") == [True, False]


def typed(values):
    return [(type(v), v) for v in values]


# NumPy booleans ("numpy.bool" since NumPy 2, "numpy.bool_" before) are boolean
# cells, as the same Python booleans are: alone, mixed, and in object arrays.
@pytest.mark.parametrize("numpy_cells, python_cells", [
    (np.array([True, False, True]), [True, False, True]),
    (np.array([], dtype=bool), []),
    (np.array([False]), [False]),
    ([np.True_, np.False_], [True, False]),
    ([np.True_, 2.5, "x", False], [True, 2.5, "x", False]),
    (np.array([np.False_, np.True_, 3], dtype=object), [False, True, 3]),
])
def test_numpy_booleans_are_boolean_cells(numpy_cells, python_cells):
    got, want = Table({"k": numpy_cells}), Table({"k": python_cells})
    assert typed(got.column("k")) == typed(want.column("k"))
    assert got.to_records() == want.to_records() and got.describe().to_records() == want.describe().to_records()
    assert got.filter_eq("k", np.True_).nrows == want.filter_eq("k", True).nrows


@pytest.mark.parametrize(
    "columns,error,message",
    [
        ({"a": [None]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": [b"x"]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": [1j]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": [10**400]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": [Boom()]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": [[1]]}, TypeError, "Table cells must be int, float, str or bool"),
        ({"a": "abc"}, TypeError, "Can't extract `str` to `Vec`"),
        ({"a": {1, 2}}, TypeError, "'set' object cannot be converted to 'Sequence'"),
        ({"a": 5}, TypeError, "'int' object cannot be converted to 'Sequence'"),
        ({"a": {"k": 1}}, TypeError, "'dict' object cannot be converted to 'Sequence'"),
        ({1: [1]}, TypeError, "'int' object cannot be converted to 'PyString'"),
        ([1], TypeError, "argument 'columns': 'list' object cannot be converted to 'PyDict'"),
    ],
)
def test_constructor_refusals(columns, error, message):
    with pytest.raises(error) as e:
        Table(columns)
    assert str(e.value) == message


def test_constructor_shapes_and_repr():
    assert repr(Table({})) == "Table(0 rows x 0 cols)" and Table({}).columns() == []
    assert repr(Table({"a": []})) == "Table(0 rows x 1 cols)"
    t = Table({"a": [1, 2, 3], "b": ["x"]})
    assert (t.nrows, len(t), repr(t)) == (3, 3, "Table(3 rows x 2 cols)")
    assert t.column_f64("b") == [0.0]
    assert Table({"b": [1], "a": [2]}).columns() == ["b", "a"]
    assert Table.__text_signature__ == "(columns)"


def test_dict_changed_while_read_and_raising_iteration():
    d = {"a": [1], "b": [2]}

    class Grow:
        def __float__(self):
            d["c"] = [3]
            return 1.0

    d["a"] = [Grow()]
    t = Table(d)
    assert t.columns() == ["a", "b"]

    class Bad:
        def __len__(self):
            return 1

        def __getitem__(self, i):
            raise ZeroDivisionError("inside")

    with pytest.raises(ZeroDivisionError):
        Table({"a": Bad()})


def test_missing_column_everywhere():
    t = Table({"a": [1]})
    for call in [lambda: t.column("zz"), lambda: t.column_f64("zz"), lambda: t.column_str("zz"),
                 lambda: t.select(["a", "zz"]), lambda: t.filter_gt("zz", 1), lambda: t.sort_by("zz"),
                 lambda: t.top_n("zz", 1), lambda: t.cumsum("zz"), lambda: t.groupby_agg("a", "zz"),
                 lambda: t.pivot("a", "zz", "a"), lambda: t.join(t, "zz"), lambda: t.to_scatter("a", "zz")]:
        with pytest.raises(KeyError) as e:
            call()
        assert e.value.args[0] == "no column 'zz'"


# ---- column access and export ---------------------------------------------------------

def test_select_head_and_records():
    t = Table({"a": [1, 2, 3], "b": ["x", "y", "z"]})
    h = t.head(2)
    assert (h.nrows, cols(h)) == (2, {"a": [1.0, 2.0], "b": ["x", "y"]})
    assert t.head(10).nrows == 3
    assert (t.head(0).columns(), t.head(0).nrows) == (["a", "b"], 0)
    assert t.select(["b", "a"]).columns() == ["b", "a"]
    aa = t.select(["a", "a"])
    assert aa.columns() == ["a", "a"] and repr(aa) == "Table(3 rows x 2 cols)"
    assert (t.select([]).columns(), t.select([]).nrows) == ([], 3)
    assert t.to_records() == [{"a": 1.0, "b": "x"}, {"a": 2.0, "b": "y"}, {"a": 3.0, "b": "z"}]
    b = Table({"f": [True, False]})
    assert (b.column("f"), b.column_str("f"), b.column_f64("f")) == ([True, False], ["true", "false"], [1.0, 0.0])
    assert b.to_records() == [{"f": True}, {"f": False}]


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda t: t.select("ab"), TypeError, "argument 'names': Can't extract `str` to `Vec`"),
        (lambda t: t.select([1]), TypeError, "argument 'names': 'int' object cannot be converted to 'PyString'"),
        (lambda t: t.head(-1), OverflowError, None),
        (lambda t: t.head(2.0), TypeError, None),
        (lambda t: t.column(1), TypeError, "argument 'name': 'int' object cannot be converted to 'PyString'"),
        (lambda t: t.sort_by("a", 1), TypeError, "argument 'desc': 'int' object cannot be converted to 'PyBool'"),
        (lambda t: t.top_n("a", -1), OverflowError, None),
        (lambda t: t.rolling_mean("a", -2), OverflowError, None),
        (lambda t: t.filter_gt("missing", "x"), TypeError, None),
        (lambda t: t.filter_in("a", [1, 2]), TypeError, None),
        (lambda t: t.filter_in("a", "1"), TypeError, "argument 'values': Can't extract `str` to `Vec`"),
        (lambda t: t.filter_eq("a", None), TypeError,
         "argument 'value': Table cells must be int, float, str or bool"),
        (lambda t: t.groupby_agg("a", "a", None), TypeError, None),
        (lambda t: t.join(5, "a"), TypeError, "argument 'other': 'int' object cannot be converted to 'Table'"),
        (lambda t: t.concat([]), TypeError, "argument 'other': 'list' object cannot be converted to 'Table'"),
        (lambda t: t.describe(1), TypeError, None),
        (lambda t: t.pipe(5), TypeError, None),
        (lambda t: t.with_column("n", "pow", "zz", 1), ValueError,
         "Table.with_column: unknown op 'pow', expected one of add/sub/mul/div"),
        (lambda t: t.with_column("n", "add", "a", "zz"), TypeError, None),
        (lambda t: Table.from_csv(pathlib.Path("x.csv")), TypeError,
         "argument 'path': 'PosixPath' object cannot be converted to 'PyString'"),
    ],
)
def test_argument_errors(call, error, message):
    t = Table({"a": [1, 2]})
    with pytest.raises(error) as e:
        call(t)
    if message is not None:
        assert str(e.value) == message


SHORT = {"a": [3, 1, 2], "b": ["x"]}


@pytest.mark.parametrize(
    "call,rows",
    [
        (lambda t: t.head(2), 2),
        (lambda t: t.to_records(), 3),
        (lambda t: t.sort_by("a"), 3),
        (lambda t: t.sort("a", True), 3),
        (lambda t: t.top_n("a", 1), 3),
        (lambda t: t.pivot("a", "a", "b"), 3),
        (lambda t: t.join(Table({"a": [1]}), "a"), 3),
    ],
)
def test_walks_past_a_short_column_raise(call, rows):
    t = Table(SHORT)
    with pytest.raises(ValueError) as e:
        call(t)
    assert str(e.value) == f"column 'b' holds 1 cells, fewer than the {rows} rows read"


def test_short_columns_where_parts_allow_them():
    t = Table(SHORT)
    assert t.column("b") == ["x"] and t.head(1).nrows == 1
    f = t.filter_gt("b", -1)  # the tested column is shorter: the others are cut
    assert (f.nrows, cols(f)) == (1, {"a": [3.0], "b": ["x"]})
    assert cols(t.groupby_agg("b", "a")) == {"b": ["x"], "a": [3.0]}
    assert t.concat(t).nrows == 6 and t.concat(t).column("b") == ["x", "x"]


# ---- filters --------------------------------------------------------------------------

MIXED = Table({"v": [3, "3", "3.0", 2.5, "2.5", True, "true", 1, "1", NAN, "NaN", "nan", "abc", False]})


@pytest.mark.parametrize(
    "value,kept",
    [
        (3, [3.0, "3"]),
        (2.5, [2.5, "2.5"]),
        (True, [True, "true"]),
        (1, [1.0, "1"]),
        (NAN, ["NaN"]),
        ("abc", ["abc"]),
    ],
)
def test_filter_eq_compares_text_forms(value, kept):
    got = MIXED.filter_eq("v", value).column("v")
    if isinstance(value, float) and math.isnan(value):
        assert math.isnan(got[0]) and got[1:] == kept
    else:
        assert got == kept


@pytest.mark.parametrize(
    "method,value,kept",
    [
        ("filter_gt", -1, [3.0, "3", "3.0", 2.5, "2.5", True, "true", 1.0, "1", "abc", False]),
        ("filter_gt", 2.5, [3.0, "3", "3.0"]),
        ("filter_ge", 2.5, [3.0, "3", "3.0", 2.5, "2.5"]),
        ("filter_lt", 1, ["true", "abc", False]),
        ("filter_le", 1, [True, "true", 1.0, "1", "abc", False]),
        ("filter_gt", NAN, []),
        ("filter_gt", True, [3.0, "3", "3.0", 2.5, "2.5"]),
    ],
)
def test_numeric_filters(method, value, kept):
    assert getattr(MIXED, method)("v", value).column("v") == kept


def test_filter_in_and_empty_results():
    t = Table({"k": [1, 2, 3, "2"], "s": ["a", "b", "c", "d"]})
    assert t.filter_in("k", ["1", "2"]).column("s") == ["a", "b", "d"]
    empty = t.filter_in("k", [])
    assert (empty.columns(), empty.nrows, empty.column("s")) == (["k", "s"], 0, [])
    assert Table({"a": []}).filter_gt("a", 0).columns() == ["a"]


def test_filters_agree_with_pandas():
    rng = np.random.default_rng(3)
    x = rng.normal(size=500)
    t = Table({"x": x, "i": np.arange(500)})
    df = pd.DataFrame({"x": x, "i": np.arange(500.0)})
    assert t.filter_gt("x", 0.25).column("i") == df[df.x > 0.25].i.tolist()
    assert t.filter_le("x", -0.5).column("i") == df[df.x <= -0.5].i.tolist()


# ---- sorting --------------------------------------------------------------------------

@pytest.mark.parametrize(
    "keys,desc,order",
    [
        ([3, 1, 2], False, [1, 2, 0]),
        ([3, 1, 2], True, [0, 2, 1]),
        ([5, 1, 5], False, [1, 0, 2]),
        ([5, 1, 5], True, [2, 0, 1]),
        (["b", "a", "c"], False, [0, 1, 2]),
        (["b", "a", "c"], True, [2, 1, 0]),
        (["10", "9", "x"], False, [2, 1, 0]),
        ([True, False, True, False], False, [1, 3, 0, 2]),
        ([2, NAN, 1, NAN], False, [1, 3, 2, 0]),
        ([2, NAN, 1, NAN], True, [0, 2, 3, 1]),
        ([], True, []),
        ([7], True, [0]),
    ],
)
def test_sort_orders(keys, desc, order):
    t = Table({"k": keys, "row": list(range(len(keys)))})
    assert t.sort_by("k", desc).column("row") == [float(i) for i in order]
    assert t.sort("k", desc=desc).column("row") == t.sort_by("k", desc).column("row")


def test_top_n():
    t = Table({"k": [2, NAN, 9, 4], "row": [0, 1, 2, 3]})
    assert t.top_n("k", 2).column("row") == [2.0, 3.0]  # NaN never leads
    assert t.top_n("k", 2, desc=False).column("row") == [1.0, 0.0]
    assert t.top_n("k", 10).nrows == 4
    z = t.top_n("k", 0)
    assert (z.nrows, z.column("k")) == (0, [])
    assert Table({"k": [1, 2], "d": [True, False]}).top_n("k", 1, np.True_).column("d") == [False]


def test_sort_agrees_with_pandas_stable_order():
    rng = np.random.default_rng(1)
    k = rng.integers(0, 20, 300).astype(float)
    t = Table({"k": k, "i": np.arange(300)})
    df = pd.DataFrame({"k": k, "i": np.arange(300.0)})
    assert t.sort_by("k").column("i") == df.sort_values("k", kind="stable").i.tolist()
    # descending mirrors the ascending order: equal keys come in reverse
    assert t.sort_by("k", True).column("i") == df.sort_values("k", kind="stable").i.tolist()[::-1]


# ---- derived columns ------------------------------------------------------------------

@pytest.mark.parametrize(
    "method,args,values,name,expected",
    [
        ("rank", (), [30, 10, 20], "v_rank", [3, 1, 2]),
        ("rank", (True,), [30, 10, 20], "v_rank", [1, 3, 2]),
        ("rank", (), [5, 1, 5], "v_rank", [2, 1, 3]),
        ("rank", (True,), [5, 1, 5], "v_rank", [2, 3, 1]),
        ("rank", (), [2, NAN, 1], "v_rank", [3, 1, 2]),
        ("cumsum", (), [1, 2, 3], "v_cumsum", [1, 3, 6]),
        ("cumsum", (), [1, NAN, 3], "v_cumsum", [1, NAN, NAN]),
        ("cumsum", (), ["a", "b"], "v_cumsum", [0, 0]),
        ("zscore", (), [1, 2, 3], "v_zscore", [-1.224744871391589, 0, 1.224744871391589]),
        ("zscore", (), [4, 4, 4], "v_zscore", [0, 0, 0]),
        ("zscore", (), [7], "v_zscore", [0]),
        ("zscore", (), [1, NAN], "v_zscore", [NAN, NAN]),
        # No change can be measured from 0: NaN after it, the first row 0.
        ("pct_change", (), [10, 15, 0, 5], "v_pct_change", [0, 0.5, -1, NAN]),
        ("pct_change", (), [0, 5, 10], "v_pct_change", [0, NAN, 1]),
        ("pct_change", (), [-0.0, 0, 0], "v_pct_change", [0, NAN, NAN]),
        ("pct_change", (), [NAN, 1], "v_pct_change", [0, NAN]),
        ("rolling_mean", (2,), [1, 2, 3, 4], "v_rolling2", [1, 1.5, 2.5, 3.5]),
        ("rolling_mean", (0,), [1, 2, 3, 4], "v_rolling1", [1, 2, 3, 4]),
        ("rolling_mean", (10,), [1, 2, 3], "v_rolling10", [1, 1.5, 2]),
        ("rolling_mean", (2,), [1, NAN, 3, 4], "v_rolling2", [1, NAN, NAN, 3.5]),
    ],
)
def test_derived_columns(method, args, values, name, expected):
    t = Table({"v": values, "other": ["x"] * len(values)})
    out = getattr(t, method)("v", *args)
    assert out.columns() == ["v", "other", name]
    assert same(out.column(name), expected)
    assert t.columns() == ["v", "other"]  # the source is unchanged


def test_derived_column_replaces_in_place():
    t = Table({"v": [1, 2], "w": [3, 4]})
    twice = t.cumsum("v").cumsum("v")
    assert twice.columns() == ["v", "w", "v_cumsum"] and twice.column("v_cumsum") == [1.0, 3.0]
    assert t.with_column("v", "mul", "v", 2).columns() == ["v", "w"]


@pytest.mark.parametrize(
    "op,right,expected",
    [
        ("add", "w", [4, 6, 3]),
        ("sub", "w", [-2, -2, 3]),
        ("mul", 2, [2, 4, 6]),
        ("mul", True, [1, 2, 3]),
        ("div", "w", [1 / 3, 0.5, 0]),
        ("div", 0, [0, 0, 0]),
        ("div", -0.0, [0, 0, 0]),
    ],
)
def test_with_column(op, right, expected):
    t = Table({"v": [1, 2, 3], "w": [3, 4, 0]})
    assert same(t.with_column("n", op, "v", right).column("n"), expected)


def test_with_column_shorter_operand():
    t = Table({"v": [1, 2, 3], "w": [1]})
    assert t.with_column("n", "add", "v", "w").column("n") == [2.0]


def test_derived_columns_agree_with_pandas():
    rng = np.random.default_rng(7)
    v = rng.normal(size=400)
    t = Table({"v": v})
    s = pd.Series(v)
    assert same(t.cumsum("v").column("v_cumsum"), s.cumsum().tolist())
    assert same(t.rank("v").column("v_rank"), s.rank(method="first").tolist())
    assert same(t.rolling_mean("v", 20).column("v_rolling20"), s.rolling(20, min_periods=1).mean().tolist())
    assert same(t.zscore("v").column("v_zscore"), ((s - s.mean()) / s.std(ddof=0)).tolist())


# ---- aggregation, pivot ---------------------------------------------------------------

@pytest.mark.parametrize(
    "keys,values,agg,expected",
    [
        (["b", "a", "b", "c"], [1, 2, 3, 4], "sum", {"b": 4, "a": 2, "c": 4}),
        ([1, 1.0, "1", "1.0"], [1, 2, 3, 4], "sum", {"1": 6, "1.0": 4}),
        ([True, "true"], [1, 2], "count", {"true": 2}),
        (["g"] * 4, ["abc", "2.5", True, 1], "sum", {"g": 4.5}),
        (["g"] * 4, ["abc", "2.5", True, 1], "mean", {"g": 1.125}),
        (["g"] * 4, [1, 2, 3, 4], "mean", {"g": 2.5}),
        (["g"] * 3, [3, 1, 2], "median", {"g": 2}),
        (["g"] * 4, [4, 1, 3, 2], "median", {"g": 2.5}),
        (["g"] * 3, [NAN, 3, 1], "min", {"g": 1}),
        (["g"] * 2, [NAN, NAN], "min", {"g": NAN}),
        (["g"] * 2, [NAN, NAN], "max", {"g": NAN}),
        (["g", "h", "g"], [NAN, 2, math.inf], "min", {"g": math.inf, "h": 2}),
        (["g", "h", "g"], [-math.inf, 2, NAN], "max", {"g": -math.inf, "h": 2}),
        (["g"] * 2, [NAN, 1], "sum", {"g": NAN}),
        (["g"] * 2, [NAN, 1], "median", {"g": NAN}),
        (["a", "b", "c"], [1, 2], "sum", {"a": 1, "b": 2}),
        (["a"], [1, 2], "sum", {"a": 1}),
        ([], [], "sum", {}),
    ],
)
def test_groupby_agg(keys, values, agg, expected):
    t = Table({"k": keys, "v": values})
    g = t.groupby_agg("k", "v", agg)
    assert g.columns() == ["k", "v"] and g.nrows == len(expected)
    assert g.column("k") == list(expected)
    assert same(g.column("v"), list(expected.values()))
    alias = t.group_by_agg("k", "v", agg=agg)
    assert alias.column("k") == g.column("k") and same(alias.column("v"), g.column("v"))


def test_groupby_same_column_twice():
    g = Table({"k": [1, 1, 2]}).groupby_agg("k", "k")
    assert g.columns() == ["k", "k"] and g.column("k") == [2.0, 2.0]


def test_groupby_agrees_with_pandas():
    rng = np.random.default_rng(5)
    keys = [f"k{i}" for i in rng.integers(0, 30, 2000)]
    vals = rng.normal(size=2000)
    t = Table({"k": keys, "v": vals})
    grouped = pd.DataFrame({"k": keys, "v": vals}).groupby("k", sort=False).v
    for agg, ref in [("sum", grouped.sum()), ("mean", grouped.mean()), ("median", grouped.median()),
                     ("count", grouped.count()), ("min", grouped.min()), ("max", grouped.max())]:
        g = t.groupby_agg("k", "v", agg)
        assert g.column("k") == ref.index.tolist()
        assert same(g.column("v"), ref.tolist())


PIVOT = Table({"i": ["a", "a", "b", "a"], "c": ["x", "y", "x", "x"], "v": [1, 2, 3, 4]})


@pytest.mark.parametrize(
    "agg,x,y",
    [
        ("sum", [5, 3], [2, 0]),
        ("count", [2, 1], [1, 0]),
        ("mean", [2.5, 3], [2, 0]),
        ("median", [2.5, 3], [2, 0]),
        ("min", [1, 3], [2, 0]),
        ("max", [4, 3], [2, 0]),
    ],
)
def test_pivot(agg, x, y):
    p = PIVOT.pivot("i", "c", "v", agg)
    assert p.columns() == ["i", "x", "y"] and p.nrows == 2
    assert cols(p) == {"i": ["a", "b"], "x": [float(v) for v in x], "y": [float(v) for v in y]}


def test_pivot_cells_without_numbers():
    t = Table({"i": ["a", "a", "b"], "c": ["x", "x", "x"], "v": [NAN, NAN, 3]})
    for agg, want in [("min", [NAN, 3]), ("max", [NAN, 3]), ("count", [2, 1]), ("sum", [NAN, 3])]:
        assert same(t.pivot("i", "c", "v", agg).column("x"), want)
    assert same(t.to_grouped_bar("i", "c", "v", "max")["values"], [NAN, 3])


def test_pivot_keys_and_grouped_bar():
    t = Table({"i": [1, 1, 2], "c": [2020, "2020", 1.5], "v": [1, 2, 3]})
    p = t.pivot("i", "c", "v")
    assert p.columns() == ["i", "2020", "1.5"] and p.column("i") == ["1", "2"]
    assert cols(Table({"i": ["a"], "c": ["i"], "v": [7]}).pivot("i", "c", "v")) == {"i": [7.0]}
    assert Table({"i": ["a"], "c": ["i"], "v": [7]}).pivot("i", "c", "v").columns() == ["i", "i"]
    empty = Table({"i": [], "c": [], "v": []})
    assert (empty.pivot("i", "c", "v").columns(), empty.pivot("i", "c", "v").nrows) == (["i"], 0)
    assert empty.to_grouped_bar("i", "c", "v") == {"category_labels": [], "values": [], "series_names": []}
    assert PIVOT.to_grouped_bar("i", "c", "v") == {
        "category_labels": ["a", "b"], "values": [5.0, 3.0, 2.0, 0.0], "series_names": ["x", "y"]}


def test_pivot_agrees_with_pandas():
    rng = np.random.default_rng(9)
    n = 3000
    i = [f"r{k}" for k in rng.integers(0, 15, n)]
    c = [f"c{k}" for k in rng.integers(0, 6, n)]
    v = rng.normal(size=n)
    p = Table({"i": i, "c": c, "v": v}).pivot("i", "c", "v")
    ref = pd.DataFrame({"i": i, "c": c, "v": v}).pivot_table(index="i", columns="c", values="v", aggfunc="sum",
                                                             fill_value=0, sort=False)
    for name in p.columns()[1:]:
        assert same(p.column(name), ref[name].reindex(p.column("i")).tolist())


# ---- join and concat ------------------------------------------------------------------

def test_join_inner_and_left():
    left = Table({"k": ["ant", "bee", "cow"], "lv": [1, 2, 3]})
    right = Table({"k": ["bee", "bee", "dog"], "n": [10, 20, 30], "s": ["p", "q", "r"], "b": [True, False, True]})
    inner = left.join(right, "k")
    assert cols(inner) == {"k": ["bee", "bee"], "lv": [2.0, 2.0], "n": [10.0, 20.0], "s": ["p", "q"],
                           "b": [True, False]}
    lj = left.join(right, "k", "left")
    assert lj.column("k") == ["ant", "bee", "bee", "cow"]
    assert lj.column("s") == ["", "p", "q", ""] and lj.column("b") == [False, True, False, False]
    assert math.isnan(lj.column("n")[0]) and lj.column("n")[1:3] == [10.0, 20.0]
    for how in ["LEFT", "outer", "right", ""]:
        assert cols(left.join(right, "k", how)) == cols(inner)
    none = Table({"k": [], "e": []})
    assert math.isnan(Table({"k": ["x"]}).join(none, "k", how="left").column("e")[0])


def test_join_keys_and_names():
    left = Table({"id": [3, 7], "qty": [1, 2]})
    right = Table({"id": ["7", "3.0"], "qty": [5, 6], "id2": [0, 0]})
    j = left.join(right, "id")
    assert j.columns() == ["id", "qty", "right_qty", "id2"] and j.column("id") == ["7"]
    assert j.column("right_qty") == [5.0]
    empty = Table({"id": [], "qty": []}).join(right, "id")
    assert (empty.columns(), empty.nrows) == (["id", "qty", "right_qty", "id2"], 0)


def test_join_agrees_with_pandas():
    rng = np.random.default_rng(2)
    lk = [f"k{i}" for i in rng.integers(0, 50, 400)]
    rk = [f"k{i}" for i in rng.integers(0, 60, 80)]
    lv, rv = rng.normal(size=400), rng.normal(size=80)
    for how in ["inner", "left"]:
        j = Table({"k": lk, "a": lv}).join(Table({"k": rk, "b": rv}), "k", how)
        ref = pd.merge(pd.DataFrame({"k": lk, "a": lv}), pd.DataFrame({"k": rk, "b": rv}), on="k", how=how)
        assert j.column("k") == ref.k.tolist()
        assert same(j.column("a"), ref.a.tolist()) and same(j.column("b"), ref.b.tolist())


def test_concat():
    top = Table({"price": [1.5, 2.5], "qty": [1, 2]})
    bottom = Table({"qty": [3, 4, 5], "note": ["a", "b", "c"]})
    c = top.concat(bottom)
    assert c.columns() == ["price", "qty", "note"] and c.nrows == 5
    assert c.column("qty") == [1.0, 2.0, 3.0, 4.0, 5.0]
    assert c.column("note") == ["", "", "a", "b", "c"]
    assert c.column("price")[:2] == [1.5, 2.5] and all(math.isnan(v) for v in c.column("price")[2:])
    assert top.concat(top).nrows == 4 and top.concat(top).column("qty") == [1.0, 2.0, 1.0, 2.0]
    ref = pd.concat([pd.DataFrame({"price": [1.5, 2.5], "qty": [1.0, 2.0]}),
                     pd.DataFrame({"qty": [3.0, 4.0, 5.0], "note": ["a", "b", "c"]})])
    assert c.column("qty") == ref.qty.tolist()


# ---- describe -------------------------------------------------------------------------

def test_describe():
    t = Table({"n": [1, 2, 3, 4], "s": ["1", "2"], "b": [True, False, True], "one": [5], "e": [],
               "mix": [1, "x"], "nan": [1, NAN], "allnan": [NAN, NAN]})
    d = t.describe()
    assert d.columns() == ["column", "count", "mean", "min", "max", "std"]
    assert d.column("column") == ["n", "b", "one", "nan", "allnan"]
    assert d.column("count") == [4.0, 3.0, 1.0, 2.0, 2.0]
    assert same(d.column("mean"), [2.5, 2 / 3, 5, NAN, NAN])
    assert same(d.column("min"), [1.0, 0.0, 5.0, 1.0, NAN])    # NaN only: no least or greatest value
    assert same(d.column("max"), [4.0, 1.0, 5.0, 1.0, NAN])
    assert same(d.column("std"), [math.sqrt(1.25), math.sqrt(2 / 9), 0, NAN, NAN])
    assert Table({"s": ["a"]}).describe().nrows == 0
    rng = np.random.default_rng(4)
    v = rng.normal(size=300)
    ref = pd.Series(v).describe()
    row = Table({"v": v}).describe().to_records()[0]
    assert row["mean"] == pytest.approx(ref["mean"]) and row["std"] == pytest.approx(np.std(v, ddof=0))
    assert (row["min"], row["max"]) == (ref["min"], ref["max"])


# ---- empty text cells are missing values ----------------------------------------------

# The costs of one group as a text column reads them ("1,000" is no number),
# each aggregation's answer by hand: an empty text is left out, as a NaN is by
# the least and the greatest; a blank of spaces or a word reads as 0.
@pytest.mark.parametrize(
    "cells,agg,want",
    [
        (["100", "", "200"], "mean", 150.0),
        (["100", "", "200"], "sum", 300.0),
        (["100", "", "200"], "count", 2.0),
        (["100", "", "200"], "median", 150.0),
        (["100", "", "200"], "min", 100.0),
        (["", "", ""], "count", 0.0),
        (["", "", ""], "sum", 0.0),
        (["", "", ""], "mean", NAN),
        (["", "", ""], "median", NAN),
        (["", "", ""], "max", NAN),
        (["100", " ", "200"], "mean", 100.0),
        (["100", "n/a", "200"], "count", 3.0),
        ([100, "", 200], "mean", 150.0),
        ([100, "", True], "max", 100.0),
        (["1,000", "", "3"], "mean", 1.5),
    ],
)
def test_empty_texts_are_missing_in_groupby_and_pivot(cells, agg, want):
    t = Table({"g": ["a"] * 3, "c": ["p"] * 3, "cost": cells})
    assert same(t.groupby_agg("g", "cost", agg).column("cost"), [want])
    assert same(t.pivot("g", "c", "cost", agg).column("p"), [want])


def test_empty_texts_are_missing_in_pivot_cells_and_describe():
    t = Table({"i": ["a", "a", "b", "b"], "c": ["x", "y", "x", "x"], "v": ["4", "", "", "6"],
               "m": [1, "", 3, NAN], "blank": ["", "", "", ""], "word": [1, "", "x", 2]})
    # a-y holds only a missing value: the mean of nothing; b-y never occurs: 0.
    mean = t.pivot("i", "c", "v", "mean")
    assert same(mean.column("x"), [4.0, 6.0]) and same(mean.column("y"), [NAN, 0.0])
    assert same(t.pivot("i", "c", "v", "count").column("y"), [0.0, 0.0])
    d = t.describe()
    assert d.column("column") == ["m"]
    assert same([d.column(k)[0] for k in ["count", "mean", "min", "max", "std"]], [3.0, NAN, 1.0, 3.0, NAN])


# ---- chart-shaped exports and pipe ----------------------------------------------------

def test_to_scatter_and_to_multiline():
    t = Table({"x": [1, 2.5], "y": ["a", "3"], "c": [1, "k"]})
    assert t.to_scatter("x", "y") == {"x": [1.0, 2.5], "y": [0.0, 3.0]}
    assert t.to_scatter("x", "y", "c") == {"x": [1.0, 2.5], "y": [0.0, 3.0], "categories": ["1", "k"]}
    assert list(t.to_scatter("x", "y", category_col=None)) == ["x", "y"]
    with pytest.raises(KeyError):
        t.to_scatter("x", "y", "zz")
    assert t.to_multiline("x", ["y", "y"]) == {"x_labels": ["1", "2.5"], "series": [[0.0, 3.0], [0.0, 3.0]],
                                               "series_names": ["y", "y"]}
    assert t.to_multiline("x", []) == {"x_labels": ["1", "2.5"], "series": [], "series_names": []}


def test_pipe():
    t = Table({"a": [1, 2]})
    assert t.pipe(lambda x: x.nrows) == 2
    assert t.pipe(lambda x: x) is not t

    def boom(_):
        raise LookupError("from func")

    with pytest.raises(LookupError):
        t.pipe(boom)
    assert t.pipe(lambda x: x.pipe(lambda y: y.column("a"))) == [1.0, 2.0]


def test_method_signatures():
    assert Table.sort.__text_signature__ == "($self, name, desc=False)"
    assert Table.top_n.__text_signature__ == "($self, col, n, desc=True)"
    assert Table.groupby_agg.__text_signature__ == '($self, group_col, value_col, agg="sum")'
    assert Table.from_csv.__text_signature__ == "(path)"
    assert Table.columns.__text_signature__ == "($self)"


def test_docs_records():
    import json

    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["Table"]["en"] == "Small columnar data-shaping utility built from a dict of columns."
    assert docs["Table.sort_by"]["aliases"] == ["sort"]
    assert docs["Table.groupby_agg"]["aliases"] == ["group_by_agg"]
    for name in ["Table.columns", "Table.from_csv", "Table.select", "Table.head", "Table.filter_eq",
                 "Table.filter_gt", "Table.top_n", "Table.rolling_mean", "Table.cumsum", "Table.pct_change",
                 "Table.rank", "Table.zscore", "Table.with_column", "Table.to_scatter", "Table.to_multiline",
                 "Table.pivot", "Table.to_grouped_bar", "Table.concat", "Table.join", "Table.describe"]:
        assert docs[name]["category"] == "data_method" and docs[name]["file"] == "canvas/table.md"
    assert "Table.filter_lt" not in docs and "Table.pipe" not in docs


# ---- CSV files ------------------------------------------------------------------------

def write(path, text, newline=""):
    path.write_bytes(text.encode() if isinstance(text, str) else text)
    return str(path)


@pytest.mark.parametrize(
    "content,expected,rows",
    [
        (b"", {}, 0),
        (b"a,b\n", {"a": [], "b": []}, 0),
        (b"x,y\n1,2.5\n3,-4e1\n", {"x": [1.0, 3.0], "y": [2.5, -40.0]}, 2),
        (b"x,y\n1,a\n2,\n", {"x": [1.0, 2.0], "y": ["a", ""]}, 2),
        (b"v\n 1\n", {"v": [" 1"]}, 1),
        (b"v\n1\n\n2\n", {"v": [1.0, 2.0]}, 2),
        (b"\xef\xbb\xbfid,v\r\n1,x\r\n", {"id": [1.0], "v": ["x"]}, 1),
        (b"v\n1\n2\nx\n", {"v": ["1", "2", "x"]}, 3),
        (b'a,b\n"1,\n2",3\n', {"a": ["1,\n2"], "b": [3.0]}, 1),
        (b"a,a\n1,x\n", {"a": ["x"]}, 1),
    ],
)
def test_from_csv(tmp_path, content, expected, rows):
    t = Table.from_csv(write(tmp_path / "f.csv", content))
    assert cols(t) == expected and t.nrows == rows
    if content.startswith(b"a,a"):
        assert t.columns() == ["a", "a"]


@pytest.mark.parametrize(
    "content,expected",
    [
        # An empty field among numbers is a missing number, quoted or not; a
        # column of empty fields only stays text.
        (b"x,y\n1,\n,\n5,\n", {"x": [1.0, NAN, 5.0], "y": ["", "", ""]}),
        (b'x,y\n"",""\n"2",\n', {"x": [NAN, 2.0], "y": ["", ""]}),
        (b"x,y\nnan,1\n,-2e1\r\n", {"x": [NAN, NAN], "y": [1.0, -20.0]}),
        (b"x\n1\n \n", {"x": ["1", " "]}),        # a space is a text, not an empty field
        (b"x,y\n,a\n1,\n", {"x": [NAN, 1.0], "y": ["a", ""]}),
    ],
)
def test_from_csv_empty_fields(tmp_path, content, expected):
    t = Table.from_csv(write(tmp_path / "f.csv", content))
    assert t.columns() == list(expected)
    for name, cells in expected.items():
        got = t.column(name)
        if isinstance(cells[0], str):
            assert got == cells
        else:
            assert same(got, cells)


def test_from_csv_empty_fields_then_aggregated_as_the_frame_and_pandas_read_them(tmp_path):
    path = write(tmp_path / "f.csv", b"k,v\na,1\na,\nb,5\nb,10\n")
    t = Table.from_csv(path)
    frame = TarnDFrame.from_csv(path)
    assert same(t.column("v"), frame["v"]) and same(t.column("v"), pd.read_csv(path).v.tolist())
    # The mean carries the missing number through, the greatest skips it and
    # the count counts it.
    assert same(t.groupby_agg("k", "v", "max").column("v"), [1, 10])
    assert same(t.groupby_agg("k", "v", "mean").column("v"), [NAN, 7.5])
    assert same(t.groupby_agg("k", "v", "count").column("v"), [2, 2])
    assert same(t.pct_change("v").column("v_pct_change"), [0, NAN, NAN, 1])
    d = t.describe().to_records()
    assert [r["column"] for r in d] == ["v"] and (d[0]["count"], d[0]["min"], d[0]["max"]) == (4.0, 1.0, 10.0)


def test_from_csv_empty_fields_in_a_long_file(tmp_path):
    # Long enough to be read in parallel pieces: one column empty for its
    # first half then numbers, one numbers then a word at the very end, one
    # empty throughout.
    n = 400_000
    lines = [f"{'' if i < n // 2 else i},{i if i < n - 1 else 'end'},\n" for i in range(n)]
    path = write(tmp_path / "long.csv", "a,b,c\n" + "".join(lines))
    t = Table.from_csv(path)
    a = t.column("a")
    assert all(math.isnan(x) for x in a[:n // 2]) and a[n // 2:] == [float(i) for i in range(n // 2, n)]
    assert t.column("b") == [str(i) for i in range(n - 1)] + ["end"]
    assert t.column("c") == [""] * n


def test_from_csv_nan_inf(tmp_path):
    v = Table.from_csv(write(tmp_path / "f.csv", b"v\nnan\ninf\n")).column("v")
    assert math.isnan(v[0]) and v[1] == math.inf


@pytest.mark.parametrize(
    "content,message",
    [
        (b"a,b\n1,2,3\n",
         "CSV error: record 1 (line: 2, byte: 4): found record with 3 fields, but the previous record has 2 fields"),
        (b'a,b\n"x\ny",1\n1\n',
         "CSV error: record 2 (line: 4, byte: 12): found record with 1 fields, but the previous record has 2 fields"),
        (b"a\n\xff\n",
         "CSV parse error: record 1 (line 2, field: 0, byte: 2): invalid utf-8: invalid UTF-8 in field 0 near byte index 0"),
    ],
)
def test_from_csv_parse_errors(tmp_path, content, message):
    with pytest.raises(OSError) as e:
        Table.from_csv(write(tmp_path / "f.csv", content))
    assert e.value.args == (message,)


def test_from_csv_file_errors(tmp_path):
    for path, message in [(str(tmp_path / "missing.csv"), "No such file or directory (os error 2)"),
                          (str(tmp_path), "Is a directory (os error 21)"),
                          ("a\0b.csv", "file name contained an unexpected NUL byte")]:
        with pytest.raises(OSError) as e:
            Table.from_csv(path)
        assert e.value.args == (message,)


def test_from_csv_written_by_csv_module_and_pandas(tmp_path):
    rows = [["id", "name", "score"], [1, "a, b", 2.5], [2, 'say "hi"\nthere', -1], [3, "ünï", 1e-3]]
    with open(tmp_path / "w.csv", "w", newline="") as f:
        csv.writer(f, lineterminator="\r\n").writerows(rows)
    t = Table.from_csv(str(tmp_path / "w.csv"))
    assert cols(t) == {"id": [1.0, 2.0, 3.0], "name": ["a, b", 'say "hi"\nthere', "ünï"], "score": [2.5, -1.0, 0.001]}
    df = pd.DataFrame({"k": ["x", "y", "x"], "v": [1.5, 2.0, 3.0]})
    df.to_csv(tmp_path / "p.csv", index=False, encoding="utf-8-sig", lineterminator="\r\n")
    assert (tmp_path / "p.csv").read_bytes().startswith(b"\xef\xbb\xbfk,v\r\n")
    g = Table.from_csv(str(tmp_path / "p.csv")).groupby_agg("k", "v")
    assert cols(g) == {"k": ["x", "y"], "v": [4.5, 2.0]}
    back = pd.read_csv(tmp_path / "p.csv")
    assert Table.from_csv(str(tmp_path / "p.csv")).column("v") == back.v.tolist()


def test_results_too_large_to_hold_raise_memory_error():
    n = 200_000
    keys = [f"k{i}" for i in range(n)]
    with pytest.raises(MemoryError):
        Table({"i": keys, "c": keys, "v": [1.0] * n}).pivot("i", "c", "v")
    same_key = Table({"k": ["x"] * n, "v": [1.0] * n})
    with pytest.raises(MemoryError):
        same_key.join(same_key, "k")


def test_a_million_groups():
    n = 1_000_000
    t = Table({"k": range(n), "v": [1.0] * n})
    g = t.groupby_agg("k", "v", "count")
    assert g.nrows == n and g.column("k")[-1] == str(n - 1) and set(g.column("v")) == {1.0}
