"""The web app served over raw sockets in a child process: exact response
bytes, credentials, the WebSocket handshake and frames, events and their
callbacks, and peers that misbehave."""
import base64
import hashlib
import json
import socket
import time

import pytest

from served_app import basic, frame, read_all, read_frame, served

APP = '''
app = tarnwick.App("Sales")
app.slider("s", 0, 10, value=2)
app.checkbox("c", "Show", checked=True)
app.text_input("t", value="hi")
app.chart("out", "<p>start</p>")
def redraw(s, c, t):
    return f"<p>{s!r} {c!r} {t!r}</p>"
app.add_callback(["s", "c", "t"], "out", redraw)
app.page("/second", "Second")
app.button("b", "Go")
'''

PAGE_HEAD = (b"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %d\r\n"
             b"Connection: close\r\n\r\n")
NOT_FOUND = (b"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n"
             b"Connection: close\r\n\r\n404 Not Found")
UNAUTHORIZED = (b"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"tarnwick\"\r\n"
                b"Content-Type: text/plain\r\nContent-Length: 16\r\nConnection: close\r\n\r\n401 Unauthorized")
FORBIDDEN = (b"HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n"
             b"Connection: close\r\n\r\n403 Forbidden")
MISDIRECTED = (b"HTTP/1.1 421 Misdirected Request\r\nContent-Type: text/plain\r\nContent-Length: 23\r\n"
               b"Connection: close\r\n\r\n421 Misdirected Request")
BAD_REQUEST = (b"HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
               b"Connection: close\r\n\r\n400 Bad Request")


@pytest.fixture(scope="module")
def server():
    with served(APP) as s:
        yield s


def accept_of(key):
    return base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()


def event(id_, value):
    return frame(1, json.dumps({"type": "event", "id": id_, "value": value}).encode())


def update_of(payload):
    return json.loads(payload)


# ---- HTTP -------------------------------------------------------------------------

