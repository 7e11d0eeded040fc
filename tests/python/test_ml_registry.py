"""The model registry on real files: one subprocess per scenario, since the
index is read once per process."""
import json
import os
import subprocess
import sys
import textwrap

import pytest

CORRUPTED = "ml_load_model: the model registry index at '{}' is corrupted ("
CORRUPTED_TAIL = "): 0 records read; the next save keeps the file beside it"


def run(calls, env, cwd):
    """Runs (entry, request) calls in a fresh process; the answers and standard error."""
    script = textwrap.dedent("""
        import json, resource, signal, sys, tarnwick
        for name, request in json.loads(sys.argv[1]):
            if name == "file size limit":
                # Writes past `request` bytes fail (EFBIG) instead of ending the process.
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (request, request))
                continue
            print(tarnwick._tarn_call(name, request if isinstance(request, str) else json.dumps(request)), flush=True)
    """)
    base = {k: v for k, v in os.environ.items() if k not in ("TARNWICK_REGISTRY_DIR", "USERPROFILE", "HOME", "TMPDIR")}
    proc = subprocess.run([sys.executable, "-c", script, json.dumps(calls)], env={**base, **env}, cwd=cwd,
                          capture_output=True, text=True, timeout=60)
    assert proc.returncode == 0, proc.stderr
    return [json.loads(line) for line in proc.stdout.splitlines()], proc.stderr


def record(name, version, payload="{}", **extra):
    return {"name": name, "version": version, "kind": "k", "created_ms": 5, "metrics": {}, "params": {},
            "payload": payload, "tags": [], **extra}


def test_versions_and_loads(tmp_path):
    reg = tmp_path / "reg"
    answers, err = run([
        ("ml_load_model", {"name": "m"}),
        ("ml_save_model", {"name": "m", "payload": "first"}),
        ("save_model", {"name": "m", "payload": "second", "kind": "ridge"}),
        ("ml_save_model", {"name": "m", "payload": "third"}),
        ("load_model", {"name": "m"}),
        ("ml_load_model", {"name": "m", "version": 1}),
        ("ml_load_model", {"name": "m", "version": 0}),
        ("ml_load_model", {"name": "m", "version": 2.0}),
        ("ml_load_model", {"name": "m", "version": -1}),
        ("ml_load_model", {"name": "m", "version": 2 ** 32 + 2}),
        ("ml_load_model", {"name": "m", "version": "2"}),
        ("ml_load_model", {}),
    ], {"TARNWICK_REGISTRY_DIR": str(reg)}, tmp_path)
    assert err == ""
    latest = {"found": True, "name": "m", "version": 3, "kind": "unknown", "payload": "third"}
    assert answers == [
        {"found": False},
        {"name": "m", "version": 1}, {"name": "m", "version": 2}, {"name": "m", "version": 3},
        latest,
        {"found": True, "name": "m", "version": 1, "kind": "unknown", "payload": "first"},
        {"found": False},
        latest, latest,
        {"found": True, "name": "m", "version": 2, "kind": "ridge", "payload": "second"},
        latest,
        {"found": False},
    ]
    text = (reg / "index.json").read_text()
    assert " " not in text and not text.endswith("\n")
    stored = json.loads(text)["entries"]["m"]
    assert [r["version"] for r in stored] == [1, 2, 3]
    assert list(stored[0]) == ["name", "version", "kind", "created_ms", "metrics", "params", "payload", "tags"]
    assert sorted(os.listdir(reg)) == [".index.lock", "index.json"]  # no temporary file left behind


