"""Chart pages for the browser tests, built by the library itself, and the
helpers that point at a mark and read the tooltip the page script shows."""
import ctypes
import json
import re

import tarnwick


def build(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str) and page, f"{name} returned no page"
    return page


def builder_legend(page):
    """The page with the builder's own legend in charge: the `legend_position`
    request option's legend script (which takes the builder's legend over)
    taken out again."""
    stripped = re.sub(r"<script>window\.__tw_legend_pos__=.*?</script>", "", page, count=1, flags=re.S)
    assert stripped != page, "the page carries no legend script"
    return stripped


def centre(locator):
    box = locator.bounding_box()
    assert box is not None, "element is not displayed"
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


def hover(page, locator):
    page.mouse.move(*centre(locator))
    page.wait_for_selector("#tw-tip.tw-vis")


def after_frames(page, n=2):
    """Returns once the page has drawn `n` more frames: the pointer handlers do
    their work in the next animation frame, so by then they have run."""
    page.evaluate("n => new Promise(done => { const f = k => k ? requestAnimationFrame(() => f(k - 1)) : done(); f(n); })", n)


def tip(page):
    """The tooltip's title (None without a head) and its [key, value] rows."""
    title = page.text_content("#tw-tip .tw-head span") if page.locator("#tw-tip .tw-head").count() else None
    rows = page.eval_on_selector_all(
        "#tw-tip .tw-row",
        "rows => rows.map(r => [r.querySelector('.tw-key').textContent, r.querySelector('.tw-val').textContent])")
    return title, rows


def exporter_page(svg):
    """The exporter page of the C interface around a chart's picture: the
    page that holds its picture in a `chart-container`."""
    lib = ctypes.CDLL(tarnwick.__file__)
    lib.tarn_html_export_create.restype = ctypes.c_void_p
    lib.tarn_html_export_create.argtypes = [ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint8]
    lib.tarn_html_export_set_svg.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.tarn_html_export_build.restype = ctypes.c_void_p
    lib.tarn_html_export_build.argtypes = [ctypes.c_void_p]
    lib.tarn_html_export_free.argtypes = [ctypes.c_void_p]
    lib.tarn_free_html.argtypes = [ctypes.c_void_p]
    e = lib.tarn_html_export_create(900, 480, b"Pills", 0)
    try:
        lib.tarn_html_export_set_svg(e, svg.encode())
        text = lib.tarn_html_export_build(e)
        try:
            return ctypes.string_at(text).decode()
        finally:
            lib.tarn_free_html(text)
    finally:
        lib.tarn_html_export_free(e)


def picture(chart_):
    """The first picture of a chart page."""
    page = str(chart_)
    return page[page.index("<svg"):page.index("</svg>") + 6]


# A point where the element is the topmost thing on screen: on its outline
# (a stroke), the middle or else the first such point along it; otherwise the
# first such point of a grid over its box.
ON_SCREEN = """([sel, along]) => {
  const el = document.querySelector(sel);
  if (along) {
    const len = el.getTotalLength(), m = el.getScreenCTM();
    for (let k = 0; k <= 80; k++) {
      // Whole pixels: the browser hit-tests a pointer at whole pixels, and a
      // thin stroke is not under a rounded neighbour of its own point.
      const p = el.getPointAtLength(len * (k === 0 ? 0.5 : k / 81));
      const x = Math.round(p.x * m.a + p.y * m.c + m.e), y = Math.round(p.x * m.b + p.y * m.d + m.f);
      for (const [dx, dy] of [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1]]) {
        if (document.elementsFromPoint(x + dx, y + dy)[0] === el) return [x + dx, y + dy];
      }
    }
    return null;
  }
  const b = el.getBoundingClientRect();
  for (let i = 1; i < 20; i++) for (let j = 1; j < 20; j++) {
    const x = b.x + b.width * (i % 2 ? 10 - (i + 1) / 2 : 10 + i / 2) / 20, y = b.y + b.height * (j % 2 ? 10 - (j + 1) / 2 : 10 + j / 2) / 20;
    if (document.elementsFromPoint(x, y)[0] === el) return [x, y];
  }
  return null;
}"""


def point(page, selector, along=False):
    found = page.evaluate(ON_SCREEN, [selector, along])
    assert found is not None, f"{selector} is nowhere on top"
    return found


def inside(inner, outer, slack=0.5):
    """Whether box `inner` lies within box `outer` (boxes as x0, y0, x1, y1)."""
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack
            and inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack)


def overlap(a, b):
    """Whether two boxes (x0, y0, x1, y1) share any area."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# Script lines that give the page's first picture (`svg`) and `outline(el)`:
# the four corners of an element's box as drawn, in the picture's own
# coordinates (turned with the element).
SVG_OUTLINE = """    const svg = document.querySelector('svg');
    const toSvg = svg.getScreenCTM().inverse();
    const outline = (el) => {
        const b = el.getBBox(), m = toSvg.multiply(el.getScreenCTM());
        return [[b.x, b.y], [b.x + b.width, b.y], [b.x + b.width, b.y + b.height], [b.x, b.y + b.height]]
            .map(([x, y]) => { const p = new DOMPoint(x, y).matrixTransform(m); return [p.x, p.y]; });
    };
"""


def outline_overlap(a, b):
    """How deep two convex outlines (lists of corners) overlap (0 where a
    side parts them)."""
    least = float("inf")
    for poly in (a, b):
        for (px, py), (qx, qy) in zip(poly, poly[1:] + poly[:1]):
            nx, ny = qy - py, px - qx
            n = (nx * nx + ny * ny) ** 0.5
            if not n:
                continue
            sa = [(x * nx + y * ny) / n for x, y in a]
            sb = [(x * nx + y * ny) / n for x, y in b]
            least = min(least, max(0.0, min(max(sa), max(sb)) - max(min(sa), min(sb))))
    return least


def crosses(seg, poly):
    """Whether a line segment (x1, y1, x2, y2) runs into a convex outline."""
    (x1, y1, x2, y2) = seg
    # A segment is a degenerate outline: the same separating test holds.
    return outline_overlap([(x1, y1), (x2, y2)], poly) > 0.5


def bars_page(rects, plot='data-tw="50,20,400,200"'):
    """A bare page of bars, with the plot box given."""
    return f"<html><head></head><body><svg width='500' height='260' {plot}>{rects}</svg></body></html>"


def bar_rect(i, v, x, y, w, h):
    return f"<rect data-idx='{i}' data-v='{v}' x='{x}' y='{y}' width='{w}' height='{h}'/>"
