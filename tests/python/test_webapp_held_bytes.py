"""What the server holds for its clients, measured in the serving child's
resident memory: the input values sessions sent, updates a session has not
taken, the copies of pages its readers are still reading, and connections
waiting at the descriptor limit. The attacks are scaled down to run in
seconds while still passing the bounds they test by far."""
import json
import os
import re
import select
import socket
import time

import pytest

from served_app import frame, read_frame, served

MIB = 1 << 20
BUDGET = 256 * MIB  # what all sessions together may hold


def rss(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1)) * 1024


def loopbacks():
    families = ["127.0.0.1"]
    try:
        with socket.socket(socket.AF_INET6) as s:
            s.bind(("::1", 0))
        families.append("::1")
    except OSError:
        pass
    return families


def serve_on(address):
    return f"\napp.serve(host={address!r}, port=PORT)\n"


def told_1009(sessions, seconds):
    """How many of the sessions were sent a close frame with 1009 within
    `seconds` of quiet; a session closed without one counts as closed."""
    told = closed = 0
    waiting = list(sessions)
    while waiting:
        ready, _, _ = select.select(waiting, [], [], seconds)
        if not ready:
            break
        for s in ready:
            waiting.remove(s)
            s.settimeout(2)
            try:
                got = read_frame(s)
            except (ConnectionResetError, socket.timeout):
                got = None
            if got == (8, b"\x03\xf1"):
                told += 1
            else:
                closed += 1
    return told, closed


def settled_rss(pid, target, seconds=5.0):
    """The child's memory once it fell to `target` or `seconds` passed."""
    deadline = time.monotonic() + seconds
    now = rss(pid)
    while now > target and time.monotonic() < deadline:
        time.sleep(0.1)
        now = rss(pid)
    return now


# ---- input values kept for a session ---------------------------------------------

def inputs_app(inputs):
    names = [f"v{i}" for i in range(inputs)]
    # The server runs an I/O thread per processor it may use, and each keeps
    # the blocks it freed for reuse: on four processors what stays is the
    # same on any machine.
    return ('import os\nos.sched_setaffinity(0, sorted(os.sched_getaffinity(0))[:4])\n'
            + f'app = tarnwick.App("Values")\n'
            + "".join(f'app.text_input("{n}")\n' for n in names)
            + 'app.chart("out")\n'
            + f'app.add_callback({names!r}, "out", lambda *values: f"<p>{{sum(map(len, values))}}</p>")\n')


@pytest.mark.parametrize("address", loopbacks())
@pytest.mark.parametrize("inputs, sessions", [(1, 40), (4, 12)])
def test_input_values_a_session_sent_count_against_the_budget(address, inputs, sessions):
    """Each session sends one value of almost 16 MiB for each input a
    callback reads: 640 or 768 MiB in all. The values the app keeps count
    against the sessions' budget, the sessions past it are told 1009, and
    the memory goes back once they are closed. (The margin above the budget
    is the one event the app is handling, with its copies, and large blocks
    the allocator keeps warm for a second.)"""
    value = "x" * (16 * MIB - 64)
    with served(inputs_app(inputs) + serve_on(address), address=address) as server:
        before = rss(server.proc.pid)
        opened = []
        peak = before
        try:
            for _ in range(sessions):
                s, head = server.upgrade(timeout=10)
                assert head.startswith("HTTP/1.1 101")
                opened.append(s)
                for i in range(inputs):
                    message = json.dumps({"type": "event", "id": f"v{i}", "value": value}).encode()
                    try:
                        s.sendall(frame(1, message, mask=None))
                    except (BrokenPipeError, ConnectionResetError):
                        break
                peak = max(peak, rss(server.proc.pid))
            time.sleep(0.5)
            peak = max(peak, rss(server.proc.pid))
            told, _ = told_1009(opened, 1.0)
            peak = max(peak, rss(server.proc.pid))
            assert told >= sessions - BUDGET // (inputs * 16 * MIB)
            assert peak - before < BUDGET + 160 * MIB, (before, peak)
            status, _, body = server.get("/")
            assert status == 200 and b"<p>" in body
        finally:
            for s in opened:
                s.close()
        # What stays is blocks the allocator's threads keep for reuse, not
        # the values: far less than the budget they filled.
        after = settled_rss(server.proc.pid, before + 64 * MIB)
        assert after - before < BUDGET * 3 // 4, (before, peak, after)


# ---- pushed updates a session has not taken ------------------------------------

LAGGING_APP = '''
app = tarnwick.App("Pushes")
app.chart("big")
block = "y" * (4 << 20)
ticks = iter(range(10**9))
app.interval(0.05, "big", lambda: f"<p>{next(ticks)}</p>" + block)
'''


