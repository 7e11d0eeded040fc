"""The files the module keeps for its user (the model registry, the alias file,
the dashboard store, and state files given by path) and the files it writes
to its caller's paths, under hostile conditions, each scenario in a process of
its own with HOME in a scratch folder: links planted at store paths, FIFOs
and devices where a file should be, a shared fallback folder that another
user made, a store folder swapped for a link while saves run, another process
holding a store's lock or a lease on a file, several processes saving at
once, names as long as the file system allows, an index holding a damaged
record and temporary files of writers that died."""
import fcntl
import json
import os
import select
import stat
import subprocess
import sys
import textwrap

import pytest
from scenario import RAISES

PRELUDE = """
import json, os, sys
import tarnwick

def save_model(name, payload="{}"):
    return json.loads(tarnwick._tarn_call("ml_save_model", json.dumps({"name": name, "payload": payload})))

def load_model(name, version=None):
    request = {"name": name} if version is None else {"name": name, "version": version}
    return json.loads(tarnwick._tarn_call("ml_load_model", json.dumps(request)))
""" + RAISES


def environment(tmp_path, env=None):
    base = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE", "TARNWICK_REGISTRY_DIR", "TMPDIR")}
    base["HOME"] = str(tmp_path)
    for key, value in (env or {}).items():
        if value is None:
            base.pop(key, None)
        else:
            base[key] = value
    return base


def run(tmp_path, code, env=None, timeout=60, cwd=None):
    """Runs `code` after the prelude in a new interpreter with HOME at
    `tmp_path` (changed by `env`, a value None unsets), in `cwd` (else
    `tmp_path`); its (stdout, stderr). A call that blocks fails the test at
    the time-out."""
    done = subprocess.run([sys.executable, "-c", PRELUDE + textwrap.dedent(code)], env=environment(tmp_path, env),
                          cwd=cwd or tmp_path, capture_output=True, text=True, timeout=timeout)
    assert done.returncode == 0, done.stderr
    return done.stdout, done.stderr


def registry(tmp_path):
    return tmp_path / ".tarnwick" / "registry"


def canvas_store(tmp_path):
    return tmp_path / ".tarnwick" / "canvas"


def snapshot(folder):
    """Every path below `folder` with its kind and content."""
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = open(path, "rb").read() if stat.S_ISREG(info.st_mode) else os.readlink(path) if stat.S_ISLNK(
                info.st_mode) else None
            out[os.path.relpath(path, folder)] = (stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode), content)
    return out


SAVE_MODEL = "print(save_model('m'))"
SAVE_ALIASES = "tarnwick._alias_add('build_bar', 'b'); print(tarnwick._alias_save())"
SAVE_CANVAS = "print(tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'c'))"


PLANTED = [
    (".tarnwick/registry/index.json", SAVE_MODEL),
    (".tarnwick/config.json", SAVE_ALIASES),
    (".tarnwick/canvas/index.json", SAVE_CANVAS),
    (".tarnwick/canvas/.index.lock", SAVE_CANVAS),
]


@pytest.mark.parametrize("where,save", PLANTED, ids=[row[0] for row in PLANTED])
def test_a_planted_link_is_replaced_and_its_target_left_alone(tmp_path, where, save):
    victim = tmp_path / "victim.txt"
    precious = '{"version": 1, "canvases": {}}'  # one that the dashboard store would read as its index
    victim.write_text(precious)
    link = tmp_path / where
    link.parent.mkdir(parents=True)
    link.symlink_to(victim)
    run(tmp_path, save)
    assert victim.read_text() == precious
    assert not link.is_symlink() and link.is_file()
    assert sorted(p.name for p in tmp_path.iterdir()) == [".tarnwick", "victim.txt"]


def test_a_link_read_as_the_registry_index_is_kept_in_a_copy(tmp_path):
    victim = tmp_path / "victim.txt"
    victim.write_text("precious")
    registry(tmp_path).mkdir(parents=True)
    (registry(tmp_path) / "index.json").symlink_to(victim)
    out, err = run(tmp_path, "print(save_model('m')); print(load_model('m')['version'])")
    assert out.splitlines() == ["{'name': 'm', 'version': 1}", "1"]
    copy = registry(tmp_path) / "index.json.unreadable-1"
    assert copy.read_text() == "precious" and err == ""
    assert json.loads((registry(tmp_path) / "index.json").read_text())["entries"]["m"][0]["version"] == 1


