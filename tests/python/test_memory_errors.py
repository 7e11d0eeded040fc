"""Running out of memory raises MemoryError, and the process goes on: each
case runs in a child whose address space is limited to a little more than it
already maps, so the call runs out of memory at once wherever it allocates."""
import errno
import json
import subprocess
import sys
import textwrap
import time

import pytest

from served_app import served

PRELUDE = '''
import ctypes, errno, json, os, resource, sys
import numpy as np
import tarnwick

def mapped():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024

def threads():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("Threads:"):
                return int(line.split()[1])

def limit(headroom_mib):
    """Only the soft limit: `unlimit` lifts it again."""
    resource.setrlimit(resource.RLIMIT_AS, (mapped() + (headroom_mib << 20), resource.RLIM_INFINITY))

def unlimit():
    resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))

facts = {}
'''


def run_child(body):
    """The facts the child reports; fails the test when the child died."""
    source = PRELUDE + textwrap.dedent(body) + "\nprint(json.dumps(facts))\n"
    run = subprocess.run([sys.executable, "-c", source], capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, f"the child ended with {run.returncode}:\n{run.stderr[-3000:]}"
    return json.loads(run.stdout.strip().splitlines()[-1])


ATTACKS = [
    pytest.param("texts = ['s' * 1000] * 2_000_000",
                 "tarnwick.TarnDFrame({'a': texts})", id="frame of two million long texts"),
    pytest.param("title = 'x' * (200 << 20)",
                 "tarnwick.Chart(tarnwick._tarn_call_fast('bar', title, labels=['a', 'b'], values=[1, 2]))",
                 id="chart with a 200 MiB title"),
    pytest.param("f = tarnwick.TarnDFrame({'k': np.arange(20_000_000) % 1_000_003, 'x': np.ones(20_000_000)})",
                 "f.groupby('k').agg({'x': 'sum'})", id="first parallel run of the process"),
]


@pytest.mark.parametrize("setup, attack", ATTACKS)
def test_out_of_memory_raises_memory_error_and_the_process_goes_on(setup, attack):
    facts = run_child(f'''
        {setup}
        limit(64)
        try:
            {attack}
            facts["raised"] = None
        except MemoryError:
            facts["raised"] = "MemoryError"
        small = tarnwick.TarnDFrame({{"a": [3, 1, 2]}}).sort_values("a")
        facts["after"] = small.column("a")
    ''')
    assert facts == {"raised": "MemoryError", "after": [1, 2, 3]}


def test_worker_threads_start_only_when_there_is_room_for_them():
    # Starting the pool's threads with no address space left for their stacks
    # used to end the process from inside the threading library. Without room
    # the run goes on the calling thread; once room is back, a later run
    # starts the threads.
    facts = run_child('''
        f = tarnwick.TarnDFrame({"k": np.arange(400_000) % 1_009, "x": np.ones(400_000)})
        expected = [float(n) for n in np.bincount(np.arange(400_000) % 1_009)]  # keys in first-seen order
        facts["parallel machine"] = len(os.sched_getaffinity(0)) > 1
        before = threads()
        limit(48)
        try:
            facts["tight"] = f.groupby("k").agg({"x": "sum"}).column("x") == expected
        except MemoryError:
            facts["tight"] = "MemoryError"
        tight = threads()
        # At most the one thread of the cache of large blocks: no pool.
        facts["threads started while tight"] = tight - before <= 1
        unlimit()
        facts["roomy"] = f.groupby("k").agg({"x": "sum"}).column("x") == expected
        facts["threads started once roomy"] = threads() > tight
    ''')
    assert facts["tight"] in (True, "MemoryError")
    assert facts["roomy"] is True
    assert facts["threads started while tight"] is True
    assert facts["threads started once roomy"] is facts["parallel machine"]


def test_c_interface_answers_its_failure_value_with_enomem():
    facts = run_child('''
        lib = ctypes.CDLL(tarnwick.__file__, use_errno=True)
        p, u8p, u32p = ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint32)
        strs, dbls = ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_double)
        for name, res, args in [
            ("tarn_create_fast_chart", p, [ctypes.c_int32, ctypes.c_char_p, strs, dbls, ctypes.c_uint32]),
            ("tarn_html_export_create", p, [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint8]),
            ("tarn_html_export_set_title", None, [p, ctypes.c_char_p]),
            ("tarn_html_export_build", p, [p]),
            ("tarn_html_export_free", None, [p]),
            ("tarn_register_chart_group", ctypes.c_bool, [ctypes.c_char_p, u8p, ctypes.c_uint32]),
            ("tarn_list_chart_groups", ctypes.POINTER(ctypes.c_char_p), [u32p]),
            ("tarn_free_html", None, [p]),
        ]:
            fn = getattr(lib, name)
            fn.restype, fn.argtypes = res, args
        labels = (ctypes.c_char_p * 1)(b"a")
        values = (ctypes.c_double * 1)(1.0)
        ids = (ctypes.c_uint8 * 1)(1)
        title = b"x" * (200 << 20)

        def call(fn, *args):
            ctypes.set_errno(0)
            result = fn(*args)
            return result, ctypes.get_errno()

        exporter = lib.tarn_html_export_create(10, 10, b"kept", 0)
        limit(64)
        chart, facts["chart errno"] = call(lib.tarn_create_fast_chart, 0, title, labels, values, 1)
        facts["chart"] = chart
        _, facts["set title errno"] = call(lib.tarn_html_export_set_title, exporter, title)
        registered, facts["group errno"] = call(lib.tarn_register_chart_group, title, ids, 1)
        facts["group registered"] = registered
        unlimit()
        count = ctypes.c_uint32(99)
        lib.tarn_list_chart_groups(ctypes.byref(count))
        facts["groups"] = count.value
        page = lib.tarn_html_export_build(exporter)
        facts["title kept"] = b"<title>kept</title>" in ctypes.string_at(page)
        lib.tarn_free_html(page)
        lib.tarn_html_export_free(exporter)
        chart = lib.tarn_create_fast_chart(0, title, labels, values, 1)
        facts["chart once room is back"] = chart is not None
        lib.tarn_free_html(chart)
    ''')
    assert facts == {
        "chart": None, "chart errno": errno.ENOMEM,
        "set title errno": errno.ENOMEM, "title kept": True,
        "group registered": False, "group errno": errno.ENOMEM, "groups": 0,
        "chart once room is back": True,
    }


# The server limits the child's address space once it listens; the page of
# the 150 MiB title cannot be made then, the one of the other path can.
HUGE_TITLE_APP = '''
import resource, socket, threading, time
app = tarnwick.App("x" * (150 << 20))
app.page("/small", "Small")
app.chart("c", "<p>small page</p>")
server = threading.Thread(target=lambda: app.serve(port=PORT))
server.start()
# The port listens before the server's threads start, and they start before
# the first request is answered: wait for an answer, not for the port.
while True:
    try:
        with socket.create_connection(("127.0.0.1", PORT), timeout=5) as probe:
            probe.sendall(b"GET /small HTTP/1.1\\r\\nHost: 127.0.0.1\\r\\nConnection: close\\r\\n\\r\\n")
            if probe.recv(64).startswith(b"HTTP/1.1 200"):
                break
    except OSError:
        pass
    time.sleep(0.02)
with open("/proc/self/status") as f:
    mapped = next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmSize:"))
resource.setrlimit(resource.RLIMIT_AS, (mapped + (100 << 20), resource.RLIM_INFINITY))
print("limited", file=sys.stderr, flush=True)
server.join()
'''


def test_a_page_that_cannot_be_made_drops_its_request_and_the_server_goes_on():
    with served(HUGE_TITLE_APP) as server:
        assert server.wait_for_stderr("limited")
        status, _, _ = server.get("/")
        assert status is None  # closed without an answer
        assert server.wait_for_stderr("out of memory, a request was dropped")
        # The memory the failed page freed comes back to the allocator within
        # moments; the app's state was only read and is whole.
        deadline = time.monotonic() + 10
        status, _, body = server.get("/small")
        while status != 200 and time.monotonic() < deadline:
            time.sleep(0.1)
            status, _, body = server.get("/small")
        assert status == 200 and b"<p>small page</p>" in body
        assert server.proc.poll() is None
        assert "poisoned" not in server.stderr()
