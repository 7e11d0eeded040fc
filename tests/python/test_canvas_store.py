"""The named canvas store, each scenario in a process of its own with its own
home directory: saving and loading by name, the index, names that would lead
out of the store, damaged and oversized files, places that cannot be written,
a save killed half way and saves of several processes at once."""
import json
import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest
from scenario import RAISES

PRELUDE = """
import json, os, sys
import tarnwick
from tarnwick import Canvas

def sample(n=0):
    cv = Canvas(640, 480, "#ffffff")
    cv.circle(10 + n, 20, 5, name="dot")
    cv.text("t\\u00e9", 1, 2, name="t")
    cv.slot("s", 1, 2, 3, 4)
    return cv

def parsed(cv):
    return json.loads(cv.to_json())
""" + RAISES


def run(tmp_path, code, home=True, profile=None, cwd=None, timeout=120):
    """Runs `code` (after the prelude) in a new interpreter with HOME set to
    `tmp_path` (another path given as `home`, or unset for False) and
    USERPROFILE as given; returns its standard output."""
    env = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE")}
    if home:
        env["HOME"] = str(tmp_path if home is True else home)
    if profile is not None:
        env["USERPROFILE"] = profile
    script = tmp_path / "scenario.py"
    script.write_text(PRELUDE + textwrap.dedent(code), encoding="utf-8")
    done = subprocess.run([sys.executable, str(script)], env=env, cwd=cwd or tmp_path, capture_output=True, text=True,
                          timeout=timeout)
    assert done.returncode == 0, done.stderr
    return done.stdout


def store(tmp_path):
    return tmp_path / ".tarnwick" / "canvas"


def test_store_folder_from_the_environment(tmp_path):
    assert run(tmp_path, "print(tarnwick.canvas_default_dir())").strip() == str(store(tmp_path))
    out = run(tmp_path, "print(tarnwick.canvas_default_dir())", profile=str(tmp_path / "profile"))
    assert out.strip() == str(tmp_path / "profile" / ".tarnwick" / "canvas")
    assert run(tmp_path, "print(tarnwick.canvas_default_dir())", home=False).strip() == "./.tarnwick/canvas"
    assert not (tmp_path / ".tarnwick").exists()  # looking the folder up creates nothing


def test_save_load_and_index(tmp_path):
    orjson = pytest.importorskip("orjson")
    out = run(tmp_path, """
        print(raises(KeyError, lambda: tarnwick.canvas_load_named("q3")))
        path = tarnwick.canvas_save_named(sample(), "q3")
        print(path)
        assert parsed(tarnwick.canvas_load_named("q3")) == parsed(sample())
        tarnwick.canvas_save_named(sample(1), "q3")
        assert parsed(tarnwick.canvas_load_named("q3")) == parsed(sample(1))
        for name in ("team/q3", "with spaces", "\\u00e9t\\u00e9"):
            tarnwick.canvas_save_named(sample(), name)
            assert parsed(tarnwick.canvas_load_named(name)) == parsed(sample())
    """)
    missing, path = out.splitlines()[:2]
    assert missing == "\"no saved canvas named 'q3'\""
    assert path == str(store(tmp_path) / "q3.json")
    text = (store(tmp_path) / "index.json").read_text(encoding="utf-8")
    index = json.loads(text)
    assert index == orjson.loads(text)
    assert index["version"] == 1
    assert sorted(index["canvases"]) == ["q3", "team/q3", "with spaces", "\u00e9t\u00e9"]
    entry = index["canvases"]["team/q3"]
    assert entry["path"] == str(store(tmp_path) / "team" / "q3.json")
    assert abs(entry["updated_at"] - time.time()) < 600
    state = (store(tmp_path) / "q3.json").read_text(encoding="utf-8")
    assert json.loads(state) == orjson.loads(state)


def test_names_that_lead_out_of_the_store_write_nothing(tmp_path):
    outside = tmp_path / "outside"
    outside.mkdir()
    (store(tmp_path)).mkdir(parents=True)
    os.symlink(outside, store(tmp_path) / "away")
    os.symlink(outside / "target.json", store(tmp_path) / "leak.json")
    (outside / "target.json").write_text("{}")
    out = run(tmp_path, """
        for name in ("/etc/x", "../x", "a/../../x", "index", "a\\0b", "away/x", "leak"):
            print(raises(ValueError, lambda: tarnwick.canvas_save_named(sample(), name)))
    """)
    messages = out.splitlines()
    assert len(messages) == 7
    assert all(m.startswith("invalid canvas name '") for m in messages), messages
    assert sorted(os.listdir(store(tmp_path))) == ["away", "leak.json"]
    assert os.listdir(outside) == ["target.json"] and (outside / "target.json").read_text() == "{}"


def test_names_without_a_file_of_their_own_are_refused(tmp_path):
    # Each would write a hidden ".json" or name a folder: refused by save and
    # load alike, before the store is touched.
    names = ["", ".", "...", " ", " . ", "sub/", "sub/.", "a//b"]
    out = run(tmp_path, f"""
        for name in {names!r}:
            print(raises(ValueError, lambda: tarnwick.canvas_save_named(sample(), name)))
            print(raises(ValueError, lambda: tarnwick.canvas_load_named(name)))
        tarnwick.canvas_save_named(sample(), ". a")
        print(parsed(tarnwick.canvas_load_named(". a")) == parsed(sample()))
    """)
    lines = out.splitlines()
    want = []
    for name in names:
        why = "it is empty" if name == "" else "it has an empty part" if "//" in name or name.endswith("/") else \
            "it is only dots and spaces"
        want += [f"invalid canvas name '{name}': {why}"] * 2
    assert lines == want + ["True"]
    files = os.listdir(store(tmp_path))
    assert ". a.json" in files and ".json" not in files and not os.path.exists(store(tmp_path) / "sub")


