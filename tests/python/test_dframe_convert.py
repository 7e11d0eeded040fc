"""Frames handed to pandas and to row dictionaries."""
import math
import subprocess
import sys

import pytest

from tarnwick import TarnDFrame


def frame():
    return TarnDFrame({"z": [1.5, float("nan")], "a": ["", "x"], "m": [True, False]})


def test_to_pandas_round_trip():
    pd = pytest.importorskip("pandas")
    df = frame().to_pandas()
    assert list(df.columns) == ["z", "a", "m"]
    assert df["z"][0] == 1.5 and math.isnan(df["z"][1])
    assert df["a"].tolist() == ["", "x"]
    assert df["m"].tolist() == [True, False]
    back = TarnDFrame.from_pandas(df)
    assert back.columns() == ["z", "a", "m"] and back["a"] == ["", "x"] and back["m"] == [True, False]
    empty = TarnDFrame({}).to_pandas()
    assert isinstance(empty, pd.DataFrame) and empty.shape == (0, 0)


def test_to_dicts():
    rows = frame().to_dicts()
    assert [list(r) for r in rows] == [["z", "a", "m"]] * 2
    assert rows[0]["a"] == "" and rows[1]["m"] is False and math.isnan(rows[1]["z"])
    assert TarnDFrame.from_records([{}, {}]).to_dicts() == [{}, {}]


def test_to_pandas_without_pandas():
    code = (
        "import sys; sys.modules['pandas'] = None\n"
        "import tarnwick\n"
        "f = tarnwick.TarnDFrame({'a': [1]})\n"
        "assert f.to_dicts() == [{'a': 1.0}]\n"
        "assert f.to_table().column('a') == [1.0]\n"
        "try:\n    f.to_pandas()\nexcept ImportError:\n    print('ImportError')\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert out.stdout.strip() == "ImportError"


def test_to_table_copies_cells_in_column_order():
    f = TarnDFrame({"z": [1.5, math.nan], "a": ["", "t"], "m": [True, False]})
    t = f.to_table()
    assert (t.columns(), t.nrows) == (["z", "a", "m"], 2)
    z = t.column("z")
    assert z[0] == 1.5 and math.isnan(z[1])
    assert t.column("a") == ["", "t"] and t.column("m") == [True, False]
    empty = TarnDFrame({"a": [1, 2, 3]}).select([]).to_table()
    assert (empty.columns(), empty.nrows) == ([], 3)
