"""Pages made through the C interface (reached with ctypes on the module): an
SVG of the caller's own wrapped and saved by the HTML exporter, with s.css and
s.js beside it, and the fast exporter's bar page."""
import ctypes

import tarnwick

FRUIT = [b"apples", b"pears", b"plums", b"cherries", b"figs", b"quinces"]
SALES = [42.0, 17.0, 29.0, 55.0, 8.0, 23.0]


def library():
    lib = ctypes.CDLL(tarnwick.__file__)
    p = ctypes.c_void_p
    strs, dbls = ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_double)
    for name, res, args in [
        ("tarn_html_export_create", p, [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint8]),
        ("tarn_html_export_set_svg", None, [p, ctypes.c_char_p]),
        ("tarn_html_export_set_data", None, [p, strs, dbls, ctypes.c_size_t]),
        ("tarn_html_export_save", ctypes.c_bool, [p, ctypes.c_char_p]),
        ("tarn_html_export_free", None, [p]),
        ("tarn_fast_export_create", p, [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p]),
        ("tarn_fast_build_html", p, [p, strs, dbls, ctypes.c_size_t]),
        ("tarn_fast_export_destroy", None, [p]),
        ("tarn_free_html", None, [p]),
    ]:
        fn = getattr(lib, name)
        fn.restype, fn.argtypes = res, args
    return lib


def bar_svg():
    top = max(SALES)
    bars = "".join(
        f'<rect data-index="{i}" x="{40 + i * 150}" y="{560 - v / top * 500:.1f}" width="110" '
        f'height="{v / top * 500:.1f}" fill="#636efa"/>' for i, v in enumerate(SALES))
    return f'<svg viewBox="0 0 960 600" xmlns="http://www.w3.org/2000/svg">{bars}</svg>'


def save_examples(out):
    lib = library()
    n = len(FRUIT)
    labels = (ctypes.c_char_p * n)(*FRUIT)
    values = (ctypes.c_double * n)(*SALES)
    paths = []

    folder = out / "c_export"
    folder.mkdir(parents=True, exist_ok=True)
    exporter = lib.tarn_html_export_create(960, 600, b"Fruit sales (HTML exporter)", 0)
    try:
        lib.tarn_html_export_set_svg(exporter, bar_svg().encode())
        lib.tarn_html_export_set_data(exporter, labels, values, n)
        page = folder / "page.html"
        if not lib.tarn_html_export_save(exporter, str(page).encode()):
            raise OSError(f"the HTML exporter could not save {page}")
        paths.append(page)
    finally:
        lib.tarn_html_export_free(exporter)

    fast = lib.tarn_fast_export_create(1200, 600, b"Fruit sales (fast exporter)")
    try:
        text = lib.tarn_fast_build_html(fast, labels, values, n)
        try:
            page = out / "c_fast_export.html"
            page.write_bytes(ctypes.string_at(text))
            paths.append(page)
        finally:
            lib.tarn_free_html(text)
    finally:
        lib.tarn_fast_export_destroy(fast)
    return paths
