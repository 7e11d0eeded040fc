"""The C interface reached through ctypes on the extension module itself."""
import ctypes
import os
import stat
import subprocess
import sys
from pathlib import Path

import pytest

import tarnwick

ROOT = Path(__file__).resolve().parents[2]
HEADER = ROOT / "include" / "tarnwick.h"

VALID_STATE = (
    b'{"labels":["a"],"values":[1.5],"title":"t","hover_data":[{"k":"v"}],"tooltip_bg_color":[0,0,0,255],'
    b'"tooltip_text_color":[255,255,255,255],"orientation":false,"sort_mode":-1,"current_chart_kind":2,'
    b'"is_3d_mode":false,"zoom":1,"filter_threshold":0,"visible_elements":[true],"limit_value":10,"images_base64":[]}'
)


def load():
    lib = ctypes.CDLL(tarnwick.__file__)
    p, u8p, u32p = ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint32)
    strs, dbls = ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_double)
    signatures = {
        "tarn_free_html": (None, [p]),
        "tarn_create_fast_chart": (p, [ctypes.c_int32, ctypes.c_char_p, strs, dbls, ctypes.c_uint32]),
        "tarn_fast_export_create": (p, [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p]),
        "tarn_fast_build_html": (p, [p, strs, dbls, ctypes.c_size_t]),
        "tarn_fast_export_destroy": (None, [p]),
        "tarn_html_export_create": (p, [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint8]),
        "tarn_html_export_set_svg": (None, [p, ctypes.c_char_p]),
        "tarn_html_export_set_data": (None, [p, strs, dbls, ctypes.c_size_t]),
        "tarn_html_export_set_state_json": (ctypes.c_bool, [p, ctypes.c_char_p]),
        "tarn_html_export_build": (p, [p]),
        "tarn_html_export_save": (ctypes.c_bool, [p, ctypes.c_char_p]),
        "tarn_html_export_free": (None, [p]),
        "tarn_state_storage_create": (p, []),
        "tarn_state_storage_save": (ctypes.c_bool, [p, ctypes.c_char_p, ctypes.c_char_p]),
        "tarn_state_storage_load": (p, [p, ctypes.c_char_p]),
        "tarn_state_storage_free": (None, [p]),
        "tarn_register_plot_3d_group": (ctypes.c_bool, [ctypes.c_char_p, u8p, ctypes.c_uint32]),
        "tarn_get_plot_3d_group_types": (u8p, [ctypes.c_char_p, u32p]),
        "tarn_free_group_types": (None, [u8p]),
    }
    for name, (res, args) in signatures.items():
        fn = getattr(lib, name)
        fn.restype, fn.argtypes = res, args
    return lib


LIB = load()


def take_text(ptr):
    """The library's text as bytes, released."""
    if not ptr:
        return None
    try:
        return ctypes.string_at(ptr)
    finally:
        LIB.tarn_free_html(ptr)


def texts(items):
    return (ctypes.c_char_p * len(items))(*items)


def numbers(items):
    return (ctypes.c_double * len(items))(*items)