@pytest.mark.parametrize("target", ["index.json", "nowhere/index.json"], ids=["itself", "nothing"])
def test_a_link_to_nothing_readable_at_the_registry_index_is_replaced(tmp_path, target):
    registry(tmp_path).mkdir(parents=True)
    (registry(tmp_path) / "index.json").symlink_to(target)
    out, _ = run(tmp_path, "print(save_model('m')['version'])")
    assert out.strip() == "1"
    assert json.loads((registry(tmp_path) / "index.json").read_text())["entries"]["m"][0]["version"] == 1


# A FIFO where a store file should be would block a reader until a writer came;
# /dev/zero would be read without end. Both are refused at once and left as
# they are.
SPECIAL_FILES = [
    (".tarnwick/registry/index.json", """
        print(load_model('m')); print(save_model('m')); print(load_model('m').get('found', 'refused'))
     """, ["{refused}", "{saved}", "{found}"], ""),
    (".tarnwick/canvas/index.json", """
        print(raises(OSError, lambda: tarnwick.canvas_load_named('c')))
     """, ["cannot read canvas index at '{path}': not a regular file ({kind})"], ""),
    (".tarnwick/config.json", """
        print(raises(OSError, tarnwick._alias_load))
     """, ["cannot read '{path}': not a regular file ({kind})"], ""),
    ("given.json", """
        print(raises(OSError, lambda: tarnwick.canvas_load('given.json')))
     """, ["cannot read 'given.json': not a regular file ({kind})"], ""),
]


@pytest.mark.parametrize("kind", ["a FIFO", "a character device"])
@pytest.mark.parametrize("where,code,lines,err_line", SPECIAL_FILES, ids=[row[0] for row in SPECIAL_FILES])
def test_files_that_are_not_regular_are_refused_without_blocking(tmp_path, kind, where, code, lines, err_line):
    path = tmp_path / where
    path.parent.mkdir(parents=True, exist_ok=True)
    if kind == "a FIFO":
        os.mkfifo(path)
    else:
        path.symlink_to("/dev/zero")
    out, err = run(tmp_path, code, timeout=30)
    shown = str(path) if where != "given.json" else where
    # A save replaces a link to a device, and refuses to write into a FIFO.
    fifo = kind == "a FIFO"
    saved = ("{'error': 'ml_save_model: cannot write the model registry: not a regular file (a FIFO)'}" if fifo
             else "{'name': 'm', 'version': 1}")
    # A registry index that cannot be read is answered as such by every load
    # until a save replaces it; nothing is printed.
    refused = {"error": f"ml_load_model: cannot read the model registry index at '{shown}': not a regular file ({kind})"}
    assert out.splitlines() == [line.format(path=shown, kind=kind, saved=saved, found="refused" if fifo else True,
                                            refused=refused) for line in lines]
    if err_line:
        assert err.splitlines()[0] == err_line.format(path=shown, kind=kind)
    else:
        assert err == ""
    assert stat.S_ISFIFO(os.lstat(path).st_mode) if kind == "a FIFO" else True


def test_a_fifo_at_a_store_path_is_never_written_through(tmp_path):
    registry(tmp_path).mkdir(parents=True)
    for path in (registry(tmp_path) / "index.json", tmp_path / ".tarnwick" / "config.json"):
        os.mkfifo(path)
    out, err = run(tmp_path, """
        print(save_model('m'))
        print(raises(OSError, tarnwick._alias_save))
    """, timeout=30)
    config = tmp_path / ".tarnwick" / "config.json"
    assert out.splitlines() == ["{'error': 'ml_save_model: cannot write the model registry: not a regular file (a FIFO)'}",
                                f"cannot write '{config}': not a regular file (a FIFO)"]
    assert stat.S_ISFIFO(os.lstat(config).st_mode) and stat.S_ISFIFO(os.lstat(registry(tmp_path) / "index.json").st_mode)