def test_damaged_indexes_are_reported_and_never_overwritten(tmp_path):
    folder = store(tmp_path)
    folder.mkdir(parents=True)
    index = folder / "index.json"
    cases = [("", "EOF while parsing a value at line 1 column 0"), ("{}", "missing field `version`"),
             ('{"version": 1, "canvases": {"a": {"path": 5}}}', "invalid type: integer `5`, expected a string"),
             ("{\"version\": 1, \"canvases\": {}} x", "trailing characters")]
    for text, reason in cases:
        index.write_text(text, encoding="utf-8")
        out = run(tmp_path, """
            print(raises(ValueError, lambda: tarnwick.canvas_load_named("a")))
            print(raises(ValueError, lambda: tarnwick.canvas_save_named(sample(), "a")))
        """)
        for line in out.splitlines():
            assert line.startswith(f"canvas index at '{index}' is corrupted: ") and reason in line, line
        assert index.read_text(encoding="utf-8") == text
    index.write_text('{"version": 7, "note": "kept?", "canvases": {}}', encoding="utf-8")
    run(tmp_path, "tarnwick.canvas_save_named(sample(), 'a')")
    assert json.loads(index.read_text())["version"] == 7


def test_oversized_and_missing_files(tmp_path):
    folder = store(tmp_path)
    folder.mkdir(parents=True)
    run(tmp_path, "tarnwick.canvas_save_named(sample(), 'gone')")
    (folder / "gone.json").unlink()
    with open(folder / "index.json", "r+b") as f:
        text = f.read()
    out = run(tmp_path, "print(raises(OSError, lambda: tarnwick.canvas_load_named('gone')))")
    assert "cannot read '" in out and "No such file or directory" in out
    with open(folder / "index.json", "ab") as f:
        f.truncate(64 * 2 ** 20 + 1)  # sparse
    out = run(tmp_path, "print(raises(OSError, lambda: tarnwick.canvas_load_named('gone')))")
    assert out.startswith("cannot read canvas index at '") and "larger than the limit of 64 MiB" in out
    (folder / "index.json").write_bytes(text)


def test_places_that_cannot_be_written(tmp_path):
    # A home that is a regular file: nothing below it can be made.
    (tmp_path / "file").write_text("x")
    out = run(tmp_path, "print(raises(OSError, lambda: tarnwick.canvas_save_named(sample(), 'a')))",
              home=tmp_path / "file")
    assert "Not a directory" in out
    # A name whose folder would be a regular file of the store.
    folder = store(tmp_path)
    folder.mkdir(parents=True)
    (folder / "flat").write_text("x")
    out = run(tmp_path, "print(raises(OSError, lambda: tarnwick.canvas_save_named(sample(), 'flat/q')))")
    assert "cannot create directory for '" in out and "Not a directory" in out
    assert not (folder / "index.json").exists()


def test_a_save_killed_half_way_leaves_files_that_load(tmp_path):
    run(tmp_path, "tarnwick.canvas_save_named(sample(), 'big')")
    folder = store(tmp_path)
    # A state of a hundred megabytes, saved over and over until the process
    # is killed while a temporary file is being written.
    script = tmp_path / "slow_save.py"
    script.write_text(PRELUDE + textwrap.dedent("""
        cv = sample()
        cv.path("M" + "0" * (100 * 2 ** 20))
        print("ready", flush=True)
        while True:
            tarnwick.canvas_save_named(cv, "big")
    """), encoding="utf-8")
    env = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE")}
    env["HOME"] = str(tmp_path)
    proc = subprocess.Popen([sys.executable, str(script)], env=env, stdout=subprocess.PIPE, text=True)
    try:
        assert proc.stdout.readline().strip() == "ready"
        deadline = time.time() + 60
        while time.time() < deadline and not any(n.startswith(".big.json.tmp-") for n in os.listdir(folder)):
            time.sleep(0.002)
        assert any(n.startswith(".big.json.tmp-") for n in os.listdir(folder)), "no save seen in progress"
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
    # The state file is one whole version or the other, and the index reads.
    run(tmp_path, """
        cv = tarnwick.canvas_load_named('big')
        assert len(parsed(cv)["elements"]) in (2, 3)
        assert json.loads(open(tarnwick.canvas_default_dir() + "/index.json").read())["canvases"]["big"]
    """)
    for leftover in folder.glob(".big.json.tmp-*"):
        leftover.unlink()


def test_saves_of_several_processes_keep_every_entry(tmp_path):
    script = tmp_path / "saver.py"
    script.write_text(PRELUDE + textwrap.dedent("""
        for k in range(8):
            tarnwick.canvas_save_named(sample(), sys.argv[1] + str(k))
    """), encoding="utf-8")
    env = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE")}
    env["HOME"] = str(tmp_path)
    procs = [subprocess.Popen([sys.executable, str(script), f"p{p}_"], env=env) for p in range(4)]
    assert [p.wait(timeout=120) for p in procs] == [0, 0, 0, 0]
    index = json.loads((store(tmp_path) / "index.json").read_text())
    assert len(index["canvases"]) == 32
