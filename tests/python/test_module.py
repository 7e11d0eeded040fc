"""The module object: attributes, re-import, and the signatures of its functions."""
import importlib
import inspect
import sys

import pytest

import tarnwick

# Module functions that exist so far, in registration order.
FUNCTIONS = {
    "_tarn_call": "(name, json)",
    "_tarn_list": "()",
    "_tarn_aliases": "()",
}


def test_version():
    assert tarnwick.__version__ == "2.8.5"


def test_reimport_gives_the_same_module():
    first = sys.modules["tarnwick"]
    del sys.modules["tarnwick"]
    try:
        again = importlib.import_module("tarnwick")
    finally:
        sys.modules["tarnwick"] = first
    assert again is first
    assert again._tarn_call is first._tarn_call


def test_dir_holds_the_functions_and_no_per_chart_function():
    public = {n for n in dir(tarnwick) if not n.startswith("__")}
    assert public == set(FUNCTIONS)
    assert not any(n.startswith("build_") for n in dir(tarnwick))


def test_attributes_are_added_in_registration_order():
    names = [n for n in vars(tarnwick) if n in FUNCTIONS or n == "__version__"]
    assert names == [*FUNCTIONS, "__version__"]


@pytest.mark.parametrize("name,signature", FUNCTIONS.items())
def test_function_objects(name, signature):
    fn = getattr(tarnwick, name)
    assert type(fn).__name__ == "builtin_function_or_method"
    assert fn.__module__ == "tarnwick"
    assert fn.__self__ is tarnwick
    assert fn.__text_signature__ == signature
    assert str(inspect.signature(fn)) == signature
    assert fn.__doc__ is None


def test_sub_interpreter_import_is_refused():
    testcapi = pytest.importorskip("_testcapi")
    if not hasattr(testcapi, "run_in_subinterp"):
        pytest.skip("no sub-interpreter helper in this build")
    import os
    import tempfile

    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out.txt")
        code = (
            "try:\n"
            "    import tarnwick\n"
            "    r = 'imported'\n"
            "except ImportError as e:\n"
            "    r = 'ImportError: ' + str(e)\n"
            f"open({out!r}, 'w').write(r)\n"
        )
        testcapi.run_in_subinterp(code)
        with open(out) as f:
            result = f.read()
    assert result.startswith("ImportError")
