"""The picture of a chart page as a person sees it once the page has settled.

The module compiles this source into `tarnwick._settled_picture` and calls
`settled_svg` for an export whose page draws with its scripts or styles, or
shows its pictures in frames. The page is opened in headless Chromium (driven
through Playwright), its timers and animation frames are run forward, its
animations finished, and its picture is written out with the colours,
opacities, fonts and filters the browser computed for every element set as
attributes: the file then looks the same in any viewer and in the PNG
converter, none of which runs the page's scripts or the selectors of its
styles. The converter paints no filter, so the PNG of a picture with filters
(a shadow cast from its card among them) is drawn by the browser itself; a
page of frames is written as one picture of the pictures its frames show,
where the page lays them out.

One browser serves every export of the process. It is driven by Playwright's
asyncio driver on an event loop of a thread of its own (the caller may be in
an asyncio loop of its own, as in a notebook), is started by the first export
that needs it, and is closed when the interpreter exits. Each export is
bounded (`export_bound`): the caller waits for its own answer, which carries
its own warnings, and a page that hangs the browser costs its tab, never the
process.
"""
import asyncio
import atexit
import base64
import concurrent.futures
import math
import os
import shutil
import threading
import time
import warnings

# Where Chromium is looked for, as the browser tests look for it.
CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")

INSTALL = ("Playwright (pip install playwright) and Chromium (Debian package 'chromium', "
           "or TARNWICK_CHROMIUM naming the browser)")

# Virtual milliseconds the page's timers and animation frames run before the
# picture is read: longer than any delayed drawing of the page scripts.
SETTLE_MS = 4000
# Real seconds one export may take to load and settle its page (its tab
# opened, the page loaded, its clock run, its picture read), unless
# TARNWICK_EXPORT_TIMEOUT names another bound: past it the export is given up
# and its tab closed, so no page (a timer that never returns, a script that
# never ends, a load that never completes) holds the browser.
EXPORT_TIMEOUT_S = 30.0
LONGEST_EXPORT_S = 86400.0
# Real seconds the browser is given to close a tab a page hung, and to start.
CLOSE_S = 5.0
LAUNCH_S = 30.0
# Real seconds between the looks a waiting caller takes at the browser's
# thread (an answer wakes it at once).
LOOK_S = 0.5


def _page_script(stem):
    """The page script `stem` of the export (one of the `export_*.js` files
    kept with the page shell's scripts, src/services/plot/html/scripts/),
    compiled into the library, which hands them to this module as
    PAGE_SCRIPTS (name: text) before it runs it."""
    return PAGE_SCRIPTS[stem].strip()


# What the export runs in the page (each file says what it answers): the
# animations finished, the picture written out with its computed paint, a
# picture with filters drawn as a PNG, and the size and loading of a page of
# frames.
FINISH_ANIMATIONS = _page_script("export_finish_animations")
SERIALIZE = _page_script("export_serialize")
RASTERIZE = _page_script("export_rasterize")
FRAMES_SIZE = _page_script("export_frames_size")
FRAMES_LOADED = _page_script("export_frames_loaded")

# The largest side of a page of frames shown whole (a page larger than that
# is shown at that size, as in a window).
MOST_FRAMES_PX = 8000
# Real seconds the frames of a page may take to load once shown.
FRAMES_LOAD_S = 10


def chromium_path():
    if os.path.isfile(CHROMIUM) and os.access(CHROMIUM, os.X_OK):
        return CHROMIUM
    return shutil.which("chromium")


