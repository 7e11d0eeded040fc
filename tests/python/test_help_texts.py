"""help() answers from the documentation records: every module function,
chart method, data-class method and machine-learning entry that has a record
shows its English summary and the parameters the record lists, after the text
signature that inspect reads as before."""
import inspect
import json
import pydoc

import numpy as np
import pytest

import tarnwick
from tarnwick import Chart, Dataset, LiveStream, Table, TarnDFrame, TarnDFrameGroupBy

RECORDS = json.loads(tarnwick._docs_json())


def shown(obj):
    """What help() prints, with its runs of spaces and line breaks as one space."""
    return " ".join(pydoc.render_doc(obj, renderer=pydoc.plaintext).split())


# (callable, its signature as inspect gives it, texts help() shows)
SAMPLES = [
    (tarnwick.theme, "(name)", ["Applies a named color theme to all subsequent chart renders.",
                                "Parameters ---------- name : str Theme name (e.g. 'dark', 'light', 'ocean')."]),
    (tarnwick._demo, "(chart, variant=None)", ["Returns a Python code snippet demonstrating how to create",
                                               "variant : str | None Variant name. Defaults to 'basic' if None."]),
    (Chart.title, "(self, /, text)", ["Sets (or replaces) the chart's title text.", "text : str New title text."]),
    (Chart.hrule, "(self, /, value, color='#ef4444', label=None)",
     ["Draws a dashed horizontal reference/threshold line at the given data value",
      "value : float Data value where the line is drawn. color : str Line color. Default: #ef4444. "
      "label : str | None Optional label drawn next to the line."]),
    (Chart.save_html, "(self, /, path)", ["Saves the chart HTML to a file at the given path.", "path : str"]),
    (TarnDFrame.groupby, "(self, /, keys)", ["Groups rows by one or more columns for aggregation."]),
    (TarnDFrame.join, "(self, /, other, on, how='inner')",
     ["Relational join with another TarnDFrame on one or more keys."]),
    (TarnDFrameGroupBy.agg, "(self, /, spec)", ["Per-column aggregation spec."]),
    (Table.join, "(self, /, other, on, how='inner')", ["Relational join on a key column."]),
    (Dataset.from_list, "(values, labels=None)", ["Creates a Dataset from a Python list of float values.",
                                                  "values : list[float] List of numeric values."]),
    (LiveStream.push, "(self, /, x, y)", ["Appends one (x, y) sample", "x : float X value. y : float Y value."]),
    (tarnwick.ml_pca, "(**request)",
     ["PCA — Principal Component Analysis via truncated SVD.",
      "x : list[list[float]] Training rows, all of one length (also read as `x_train`)",
      "n_components : int Components kept",
      "Returns ------- The answer as the JSON text of an object with these keys",
      "explained_variance_ratio : list[float] Share of the variance of each component."]),
    (tarnwick.ml_kmeans_fit_predict, "(**request)", ["k : int, default 3 Number of clusters."]),
]


@pytest.mark.parametrize("obj,signature,texts", SAMPLES, ids=[s[0].__qualname__ for s in SAMPLES])
def test_help_shows_the_record_under_the_unchanged_signature(obj, signature, texts):
    assert str(inspect.signature(obj)) == signature
    page = shown(obj)
    assert f"{obj.__name__}{signature}" in page
    for text in texts:
        assert text in page, text


def python_object(record):
    """The callable a record documents, or None where the module has none."""
    owner, _, name = record["name"].rpartition(".")
    classes = {"TarnDFrame": TarnDFrame, "Table": Table, "TarnDFrameGroupBy": TarnDFrameGroupBy,
               "LiveStream": LiveStream}
    if owner:
        return getattr(classes.get(owner), name, None) if owner in classes else None
    if isinstance(getattr(tarnwick, name, None), type):
        return getattr(tarnwick, name)  # a class, whatever its category
    if record["category"] == "chart_method":
        return getattr(Chart, name, None)
    if record["category"] == "data":
        return getattr(Dataset, name, None)
    return getattr(tarnwick, name, None) or getattr(tarnwick, "_" + name, None)


# The classes keep their constructor's signature alone.
DOCUMENTED = [(r, python_object(r)) for r in RECORDS
              if callable(python_object(r)) and not isinstance(python_object(r), type)]