def test_a_save_the_file_could_not_take_leaves_no_record_behind(tmp_path):
    index = registry(tmp_path) / "index.json"
    index.parent.mkdir(parents=True)
    os.mkfifo(index)
    out, _ = run(tmp_path, f"""
        print(sorted(save_model('m', 'first')))
        os.unlink({str(index)!r})
        print(save_model('m', 'second')['version'])
    """, timeout=30)
    assert out.splitlines() == ["['error']", "1"]
    assert [r["payload"] for r in json.loads(index.read_text())["entries"]["m"]] == ["second"]


def hold_lock(path):
    path.parent.mkdir(parents=True, exist_ok=True)
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o644)
    fcntl.flock(fd, fcntl.LOCK_EX)
    return fd


@pytest.mark.parametrize(
    "lock,save",
    [(".tarnwick/registry/.index.lock", "save_model('m')"),
     (".tarnwick/canvas/.index.lock", "tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'c')")],
    ids=["registry", "dashboards"],
)
def test_other_threads_run_while_a_save_waits_for_another_process(tmp_path, lock, save):
    fd = hold_lock(tmp_path / lock)
    code = PRELUDE + textwrap.dedent(f"""
        import threading, time
        saver = threading.Thread(target=lambda: {save})
        saver.start()
        time.sleep(0.3)
        print("running beside the save", saver.is_alive(), flush=True)
        saver.join()
        print("saved", flush=True)
    """)
    proc = subprocess.Popen([sys.executable, "-c", code], env=environment(tmp_path), cwd=tmp_path,
                            stdout=subprocess.PIPE, text=True)
    try:
        ready, _, _ = select.select([proc.stdout], [], [], 30)
        assert ready, "the waiting save froze every thread of its process"
        assert proc.stdout.readline().strip() == "running beside the save True"
        os.close(fd)
        fd = None
        assert proc.wait(timeout=30) == 0
        assert proc.stdout.read().strip() == "saved"
    finally:
        if fd is not None:
            os.close(fd)
        proc.kill()
        proc.wait()


def plant_shared_folder(shared, how):
    top = shared / ".tarnwick"
    if how == "symbolic link":
        elsewhere = shared / "elsewhere"
        (elsewhere / "registry").mkdir(parents=True)
        top.symlink_to(elsewhere)
        return
    (top / "registry").mkdir(parents=True)
    (top / "registry" / "index.json").write_text(
        json.dumps({"entries": {"evil": [{"name": "evil", "version": 1, "kind": "k", "created_ms": 1, "metrics": {},
                                          "params": {}, "payload": "planted", "tags": []}]}}))
    if how == "writable by all":
        os.chmod(top, 0o777)
    elif how == "registry writable by its group":
        os.chmod(top, 0o700)
        os.chmod(top / "registry", 0o770)
    elif how == "another user's":
        os.chown(top, 65534, 65534)
        os.chmod(top, 0o755)


@pytest.mark.parametrize(
    "how,refused,why",
    [
        ("writable by all", ".tarnwick", "other users can write to it (mode 0777)"),
        ("registry writable by its group", ".tarnwick/registry", "other users can write to it (mode 0770)"),
        ("symbolic link", ".tarnwick", "it is a symbolic link"),
        pytest.param("another user's", ".tarnwick", "it belongs to user 65534",
                     marks=pytest.mark.skipif(os.geteuid() != 0, reason="needs root to give a folder away")),
    ],
)
def test_a_shared_fallback_folder_made_by_someone_else_is_refused(tmp_path, how, refused, why):
    shared = tmp_path / "shared"
    shared.mkdir()
    plant_shared_folder(shared, how)
    before = snapshot(shared)
    out, err = run(tmp_path, """
        print(json.dumps(load_model('evil')))
        print(json.dumps(save_model('m')))
    """, env={"HOME": None, "TMPDIR": str(shared)})
    message = (f"refusing the model registry folder '{shared / refused}': {why}; "
               "set HOME or TARNWICK_REGISTRY_DIR to a folder of your own")
    # Refused as the entries refuse what they cannot use: an answer, no exception, nothing printed.
    assert [json.loads(line) for line in out.splitlines()] == [{"error": f"ml_load_model: {message}"},
                                                              {"error": f"ml_save_model: {message}"}]
    assert err == ""
    assert snapshot(shared) == before  # nothing read into the registry, nothing written


