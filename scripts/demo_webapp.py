"""A live stream's snapshot and a served web app's page, written to out/.

The app runs in a child process on a free loopback port for as long as it
takes to fetch its page (the child is always stopped)."""
import contextlib
import io
import math
import socket
import subprocess
import sys
import textwrap
import time
import warnings

import tarnwick

APP = textwrap.dedent('''
    import json, sys, tarnwick
    app = tarnwick.App("Sales explorer")
    app.slider("weeks", 1, 12, value=6)
    app.dropdown("fruit", ["apples", "pears", "plums"])
    app.checkbox("grid", "Grid lines", checked=True)
    app.text_input("note", placeholder="A note for the team")
    app.button("refresh", "Refresh")
    def draw(weeks, fruit, grid):
        values = [(i * 7 + len(fruit) * 3) % 11 + 2 for i in range(int(weeks))]
        return tarnwick._tarn_call("build_line_chart", json.dumps({
            "title": f"{fruit}, last {int(weeks)} weeks", "values": values,
            "labels": [f"w{i + 1}" for i in range(int(weeks))], "gridlines": grid}))
    app.chart("sales", draw(6, "apples", True))
    app.add_callback(["weeks", "fruit", "grid"], "sales", draw)
    app.serve(port=int(sys.argv[1]))
''')


def live_stream_snapshot(out):
    stream = tarnwick.LiveStream(title="Sensor reading, last 200 samples", max_points=200)
    xs = list(range(260))
    ys = [20 + 5 * math.sin(i / 9) + (i % 7) / 3 for i in xs]
    # Outside a notebook there is nothing to show the stream in: its display
    # calls go nowhere (or fail without IPython); the samples are kept.
    with contextlib.redirect_stdout(io.StringIO()), warnings.catch_warnings():
        warnings.simplefilter("ignore")
        try:
            stream.extend(xs, ys)
        except ImportError:
            pass
    path = out / "live_stream_snapshot.html"
    path.write_text(stream.render().html, encoding="utf-8")
    return path


def served_app_page(out):
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    child = subprocess.Popen([sys.executable, "-c", APP, str(port)], stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + 20
        while True:
            try:
                conn = socket.create_connection(("127.0.0.1", port), timeout=5)
                break
            except OSError:
                if time.monotonic() > deadline or child.poll() is not None:
                    raise RuntimeError("the demo app did not start")
                time.sleep(0.05)
        with conn:
            conn.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            data = b""
            while chunk := conn.recv(65536):
                data += chunk
    finally:
        child.kill()
        child.wait(timeout=10)
    path = out / "webapp_page.html"
    path.write_bytes(data.partition(b"\r\n\r\n")[2])
    return path


def save_examples(out):
    return [live_stream_snapshot(out), served_app_page(out)]