def test_the_records_reach_every_kind_of_callable():
    kinds = {type(obj).__name__ for _, obj in DOCUMENTED}
    assert kinds == {"method_descriptor", "builtin_function_or_method"}
    assert len({r["category"] for r, _ in DOCUMENTED}) >= 6


@pytest.mark.parametrize("record,obj", DOCUMENTED, ids=[r["name"] for r, _ in DOCUMENTED])
def test_every_callable_with_a_record_shows_its_summary_and_parameters(record, obj):
    doc = obj.__doc__
    assert doc is not None and " ".join(doc.split()).startswith(" ".join(record["en"].split()))
    for p in record["params"]:
        assert f"\n{p['name']} : {p['ty']}\n" in doc + "\n", p["name"]
    assert all(len(line) <= 72 or " " not in line.strip() for line in doc.splitlines())


# The classes and their properties with a record: the class's text follows
# its constructor's signature, a property's is its record's.
CLASSES_AND_PROPERTIES = [(r, python_object(r)) for r in RECORDS
                          if isinstance(python_object(r), type) or inspect.isgetsetdescriptor(python_object(r))]


def test_every_class_and_property_with_a_record_shows_its_summary():
    names = {r["name"] for r, _ in CLASSES_AND_PROPERTIES}
    assert {"Table", "TarnDFrame", "DFrameBuilder", "LiveStream", "TarnDFrame.shape", "TarnDFrame.size",
            "TarnDFrame.ndim", "TarnDFrame.empty"} <= names
    for record, obj in CLASSES_AND_PROPERTIES:
        doc = obj.__doc__
        assert doc is not None and " ".join(doc.split()).startswith(" ".join(record["en"].split())), record["name"]
        for p in record["params"]:
            assert f"\n{p['name']} : {p['ty']}\n" in doc + "\n", (record["name"], p["name"])
    assert str(inspect.signature(LiveStream)) == ("(kind='line', title='', max_points=500, color_hex=6516474, "
                                                  "width=900, height=420)")
    assert str(inspect.signature(TarnDFrame)) == "(columns)"


def test_a_method_without_a_record_keeps_its_signature_alone():
    assert Chart.compare.__doc__ is None
    assert str(inspect.signature(Chart.compare)) == "(self, /, others, metric=None, arrows=None, scale=None, scale_to=None)"


# ---- the machine-learning entries as functions of the module ------------------------

def test_an_entry_answers_as_the_fast_call_and_the_request_text(capfd):
    x = np.round(np.random.default_rng(3).normal(size=(30, 4)), 3)
    assert tarnwick.ml_pca(x=x, n_components=2) == tarnwick._tarn_call_fast("ml_pca", x=x, n_components=2)
    # "name" and "title" are request keys like any other.
    score = tarnwick.ml_metric_score(name="mean_squared_error", y_true=[1.0, 2.0], y_pred=[1.0, 4.0], title="t")
    assert score == tarnwick._tarn_call("ml_metric_score", json.dumps(
        {"name": "mean_squared_error", "y_true": [1.0, 2.0], "y_pred": [1.0, 4.0]})) == '{"value":2}'
    assert json.loads(tarnwick.ml_kmeans_fit_predict()) == {"labels": [], "inertia": 0.0}
    assert capfd.readouterr() == ("", "")


def test_entries_are_found_by_their_exact_names_and_stay_out_of_dir():
    assert tarnwick.ml_pca is tarnwick.ml_pca and repr(tarnwick.ml_pca) == "<built-in function ml_pca>"
    assert tarnwick.ml_pca.__module__ == "tarnwick"
    assert not any(n.startswith("ml_") for n in dir(tarnwick))
    for missing in ("ml_nothing", "mlPCA", "build_bar", "ml_"):
        with pytest.raises(AttributeError, match=f"module 'tarnwick' has no attribute '{missing}'"):
            getattr(tarnwick, missing)
    with pytest.raises(TypeError, match=r"ml_pca\(\) takes its request keys by name only"):
        tarnwick.ml_pca([[1.0]])
    with pytest.raises(TypeError, match="argument 'title'"):
        tarnwick.ml_pca(title=5)
