"""Declaring an app from Python: arguments, defaults and chaining, and what
the served page then shows."""
import inspect

import numpy as np
import pytest

import tarnwick
from tarnwick import App

from served_app import served


def test_class_shape():
    assert App.__module__ == "tarnwick"
    assert str(inspect.signature(App)) == "(title='TarnWick App')"
    assert str(inspect.signature(App.slider)) == "(self, /, id, min, max, step=1.0, value=None)"
    assert str(inspect.signature(App.serve)) == "(self, /, port=8787, host='127.0.0.1')"


def test_chained_calls_return_the_same_app():
    app = App()
    same = (app.page("/a").button("b", "B").slider("s", 0, 1).checkbox("c", "C").dropdown("d", ["x"])
            .text_input("t").chart("k", "<p/>").auth("u", "p").interval(0, "k", str).add_callback([], "k", str))
    assert same is app


@pytest.mark.parametrize("call, error, name", [
    (lambda: App(None), TypeError, "title"),
    (lambda: App().page(1), TypeError, "path"),
    (lambda: App().chart("c", None), TypeError, "html"),
    (lambda: App().slider("s", "low", 1), TypeError, "min"),
    (lambda: App().slider("s", 0, 1, step=None), TypeError, "step"),
    (lambda: App().checkbox("c", "C", checked=1), TypeError, "checked"),
    (lambda: App().checkbox("c", "C", checked=None), TypeError, "checked"),
    (lambda: App().dropdown("d", "ab"), TypeError, "options"),
    (lambda: App().dropdown("d", ["a", 1]), TypeError, "options"),
    (lambda: App().text_input("t", value=None), TypeError, "value"),
    (lambda: App().add_callback("a", "o", str), TypeError, "inputs"),
    (lambda: App().interval("soon", "o", str), TypeError, "seconds"),
    (lambda: App().serve(port=-1), OverflowError, "port"),
    (lambda: App().serve(port=70000), OverflowError, "port"),
    (lambda: App().serve(host=1), TypeError, "host"),
])
def test_wrong_argument_types(call, error, name):
    with pytest.raises(error, match=f"^argument '{name}'"):
        call()


def test_push_takes_text_or_an_html_attribute():
    app = App()
    app.push("c", "<p>1</p>")
    app.push("c", tarnwick.Chart("<p>chart</p>"))
    with pytest.raises(AttributeError):
        app.push("c", 5)

    class Holder:
        html = b"bytes"

    with pytest.raises(TypeError):
        app.push("c", Holder())


@pytest.mark.parametrize("host, text", [
    ("localhost:80", "invalid socket address"),  # a colon belongs to an IPv6 literal only
    ("no such host.invalid", ""),
])
def test_bind_errors(host, text):
    with pytest.raises(OSError, match=rf"^tarnwick: failed to bind {host}:1234: {text}"):
        App().serve(port=1234, host=host)


def test_port_in_use():
    import socket
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        with pytest.raises(OSError, match=rf"^tarnwick: failed to bind 127.0.0.1:{port}: Address already in use$"):
            App().serve(port=port)


DECLARED = '''
app = tarnwick.App()
app.button("twice", "one")
app.button("twice", "two")
app.chart("k", "first")
app.chart("k", "second")
app.slider("s", 0, 1, step=0.25, value=0.5)
app.checkbox("c", "Show", checked=np.bool_(True))
app.dropdown("d", ["a", "b", "a"], value="a")
app.dropdown("empty", [])
app.text_input("t", value='"', placeholder="<x>")
app.page("/a")
app.page("/a", None)
app.button("twice", "three")
app.page("/b", "B")
app.page("/", "Root")
app.chart("k", "third")
def echo(*args):
    return repr(args)
app.add_callback(["s", "c", "d", "empty", "t", "k", "nothing"], "echo", echo)
'''


def test_served_page_shows_what_was_declared():
    import json
    from served_app import frame, read_frame
    with served("import numpy as np\n" + DECLARED) as server:
        _, _, root = server.get("/")
        root = root.decode()
        assert "<title>Root</title>" in root
        assert root.count('id="twice-wrap"') == 2 and "three" in root and "one" not in root
        assert root.count('id="k-wrap"') == 1 and ">third</div>" in root
        assert 'min="0" max="1" step="0.25" value="0.5"' in root
        assert 'id="c" checked onchange' in root
        assert root.count("selected") == 2
        assert 'value="&quot;" placeholder="&lt;x>"' in root
        _, _, page_a = server.get("/a")
        assert "<title>TarnWick App</title>" in page_a.decode() and "three" in page_a.decode()
        _, _, page_b = server.get("/b")
        assert "<title>B</title>" in page_b.decode() and '<script>' in page_b.decode()
        s, _ = server.upgrade()
        with s:
            s.sendall(frame(1, json.dumps({"id": "nothing", "value": "x"}).encode()))
            html = json.loads(read_frame(s)[1])["html"]
        assert html == repr((0.5, True, "a", "", '"', "", "x"))