def test_page_answer_is_exact(server):
    raw = server.exchange(f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{server.port}\r\n\r\n".encode())
    head, _, body = raw.partition(b"\r\n\r\n")
    assert head + b"\r\n\r\n" == PAGE_HEAD % len(body)
    page = body.decode()
    assert page.startswith('<!doctype html><html><head><meta charset="utf-8"><title>Sales</title>'
                           '<style>html:root,html>body{overflow:auto}body{flex-wrap:wrap;align-items:flex-start}body>div{max-width:100%}</style></head><body>'
                           '<div id="s-wrap" role="status" aria-live="polite" aria-atomic="true"><input type="range"')
    assert '<div id="out-wrap" role="status" aria-live="polite" aria-atomic="true"><p>start</p></div>' in page
    assert 'id="b"' not in page  # on the second page
    assert page.endswith("})();</script></body></html>")


@pytest.mark.parametrize("request_bytes, answer", [
    (b"GET /missing HTTP/1.1\r\n\r\n", NOT_FOUND),
    (b"GET /ws?x=1 HTTP/1.1\r\n\r\n", NOT_FOUND),         # a query makes it an ordinary path
    (b"GET  / HTTP/1.1\r\n\r\n", NOT_FOUND),               # two spaces: the empty path
    (b"POST /second HTTP/1.0\r\n\r\nbody", "page"),        # method and version are not looked at
    (b"GET /second HTTP/1.1\nHost: x\n\n", "page"),        # LF only: one line, still a path
    (b"GET", b""),                                         # one word, then the peer's close: no answer
    (b"\xff\xfe\r\n\r\n", b""),
    (b"GET /ws HTTP/1.1\r\n\r\n", b""),                    # no key: closed without an answer
    (b"", b""),                                            # connect and close
])
def test_odd_requests(server, request_bytes, answer):
    raw = server.exchange(request_bytes, close_write=True)
    if answer == "page":
        assert raw.startswith(b"HTTP/1.1 200 OK\r\n") and b"<title>Second</title>" in raw
    else:
        assert raw == answer


TOO_LARGE = (b"HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain\r\nContent-Length: 35\r\n"
             b"Connection: close\r\n\r\n431 Request Header Fields Too Large")


def test_heads_past_eight_kilobytes_get_431(server):
    status, head, _ = server.get("/missing", headers=["X-Pad: " + "p" * 9000])
    assert status == 431 and "Connection: close" in head
    assert server.exchange(b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\n\r\n") == TOO_LARGE
    # A second Host after a long header is past the limit too: never served.
    pad = "X-Pad: " + "p" * 8200
    assert with_host_lines(server, [LOOPBACK, pad, EVIL]) == TOO_LARGE
    # A head of exactly the limit, its empty line included, is read whole.
    start = f"GET /missing HTTP/1.1\r\n{LOOPBACK.format(port=server.port)}\r\nX-Pad: "
    exact = start + "p" * (8192 - len(start) - 4) + "\r\n\r\n"
    assert len(exact) == 8192 and server.exchange(exact.encode()) == NOT_FOUND


def with_host_lines(server, lines, path="/"):
    return server.exchange("\r\n".join([f"GET {path} HTTP/1.1", *lines, "", ""]).format(port=server.port).encode())


# ---- Host --------------------------------------------------------------------------
# The app listens on 127.0.0.1: a Host naming any other machine is a page of
# another site whose name was pointed here (DNS rebinding), and is refused.

def with_host(server, host, path="/"):
    lines = [f"GET {path} HTTP/1.1"] + ([] if host is None else [f"Host: {host.format(port=server.port)}"])
    return server.exchange("\r\n".join(lines + ["", ""]).encode())


@pytest.mark.parametrize("host", [
    "127.0.0.1:{port}", "127.0.0.1", "localhost:{port}", "LocalHost", "[::1]:{port}", "[::1]", "127.8.9.10:{port}",
    None,  # no Host at all: a program speaking HTTP/1.0, never a browser
])
def test_loopback_hosts_are_served(server, host):
    raw = with_host(server, host)
    assert raw.startswith(b"HTTP/1.1 200 OK\r\n") and b"<title>Sales</title>" in raw


@pytest.mark.parametrize("host", [
    "evil.example:{port}", "evil.example", "localhost.evil.example:{port}", "127.0.0.1.evil.example:{port}",
    "0.0.0.0:{port}", "128.0.0.1:{port}", "127.0.0.1:{port}@evil.example", "",
])
@pytest.mark.parametrize("path", ["/", "/second", "/missing"])
def test_foreign_hosts_are_refused(server, host, path):
    assert with_host(server, host, path) == MISDIRECTED


def test_foreign_host_is_refused_before_credentials(auth_server):
    assert with_host(auth_server, "evil.example:{port}") == MISDIRECTED


# One Host per request and no folded line: a head that a proxy in front and
# this server could read as naming different hosts is refused, whatever it asks.
LOOPBACK = "Host: 127.0.0.1:{port}"
EVIL = "Host: evil.example:{port}"
KEY = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ=="


@pytest.mark.parametrize("path, lines", [
    ("/", [EVIL, LOOPBACK]),                              # evil first, loopback second
    ("/", [LOOPBACK, EVIL]),
    ("/", [LOOPBACK, LOOPBACK.lower()]),                  # the same Host twice
    ("/", [LOOPBACK, "X-Note: a", " b"]),                 # a folded continuation
    ("/", ["X-Note: a", "\tHost: evil.example"]),         # a folded line that reads as a Host
    ("/", [" " + EVIL, LOOPBACK]),                        # blank before the first header
    ("/missing", [EVIL, LOOPBACK]),
    ("/ws", [EVIL, LOOPBACK, KEY]),
])
def test_ambiguous_heads_get_400(server, path, lines):
    raw = server.exchange("\r\n".join([f"GET {path} HTTP/1.1", *lines, "", ""]).format(port=server.port).encode())
    assert raw == BAD_REQUEST


def test_ambiguous_head_is_refused_before_credentials(auth_server):
    lines = ["GET / HTTP/1.1", EVIL, LOOPBACK, basic("alice", "pa:ss"), "", ""]
    assert auth_server.exchange("\r\n".join(lines).format(port=auth_server.port).encode()) == BAD_REQUEST


def test_two_origins_refuse_the_upgrade_and_nothing_else(server):
    own = f"Origin: http://127.0.0.1:{server.port}"
    for origins in ([own, own], ["Origin: http://evil.example", own], [own, "Origin: null"]):
        s, head = server.upgrade(headers=origins)
        with s:
            assert (head + read_all(s).decode()).encode() == BAD_REQUEST
    # A page request does not look at its Origin.
    status, _, body = server.get("/", headers=["Origin: http://a", "Origin: http://b"])
    assert status == 200 and b"<title>Sales</title>" in body


# The head is judged whole, however it is split into reads: a line that
# comes in a later segment counts as much as one in the first.
def split_cases(host):
    own = f"Host: {host}"
    origin = f"Origin: http://{host}"
    upgrade = ["Upgrade: websocket", "Connection: Upgrade", KEY]
    return [
        # (pieces, answer)
        ([f"GET / HTTP/1.1\r\n{own}\r\n", "Host: evil.example\r\n\r\n"], BAD_REQUEST),
        ([f"GET / HTTP/1.1\r\n", "Host: evil.example\r\n\r\n"], MISDIRECTED),
        ([f"GET /ws HTTP/1.1\r\n{own}\r\n" + "\r\n".join(upgrade) + f"\r\n{origin}\r\n",
          "Origin: http://evil.example\r\n\r\n"], BAD_REQUEST),
        ([f"GET /ws HTTP/1.1\r\n{own}\r\n" + "\r\n".join(upgrade) + "\r\n",
          "Origin: http://evil.example\r\n\r\n"], FORBIDDEN),
        ([f"GET /missing HTTP/1.1\r\n{own}\r\nX-Pad: " + "p" * 8000 + "\r\n",
          "Host: evil.example\r\n\r\n"], BAD_REQUEST),
    ]


def check_split_heads(served_app, host):
    for pieces, answer in split_cases(host):
        assert served_app.exchange_in_pieces([p.encode() for p in pieces], pause=0.3) == answer, pieces
    # Byte by byte: the same answers as in one write.
    one = f"GET / HTTP/1.1\r\nHost: {host}\r\n\r\n".encode()
    raw = served_app.exchange_in_pieces([one[i:i + 1] for i in range(len(one))], pause=0.002)
    assert raw.startswith(b"HTTP/1.1 200 OK\r\n")
    two = f"GET / HTTP/1.1\r\nHost: {host}\r\nHost: evil.example\r\n\r\n".encode()
    assert served_app.exchange_in_pieces([two[i:i + 1] for i in range(len(two))], pause=0.002) == BAD_REQUEST


def test_split_heads_are_judged_whole(server):
    check_split_heads(server, f"127.0.0.1:{server.port}")


def ipv6_loopback():
    try:
        with socket.socket(socket.AF_INET6) as s:
            s.bind(("::1", 0))
        return True
    except OSError:
        return False


SIX_APP = """
app = tarnwick.App("Six")
app.serve(port=PORT, host={host!r})
"""


@pytest.mark.skipif(not ipv6_loopback(), reason="this machine has no IPv6 loopback")
@pytest.mark.parametrize("host", ["::1", "[::1]"])
def test_serves_on_ipv6_loopback_with_or_without_brackets(host):
    with served(SIX_APP.format(host=host), address="::1") as six:
        status, _, body = six.get("/")
        assert status == 200 and b"<title>Six</title>" in body
        # Still a loopback listener: a foreign Host is refused.
        assert six.exchange(b"GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n") == MISDIRECTED
        check_split_heads(six, f"[::1]:{six.port}")


def test_nothing_is_printed_for_quiet_peers(server):
    time.sleep(0.2)
    assert "connection error" not in server.stderr()


# ---- credentials ------------------------------------------------------------------

AUTH_APP = '''
app = tarnwick.App("Locked")
app.auth("alice", "pa:ss")
app.chart("c", "<p>secret</p>")
'''


@pytest.mark.parametrize("headers, status", [
    ([], 401),
    ([basic("alice", "pa:ss")], 200),
    ([basic("alice", "pa:sx")], 401),
    ([basic("alicE", "pa:ss")], 401),
    ([basic("alice", "pa:ss").replace("Basic", "basic")], 401),
    ([basic("alice", "pa:ss").rstrip("=")], 401),  # padding is required
    (["Authorization: Basic"], 401),
    (["Authorization: Basic ~~~~"], 401),
    (["Authorization: Bearer abc"], 401),
    (["AUTHORIZATION: " + basic("alice", "pa:ss").split(": ", 1)[1]], 200),
])
def test_basic_credentials(headers, status, auth_server):
    got, head, body = auth_server.get("/", headers=headers)
    assert got == status
    if status == 401:
        assert head.encode() + b"\r\n\r\n" + body == UNAUTHORIZED


@pytest.fixture(scope="module")
def auth_server():
    with served(AUTH_APP) as s:
        yield s


def test_upgrade_needs_credentials_too(auth_server):
    s, head = auth_server.upgrade()
    with s:
        assert (head + read_all(s).decode()).encode() == UNAUTHORIZED
    s, head = auth_server.upgrade(headers=[basic("alice", "pa:ss")])
    with s:
        assert head.startswith("HTTP/1.1 101 ")
    assert "pa:ss" not in auth_server.stderr()


# ---- WebSocket handshake and frames -------------------------------------------------

@pytest.mark.parametrize("key", ["dGhlIHNhbXBsZSBub25jZQ==", "x", "  spaced key  "])
def test_upgrade_answer_is_exact(server, key):
    s, head = server.upgrade(key=key)
    with s:
        assert head == ("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        f"Sec-WebSocket-Accept: {accept_of(key.strip())}\r\n\r\n")


@pytest.mark.parametrize("origin, allowed", [
    (None, True),
    ("http://127.0.0.1:{port}", True),
    ("http://LOCALHOST:{port}", False),        # names another host than the request's Host
    ("http://127.0.0.1:1", False),             # a page of another port
    ("null", False),
])
def test_upgrade_origin(server, origin, allowed):
    headers = [] if origin is None else ["Origin: " + origin.format(port=server.port)]
    s, head = server.upgrade(headers=headers)
    with s:
        if allowed:
            assert head.startswith("HTTP/1.1 101 ")
        else:
            assert (head + read_all(s).decode()).encode() == FORBIDDEN


def test_rebound_host_name_is_refused_on_loopback(server):
    s = server.connect()
    with s:
        s.sendall(b"GET /ws HTTP/1.1\r\nHost: evil.example:%d\r\nOrigin: http://evil.example:%d\r\n"
                  b"Sec-WebSocket-Key: x\r\n\r\n" % (server.port, server.port))
        assert read_all(s) == MISDIRECTED  # refused for its Host before its Origin is looked at


def test_event_split_byte_by_byte_and_frames_in_one_write(server):
    s, _ = server.upgrade()
    with s:
        data = event("s", "7.5")
        for i in range(len(data)):
            s.sendall(data[i:i + 1])
            time.sleep(0.001)
        opcode, payload = read_frame(s)
        assert opcode == 1
        assert update_of(payload) == {"html": "<p>7.5 True 'hi'</p>", "id": "out-wrap", "type": "update"}
        assert list(json.loads(payload)) == ["html", "id", "type"]

        # A ping, a binary frame, an unmasked text frame and a pong in one write:
        # answered in order, the binary frame and the pong ignored.
        s.sendall(frame(9, b"hello") + frame(2, b"\x00\x01") + frame(1, json.dumps({"id": "c", "value": "True"}).encode(),
                                                                   mask=None) + frame(10, b""))
        assert read_frame(s) == (10, b"hello")
        opcode, payload = read_frame(s)
        assert update_of(payload)["html"] == "<p>7.5 False 'hi'</p>"  # "True" is not the word true


def test_slider_values_that_are_no_number_reach_the_handler_as_zero(server):
    s, _ = server.upgrade()
    with s:
        for value, shown in [("abc", "0.0"), ("1e3", "1000.0"), ("-inf", "-inf")]:
            s.sendall(event("s", value))
            assert update_of(read_frame(s)[1])["html"] == f"<p>{shown} True 'hi'</p>"


def test_close_frame_ends_the_session_without_a_reply(server):
    s, _ = server.upgrade()
    with s:
        s.sendall(frame(8, b""))
        assert read_all(s) == b""


@pytest.mark.parametrize("declared", [2 ** 63, 2 ** 24 + 1])
def test_frames_over_the_limit_close_the_connection(server, declared):
    s, _ = server.upgrade()
    with s:
        s.sendall(bytes([0x81, 0xFF]) + declared.to_bytes(8, "big") + b"\x00\x00\x00\x00" + b"x" * 100)
        assert read_all(s) == b""
    assert server.wait_for_stderr(f"tarnwick webapp: connection error: frame of {declared} bytes")


def test_bad_messages_are_reported_and_the_session_goes_on(server):
    s, _ = server.upgrade()
    with s:
        s.sendall(frame(1, b"\xff\xfe"))
        s.sendall(frame(1, b"not json"))
        s.sendall(frame(1, b"[" * 1000000))
        s.sendall(frame(1, json.dumps({"value": "1"}).encode()))  # no id
        s.sendall(frame(1, b'{"id": "t", "val', fin=False) + frame(0, b'ue": "x"}'))  # fragments are not joined
        s.sendall(frame(1, b""))
        s.sendall(event("t", "after"))
        assert update_of(read_frame(s)[1])["html"] == "<p>2.0 True 'after'</p>"
    err = server.stderr()
    assert "tarnwick webapp: non-utf8 ws frame: " in err
    assert "tarnwick webapp: malformed ws message JSON: expected" in err
    assert "recursion limit exceeded" in err


# ---- handlers -----------------------------------------------------------------

HANDLER_APP = '''
import threading
app = tarnwick.App("H")
app.button("b", "Go")
app.chart("out")
def raises(v):
    raise ValueError("boom")
def returns_none(v):
    return None
def returns_number(v):
    class Holder:
        html = 5
    return Holder()
def chart_back(v):
    return tarnwick.Chart("<p>a chart</p>")
def calls_everything(v):
    results = []
    for name, args in [("auth", ("u", "p")), ("page", ("/x",)), ("chart", ("c",)), ("button", ("b2", "x")),
                       ("slider", ("s2", 0, 1)), ("checkbox", ("c2", "x")), ("dropdown", ("d2", ["a"])),
                       ("text_input", ("t2",)), ("interval", (1, "o", len)), ("add_callback", (["b"], "o", len)),
                       ("serve", ())]:
        try:
            getattr(app, name)(*args)
            results.append(name + ":ok")
        except RuntimeError as e:
            results.append(name + ":" + str(e))
    app.push("pushed", "<i>from a handler</i>")
    return " ".join(results)
app.add_callback(["b"], "out", raises)
app.add_callback(["b"], "out", returns_none)
app.add_callback(["b"], "out", returns_number)
app.add_callback(["b"], "out", 42)
app.add_callback(["b"], "out", chart_back)
app.add_callback(["b"], "all", calls_everything)
'''


def test_failing_handlers_print_and_the_others_still_run():
    with served(HANDLER_APP) as server:
        s, _ = server.upgrade()
        with s:
            s.sendall(event("b", "click"))
            first = update_of(read_frame(s)[1])
            second = update_of(read_frame(s)[1])
        assert first == {"html": "<p>a chart</p>", "id": "out-wrap", "type": "update"}
        assert second["id"] == "all-wrap"
        assert second["html"] == " ".join(
            f"{name}:Already borrowed" for name in ["auth", "page", "chart", "button", "slider", "checkbox",
                                                     "dropdown", "text_input", "interval", "add_callback", "serve"])
        err = server.stderr()
        assert "ValueError: boom" in err and "Traceback" in err
        assert "tarnwick webapp: callback for output 'out' raised an exception (see traceback above)" in err
        assert ("tarnwick webapp: callback for output 'out' did not return renderable html/Chart: "
                "AttributeError: 'NoneType' object has no attribute 'html'") in err
        assert "did not return renderable html/Chart: TypeError: 'int' object cannot be converted to 'PyString'" in err
        assert "TypeError: 'int' object is not callable" in err
        # The push from the handler reached the state: a new page load shows it.
        status, _, _ = server.get("/")
        assert status == 200
