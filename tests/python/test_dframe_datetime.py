"""Date-time columns of a TarnDFrame: `to_datetime` and the calendar fields,
roundings and shifts, against pandas (`to_datetime(format="ISO8601")`, `.dt`)
on valid dates and Python's `datetime` for the day counts of years 1 to 9999.
By design only the ISO-like form without zones is read."""
import datetime as dt
import math

import numpy as np
import pandas as pd
import pytest

from tarnwick import TarnDFrame

NAN = math.nan
INF = math.inf
EPOCH = dt.datetime(1970, 1, 1)


def seconds(*fields):
    return (dt.datetime(*fields) - EPOCH).total_seconds()


def parse(texts):
    return TarnDFrame({"t": list(texts) + ["x"]}).to_datetime("t")["t"][:-1]


def same(got, expected):
    assert len(got) == len(expected)
    for g, e in zip(got, expected):
        assert (math.isnan(g) and math.isnan(e)) or g == e, (got, expected)


@pytest.mark.parametrize("text, expected", [
    ("2024-03-15T12:30:45.5", seconds(2024, 3, 15, 12, 30, 45, 500000)),
    ("2024-03-15 12:30:45.5", seconds(2024, 3, 15, 12, 30, 45, 500000)),
    ("2024-03-15", seconds(2024, 3, 15)),
    ("  2024-03-15\t\n", seconds(2024, 3, 15)),
    ("\u30002024-03-15\xa0", seconds(2024, 3, 15)),
    ("2024-03-15T12", seconds(2024, 3, 15, 12)),
    ("2024-03-15 12:30", seconds(2024, 3, 15, 12, 30)),
    ("2024-3-5", seconds(2024, 3, 5)),
    ("+2024-03-15", seconds(2024, 3, 15)),
    ("2024-+03-+15T+1:+2", seconds(2024, 3, 15, 1, 2)),
    ("2024-03-15T00:00:4.5e1", seconds(2024, 3, 15, 0, 0, 45)),
    ("2024-03-15T00:00:5.", seconds(2024, 3, 15, 0, 0, 5)),
    ("2024-03-15T00:00:.25", seconds(2024, 3, 15) + 0.25),
    ("2024-03-15T00:00:-1", seconds(2024, 3, 14, 23, 59, 59)),
    ("1970-01-01", 0.0),
    ("1970-01-02", 86400.0),
    ("1970-01-01T00:00:01.5", 1.5),
    ("1969-12-31T23:59:59", -1.0),
    ("0000-01-01", -62167219200.0),
    ("2024-02-30", seconds(2024, 3, 1)),
    ("2024-01-00", seconds(2023, 12, 31)),
    ("2024-00-01", seconds(2023, 12, 1)),
    ("2024-13-01", seconds(2025, 1, 1)),
    ("2024-14-01", seconds(2025, 2, 1)),
    ("2024-15-01", seconds(2024, 3, 1)),
    ("2024-03-15T25", seconds(2024, 3, 16, 1)),
    ("2024-03-15T00:00:inf", INF),
    ("2024-03-15T00:00:nan", NAN),
])
def test_parse(text, expected):
    same(parse([text]), [expected])


@pytest.mark.parametrize("text", [
    "", "   ", "2024-03", "2024/03/15", "20240315", "-2024-03-15", "2024-03-15-07", "2024-03-15T",
    "2024-03-15T12:30:", "2024-03-15T12:30:45Z", "2024-03-15T12:30:45+02:00", "2024-03-15T12:30:45:10",
    "2024-03-15t12:30", "2024-03-15  12:30", "2024-03-15T12::30", "2024-03-15T12:30:4.5e", "2024-03-15T:30",
    "99999999999999999999-01-01", "9223372036854775807-01-01", "2024-4294967296-01", "x-y-z", "2024-03-15T1 2",
])
def test_parse_gives_nan(text):
    same(parse([text]), [NAN])


def test_parse_matches_pandas_on_valid_dates():
    rng = np.random.default_rng(6)
    stamps = pd.to_datetime(rng.integers(-2_000_000_000, 4_000_000_000, size=20_000), unit="s")
    fraction = rng.integers(0, 1000, size=stamps.size)
    texts = [f"{s.isoformat()}.{f:03d}" for s, f in zip(stamps, fraction)]
    texts += [t[:10] for t in texts[:500]] + [t[:16].replace("T", " ") for t in texts[:500]]
    got = np.array(TarnDFrame({"t": texts}).to_datetime("t")["t"])
    expected = pd.to_datetime(pd.Series(texts), format="ISO8601").astype("datetime64[ns]").astype("int64") / 1e9
    np.testing.assert_allclose(got, expected.to_numpy(), rtol=0, atol=1e-6)


def test_to_datetime_keeps_the_frame_shape():
    f = TarnDFrame({"a": [1.0, 2.0], "t": ["2024-01-01", "bad"], "b": [True, False]})
    got = f.to_datetime("t")
    assert got.columns() == ["a", "t", "b"] and got.dtypes()["t"] == "float64" and got.shape == (2, 3)
    same(got["t"], [seconds(2024, 1, 1), NAN])
    same(got.to_datetime("t")["t"], [NAN, NAN])  # numbers are not read as dates
    same(f.to_datetime("b")["b"], [NAN, NAN])
    assert TarnDFrame({"t": []}).to_datetime("t").dtypes() == {"t": "float64"}
    with pytest.raises(KeyError, match="no column 'nope'"):
        f.to_datetime("nope")
    with pytest.raises(TypeError):
        f.to_datetime(3)


FIELDS = ["year", "month", "day", "hour", "minute", "second", "weekday", "dayofyear", "quarter"]


