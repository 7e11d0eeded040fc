"""The web app server's bounds at the full size of the attacks they hold
against, measured in the serving child (resident memory, descriptors, the
wait of a fresh client); the tests run the same attacks scaled down.

- 80 WebSocket sessions each send one value of almost 16 MiB for an input a
  callback reads; memory at the peak and 3 s after every session closed.
- 1 and 10 sessions that never read while `app.interval` pushes a 12 MB
  component every 50 ms, for 3 s.
- 240 readers under a 256-descriptor limit each take an 8 MiB page after a
  click changed it by a few bytes, then stop reading; then a fresh client.
- 80 clients that never read a 61 KB page under limits of 64, 100 and 256;
  then a fresh client.

`python bench/bench_webapp_bounds.py [--before PYTHON]`: `--before` runs
the same first with another build's Python (its servers are children of that
Python) for comparison. Every server is a child process on loopback,
stopped at the end."""
import json
import os
import re
import select
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "python"))
from served_app import frame, read_frame, served  # noqa: E402

MIB = 1 << 20


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1)) / 1024


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def stalled(server, path="/"):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.settimeout(10)
    s.connect(("127.0.0.1", server.port))
    s.sendall(f"GET {path} HTTP/1.1\r\nHost: {server.host()}\r\n\r\n".encode())
    return s


def fresh_wait(server):
    start = time.monotonic()
    status, _, _ = server.get("/", timeout=20)
    return status, time.monotonic() - start


def input_values(sessions=80):
    app = '''
app = tarnwick.App("Values")
app.text_input("v")
app.chart("out")
app.add_callback(["v"], "out", lambda v: f"<p>{len(v)}</p>")
'''
    value = json.dumps({"type": "event", "id": "v", "value": "x" * (16 * MIB - 64)}).encode()
    with served(app) as server:
        before = rss_mb(server.proc.pid)
        opened, peak = [], before
        for _ in range(sessions):
            s, _ = server.upgrade(timeout=20)
            opened.append(s)
            try:
                s.sendall(frame(1, value, mask=None))
            except OSError:
                pass
            peak = max(peak, rss_mb(server.proc.pid))
        time.sleep(1)
        peak = max(peak, rss_mb(server.proc.pid))
        told = 0
        for s in opened:
            if select.select([s], [], [], 0)[0]:
                try:
                    told += read_frame(s) == (8, b"\x03\xf1")
                except OSError:
                    pass
            s.close()
        time.sleep(3)
        print(f"{sessions} sessions x one 16 MiB input value: peak +{peak - before:,.0f} MB, "
              f"{told} told 1009, +{rss_mb(server.proc.pid) - before:,.0f} MB 3 s after closing")


def lagging(silent_sessions):
    app = '''
app = tarnwick.App("Pushes")
app.chart("big")
block = "y" * 12_000_000
ticks = iter(range(10**9))
app.interval(0.05, "big", lambda: f"<p>{next(ticks)}</p>" + block)
'''
    with served(app) as server:
        before = rss_mb(server.proc.pid)
        silent = []
        for _ in range(silent_sessions):
            s, _ = server.upgrade(timeout=20)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            silent.append(s)
        peak = before
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            peak = max(peak, rss_mb(server.proc.pid))
            time.sleep(0.05)
        for s in silent:
            s.close()
        print(f"{silent_sessions} silent session(s), 12 MB pushed every 50 ms for 3 s: peak +{peak - before:,.0f} MB")


def changing_page(readers=240):
    app = '''
import resource
resource.setrlimit(resource.RLIMIT_NOFILE, (256, 256))
app = tarnwick.App("Changing")
app.chart("big", "<p>" + "y" * (8 << 20) + "</p>")
app.button("go", "Go")
app.chart("count", "<b>0</b>")
clicks = iter(range(1, 10**9))
app.add_callback(["go"], "count", lambda _: f"<b>{next(clicks)}</b>")
'''
    click = frame(1, json.dumps({"type": "event", "id": "go", "value": "click"}).encode())
    with served(app) as server:
        before = rss_mb(server.proc.pid)
        clicker, _ = server.upgrade(timeout=20)
        clicker.settimeout(20)
        held, peak, most_fds = [], before, 0
        for _ in range(readers):
            clicker.sendall(click)
            read_frame(clicker)
            held.append(stalled(server))
            peak = max(peak, rss_mb(server.proc.pid))
            most_fds = max(most_fds, descriptors(server.proc.pid))
        time.sleep(1)
        peak = max(peak, rss_mb(server.proc.pid))
        status, wait = fresh_wait(server)
        print(f"{readers} readers of an 8 MiB page changed by a click before each: peak +{peak - before:,.0f} MB, "
              f"at most {most_fds} descriptors; a fresh client {status} after {wait:.2f} s")
        for s in held + [clicker]:
            s.close()


def lingering(limit, clients=80):
    app = f'''
import resource
resource.setrlimit(resource.RLIMIT_NOFILE, ({limit}, {limit}))
app = tarnwick.App("Limited")
app.chart("c", "<p>" + "z" * 61000 + "</p>")
'''
    with served(app) as server:
        held = [stalled(server) for _ in range(clients)]
        time.sleep(0.3)
        status, wait = fresh_wait(server)
        print(f"{clients} clients that never read a 61 KB page, limit {limit}: a fresh client {status} "
              f"after {wait:.2f} s, {descriptors(server.proc.pid)} descriptors")
        for s in held:
            s.close()


def main():
    args = sys.argv[1:]
    if args[:1] == ["--before"] and len(args) == 2:
        print(f"-- before ({args[1]})", flush=True)
        subprocess.run([args[1], os.path.abspath(__file__)], check=False)
        print("-- this build", flush=True)
    steps = [input_values, lambda: lagging(1), lambda: lagging(10), changing_page]
    steps += [lambda limit=limit: lingering(limit) for limit in (64, 100, 256)]
    for step in steps:
        try:
            step()
        except OSError as e:  # a time-out of this side is a figure too
            print(f"  a client gave up: {e!r}", flush=True)


if __name__ == "__main__":
    main()
