"""Exports through the browser end within their bound, whatever the page
does: a page that hangs the browser falls back to the picture as built with a
warning saying why, and the next export is served; a browser that dies
answers every export waiting for it; each export's warnings reach its own
caller; Ctrl-C frees a caller waiting for an export. The bound is set short
here through TARNWICK_EXPORT_TIMEOUT (or long, where an answer must come from
something else than the bound)."""
import asyncio
import json
import os
import signal
import subprocess
import sys
import threading
import time
import warnings

import pytest

import tarnwick as t
from tarnwick import Chart


@pytest.fixture(autouse=True)
def browser_present(playwright_driver, clean_config):
    """The module finds Chromium as these tests do; skipped where they are."""


def bars():
    return Chart(t._tarn_call_fast("bar", "Visits", labels=["north", "south", "east"], values=[4, 9, 2]))


def settled_module():
    bars().subtitle("START").to_svg()  # compiles the module and starts its browser
    return sys.modules["tarnwick._settled_picture"]


HELD = "http://tarnwick.export/held.png"

# Pages that never let the browser settle them: (name, script).
HANGING = [
    ("timer loop", "setTimeout(function(){ while(true){} }, 100);"),
    ("inline script loop", "while(true){}"),
    ("animation frame loop", "requestAnimationFrame(function(){ for(;;){} });"),
    ("promise loop", "Promise.resolve().then(function(){ for(;;){} });"),
    # An image whose request is never answered: the page never finishes loading.
    ("load never completes", f"var i = document.createElement('img'); i.src = '{HELD}'; document.body.appendChild(i);"),
]


@pytest.fixture
def held_requests(monkeypatch):
    """The browser's requests for HELD are never answered, as on a network
    that stalls."""
    settled = settled_module()
    serve = settled._Tab._serve

    async def holding(tab, route):
        if route.request.url == HELD:
            await asyncio.sleep(3600)
        await serve(tab, route)

    monkeypatch.setattr(settled._Tab, "_serve", holding)