def test_the_fallback_folder_is_made_private(tmp_path):
    shared = tmp_path / "shared"
    out, err = run(tmp_path, "print(save_model('m')); print(load_model('m')['found'])",
                   env={"HOME": None, "TMPDIR": str(shared)})
    assert out.splitlines() == ["{'name': 'm', 'version': 1}", "True"] and err == ""
    for folder in (shared / ".tarnwick", shared / ".tarnwick" / "registry"):
        assert stat.S_IMODE(os.stat(folder).st_mode) == 0o700
    assert (shared / ".tarnwick" / "registry" / "index.json").is_file()


# With neither HOME nor USERPROFILE the dashboard store and the alias file lie
# in the working folder, which may be shared with other users (a sticky
# folder such as /tmp): there a .tarnwick folder made by someone else holds a
# planted dashboard with a script and an alias file that turns `bar` into a
# pie. Neither is read, nothing is written.
PLANTED_DASHBOARD = {"version": 1, "width": 10, "height": 10, "background": "#000", "elements": [], "pins": {},
                     "names": {}, "groups": {}, "custom_css": [], "custom_js": ["alert('planted')"]}
CANVAS_CALLS = """
    print(raises(OSError, lambda: tarnwick.canvas_load_named('report')))
    print(raises(OSError, lambda: tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'report')))
"""
ALIAS_CALLS = """
    print(raises(OSError, tarnwick._alias_load))
    print(raises(OSError, tarnwick._alias_save))
    assert tarnwick._alias_resolve('bar') is None
"""


def store_case(store, how, refused, why):
    root = pytest.mark.skipif(os.geteuid() != 0, reason="needs root to give a folder away")
    marks = [root] if how == "another user's" else []
    return pytest.param(store, CANVAS_CALLS if store == "canvas store" else ALIAS_CALLS, how, refused, why,
                        id=f"{store}-{how}", marks=marks)


WORKING_FOLDER_STORES = [
    store_case("canvas store", "writable by all", ".tarnwick", "other users can write to it (mode 0777)"),
    store_case("canvas store", "canvas writable by its group", ".tarnwick/canvas",
               "other users can write to it (mode 0770)"),
    store_case("canvas store", "symbolic link", ".tarnwick", "it is a symbolic link"),
    store_case("canvas store", "another user's", ".tarnwick", "it belongs to user 65534"),
    store_case("alias file", "writable by all", ".tarnwick", "other users can write to it (mode 0777)"),
    store_case("alias file", "symbolic link", ".tarnwick", "it is a symbolic link"),
    store_case("alias file", "another user's", ".tarnwick", "it belongs to user 65534"),
]


def plant_working_folder(shared, how):
    top = shared / ".tarnwick"
    if how == "symbolic link":
        (shared / "elsewhere" / "canvas").mkdir(parents=True)
        top.symlink_to(shared / "elsewhere")
        top = shared / "elsewhere"
    else:
        (top / "canvas").mkdir(parents=True)
    (top / "config.json").write_text(json.dumps({"build_pie": ["bar"]}))
    (top / "canvas" / "report.json").write_text(json.dumps(PLANTED_DASHBOARD))
    (top / "canvas" / "index.json").write_text(json.dumps(
        {"version": 1, "canvases": {"report": {"path": "./.tarnwick/canvas/report.json", "updated_at": 1}}}))
    if how == "writable by all":
        os.chmod(top, 0o777)
    elif how == "canvas writable by its group":
        os.chmod(top, 0o700)
        os.chmod(top / "canvas", 0o770)
    elif how == "another user's":
        os.chmod(top, 0o777)
        os.chown(top, 65534, 65534)
    else:
        os.chmod(top, 0o700)


