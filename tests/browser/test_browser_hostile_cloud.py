"""Word clouds on hostile data, judged by the layout sweep's own checks as a
person sees them: every label inside the picture and clear of the others, a
label too long for its room shortened with its whole text in a tooltip, and
every word readable on what the picture paints behind it."""
import pytest
from layout_sweep import hostile
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean

PLACES = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # Cluster labels longer than either side of their cluster's middle leaves:
    # they ran past the picture's left edge by up to 335 px.
    ("wordcloud.labelmap.long_12", WIDE),
    ("wordcloud.labelmap.long_12", PHONE),
    ("wordcloud.labelmap.huge_signs_long", MIDDLE),
    # Names wider than a Latin estimate of them, on a phone.
    ("wordcloud.labelmap.cjk_12", PHONE),
])
def test_labels_stand_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, PLACES)


@pytest.mark.parametrize("page, window", [
    # A right-to-left name below its star on the pink glows of the stars
    # after it read 4.38-4.47 : 1.
    ("wordcloud.cosmos.mixed_40", WIDE),
    ("wordcloud.cosmos.mixed_40", MIDDLE),
    ("wordcloud.cosmos.mixed_40", PHONE),
    # Two hundred stars: names on the cores of other stars, 19-21 of them
    # at 3.4-4.4 : 1.
    ("wordcloud.cosmos.many_200", WIDE),
    ("wordcloud.cosmos.many_200", PHONE),
])
def test_star_names_read_on_their_glows(browser, page, window):
    assert_clean(browser, page, window, PLACES + ["contrast"])


def test_crowded_star_names_stand_over_the_stars_and_give_way(module_chart):
    # Two hundred stars: names stood under the cores of the stars drawn
    # after them and over each other in a pile.
    html, _ = hostile.build(hostile.parse_name("wordcloud.cosmos.many_200"))
    page = module_chart.open(html, "cosmos_many.html")
    seen = page.evaluate("""() => {
        const texts = Array.from(document.querySelectorAll('svg text[data-idx]'));
        const hidden = texts.filter(t => {
            const b = t.getBoundingClientRect();
            const at = document.elementFromPoint(b.x + b.width / 2, b.y + b.height * 0.6);
            return !(at === t || t.contains(at));
        }).map(t => t.textContent);
        const cores = document.querySelectorAll('svg circle[data-idx]').length;
        return {names: texts.length, hidden, cores};
    }""")
    assert seen["hidden"] == [], f"names under a star: {seen['hidden'][:10]}"
    # Those that gave way keep their tooltips on their stars.
    assert seen["cores"] > 0 and seen["names"] + seen["cores"] == 200


def test_a_shortened_label_keeps_its_whole_text_in_its_tooltip(module_chart):
    html, _ = hostile.build(hostile.parse_name("wordcloud.labelmap.long_12"))
    page = module_chart.open(html, "labelmap_long.html")
    labels = page.eval_on_selector_all(
        "svg text.tw-lm",
        "ts => ts.map(t => ({shown: Array.from(t.childNodes).filter(n => n.nodeType === 3)"
        ".map(n => n.data).join(''), full: t.getAttribute('data-tw-full'),"
        " tip: t.querySelector('title') && t.querySelector('title').textContent,"
        " box: (b => ({x: b.x, width: b.width}))(t.getBBox()), width: t.ownerSVGElement.viewBox.baseVal.width}))")
    assert labels
    cut = [t for t in labels if t["shown"].endswith("\u2026")]
    assert cut, "no label was shortened"
    for t in cut:
        assert t["full"] and t["tip"] == t["full"]
        assert t["full"].startswith(t["shown"][:-1].rstrip())
    for t in labels:
        assert t["box"]["x"] >= 0 and t["box"]["x"] + t["box"]["width"] <= t["width"], t
