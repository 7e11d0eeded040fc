"""Runs a web app in a child process on 127.0.0.1 and a free port, for the
server tests: the child is always stopped, and every wait has a time-out.

    with served('''
        app = tarnwick.App("T")
        app.button("b", "Go")
    ''') as server:
        status, head, body = server.get("/")

The source runs with `tarnwick` imported; unless it calls `app.serve` itself,
`app.serve(port=PORT)` follows it (PORT is defined for the source)."""
import base64
import contextlib
import os
import socket
import struct
import subprocess
import sys
import tempfile
import textwrap
import time

CHILD_PRELUDE = "import sys, tarnwick\nPORT = int(sys.argv[1])\n"
START_SECONDS = 20


def family_of(address):
    return socket.AF_INET6 if ":" in address else socket.AF_INET


def free_port(address="127.0.0.1"):
    with socket.socket(family_of(address)) as s:
        s.bind((address, 0))
        return s.getsockname()[1]


class Served:
    def __init__(self, proc, port, err_path, address="127.0.0.1"):
        self.proc = proc
        self.port = port
        self.err_path = err_path
        self.address = address  # where the child listens

    def stderr(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_for_stderr(self, text, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.stderr():
                return True
            time.sleep(0.02)
        return False

    def host(self):
        """The Host header value naming the listener."""
        name = f"[{self.address}]" if ":" in self.address else self.address
        return f"{name}:{self.port}"

    def connect(self, timeout=5.0):
        s = socket.create_connection((self.address, self.port), timeout=timeout)
        s.settimeout(timeout)
        return s

    def exchange(self, request: bytes, timeout=5.0, close_write=False):
        """Sends the bytes and reads until the server closes; `close_write`
        ends the sending side after them, so that they are all the peer sends."""
        with self.connect(timeout) as s:
            if request:
                s.sendall(request)
            if close_write or not request:
                s.shutdown(socket.SHUT_WR)  # connect and close
            return read_all(s)

    def exchange_in_pieces(self, pieces, pause=0.05, timeout=5.0):
        """Sends each piece of bytes apart (`pause` seconds between them, so
        each reaches the server in a read of its own) and reads until the
        server closes."""
        with self.connect(timeout) as s:
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            for i, piece in enumerate(pieces):
                if i:
                    time.sleep(pause)
                s.sendall(piece)
            return read_all(s)

    def get(self, path, headers=(), timeout=5.0):
        lines = [f"GET {path} HTTP/1.1", f"Host: {self.host()}", *headers, "", ""]
        raw = self.exchange("\r\n".join(lines).encode(), timeout)
        head, _, body = raw.partition(b"\r\n\r\n")
        status = int(head.split(b" ")[1]) if head else None
        return status, head.decode("latin-1"), body

    def upgrade(self, headers=(), key="dGhlIHNhbXBsZSBub25jZQ==", timeout=5.0):
        """A raw WebSocket: the socket after the 101 answer, and the answer."""
        s = self.connect(timeout)
        lines = ["GET /ws HTTP/1.1", f"Host: {self.host()}", "Upgrade: websocket", "Connection: Upgrade",
                 f"Sec-WebSocket-Key: {key}", "Sec-WebSocket-Version: 13", *headers, "", ""]
        s.sendall("\r\n".join(lines).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = s.recv(1)
            if not chunk:
                break
            head += chunk
        return s, head.decode("latin-1")


def read_all(s):
    data = b""
    while True:
        try:
            chunk = s.recv(65536)
        except ConnectionResetError:
            break
        if not chunk:
            break
        data += chunk
    return data


def frame(opcode, payload: bytes, mask=b"\x01\x02\x03\x04", fin=True):
    """A client frame (masked unless mask is None)."""
    head = bytes([(0x80 if fin else 0) | opcode])
    n = len(payload)
    bit = 0x80 if mask is not None else 0
    if n <= 125:
        head += bytes([bit | n])
    elif n <= 0xFFFF:
        head += bytes([bit | 126]) + struct.pack(">H", n)
    else:
        head += bytes([bit | 127]) + struct.pack(">Q", n)
    if mask is None:
        return head + payload
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def read_frame(s):
    """(opcode, payload) of the next server frame, or None when the server closed."""

    def exactly(n):
        data = b""
        while len(data) < n:
            chunk = s.recv(n - len(data))
            if not chunk:
                return None
            data += chunk
        return data

    head = exactly(2)
    if head is None:
        return None
    n = head[1] & 0x7F
    if n == 126:
        n = struct.unpack(">H", exactly(2))[0]
    elif n == 127:
        n = struct.unpack(">Q", exactly(8))[0]
    return head[0] & 0x0F, exactly(n)


def basic(user, password):
    return "Authorization: Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


@contextlib.contextmanager
def served(source, env=None, start_timeout=START_SECONDS, address="127.0.0.1"):
    """The app of `source` served in a child; stopped on leaving, whatever
    happens. `address` is where the source's own `serve` call listens (the
    appended call listens on 127.0.0.1)."""
    body = textwrap.dedent(source)
    if "serve(" not in body:
        body += "\napp.serve(port=PORT)\n"
    with tempfile.TemporaryDirectory(prefix="tarnwick-app-") as tmp:
        script = os.path.join(tmp, "app.py")
        err_path = os.path.join(tmp, "stderr.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(CHILD_PRELUDE + body)
        for _ in range(5):
            port = free_port(address)
            with open(err_path, "w") as err:
                proc = subprocess.Popen([sys.executable, script, str(port)], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=err, cwd=tmp,
                                        env={**os.environ, **(env or {})})
            server = Served(proc, port, err_path, address)
            try:
                if _wait_listening(server, start_timeout):
                    yield server
                    return
            finally:
                proc.kill()
                proc.wait(timeout=10)
            if "failed to bind" not in server.stderr():
                raise RuntimeError("the app did not start:\n" + server.stderr())
        raise RuntimeError("no free port for the app")


def _wait_listening(server, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if server.proc.poll() is not None:
            return False
        try:
            with socket.create_connection((server.address, server.port), timeout=1):
                return True
        except OSError:
            time.sleep(0.02)
    return False
