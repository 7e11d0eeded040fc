"""One headless Chromium that opens page texts in a window and reads what
every frame of them shows. Its scripts are the files of `js/`:
`numbering.js` names every element alike on the page as built and after a
method, `settle.js` waits until the page has drawn, `snapshot.js` reads every
mark, text, axis line, legend entry and background with its box,
`through.js` which lines run through which texts, and `touches.js` tells
whether shapes paint into boxes."""
import base64
import math
import os
import re
import tempfile
from pathlib import Path

from .geometry import meet
from .memory import Watch
from .plan import WINDOW, device_scale
from .tolerances import MAX_MARKS

CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")
SCRIPTS = Path(__file__).resolve().parent / "js"
# A tab whose renderer holds more than this many MB before a load is
# replaced by a new one.
TAB_KEPT_MB = 512


class PageCrashed(Exception):
    """The tab's renderer ended while a page was open."""


def script(name):
    return (SCRIPTS / name).read_text(encoding="utf-8")


NUMBERING, SETTLE, SNAPSHOT, THROUGH, TOUCHES = (script(n) for n in ("numbering.js", "settle.js", "snapshot.js",
                                                                      "through.js", "touches.js"))

# Where a frame's pixels stand in its parent's: the corner of its content and
# the scale a transform (its own or a container's) draws it at, as a
# dashboard draws its chart cards smaller. A frame turned by a transform has
# no such corner and scale; it is taken at its box's corner, unscaled.
HOLDER = """e => {
    const r = e.getBoundingClientRect();
    let turned = false;
    for (let p = e; p; p = p.parentElement) {
        const cs = getComputedStyle(p);
        const m = cs.transform && cs.transform !== 'none' ? new DOMMatrix(cs.transform) : null;
        if ((m && (Math.abs(m.b) > 1e-6 || Math.abs(m.c) > 1e-6)) || (cs.rotate && cs.rotate !== 'none')) turned = true;
    }
    const sx = !turned && e.offsetWidth ? r.width / e.offsetWidth : 1;
    const sy = !turned && e.offsetHeight ? r.height / e.offsetHeight : 1;
    return [r.left + e.clientLeft * sx, r.top + e.clientTop * sy, sx, sy];
}"""


