"""Texts on dark backgrounds that must read on what the browser paints
behind them (the layout sweep's own reading, as a person sees the page), and
the 3D viewer's points found under the pointer however they are drawn."""
import re

import pytest
from layout_sweep.testing import MIDDLE, PHONE, WIDE, assert_clean
from test_browser_3d import (COUNTER, View, at, drag, gl_browser, open3d, scatter,  # noqa: F401 (fixtures)
                             tip_class, tip_text)


@pytest.mark.parametrize("page, window", [
    # Two hundred tiles in half a phone's width: tile shares whose ends reach
    # their tiles' edges, where the seams show the dark page through the
    # tiles' white outlines (4.39 : 1 and 4.47 : 1 on what stands there).
    ("treemap.basic.many_200+dark_bg+value_labels+legend_right", PHONE),
    # Root names wider than their white discs: the dark page's re-inking read
    # the halos over the dark ground at the names' ends and turned the names
    # light, on the discs (3.55 : 1 and 2.37 : 1).
    ("dendrogram.bloom.mixed_40+dark_bg", WIDE),
    ("dendrogram.bloom.mixed_40+dark_bg", PHONE),
    ("dendrogram.bloom.accented_12+dark_bg", MIDDLE),
    ("dendrogram.bloom.cjk_12+dark_bg", MIDDLE),
])
def test_texts_read_on_dark_pages(browser, page, window):
    assert_clean(browser, page, window, ["contrast", "page_error"])


def test_tile_texts_at_their_tiles_edges_stand_on_a_halo_of_the_tile(browser):
    """On a dark page a tile's text keeps the ink its builder chose for the
    tile; one whose box reaches the tile's edge paints a halo of the tile's
    colour over the seam, and one clear of the edges paints none."""
    from layout_sweep import hostile
    name = "treemap.basic.many_200+dark_bg+value_labels+legend_right"
    html, _ = hostile.build(hostile.parse_name(name))
    browser.open(html, name, PHONE)
    texts = browser.page.evaluate("""() => [...document.querySelectorAll('svg text')].map(t => {
        const r = t.getBoundingClientRect(), x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        const tile = document.elementsFromPoint(x, y).find(e => e.matches('rect[data-idx]'));
        if (!tile) return null;
        const b = tile.getBoundingClientRect();
        return {halo: t.getAttribute('paint-order') === 'stroke' ? t.getAttribute('stroke') : null,
                tile: tile.getAttribute('fill'), written: t.getAttribute('fill'),
                shown: getComputedStyle(t).fill, clear: Math.min(r.left - b.left, b.right - r.right,
                                                                 r.top - b.top, b.bottom - r.bottom)};
    }).filter(Boolean)""")
    haloed = [t for t in texts if t["halo"]]
    assert haloed and len(haloed) < len(texts), len(texts)
    assert all(t["halo"] == t["tile"] and t["clear"] < 1.6 for t in haloed), haloed[:3]
    assert all(t["clear"] >= 1 for t in texts if not t["halo"]), [t for t in texts if not t["halo"]][:3]


def test_root_names_keep_their_builders_ink_on_a_dark_page(browser):
    """A root name keeps the shade of its cluster its builder chose for the
    disc, on a halo of the disc's white where it reaches past the disc (a
    name of one letter stays as it is); a leaf name that brings its own
    halo is left to the dark page's colours."""
    from layout_sweep import hostile
    name = "dendrogram.bloom.mixed_40+dark_bg"
    html, _ = hostile.build(hostile.parse_name(name))
    # The roots' names as built: bold, in the cluster's shade.
    written = {text: fill for fill, text in
               re.findall(r'font-weight="700" fill="(#[0-9a-f]{6})" class="tw-nm">([^<]+)</text>', html)}
    browser.open(html, name, MIDDLE)
    shown = browser.page.evaluate("""() => [...document.querySelectorAll('svg text.tw-nm')].map(t => [
        t.textContent, t.getAttribute('fill'), t.getAttribute('stroke'), getComputedStyle(t).paintOrder,
        t.hasAttribute('data-tw-own-ink')])""")
    roots = {t[0]: t for t in shown if t[0] in written}
    assert roots, shown
    # Every root keeps its ink; those wider than their disc stand on its white.
    assert all(roots[text][1] == fill for text, fill in written.items()), roots
    assert all(roots[text][2] in (None, "#ffffff") for text in written), roots
    assert roots["Zürich Größe"][2:4] == ["#ffffff", "stroke"], roots
    leaves = [t for t in shown if t[0] not in written]
    assert leaves and not any(t[4] for t in leaves), leaves


def test_a_large_cloud_shows_the_tooltip_of_the_point_under_the_pointer(open3d):
    """Twenty thousand points, drawn by WebGL where the browser has it: the
    points the pointer rests on, three corners apart from the cloud, show
    their own tooltips, as the canvas view shows them, also after a turn."""
    import random
    rng = random.Random(7)
    n = 20000
    corners = [(10, 0, 0), (0, 10, 0), (10, 0, 5)]
    xs = [4 + 2 * rng.random() for _ in range(n)] + [c[0] for c in corners]
    ys = [4 + 2 * rng.random() for _ in range(n)] + [c[1] for c in corners]
    zs = [4 + 2 * rng.random() for _ in range(n)] + [c[2] for c in corners]
    page, webgl = open3d(scatter(x=xs, y=ys, z=zs, x_label="x", y_label="y", z_label="z"))
    assert (page.evaluate("() => window.__sprites || 0") == n + 3) == webgl
    view = View(xs, ys, zs)
    for turn in (0, 1):
        if turn:
            drag(page, (60, 60), 40, 0)
            view.yaw += 0.008 * 40
        for k, c in enumerate(corners):
            page.mouse.move(*at(page, view.screen(c)))
            assert tip_class(page) == "c3t v"
            assert tip_text(page) == f"Point {n + k + 1}x: {c[0]:.3f}y: {c[1]:.3f}z: {c[2]:.3f}"
    # Away from every point, no tooltip.
    page.mouse.move(*at(page, (20, 300)))
    assert tip_class(page) == "c3t"
