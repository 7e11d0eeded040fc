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