def launch_flags():
    """Chromium keeps its sandbox, except for the root user, with whom it
    refuses to start sandboxed."""
    flags = ["--disable-gpu", "--disable-background-networking", "--no-first-run"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


def export_bound():
    """The bound of one export in seconds: TARNWICK_EXPORT_TIMEOUT where it
    names a positive finite number of seconds, held to a day
    (LONGEST_EXPORT_S: a larger one would set no bound at all); any other
    text set there is refused with a warning, and EXPORT_TIMEOUT_S taken."""
    text = os.environ.get("TARNWICK_EXPORT_TIMEOUT")
    if text is None or text == "":
        return EXPORT_TIMEOUT_S
    try:
        bound = float(text)
    except ValueError:
        bound = math.nan
    if not (math.isfinite(bound) and bound > 0):
        import warnings
        warnings.warn(f"TARNWICK_EXPORT_TIMEOUT={text!r} is not a positive number of seconds; "
                      f"exports are bounded by {EXPORT_TIMEOUT_S:g} s", RuntimeWarning, stacklevel=2)
        return EXPORT_TIMEOUT_S
    return min(bound, LONGEST_EXPORT_S)


def missing():
    """What the browser path lacks, as a text to show, or None."""
    try:
        import playwright.async_api  # noqa: F401
    except Exception:
        return INSTALL
    if chromium_path() is None:
        return INSTALL
    return None


class _Unanswered(Exception):
    """An export the browser gives no picture for; its text says why."""


def _first_line(exc):
    text = str(exc).strip().splitlines()
    return text[0] if text else type(exc).__name__


class _Browser:
    """One headless Chromium, driven by Playwright's asyncio driver on an
    event loop of a thread of its own. Exports take turns on its one tab,
    each within its bound; `run` waits for one export's answer.

    Every export waiting for an answer is known here, so that a browser that
    goes away (killed, crashed, or closed because it could not close a tab a
    page hung) answers all of them at once; the next export starts another
    browser."""

    def __init__(self):
        self.pid = os.getpid()
        self.loop = asyncio.new_event_loop()
        self.guard = threading.Lock()
        self.waiting = set()  # the answers of the exports not yet answered
        self.gone = None  # why this browser serves no more exports
        self.shutting = False
        self.driver = self.browser = self.tab = self.turn = None
        self.thread = threading.Thread(target=self._serve, name="tarnwick-export-browser", daemon=True)
        self.thread.start()
        try:
            self._wait(asyncio.run_coroutine_threadsafe(self._start(), self.loop))
        except BaseException:
            self.close()
            raise

    def _serve(self):
        try:
            self.loop.run_forever()
        finally:
            self.loop.close()

    async def _start(self):
        from playwright.async_api import async_playwright

        self.turn = asyncio.Lock()
        self.driver = await async_playwright().start()
        self.browser = await self.driver.chromium.launch(executable_path=chromium_path(), headless=True,
                                                         args=launch_flags(), timeout=LAUNCH_S * 1000)
        self.browser.on("disconnected", lambda _: self._stop_serving("the browser closed (killed or crashed)"))

    def alive(self):
        return self.pid == os.getpid() and self.gone is None and self.thread.is_alive()

    def run(self, work, bound):
        """The answer of `work(self)`, a coroutine run on the browser's
        thread when the exports before it are done, given up after `bound`
        seconds; raises _Unanswered saying why there is none. A
        KeyboardInterrupt while waiting gives the export up."""
        answer = concurrent.futures.Future()
        answer.started = None
        with self.guard:
            if self.gone is not None:
                raise _Unanswered(self.gone)
            self.waiting.add(answer)
            try:
                task = asyncio.run_coroutine_threadsafe(self._take_turn(work, bound, answer), self.loop)
            except RuntimeError:  # the loop has ended
                self.waiting.discard(answer)
                raise _Unanswered("the browser's thread ended") from None
        try:
            return self._wait(answer, bound)
        except BaseException:
            task.cancel()
            raise
        finally:
            with self.guard:
                self.waiting.discard(answer)

    def _wait(self, answer, bound=None):
        while True:
            done, _ = concurrent.futures.wait([answer], timeout=LOOK_S)
            if done:
                return answer.result()
            if not self.thread.is_alive():
                self._stop_serving("the browser's thread ended")
            elif bound is not None and answer.started is not None and \
                    time.monotonic() > answer.started + bound + 2 * CLOSE_S + 1:
                # The browser's own loop no longer keeps the bound: given up.
                self._stop_serving("the browser stopped answering")
            if self.gone is not None and not answer.done():
                raise _Unanswered(self.gone)  # the browser's start, which no export waits for

    def _stop_serving(self, reason):
        """Answers every waiting export with `reason`; later exports go to
        another browser. Callable from any thread."""
        with self.guard:
            if self.gone is None:
                self.gone = reason
            waiting, self.waiting = list(self.waiting), set()
        for answer in waiting:
            _settle_answer(answer, error=_Unanswered(self.gone))
        try:
            self.loop.call_soon_threadsafe(self._shut_down_soon)
        except RuntimeError:  # the loop has ended
            pass

    def _shut_down_soon(self):
        if not self.shutting:
            self.shutting = True
            self.loop.create_task(self._shut_down())

    async def _shut_down(self):
        """The browser and its driver closed, each within CLOSE_S, the turns
        still queued ended, and the loop stopped."""
        for closing in (self.browser and self.browser.close(), self.driver and self.driver.stop()):
            if closing is not None:
                try:
                    await asyncio.wait_for(closing, CLOSE_S)
                except BaseException:  # noqa: BLE001 - a browser already gone
                    pass
        others = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
        for t in others:
            t.cancel()
        await asyncio.gather(*others, return_exceptions=True)
        self.loop.stop()

    async def _take_turn(self, work, bound, answer):
        async with self.turn:
            if answer.done():
                return  # answered meanwhile: the browser went away
            answer.started = time.monotonic()
            try:
                result = await asyncio.wait_for(work(self), bound)
            except asyncio.TimeoutError:
                await self._drop_tab()
                _settle_answer(answer, error=_Unanswered(
                    f"the page did not load and settle within {bound:g} s (a script or timer of the page that "
                    "never ends, or a load that never completes)"))
            except asyncio.CancelledError:
                await self._drop_tab()
                raise
            except Exception as exc:  # noqa: BLE001 - reported as the reason
                await self._drop_tab()
                _settle_answer(answer, error=_Unanswered("the browser failed (" + _first_line(exc) + ")"))
            else:
                _settle_answer(answer, result=result)

    async def _drop_tab(self):
        """A tab that failed (a page that hung it, a crash) is not reused; a
        browser that cannot close it within CLOSE_S is closed itself."""
        tab, self.tab = self.tab, None
        if tab is None or self.gone is not None:
            return
        try:
            await asyncio.wait_for(tab.context.close(), CLOSE_S)
        except BaseException:  # noqa: BLE001 - the page's own failure is the one reported
            self._stop_serving("the browser could not close the tab of a page that hung it")

    async def settle(self, page_html, width, height, png_scale):
        if self.tab is None or self.tab.page.is_closed():
            self.tab = await _Tab.open(self.browser)
        return await self.tab.settle(page_html, width, height, png_scale)

    def close(self):
        if self.pid != os.getpid() or not self.thread.is_alive():
            return
        self._stop_serving("Python is exiting")
        self.thread.join(timeout=3 * CLOSE_S)


def _settle_answer(answer, result=None, error=None):
    """Answers an export once: a later answer (its browser gone meanwhile)
    is dropped."""
    try:
        if error is not None:
            answer.set_exception(error)
        else:
            answer.set_result(result)
    except concurrent.futures.InvalidStateError:
        pass


_lock = threading.Lock()
_browser = None


def _shared_browser():
    global _browser
    with _lock:
        if _browser is None or not _browser.alive():
            _browser = _Browser()
        return _browser


@atexit.register
def _close():
    if _browser is not None:
        _browser.close()


# The address the page is served at; every other request is refused.
PAGE_URL = "http://tarnwick.export/page.html"


class _Tab:
    """One tab kept for every export (opening a tab is the slow part of an
    export). Each export navigates it to the page anew, so every page starts
    in a fresh document with its own globals."""

    @classmethod
    async def open(cls, browser):
        tab = cls()
        tab.html = ""
        # The page is the caller's own, but an export fetches nothing and
        # reads no local file: only the page itself is served.
        tab.context = await browser.new_context(viewport={"width": 1280, "height": 800})
        await tab.context.route("**/*", lambda route: tab._serve(route))
        tab.page = await tab.context.new_page()
        # No wait of its own: the export's bound ends whatever it waits for.
        tab.page.set_default_timeout(0)
        await tab.page.clock.install()
        return tab

    async def _serve(self, route):
        if route.request.url == PAGE_URL:
            await route.fulfill(status=200, content_type="text/html; charset=utf-8", body=self.html)
        else:
            await route.abort()

    async def settle(self, page_html, width, height, png_scale):
        """(the picture, the warnings of this export): the SVG text, or
        the PNG bytes the browser drew; None for a page without a picture."""
        self.html = page_html
        notes = []
        await self.page.set_viewport_size({"width": max(1280, width + 40), "height": max(800, height + 40)})
        try:
            await self.page.goto(PAGE_URL, wait_until="load")
            if "<iframe" in page_html:
                await self._show_frames_whole()
            await self.page.clock.run_for(SETTLE_MS)
            await self.page.evaluate(FINISH_ANIMATIONS)
            for frame in self.page.frames[1:]:
                try:
                    await frame.evaluate(FINISH_ANIMATIONS)
                except Exception:  # noqa: BLE001 - a frame the page took away meanwhile shows nothing
                    pass
            picture = await self.page.evaluate(SERIALIZE)
            if picture is None:
                return None, notes
            if picture["filtered"] and png_scale > 0:
                png = await self.page.evaluate(RASTERIZE, [picture["svg"], png_scale])
                if png is not None:
                    return base64.b64decode(png), notes
                # Too large for a canvas: the converter draws it, without its filters.
                notes.append("the PNG is drawn without the picture's filters: at this scale it is too large "
                             "for the browser to draw")
            return picture["svg"], notes
        finally:
            self.html = ""

    async def _show_frames_whole(self):
        """A page of frames is shown in a window that holds all of it (up to
        a bound), as it asks to be shown, its frames loaded: frames below the
        first window's fold load only once they are in view."""
        size = await self.page.evaluate(FRAMES_SIZE)
        if size is None:
            return
        viewport = self.page.viewport_size
        width = min(MOST_FRAMES_PX, max(viewport["width"], int(size[0])))
        height = min(MOST_FRAMES_PX, max(viewport["height"], int(size[1])))
        if (width, height) != (viewport["width"], viewport["height"]):
            await self.page.set_viewport_size({"width": width, "height": height})
        ends = time.monotonic() + FRAMES_LOAD_S
        while not await self.page.evaluate(FRAMES_LOADED) and time.monotonic() < ends:
            await asyncio.sleep(0.02)


def settled_svg(page_html, width, height, png_scale=0.0):
    """(svg text, None) for the settled picture; (None, reason) when the
    browser path cannot be taken, failed or was given up; (None, None) when
    the settled page holds no picture. With a positive `png_scale`, a picture
    that holds filters comes as PNG bytes drawn by the browser at that scale
    instead of its SVG text (the converter paints no filter). What the export
    warns of is warned here, to its own caller."""
    lacking = missing()
    if lacking is not None:
        return None, "install " + lacking + " to export them"
    if not (png_scale > 0 and math.isfinite(png_scale)):
        png_scale = 0.0
    try:
        svg, notes = _shared_browser().run(lambda b: b.settle(page_html, width, height, png_scale),
                                           export_bound())
    except _Unanswered as exc:
        return None, str(exc)
    except Exception as exc:  # noqa: BLE001 - the browser did not start
        return None, "the browser failed (" + _first_line(exc) + ")"
    for note in notes:
        warnings.warn(note, UserWarning, stacklevel=2)
    return svg, None
