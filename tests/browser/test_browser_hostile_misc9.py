"""Pictures that lose what they draw on hostile data, judged by the layout
sweep's own checks as a person sees them: words of a cloud wider than the
picture at their size (set smaller, or cut with the whole word in the
tooltip); a pulse of one item, whose slot spans the whole turn; the
nodes of a parallel-categories chart of many axes, each inside the picture
and named on it or in its tooltip."""
import pytest
from layout_sweep import hostile
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean


CHECKS = ["page_error", "text_over_text", "text_outside"]


@pytest.mark.parametrize("page, window", [
    # The largest word, of 120 characters, at the largest size.
    ("wordcloud.basic.huge_signs_long", WIDE),
    ("wordcloud.basic.long_12", MIDDLE),
    ("wordcloud.basic.long_12", PHONE),
    ("wordcloud.image.long_12", WIDE),
    ("wordcloud.neuron.long_12", WIDE),
    # Words laid out by a simulation, and names under stars.
    ("wordcloud.context.long_12", WIDE),
    ("wordcloud.cosmos.long_12", MIDDLE),
    # Words across bubbles far narrower than they are.
    ("wordcloud.bubble.long_12", WIDE),
    ("wordcloud.bubble.huge_signs_long", PHONE),
    # Ideographs and emoji are a whole em wide: words of them packed as
    # narrower ones would be run over each other.
    ("wordcloud.basic.cjk_12", WIDE),
    ("wordcloud.basic.mixed_40", MIDDLE),
])
def test_words_too_wide_for_the_picture_are_fitted_inside_it(browser, page, window):
    assert_clean(browser, page, window, CHECKS)


def test_a_cut_word_keeps_its_whole_text_in_its_tooltip(module_chart):
    html, _ = hostile.build(hostile.parse_name("wordcloud.bubble.long_12"))
    page = module_chart.open(html, "bubble_long.html")
    words = page.eval_on_selector_all(
        "svg text[data-idx]", "ts => ts.map(t => ({shown: t.textContent, full: t.getAttribute('data-lbl'),"
        " idx: t.getAttribute('data-idx')}))")
    cut = [w for w in words if w["shown"].endswith("\u2026")]
    assert cut, "no word was cut"
    for w in cut:
        assert w["full"].startswith(w["shown"][:-1]) and len(w["full"]) > len(w["shown"])
    page.hover(f"svg text[data-idx='{cut[0]['idx']}']")
    page.wait_for_timeout(100)
    assert cut[0]["full"] in page.inner_text("#tw-tip")


@pytest.mark.parametrize("name", ["pulse.radial.one", "pulse.filled.one", "pulse.outlined.one", "pulse.wave.one"])
def test_a_lone_slot_of_a_pulse_is_a_whole_ring(module_chart, name):
    html, _ = hostile.build(hostile.parse_name(name))
    page = module_chart.open(html, name + ".html")
    seen = page.evaluate("""() => {
        const slot = document.querySelector('svg path[data-idx="0"]');
        const svg = slot.ownerSVGElement, m = svg.getScreenCTM();
        const guides = [...svg.querySelectorAll('circle')].map(c => c.r.baseVal.value);
        const inner = Math.min(...guides), cx = svg.querySelector('circle').cx.baseVal.value,
              cy = svg.querySelector('circle').cy.baseVal.value;
        const box = slot.getBBox(), outer = box.width / 2;
        // What is drawn a little inside the ring's band at eight bearings,
        // and at its centre.
        const at = (r, a) => {
            const p = new DOMPoint(cx + r * Math.cos(a), cy + r * Math.sin(a)).matrixTransform(m);
            return document.elementFromPoint(p.x, p.y);
        };
        const band = [...Array(8).keys()].map(k => at(outer - 3, k * Math.PI / 4) === slot);
        const name = svg.querySelector('text:not(.tw-ttl)').getBoundingClientRect();
        const ring = slot.getBoundingClientRect();
        return {band, hole: at(0, 0) === slot, inner, outer, nameTop: name.top, ringBottom: ring.bottom,
                nameX: (name.left + name.right) / 2, ringX: (ring.left + ring.right) / 2};
    }""")
    outlined = name.startswith("pulse.outlined")
    if not outlined:
        assert all(seen["band"]), seen
    assert not seen["hole"], seen
    assert seen["outer"] > seen["inner"], seen
    # Its name stands under the ring, at the middle of its slot.
    assert 0 <= seen["nameTop"] - seen["ringBottom"] < 30 and abs(seen["nameX"] - seen["ringX"]) < 2, seen


@pytest.mark.parametrize("name", ["parcats.basic.many_200", "parcats.highlight.mixed_40", "parcats.basic.long_12"])
def test_every_node_of_many_axes_stands_in_the_picture_with_its_name(module_chart, name):
    html, _ = hostile.build(hostile.parse_name(name))
    page = module_chart.open(html, name + ".html")
    seen = page.evaluate("""() => {
        const svg = document.querySelector('svg'), pic = svg.getBoundingClientRect();
        const nodes = [...svg.querySelectorAll('rect[data-idx]')].map(r => {
            const b = r.getBoundingClientRect();
            return {top: b.top - pic.top, bottom: pic.bottom - b.bottom, h: b.height,
                    named: !!r.getAttribute('data-lbl')};
        });
        return {nodes, names: svg.querySelectorAll('text[pointer-events]').length, height: pic.height};
    }""")
    nodes = seen["nodes"]
    assert nodes
    # None below the picture, none squeezed to a sliver.
    assert all(n["top"] >= 0 and n["bottom"] >= 0 for n in nodes), [n for n in nodes if n["bottom"] < 0][:3]
    assert min(n["h"] for n in nodes) > seen["height"] / 100
    # Each named on the picture or in its tooltip.
    assert seen["names"] + sum(n["named"] for n in nodes) >= len(nodes)


@pytest.mark.parametrize("page, window", [
    ("parcats.basic.many_200", WIDE),
    ("parcats.basic.many_200", PHONE),
    ("parcats.basic.long_12", MIDDLE),
])
def test_names_of_many_axes_stand_clear_inside_the_picture(browser, page, window):
    assert_clean(browser, page, window, CHECKS)
