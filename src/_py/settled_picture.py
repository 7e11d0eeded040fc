"""The picture of a chart page as a person sees it once the page has settled.

The module compiles this source into `tarnwick._settled_picture` and calls
`settled_svg` for an export whose page draws with its scripts or styles. The
page is opened in headless Chromium (driven through Playwright), its timers and
animation frames are run forward, its animations finished, and its picture is
written out with the colours, opacities and fonts the browser computed for
every element set as attributes: the file then looks the same in any viewer
and in the PNG converter, none of which runs the page's scripts or the
selectors of its styles.

One browser serves every export of the process. It lives on a thread of its
own (Playwright's synchronous driver belongs to the thread that started it and
refuses to run inside an asyncio loop, as in a notebook), is started by the
first export that needs it, and is closed when the interpreter exits.
"""
import atexit
import os
import queue
import shutil
import threading

# Where Chromium is looked for, as the browser tests look for it.
CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")

INSTALL = ("Playwright (pip install playwright) and Chromium (Debian package 'chromium', "
           "or TARNWICK_CHROMIUM naming the browser)")

# Virtual milliseconds the page's timers and animation frames run before the
# picture is read: longer than any delayed drawing of the page scripts.
SETTLE_MS = 4000
# Real seconds one page may take to load and settle.
PAGE_TIMEOUT_S = 30

# Ends every animation that ends (an endless one is cancelled: a still
# picture shows its resting state).
FINISH_ANIMATIONS = """() => {
    for (const a of document.getAnimations()) {
        try { a.finish(); } catch (e) { a.cancel(); }
    }
}"""

# Serializes the page's first picture (or, on a page drawn on a canvas, the
# canvas as an image) with the computed paint of every element as attributes.
# Answers null when the page holds neither.
SERIALIZE = r"""() => {
    const NS = 'http://www.w3.org/2000/svg';
    const PAINT = ['fill', 'fill-opacity', 'fill-rule', 'stroke', 'stroke-width', 'stroke-opacity',
                   'stroke-dasharray', 'stroke-dashoffset', 'stroke-linecap', 'stroke-linejoin', 'opacity'];
    const FONT = ['font-family', 'font-size', 'font-weight', 'font-style', 'text-anchor', 'dominant-baseline'];
    const STOP = ['stop-color', 'stop-opacity'];
    const TEXT = new Set(['text', 'tspan', 'textPath']);
    // url("…#id") as the converter reads it.
    const paint = v => {
        const m = /^url\("?[^"#)]*(#[^")]+)"?\)(.*)$/.exec(v);
        return m ? 'url(' + m[1] + ')' + m[2] : v;
    };
    // A value goes on the element where it differs from what the element
    // would take without it: its parent's for the inherited properties, the
    // initial value for opacity; everything on the picture itself.
    const copyStyle = (live, copy, parent) => {
        const cs = getComputedStyle(live);
        if (cs.display === 'none') { copy.setAttribute('display', 'none'); return null; }
        if (cs.visibility !== (parent ? parent.visibility : 'visible')) copy.setAttribute('visibility', cs.visibility);
        const tag = live.localName;
        const names = tag === 'stop' ? STOP : TEXT.has(tag) || !parent ? PAINT.concat(FONT) : PAINT;
        for (const name of names) {
            const v = cs.getPropertyValue(name);
            if (v === '') continue;
            const unset = name === 'opacity' || tag === 'stop' ? v === '1'
                                                               : parent && v === parent.getPropertyValue(name);
            if (unset && !copy.hasAttribute(name)) continue;
            copy.setAttribute(name, paint(v));
        }
        return cs;
    };
    const walk = (live, copy, parent) => {
        if (!(live instanceof SVGElement)) return;
        copy.removeAttribute('style');
        const cs = copyStyle(live, copy, parent);
        if (cs === null) return;
        const lives = live.children, copies = copy.children;
        for (let i = 0; i < lives.length; i++) walk(lives[i], copies[i], cs);
    };
    const svg = document.querySelector('svg');
    if (svg) {
        const copy = svg.cloneNode(true);
        walk(svg, copy, null);
        copy.removeAttribute('display');
        for (const el of copy.querySelectorAll('script, style')) el.remove();
        if (!copy.getAttribute('xmlns')) copy.setAttribute('xmlns', NS);
        return new XMLSerializer().serializeToString(copy);
    }
    const canvas = document.querySelector('canvas');
    if (!canvas || !canvas.width || !canvas.height) return null;
    const w = canvas.width, h = canvas.height;
    const out = document.createElementNS(NS, 'svg');
    out.setAttribute('xmlns', NS);
    out.setAttribute('width', w);
    out.setAttribute('height', h);
    out.setAttribute('viewBox', '0 0 ' + w + ' ' + h);
    const title = canvas.getAttribute('aria-label');
    if (title) {
        const t = document.createElementNS(NS, 'title');
        t.textContent = title;
        out.appendChild(t);
    }
    const img = document.createElementNS(NS, 'image');
    img.setAttribute('width', w);
    img.setAttribute('height', h);
    img.setAttribute('href', canvas.toDataURL('image/png'));
    out.appendChild(img);
    return new XMLSerializer().serializeToString(out);
}"""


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


