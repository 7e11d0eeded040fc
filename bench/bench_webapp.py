"""The web app server and live streams beside their peers, all on loopback:

- page GETs (ten widgets and a 50 kB chart, the same bytes from both) under
  `wrk -t2 -c50 -d10s` with `Connection: close`, against uvicorn with
  Starlette (one worker); goal: at least 5x its requests per second. Also on
  two cores (servers and wrk pinned to separate cores).
- event round trips, 50 WebSocket sessions x 200 events each, one asyncio
  `websockets` driver, against a Starlette WebSocket endpoint calling the same
  function; goal: at least 2x. Memory per idle session: at most 64 kB.
- `LiveStream.push` at 500 points against Plotly's figure and
  `to_html(include_plotlyjs=False)` per update; goal: at least 10x; 3,000
  points reported too.

`python bench/bench_webapp.py [--quick]`; every server runs in a child process
that is stopped at the end."""
import argparse
import asyncio
import json
import os
import re
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import textwrap
import time
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _timing import best_of  # noqa: E402

import tarnwick  # noqa: E402

TEN_WIDGETS = '''
import json, sys, tarnwick
PORT = int(sys.argv[1])
chart = tarnwick._tarn_call("build_line_chart", json.dumps({"values": [((i * 37) % 101) / 7 for i in range(400)],
                                                           "labels": [f"d{i}" for i in range(400)]}))
chart = (chart + "<!--" + "p" * 60000 + "-->")[:50000]
app = tarnwick.App("Bench")
for i in range(4):
    app.slider(f"s{i}", 0, 100, value=i)
app.button("b0", "Go")
app.button("b1", "Stop")
app.checkbox("c0", "Show")
app.checkbox("c1", "Grid", checked=True)
app.dropdown("d", ["a", "b", "c"])
app.text_input("t", placeholder="name")
app.chart("chart", chart)
def echo(v):
    return v
app.add_callback(["t"], "echo", echo)
app.serve(port=PORT)
'''

STARLETTE = '''
import json, sys
import uvicorn
from starlette.applications import Starlette
from starlette.responses import Response
from starlette.routing import Route, WebSocketRoute
PORT = int(sys.argv[1])
PAGE = open(sys.argv[2], "rb").read()
def echo(v):
    return v
async def page(request):
    return Response(PAGE, media_type="text/html; charset=utf-8")
async def ws(socket):
    await socket.accept()
    try:
        while True:
            message = json.loads(await socket.receive_text())
            html = echo(message.get("value", ""))
            await socket.send_text(json.dumps({"html": html, "id": message.get("id", "") + "-wrap", "type": "update"},
                                              separators=(",", ":"), sort_keys=True))
    except Exception:
        pass
app = Starlette(routes=[Route("/", page), WebSocketRoute("/ws", ws)])
uvicorn.run(app, host="127.0.0.1", port=PORT, workers=1, log_level="error", access_log=False)
'''


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Child:
    """A server in a child process, pinned to `cpus` when given; stopped on exit."""

    def __init__(self, source, *extra, cpus=None):
        self.dir = tempfile.TemporaryDirectory(prefix="tarnwick-bench-")
        script = os.path.join(self.dir.name, "server.py")
        with open(script, "w") as f:
            f.write(textwrap.dedent(source))
        self.port = free_port()
        command = [sys.executable, script, str(self.port), *extra]
        if cpus:
            command = ["taskset", "-c", cpus, *command]
        self.proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        self.close()
        raise RuntimeError("server did not start")

    def cpu_seconds(self):
        """User and system time of the server process, all its threads."""
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def rss_kib(self):
        pid = self.proc.pid
        try:  # under taskset the server is the same process (exec)
            with open(f"/proc/{pid}/status") as f:
                return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))
        except FileNotFoundError:
            return 0

    def close(self):
        self.proc.kill()
        self.proc.wait(timeout=10)
        self.dir.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def fetch(port):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        data = b""
        while chunk := s.recv(65536):
            data += chunk
    return data.partition(b"\r\n\r\n")[2]


def wrk(port, seconds, cpus=None):
    command = ["wrk", "-t2", "-c50", f"-d{seconds}s", "--latency", "-H", "Connection: close",
               f"http://127.0.0.1:{port}/"]
    if cpus:
        command = ["taskset", "-c", cpus, *command]
    out = subprocess.run(command, capture_output=True, text=True, timeout=seconds + 60).stdout
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p99 = re.search(r"99%\s+([\d.]+\w+)", out).group(1)
    bad = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return rps, p99, int(bad.group(1)) if bad else 0


def bench_pages(seconds, label, server_cpus=None, wrk_cpus=None):
    with Child(TEN_WIDGETS, cpus=server_cpus) as ours:
        page = fetch(ours.port)
        ours_rps, ours_p99, ours_bad = wrk(ours.port, seconds, wrk_cpus)
    page_file = tempfile.NamedTemporaryFile(suffix=".html", delete=False)
    page_file.write(page)
    page_file.close()
    try:
        with Child(STARLETTE, page_file.name, cpus=server_cpus) as peer:
            assert fetch(peer.port) == page, "the peer must serve the same bytes"
            peer_rps, peer_p99, peer_bad = wrk(peer.port, seconds, wrk_cpus)
    finally:
        os.unlink(page_file.name)
    print(f"page GET ({len(page)} bytes), {label}: tarnwick {ours_rps:,.0f} req/s (p99 {ours_p99}, non-200 {ours_bad}), "
          f"uvicorn+Starlette {peer_rps:,.0f} req/s (p99 {peer_p99}, non-200 {peer_bad}): "
          f"{ours_rps / peer_rps:.1f}x (goal 5x)")