class Browser:
    """One Chromium with one tab; opens page texts in the window asked for and
    reads what every frame of them shows."""

    def __init__(self, driver=None, workdir=None, window=WINDOW, numbering=True, prefix="tw-sweep-",
                 memory_limit=None):
        """`numbering`: name every element (see `numbering.js`), as comparing
        a page before and after a method needs; `prefix`: of the folder the
        page texts are written to; `memory_limit`: MB a renderer may hold
        before it is ended and the load raises `MemoryOver`."""
        from playwright.sync_api import sync_playwright
        self._own = driver is None
        self._pw = sync_playwright().start() if driver is None else driver
        self._memory_limit = memory_limit
        self._numbering = numbering
        self.errors = []
        self._launch()
        self._start(window)
        self._tmp = tempfile.TemporaryDirectory(prefix=prefix, dir=workdir)
        self._n = 0
        # The MB the renderer held at most in each load judged, as the
        # sweep notes them ({page, methods, window, mb}).
        self.peaks = []

    def _launch(self):
        exe = CHROMIUM if os.access(CHROMIUM, os.X_OK) else None
        self.browser = self._pw.chromium.launch(
            executable_path=exe, headless=True,
            args=["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run",
                  "--hide-scrollbars", "--font-render-hinting=none"])
        self._processes = self.browser.new_browser_cdp_session()
        self.memory = Watch(self._process_ids("browser")[0], self._memory_limit)

    def relaunch(self):
        """The browser ended (if it is not already) and a new one started in
        the same window: what a load that would not end leaves behind, a
        tab or a whole browser that no longer answers, goes with it."""
        import signal
        self.memory.close()
        try:
            os.kill(self.memory.root, signal.SIGKILL)
        except OSError:
            pass
        try:
            self.browser.close()
        except Exception:
            pass
        self._launch()
        self._start(self.window)

    def _start(self, window):
        """A tab in a window (width, height[, device scale]): the device scale
        is the context's, so a new scale takes a new context."""
        self.window = tuple(window)
        self.context = self.browser.new_context(viewport={"width": self.window[0], "height": self.window[1]},
                                                device_scale_factor=device_scale(self.window))
        if self._numbering:
            self.context.add_init_script(NUMBERING)
        self._context_window = self.window
        self.page = None
        self._new_tab()

    def _new_tab(self):
        """The open tab closed and a new one opened in its place: a tab keeps
        much of the pages it showed before (a page of some megabytes, opened
        a few dozen times, holds gigabytes), and a crashed one opens nothing."""
        if self.page is not None:
            try:
                self.page.close()
            except Exception:
                pass
        self.page = self.context.new_page()
        if self.window != self._context_window:
            self.page.set_viewport_size({"width": self.window[0], "height": self.window[1]})
        self.page.set_default_timeout(60000)
        self.page.on("console", lambda msg: msg.type == "error" and self.errors.append(msg.text))
        self.page.on("pageerror", lambda exc: self.errors.append(str(exc)))
        self.page.on("dialog", lambda d: d.dismiss())
        self.crashed = False
        # Only the open tab's crash counts: a tab closed after its crash may
        # still tell it while the next one loads.
        self.page.on("crash", lambda page: page is self.page and setattr(self, "crashed", True))
        self._cdp = None

    def _process_ids(self, kind):
        """The browser's processes of a kind ("browser", "renderer")."""
        info = self._processes.send("SystemInfo.getProcessInfo")["processInfo"]
        return [p["id"] for p in info if p["type"] == kind]

    def close(self):
        try:
            self.memory.close()
            self.context.close()
            self.browser.close()
        finally:
            if self._own:
                self._pw.stop()
            self._tmp.cleanup()

    def _alive(self):
        """Whether the open page is still there to read: raises `MemoryOver`
        when the renderer was ended for passing the limit, `PageCrashed` when
        it crashed otherwise; either way a new tab takes its place."""
        over = self.memory.tripped
        if over is None and not self.crashed:
            return
        self._new_tab()
        if over is not None:
            raise over
        raise PageCrashed("Page crashed")

    def open(self, html, name, window=None):
        """Opens a page text in the window given (else the one open)."""
        if window is not None and tuple(window) != self.window:
            if device_scale(window) != device_scale(self.window):
                self.context.close()
                self._start(window)
            else:
                self.window = tuple(window)
                self.page.set_viewport_size({"width": self.window[0], "height": self.window[1]})
        if self.memory.now() > TAB_KEPT_MB:
            self._new_tab()
        self.memory.restart(self._process_ids("renderer"))
        self._n += 1
        path = Path(self._tmp.name) / f"{self._n % 4}-{name}.html"
        path.write_text(html, encoding="utf-8")
        self.errors = []
        try:
            self.page.goto(path.as_uri(), wait_until="load")
        except Exception:
            self._alive()
            # A busy machine: once more, with time to spare.
            self.page.goto(path.as_uri(), wait_until="load", timeout=120000)
        # Embedded pages draw in frames of their own, each settled in turn.
        for frame in self.page.frames:
            try:
                frame.wait_for_load_state("load")
                frame.evaluate(SETTLE)
            except Exception:
                pass
        self._alive()

    @property
    def opened(self):
        """How many pages this browser opened: the open page is the same one
        while this stays."""
        return self._n

    def snapshot(self):
        """What every frame of the open page shows, boxes in the window's pixels."""
        frames = []
        for index, frame in enumerate(self.page.frames):
            try:
                snap = frame.evaluate(SNAPSHOT, MAX_MARKS)
            except Exception:
                continue
            try:
                snap["through"] = frame.evaluate(THROUGH, MAX_MARKS) if self._numbering else []
            except Exception:
                snap["through"] = []
            key, offset, scale, limit = "", (0.0, 0.0), (1.0, 1.0), None
            if frame.parent_frame is not None:
                try:
                    holder = frame.frame_element()
                    fid = holder.evaluate("e => window.__twSweepIds ? window.__twSweepIds.get(e) : null")
                    box = holder.evaluate(HOLDER)
                except Exception:
                    continue
                parent = next((f for f in frames if f["frame"] is frame.parent_frame), None)
                if parent is None:
                    continue
                key = f"{parent['key']}/{fid}"
                (px, py), (psx, psy) = parent["offset"], parent["scale"]
                offset = (px + psx * box[0], py + psy * box[1])
                scale = (psx * box[2], psy * box[3])
                limit = parent["limit"]
            frames.append({"frame": frame, "key": key, "offset": offset, "scale": scale, "limit": limit,
                           "snap": snap})
        self._alive()
        self.frames_by_key = {f["key"]: f["frame"] for f in frames}
        return [shift(f) for f in frames]

    def touches(self, key, pairs):
        """For (box, name of a text, name of a shape) in one frame: whether the
        shape's painted area reaches into the box."""
        frame = getattr(self, "frames_by_key", {}).get(key)
        if frame is None:
            return [True] * len(pairs)
        try:
            return frame.evaluate(TOUCHES, pairs)
        except Exception:
            return [True] * len(pairs)

    def screenshot(self):
        return self.page.screenshot(animations="disabled")

    def picture(self, tallest=16384):
        """The whole page as it stands (the window, and what scrolling would
        show beyond it, down to `tallest` pixels) as PNG bytes, shot through
        the browser's own call, which is several times quicker than the
        driver's; the page is settled already, so nothing moves meanwhile."""
        if self._cdp is None:
            self._cdp = self.context.new_cdp_session(self.page)
        ask = {"format": "png", "optimizeForSpeed": True}
        size = self._cdp.send("Page.getLayoutMetrics")["cssContentSize"]
        w, h = math.ceil(size["width"]), min(tallest, math.ceil(size["height"]))
        if w > self.window[0] or h > self.window[1]:
            ask.update(captureBeyondViewport=True, clip={"x": 0, "y": 0, "width": max(w, self.window[0]),
                                                         "height": max(h, self.window[1]), "scale": 1})
        return base64.b64decode(self._cdp.send("Page.captureScreenshot", ask)["data"])


