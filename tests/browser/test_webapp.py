"""A served web app in Chromium, used as a person would: widgets redraw
their output, timers and pushes reach every tab, an event's output only the
tab that sent it, credentials are asked for, and a page of another origin
cannot drive the app."""
import http.server
import sys
import threading
import time
from pathlib import Path

import pytest

from browser_pages import hover, tip
from conftest import ChartPage, chromium_path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "python"))
from served_app import served  # noqa: E402

WIDGETS_APP = '''
import threading, time
app = tarnwick.App("Widgets")
app.button("b", "Press")
app.slider("s", 0, 10, value=3)
app.checkbox("c", "Tick")
app.dropdown("d", ["red", "green"])
app.text_input("t", placeholder="name")
for w in "bscdt":
    app.chart("o_" + w, "<span>waiting</span>")
    app.add_callback([w], "o_" + w, lambda v, w=w: f"<span class='out'>{w}={v!r}</span>")
app.chart("clock")
n = iter(range(10**9))
app.interval(0.1, "clock", lambda: f"<em>tick {next(n)}</em>")
app.chart("news")
def news():
    for i in range(10**9):
        time.sleep(0.1)
        app.push("news", f"<strong>news {i}</strong>")
threading.Thread(target=news, daemon=True).start()
'''

OPEN = "() => window.__tw_ws && window.__tw_ws.readyState === 1"


@pytest.fixture(scope="module")
def widgets_app():
    with served(WIDGETS_APP) as server:
        yield server


def open_app(chart, server, path="/"):
    page = chart.page
    # The app page names no icon: the browser's own request for one is not the page's fault.
    page.route("**/favicon.ico", lambda route: route.fulfill(status=204, body=""))
    page.goto(f"http://127.0.0.1:{server.port}{path}", timeout=10000)
    page.wait_for_function(OPEN, timeout=10000)
    return page


def text_of(page, id_):
    return page.locator(f"#{id_}").inner_text(timeout=5000)


def wait_text(page, id_, text):
    page.wait_for_function(f"() => document.getElementById('{id_}').innerText.includes({text!r})", timeout=10000)


def test_every_widget_updates_its_output(chart, widgets_app, artifacts):
    page = open_app(chart, widgets_app)
    page.click("#b")
    wait_text(page, "o_b-wrap", "b='click'")
    page.locator("#s").evaluate("e => { e.value = 7; e.dispatchEvent(new Event('input')); }")
    wait_text(page, "o_s-wrap", "s=7.0")
    page.click("#c")
    wait_text(page, "o_c-wrap", "c=True")
    page.select_option("#d", "green")
    wait_text(page, "o_d-wrap", "d='green'")
    page.fill("#t", "Ann")
    wait_text(page, "o_t-wrap", "t='Ann'")
    wait_text(page, "clock-wrap", "tick")
    page.screenshot(path=str(artifacts / "webapp_widgets.png"))


# Each draw is a new chart page with a legend, a subtitle its method script
# adds, and a script of its own that counts how often it ran.
REDRAW_APP = '''
import json
app = tarnwick.App("Redraws")
app.button("b", "Redraw")
draws = iter(range(10**9))
def draw(v=None):
    k = next(draws)
    page = tarnwick._tarn_call("build_bar", json.dumps({
        "title": f"Draw {k}", "labels": ["a", "b", "c"], "values": [1, 2, 3], "color_groups": ["x", "y", "x"],
        "legend_position": "right"}))
    counter = "<script>window.__runs = (window.__runs || 0) + 1</script>"
    return tarnwick.Chart(page).subtitle(f"Subtitle {k}").html + counter
app.chart("c", draw())
app.add_callback(["b"], "c", draw)
'''

DISPLAYED_BARS = "() => [...document.querySelectorAll('#c-wrap rect[data-idx]')]" \
                 ".filter(r => getComputedStyle(r).display !== 'none').length"


def redraw(chart, k):
    """Asks for draw k and waits until it is in place and its entrance
    animation has ended (a bar still growing is no place to point at)."""
    chart.page.click("#b")
    chart.page.wait_for_function(f"() => document.querySelector('#c-wrap .tw-ttl').textContent === 'Draw {k}'")
    chart.settle()


