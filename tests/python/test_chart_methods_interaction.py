"""Interaction chart methods from Python and through request keys: the sketch
board, the interaction switches, hover highlighting, Shift-click ranking and
media overlays."""
import base64
import html
import json
import os
import re

import pytest

import tarnwick

BAR = {"labels": ["A", "B", "C"], "values": [1, 3, 2]}


def chart():
    return tarnwick.Chart(tarnwick._tarn_call("bar", json.dumps(BAR)))


def request(**keys):
    return tarnwick._tarn_call("bar", json.dumps({**BAR, **keys}))


@pytest.mark.parametrize("name, params", [
    ("draw_tool", 'color="#ff0000"'),
    ("pen", 'color="#ff0000"'),
    ("xhair", ""),
    ("magnify", ""),
    ("with_export_button", ""),
    ("no_tooltip", ""),
    ("hover", "on=True"),
    ("no_text_select", ""),
    ("hover_lineage", ""),
    ("hover_dim", "dim"),
    ("plotly_focus", ""),
    ("element_compare", ""),
    ("cmp_ticker", ""),
    ("add_media", 'kind, src, x=0.5, y=0.5, width=0.2, height=0.2, shape="rect", opacity=1.0'),
    ("media", 'kind, src, x=0.5, y=0.5, width=0.2, height=0.2, shape="rect", opacity=1.0'),
])
def test_signatures(name, params):
    sep = ", " if params else ""
    assert getattr(tarnwick.Chart, name).__text_signature__ == f"($self{sep}{params})"


def test_documentation_records():
    docs = {d["name"]: d for d in json.loads(tarnwick._docs_json()) if d.get("category") == "chart_method"}
    assert docs["draw_tool"]["aliases"] == ["whiteboard", "sketch", "paintbrush", "annotate_tool", "pen"]
    assert docs["export_button"]["file"] == "charts/export.md"
    assert [p["name"] for p in docs["hover"]["params"]] == ["on"]
    assert [p["name"] for p in docs["add_media"]["params"]] == [
        "kind", "src", "x", "y", "width", "height", "shape", "opacity"]
    assert docs["add_media"]["aliases"] == ["add_image", "overlay_media", "attach_media", "media"]
    for name in ("crosshair", "zoom", "no_hover", "no_select", "hover_family", "focus_mode", "pick", "compare_ticker"):
        assert docs[name]["params"] == []


@pytest.mark.parametrize("call, exc, message", [
    (lambda c: c.draw_tool(1), TypeError, "argument 'color'"),
    (lambda c: c.hover(1), TypeError, "argument 'on'"),
    (lambda c: c.hover(None), TypeError, "argument 'on'"),
    (lambda c: c.group_hover_opacity(), TypeError, "missing 1 required positional argument: 'dim'"),
    (lambda c: c.hover_dim("x"), TypeError, "argument 'dim'"),
    (lambda c: c.crosshair(1), TypeError, "takes no arguments"),
    (lambda c: c.add_media("image"), TypeError, "missing 1 required positional argument: 'src'"),
    (lambda c: c.add_media(1, "a"), TypeError, "argument 'kind'"),
    (lambda c: c.add_media("image", "a", x=None), TypeError, "argument 'x'"),
    (lambda c: c.add_image("image", "a", shape=2), TypeError, "argument 'shape'"),
    (lambda c: c.media("image", "a", opacity="1"), TypeError, "argument 'opacity'"),
])
def test_argument_errors(call, exc, message):
    c = chart()
    before = str(c)
    with pytest.raises(exc, match=re.escape(message)):
        call(c)
    assert str(c) == before


def test_each_method_returns_a_new_chart_and_leaves_the_receiver():
    c = chart()
    before = str(c)
    for name in ("draw_tool", "crosshair", "zoom", "export_button", "no_hover", "no_select", "hover_family",
                 "focus_mode", "pick", "compare_ticker"):
        out = getattr(c, name)()
        assert isinstance(out, tarnwick.Chart) and str(out) != before, name
    assert str(c) == before
    assert str(c.hover(True)) == before


def test_draw_colour_reaches_the_configuration():
    assert 'window.__tw_draw_cfg__={color:"#00ff00"};' in str(chart().sketch("#00ff00"))
    # The request road, which never fails, still writes what it is given safely;
    # the Python road refuses a text that names no colour.
    page = tarnwick._tarn_call("bar", json.dumps({**BAR, "draw_tool": "</script>"}))
    assert 'window.__tw_draw_cfg__={color:"\\u003c/script>"};' in page
    with pytest.raises(ValueError, match="argument 'color': '</script>' is no colour"):
        chart().draw_tool("</script>")


