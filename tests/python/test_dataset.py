"""`Dataset` and `DatasetStats`."""
import json

import numpy as np
import pytest

import tarnwick
from tarnwick import Dataset, DatasetStats


@pytest.mark.parametrize(
    "values,labels,expected_labels",
    [
        ([1, 2, 3], None, ["", "", ""]),
        ([1, 2], ["a"], ["a", ""]),
        ([1], ["a", "b"], ["a"]),
        ([], None, []),
        (np.array([1.5, 2.5]), ("x", "y"), ["x", "y"]),
    ],
)
def test_from_list(values, labels, expected_labels):
    d = Dataset.from_list(values, labels) if labels is not None else Dataset.from_list(values)
    assert len(d) == len(expected_labels)
    assert d.labels() == expected_labels
    assert d.values() == [float(v) for v in values][: len(expected_labels)]
    assert repr(d) == f'Dataset(name="dataset", len={len(expected_labels)})'


@pytest.mark.parametrize(
    "count,n,sizes",
    [
        (10, 4, [3, 3, 3, 1]),
        (10, 6, [2, 2, 2, 2, 2]),
        (10, 10, [1] * 10),
        (10, 50, [1] * 10),
        (10, 0, []),
        (0, 3, []),
    ],
)
def test_into_chunks(count, n, sizes):
    d = Dataset.from_list(list(range(count)), [f"p{i}" for i in range(count)])
    chunks = d.into_chunks(n)
    assert [len(c) for c in chunks] == sizes
    assert [repr(c) for c in chunks] == [f'Dataset(name="chunk_{i}", len={s})' for i, s in enumerate(sizes)]
    assert [v for c in chunks for v in c.values()] == (d.values() if sizes else [])
    assert [l for c in chunks for l in c.labels()] == (d.labels() if sizes else [])


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda: Dataset([1, 2]), TypeError, "No constructor defined"),
        (lambda: DatasetStats(), TypeError, "No constructor defined"),
        (lambda: Dataset.from_list("12"), TypeError, "argument 'values': Can't extract `str` to `Vec`"),
        (lambda: Dataset.from_list(["a"]), TypeError, "argument 'values': must be real number, not str"),
        (lambda: Dataset.from_list(5), TypeError, "argument 'values': 'int' object cannot be converted to 'Sequence'"),
        (lambda: Dataset.from_list([1], [2]), TypeError,
         "argument 'labels': 'int' object cannot be converted to 'PyString'"),
        (lambda: Dataset.from_list([1]).into_chunks(-1), OverflowError, None),
        (lambda: Dataset.from_list([1]).into_chunks("2"), TypeError, None),
    ],
)
def test_errors(call, error, message):
    with pytest.raises(error) as e:
        call()
    if message is not None:
        assert str(e.value) == message


def test_docs_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json())}
    assert docs["from_list"]["file"] == "api/dataset.md" and docs["from_list"]["category"] == "data"
    assert docs["from_list"]["params"] == [{"name": "values", "ty": "list[float]", "en": "List of numeric values.",
                                            "fr": "Liste de valeurs numériques."}]
    assert docs["into_chunks"]["params"][0]["name"] == "n"
    assert docs["par_stats"]["params"] == [] and docs["par_stats"]["file"] == "api/dataset.md"


NAN = float("nan")


@pytest.mark.parametrize(
    "values,expected,text",
    [
        # No number: no least, greatest, mean or spread; the count and the sum stand.
        ([], (NAN, NAN, NAN, NAN, 0.0, 0),
         "DatasetStats(min=NaN, max=NaN, mean=NaN, std_dev=NaN, count=0)"),
        ([1, 2, 3, 4], (1.0, 4.0, 2.5, 1.2909944487358056, 10.0, 4),
         "DatasetStats(min=1.0000, max=4.0000, mean=2.5000, std_dev=1.2910, count=4)"),
        ([5], (5.0, 5.0, 5.0, 0.0, 5.0, 1),
         "DatasetStats(min=5.0000, max=5.0000, mean=5.0000, std_dev=0.0000, count=1)"),
        ([1, NAN, 3], (1.0, 3.0, NAN, NAN, NAN, 3),
         "DatasetStats(min=1.0000, max=3.0000, mean=NaN, std_dev=NaN, count=3)"),
        ([NAN, NAN], (NAN, NAN, NAN, NAN, NAN, 2),
         "DatasetStats(min=NaN, max=NaN, mean=NaN, std_dev=NaN, count=2)"),
        ([NAN], (NAN, NAN, NAN, NAN, NAN, 1),
         "DatasetStats(min=NaN, max=NaN, mean=NaN, std_dev=NaN, count=1)"),
        ([float("inf"), NAN], (float("inf"), float("inf"), NAN, NAN, NAN, 2),
         "DatasetStats(min=inf, max=inf, mean=NaN, std_dev=NaN, count=2)"),
    ],
)
def test_par_stats(values, expected, text):
    s = Dataset.from_list(values).par_stats()
    got = (s.min, s.max, s.mean, s.std_dev, s.sum, s.count)
    for g, e in zip(got, expected):
        assert (g != g and e != e) or g == e, (got, expected)
    assert type(s.count) is int and repr(s) == text
    with pytest.raises(AttributeError):
        s.min = 1.0


def test_par_stats_agrees_with_numpy_on_large_input():
    v = np.random.default_rng(8).normal(loc=3.0, size=2_000_000)
    s = Dataset.from_list(v).par_stats()
    assert (s.min, s.max, s.count) == (v.min(), v.max(), v.size)
    assert s.sum == pytest.approx(v.sum(), rel=1e-12)
    assert s.mean == pytest.approx(v.mean(), rel=1e-12)
    assert s.std_dev == pytest.approx(v.std(ddof=1), rel=1e-10)
