"""The module object: attributes, re-import, and the signatures of its functions."""
import importlib
import inspect
import sys

import pytest

import tarnwick

# Module functions that exist so far, in registration order.
# The module functions in the order they are added, with their signatures.
FUNCTIONS = {
    "theme": "(name)",
    "config": "(*, font=None, font_size=None, title_size=None, border_radius=None, opacity=None, "
    "responsive=None, animation=None, animation_duration=None, crosshair=None, zoom=None, "
    "tooltip=None, locale=None, thousands_sep=None, margin=None, export_button=None, palette=None, "
    "background=None, gridlines=None, text_auto=None, text_position=None, text_angle=None, "
    "text_font_size=None, text_font_color=None, uniform_text_min_size=None, uniform_text_mode=None, "
    "bar_corner_radius=None, despine=None, watermark_text=None, watermark_opacity=None, "
    "shadow_blur=None, shadow_color=None)",
    "_tarn_call": "(name, json)",
    "_tarn_call_fast": '(name, title="", labels=None, values=None, theme=None, **kwargs)',
    "_tarn_list": "()",
    "_tarn_aliases": "()",
    "_themes": "()",
    "_reset_theme": "()",
    "_set_global_background": "(color)",
    "_reset_global_background": "()",
    "_set_auto_display": "(enabled)",
    "_reset_config": "()",
    "_demos": "()",
    "_demo": "(chart, variant=None)",
    "_params_json": "(chart=None, variant=None)",
    "_required_params_json": "(chart=None, variant=None)",
    "_true_required_params_json": "(chart=None, variant=None)",
    "_chart_variants_json": "()",
    "_chart_themes_json": "()",
    "_scenes3d_json": "()",
    "_docs_json": "()",
    "_ml_keys_json": "()",
    "_alias_add": "(method, alias)",
    "_alias_remove": "(method, alias)",
    "_alias_reset": "()",
    "_alias_list_json": "()",
    "_alias_resolve": "(name)",
    "_alias_save": "(path=None)",
    "_alias_load": "(path=None)",
    "chart_info": "(chart)",
    "bind_colors": "(bindings)",
    "clear_color_bindings": "()",
}
# Classes that exist so far, in the order they are added (before the functions).
CLASSES = ["Chart", "Dataset", "Table", "TarnDFrame", "TarnDFrameGroupBy", "DFrameBuilder", "DatasetStats", "LiveStream",
           "App"]
# The dashboard class and its functions, added right after `Chart`.
CANVAS = {
    "Canvas": None,
    "canvas": '(width, height, bg="#0a0a0f")',
    "canvas_load": "(path)",
    "canvas_save_named": "(canvas, name)",
    "canvas_load_named": "(name)",
    "canvas_default_dir": "()",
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
    assert public == set(FUNCTIONS) | set(CLASSES) | set(CANVAS)
    assert not any(n.startswith("build_") for n in dir(tarnwick))


def test_attributes_are_added_in_registration_order():
    names = [n for n in vars(tarnwick) if n in FUNCTIONS or n in CLASSES or n in CANVAS or n == "__version__"]
    assert names == [CLASSES[0], *CANVAS, *CLASSES[1:], *FUNCTIONS, "__version__"]


# The functions without a documentation record of their own; every other one
# answers help() with its record's text.
UNDOCUMENTED = {"_tarn_call", "_tarn_call_fast", "_tarn_list", "_tarn_aliases", "_chart_themes_json", "_scenes3d_json",
                "_ml_keys_json", "_alias_add", "_alias_remove", "_alias_reset", "_alias_list_json", "_alias_resolve",
                "_alias_save", "_alias_load", "chart_info", *CANVAS}


@pytest.mark.parametrize("name,signature", [*FUNCTIONS.items(), *((n, s) for n, s in CANVAS.items() if s)])
def test_function_objects(name, signature):
    fn = getattr(tarnwick, name)
    assert type(fn).__name__ == "builtin_function_or_method"
    assert fn.__module__ == "tarnwick"
    assert fn.__self__ is tarnwick
    assert fn.__text_signature__ == signature
    # inspect writes string defaults with single quotes
    assert str(inspect.signature(fn)) == signature.replace('"', "'")
    assert (fn.__doc__ is None) == (name in UNDOCUMENTED)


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