@pytest.mark.parametrize("store,code,how,refused,why", WORKING_FOLDER_STORES)
def test_a_working_folder_store_made_by_someone_else_is_refused(tmp_path, store, code, how, refused, why):
    shared = tmp_path / "shared"
    shared.mkdir()
    os.chmod(shared, 0o1777)
    plant_working_folder(shared, how)
    before = snapshot(shared)
    out, _ = run(tmp_path, code, env={"HOME": None}, cwd=shared)
    message = f"refusing the {store} folder './{refused}': {why}; set HOME to a folder of your own"
    assert out.splitlines() == [message, message]
    assert snapshot(shared) == before  # nothing read, nothing written


def test_working_folder_stores_are_made_private(tmp_path):
    out, err = run(tmp_path, """
        print(raises(KeyError, lambda: tarnwick.canvas_load_named('q3')), tarnwick._alias_load())
        assert not os.path.exists('.tarnwick')  # looking for what was never saved makes nothing
        print(tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'team/q3'))
        tarnwick._alias_add('build_bar', 'b')
        print(tarnwick._alias_save())
        tarnwick._alias_reset()
        print(tarnwick.canvas_load_named('team/q3').to_json() == tarnwick.Canvas(10, 10).to_json(),
              tarnwick._alias_load(), tarnwick._alias_resolve('b'))
    """, env={"HOME": None})
    assert out.splitlines() == ["\"no saved canvas named 'q3'\" False", "./.tarnwick/canvas/team/q3.json",
                                "./.tarnwick/config.json", "True True build_bar"] and err == ""
    for folder in (".tarnwick", ".tarnwick/canvas"):
        assert stat.S_IMODE(os.stat(tmp_path / folder).st_mode) == 0o700