@pytest.mark.parametrize("address", loopbacks())
def test_lagging_sessions_keep_only_the_newest_update(address):
    """Ten sessions that never read while 4 MB updates of one component come
    every 50 ms (160 MB in two seconds): each keeps at most the update it is
    stuck writing, never a ring of older ones, and a session that reads gets
    the newest states in order."""
    with served(LAGGING_APP + serve_on(address), address=address) as server:
        before = rss(server.proc.pid)
        silent = []
        try:
            for _ in range(10):
                s, head = server.upgrade(timeout=10)
                assert head.startswith("HTTP/1.1 101")
                s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                silent.append(s)
            reader, _ = server.upgrade(timeout=10)
            with reader:
                reader.settimeout(10)
                numbers = []
                peak = before
                deadline = time.monotonic() + 2.0
                while time.monotonic() < deadline:
                    got = read_frame(reader)
                    assert got is not None and got[0] == 1
                    numbers.append(int(re.search(rb"<p>(\d+)</p>", got[1]).group(1)))
                    peak = max(peak, rss(server.proc.pid))
                assert len(numbers) >= 5 and numbers == sorted(set(numbers))
            # Old updates would be 64 x 4 MB; what is held is a few states.
            assert peak - before < 96 * MIB, (before, peak)
            status, _, body = server.get("/", timeout=10)
            assert status == 200 and b"<p>" in body
        finally:
            for s in silent:
                s.close()


# ---- readers of a page that changes --------------------------------------------

def stalled_reader(server):
    """A connection that asks for the page and then reads nothing (its
    receive buffer small, so the answer stops soon)."""
    s = socket.socket(socket.AF_INET6 if ":" in server.address else socket.AF_INET)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.settimeout(5)
    s.connect((server.address, server.port))
    s.sendall(f"GET / HTTP/1.1\r\nHost: {server.host()}\r\n\r\n".encode())
    return s


def changing_page_app(page_bytes):
    return f'''
import resource
resource.setrlimit(resource.RLIMIT_NOFILE, (256, 256))
app = tarnwick.App("Changing")
app.chart("big", "<p>" + "y" * {page_bytes} + "</p>")
app.button("go", "Go")
app.chart("count", "<b>0</b>")
clicks = iter(range(1, 10**9))
app.add_callback(["go"], "count", lambda _: f"<b>{{next(clicks)}}</b>")
'''


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


@pytest.mark.parametrize("address", loopbacks())
def test_readers_of_a_changing_page_are_held_to_a_bound(address):
    """120 readers under a limit of 256 descriptors each take an 8 MiB page
    after a click changed it by a few bytes, then stop reading: 960 MiB of
    distinct copies. The copies readers hold stay within their bound (the
    stale one whose reader has taken nothing for the longest gives way), and
    a new client is served whole and soon."""
    page = 8 << 20
    with served(changing_page_app(page) + serve_on(address), address=address) as server:
        before = rss(server.proc.pid)
        clicker, _ = server.upgrade(timeout=10)
        readers = []
        peak = before
        try:
            clicker.settimeout(10)
            for i in range(120):
                clicker.sendall(frame(1, json.dumps({"type": "event", "id": "go", "value": "click"}).encode()))
                assert read_frame(clicker)[0] == 1  # the page has changed
                readers.append(stalled_reader(server))
                if i % 16 == 0:
                    peak = max(peak, rss(server.proc.pid))
            time.sleep(0.5)
            peak = max(peak, rss(server.proc.pid))
            assert peak - before < BUDGET + 96 * MIB, (before, peak)
            assert descriptors(server.proc.pid) <= 256
            start = time.monotonic()
            status, _, body = server.get("/", timeout=10)
            assert status == 200 and len(body) > page
            assert time.monotonic() - start < 2
        finally:
            clicker.close()
            for s in readers:
                s.close()


# ---- connections at the descriptor limit ----------------------------------------

def limited_app(limit, page):
    return f'''
import resource
resource.setrlimit(resource.RLIMIT_NOFILE, ({limit}, {limit}))
app = tarnwick.App("Limited")
app.chart("c", "<p>" + "z" * {page} + "</p>")
'''


@pytest.mark.parametrize("limit", [64, 100, 256])
@pytest.mark.parametrize("page", [61000, 2 << 20])
def test_a_fresh_client_is_served_behind_clients_that_never_read(limit, page):
    """80 clients ask for a page and never read it. A page of 61 KB is
    written whole into the kernel's buffers, where it waits for an
    acknowledgement that does not come; one of 2 MiB stops part written. At
    every limit a fresh client is served within a second, whole."""
    with served(limited_app(limit, page)) as server:
        stuck = []
        try:
            for _ in range(80):
                stuck.append(stalled_reader(server))
            time.sleep(0.3)
            for _ in range(3):
                start = time.monotonic()
                status, _, body = server.get("/", timeout=10)
                assert status == 200 and len(body) > page
                assert time.monotonic() - start < 1
            assert descriptors(server.proc.pid) <= limit
        finally:
            for s in stuck:
                s.close()