def test_what_a_save_stores(tmp_path):
    tricky = 'he said "hi"\\\n\tend\x01'
    answers, err = run([
        ("ml_save_model", "not json"),
        ("ml_save_model", {"name": tricky, "kind": tricky, "payload": tricky, "metrics": {"r2": 3, "mse": 0.5},
                           "params": {"alpha": "1"}, "tags": ["a", "b"]}),
        ("ml_save_model", {"name": "bad", "payload": {"a": 1}, "metrics": {"a": 1, "b": "x"},
                           "params": {"a": "1", "b": 2}, "tags": ["a", 1]}),
        ("ml_load_model", {"name": tricky}),
        ("ml_load_model", {"name": "bad"}),
        ("ml_save_model", {"name": "../../x"}),
    ], {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    assert err == ""
    assert answers[0] == {"name": "model", "version": 1}
    assert answers[3] == {"found": True, "name": tricky, "version": 1, "kind": tricky, "payload": tricky}
    assert answers[4]["payload"] == "{}"
    assert answers[5] == {"name": "../../x", "version": 1}
    text = (tmp_path / "index.json").read_text()
    assert '"r2":3.0' in text and '\\u0001' in text
    entries = json.loads(text)["entries"]
    assert entries["model"][0]["kind"] == "unknown" and entries["model"][0]["payload"] == "{}"
    assert entries[tricky][0]["tags"] == ["a", "b"] and entries[tricky][0]["params"] == {"alpha": "1"}
    assert entries["bad"][0]["metrics"] == {} and entries["bad"][0]["params"] == {} and entries["bad"][0]["tags"] == []
    # A name is a key in the one file, never a path.
    assert sorted(os.listdir(tmp_path)) == [".index.lock", "index.json"]
    assert not (tmp_path.parent.parent / "x").exists()


def test_metric_numbers_in_the_json_number_form(tmp_path):
    metrics = {"big": 1e16, "small": 1.5e-7, "whole": 3, "plain": 0.25, "negative": -2.5e20}
    env = {"TARNWICK_REGISTRY_DIR": str(tmp_path)}
    run([("ml_save_model", {"name": "m", "metrics": metrics})], env, tmp_path)
    # A second process reads the file back and writes it again with its own save.
    run([("ml_save_model", {"name": "m"})], env, tmp_path)
    text = (tmp_path / "index.json").read_text()
    for written in ['"big":1e+16', '"small":1.5e-7', '"whole":3.0', '"plain":0.25', '"negative":-2.5e+20']:
        assert written in text
    stored = json.loads(text)["entries"]["m"]
    assert [r["version"] for r in stored] == [1, 2]
    assert stored[0]["metrics"] == metrics


@pytest.mark.parametrize(
    "index,calls,answers",
    [
        ({"entries": {"m": [record("m", 1), record("m", 3)]}},
         [("ml_load_model", {"name": "m", "version": 2}), ("ml_save_model", {"name": "m"})],
         [{"found": False}, {"name": "m", "version": 4}]),
        ({"entries": {"m": []}}, [("ml_load_model", {"name": "m"}), ("ml_save_model", {"name": "m"})],
         [{"found": False}, {"name": "m", "version": 1}]),
        ({"entries": {"m": [record("m", 2, "early"), record("m", 2, "late"), record("m", 1)]}},
         [("ml_load_model", {"name": "m"})],
         [{"found": True, "name": "m", "version": 2, "kind": "k", "payload": "late"}]),
        # The array forms of a record and of the whole index, and keys the reader ignores.
        ([{"m": [["m", 1, "k", 5, {"a": 1}, {}, "p", ["t"]]]}], [("ml_load_model", {"name": "m"})],
         [{"found": True, "name": "m", "version": 1, "kind": "k", "payload": "p"}]),
        ({"entries": {"m": [record("m", 1, extra=1)]}, "other": 2}, [("ml_load_model", {"name": "m"})],
         [{"found": True, "name": "m", "version": 1, "kind": "k", "payload": "{}"}]),
    ],
)
def test_reading_a_file(tmp_path, index, calls, answers):
    (tmp_path / "index.json").write_text(json.dumps(index))
    got, err = run(calls, {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    assert got == answers and err == ""
    if any(name == "ml_save_model" for name, _ in calls):
        assert "extra" not in (tmp_path / "index.json").read_text()


@pytest.mark.parametrize(
    "content",
    [
        b"not json",
        b'{"other":{}}',
        b'{"entries":{},"entries":{}}',
        json.dumps({"entries": {"m": [{k: v for k, v in record("m", 1).items() if k != "tags"}]}}).encode(),
        json.dumps({"entries": {"m": [record("m", 1, metrics={"a": None})]}}).encode(),
        json.dumps({"entries": {"m": [record("m", 2 ** 32)]}}).encode(),
        b'{"entries":{}} x',
    ],
)
def test_corrupted_file_is_refused_and_copied_before_the_next_save(tmp_path, content):
    path = tmp_path / "index.json"
    path.write_bytes(content)
    got, err = run([("ml_load_model", {"name": "m"}), ("ml_save_model", {"name": "new"})],
                   {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    refused, saved = got
    assert refused["error"].startswith(CORRUPTED.format(path)) and refused["error"].endswith(CORRUPTED_TAIL)
    assert saved == {"name": "new", "version": 1} and err == ""
    copy = tmp_path / "index.json.unreadable-1"
    assert copy.read_bytes() == content
    entries = json.loads(path.read_text())["entries"]
    assert [r["name"] for records in entries.values() for r in records] == ["new"]


# An index that cannot be read at all does not say whether a model is stored:
# each load answers why, and prints nothing; once the file reads, loads find.
@pytest.mark.parametrize("make,why", [("non_utf8", "stream did not contain valid UTF-8"),
                                      ("directory", "Is a directory")])
def test_unreadable_file(tmp_path, make, why):
    path = tmp_path / "index.json"
    if make == "non_utf8":
        path.write_bytes(b'{"entries":{"\xff":[]}}')
    else:
        path.mkdir()
    refused = {"error": f"ml_load_model: cannot read the model registry index at '{path}': {why}"}
    got, err = run([("ml_load_model", {"name": "m"}), ("ml_load_model", {"name": "m", "version": 1})],
                   {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    assert got == [refused, refused] and err == ""


def test_an_index_put_right_is_read_by_the_next_load(tmp_path):
    path = tmp_path / "index.json"
    path.mkdir()
    code = f"""
import json, os, tarnwick
load = lambda: json.loads(tarnwick._tarn_call("ml_load_model", '{{"name": "m"}}'))
print(json.dumps(load()))
os.rmdir({str(path)!r})
open({str(path)!r}, "w").write(json.dumps({{"entries": {{"m": [{json.dumps(record("m", 1))}]}}}}))
print(json.dumps(load()))
"""
    done = subprocess.run([sys.executable, "-c", code], env={**os.environ, "TARNWICK_REGISTRY_DIR": str(tmp_path)},
                          capture_output=True, text=True, timeout=120)
    first, second = [json.loads(line) for line in done.stdout.splitlines()]
    assert "error" in first and second["found"] is True and done.stderr == ""


def test_unwritable_folder_refuses_the_save(tmp_path):
    (tmp_path / "file").write_text("")
    got, err = run([("ml_save_model", {"name": "m", "payload": "p"}), ("ml_load_model", {"name": "m"})],
                   {"TARNWICK_REGISTRY_DIR": str(tmp_path / "file" / "below")}, tmp_path)
    # Not saved: refused, and nothing kept in memory that the file does not hold.
    index = tmp_path / "file" / "below" / "index.json"
    assert got == [{"error": "ml_save_model: cannot write the model registry: Not a directory"},
                   {"error": f"ml_load_model: cannot read the model registry index at '{index}': Not a directory"}]
    assert err == ""


def test_home_pointing_at_a_file_refuses_the_save(tmp_path):
    home = tmp_path / "home"
    home.write_text("not a folder")
    got, _ = run([("ml_save_model", {"name": "m"})], {"HOME": str(home)}, tmp_path)
    assert got == [{"error": "ml_save_model: cannot write the model registry: Not a directory"}]
    assert home.read_text() == "not a folder"


def test_full_disk_refuses_the_save_and_leaves_the_file(tmp_path):
    env = {"TARNWICK_REGISTRY_DIR": str(tmp_path / "reg")}
    got, _ = run([("ml_save_model", {"name": "m", "payload": "small"})], env, tmp_path)
    assert got == [{"name": "m", "version": 1}]
    before = {p.name: p.read_bytes() for p in (tmp_path / "reg").iterdir()}
    got, err = run([("file size limit", 4096), ("ml_save_model", {"name": "m", "payload": "p" * 100_000}),
                    ("ml_load_model", {"name": "m"})], env, tmp_path)
    assert got == [{"error": "ml_save_model: cannot write the model registry: File too large"},
                   {"found": True, "name": "m", "version": 1, "kind": "unknown", "payload": "small"}]
    assert err == ""  # refused in the answer alone
    assert {p.name: p.read_bytes() for p in (tmp_path / "reg").iterdir()} == before


@pytest.mark.parametrize(
    "env,where",
    [
        ({"TARNWICK_REGISTRY_DIR": ""}, "index.json"),
        ({"TARNWICK_REGISTRY_DIR": "rel/dir"}, "rel/dir/index.json"),
        # An empty or relative home counts as none: the temporary folder's store.
        ({"USERPROFILE": "", "TMPDIR": "tmp"}, "tmp/.tarnwick/registry/index.json"),
        ({"HOME": "home", "TMPDIR": "tmp"}, "tmp/.tarnwick/registry/index.json"),
        ({"TMPDIR": "tmp"}, "tmp/.tarnwick/registry/index.json"),
    ],
)
def test_where_the_index_lives(tmp_path, env, where):
    got, err = run([("ml_save_model", {"name": "m"})], env, tmp_path)
    assert got == [{"name": "m", "version": 1}] and err == ""
    assert (tmp_path / where).is_file()


def test_a_killed_save_never_leaves_a_truncated_index(tmp_path):
    """A process killed while it saves large models leaves the last whole index."""
    import signal
    import time

    script = textwrap.dedent("""
        import json, tarnwick
        payload = "p" * 2_000_000
        i = 0
        while True:
            tarnwick._tarn_call("ml_save_model", json.dumps({"name": "m%d" % (i % 3), "payload": payload}))
            i += 1
    """)
    env = {**os.environ, "TARNWICK_REGISTRY_DIR": str(tmp_path)}
    for delay in (0.4, 0.7, 1.1):
        proc = subprocess.Popen([sys.executable, "-c", script], env=env)
        time.sleep(delay)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        index = tmp_path / "index.json"
        if index.exists():
            json.loads(index.read_text())  # whole, never cut short
    # Stale temporary files of a killed writer do not disturb the next process.
    got, err = run([("ml_load_model", {"name": "none"})], {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    assert got == [{"found": False}] and err == ""


# A save over an index that did not read keeps it aside and numbers the new
# version after every version its text names, read or not: the lost records
# keep their numbers to themselves.
CUT = json.dumps({"entries": {"m": [record("m", 1), record("m", 7), record("other", 9)]}})
@pytest.mark.parametrize("content, version", [
    pytest.param(b"garbage{{{", 1, id="garbage"),
    pytest.param(CUT[:-20].encode(), 8, id="a record cut short"),
    pytest.param(CUT.replace('"version": 7', '"version": "7"').encode() + b"x", 2, id="a version of the wrong kind"),
    pytest.param(b"[]", 1, id="an empty list"),
    pytest.param(b"   \n\t ", 1, id="blanks"),
    pytest.param(b"", 1, id="nothing"),
])
def test_an_index_that_does_not_read_is_refused_silently_and_numbered_past(tmp_path, content, version):
    path = tmp_path / "index.json"
    path.write_bytes(content)
    got, err = run([("ml_load_model", {"name": "m"}), ("ml_save_model", {"name": "m"}),
                    ("ml_load_model", {"name": "m"})], {"TARNWICK_REGISTRY_DIR": str(tmp_path)}, tmp_path)
    assert got[0]["error"].startswith(CORRUPTED.format(path))
    assert got[1] == {"name": "m", "version": version}
    assert got[2]["found"] is True and got[2]["version"] == version
    assert err == ""
    assert (tmp_path / "index.json.unreadable-1").read_bytes() == content
