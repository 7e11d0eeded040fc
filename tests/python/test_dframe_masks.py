"""Masks, membership, frame equality and query texts of TarnDFrame."""
import math

import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf


def test_isna_notna_and_their_second_names():
    f = TarnDFrame({"x": [NAN, 1.0], "s": ["", "a"], "b": [True, False]})
    na = f.isna()
    assert na.to_dicts() == [{"x": True, "s": True, "b": False}, {"x": False, "s": False, "b": False}]
    assert f.notna().to_dicts() == [{"x": False, "s": False, "b": True}, {"x": True, "s": True, "b": True}]
    assert f.isnull().equals(na) and f.is_null().equals(na)
    assert f.notnull().equals(f.notna()) and f.is_not_null().equals(f.notna())
    assert TarnDFrame({"x": [1.0, 2.0]}).select([]).isna().shape == (2, 0)


@pytest.mark.parametrize("cells, values, expected", [
    ([1.0, 2.5, NAN], ["1", "2.5", ""], [True, True, True]),
    ([1.0, 2.5, NAN], ["1.0"], [False, False, False]),
    ([1.0 + 1e-10, -0.0, 2.0**63], ["1", "0", "9223372036854776000"], [True, True, True]),
    ([True, False], ["true"], [True, False]),
    ([True, False], [], [False, False]),
    (["a", "A", ""], ["a", ""], [True, False, True]),
])
def test_isin(cells, values, expected):
    f = TarnDFrame({"c": cells})
    assert f.isin("c", values) == expected
    assert f.is_in("c", values) == expected


def test_isin_errors():
    f = TarnDFrame({"c": [1]})
    with pytest.raises(KeyError, match="no column 'zz'"):
        f.isin("zz", ["1"])
    with pytest.raises(TypeError, match="argument 'values'"):
        f.isin("c", "1")


@pytest.mark.parametrize("a, b, same", [
    ({"x": [1.0, NAN]}, {"x": [1.0, NAN]}, True),
    ({"x": [0.0]}, {"x": [-0.0]}, True),
    ({"x": [1.0, 2.0]}, {"x": ["1", "2"]}, True),
    ({"x": [NAN]}, {"x": [""]}, True),
    ({"x": [1.0]}, {"x": [True]}, False),
    ({"x": [1.0], "y": [2.0]}, {"y": [2.0], "x": [1.0]}, False),
    ({"x": [1.0]}, {"x": [1.0, 2.0]}, False),
    ({"x": [True, False]}, {"x": [True, True]}, False),
])
def test_equals(a, b, same):
    assert TarnDFrame(a).equals(TarnDFrame(b)) is same
    with pytest.raises(TypeError, match="argument 'other'"):
        TarnDFrame(a).equals(a)


def test_frames_without_columns_are_equal_by_row_count():
    two = TarnDFrame({"x": [1, 2]}).select([])
    assert two.equals(TarnDFrame({"y": [3, 4]}).select([]))
    assert not two.equals(TarnDFrame({"y": [3]}).select([]))


def q():
    return TarnDFrame({
        "price": [5.0, 10.0, 15.0, 20.0, NAN, INF],
        "name": ["a", " Bob ", "", "black and white", "x", "y"],
        "flag": [True, False, True, False, True, False],
        "b": [2.0, 2.0, 0.0, 0.0, 0.0, 0.0],
    })


@pytest.mark.parametrize("expr, expected", [
    ("price >= 10 and price < 20", [10.0, 15.0]),
    ("price == 5 or b == 2", [5.0, 10.0]),
    ("price>5", [10.0, 15.0, 20.0, INF]),
    ("price != 5", [10.0, 15.0, 20.0, "nan", INF]),
    ("price == nan", []),
    ("price < inf", [5.0, 10.0, 15.0, 20.0]),
    ("price <= -1e308", []),
    ("name == ' Bob '", [10.0]),
    ("name == ''", [15.0]),
    ('name != "a" and flag == True', [15.0, "nan"]),
    ("flag == False", [10.0, 20.0, INF]),
])
def test_query(expr, expected):
    f = q()
    got = f.query(expr)
    assert got.columns() == f.columns()
    assert [c if c == c else "nan" for c in got["price"]] == expected
    assert got.equals(f.filter(expr))


@pytest.mark.parametrize("expr, error, message", [
    ("a > 1 and b < 2 or c == 3", ValueError, "single combinator per expression: all 'and' or all 'or', not mixed"),
    ("price > 1 AND b < 2", ValueError, "invalid literal '1 AND b < 2'"),
    ("name == 'black and white'", ValueError, "invalid literal ''black'"),
    ("", ValueError, "cannot parse query clause ''"),
    ("price > 1 and ", ValueError, "cannot parse query clause ''"),
    (" and ", ValueError, "cannot parse query clause ''"),
    ("flag == true", ValueError, "invalid literal 'true'"),
    ("flag == 1", ValueError, "type mismatch comparing column 'flag'"),
    ("name > 'a'", ValueError, "only ==/!= supported for column 'name'"),
    ("name == 5", ValueError, "type mismatch comparing column 'name'"),
    ("price == 'abc'", ValueError, "type mismatch comparing column 'price'"),
    ("my col == 1", ValueError, "cannot parse query clause 'my col == 1'"),
    ("prïce == 1", ValueError, "cannot parse query clause"),
    ("price == 'x", ValueError, "invalid literal ''x'"),
    ("price > 1 and zz == 2", KeyError, "no column 'zz'"),
    ("zz == 2 and price >", ValueError, "cannot parse query clause 'price >'"),
])
def test_query_errors(expr, error, message):
    with pytest.raises(error) as caught:
        q().query(expr)
    assert message in str(caught.value)


def test_query_long_texts_and_empty_frames():
    f = q()
    many = " and ".join(["price > 1"] * 100_000)
    assert f.query(many).shape == (5, 4)
    with pytest.raises(ValueError, match="invalid literal"):
        f.query("price > " + "9" * 2_000_000 + "x")
    assert TarnDFrame({"price": []}).query("price > 1").shape == (0, 1)
    with pytest.raises(TypeError, match="argument 'expr'"):
        f.query(1)