async def round_trips(port, sessions, events):
    import websockets

    async def one(k):
        async with websockets.connect(f"ws://127.0.0.1:{port}/ws", max_size=None, compression=None) as ws:
            for i in range(events):
                await ws.send(json.dumps({"type": "event", "id": "t", "value": f"{k}:{i}"}))
                reply = json.loads(await ws.recv())
                assert reply["html"] == f"{k}:{i}", reply

    started = time.perf_counter()
    await asyncio.gather(*(one(k) for k in range(sessions)))
    return time.perf_counter() - started


def bench_events(sessions, events):
    """Round trips per second, and the server's own CPU time per event (the
    driver, one Python process, bounds the rate of both)."""
    results = {}
    for name, child in [("tarnwick", lambda: Child(TEN_WIDGETS)), ("Starlette", lambda: Child(STARLETTE, os.devnull))]:
        with child() as server:
            cpu = server.cpu_seconds()
            seconds = asyncio.run(round_trips(server.port, sessions, events))
            results[name] = (seconds, server.cpu_seconds() - cpu)
    n = sessions * events
    (ours_s, ours_cpu), (peer_s, peer_cpu) = results["tarnwick"], results["Starlette"]
    print(f"event round trips, {sessions} sessions x {events}: tarnwick {n / ours_s:,.0f}/s "
          f"({ours_cpu / n * 1e6:.0f} us server CPU each), Starlette WebSocket {n / peer_s:,.0f}/s "
          f"({peer_cpu / n * 1e6:.0f} us each): {peer_s / ours_s:.1f}x the rate, "
          f"{peer_cpu / max(ours_cpu, 1e-9):.1f}x less server CPU (goal 2x)")


def bench_idle_memory(count):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, 2 * count + 256)), hard))
    with Child(TEN_WIDGETS) as ours:
        before = ours.rss_kib()
        sockets = []
        try:
            for _ in range(count):
                s = socket.create_connection(("127.0.0.1", ours.port), timeout=10)
                s.sendall(b"GET /ws HTTP/1.1\r\nHost: x\r\nSec-WebSocket-Key: a2V5\r\n\r\n")
                sockets.append(s)
            for s in sockets:
                head = b""
                while b"\r\n\r\n" not in head:
                    head += s.recv(1024)
            time.sleep(0.5)
            after = ours.rss_kib()
        finally:
            for s in sockets:
                s.close()
    print(f"memory per idle session: {(after - before) / count:.1f} kB over {count} sessions (goal at most 64 kB)")


def bench_live_stream(points, repeats):
    import plotly.graph_objects as go
    fake = types.ModuleType("IPython.display")
    fake.HTML = lambda text: text
    fake.display = fake.update_display = lambda obj, **kw: None
    saved = sys.modules.get("IPython.display")
    sys.modules["IPython.display"] = fake
    try:
        stream = tarnwick.LiveStream(max_points=points)
        xs = [float(i) for i in range(points)]
        ys = [((i * 37) % 101) / 7 for i in range(points)]
        stream.extend(xs, ys)
        step = [points]

        def push():
            step[0] += 1
            stream.push(step[0], (step[0] * 37 % 101) / 7)

        ours = best_of(push, repeats)
    finally:
        sys.modules["IPython.display"] = saved

    def plotly_update():
        go.Figure(go.Scatter(x=xs, y=ys)).to_html(include_plotlyjs=False)

    peer = best_of(plotly_update, max(3, repeats // 10))
    print(f"LiveStream.push at {points} points: {ours * 1e3:.3f} ms, Plotly figure + to_html {peer * 1e3:.2f} ms: "
          f"{peer / ours:.1f}x (goal 10x at 500 points)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true", help="short runs (a smoke test of the driver)")
    args = parser.parse_args()
    seconds = 2 if args.quick else 10
    bench_live_stream(500, 50 if args.quick else 300)
    bench_live_stream(3000, 20 if args.quick else 100)
    try:
        import uvicorn  # noqa: F401
        import starlette  # noqa: F401
        import websockets  # noqa: F401
    except ImportError as e:
        print(f"server comparisons skipped: {e.name} is not installed")
        return
    if shutil.which("wrk"):
        bench_pages(seconds, f"{os.cpu_count()} cores")
        if (os.cpu_count() or 1) >= 4 and shutil.which("taskset"):
            bench_pages(seconds, "2 cores (server on cores 0-1, wrk on 2-3)", "0,1", "2,3")
    else:
        print("page GETs skipped: wrk is not installed")
    bench_events(50, 40 if args.quick else 200)
    bench_idle_memory(200 if args.quick else 1000)


if __name__ == "__main__":
    main()
