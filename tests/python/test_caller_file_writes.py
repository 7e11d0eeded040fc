"""Writes to a caller's path are whole or not at all: every writer puts a new
file in the place of the one its path leads to, so readers and other writers
never meet a part of a page, a write that cannot finish leaves the old file,
a linked path updates the file it leads to, and a path holding a NUL byte is
refused alike by every writer and store. Beside them, the stores under an
empty or relative HOME keep to the rule of a home that is not set."""
import os
import stat
import subprocess
import sys
import textwrap

import pytest
from test_store_files import CHART_WRITERS, PRELUDE, environment, plant_working_folder, run, snapshot

import tarnwick

PAGE = "<html><head></head><body><svg viewBox='0 0 10 10'><rect width='4' height='4'/></svg></body></html>"

# (name, call of `path`); `chart`, `frame` and `canvas` are made by WRITERS_SETUP.
WRITERS = CHART_WRITERS + [
    ("TarnDFrame.to_csv", "frame.to_csv(path)"),
    ("Canvas.save", "canvas.save(path)"),
]
# The PNG exporter is stood in for: it hands back bytes of a size the test
# chooses, as the real one does without a target. The Python converter is
# asked for by name, so that the stand-in is reached.
WRITERS_SETUP = f"""
import os, sys, types
os.environ["TARNWICK_PNG_CONVERTER"] = "cairosvg"
fake = types.ModuleType("cairosvg")
fake.svg2png = lambda svg, scale: b"\\x89PNG" + b"p" * 20000
sys.modules["cairosvg"] = fake
chart = tarnwick.Chart({PAGE.replace("</svg>", "<rect width='1' height='1'/>" * 1000 + "</svg>")!r})
frame = tarnwick.TarnDFrame({{"x": [float(i) for i in range(4000)]}})
canvas = tarnwick.Canvas(10, 10)
for i in range(300):
    canvas.circle(i, i, 3)
"""


def writer_params():
    return pytest.mark.parametrize("call", [row[1] for row in WRITERS], ids=[row[0] for row in WRITERS])


@pytest.fixture
def writers(monkeypatch):
    scope = {"tarnwick": tarnwick}
    monkeypatch.setitem(sys.modules, "cairosvg", None)  # put back after the test
    monkeypatch.setenv("TARNWICK_PNG_CONVERTER", "cairosvg")
    exec(WRITERS_SETUP, scope)
    return scope


NUL_CALLS = [row[1] for row in WRITERS] + ["tarnwick._alias_save(path)", "tarnwick._alias_load(path)"]


@pytest.mark.parametrize("call", NUL_CALLS)
def test_a_path_with_a_nul_byte_is_refused_alike_by_every_writer_and_store(tmp_path, writers, call):
    writers["path"] = str(tmp_path / "a\0b")
    with pytest.raises(ValueError) as refused:
        eval(call, writers)
    assert str(refused.value) == "path contains a NUL byte"
    assert list(tmp_path.iterdir()) == []


@writer_params()
def test_a_linked_path_updates_the_file_it_leads_to_and_keeps_its_mode(tmp_path, writers, call):
    target = tmp_path / "real" / "target"
    target.parent.mkdir()
    target.write_text("old")
    os.chmod(target, 0o640)
    link = tmp_path / "link"
    link.symlink_to(os.path.join("real", "target"))
    writers["path"] = str(link)
    eval(call, writers)
    assert link.is_symlink() and os.readlink(link) == os.path.join("real", "target")
    assert target.read_bytes() not in (b"old", b"")
    assert stat.S_IMODE(os.stat(target).st_mode) == 0o640
    assert sorted(os.listdir(target.parent)) == ["target"] and sorted(os.listdir(tmp_path)) == ["link", "real"]


@writer_params()
def test_a_save_removes_the_temporaries_of_dead_writers_of_its_file_only(tmp_path, writers, call):
    ended = subprocess.Popen([sys.executable, "-c", "pass"])
    ended.wait()
    sleeping = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(60)"])
    try:
        dead, planted = ended.pid, [f".target.tmp-{pid}-0-1" for pid in (sleeping.pid, os.getpid())]
        for name in [f".target.tmp-{dead}-3-77", f".other.tmp-{dead}-0-1", *planted]:
            (tmp_path / name).write_text("half a page")
        writers["path"] = str(tmp_path / "target")
        eval(call, writers)
    finally:
        sleeping.kill()
        sleeping.wait()
    assert sorted(os.listdir(tmp_path)) == sorted([f".other.tmp-{dead}-0-1", *planted, "target"])


# A full disk, as a limit on the size of any file the process writes (the
# signal that limit sends is ignored, so the write fails with EFBIG).
FULL_DISK = """
import resource, signal
signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
try:
    {call}
    print("written")
except OSError as e:
    print(type(e).__name__, e)
"""