@pytest.mark.parametrize("t, expected", [
    (0.0, [1970, 1, 1, 0, 0, 0, 3, 1, 1]),
    (-1.0, [1969, 12, 31, 23, 59, 59, 2, 365, 4]),
    (-0.5, [1969, 12, 31, 23, 59, 59, 2, 365, 4]),
    (59.9, [1970, 1, 1, 0, 0, 59, 3, 1, 1]),
    (-0.0, [1970, 1, 1, 0, 0, 0, 3, 1, 1]),
    (seconds(2000, 2, 29), [2000, 2, 29, 0, 0, 0, 1, 60, 1]),
    (-62167219200.0, [0, 1, 1, 0, 0, 0, 5, 1, 1]),
    (NAN, [NAN] * 9),
])
def test_fields_by_hand(t, expected):
    f = TarnDFrame({"t": [t]})
    for field, e in zip(FIELDS, expected):
        got = getattr(f, f"dt_{field}")("t")
        assert got.columns() == ["t", f"t_{field}"]
        same(got[f"t_{field}"], [float(e)])


def test_fields_of_infinities_are_clamped_not_nan():
    f = TarnDFrame({"t": [INF, -INF]})
    years = f.dt_year("t")["t_year"]
    assert years[0] > 2.9e11 and years[1] < -2.9e11
    for field in FIELDS[1:]:
        assert not any(math.isnan(v) for v in getattr(f, f"dt_{field}")("t")[f"t_{field}"])


def test_fields_match_pandas_and_datetime():
    rng = np.random.default_rng(7)
    # Every year from 1 to 9999 at a random moment, checked by datetime.
    days = np.array([(dt.date(y, 1, 1) - dt.date(1970, 1, 1)).days for y in range(1, 10000)], dtype=np.int64)
    t = (days + rng.integers(0, 365, size=days.size)) * 86400.0 + rng.integers(0, 86400, size=days.size)
    f = TarnDFrame({"t": t})
    stamps = [EPOCH + dt.timedelta(seconds=float(v)) for v in t]
    assert f.dt_year("t")["t_year"] == [float(s.year) for s in stamps]
    assert f.dt_dayofyear("t")["t_dayofyear"] == [float(s.timetuple().tm_yday) for s in stamps]
    assert f.dt_weekday("t")["t_weekday"] == [float(s.weekday()) for s in stamps]
    # And pandas .dt within its range.
    t2 = rng.integers(-5_000_000_000, 5_000_000_000, size=100_000).astype(float) + 0.25
    s = pd.Series(pd.to_datetime(t2, unit="s"))
    g = TarnDFrame({"t": t2})
    for field, ref in [("year", s.dt.year), ("month", s.dt.month), ("day", s.dt.day), ("hour", s.dt.hour),
                       ("minute", s.dt.minute), ("second", s.dt.second), ("weekday", s.dt.weekday),
                       ("dayofyear", s.dt.day_of_year), ("quarter", s.dt.quarter)]:
        assert getattr(g, f"dt_{field}")("t")[f"t_{field}"] == ref.astype(float).tolist(), field
    floored = s.dt.floor("h").astype("datetime64[ns]").astype("int64") / 1e9
    assert g.dt_floor("t", "h")["t_floor_h"] == floored.tolist()


@pytest.mark.parametrize("t, unit, floor, ceil, rounded", [
    (90.0, "minute", 60.0, 120.0, 120.0),
    (-90.0, "minute", -120.0, -60.0, -120.0),
    (30.0, "m", 0.0, 60.0, 60.0),
    (-30.0, "min", -60.0, -0.0, -60.0),
    (5400.0, "h", 3600.0, 7200.0, 7200.0),
    (1.5, "s", 1.0, 2.0, 2.0),
    (86399.0, "day", 0.0, 86400.0, 86400.0),
    (INF, "d", INF, INF, INF),
    (NAN, "second", NAN, NAN, NAN),
])
def test_unit_roundings(t, unit, floor, ceil, rounded):
    f = TarnDFrame({"t": [t]})
    same(f.dt_floor("t", unit)[f"t_floor_{unit}"], [floor])
    same(f.dt_ceil("t", unit)[f"t_ceil_{unit}"], [ceil])
    same(f.dt_round("t", unit)[f"t_round_{unit}"], [rounded])


@pytest.mark.parametrize("unit", ["hours", "Hour", "sec", "", "H"])
def test_unit_words_are_singular_and_case_sensitive(unit):
    f = TarnDFrame({"t": [1.0]})
    for method in ["dt_floor", "dt_ceil", "dt_round"]:
        with pytest.raises(ValueError, match=f"^unsupported unit '{unit}', expected second/minute/hour/day$"):
            getattr(f, method)("nope", unit)


def test_names_shifts_and_other_kinds():
    f = TarnDFrame({"t": [0.0, 60.0], "s": ["2024-01-01", "100"], "b": [True, False]})
    again = f.dt_floor("t", "h").dt_floor("t", "h").dt_floor("t", "hour")
    assert again.columns() == ["t", "s", "b", "t_floor_h", "t_floor_hour"]
    assert again["t_floor_h"] == again["t_floor_hour"]
    same(f.dt_add_seconds("t", 30)["t_shifted"], [30.0, 90.0])
    same(f.dt_add_seconds("t", -0.5)["t_shifted"], [-0.5, 59.5])
    same(f.dt_add_seconds("t", NAN)["t_shifted"], [NAN, NAN])
    assert f["t"] == [0.0, 60.0]
    same(f.dt_year("s")["s_year"], [NAN, 1970.0])
    same(f.dt_second("b")["b_second"], [1.0, 0.0])
    assert TarnDFrame({"t": []}).dt_hour("t").shape == (0, 2)
    with pytest.raises(KeyError):
        f.dt_year("nope")
    with pytest.raises(TypeError):
        f.dt_add_seconds("t", "1")