def missing():
    """What the browser path lacks, as a text to show, or None."""
    try:
        import playwright.sync_api  # noqa: F401
    except Exception:
        return INSTALL
    if chromium_path() is None:
        return INSTALL
    return None


class _Browser:
    """One headless Chromium on its own thread; `run(fn)` calls fn(browser)
    there and answers its result or raises its exception."""

    def __init__(self):
        self.jobs = queue.Queue()
        self.pid = os.getpid()
        started = queue.Queue()
        self.thread = threading.Thread(target=self._serve, args=(started,), name="tarnwick-export-browser",
                                       daemon=True)
        self.thread.start()
        error = started.get()
        if error is not None:
            raise error

    def _serve(self, started):
        try:
            from playwright.sync_api import sync_playwright

            driver = sync_playwright().start()
        except BaseException as exc:  # noqa: BLE001 - handed to the caller
            started.put(exc)
            return
        browser = None
        try:
            browser = driver.chromium.launch(executable_path=chromium_path(), headless=True, args=launch_flags())
            started.put(None)
            while True:
                job = self.jobs.get()
                if job is None:
                    break
                fn, answer = job
                try:
                    answer.put((True, fn(browser)))
                except BaseException as exc:  # noqa: BLE001 - handed to the caller
                    answer.put((False, exc))
                if not browser.is_connected():
                    break  # the browser went away: the next export starts another
        except BaseException as exc:  # noqa: BLE001 - the launch failed
            started.put(exc)
        finally:
            try:
                if browser is not None:
                    browser.close()
            finally:
                driver.stop()

    def alive(self):
        return self.pid == os.getpid() and self.thread.is_alive()

    def run(self, fn):
        answer = queue.Queue()
        self.jobs.put((fn, answer))
        ok, value = answer.get()
        if not ok:
            raise value
        return value

    def close(self):
        if self.alive():
            self.jobs.put(None)
            self.thread.join(timeout=10)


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

    def __init__(self, browser):
        self.browser = browser
        self.html = ""
        # The page is the caller's own, but an export fetches nothing and
        # reads no local file: only the page itself is served.
        self.context = browser.new_context(viewport={"width": 1280, "height": 800})
        self.context.route("**/*", self._serve)
        self.page = self.context.new_page()
        self.page.set_default_timeout(PAGE_TIMEOUT_S * 1000)
        self.page.clock.install()

    def _serve(self, route):
        if route.request.url == PAGE_URL:
            route.fulfill(status=200, content_type="text/html; charset=utf-8", body=self.html)
        else:
            route.abort()

    def settle(self, page_html, width, height):
        self.html = page_html
        self.page.set_viewport_size({"width": max(1280, width + 40), "height": max(800, height + 40)})
        try:
            self.page.goto(PAGE_URL, wait_until="load")
            self.page.clock.run_for(SETTLE_MS)
            self.page.evaluate(FINISH_ANIMATIONS)
            return self.page.evaluate(SERIALIZE)
        finally:
            self.html = ""


_tab = None


def _settle(browser, page_html, width, height):
    global _tab
    if _tab is None or _tab.browser is not browser or _tab.page.is_closed():
        _tab = _Tab(browser)
    try:
        return _tab.settle(page_html, width, height)
    except Exception:
        # A tab that failed (a page that hung it, a crash) is not reused.
        tab, _tab = _tab, None
        try:
            tab.context.close()
        except Exception:  # noqa: BLE001 - the page's own failure is the one reported
            pass
        raise


def settled_svg(page_html, width, height):
    """(svg text, None) for the settled picture; (None, reason) when the
    browser path cannot be taken or failed; (None, None) when the settled
    page holds no picture."""
    lacking = missing()
    if lacking is not None:
        return None, "install " + lacking + " to export them"
    try:
        svg = _shared_browser().run(lambda browser: _settle(browser, page_html, width, height))
    except Exception as exc:  # noqa: BLE001 - reported as the reason
        text = str(exc).strip().splitlines()
        return None, "the browser failed (" + (text[0] if text else type(exc).__name__) + ")"
    return svg, None
