"""Several clients at once: WebSocket sessions through the `websockets`
client, the load of wrk, idle and slow peers, and a server whose daemon
thread is still serving when the program ends."""
import asyncio
import contextlib
import json
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import textwrap
import time

import pytest

from served_app import frame, read_frame, served

websockets = pytest.importorskip("websockets")

SESSIONS_APP = '''
import threading
app = tarnwick.App("Live")
app.text_input("name")
app.chart("greeting")
app.chart("clock")
app.chart("news")
app.add_callback(["name"], "greeting", lambda name: f"<b>hello {name}</b>")
ticks = iter(range(10**9))
app.interval(0.05, "clock", lambda: f"<i>tick {next(ticks)}</i>")
def news():
    for i in range(10**9):
        time.sleep(0.05)
        app.push("news", f"<u>news {i}</u>")
import time
threading.Thread(target=news, daemon=True).start()
'''


async def collect(ws, seconds):
    """Update messages received within `seconds`, by wrapper id."""
    got = {}
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            message = await asyncio.wait_for(ws.recv(), deadline - time.monotonic())
        except asyncio.TimeoutError:
            break
        update = json.loads(message)
        got.setdefault(update["id"], []).append(update["html"])
    return got


def test_event_output_reaches_the_sender_only_timer_and_push_reach_both():
    with served(SESSIONS_APP) as server:
        async def main():
            url = f"ws://127.0.0.1:{server.port}/ws"
            async with websockets.connect(url, open_timeout=5) as alice, websockets.connect(url, open_timeout=5) as bob:
                await alice.send(json.dumps({"type": "event", "id": "name", "value": "alice"}))
                return await asyncio.gather(collect(alice, 0.6), collect(bob, 0.6))

        alice, bob = asyncio.run(asyncio.wait_for(main(), 20))
        assert alice["greeting-wrap"] == ["<b>hello alice</b>"]
        assert "greeting-wrap" not in bob
        for got in (alice, bob):
            assert got["clock-wrap"] and got["news-wrap"]
            numbers = [int(re.search(r"\d+", h).group()) for h in got["clock-wrap"]]
            assert numbers == sorted(numbers)
        # A later page load shows the latest output of every component.
        _, _, body = server.get("/")
        assert b"<b>hello alice</b>" in body and b"<i>tick " in body


def test_wrk_gets_only_pages():
    wrk = shutil.which("wrk")
    if wrk is None:
        pytest.skip("wrk (Debian package 'wrk') is not installed")
    with served('''
        app = tarnwick.App("Load")
        for i in range(10):
            app.slider(f"s{i}", 0, 10)
        app.chart("c", "<svg>" + "x" * 50000 + "</svg>")
    ''') as server:
        run = subprocess.run([wrk, "-t2", "-c20", "-d1s", "-H", "Connection: close",
                              f"http://127.0.0.1:{server.port}/"], capture_output=True, text=True, timeout=30)
        assert run.returncode == 0, run.stderr
        assert "Non-2xx" not in run.stdout
        assert "Socket errors" not in run.stdout
        assert int(re.search(r"(\d+) requests in", run.stdout).group(1)) > 100
        assert "connection error" not in server.stderr()


# A server that may hold 256 descriptors.
BUSY_APP = '''
import resource
resource.setrlimit(resource.RLIMIT_NOFILE, (256, 256))
app = tarnwick.App("Busy")
app.chart("c", "<p>still here</p>")
'''


@contextlib.contextmanager
def idle_connections(server, count):
    """`count` connections that send nothing, closed on leaving."""
    idle = []
    try:
        for _ in range(count):
            idle.append(socket.create_connection(("127.0.0.1", server.port), timeout=5))
        yield idle
    finally:
        for s in idle:
            s.close()


def test_idle_sockets_past_the_descriptor_limit_do_not_stop_pages():
    with served(BUSY_APP) as server:
        with idle_connections(server, 300) as idle:
            time.sleep(0.3)
            for _ in range(3):
                status, _, body = server.get("/")
                assert status == 200 and b"still here" in body
            # The oldest idle connections gave way; the server is alive.
            closed = 0
            for s in idle[:50]:
                s.settimeout(0.5)
                try:
                    closed += s.recv(1) == b""
                except (socket.timeout, ConnectionResetError):
                    pass
            assert closed > 0
            assert server.proc.poll() is None
        status, _, _ = server.get("/")
        assert status == 200


# A server that may hold 256 descriptors and serves a page of 8 MiB.
BIG_PAGE_APP = BUSY_APP.replace('"<p>still here</p>"', '"<p>" + "y" * (8 << 20) + "</p>"')