def shift(frame):
    """A frame's snapshot moved into the window's pixels, its window limit
    narrowed by the frames around it."""
    dx, dy = frame["offset"]
    sx, sy = frame.get("scale", (1.0, 1.0))
    snap = frame["snap"]

    def mv(b):
        return [b[0] * sx + dx, b[1] * sy + dy, b[2] * sx + dx, b[3] * sy + dy]
    reach = mv(snap["reach"])
    if frame["limit"] is not None:
        reach = meet(reach, frame["limit"])
    frame["limit"] = reach
    clips = [mv(c) for c in snap["clips"]]
    if frame["key"]:
        # A frame shows nothing beyond its own window.
        view = mv([0, 0, snap["vw"], snap["vh"]])
        clips = [meet(c, view) for c in clips]
    els = {}
    for e in snap["els"]:
        e["box"] = ink(mv(e["box"]), e)
        if "lines" in e:
            e["lines"] = [ink(mv(b), e) for b in e["lines"]]
        if "quad" in e:
            e["quad"] = [[x * sx + dx, y * sy + dy] for x, y in e["quad"]]
        e["cliprect"] = clips[e["clip"]]
        e["reach"] = reach
        e["frame"] = frame["key"]
        if e["id"] is not None:
            els[(frame["key"], e["id"])] = e
    roots = []
    for r in snap["roots"]:
        r["box"] = mv(r["box"])
        r["view"] = mv(r["view"])
        r["scale"] = [r["scale"][0] * sx, r["scale"][1] * sy]
        r["cliprect"] = clips[r["clip"]]
        roots.append(r)
    through = [((frame["key"], t), (frame["key"], g)) for t, g in snap.get("through", [])]
    return {"key": frame["key"], "els": els, "roots": roots, "reach": reach, "through": through,
            "window": mv([0, 0, snap["vw"], snap["vh"]])}


def ink(box, e):
    """A text's box as its letters fill it: the browser's box of a text runs
    from the font's ascent to its descent, above capitals and below the
    baseline, where a cut or an overlap shows nothing."""
    fs = e.get("fs") or 0
    # A word that is its own mark (a word cloud's) is a text as well.
    text = e["kind"] in ("text", "htext") or (e["kind"] == "mark" and e.get("tag") == "text")
    if not text or not fs:
        return box
    l, t, r, b = box
    if (b - t) > 1.5 * fs and (r - l) < 1.5 * fs:  # turned a quarter
        scale = (r - l) / (1.15 * fs) if r > l else 1
        return [l + 0.18 * fs * scale, t, r - 0.1 * fs * scale, b]
    scale = (b - t) / (1.15 * fs) if b > t else 1
    # Capitals and digits stand on the baseline: nothing of them reaches
    # down into the descent.
    foot = 0.21 if ON_BASELINE.match(e.get("text") or "") else 0.1
    return [l, t + 0.18 * fs * scale, r, b - foot * fs * scale]


# A level text whose letters all stand on the baseline.
ON_BASELINE = re.compile(r"[A-Z0-9 .:+#%-]+$")