@pytest.mark.parametrize("keys, present, absent", [
    ({"draw_tool": "#00ff00"}, 'color:"#00ff00"', None),
    ({"draw_tool": {"color": 5}}, 'color:"#ff0000"', None),
    ({"hover": {"on": False}}, "#tw-tip{display:none!important}[data-idx]", None),
    ({"hover": True}, None, "#tw-tip{display:none!important}[data-idx]"),
    ({"hover": {"on": 0}}, None, "#tw-tip{display:none!important}[data-idx]"),
    ({"hover": False}, None, "#tw-tip{display:none!important}[data-idx]"),
    ({"hover_dim": {}}, "window.__tw_group_dim__=0.00;", None),
    ({"group_hover": {"dim": 0.5}}, "window.__tw_group_dim__=0.50;", None),
    ({"no_tooltip": True}, 'div[id^="twtip"]{display:none!important}', None),
    ({"unselectable": True}, "user-select:none!important", None),
    ({"xhair": True}, "window.__twc__=1", None),
    ({"magnify": {}}, "window.__twz__=1", None),
    ({"family_hover": 1}, "window.__tw_hf__=1", None),
    ({"slice_focus": "x"}, "window.__tw_fm__=1", None),
    ({"select_compare": True}, "window.__tw_pick__=1", None),
    ({"cmp_ticker": True}, "window.__twcm__=1", None),
    # The request field acts through the builder only; the alias key runs the method.
    ({"export_button": True}, None, "window.__twe__=1"),
    ({"download_button": True}, "window.__twe__=1", None),
])
def test_request_keys(keys, present, absent):
    page = request(**keys)
    if present:
        assert present in page
    if absent:
        assert absent not in page


def test_media_request_form_takes_no_python_defaults():
    page = request(add_media={"kind": "image", "src": "https://example.org/logo.png"})
    assert ('<image x="0.00" y="0.00" width="0.00" height="0.00" opacity="0.000" '
            'preserveAspectRatio="xMidYMid slice" href="https://example.org/logo.png"/></svg>') in page
    # A bare text is the kind; no source gives an empty address.
    assert 'href=""/></svg>' in request(add_image="image")
    assert '<g><text x="0.00" y="0.00"' in request(overlay_media="text")
    assert "<image" not in request(media=False)


def clip_ids(page):
    return re.findall(r'<clipPath id="tw-media-clip-(\d+)">', page)


def test_media_from_local_files(tmp_path):
    logo = tmp_path / "logo.png"
    logo.write_bytes(b"\x89PNG-bytes")
    clip = tmp_path / "clip.MOV"
    clip.write_bytes(b"mov")
    page = str(chart().add_media("image", str(logo)).add_media("video", str(clip), shape="circle"))
    assert f'href="data:image/png;base64,{base64.b64encode(logo.read_bytes()).decode()}"' in page
    assert 'src="data:video/quicktime;base64,bW92"' in page
    missing = str(tmp_path / "gone.png")
    assert f'href="{missing}"' in str(chart().add_media("image", missing))


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="needs FIFOs")
def test_media_reads_regular_files_only(tmp_path):
    fifo = tmp_path / "pipe.png"
    os.mkfifo(fifo)
    for src in (str(fifo), str(tmp_path), "/dev/null"):
        assert f'href="{src}"' in str(chart().add_media("image", src))


def test_every_overlay_takes_a_page_number():
    c = chart()
    first = clip_ids(str(c.add_media("image", "https://x.org/a.png", shape="circle")))
    tarnwick._tarn_call("bar", json.dumps(BAR))
    second = clip_ids(str(c.add_media("text", "hello", shape="CIRCLE")))
    assert len(first) == len(second) == 1
    # A page built in between also took a number.
    assert int(second[0]) >= int(first[0]) + 2


def nested(page, depth):
    for _ in range(depth):
        page = '<iframe srcdoc="' + html.escape(page) + '"></iframe>'
    return page


EDITS = [
    lambda c: c.draw_tool(), lambda c: c.crosshair(), lambda c: c.zoom(), lambda c: c.export_button(),
    lambda c: c.no_hover(), lambda c: c.hover(False), lambda c: c.no_select(), lambda c: c.hover_family(),
    lambda c: c.group_hover_opacity(float("nan")), lambda c: c.focus_mode(), lambda c: c.pick(),
    lambda c: c.compare_ticker(), lambda c: c.add_media("video", "clip.mp4", x=float("inf"), shape="circle"),
]


@pytest.mark.parametrize("page", [
    "", "plain text", "<svg", "</svg", "<html><body>&amp;&lt;&#39;<iframe srcdoc=\"&lt;svg\"></iframe>",
    nested("<p>deep</p>", 30),
])
def test_pages_without_anchors_come_back_unchanged(page):
    for edit in EDITS:
        assert str(edit(tarnwick.Chart(page))) == page


def test_the_deepest_page_is_reached():
    deep = nested("<html><body><svg width='10' height='10'></svg></body></html>", 12)
    for edit in EDITS:
        out = str(edit(tarnwick.Chart(deep)))
        inner = out
        for _ in range(12):
            inner = html.unescape(inner[inner.index('srcdoc="') + 8:inner.rindex('"></iframe>')])
        assert inner != "<html><body><svg width='10' height='10'></svg></body></html>"


def test_embedded_pages_are_edited_too():
    host = str(chart().subplot([chart()]))
    for edit in EDITS:
        out = str(edit(tarnwick.Chart(host)))
        # Each frame's page is edited inside its escaped text, which stays whole.
        before, after = frame_docs(host), frame_docs(out)
        assert len(after) == len(before) == 2
        assert all(len(a) > len(b) for a, b in zip(after, before))


def frame_docs(page):
    return [html.unescape(v) for v in re.findall(r'srcdoc="([^"]*)"', page)]