def test_an_updated_chart_is_as_interactive_as_the_first(chart, artifacts):
    with served(REDRAW_APP) as server:
        page = open_app(chart, server)
        assert page.evaluate("() => window.__runs") == 1
        assert page.locator("#c-wrap .tw-leg-grp").count() == 1
        redraw(chart, 1)
        # Its scripts ran, each once: the subtitle is drawn, the marks are
        # named and focusable, the card shows on hover, the legend toggles.
        # The legend script builds the new chart's legend as on first load,
        # once: a later legend takes the place of an earlier one.
        assert page.evaluate("() => window.__runs") == 2
        assert page.locator("#c-wrap .tw-leg-grp").count() == 1
        assert page.text_content("#c-wrap svg text.tw-subtitle") == "Subtitle 1"
        first = page.locator('#c-wrap rect[data-idx="0"]')
        assert first.get_attribute("tabindex") == "0" and first.get_attribute("aria-label") == "a 1.00"
        hover(page, page.locator('#c-wrap rect[data-idx="1"]'))
        assert tip(page) == ("b", [["Valeur", "2"]])
        chart.settle()
        page.screenshot(path=str(artifacts / "webapp_updated_chart_tooltip.png"))
        page.mouse.move(2, 2)
        page.wait_for_function("() => !document.getElementById('tw-tip').classList.contains('tw-vis')")

        assert page.evaluate(DISPLAYED_BARS) == 3
        entry = page.locator("#c-wrap .tw-leg-grp g[data-leg-se]").first
        entry.click()
        page.wait_for_function(f"() => ({DISPLAYED_BARS})() === 1")
        entry.click()
        page.wait_for_function(f"() => ({DISPLAYED_BARS})() === 3")

        redraw(chart, 2)
        assert page.evaluate("() => window.__runs") == 3
        hover(page, page.locator('#c-wrap rect[data-idx="2"]'))
        assert tip(page) == ("c", [["Valeur", "3"]])
        assert page.locator("#tw-tip").count() == 1


def test_a_replaced_chart_leaves_nothing_behind(chart):
    with served(REDRAW_APP) as server:
        page = open_app(chart, server)
        cdp = page.context.new_cdp_session(page)

        def update(k):
            # Sent from the page itself: the pointer stays where it is.
            page.evaluate("() => twSendEvent('b', 'click')")
            page.wait_for_function(f"() => document.querySelector('#c-wrap .tw-ttl').textContent === 'Draw {k}'")

        def live_nodes():
            cdp.send("HeapProfiler.collectGarbage")
            return cdp.send("Memory.getDOMCounters")["nodes"]

        # The card of a chart that is replaced under the pointer goes with it.
        chart.settle()
        hover(page, page.locator('#c-wrap rect[data-idx="1"]'))
        update(1)
        assert not page.evaluate("() => document.getElementById('tw-tip').classList.contains('tw-vis')")

        # Nothing keeps the replaced charts alive: six more updates leave fewer
        # nodes behind than one chart holds.
        update(2)
        chart.settle()
        before = live_nodes()
        one_chart = page.evaluate("() => document.getElementById('c-wrap').querySelectorAll('*').length")
        for k in range(3, 9):
            update(k)
        chart.settle()
        assert live_nodes() - before < one_chart


def test_second_tab_gets_timer_and_push_output_not_the_first_tabs_events(chart, browser_context, widgets_app):
    first = open_app(chart, widgets_app)
    second_holder = ChartPage(browser_context.new_page(), chart.tmp_path)
    try:
        second = open_app(second_holder, widgets_app)
        before = text_of(second, "o_b-wrap")
        first.click("#b")
        wait_text(first, "o_b-wrap", "b='click'")
        for page in (first, second):
            start_clock, start_news = text_of(page, "clock-wrap"), text_of(page, "news-wrap")
            page.wait_for_function(
                f"() => document.getElementById('clock-wrap').innerText !== {start_clock!r}"
                f" && document.getElementById('news-wrap').innerText !== {start_news!r}", timeout=10000)
        time.sleep(0.3)
        assert text_of(second, "o_b-wrap") == before
    finally:
        second_holder.page.close()
    assert second_holder.errors == []


def refused(page, url):
    """The browser shows the 401 answer, or gives up on the challenge."""
    try:
        return page.goto(url, timeout=10000).status == 401
    except Exception as e:  # Playwright's own error type
        return "ERR_INVALID_AUTH_CREDENTIALS" in str(e)


def test_credentials_are_asked_for(playwright_driver, tmp_path):
    with served('''
        app = tarnwick.App("Locked")
        app.auth("ann", "s3cret")
        app.button("b", "Press")
        app.chart("o", "<p>none</p>")
        app.add_callback(["b"], "o", lambda v: "<p>pressed</p>")
    ''') as server:
        browser = playwright_driver.chromium.launch(executable_path=chromium_path(), args=["--no-sandbox"])
        try:
            url = f"http://127.0.0.1:{server.port}/"
            # Without credentials (or with wrong ones) the browser gets the challenge and gives up.
            assert refused(browser.new_page(), url)
            context = browser.new_context(http_credentials={"username": "ann", "password": "s3cret"})
            holder = ChartPage(context.new_page(), tmp_path)
            page = holder.page  # no request routing here: it would stand between the browser and the challenge
            assert page.goto(url, timeout=10000).status == 200
            page.wait_for_function(OPEN, timeout=10000)
            page.click("#b")
            wait_text(page, "o-wrap", "pressed")
            assert [e for e in holder.errors if "404" not in e] == []
            wrong = browser.new_context(http_credentials={"username": "ann", "password": "guess"}).new_page()
            assert refused(wrong, url)
        finally:
            browser.close()