def test_a_store_folder_swapped_for_a_link_never_leads_a_save_or_a_load_outside(tmp_path):
    # Bounded by the number of saves; scripts/canvas_store_race.py runs the
    # same race for as long as asked.
    script = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "canvas_store_race.py")
    done = subprocess.run([sys.executable, script, "--saves", "300", "--seconds", "120", "--processes", "1"],
                          env=environment(tmp_path, {"TMPDIR": str(tmp_path)}), capture_output=True, text=True,
                          timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr
    assert "FAILED" not in done.stdout and "widths loaded: [10]" in done.stdout


def test_a_canvas_save_removes_temporary_files_of_writers_that_died(tmp_path):
    team = canvas_store(tmp_path) / "team"
    team.mkdir(parents=True)
    ended = subprocess.run([sys.executable, "-c", "import os; print(os.getpid())"], capture_output=True, text=True)
    dead = int(ended.stdout)
    stale = [team / f".q3.json.tmp-{dead}-0-123", canvas_store(tmp_path) / f".index.json.tmp-{dead}-1-4",
             canvas_store(tmp_path) / f".other.json.tmp-{dead}-2-5"]
    for path in stale:
        path.write_bytes(b"x" * 100_000)
    running = team / f".q3.json.tmp-{os.getpid()}-0-123"  # this test's own process still runs
    running.write_bytes(b"partial")
    run(tmp_path, "tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), 'team/q3')")
    assert [path.exists() for path in stale] == [False, False, False] and running.exists()
    assert sorted(os.listdir(team)) == [running.name, "q3.json"]


# Every chart method that writes to a path the caller gives: (name, call of
# `path` on `chart`).
CHART_WRITERS = [
    ("Chart.save", "chart.save(path)"),
    ("Chart.save_html", "chart.save_html(path)"),
    ("Chart.write", "chart.write(path)"),
    ("Chart.export_html", "chart.export_html(path)"),
    ("Chart.save_svg", "chart.save_svg(path)"),
    ("Chart.export_svg", "chart.export_svg(path)"),
    ("Chart.svg_export", "chart.svg_export(path)"),
    ("Chart.write_svg", "chart.write_svg(path)"),
    ("Chart.export_png", "chart.export_png(path)"),
]
# Every writer of a path the caller gives, at a FIFO without a reader: the call
# raises at once and the FIFO stays as it is.
CALLER_PATH_WRITERS = CHART_WRITERS + [
    ("TarnDFrame.to_csv", "tarnwick.TarnDFrame({'x': [1.0, 2.0]}).to_csv(path)"),
    ("Canvas.save", "tarnwick.Canvas(10, 10).save(path)"),
    ("_alias_save", "tarnwick._alias_save(path)"),
]
CHART = """
import types
converted = []
fake = types.ModuleType("cairosvg")  # records what would be converted, and where
fake.svg2png = lambda *args, **kwargs: converted.append(kwargs) or b"png"
sys.modules["cairosvg"] = fake
chart = tarnwick.Chart(tarnwick._tarn_call_fast("bar", "Sales", labels=["a", "b"], values=[1, 2]))
"""


@pytest.mark.parametrize("call", [row[1] for row in CALLER_PATH_WRITERS], ids=[row[0] for row in CALLER_PATH_WRITERS])
def test_every_writer_refuses_a_fifo_without_waiting_for_a_reader(tmp_path, call):
    fifo = tmp_path / "target"
    os.mkfifo(fifo)
    out, _ = run(tmp_path, CHART + f"""
path = {str(fifo)!r}
print(raises(OSError, lambda: {call}))
print(converted)
""", timeout=30)
    assert out.splitlines() == [f"cannot write '{fifo}': not a regular file (a FIFO)", "[]"]
    assert stat.S_ISFIFO(os.lstat(fifo).st_mode)


# A write never waits for another process's lease on the file at its path
# to be given up: the new file takes the old one's place, and the holder of
# the lease keeps reading the old one.
LEASE_HOLDER = """
import fcntl, os, signal, sys
signal.signal(signal.SIGIO, signal.SIG_IGN)
fd = os.open(sys.argv[1], os.O_RDONLY)
try:
    fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_RDLCK)
except OSError as e:
    print("no lease:", e, flush=True)
    sys.exit(0)
print("leased", flush=True)
sys.stdin.readline()
print("still reads", os.pread(fd, 100, 0).decode(), flush=True)
fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_UNLCK)
"""
LEASED_WRITERS = [
    ("Chart.save", "chart.save(path)", "chart.html"),
    ("Chart.save_svg", "chart.save_svg(path)", "chart.to_svg()"),
    ("TarnDFrame.to_csv", "tarnwick.TarnDFrame({'x': [1.0]}).to_csv(path)", "'x\\n1\\n'"),
]


@pytest.mark.parametrize("call,expected", [(row[1], row[2]) for row in LEASED_WRITERS],
                         ids=[row[0] for row in LEASED_WRITERS])
def test_a_lease_on_the_old_file_does_not_hold_a_write(tmp_path, call, expected):
    target = tmp_path / "target"
    target.write_text("old")
    holder = subprocess.Popen([sys.executable, "-c", LEASE_HOLDER, str(target)], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        first = holder.stdout.readline().strip()
        if first != "leased":
            pytest.skip(f"the file system gives no leases here ({first})")
        out, _ = run(tmp_path, CHART + f"""
path = {str(target)!r}
{call}
print("written", open(path).read() == {expected})
""", timeout=30)
        assert out.splitlines()[-1] == "written True"
        holder.stdin.write("\n")
        holder.stdin.flush()
        assert holder.stdout.readline().strip() == "still reads old"
    finally:
        holder.kill()
        holder.wait()


def test_processes_saving_at_once_keep_every_record_and_version(tmp_path):
    script = PRELUDE + textwrap.dedent("""
        versions = []
        for k in range(25):
            versions.append(save_model("a", sys.argv[1])["version"])
            versions.append(save_model("b", sys.argv[1])["version"])
        print(json.dumps(versions))
    """)
    procs = [subprocess.Popen([sys.executable, "-c", script, f"p{p}"], env=environment(tmp_path),
                              stdout=subprocess.PIPE, text=True) for p in range(4)]
    answers = [json.loads(proc.communicate(timeout=300)[0]) for proc in procs]
    assert [proc.returncode for proc in procs] == [0, 0, 0, 0]
    entries = json.loads((registry(tmp_path) / "index.json").read_text())["entries"]
    for offset, name in enumerate("ab"):
        handed_out = sorted(v for got in answers for v in got[offset::2])
        assert handed_out == list(range(1, 101))
        assert sorted(r["version"] for r in entries[name]) == handed_out
        stored = {(r["version"], r["payload"]) for r in entries[name]}
        assert stored == {(v, f"p{p}") for p, got in enumerate(answers) for v in got[offset::2]}
    assert sorted(os.listdir(registry(tmp_path))) == [".index.lock", "index.json"]


LONG = "n" * 250
ACCENTED = "\u00e9" * 125  # 250 bytes in UTF-8


@pytest.mark.parametrize("stem", [LONG, ACCENTED], ids=["ascii", "utf8"])
def test_names_as_long_as_the_file_system_allows(tmp_path, stem):
    out, _ = run(tmp_path, f"""
        stem = {stem!r}
        cv = tarnwick.Canvas(10, 10)
        cv.circle(1, 2, 3)
        tarnwick.canvas_save_named(cv, stem)
        tarnwick.canvas_save_named(cv, stem)
        print(len(tarnwick.canvas_load_named(stem).to_json()) > 0)
        cv.save(stem + ".json")
        print(len(tarnwick.canvas_load(stem + ".json").to_json()) > 0)
        tarnwick._alias_add("build_bar", "b")
        tarnwick._alias_save(stem + "alias")
        tarnwick._alias_reset()
        print(tarnwick._alias_load(stem + "alias"), tarnwick._alias_resolve("b"))
    """)
    assert out.splitlines() == ["True", "True", "True build_bar"]
    assert len((stem + ".json").encode()) == 255 and len((stem + "alias").encode()) == 255
    assert not [n for n in os.listdir(tmp_path) + os.listdir(canvas_store(tmp_path)) if ".tmp-" in n]


def record(name, version, **fields):
    return {"name": name, "version": version, "kind": "k", "created_ms": version, "metrics": {}, "params": {},
            "payload": f"{name}{version}", "tags": [], **fields}


def test_an_index_with_an_unreadable_record_keeps_the_others_and_a_copy(tmp_path):
    folder = registry(tmp_path)
    folder.mkdir(parents=True)
    text = json.dumps({"entries": {"m": [record("m", 1), record("m", 2, tags=[1]), record("m", 3)],
                                   "n": [record("n", 1)]}})
    (folder / "index.json").write_text(text)
    out, err = run(tmp_path, """
        print(load_model('m', 3)['payload'], load_model('n', 1)['payload'])
        for refused in (load_model('m', 2), load_model('m'), load_model('x')):
            print(refused['error'])
        print(save_model('m', 'new'))
    """)
    index, copy = folder / "index.json", folder / "index.json.unreadable-1"
    # A version that read is found; any other load may ask for what did not
    # read, and is refused naming the file, until a save keeps it aside.
    corrupted = (f"ml_load_model: the model registry index at '{index}' is corrupted (invalid type: integer `1`, "
                 "expected a string for a tag): 3 records read; the next save keeps the file beside it")
    assert out.splitlines() == ["m3 n1", *[corrupted] * 3, "{'name': 'm', 'version': 4}"]
    assert err == ""
    assert copy.read_text() == text
    entries = json.loads(index.read_text())["entries"]
    assert [r["payload"] for r in entries["m"]] == ["m1", "m3", "new"] and [r["payload"] for r in entries["n"]] == ["n1"]
    # The index reads whole again: the next process neither complains nor copies.
    out, err = run(tmp_path, "print(save_model('n')['version'])")
    assert out.strip() == "2" and err == ""
    assert sorted(os.listdir(folder)) == [".index.lock", "index.json", "index.json.unreadable-1"]


def test_a_save_removes_temporary_files_of_writers_that_died(tmp_path):
    folder = registry(tmp_path)
    folder.mkdir(parents=True)
    ended = subprocess.run([sys.executable, "-c", "import os; print(os.getpid())"], capture_output=True, text=True)
    dead = int(ended.stdout)
    stale = folder / f".index.json.tmp-{dead}-0-123"
    stale.write_bytes(b"x" * 100_000)
    running = folder / f".index.json.tmp-{os.getpid()}-0-123"  # this test's own process still runs
    running.write_bytes(b"partial")
    out, err = run(tmp_path, SAVE_MODEL)
    assert err == ""
    assert not stale.exists() and running.exists()
