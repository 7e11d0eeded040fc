"""Browser harness: real chart pages from the library, opened in Debian's
Chromium through Playwright, driven the way a person uses them.

One browser for the whole session; every test gets a fresh page. Each page
records its console errors and uncaught exceptions, and a test fails when its
page reported any."""
import os
import shutil
from pathlib import Path

import pytest

CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")
ARTIFACTS = Path(__file__).resolve().parents[2] / "build" / "browser-artifacts"

# Wait until every CSS animation and transition of the document has ended.
SETTLED = "() => document.getAnimations().every(a => a.playState !== 'running')"


def chromium_path():
    if os.path.isfile(CHROMIUM) and os.access(CHROMIUM, os.X_OK):
        return CHROMIUM
    found = shutil.which("chromium")
    return found


@pytest.fixture(scope="session")
def playwright_driver():
    """One Playwright driver for the session; every browser below runs on it."""
    if chromium_path() is None:
        pytest.skip(f"browser tests need Chromium at {CHROMIUM} (Debian package 'chromium')")
    from playwright.sync_api import sync_playwright

    pw = sync_playwright().start()
    yield pw
    pw.stop()


@pytest.fixture(scope="module")
def sweep_browser(playwright_driver, tmp_path_factory):
    """The layout sweep's own browser, one for each test module that judges
    pages by the sweep's checks."""
    import sys

    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
    import layout_sweep

    b = layout_sweep.Browser(driver=playwright_driver, workdir=tmp_path_factory.mktemp("sweep"))
    yield b
    b.close()


@pytest.fixture(scope="module")
def browser(sweep_browser):
    """The sweep's browser, as the tables that judge pages by its checks
    take it."""
    return sweep_browser


def launch_context(pw, profile, *flags, locale=None):
    return pw.chromium.launch_persistent_context(
        str(profile),
        executable_path=chromium_path(),
        headless=True,
        args=["--no-sandbox", "--disable-background-networking", "--no-first-run", *flags],
        viewport={"width": 1280, "height": 800},
        locale=locale,
    )


@pytest.fixture(scope="session")
def browser_context(playwright_driver, tmp_path_factory):
    context = launch_context(playwright_driver, tmp_path_factory.mktemp("chromium-profile"), "--disable-gpu")
    yield context
    context.close()


class ChartPage:
    """One browser page with the errors it reported."""

    def __init__(self, page, tmp_path):
        self.page = page
        self.tmp_path = tmp_path
        self.errors = []
        self.dialogs = []
        page.on("console", lambda msg: msg.type == "error" and self.errors.append(f"console: {msg.text}"))
        page.on("pageerror", lambda exc: self.errors.append(f"page error: {exc}"))
        page.on("dialog", self._on_dialog)

    def _on_dialog(self, dialog):
        self.dialogs.append(dialog.message)
        dialog.dismiss()

    def open(self, html, name="chart.html"):
        path = self.tmp_path / name
        path.write_text(html, encoding="utf-8")
        self.page.goto(path.as_uri())
        self.settle()
        return self.page

    def settle(self):
        self.page.wait_for_function(SETTLED)


@pytest.fixture(scope="session")
def launch_browser(playwright_driver, tmp_path_factory):
    """Starts further browsers with extra Chromium flags (a locale, a WebGL
    backend); each is closed at the end of the session. Takes the flags and
    returns the browser context."""
    started = []

    def launch(*flags, locale=None):
        context = launch_context(playwright_driver, tmp_path_factory.mktemp("chromium-profile"), *flags,
                                 locale=locale)
        started.append(context)
        return context

    yield launch
    for context in started:
        context.close()


@pytest.fixture
def chart(browser_context, tmp_path):
    page = browser_context.new_page()
    holder = ChartPage(page, tmp_path)
    yield holder
    page.close()
    assert holder.errors == [], "the page reported JavaScript errors"


@pytest.fixture(scope="module")
def module_chart(browser_context, tmp_path_factory):
    """One page for every test of a module that opens many small pages: like
    `chart`, the module fails when the page reported a JavaScript error."""
    holder = ChartPage(browser_context.new_page(), tmp_path_factory.mktemp("module-page"))
    yield holder
    holder.page.close()
    assert holder.errors == [], "the page reported JavaScript errors"


@pytest.fixture
def chart_in(tmp_path):
    """Opens pages in a browser started by `launch_browser`: chart_in(context)
    gives a ChartPage; like `chart`, the test fails when any page reported a
    JavaScript error."""
    opened = []

    def open_in(context):
        holder = ChartPage(context.new_page(), tmp_path)
        opened.append(holder)
        return holder

    yield open_in
    for holder in opened:
        holder.page.close()
    for holder in opened:
        assert holder.errors == [], "the page reported JavaScript errors"


# A stopped page clock starts at the first moment and stands at the second.
CLOCK_START, CLOCK_STOP = "2026-01-05T10:00:00Z", "2026-01-05T10:00:01Z"


@pytest.fixture
def still_chart_in(playwright_driver, tmp_path):
    """Pages whose clock stands still: their timers, animation frames and
    reading of the time move only when the test moves them
    (`page.clock.run_for`), so what a page judges by time (two taps close
    enough for a double tap, a pointer at rest, a delayed set-up) does not
    depend on how busy the machine is. The clock belongs to the whole
    browser, so each page gets a browser of its own: still_chart_in(*flags,
    locale=None) gives a ChartPage; like `chart`, the test fails when any
    page reported a JavaScript error."""
    opened = []

    def open_still(*flags, locale=None):
        context = launch_context(playwright_driver, tmp_path / f"still-profile-{len(opened)}", "--disable-gpu",
                                 *flags, locale=locale)
        holder = ChartPage(context.new_page(), tmp_path)
        opened.append((context, holder))
        holder.page.clock.install(time=CLOCK_START)
        holder.page.clock.pause_at(CLOCK_STOP)
        return holder

    yield open_still
    for context, _ in opened:
        context.close()
    for _, holder in opened:
        assert holder.errors == [], "the page reported JavaScript errors"


@pytest.fixture
def artifacts():
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    return ARTIFACTS


@pytest.fixture(scope="module")
def reader(playwright_driver, tmp_path_factory):
    """The text check's reader of pages (scripts/text_check.py), one browser
    page for the tests of a module."""
    import text_check
    b = text_check.Browser(driver=playwright_driver, workdir=tmp_path_factory.mktemp("texts"))
    yield b
    b.close()