def test_module_exports_exactly_the_header_names():
    checker = ROOT / "tests" / "source" / "check_exports.py"
    run = subprocess.run([sys.executable, str(checker), str(HEADER), tarnwick.__file__, "--module"],
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stdout


def test_fast_chart_and_invalid_utf8():
    svg = take_text(LIB.tarn_create_fast_chart(0, b"T\xff<", texts([b"a", None, b"c"]), numbers([2, 7, 5]), 3))
    assert b">T\xef\xbf\xbd&lt;</text>" in svg
    assert b'class="label" text-anchor="end">5.6</text>' in svg
    assert LIB.tarn_create_fast_chart(0, None, texts([b"a"]), numbers([1]), 1) is None


def test_fast_exporter_worked_example():
    e = LIB.tarn_fast_export_create(10, 10, b"T")
    try:
        page = take_text(LIB.tarn_fast_build_html(e, texts([b"a", b"b", b"c"]), numbers([1, 2, 4]), 3))
        assert b'<rect x="800" y="50" width="400" height="500" fill="#dca0dc"/>' in page
        assert take_text(LIB.tarn_fast_build_html(e, texts([b"a"]), numbers([1]), 0)) == b""
        assert LIB.tarn_fast_build_html(None, texts([b"a"]), numbers([1]), 1) is None
    finally:
        LIB.tarn_fast_export_destroy(e)


def test_html_exporter_save_and_failures(tmp_path):
    e = LIB.tarn_html_export_create(800, 600, b"<Title>", 1)
    try:
        LIB.tarn_html_export_set_svg(e, b'<svg viewBox="0 0 10 10"><rect data-index="0"/></svg>')
        LIB.tarn_html_export_set_data(e, texts([b"x</script>"]), numbers([3]), 1)
        assert LIB.tarn_html_export_set_state_json(e, VALID_STATE)
        assert not LIB.tarn_html_export_set_state_json(e, VALID_STATE[:-1])
        page = take_text(LIB.tarn_html_export_build(e))
        assert b"<title>&lt;Title&gt;</title>" in page
        assert b'"labels":["x\\u003c/script>"]' in page

        out = tmp_path / "out"
        out.mkdir()
        assert LIB.tarn_html_export_save(e, str(out / "page.html").encode())
        assert (out / "page.html").read_bytes() == page
        css = (out / "s.css").read_text()
        assert page.decode().count("<style>" + css + "</style>") == 1
        assert "<script>" + (out / "s.js").read_text() + "</script>" in page.decode()

        blocker = tmp_path / "file"
        blocker.write_text("x")
        for bad in [tmp_path / "missing" / "p.html", blocker / "p.html"]:
            assert not LIB.tarn_html_export_save(e, str(bad).encode())
            assert not (bad.parent / "s.css").exists()
        directory = tmp_path / "dir"
        directory.mkdir()
        assert not LIB.tarn_html_export_save(e, str(directory).encode())
        assert (tmp_path / "s.css").exists() and (tmp_path / "s.js").exists()
        # A FIFO without a reader at the page's place is refused, not waited on.
        fifo = directory / "page.html"
        os.mkfifo(fifo)
        assert not LIB.tarn_html_export_save(e, str(fifo).encode())
        assert stat.S_ISFIFO(os.lstat(fifo).st_mode)
    finally:
        LIB.tarn_html_export_free(e)


@pytest.mark.parametrize(
    "text",
    [
        VALID_STATE[:50],
        b"[" * 200_000,
        VALID_STATE.replace(b'"zoom":1', b'"zoom":1,"zoom":1'),
        VALID_STATE.replace(b'"limit_value":10', b'"limit_value":18446744073709551616'),
        VALID_STATE.replace(b'"images_base64":[]', b'"images_base64":["' + b"A" * 100_000_000 + b'"],"x":['),
    ],
    ids=["truncated", "deep", "duplicate", "out-of-range", "100MB"],
)
def test_storage_refuses_bad_states(text):
    s = LIB.tarn_state_storage_create()
    try:
        assert LIB.tarn_state_storage_save(s, b"k", VALID_STATE)
        assert not LIB.tarn_state_storage_save(s, b"k", text)
        assert take_text(LIB.tarn_state_storage_load(s, b"k")) == (
            b'{"labels":["a"],"values":[1.5],"hover_data":{"0":{"k":"v"}}}'
        )
        assert LIB.tarn_state_storage_load(s, b"never") is None
    finally:
        LIB.tarn_state_storage_free(s)


def test_3d_groups_through_ctypes():
    ids = (ctypes.c_uint8 * 3)(3, 1, 3)
    assert LIB.tarn_register_plot_3d_group(b"ctypes-group", ids, 3)
    count = ctypes.c_uint32(99)
    got = LIB.tarn_get_plot_3d_group_types(b"ctypes-group", ctypes.byref(count))
    assert count.value == 3 and [got[i] for i in range(3)] == [3, 1, 3]
    LIB.tarn_free_group_types(got)
    assert not LIB.tarn_get_plot_3d_group_types(b"no such group", ctypes.byref(count)) and count.value == 0


FORK_SCRIPT = r"""
import ctypes, os, sys, time
import tarnwick
lib = ctypes.CDLL(tarnwick.__file__)
lib.tarn_fast_export_create.restype = ctypes.c_void_p
lib.tarn_fast_build_html.restype = ctypes.c_void_p
lib.tarn_fast_build_html.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
lib.tarn_free_html.argtypes = [ctypes.c_void_p]
n = 60_000
labels = (ctypes.c_char_p * n)(*[b"b%d" % i for i in range(n)])
values = (ctypes.c_double * n)(*[float(i % 997) - 3.0 for i in range(n)])
e = lib.tarn_fast_export_create(0, 0, b"fork")

def page():
    p = lib.tarn_fast_build_html(e, labels, values, n)
    try:
        return ctypes.string_at(p)
    finally:
        lib.tarn_free_html(p)

parent = page()  # 60,000 values: the parallel extent kernel ran on the pool
pid = os.fork()
if pid == 0:
    os._exit(0 if page() == parent else 3)
deadline = time.monotonic() + 120
while True:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    if time.monotonic() > deadline:
        os.kill(pid, 9)
        print("child hung")
        sys.exit(5)
    time.sleep(0.01)
sys.exit(os.waitstatus_to_exitcode(status))
"""


def test_forked_child_builds_a_large_page():
    run = subprocess.run([sys.executable, "-c", FORK_SCRIPT], capture_output=True, text=True, timeout=180)
    assert run.returncode == 0, run.stdout + run.stderr
