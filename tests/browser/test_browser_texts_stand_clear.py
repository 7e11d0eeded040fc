"""Pages whose tools, panels and stacked labels stand beside a chart's own
texts: the dashboard and its editing page, the chart carrying labels and
badges on its bars, the charts with the drawing toolbar and the developer
panel, and the served web app's page. The layout sweep's own check of texts
over texts finds none on them as built in each of the sweep's windows, nor
on the dashboard pages after a legend is put at each of its places in the
small windows, where the chart cards are drawn smallest."""
import pytest

import demo_dashboard
import demo_methods
import demo_webapp
import layout_sweep as sweep
from layout_sweep.plan import apply_methods, window_name

PAGES = ["dashboard", "dashboard_dev", "methods_labels_bar", "methods_interaction", "methods_tools", "webapp_page"]
SMALL = [(800, 600), (390, 844, 2)]
LEGENDS = ["legend_top", "legend_bottom", "legend_left", "legend_right"]


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    out = tmp_path_factory.mktemp("pages")
    demo_dashboard.save_examples(out)
    demo_methods.save_label_overlays(out)
    demo_methods.save_interaction(out)
    demo_methods.save_tool_examples(out)
    demo_webapp.served_app_page(out)
    return {stem: (out / f"{stem}.html").read_text(encoding="utf-8") for stem in PAGES}


def texts_over_texts(browser, stem, html, window):
    found, _, _ = sweep.judge_built(browser, stem, html, window)
    return [f["detail"] for f in found]


@pytest.mark.parametrize("window", sweep.WINDOWS, ids=window_name)
@pytest.mark.parametrize("stem", PAGES)
def test_no_text_is_drawn_over_another_as_built(browser, pages, stem, window):
    assert texts_over_texts(browser, stem, pages[stem], window) == []


@pytest.mark.parametrize("window", SMALL, ids=window_name)
@pytest.mark.parametrize("method", LEGENDS)
@pytest.mark.parametrize("stem", ["dashboard", "dashboard_dev"])
def test_a_dashboard_card_keeps_its_ticks_clear_of_its_legend(browser, pages, stem, method, window):
    _, after = apply_methods(pages[stem], (method,), set())
    assert texts_over_texts(browser, stem, after, window) == []
