// The plot box section of the picture kit: what a builder wrote on its
// picture about where it drew and what a bar is, read by one rule for every
// page script, what draws nothing, and the rules of turned texts every
// script shares (the rotation as written, a text's outline as drawn and how
// deep two overlap). It lives beside the page's own scripts because the page as
// built reads it too (the tick labels' classes, the value axis's rescale
// when a legend entry is toggled), so every built page holds it once; the
// layout methods' sections and the overlays' kit take it from there, or
// bring it to a page that lacks it.
// The plot box its builder wrote on the picture (`data-tw`:
// "left,top,width,height"), {l, t, w, h}, by the one rule the C++ kit reads
// it by as well (kit/plot_box.h): the first four comma-separated pieces, each
// a plain decimal number with blanks around it at most (no NaN, no Infinity,
// no units), finite, the width and height above 0; pieces after the fourth
// are not read. Null for a picture without one or with one that states no
// box: nothing can be mapped into it.
var BOX_PIECE = /^[ \t\n\r\f]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t\n\r\f]*$/;
export function twPlotBox(svg) {
    var s = svg.getAttribute('data-tw'), p = s === null ? [] : s.split(','), r = [];
    if (p.length < 4) return null;
    for (var i = 0; i < 4; i++) {
        var v = BOX_PIECE.test(p[i]) ? Number(p[i]) : NaN;
        if (!isFinite(v)) return null;
        r.push(v);
    }
    if (!(r[2] > 0) || !(r[3] > 0)) return null;
    return {l: r[0], t: r[1], w: r[2], h: r[3]};
}
// The plot box, or on a picture that states none the box most builders
// draw in (left 50, top 36, 700 by 360): for the scripts that draw on any
// picture as on such a page.
export function twPlotBoxOrUsual(svg) {
    return twPlotBox(svg) || {l: 50, t: 36, w: 700, h: 360};
}
// What a bar is, as a selector, by the one rule the C++ kit writes its
// scripts by as well (kit/plot_box.h, bar_rule): a bar is a rectangle of one
// data point carrying its value, in `data-v` (bars, stacks) or in `data-y`
// (waterfall steps, bullets, a Gantt chart's tasks, icicle blocks,
// correlation cells). `kind` narrows or widens it: "value", the bars whose
// length is their value (`data-v`); "histogram", a histogram's bars (their
// counts in `data-kv-Count`); "mark", every rectangle of one data point,
// whatever it carries (a box plot's boxes too).
var BAR_RULES = {bar: 'rect[data-idx][data-v],rect[data-idx][data-y]', value: 'rect[data-idx][data-v]',
    histogram: 'rect[data-idx][data-kv-count]', mark: 'rect[data-idx]'};
export function twBarRule(kind) {
    return BAR_RULES[kind || 'bar'];
}
// A mark's value text: `data-v`, or `data-y` where that is absent or empty
// and `data-y` is there (null where it carries neither).
export function twMarkValue(e) {
    var v = e.getAttribute('data-v'), y = e.getAttribute('data-y');
    return (v === null || v === '') && y !== null ? y : v;
}
// A number attribute of an element (NaN where it is none).
export function twNum(el, name) {
    return parseFloat(el.getAttribute(name));
}
// Whether bars lie: they do when they share one left edge (a short first
// bar of a standing chart is wider than tall, so its shape decides only for
// one bar). The category labels and the plain bars of the kit judge a page
// that does not say how its bars stand by it.
export function twHorizontal(bars) {
    if (!bars.length) return false;
    if (bars.length > 1) {
        var x0 = bars[0].getAttribute('x');
        return bars.every(function (b) { return b.getAttribute('x') === x0; });
    }
    return (twNum(bars[0], 'width') || 1) > 1.5 * (twNum(bars[0], 'height') || 1);
}
// Tags that draw nothing themselves (definitions, styles, metadata): every
// script that reads what a picture paints skips them, and what stands inside
// one of them (a gradient's stops, a marker's path, a pattern's tile).
var UNDRAWN = /^(defs|clipPath|mask|pattern|marker|symbol|linearGradient|radialGradient|filter|style|script|title|desc|metadata)$/;
export function twUndrawn(el) {
    return UNDRAWN.test(el.tagName);
}
// The element or one it stands in draws nothing (by the tag's own case, as
// twUndrawn reads it: a selector would take `clippath` for `clipPath`).
export function twInUndrawn(el) {
    for (; el && el.nodeType === 1; el = el.parentNode)
        if (twUndrawn(el)) return true;
    return false;
}

// A turn of `degrees` as a transform: `rotate(a,x,y)` about (x, y), or
// `rotate(a)` about the origin where no centre is given, each number as the
// page's numbers print (the form the C++ writers' TURN_SHORTEST_COMMAS
// writes); twRotateStyle gives a style's `rotate(adeg)`. Every page script
// turns a text or a mark through these.
export function twRotate(degrees, x, y) {
    return 'rotate(' + degrees + (x === undefined ? '' : ',' + x + ',' + y) + ')';
}
export function twRotateStyle(degrees) {
    return 'rotate(' + degrees + 'deg)';
}
// The four corners of a text's box as it is drawn, in the coordinates of
// the picture `svg` (through every turn on it and its groups); null while
// the picture is not laid out.
export function twCorners(svg, t) {
    var b = t.getBBox(), m = t.getScreenCTM(), o = svg.getScreenCTM();
    if (!m || !o) return null;
    var to = o.inverse().multiply(m);
    return [[b.x, b.y], [b.x + b.width, b.y], [b.x + b.width, b.y + b.height], [b.x, b.y + b.height]].map(function (p) {
        var q = new DOMPoint(p[0], p[1]).matrixTransform(to);
        return [q.x, q.y];
    });
}
// How deep two convex outlines overlap: the least depth along the sides'
// normals (0 where a side parts them). The category names a builder fits and
// the tick labels a method hangs are kept apart by it.
export function twOverlap(a, b) {
    var least = Infinity;
    [a, b].forEach(function (poly) {
        for (var i = 0; i < poly.length; i++) {
            var p = poly[i], q = poly[(i + 1) % poly.length];
            var nx = q[1] - p[1], ny = p[0] - q[0], len = Math.hypot(nx, ny);
            if (!len) continue;
            var on = function (r) { return (r[0] * nx + r[1] * ny) / len; };
            var sa = a.map(on), sb = b.map(on);
            var d = Math.min(Math.max.apply(null, sa), Math.max.apply(null, sb)) -
                Math.max(Math.min.apply(null, sa), Math.min.apply(null, sb));
            least = Math.min(least, Math.max(0, d));
        }
    });
    return least;
}