def test_readers_that_stall_on_a_large_page_give_way_to_new_clients():
    # More readers than the server has places take the 8 MiB page and stop
    # reading; those past the limit wait in the queue and take each place
    # that frees. A new client is still served, whole, and soon, not reset.
    with served(BIG_PAGE_APP) as server:
        readers = []
        try:
            for _ in range(240):
                s = socket.create_connection(("127.0.0.1", server.port), timeout=5)
                s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                s.sendall(f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{server.port}\r\n\r\n".encode())
                readers.append(s)
            time.sleep(1.5)
            for _ in range(5):
                start = time.monotonic()
                status, _, body = server.get("/", timeout=10)
                assert status == 200 and len(body) > 8 << 20
                assert time.monotonic() - start < 5
        finally:
            for s in readers:
                s.close()


def test_a_page_behind_a_thousand_idle_connections_is_answered_at_once():
    import resource
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if hard != resource.RLIM_INFINITY and hard < 1200:
        pytest.skip("this process may not hold 1,000 sockets")
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
    try:
        with served(BUSY_APP) as server, idle_connections(server, 1000):
            # Each new connection makes the oldest idle one give way at once,
            # not at its own time-out (10 s): the page comes well before.
            start = time.monotonic()
            status, _, body = server.get("/", timeout=8)
            assert status == 200 and b"still here" in body
            assert time.monotonic() - start < 8
    finally:
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


def test_frames_in_flight_are_bounded_across_sessions():
    """40 sessions each send half of a 16 MiB frame and stop: the frames in
    flight are held to 256 MiB together, the sessions past it are closed
    with 1009, and a page is still served."""
    with served('app = tarnwick.App("Frames")\napp.chart("c", "<p>here</p>")\n') as server:
        before = rss_kib(server.proc.pid)
        half = b"x" * (8 << 20)
        sessions = []
        told = 0
        try:
            for _ in range(40):
                s, head = server.upgrade(timeout=10)
                assert head.startswith("HTTP/1.1 101")
                sessions.append(s)
                try:
                    s.sendall(frame(2, b"", mask=None)[:1] + bytes([0x80 | 127]) + (16 << 20).to_bytes(8, "big")
                              + b"\x01\x02\x03\x04" + half)
                except (BrokenPipeError, ConnectionResetError):
                    pass
            waiting = list(sessions)
            while waiting:
                ready, _, _ = select.select(waiting, [], [], 1.0)
                if not ready:
                    break  # the sessions left hold their frames within the budget
                for s in ready:
                    waiting.remove(s)
                    s.settimeout(2)
                    assert read_frame(s) == (8, b"\x03\xf1")
                    told += 1
            peak = rss_kib(server.proc.pid)
            assert told >= 40 - 256 // 8
            assert peak - before < 320 * 1024, (before, peak)
            status, _, body = server.get("/")
            assert status == 200 and b"here" in body
        finally:
            for s in sessions:
                s.close()


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))


def test_a_session_that_never_reads_holds_memory_and_others_go_on():
    with served('''
        import threading
        app = tarnwick.App("Flood")
        app.button("go", "Go")
        app.chart("big")
        app.chart("done")
        def flood(_):
            def run():
                block = "y" * 100_000
                for i in range(2000):
                    app.push("big", block + str(i))
                app.push("done", "<p>flood over</p>")
            threading.Thread(target=run).start()
            return "started"
        app.add_callback(["go"], "done", flood)
    ''') as server:
        silent, _ = server.upgrade()  # never reads
        try:
            reader, _ = server.upgrade()
            with reader:
                before = rss_kib(server.proc.pid)
                reader.sendall(frame(1, json.dumps({"id": "go", "value": "click"}).encode()))
                peak = before
                last = None
                deadline = time.monotonic() + 60
                while time.monotonic() < deadline:
                    got = read_frame(reader)
                    assert got is not None
                    peak = max(peak, rss_kib(server.proc.pid))
                    last = json.loads(got[1])
                    if last["html"] == "<p>flood over</p>":
                        break
                assert last["html"] == "<p>flood over</p>"
            # 200 MB went out; the child grew by far less (the channel holds one
            # state of each component).
            assert peak - before < 64 * 1024, (before, peak)
            status, _, _ = server.get("/")
            assert status == 200
        finally:
            silent.close()


def test_program_ends_while_a_daemon_thread_serves(tmp_path):
    script = tmp_path / "daemon_app.py"
    port = socket.socket()
    port.bind(("127.0.0.1", 0))
    number = port.getsockname()[1]
    port.close()
    script.write_text(textwrap.dedent(f'''
        import threading, time, tarnwick
        app = tarnwick.App("Daemon")
        app.chart("c")
        app.interval(0.01, "c", lambda: sum(range(20000)) and "<p>busy</p>")
        threading.Thread(target=app.serve, kwargs={{"port": {number}}}, daemon=True).start()
        time.sleep(0.5)
        print("leaving", flush=True)
    '''))
    started = time.monotonic()
    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=30)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "leaving\n"
    assert time.monotonic() - started < 5