@writer_params()
def test_a_write_that_cannot_finish_leaves_the_old_file_and_no_temporary(tmp_path, call):
    target = tmp_path / "out" / "target"
    target.parent.mkdir()
    target.write_text("the old file")
    code = WRITERS_SETUP + f"path = {str(target)!r}\n" + FULL_DISK.format(call=call)
    out, _ = run(tmp_path, code)
    # A canvas names its file in its own form.
    expected = (f"OSError cannot write '{target}': File too large" if call.startswith("canvas")
                else "OSError File too large (os error 27)")
    assert out.splitlines()[-1] == expected
    assert target.read_text() == "the old file"
    assert os.listdir(target.parent) == ["target"]


def test_export_png_reports_the_systems_error_for_its_file(tmp_path, writers):
    (tmp_path / "plain").write_text("x")
    cases = [
        (tmp_path / "missing" / "a.png", 2, "No such file or directory (os error 2)"),
        (tmp_path / "plain" / "a.png", 20, "Not a directory (os error 20)"),
        (tmp_path, 21, "Is a directory (os error 21)"),
        (tmp_path / ("n" * 300), 36, "File name too long (os error 36)"),
    ]
    for path, number, text in cases:
        with pytest.raises(OSError) as failed:
            writers["chart"].export_png(str(path))
        assert (failed.value.errno, str(failed.value)) == (number, text)
    loop = tmp_path / "loop"
    loop.symlink_to(loop)
    with pytest.raises(OSError) as failed:
        writers["chart"].export_png(str(loop))
    assert failed.value.errno == 40 and str(failed.value) == "Too many levels of symbolic links (os error 40)"
    assert sorted(os.listdir(tmp_path)) == ["loop", "plain"]


def test_export_png_writes_the_real_exporters_picture(tmp_path):
    pytest.importorskip("cairosvg")
    path = tmp_path / "chart.png"
    tarnwick.Chart(PAGE).export_png(str(path), 1.0)
    assert path.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
    assert os.listdir(tmp_path) == ["chart.png"]


# Every save returned, from two processes and eight threads, and every read
# meanwhile: one whole page each time. scripts/caller_file_race.py runs the
# same race for as long as asked.
@pytest.mark.parametrize("writer", ["Chart.save", "TarnDFrame.to_csv", "Canvas.save"])
def test_saves_from_processes_and_threads_at_once_leave_one_whole_page(tmp_path, writer):
    script = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "caller_file_race.py")
    done = subprocess.run([sys.executable, script, "--seconds", "1.5", "--processes", "2", "--threads", "4",
                           "--writer", writer], env=environment(tmp_path), capture_output=True, text=True,
                          timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr
    assert "FAILED" not in done.stdout and " 0 not one whole page" in done.stdout


# An empty or relative HOME (or USERPROFILE) would put the stores in the
# working folder: it counts as no home, so a .tarnwick folder that another
# user made there (with a planted model, alias file and dashboard) is refused
# as it is without a home, and nothing in it is read or written.
HOMES = [
    {"HOME": ""}, {"HOME": "rel"}, {"HOME": "."},
    {"HOME": None, "USERPROFILE": ""}, {"HOME": None, "USERPROFILE": "rel"}, {"HOME": None, "USERPROFILE": "."},
    {"HOME": "", "USERPROFILE": "."},
]
STORE_CALLS = """
print(save_model('m')['error'])
print(load_model('evil')['error'])
print(raises(OSError, lambda: tarnwick.canvas_load_named('report')))
print(raises(OSError, lambda: tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'report')))
print(raises(OSError, tarnwick._alias_load))
print(raises(OSError, tarnwick._alias_save))
print(tarnwick._alias_resolve('bar'))
"""


@pytest.mark.skipif(os.geteuid() != 0, reason="needs root to give a folder away")
@pytest.mark.parametrize("home", HOMES, ids=[",".join(f"{k}={v}" for k, v in h.items()) for h in HOMES])
def test_an_empty_or_relative_home_keeps_to_the_rule_of_no_home(tmp_path, home):
    shared = tmp_path / "shared"
    shared.mkdir()
    os.chmod(shared, 0o1777)
    plant_working_folder(shared, "another user's")
    registry = shared / ".tarnwick" / "registry"
    registry.mkdir()
    (registry / "index.json").write_text('{"entries": {"evil": [{"name": "evil", "version": 1, "kind": "x", '
                                         '"created_ms": 0, "metrics": {}, "params": {}, "payload": "PLANTED", '
                                         '"tags": []}]}}')
    os.chown(registry, 65534, 65534)
    (shared / "rel").mkdir()  # a relative home that exists
    before = snapshot(shared)
    out, _ = run(tmp_path, STORE_CALLS, env={**home, "TMPDIR": str(shared)}, cwd=shared)
    why = "it belongs to user 65534"
    registry_refused = (f"refusing the model registry folder '{shared / '.tarnwick'}': {why}; "
                        "set HOME or TARNWICK_REGISTRY_DIR to a folder of your own")
    canvas = f"refusing the canvas store folder './.tarnwick': {why}; set HOME to a folder of your own"
    alias = f"refusing the alias file folder './.tarnwick': {why}; set HOME to a folder of your own"
    assert out.splitlines() == ["ml_save_model: " + registry_refused, "ml_load_model: " + registry_refused,
                                canvas, canvas, alias, alias, "None"]
    assert snapshot(shared) == before