@pytest.mark.parametrize("script", [s for _, s in HANGING], ids=[n for n, _ in HANGING])
def test_an_export_of_a_page_that_hangs_ends_at_its_bound_and_the_next_one_works(
        tmp_path, monkeypatch, held_requests, script):
    monkeypatch.setenv("TARNWICK_EXPORT_TIMEOUT", "2")
    hanging = bars().inject_js(script).subtitle("NEVER-SETTLED")
    with pytest.warns(UserWarning, match=r"did not load and settle within 2 s") as caught:
        svg = hanging.to_svg()
    assert len(caught) == 1 and "The SVG export leaves out what the page's scripts draw" in str(caught[0].message)
    # The picture as built: the bars, without what the scripts would draw.
    assert svg.startswith("<svg") and "north" in svg and "NEVER-SETTLED" not in svg

    # The hung tab was replaced: the next exports settle as usual, unwarned.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert "AFTER" in bars().subtitle("AFTER").to_svg()
        bars().subtitle("AFTER").export_png(str(tmp_path / "after.png"), scale=1.0)
    assert (tmp_path / "after.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_a_png_export_of_a_page_that_hangs_is_written_as_built(tmp_path, monkeypatch):
    monkeypatch.setenv("TARNWICK_EXPORT_TIMEOUT", "2")
    with pytest.warns(UserWarning, match=r"The PNG export .* did not load and settle within 2 s"):
        bars().inject_js(HANGING[0][1]).export_png(str(tmp_path / "hung.png"), scale=1.0)
    assert (tmp_path / "hung.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_each_export_carries_its_own_warnings(tmp_path, monkeypatch):
    settled = settled_module()
    # The browser's canvas refuses the PNG at scale 3 only (as it does past
    # its largest side): those exports, and those only, are drawn without
    # their filters and say so.
    monkeypatch.setattr(settled, "RASTERIZE", "async ([svg, scale]) => scale === 3 ? null : (" +
                        settled.RASTERIZE + ")([svg, scale])")
    heard = []

    def record(message, category, *args, **kwargs):
        heard.append((threading.current_thread().name, str(message)))

    def export(scale):
        for i in range(4):
            bars().glow().export_png(str(tmp_path / f"{scale}-{i}.png"), scale=scale)

    with warnings.catch_warnings():
        warnings.simplefilter("always")
        warnings.showwarning = record
        threads = [threading.Thread(target=export, args=(scale,), name=f"scale {scale}") for scale in (3, 1)]
        for th in threads:
            th.start()
        for th in threads:
            th.join()
    assert sorted(heard) == [("scale 3", "the PNG is drawn without the picture's filters: at this scale it is "
                                         "too large for the browser to draw")] * 4
    assert all((tmp_path / f"{s}-{i}.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n" for s in (1, 3) for i in range(4))


# A child process: its browser's own process is found among the child's
# descendants and killed while one export hangs the browser and the others
# wait behind it; every thread reports what it was answered, then one more
# export is made.
KILLED_CHILD = r"""
import json, os, signal, sys, threading, time, warnings
import tarnwick as t
from tarnwick import Chart

def bars():
    return Chart(t._tarn_call_fast("bar", "Visits", labels=["north", "south", "east"], values=[4, 9, 2]))

def browser_pid():
    parents = {}
    for d in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{d}/stat") as f:
                parents[int(d)] = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{d}/cmdline", "rb") as f:
                args = f.read()
        except OSError:
            continue
        if b"chrom" in args.split(b"\0")[0] and b"--type=" not in args:
            parents.setdefault("browsers", []).append(int(d))
    def mine(pid):
        while pid > 1:
            pid = parents.get(pid, 0)
            if pid == os.getpid():
                return True
        return False
    [pid] = [p for p in parents.get("browsers", []) if mine(p)]
    return pid

heard = {}
warnings.simplefilter("always")
warnings.showwarning = lambda m, *a, **k: heard.setdefault(threading.current_thread().name, []).append(str(m))
answers = {}

def export(i):
    chart = bars().subtitle(f"SUB-{i}")
    if i == 0:
        chart = chart.inject_js("setTimeout(function(){ while(true){} }, 100);")
    answers[i] = f"SUB-{i}" in chart.to_svg()

bars().subtitle("warm").to_svg()
threads = [threading.Thread(target=export, args=(i,), name=str(i)) for i in range(int(sys.argv[1]))]
threads[0].start()
time.sleep(1.5)
for th in threads[1:]:
    th.start()
time.sleep(1.0)
os.kill(browser_pid(), signal.SIGKILL)
for th in threads:
    th.join(60)
print(json.dumps({"unanswered": [th.name for th in threads if th.is_alive()], "settled": answers,
                  "heard": heard, "next": "NEXT" in bars().subtitle("NEXT").to_svg()}))
"""


def child_env(bound):
    return dict(os.environ, TARNWICK_EXPORT_TIMEOUT=str(bound))


@pytest.mark.skipif(not os.path.isdir("/proc/self"), reason="finds the browser's process through /proc")
@pytest.mark.parametrize("threads", [2, 8])
def test_a_killed_browser_answers_every_export_waiting_for_it(threads):
    # The bound is far off: every answer below comes from the browser's death.
    run = subprocess.run([sys.executable, "-c", KILLED_CHILD, str(threads)], capture_output=True, text=True,
                         timeout=240, env=child_env(300))
    assert run.returncode == 0, run.stderr
    report = json.loads(run.stdout)
    assert report["unanswered"] == []
    assert report["settled"] == {str(i): False for i in range(threads)}  # each written as built
    assert sorted(report["heard"]) == sorted(str(i) for i in range(threads))
    for said in report["heard"].values():
        [message] = said
        assert "The SVG export leaves out" in message and ": the browser " in message and "within" not in message
    assert report["next"]  # another browser serves the next export


# A notebook-like loop: cells run one after the other; one of them exports a
# page that hangs the browser and is interrupted; the next cell exports.
INTERRUPTED_CHILD = r"""
import signal
import sys
import tarnwick as t

# Ctrl-C raises KeyboardInterrupt, as in a session at a terminal, even where
# this process was started with the signal ignored (from a shell's
# background job, say).
signal.signal(signal.SIGINT, signal.default_int_handler)
from tarnwick import Chart

def bars():
    return Chart(t._tarn_call_fast("bar", "Visits", labels=["north", "south", "east"], values=[4, 9, 2]))

cells = [lambda: bars().subtitle("warm").to_svg(),
         lambda: print("exporting", flush=True) or bars().inject_js("setTimeout(function(){ while(true){} }, 100);").to_svg(),
         lambda: print("next settled", "NEXT" in bars().subtitle("NEXT").to_svg(), flush=True)]
for cell in cells:
    try:
        cell()
    except KeyboardInterrupt:
        print("interrupted", flush=True)
"""


def test_ctrl_c_frees_a_caller_waiting_for_an_export():
    child = subprocess.Popen([sys.executable, "-c", INTERRUPTED_CHILD], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=child_env(300))
    try:
        assert child.stdout.readline() == "exporting\n"
        time.sleep(2.0)  # the export now waits for the hung page
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=120)
    finally:
        child.kill()
    assert out.splitlines() == ["interrupted", "next settled True"], err
    assert child.returncode == 0, err


@pytest.mark.parametrize("text, bound, refused", [
    (None, 30.0, False), ("", 30.0, False), ("2", 2.0, False), ("0.5", 0.5, False),
    ("1e308", 86400.0, False), ("86401", 86400.0, False),
    ("0", 30.0, True), ("-1", 30.0, True), ("abc", 30.0, True), ("inf", 30.0, True), ("nan", 30.0, True),
])
def test_the_bound_set_is_a_positive_number_of_seconds_held_to_a_day(monkeypatch, text, bound, refused):
    settled = settled_module()
    if text is None:
        monkeypatch.delenv("TARNWICK_EXPORT_TIMEOUT", raising=False)
    else:
        monkeypatch.setenv("TARNWICK_EXPORT_TIMEOUT", text)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        assert settled.export_bound() == bound
    assert [str(w.message) for w in caught] == (
        [f"TARNWICK_EXPORT_TIMEOUT={text!r} is not a positive number of seconds; exports are bounded by 30 s"]
        if refused else [])