class _OnePage(http.server.BaseHTTPRequestHandler):
    body = b""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(self.body)))
        self.end_headers()
        self.wfile.write(self.body)

    def log_message(self, *args):
        pass


def test_a_page_of_another_port_cannot_open_the_socket(browser_context, widgets_app):
    class Handler(_OnePage):
        body = (f"<script>var w = new WebSocket('ws://127.0.0.1:{widgets_app.port}/ws');"
                "w.onopen = () => document.title = 'opened';"
                "w.onerror = w.onclose = () => { if (document.title !== 'opened') document.title = 'refused'; };"
                "</script>").encode()

    other = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=other.serve_forever, daemon=True)
    thread.start()
    page = browser_context.new_page()
    try:
        page.goto(f"http://127.0.0.1:{other.server_address[1]}/", timeout=10000)
        page.wait_for_function("() => document.title !== ''", timeout=10000)
        assert page.title() == "refused"
    finally:
        page.close()
        other.shutdown()
        other.server_close()


# Titles and ids that would end their element, attribute or script string
# if written as they are: each sets a flag or opens a dialog when it runs.
PAYLOAD_TITLE = "</title><img src=x onerror=\"window.__ran = 1\"> & 'co'"
PAGE_TITLE = "</title><script>window.__ran = 2</script>"
CHART_ID = "\"><img src=x onerror=alert(3)>"
BUTTON_IDS = ["b');window.__ran = 4;('", "back\\slash '\" </script><script>window.__ran = 5</script>"]
PAYLOAD_APP = f'''
app = tarnwick.App({PAYLOAD_TITLE!r})
app.chart({CHART_ID!r}, "<p>chart here</p>")
app.page("/p", title={PAGE_TITLE!r})
for i, id_ in enumerate({BUTTON_IDS!r}):
    app.button(id_, f"Press {{i}}")
    app.chart(f"out{{i}}", "<span>waiting</span>")
    app.add_callback([id_], f"out{{i}}", lambda v, i=i: f"<span>pressed {{i}}: {{v}}</span>")
'''


def test_titles_and_ids_show_as_given_and_run_nothing(chart, artifacts):
    with served(PAYLOAD_APP) as server:
        page = open_app(chart, server)
        assert page.title() == PAYLOAD_TITLE
        assert page.evaluate("id => document.getElementById(id + '-wrap').innerText", CHART_ID) == "chart here"

        page = open_app(chart, server, "/p")
        assert page.title() == PAGE_TITLE
        for i, id_ in enumerate(BUTTON_IDS):
            assert page.evaluate("id => document.getElementById(id).innerText", id_) == f"Press {i}"
            page.get_by_role("button", name=f"Press {i}").click()
            wait_text(page, f"out{i}-wrap", f"pressed {i}: click")
        page.screenshot(path=str(artifacts / "webapp_payload_ids.png"))
        assert page.evaluate("() => window.__ran") is None
        assert chart.dialogs == []


DEADLOCK_APP = '''
import threading, time
app = tarnwick.App("Busy")
app.button("b", "Press")
app.chart("out")
count = iter(range(10**9))
def slow(v):
    time.sleep(0.05)
    return f"<p>event {next(count)}</p>"
app.add_callback(["b"], "out", slow)
app.chart("clock")
n = iter(range(10**9))
app.interval(0.01, "clock", lambda: f"<em>{next(n)}</em>")
app.chart("news")
def news():
    i = 0
    while True:
        i += 1
        app.push("news", f"<b>{i}</b>")
        time.sleep(0.002)
threading.Thread(target=news, daemon=True).start()
'''


# Each tab sends its next event as soon as the output of the last one came
# back, so the server is busy with events for the whole run.
KEEP_CLICKING = """() => {
    const out = document.getElementById('out-wrap');
    window.__answers = 0;
    new MutationObserver(() => { window.__answers++; twSendEvent('b', 'click'); })
        .observe(out, {childList: true, subtree: true, characterData: true});
    twSendEvent('b', 'click');
}"""


def test_slow_handlers_timers_pushes_and_two_browsers_never_hang(chart, browser_context):
    seconds = 10
    with served(DEADLOCK_APP) as server:
        first = open_app(chart, server)
        other = ChartPage(browser_context.new_page(), chart.tmp_path)
        try:
            second = open_app(other, server)
            for page in (first, second):
                page.evaluate(KEEP_CLICKING)
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                # Pages and fresh sessions keep being served meanwhile.
                status, _, _ = server.get("/", timeout=5)
                assert status == 200
                time.sleep(0.5)
            for page in (first, second):
                answers = page.evaluate("() => window.__answers")
                assert answers > 20
                page.wait_for_function(f"() => window.__answers > {answers}", timeout=5000)
                for id_ in ("clock-wrap", "news-wrap"):
                    before = text_of(page, id_)
                    page.wait_for_function(
                        f"() => document.getElementById('{id_}').innerText !== {before!r}", timeout=5000)
        finally:
            other.page.close()
        assert other.errors == []
        assert server.proc.poll() is None
        assert "poisoned" not in server.stderr()
